// The header-click sort: the row order of the edge cases, every cell's text
// and image and every row's data and state image moving together, the one
// direction flag shared by both lists, and exactly one header arrow.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/column_sort.h"
#include "app/images.h"
#include "app/main_window.h"
#include "app/sort_order.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"

namespace {

// Everything the sort moves of one row.
struct RowState {
    // One entry per column, in column order, as ReadRow collects them; images holds the matching
    // image index at the same position.
    std::vector<std::string> texts;
    std::vector<int> images;
    LPARAM data = 0;
    int stateImage = 0;
    // Every part is compared, so ExpectRowsMoved fails if any piece stays behind while the rest of
    // its row moves.
    bool operator==(const RowState& o) const {
        return texts == o.texts && images == o.images && data == o.data && stateImage == o.stateImage;
    }
};

// Reads texts and images for each column up to ListColumnCount, then the row-wide data value and
// state image once.
RowState ReadRow(HWND list, int row) {
    RowState s;
    for (int c = 0; c < ListColumnCount(list); ++c) {
        s.texts.push_back(ListText(list, row, c));
        s.images.push_back(ListImage(list, row, c));
    }
    s.data = ListData(list, row);
    s.stateImage = ListStateImage(list, row);
    return s;
}

// The result is in the list's current order: element r is whatever now sits at row r.
std::vector<RowState> ReadRows(HWND list) {
    std::vector<RowState> rows;
    for (int r = 0; r < ListRowCount(list); ++r) rows.push_back(ReadRow(list, r));
    return rows;
}

// Builds the failure message as "text/image " per column followed by "data N state M", so a
// mismatch shows which piece moved wrongly.
std::string Describe(const RowState& s) {
    std::string out;
    for (size_t c = 0; c < s.texts.size(); ++c) out += s.texts[c] + "/" + std::to_string(s.images[c]) + " ";
    return out + "data " + std::to_string(static_cast<long long>(s.data)) + " state " + std::to_string(s.stateImage);
}

// The order the sort must give: the ordering of sort_order.h over the
// column's texts, compared as the list compares them.
std::vector<int> ExpectedOrder(const std::vector<RowState>& rows, int column, bool ascending) {
    // Only the sorted column's text is the key; the other columns, images and data ride along
    // through the index order.
    std::vector<std::string> keys;
    for (const RowState& r : rows) keys.push_back(r.texts[static_cast<size_t>(column)]);
    // SortedRowOrder returns original row indices in sorted order; passing false makes case-only
    // differences compare equal, as the CompareListTexts test shows for "explorer.exe" and
    // "EXPLORER.EXE".
    return SortedRowOrder(keys, ascending,
                          [](const std::string& a, const std::string& b) { return CompareListTexts(a, b, false); });
}

// order[q] names the old row that must now be at position q: with order {3, 1, 0, 2}, new row 0
// must equal old row 3 in every part.
void ExpectRowsMoved(HWND list, const std::vector<RowState>& before, const std::vector<int>& order) {
    std::vector<RowState> after = ReadRows(list);
    // ASSERT rather than EXPECT, so a lost or added row stops the test before the loop indexes
    // past the shorter vector.
    ASSERT_EQ(after.size(), before.size());
    for (size_t q = 0; q < after.size(); ++q)
        EXPECT_EQ(after[q], before[static_cast<size_t>(order[q])])
            << "row " << q << ": " << Describe(after[q]) << " expected " << Describe(before[static_cast<size_t>(order[q])]);
}

// The arrows of a list's header: exactly one, on `column`, up or down.
void ExpectOneArrow(HWND list, int column, bool ascending) {
    // Header image 1 means ascending, 0 descending and -1 no arrow; checking every column is what
    // proves there is exactly one.
    for (int c = 0; c < ListColumnCount(list); ++c)
        EXPECT_EQ(ListHeaderImage(list, c), c == column ? (ascending ? 1 : 0) : -1) << "column " << c;
}

// A list view of its own, with row images, subitem images, data values and
// state images that differ from row to row.
class SortList : public testing::Test {
protected:
    // A plain STATIC host owns a report-view list, so these tests run without the main window.
    void SetUp() override {
        HINSTANCE instance = GetModuleHandleA(nullptr);
        host = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                               nullptr, instance, nullptr);
        list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0, 480,
                               380, host, nullptr, instance, nullptr);
        // Subitem images are needed for the images set on columns 1 and 2 to be kept and read
        // back.
        SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_SUBITEMIMAGES | LVS_EX_FULLROWSELECT);
        images = ImagesCreate();
        states = ImagesCreate();
        // Five icons in each image list keep every index Fill computes, all taken modulo 5 or at
        // most 4, within range.
        for (int i = 0; i < 5; ++i) {
            ImagesAddIconFile(images, defaultProcessIcon, sizeof defaultProcessIcon, RGB(255, 0, 255));
            ImagesAddIconFile(states, defaultProcessIcon, sizeof defaultProcessIcon, RGB(255, 0, 255));
        }
        ListSetImageList(list, images);
        SendMessageA(list, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(states));
    }
    void TearDown() override {
        // Destroying the host also destroys the child list, so the image lists are freed only
        // after no window can use them.
        DestroyWindow(host);
        ImageList_Destroy(images);
        ImageList_Destroy(states);
        Pump();
    }
    // Rows whose column 1 holds the keys; column 0 names the row, column 2 is another text.
    // (Rows go into a hidden list: Wine repaints a shown one after every insertion.)
    void Fill(const std::vector<std::string>& keys) {
        ShowWindow(host, SW_HIDE);
        ListClearRows(list);
        // Columns are added on the first Fill only; later Fills clear the rows and reuse the same
        // three columns.
        if (ListColumnCount(list) == 0)
            for (const char* title : {"名称", "键", "其他"}) ListAddColumn(list, title, 100, Align::Left);
        for (size_t r = 0; r < keys.size(); ++r) {
            const int i = static_cast<int>(r);
            // Each value depends on the row, e.g. row 2 gets image 2, column images 3 and 0, state
            // image 3, last argument 1002 and column 2 text "其他3" (14 % 11).
            int row = ListAddRow(list, "row" + std::to_string(r), i % 5, 1000 + i);
            ListSetText(list, row, 1, keys[r]);
            ListSetText(list, row, 2, "其他" + std::to_string(r * 7 % 11));
            ListSetImage(list, row, 1, (i + 1) % 5);
            ListSetImage(list, row, 2, (i + 3) % 5);
            ListSetStateImage(list, row, i % 4 + 1);
        }
        ShowWindow(host, SW_SHOWNA);
    }
    HWND host = nullptr, list = nullptr;
    HIMAGELIST images = nullptr, states = nullptr;
};

