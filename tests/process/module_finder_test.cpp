/*
 * Tests the module search: a fixture process that alone loads a uniquely named copy of an
 * executable is found by part of that module's name in other letter case, and a search with no
 * match leaves the selection and the detail list as they were. A third test covers the finder
 * window opened by Ctrl+L: other windows must still be painted while it searches, and its 取消
 * button stops a running search. Each test starts the main window in SetUp and closes it in
 * TearDown, so every test begins with a fresh main window behind the shared ui handles.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "process_rows.h"
#include "process/module_finder.h"
#include "process/process_detail.h"
#include "process/process_list.h"
#include "window/tree_text.h"

namespace {

class ModuleFinder : public testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a main
    // window.
    void SetUp() override { ASSERT_NE(StartMainWindow(), nullptr); }
    void TearDown() override { CloseMainWindow(); }
};

// A module that only the fixture loads: a copy of an exe under a name of its own.
class UniqueModule {
public:
    UniqueModule() {
        // The process id keeps two runs at once from sharing one file and makes a clash with any
        // other loaded module unlikely; pid 4120, for example, gives tw_FindMod_4120.dll.
        name_ = "tw_FindMod_" + std::to_string(GetCurrentProcessId()) + ".dll";
        path_ = BesideTest(name_);
        // FALSE lets the copy overwrite a file left by an earlier run; made_ records whether the
        // copy exists, and the test asserts it before using the path.
        made_ = CopyFileA(BesideTest("fixture_version_none.exe").c_str(), path_.c_str(), FALSE) != FALSE;
    }
    ~UniqueModule() {
        // A fixture that has not fully exited may still hold the file, so deletion is retried up
        // to 50 times, 20 ms apart, about one second in all, and then given up without a report.
        for (int i = 0; i < 50 && !DeleteFileA(path_.c_str()); ++i) Sleep(20);
    }
    bool made() const { return made_; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }

private:
    std::string name_, path_;
    bool made_ = false;
};

// Changes only ASCII a to z and leaves every other byte as it is.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Only the first checked button of ui.进程工具条 is looked at; false when no button is checked.
bool ModuleViewChecked() {
    for (int i = 0; i < ToolbarButtonCount(ui.进程工具条); ++i)
        if (ToolbarIsChecked(ui.进程工具条, i)) return DetailViewOfButton(i) == DetailModules;
    return false;
}

// LVM_GETCOUNTPERPAGE counts fully visible rows, so with top 10 and page 20 rows 10 to 29 count as
// visible.
bool RowVisible(HWND list, int row) {
    const int top = static_cast<int>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
    const int page = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
    return row >= top && row < top + page;
}

TEST_F(ModuleFinder, FindsTheFixtureByAModuleOnlyItLoads) {
    UniqueModule module;
    ASSERT_TRUE(module.made());
    FixtureProcess fixture("fixture_family.exe", "load=" + module.path());
    ASSERT_TRUE(fixture.WaitReady());
    // A fixture still running once ready is taken as having loaded the module.
    ASSERT_FALSE(fixture.Exited()) << "the module loaded";
    RefreshProcessList();
    const int row = RowOfId(fixture.pid());
    ASSERT_GE(row, 0);
    // Start on another row, in the properties view: the search shows the modules.
    ListSetCurrentRow(ui.进程列表, row == 0 ? 1 : 0);
    for (int i = 0; i < ToolbarButtonCount(ui.进程工具条); ++i)
        if (DetailViewOfButton(i) == DetailProperties) ToolbarSetChecked(ui.进程工具条, i, true);
    // Part of the name, in other letter case.
    const std::string text = Upper(module.name().substr(3, 10));
    // With pid 4120 the name is tw_FindMod_4120.dll and substr(3, 10) gives FINDMOD_41 after
    // Upper, a match only in other letter case.
    ASSERT_TRUE(FindNextModule(text));
    EXPECT_EQ(ListCurrentRow(ui.进程列表), row);
    EXPECT_TRUE(ModuleViewChecked());
    // The search is expected to make the module's row current in ui.超级列表框 and to scroll both lists
    // so their rows show.
    const int shown = ListCurrentRow(ui.超级列表框);
    ASSERT_GE(shown, 0) << "the module's row is current";
    EXPECT_TRUE(ContainsIgnoringCase(ListText(ui.超级列表框, shown, 0), module.name()))
        << ListText(ui.超级列表框, shown, 0);
    EXPECT_TRUE(RowVisible(ui.超级列表框, shown));
    EXPECT_TRUE(RowVisible(ui.进程列表, row));
    // Once round: the only match is found again, the current row last.
    ASSERT_TRUE(FindNextModule(text));
    EXPECT_EQ(ListCurrentRow(ui.进程列表), row);
}

TEST_F(ModuleFinder, NothingMatchingSaysSoAndNothingMoves) {
    RefreshProcessList();
    ASSERT_GE(ListRowCount(ui.进程列表), 2);
    // Row 1 is made current so the test can tell whether a failed search moved the selection.
    ListSetCurrentRow(ui.进程列表, 1);
    const int detailRows = ListRowCount(ui.超级列表框);
    // The tick count makes a match with any real module unlikely.
    const std::string text = "no_such_module_" + std::to_string(GetTickCount());
    EXPECT_FALSE(FindNextModule(text));
    EXPECT_EQ(StatusText(ui.状态条1, 0), ModuleNotFoundText(text));
    EXPECT_EQ(ListCurrentRow(ui.进程列表), 1);
    // An unchanged row count shows the detail view was not rebuilt for another process.
    EXPECT_EQ(ListRowCount(ui.超级列表框), detailRows);
    EXPECT_FALSE(FindNextModule("")) << "an empty text finds nothing";
    EXPECT_EQ(ListCurrentRow(ui.进程列表), 1);
}

// A window that counts its paints.
int paints = 0;
// BeginPaint and EndPaint validate the region so the window stops asking for WM_PAINT; each paint
// is counted and every other message goes to DefWindowProcA.
LRESULT CALLBACK CountPaints(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        ++paints;
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST_F(ModuleFinder, TheWindowSearchesKeepsPaintingAndCancelStops) {
    // Ctrl+L opens it; a second time brings the same window.
    ASSERT_TRUE(PressCtrlShortcut('L'));
    HWND finder = ModuleFinderWindow();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(WindowText(finder), "查找模块");
    EXPECT_EQ(GetWindow(finder, GW_OWNER), ui.主窗口) << "owned by the main window, modeless";
    ChooseMenu(CmdFindModule);
    EXPECT_EQ(ModuleFinderWindow(), finder);
    HWND edit = FindWindowExA(finder, nullptr, "EDIT", nullptr);
    HWND next = nullptr, cancel = nullptr;
    // The buttons are found by their titles among the BUTTON children, so their order does not
    // matter.
    for (HWND b = FindWindowExA(finder, nullptr, "BUTTON", nullptr); b; b = FindWindowExA(finder, b, "BUTTON", nullptr)) {
        if (SystemWindowTitle(b) == "查找下一个") next = b;
        if (SystemWindowTitle(b) == "取消") cancel = b;
    }
    ASSERT_TRUE(edit && next && cancel);

    // While a search runs the windows are painted.
    WNDCLASSA wc{};
    wc.lpfnWndProc = CountPaints;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TwPaintCounter";
    // The result is not checked; if the class is already registered in this process,
    // CreateWindowExA still uses it.
    RegisterClassA(&wc);
    HWND painted = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                   wc.hInstance, nullptr);
    ASSERT_NE(painted, nullptr);
    Pump();
    RefreshProcessList();
    // The count is reset after Pump, so only paints that happen during the search are counted.
    paints = 0;
    // Invalidating after the reset leaves a paint pending that only messages handled during the
    // search can deliver.
    InvalidateRect(painted, nullptr, TRUE);
    SetWindowTextStr(edit, "no_such_module_at_all");
    // BM_CLICK is sent, so SendMessageA returns only when the click's handling is done; a paint
    // counted by then came from messages handled inside it.
    SendMessageA(next, BM_CLICK, 0, 0);
    EXPECT_GE(paints, 1) << "painted during the search";
    EXPECT_EQ(StatusText(ui.状态条1, 0), ModuleNotFoundText("no_such_module_at_all"));
    DestroyWindow(painted);

    // "取消" pressed while a search runs stops it and closes the window.
    const int current = ListCurrentRow(ui.进程列表);
    // The click is posted, so it waits in the queue until FindNextModule handles messages; the
    // search is then expected to stop, close the window, leave out the not-found message and keep
    // the current row.
    PostMessageA(cancel, BM_CLICK, 0, 0);
    EXPECT_FALSE(FindNextModule("no_such_module_at_all"));
    EXPECT_EQ(ModuleFinderWindow(), nullptr);
    EXPECT_NE(StatusText(ui.状态条1, 0), ModuleNotFoundText("no_such_module_at_all")) << "stopped, not finished";
    EXPECT_EQ(ListCurrentRow(ui.进程列表), current);
}

}  // namespace
