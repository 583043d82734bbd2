// The control operations: selection events raised by the program exactly when
// the current row or item changes, texts of any length, header images.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/toolkit.h"
#include "harness.h"
#include "text/system_text.h"

namespace {

struct Counts {
    int rowBecameCurrent = 0;
    int itemSelected = 0;
};
Counts counts;

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lp);
        if (header->code == LVN_ITEMCHANGED && IsRowBecomingCurrent(*reinterpret_cast<NMLISTVIEW*>(lp)))
            ++counts.rowBecameCurrent;
        if (header->code == TVN_SELCHANGEDA || header->code == TVN_SELCHANGEDW) ++counts.itemSelected;
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

class Toolkit : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ToolkitTestHost";
        RegisterClassA(&wc);
        host = CreateWindowExA(0, "ToolkitTestHost", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                               nullptr, nullptr, wc.hInstance, nullptr);
        list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, 0, 0, 300,
                               200, host, nullptr, wc.hInstance, nullptr);
        tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, host, nullptr,
                               wc.hInstance, nullptr);
        counts = Counts{};
    }
    void TearDown() override {
        DestroyWindow(host);
        Pump();
    }
    HWND host = nullptr, list = nullptr, tree = nullptr;
};

TEST_F(Toolkit, SettingTheCurrentRowRaisesOneEventOnlyOnChange) {
    ListAddColumn(list, "a", 100, Align::Left);
    for (const char* t : {"r0", "r1", "r2"}) ListAddRow(list, t);
    struct Step { int row; int events; int current; };
    const Step steps[] = {{1, 1, 1}, {1, 1, 1}, {0, 2, 0}, {0, 2, 0}, {2, 3, 2}, {7, 3, 2}, {-1, 3, 2}};
    for (const Step& s : steps) {
        ListSetCurrentRow(list, s.row);
        EXPECT_EQ(counts.rowBecameCurrent, s.events) << s.row;
        EXPECT_EQ(ListCurrentRow(list), s.current) << s.row;
    }
}

TEST_F(Toolkit, SettingTheCurrentItemRaisesOneEventOnlyOnChange) {
    HTREEITEM root = TreeAddItem(tree, nullptr, "root", 1);
    HTREEITEM a = TreeAddItem(tree, root, "a", 2);
    HTREEITEM b = TreeAddItem(tree, a, "b", 3);
    TreeSetCurrentItem(tree, a);
    EXPECT_EQ(counts.itemSelected, 1);
    TreeSetCurrentItem(tree, a);
    EXPECT_EQ(counts.itemSelected, 1);
    TreeSetCurrentItem(tree, b);
    EXPECT_EQ(counts.itemSelected, 2);
    EXPECT_EQ(TreeCurrentItem(tree), b);
    EXPECT_EQ(TreeItemData(tree, b), 3);
}

TEST_F(Toolkit, TreeIndexesFollowDepthFirstOrder) {
    HTREEITEM root = TreeAddItem(tree, nullptr, "0", 0);
    HTREEITEM a = TreeAddItem(tree, root, "1", 1);
    TreeAddItem(tree, a, "2", 2);
    TreeAddItem(tree, a, "3", 3);
    TreeAddItem(tree, root, "4", 4);
    ASSERT_EQ(TreeItemCount(tree), 5);
    int i = 0;
    for (HTREEITEM item = TreeItemAt(tree, 0); item; item = TreeNextItem(tree, item), ++i) {
        EXPECT_EQ(TreeItemText(tree, item), std::to_string(i));
        EXPECT_EQ(TreeIndexOf(tree, item), i);
    }
    EXPECT_EQ(i, 5);
    EXPECT_EQ(TreeItemAt(tree, 5), nullptr);
    EXPECT_TRUE(TreeHasChildren(tree, a));
    EXPECT_FALSE(TreeHasChildren(tree, TreeItemAt(tree, 4)));
}

TEST_F(Toolkit, TextsOfAnyLengthComeBackWhole) {
    ListAddColumn(list, "a", 100, Align::Left);
    ListAddColumn(list, "b", 100, Align::Right);
    std::vector<std::string> texts = {"", "x", std::string(254, 'p'), std::string(1000, 'q'), "中文\"引号\""};
    // Text outside GBK, where the system takes it (the NT family).
    if (SystemTakesWide()) texts.push_back("\xF0\x9F\x98\x80 한국어 Привет " + std::string(300, 'r') + "\xF0\x9F\x98\x80");
    for (const std::string& t : texts) {
        int row = ListAddRow(list, t, -1, 42);
        ListSetText(list, row, 1, t);
        EXPECT_EQ(ListText(list, row, 0), t);
        EXPECT_EQ(ListText(list, row, 1), t);
        EXPECT_EQ(ListData(list, row), 42);
        HTREEITEM item = TreeAddItem(tree, nullptr, t, 7);
        EXPECT_EQ(TreeItemText(tree, item), t);
    }
    // Bytes that are no UTF-8 are no text of the program's: each becomes U+FFFD
    // on the way to the system (the 9x family's code page then holds "?").
    const std::string bad("\x81\x40\xFE\xFE\x80", 5);
    const std::string back = SystemTakesWide() ? "\xEF\xBF\xBD@\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" : "?@???";
    int row = ListAddRow(list, bad);
    EXPECT_EQ(ListText(list, row, 0), back);
    EXPECT_EQ(TreeItemText(tree, TreeAddItem(tree, nullptr, bad, 7)), back);
}