// In every case the descending table is the ascending one reversed, e.g. "b a c a" gives {3, 1, 0,
// 2} and {2, 0, 1, 3}; "numbers as text" puts "10" and "100" before "9".
TEST_F(SortList, EdgeCases) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::vector<int> ascending, descending;
    };
    const Case cases[] = {
        {"empty list", {}, {}, {}},
        {"one row", {"x"}, {0}, {0}},
        {"all equal", {"同", "同", "同", "同"}, {0, 1, 2, 3}, {3, 2, 1, 0}},
        {"b a c a", {"b", "a", "c", "a"}, {3, 1, 0, 2}, {2, 0, 1, 3}},
        {"case only", {"Explorer.EXE", "explorer.exe", "EXPLORER.exe"}, {0, 1, 2}, {2, 1, 0}},
        {"case only, b a c a", {"B", "a", "b", "A"}, {3, 1, 0, 2}, {2, 0, 1, 3}},
        {"numbers as text", {"9", "10", "100"}, {1, 2, 0}, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        for (bool ascending : {true, false}) {
            // Refilled for each direction because the previous sort left the rows reordered;
            // before must be the fresh fill.
            Fill(c.keys);
            std::vector<RowState> before = ReadRows(list);
            SortListByColumn(list, 1, false, ascending);
            SCOPED_TRACE(std::string(c.what) + (ascending ? " ascending" : " descending"));
            ExpectRowsMoved(list, before, ascending ? c.ascending : c.descending);
        }
    }
}

TEST_F(SortList, CellsImagesDataAndStateImagesMoveWithTheirRows) {
    Fill({"delta", "alpha", "Charlie", "bravo", "echo", "Alpha"});
    std::vector<RowState> before = ReadRows(list);
    // The values differ from row to row, so a value left behind shows.
    EXPECT_NE(before[0].images, before[1].images);
    EXPECT_NE(before[0].stateImage, before[1].stateImage);
    SortListByColumn(list, 1, false, true);
    // Case-insensitive: Alpha (row 5), alpha (1), bravo (3), Charlie (2), delta (0), echo (4).
    ExpectRowsMoved(list, before, {5, 1, 3, 2, 0, 4});
    std::vector<RowState> sorted = ReadRows(list);
    // The second sort starts from already moved rows; column 2 holds "其他" with 0, 7, 3, 10, 6, 2
    // for rows 0 to 5.
    SortListByColumn(list, 2, false, false);
    ExpectRowsMoved(list, sorted, ExpectedOrder(sorted, 2, false));
}

// Globals, because a window procedure cannot capture test state; each test resets the count before
// measuring.
int rowsBecomingCurrent = 0;
WNDPROC hostProc = nullptr;

// Counts only LVN_ITEMCHANGED notifications that IsRowBecomingCurrent accepts, and passes every
// message on to the saved procedure.
LRESULT CALLBACK CountingHostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == LVN_ITEMCHANGED &&
        IsRowBecomingCurrent(*reinterpret_cast<NMLISTVIEW*>(lp)))
        ++rowsBecomingCurrent;
    return CallWindowProcA(hostProc, hwnd, msg, wp, lp);
}

TEST_F(SortList, SelectionStaysOnItsRowIndexWithoutASelectionEvent) {
    Fill({"c", "b", "a", "d"});
    // SetWindowLongPtrA returns the previous procedure, kept both for chaining and for restoring
    // it at the end.
    hostProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingHostProc)));
    rowsBecomingCurrent = 0;
    ListSetCurrentRow(list, 1);
    // Shows the counter does see a real selection change, so the zero checked after sorting means
    // something.
    EXPECT_EQ(rowsBecomingCurrent, 1);  // the count sees a selection event
    rowsBecomingCurrent = 0;
    SortListByColumn(list, 1, false, true);
    // The selection stays on index 1 while the row under it changes: ascending a b c d puts "b"
    // there, descending d c b a puts "c".
    EXPECT_EQ(ListCurrentRow(list), 1);
    EXPECT_EQ(ListText(list, 1, 1), "b");
    SortListByColumn(list, 1, false, false);
    EXPECT_EQ(ListCurrentRow(list), 1);
    EXPECT_EQ(ListText(list, 1, 1), "c");
    EXPECT_EQ(rowsBecomingCurrent, 0);
    SetWindowLongPtrA(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hostProc));
}

TEST_F(SortList, NoColumnsOrAColumnOutsideTheListChangesNothing) {
    Fill({"b", "a"});
    std::vector<RowState> before = ReadRows(list);
    // The list has columns 0 to 2, so both 3 and -1 lie outside it and must leave every row in
    // place.
    SortListByColumn(list, 3, false, true);
    SortListByColumn(list, -1, false, true);
    ExpectRowsMoved(list, before, {0, 1});
    // A list with no columns at all: sorting it must keep its one row.
    HWND bare = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 100, 100, host, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ListAddRow(bare, "x");
    SortListByColumn(bare, 0, false, true);
    EXPECT_EQ(ListRowCount(bare), 1);
}