TEST_F(Toolkit, ADoubleByteCharacterAtTheEndOfAReadBufferComesBackWhole) {
    // The reads start with 264 bytes and double; a character whose two bytes
    // straddle the end of a buffer (or take its last two bytes, where the
    // terminator must go) is left out by the control, and the read must grow.
    ListAddColumn(list, "a", 100, Align::Left);
    for (std::size_t size = 264; size <= 264u << 5; size *= 2) {
        for (std::size_t lead : {size - 3, size - 2, size - 1}) {
            const std::string text = std::string(lead, 'w') + "中" + "x";
            const int row = ListAddRow(list, text);
            EXPECT_EQ(ListText(list, row, 0), text) << size << " " << lead;
            HTREEITEM item = TreeAddItem(tree, nullptr, text, 1);
            EXPECT_EQ(TreeItemText(tree, item), text) << size << " " << lead;
        }
    }
}

TEST(ReadGrowing, ACharacterLeftOutAtTheBufferEndMakesItGrow) {
    // A fill that copies whole characters only, as the controls of Windows do:
    // for an ANSI caller a double-byte character that does not fit before the
    // terminator is left out and the text comes back two bytes short; for a
    // wide caller, a surrogate pair is kept whole the same way.
    const bool wide = SystemTakesWide();
    const std::string wideChar = "\xF0\x9F\x98\x80";  // two UTF-16 units
    std::vector<int> sizes;
    for (std::size_t size = 264; size <= 264u << 5; size *= 2) {
        for (std::size_t lead : {size - 3, size - 2, size - 1}) {
            const std::string text = std::string(lead, 'w') + (wide ? wideChar : std::string("中")) + "x";
            const std::wstring textW = ToWide(text);
            const std::string textA = ToAnsi(text);
            sizes.clear();
            const std::string read = ReadGrowing([&](SystemBuffer& buf) {
                const int bufSize = buf.capacity();
                sizes.push_back(bufSize);
                std::size_t n = 0;
                if (buf.wide()) {
                    while (n < textW.size()) {
                        const std::size_t step = textW[n] >= 0xD800 && textW[n] <= 0xDBFF ? 2 : 1;
                        if (n + step > static_cast<std::size_t>(bufSize) - 1) break;
                        n += step;
                    }
                    textW.copy(buf.w(), n);
                    buf.w()[n] = L'\0';
                } else {
                    while (n < textA.size()) {
                        const std::size_t step = IsDBCSLeadByte(static_cast<BYTE>(textA[n])) ? 2 : 1;
                        if (n + step > static_cast<std::size_t>(bufSize) - 1) break;
                        n += step;
                    }
                    std::memcpy(buf.a(), textA.data(), n);
                    buf.a()[n] = '\0';
                }
                return static_cast<int>(n);
            });
            EXPECT_EQ(read, text) << size << " " << lead;
            EXPECT_GT(sizes.back(), static_cast<int>(wide ? textW.size() : textA.size())) << size << " " << lead;
        }
    }
}

TEST_F(Toolkit, HeaderImagesPerColumn) {
    HIMAGELIST arrows = ImageList_Create(8, 7, ILC_COLOR24 | ILC_MASK, 2, 0);
    ListSetHeaderImageList(list, arrows);
    ListAddColumn(list, "a", 100, Align::Left, 0);
    ListAddColumn(list, "b", 100, Align::Right);
    EXPECT_EQ(ListHeaderImage(list, 0), 0);
    EXPECT_EQ(ListHeaderImage(list, 1), -1);
    ListSetHeaderImage(list, 1, 1);
    ListSetHeaderImage(list, 0, -1);
    EXPECT_EQ(ListHeaderImage(list, 0), -1);
    EXPECT_EQ(ListHeaderImage(list, 1), 1);
    // Attaching the rows' image list leaves the header its own images.
    HIMAGELIST rows = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0);
    ListSetImageList(list, rows);
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageA(header, HDM_GETIMAGELIST, 0, 0)), arrows);
    DestroyWindow(host);
    host = nullptr;
    ImageList_Destroy(arrows);
}

}  // namespace

namespace {

// What the clipboard holds in one format; empty when it holds nothing in it.
std::string ClipboardBytes(UINT format) {
    std::string out;
    if (!OpenClipboard(nullptr)) return out;
    if (HANDLE data = GetClipboardData(format)) {
        if (const char* p = static_cast<const char*>(GlobalLock(data))) {
            out.assign(p, GlobalSize(data));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return out;
}

// Both forms of a copied text: UTF-16 with every character, and the system's
// code page for programs that read only CF_TEXT.
TEST(Clipboard, TextInBothForms) {
    const bool wide = SystemTakesWide();
    const std::string text = wide ? "TwClip 中文 \xF0\x9F\x98\x80 한 Привет" : "TwClip 中文";
    ASSERT_TRUE(ClipboardSetText(nullptr, text));
    const std::string unicode = ClipboardBytes(CF_UNICODETEXT);
    const std::wstring expected = ToWide(text);
    ASSERT_GE(unicode.size(), (expected.size() + 1) * sizeof(wchar_t));
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(unicode.data()), expected.size()), expected);
    const std::string ansi = ClipboardBytes(CF_TEXT);
    const std::string expectedAnsi = ToAnsi(text);
    ASSERT_GE(ansi.size(), expectedAnsi.size());
    EXPECT_EQ(ansi.substr(0, expectedAnsi.size()), expectedAnsi);
}

}  // namespace