TEST_F(SortList, ManyRowsWithFewDistinctKeys) {
    std::vector<std::string> keys;
    // Row 0 gets "MODULE0", row 1 "模块14", row 2 "模块5" (74 % 23); only 23 suffixes and two prefixes
    // give at most 46 keys among 300 rows.
    for (int i = 0; i < 300; ++i) keys.push_back(std::string(i % 3 ? "模块" : "MODULE") + std::to_string(i * 37 % 23));
    Fill(keys);
    std::vector<RowState> before = ReadRows(list);
    SortListByColumn(list, 1, false, false);
    ExpectRowsMoved(list, before, ExpectedOrder(before, 1, false));
}

TEST(CompareListTexts, CaseAndEquality) {
    EXPECT_EQ(CompareListTexts("explorer.exe", "EXPLORER.EXE", false), 0);
    // With true, case stays significant and the two spellings differ.
    EXPECT_NE(CompareListTexts("explorer.exe", "EXPLORER.EXE", true), 0);
    EXPECT_EQ(CompareListTexts("进程列表", "进程列表", false), 0);
    EXPECT_EQ(CompareListTexts("进程列表", "进程列表", true), 0);
    EXPECT_EQ(CompareListTexts("", "", false), 0);
    EXPECT_LT(CompareListTexts("a", "B", false), 0);
    EXPECT_GT(CompareListTexts("B", "a", false), 0);
    EXPECT_LT(CompareListTexts("", "a", false), 0);
    // Compared character by character, '1' comes before '9'.
    EXPECT_LT(CompareListTexts("10", "9", false), 0);  // text, not numbers
    for (bool cs : {false, true}) {
        EXPECT_EQ(CompareListTexts("\xFF\xFE", "\xFF\xFE", cs), 0);  // invalid GBK bytes: still equal
        int ab = CompareListTexts("阿", "不", cs), ba = CompareListTexts("不", "阿", cs);
        // Only requires opposite signs, so the test holds whichever of the two characters the
        // comparison puts first.
        EXPECT_TRUE((ab < 0 && ba > 0) || (ab > 0 && ba < 0));
    }
}

// ---- the two lists of the main window ----

class HeaderClick : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(StartMainWindow(), nullptr); }
    void TearDown() override { CloseMainWindow(); }
    // The detail list with rows of its own: three columns, texts that sort differently per column.
    static void FillDetailList() {
        // ResetColumns clears the detail list before the test adds columns and rows of its own.
        ResetColumns(ui.超级列表框);
        for (const char* title : {"模块名称", "大小", "说明"}) ListAddColumn(ui.超级列表框, title, 120, Align::Left);
        // Column 1 sorted descending as text gives "4", "4", "30", "100", which the check after
        // the first click relies on.
        const char* rows[][3] = {{"b.dll", "30", "乙"}, {"a.dll", "4", "甲"}, {"C.dll", "100", "丙"}, {"A.DLL", "4", "丁"}};
        for (auto& r : rows) {
            int row = ListAddRow(ui.超级列表框, r[0], -1, ListRowCount(ui.超级列表框) + 1);
            ListSetText(ui.超级列表框, row, 1, r[1]);
            ListSetText(ui.超级列表框, row, 2, r[2]);
        }
    }
    // The process list as the program filled it; a few rows of its own when there are none.
    static void EnsureProcessRows() {
        // Columns are replaced only when there are fewer than three, so a process list the program
        // filled is kept as it is.
        if (ListColumnCount(ui.进程列表) < 3) {
            ResetColumns(ui.进程列表);
            for (const char* title : {"进程", "优先级", "编号"}) ListAddColumn(ui.进程列表, title, 120, Align::Left);
        }
        if (ListRowCount(ui.进程列表) < 2) {
            for (const char* name : {"z.exe", "Y.EXE", "x.exe"}) {
                // Each added row takes 0x40 plus the current row count as its second argument, so
                // every row gets a different value.
                int row = AddProcessRow(name, static_cast<DWORD>(0x40 + ListRowCount(ui.进程列表)));
                SetProcessRowText(row, 1, "标准");
                SetProcessRowText(row, 2, std::to_string(row));
            }
        }
    }
};

TEST_F(HeaderClick, StartUpSortsTheProcessListAscendingByItsFirstColumn) {
    EXPECT_TRUE(appState().sortAscending);
    std::vector<RowState> rows = ReadRows(ui.进程列表);
    for (size_t r = 1; r < rows.size(); ++r)
        EXPECT_LE(CompareListTexts(rows[r - 1].texts[0], rows[r].texts[0], false), 0) << r;
    // Guarded so a list with no columns is not checked for an arrow.
    if (ListColumnCount(ui.进程列表) > 0) ExpectOneArrow(ui.进程列表, 0, true);
}

// Every click flips the single appState().sortAscending flag, whichever list or column it lands
// on.
TEST_F(HeaderClick, OneFlagForBothListsFirstClickDescending) {
    FillDetailList();
    EnsureProcessRows();
    // After start-up, the first click on either list sorts descending.
    std::vector<RowState> before = ReadRows(ui.超级列表框);
    ClickListHeader(ui.超级列表框, 1);
    EXPECT_FALSE(appState().sortAscending);
    ExpectRowsMoved(ui.超级列表框, before, ExpectedOrder(before, 1, false));
    ExpectOneArrow(ui.超级列表框, 1, false);
    EXPECT_EQ(ListText(ui.超级列表框, 0, 1), "4");  // "4" after "30" and "100": texts, not numbers

    // The next click, on the other list, sorts ascending and moves that list's arrow.
    before = ReadRows(ui.进程列表);
    ClickListHeader(ui.进程列表, 2);
    EXPECT_TRUE(appState().sortAscending);
    ExpectRowsMoved(ui.进程列表, before, ExpectedOrder(before, 2, true));
    ExpectOneArrow(ui.进程列表, 2, true);
    ExpectOneArrow(ui.超级列表框, 1, false);  // the other list keeps its arrow

    // The same column again: the direction flips once more.
    before = ReadRows(ui.进程列表);
    ClickListHeader(ui.进程列表, 2);
    EXPECT_FALSE(appState().sortAscending);
    ExpectRowsMoved(ui.进程列表, before, ExpectedOrder(before, 2, false));
    ExpectOneArrow(ui.进程列表, 2, false);
}

TEST_F(HeaderClick, ProcessRowsKeepTheirIdsAndIcons) {
    EnsureProcessRows();
    for (int column : {0, 1, 0}) {
        std::vector<RowState> before = ReadRows(ui.进程列表);
        // Each click flips the flag, so the direction it will sort in is the negation of the flag
        // before the click.
        const bool ascending = !appState().sortAscending;
        ClickListHeader(ui.进程列表, column);
        SCOPED_TRACE(column);
        ExpectRowsMoved(ui.进程列表, before, ExpectedOrder(before, column, ascending));
        ExpectOneArrow(ui.进程列表, column, ascending);
    }
}

TEST_F(HeaderClick, EmptyListStillGetsExactlyOneArrow) {
    ResetColumns(ui.超级列表框);
    for (const char* title : {"a", "b", "c", "d"}) ListAddColumn(ui.超级列表框, title, 80, Align::Left);
    // An arrow preset on column 0 must be cleared by the first click, on column 2; the loop ends
    // on column 0 to check that one again.
    ListSetHeaderImage(ui.超级列表框, 0, 0);
    for (int column : {2, 3, 0}) {
        const bool ascending = !appState().sortAscending;
        // Called directly on a list with no rows: the arrow must still be set, with nothing to
        // sort.
        OnListHeaderClicked(ui.超级列表框, column);
        EXPECT_EQ(ListRowCount(ui.超级列表框), 0);
        ExpectOneArrow(ui.超级列表框, column, ascending);
    }
}

}  // namespace
