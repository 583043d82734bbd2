/*
 * Tests how selecting a process row sets the Terminate command, the header label, the icon and the
 * detail view, and then tests the termination path itself. Selection opens the main window with at
 * least two listed rows, and Termination reuses that setup. The Terminate state is read from three
 * places: the menu item, main toolbar button 7 and the label ui.标签12. These must agree, or the
 * state reads as Mixed. PromptAnswer answers the confirmation box from a helper thread while the
 * UI thread shows it. FixtureCopy gives fixture_idle.exe other file names, so a row's id can be
 * pointed at a process of another executable. OpenProcessOfRow is expected to open a row's id only
 * when the path, compared case-insensitively, and on NT the creation time still match.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "process_rows.h"
#include "text/system_text.h"
#include "process/process_detail.h"
#include "process/process_image.h"
#include "process/process_list.h"
#include "process/process_selection.h"
#include "process/protected_names.h"

namespace {

class Selection : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(StartMainWindow(), nullptr);
        RefreshProcessList();
        // The tests switch between rows 0 and 1, so at least two rows must be listed.
        ASSERT_GE(ListRowCount(ui.进程列表), 2);
    }
    void TearDown() override {
        RefuseProcessReadForTest(0, RefusedRead::Nothing);
        CloseMainWindow();
    }
};

// Mixed stands for the three places disagreeing. It never appears as an expected value, so
// reaching it always fails.
enum class State { Allowed, Forbidden, Mixed };

// Reads the label's own WS_VISIBLE bit rather than calling IsWindowVisible, so a hidden parent
// does not make the label count as hidden.
bool LabelShown() { return (GetWindowLongPtrA(ui.标签12, GWL_STYLE) & WS_VISIBLE) != 0; }

// The Terminate state as its three places show it; Mixed when they disagree.
State TerminateState() {
    bool menu = MenuIsEnabled(ui.进程管理菜单, CmdTerminate);
    bool button = ToolbarIsEnabled(ui.主工具条, 7);
    bool label = LabelShown();
    // Allowed means the menu item and the button are enabled and the warning label is hidden.
    // Forbidden means the exact opposite.
    if (menu && button && !label) return State::Allowed;
    if (!menu && !button && label) return State::Forbidden;
    return State::Mixed;
}

// Names make a failed comparison print a word rather than an enum value.
const char* Name(State s) { return s == State::Allowed ? "Allowed" : s == State::Forbidden ? "Forbidden" : "Mixed"; }

// Sets the check mark directly, without running the menu command. SelectRowAs then runs the
// handler, so the new mode is applied.
void SetSafeMode(bool on) { MenuSetChecked(ui.进程管理菜单, CmdSafeMode, on); }

// Puts `path` in column 0 of `row`, makes the row current and runs the selection handler.
void SelectRowAs(int row, const std::string& path) {
    // The text is written before the row is made current, because the handler reads column 0.
    SetProcessRowText(row, 0, path);
    ListSetCurrentRow(ui.进程列表, row);
    // The handler is called explicitly, because making the already current row current again may
    // raise no change of selection.
    OnProcessSelected();
}

// Safe mode forbids protected names such as SVCHOST.EXE and host.exe, whatever their case, folder
// or lack of one. It leaves explorer.exe and system.exe allowed. Row 0 is forbidden on NT but
// allowed on 9x, whatever its name. With safe mode off, every case is allowed.
TEST_F(Selection, SafeModeTable) {
    const bool nt = TestIsNt();
    struct Case {
        const char* path;
        int row;
        bool safe;
        State onNt, on9x;
    };
    const Case cases[] = {
        {"C:\\tools\\fixture.exe", 0, true, State::Forbidden, State::Allowed},
        {"C:\\tools\\fixture.exe", 1, true, State::Allowed, State::Allowed},
        {"C:\\WINDOWS\\SYSTEM32\\SVCHOST.EXE", 1, true, State::Forbidden, State::Forbidden},
        {"C:\\WINDOWS\\SYSTEM32\\SVCHOST.EXE", 0, true, State::Forbidden, State::Forbidden},
        {"C:\\tools\\host.exe", 1, true, State::Forbidden, State::Forbidden},
        {"host.exe", 1, true, State::Forbidden, State::Forbidden},
        {"C:\\WINDOWS\\explorer.exe", 1, true, State::Allowed, State::Allowed},
        {"C:\\WINDOWS\\system.exe", 1, true, State::Allowed, State::Allowed},
        {"C:\\WINDOWS\\SYSTEM32\\SVCHOST.EXE", 1, false, State::Allowed, State::Allowed},
        {"C:\\tools\\fixture.exe", 0, false, State::Allowed, State::Allowed},
        {"C:\\tools\\host.exe", 0, false, State::Allowed, State::Allowed},
    };
    for (const Case& c : cases) {
        SetSafeMode(c.safe);
        SelectRowAs(c.row, c.path);
        // The expected state depends on the family the test runs on, because row 0 is treated
        // differently.
        State expected = nt ? c.onNt : c.on9x;
        EXPECT_EQ(Name(TerminateState()), Name(expected)) << c.path << " row " << c.row << " safe " << c.safe;
        // The header text is built from the row number and the path, so it must follow each new
        // selection.
        EXPECT_EQ(WindowText(ui.标签1), ProcessHeaderText(c.row, c.path));
    }
}

TEST_F(Selection, ClickingARowRunsTheHandler) {
    SetSafeMode(true);
    SetProcessRowText(1, 0, "C:\\x\\SVCHOST.EXE");
    SetProcessRowText(0, 0, "C:\\x\\plain.exe");
    // No explicit handler call is made here: the change of current row alone must update all three
    // places and the header.
    ListSetCurrentRow(ui.进程列表, 1);  // a change of row raises the selection event
    EXPECT_EQ(Name(TerminateState()), Name(State::Forbidden));
    EXPECT_EQ(WindowText(ui.标签1), ProcessHeaderText(1, "C:\\x\\SVCHOST.EXE"));
    ListSetCurrentRow(ui.进程列表, 0);
    EXPECT_EQ(Name(TerminateState()), Name(TestIsNt() ? State::Forbidden : State::Allowed));
    EXPECT_EQ(WindowText(ui.标签1), ProcessHeaderText(0, "C:\\x\\plain.exe"));
}

TEST_F(Selection, ToggleSafeModeUpdatesAllThreePlacesAtOnce) {
    SetSafeMode(true);
    SelectRowAs(1, "C:\\x\\SVCHOST.EXE");
    ASSERT_EQ(Name(TerminateState()), Name(State::Forbidden));
    // ChooseMenu runs the command itself, which flips the check and updates all three places
    // without any new selection.
    ChooseMenu(CmdSafeMode);
    EXPECT_FALSE(MenuIsChecked(ui.进程管理菜单, CmdSafeMode));
    EXPECT_EQ(Name(TerminateState()), Name(State::Allowed));
    EXPECT_EQ(ListCurrentRow(ui.进程列表), 1) << "no new selection";
    ChooseMenu(CmdSafeMode);
    EXPECT_TRUE(MenuIsChecked(ui.进程管理菜单, CmdSafeMode));
    EXPECT_EQ(Name(TerminateState()), Name(State::Forbidden));
}

// The rows of the detail list, cells joined by tabs.
std::vector<std::string> DetailRows() {
    std::vector<std::string> rows;
    const int columns = ListColumnCount(ui.超级列表框);
    for (int r = 0; r < ListRowCount(ui.超级列表框); ++r) {
        std::string row;
        for (int c = 0; c < columns; ++c) row += ListText(ui.超级列表框, r, c) + "\t";
        rows.push_back(row);
    }
    return rows;
}

// The detail view whose button of 进程工具条 is checked; -1 for none.
int CheckedView() {
    for (int view = 0; view < ToolbarButtonCount(ui.进程工具条); ++view)
        if (ToolbarIsChecked(ui.进程工具条, view)) return view;
    return -1;
}

// The pixels of the picture in 图片框1; empty when it shows none.
std::vector<COLORREF> PicturePixels(HBITMAP bitmap) {
    std::vector<COLORREF> pixels;
    if (!bitmap) return pixels;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    return pixels;
}

// Markers are placed in the header, the picture and the detail list, so a rebuild that left any of
// them stale would fail.
TEST_F(Selection, AfterARebuildTheHeaderIconAndDetailDescribeRow0) {
    ASSERT_GE(CheckedView(), 0);
    ListSetCurrentRow(ui.进程列表, 1);
    SetWindowTextStr(ui.标签1, "marker");
    PictureSet(ui.图片框1, nullptr);
    ListAddRow(ui.超级列表框, "marker");
    RefreshProcessList();
    ASSERT_EQ(ListCurrentRow(ui.进程列表), 0);
    EXPECT_EQ(WindowText(ui.标签1), ProcessHeaderText(0, ListText(ui.进程列表, 0, 0)));
    const std::vector<std::string> rows = DetailRows();
    // The expected icon is drawn from the list's image list onto the same light grey that the
    // picture uses.
    HBITMAP expected = ImagesDrawToBitmap(ListImageList(ui.进程列表), ListImage(ui.进程列表, 0, 0), RGB(0xC0, 0xC0, 0xC0));
    const std::vector<COLORREF> shown =
        PicturePixels(reinterpret_cast<HBITMAP>(SendMessageA(ui.图片框1, STM_GETIMAGE, IMAGE_BITMAP, 0)));
    EXPECT_EQ(shown, PicturePixels(expected)) << "the icon of row 0";
    DeleteObject(expected);
    // Showing the checked view again fills it afresh for row 0. Equal rows prove the rebuild had
    // already shown row 0's detail.
    ShowProcessDetail(CheckedView());  // the view of row 0, filled afresh
    EXPECT_EQ(rows, DetailRows());
}

// Safe mode starts checked, so the first ChooseMenu turns it off and the second turns it back on.
// Each toggle must refill the detail list over the marker.
TEST_F(Selection, TurningSafeModeOnAgainRefillsTheDetailList) {
    ASSERT_GE(CheckedView(), 0);
    ListSetCurrentRow(ui.进程列表, 1);
    const std::vector<std::string> rows = DetailRows();
    for (bool on : {false, true}) {
        ListClearRows(ui.超级列表框);
        ListAddRow(ui.超级列表框, "marker");
        ChooseMenu(CmdSafeMode);
        EXPECT_EQ(MenuIsChecked(ui.进程管理菜单, CmdSafeMode), on);
        EXPECT_EQ(DetailRows(), rows) << "safe mode " << on;
    }
}

// Clicking main toolbar button 5 disables button 7. Clicking button 4 returns to the process page
// and must give button 7 the menu item's state again.
TEST_F(Selection, SwitchingTabsGivesButton7TheMenuItemsState) {
    SetSafeMode(true);
    for (const char* path : {"C:\\x\\SVCHOST.EXE", "C:\\x\\plain.exe"}) {
        SelectRowAs(1, path);
        bool allowed = MenuIsEnabled(ui.进程管理菜单, CmdTerminate);
        ClickToolbarButton(ui.主工具条, 5);
        EXPECT_FALSE(ToolbarIsEnabled(ui.主工具条, 7));
        ClickToolbarButton(ui.主工具条, 4);
        EXPECT_EQ(ToolbarIsEnabled(ui.主工具条, 7), allowed) << path;
        EXPECT_EQ(MenuIsEnabled(ui.进程管理菜单, CmdTerminate), allowed);
        EXPECT_EQ(TabCurrent(ui.选择夹2), 0);
    }
}

TEST_F(Selection, IconOnLightGrey) {
    SelectRowAs(1, "C:\\x\\plain.exe");
    // Sets image index 0 on the row, then runs the handler again so the picture is redrawn from
    // that image.
    ListSetImage(ui.进程列表, 1, 0, 0);  // defaultProcessIcon
    OnProcessSelected();
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(SendMessageA(ui.图片框1, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_TRUE(GetObjectA(bitmap, sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    int grey = 0, other = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) (GetPixel(dc, x, y) == RGB(0xC0, 0xC0, 0xC0) ? grey : other)++;
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_GT(grey, 0) << "the transparent parts show the light grey background";
    EXPECT_GT(other, 0) << "the icon itself is drawn";
}

TEST_F(Selection, NoCurrentRowForbidsAndClears) {
    SetSafeMode(false);
    SelectRowAs(1, "C:\\x\\plain.exe");
    ASSERT_EQ(Name(TerminateState()), Name(State::Allowed));
    LVITEMA none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Clears selection and focus from every item, leaving no current row.
    SendMessageA(ui.进程列表, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    ASSERT_EQ(ListCurrentRow(ui.进程列表), -1);
    OnProcessSelected();
    EXPECT_EQ(Name(TerminateState()), Name(State::Forbidden));
    // With no row, the header falls back to "进程" and the picture holds no bitmap.
    EXPECT_EQ(WindowText(ui.标签1), "进程");
    EXPECT_EQ(SendMessageA(ui.图片框1, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    // Terminate with no current row asks nothing.
    ModalAnswer answer(IDOK, 1000);
    TerminateSelectedProcess();
    EXPECT_FALSE(answer.Wait());
    // Toggling safe mode with no current row keeps Terminate forbidden, because the state also
    // depends on having a row.
    ChooseMenu(CmdSafeMode);  // toggling with no row keeps it forbidden
    EXPECT_EQ(Name(TerminateState()), Name(State::Forbidden));
}

// ---- termination ----

// Answers the termination prompt from a helper thread and records what it showed.
class PromptAnswer {
public:
    // The thread id is captured in the constructor, on the UI thread, so the helper searches that
    // thread's windows for the box.
    explicit PromptAnswer(int button) : uiThread_(GetCurrentThreadId()), button_(button) {
        thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    // The destructor waits for the helper, so the thread never writes into an object that has
    // gone.
    ~PromptAnswer() { Wait(); }
    PromptAnswer(const PromptAnswer&) = delete;
    PromptAnswer& operator=(const PromptAnswer&) = delete;
    bool Wait() {
        if (thread_) {
            while (MsgWaitForMultipleObjects(1, &thread_, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0) Pump();
            CloseHandle(thread_);
            thread_ = nullptr;
        }
        return seen_;
    }
    std::string title, text;
    bool okButton = false, cancelButton = false, icon = false;
    int defaultButton = 0, focus = 0;

private:
    // "#32770" is the dialog class the box uses. Returning FALSE stops the enumeration at the
    // first visible one.
    static BOOL CALLBACK FindBox(HWND hwnd, LPARAM lp) {
        char cls[32] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        if (lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(hwnd)) {
            *reinterpret_cast<HWND*>(lp) = hwnd;
            return FALSE;
        }
        return TRUE;
    }
    // Sets the flag when any visible static control of icon style holds an icon. The enumeration
    // always continues.
    static BOOL CALLBACK FindIcon(HWND child, LPARAM lp) {
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") == 0 && (GetWindowLongPtrA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            IsWindowVisible(child) && SendMessageA(child, STM_GETICON, 0, 0))
            *reinterpret_cast<bool*>(lp) = true;
        return TRUE;
    }
    static std::string TextOf(HWND hwnd) { return hwnd ? SystemWindowTitle(hwnd) : std::string(); }
    static DWORD WINAPI Run(LPVOID p) {
        auto* self = static_cast<PromptAnswer*>(p);
        // Polls every 20 ms for up to ten seconds for the box to appear on the UI thread.
        DWORD start = GetTickCount();
        while (GetTickCount() - start < 10000) {
            HWND box = nullptr;
            EnumThreadWindows(self->uiThread_, FindBox, reinterpret_cast<LPARAM>(&box));
            if (box) {
                // Waits briefly, so the box has set its focus and default button before they are
                // read.
                Sleep(50);
                self->title = TextOf(box);
                self->text = TextOf(GetDlgItem(box, 0xFFFF));
                self->okButton = GetDlgItem(box, IDOK) != nullptr;
                self->cancelButton = GetDlgItem(box, IDCANCEL) != nullptr;
                // The default button: the one with the default push style (or, failing that, the focus).
                for (int id : {IDOK, IDCANCEL}) {
                    HWND button = GetDlgItem(box, id);
                    // The low four style bits give the button type. The last of OK and Cancel with
                    // BS_DEFPUSHBUTTON is recorded.
                    if (button && (GetWindowLongPtrA(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
                        self->defaultButton = id;
                }
                GUITHREADINFO gui{};
                gui.cbSize = sizeof gui;
                // GetGUIThreadInfo reads the UI thread's focus from this thread, where GetFocus
                // would only see this thread's own windows.
                if (GetGUIThreadInfo(self->uiThread_, &gui) && gui.hwndFocus) self->focus = GetDlgCtrlID(gui.hwndFocus);
                EnumChildWindows(box, FindIcon, reinterpret_cast<LPARAM>(&self->icon));
                // Button 0 closes the box as its close box would. Any other value is posted as a
                // click of that button.
                if (self->button_ == 0)
                    PostMessageA(box, WM_CLOSE, 0, 0);
                else
                    PostMessageA(box, WM_COMMAND, MAKEWPARAM(self->button_, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(box, self->button_)));
                // Set before the thread returns, and Wait reads it only after the thread has
                // ended.
                self->seen_ = true;
                return 0;
            }
            Sleep(20);
        }
        // After the time limit, a box that appeared late is cancelled so the UI thread is not left
        // waiting. seen_ stays false.
        HWND box = nullptr;
        EnumThreadWindows(self->uiThread_, FindBox, reinterpret_cast<LPARAM>(&box));
        if (box) PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    DWORD uiThread_;
    int button_;
    bool seen_ = false;
    HANDLE thread_ = nullptr;
};

// A copy of fixture_idle.exe at another path, deleted at scope end.
class FixtureCopy {
public:
    explicit FixtureCopy(const std::string& name) : path_(BesideTest(name)) {
        // The last argument FALSE lets the copy overwrite a file left by an earlier run.
        copied_ = CopyFileW(ToWide(BesideTest("fixture_idle.exe")).c_str(), ToWide(path_).c_str(), FALSE) != FALSE;
    }
    ~FixtureCopy() { DeleteFileW(ToWide(path_).c_str()); }
    bool copied() const { return copied_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool copied_ = false;
};

class Termination : public Selection {};

// Lists the fixture and makes its row current; returns the row.
int SelectFixture(const FixtureProcess& fixture) {
    // The list is refreshed so the newly started fixture is listed. When it is not found, -1 is
    // returned and the current row is left as it was.
    RefreshProcessList();
    int row = RowOfId(fixture.pid());
    if (row >= 0) ListSetCurrentRow(ui.进程列表, row);
    return row;
}

TEST_F(Termination, OkEndsTheProcessAndRebuildsTheList) {
    FixtureProcess idle("fixture_idle.exe");
    ASSERT_TRUE(idle.WaitReady());
    int row = SelectFixture(idle);
    ASSERT_GE(row, 0);
    ASSERT_EQ(ListCurrentRow(ui.进程列表), row);
    std::string path = ListText(ui.进程列表, row, 0);
    // A marker in column 1 shows afterwards whether the list was rebuilt: a rebuild replaces it.
    SetProcessRowText(row, 1, "marker");
    {
        PromptAnswer answer(IDOK);
        TerminateSelectedProcess();
        ASSERT_TRUE(answer.Wait());
        // The box must carry this title, the prompt for the row's path, OK and Cancel with Cancel
        // both default and focused, and an icon.
        EXPECT_EQ(answer.title, "Tarnwick");
        EXPECT_EQ(answer.text, TerminatePromptText(path)) << answer.text;
        EXPECT_TRUE(answer.okButton);
        EXPECT_TRUE(answer.cancelButton);
        EXPECT_EQ(answer.defaultButton, IDCANCEL);
        EXPECT_EQ(answer.focus, IDCANCEL);
        EXPECT_TRUE(answer.icon);
    }
    EXPECT_TRUE(idle.Exited(5000));
    // The list was rebuilt: row 0 current, the marker gone, the count label up to date.
    EXPECT_EQ(ListCurrentRow(ui.进程列表), 0);
    for (int r = 0; r < ListRowCount(ui.进程列表); ++r) EXPECT_NE(ListText(ui.进程列表, r, 1), "marker");
    // The count label must match the rebuilt list's row count.
    EXPECT_EQ(WindowText(ui.标签11), "进程数:" + std::to_string(ListRowCount(ui.进程列表)));
}

TEST_F(Termination, CtrlDDoesNothingWhileTerminateIsDisabled) {
    FixtureCopy copy("host.exe");  // a protected name: forbidden in safe mode
    ASSERT_TRUE(copy.copied());
    FixtureProcess idle("host.exe");
    ASSERT_TRUE(idle.WaitReady());
    ASSERT_TRUE(MenuIsChecked(ui.进程管理菜单, CmdSafeMode));
    ASSERT_GE(SelectFixture(idle), 0);
    ASSERT_EQ(Name(TerminateState()), Name(State::Forbidden));
    auto pressCtrlD = [] { PressCtrlShortcut('D'); };
    {
        // If the shortcut did ask, OK would end the process, so the test checks both that no box
        // came and that the process lives.
        ModalAnswer answer(IDOK, 1000);  // would end the process, were it asked
        pressCtrlD();
        EXPECT_FALSE(answer.Wait()) << "no question was asked";
    }
    EXPECT_FALSE(idle.Exited(500));
    // Allowed again (safe mode off), the same key asks.
    ChooseMenu(CmdSafeMode);
    ASSERT_EQ(Name(TerminateState()), Name(State::Allowed));
    {
        PromptAnswer answer(IDCANCEL);
        pressCtrlD();
        EXPECT_TRUE(answer.Wait());
    }
    // Cancel leaves the process running.
    EXPECT_FALSE(idle.Exited(0));
}

TEST_F(Termination, TheToolbarButtonAndTheMenuItemAskToo) {
    FixtureProcess idle("fixture_idle.exe");
    ASSERT_TRUE(idle.WaitReady());
    // Safe mode starts checked, so this turns it off.
    ChooseMenu(CmdSafeMode);  // safe mode off: button 7 is enabled for any row
    ASSERT_GE(SelectFixture(idle), 0);
    {
        PromptAnswer answer(IDCANCEL);
        ClickToolbarButton(ui.主工具条, 7);
        EXPECT_TRUE(answer.Wait());
    }
    EXPECT_FALSE(idle.Exited(0));
    {
        PromptAnswer answer(IDOK);
        ChooseMenu(CmdTerminate);
        EXPECT_TRUE(answer.Wait());
    }
    EXPECT_TRUE(idle.Exited(5000));
}

TEST_F(Termination, CancelOrClosingTheBoxLeavesEverything) {
    // 0 closes the box without pressing a button. Both answers must leave the process, the rows
    // and the marker untouched.
    for (int button : {IDCANCEL, 0}) {
        FixtureProcess idle("fixture_idle.exe");
        ASSERT_TRUE(idle.WaitReady());
        int row = SelectFixture(idle);
        ASSERT_GE(row, 0);
        int rows = ListRowCount(ui.进程列表);
        SetProcessRowText(row, 1, "marker");
        {
            PromptAnswer answer(button);
            TerminateSelectedProcess();
            ASSERT_TRUE(answer.Wait()) << button;
        }
        EXPECT_FALSE(idle.Exited(500)) << button;
        EXPECT_EQ(ListRowCount(ui.进程列表), rows);
        EXPECT_EQ(ListCurrentRow(ui.进程列表), row) << "not rebuilt";
        EXPECT_EQ(ListText(ui.进程列表, row, 1), "marker");
    }
}

TEST_F(Termination, AStaleIdEndsNothing) {
    FixtureCopy other("plist_stale_other.exe");
    ASSERT_TRUE(other.copied());
    FixtureProcess idle("fixture_idle.exe");
    FixtureProcess replacement(other.path());
    ASSERT_TRUE(idle.WaitReady());
    ASSERT_TRUE(replacement.WaitReady());
    int row = SelectFixture(idle);
    ASSERT_GE(row, 0);
    std::string path = ListText(ui.进程列表, row, 0);
    // The row's id now names another process, with another executable.
    SetProcessRowId(row, replacement.pid());
    SetProcessRowText(row, 1, "marker");
    {
        PromptAnswer answer(IDOK);
        TerminateSelectedProcess();
        ASSERT_TRUE(answer.Wait());
        // The prompt still names the row's path, since it is shown before the process is checked.
        EXPECT_EQ(answer.text, TerminatePromptText(path)) << "the box is shown as usual";
    }
    // The process holding the id must survive, yet the list is rebuilt as after any OK.
    EXPECT_FALSE(replacement.Exited(1000)) << "the process now holding the id survives";
    EXPECT_FALSE(idle.Exited(0));
    EXPECT_EQ(ListCurrentRow(ui.进程列表), 0) << "the list is rebuilt as usual";
    EXPECT_GE(RowOfId(replacement.pid()), 0);
    for (int r = 0; r < ListRowCount(ui.进程列表); ++r) EXPECT_NE(ListText(ui.进程列表, r, 1), "marker");
}

TEST_F(Termination, AnIdOfAnEndedProcessEndsNothing) {
    // The live fixture holds its id, so the ended one's id cannot be handed to it.
    FixtureProcess idle("fixture_idle.exe");
    ASSERT_TRUE(idle.WaitReady());
    DWORD gone = 0;
    {
        FixtureProcess ended("fixture_idle.exe");
        ASSERT_TRUE(ended.WaitReady());
        gone = ended.pid();
        ended.Kill();
    }
    int row = SelectFixture(idle);
    ASSERT_GE(row, 0);
    // Points the row at an id whose process has ended.
    SetProcessRowId(row, gone);
    {
        PromptAnswer answer(IDOK);
        TerminateSelectedProcess();
        ASSERT_TRUE(answer.Wait());
    }
    // The row's real process must not be ended in its place, and the list is still rebuilt.
    EXPECT_FALSE(idle.Exited(500));
    EXPECT_EQ(ListCurrentRow(ui.进程列表), 0);
}

TEST_F(Termination, OpenProcessOfRowChecksTheExecutable) {
    FixtureCopy other("plist_open_other.exe");
    ASSERT_TRUE(other.copied());
    FixtureProcess idle("fixture_idle.exe");
    FixtureProcess second(other.path());
    ASSERT_TRUE(idle.WaitReady());
    ASSERT_TRUE(second.WaitReady());
    RefreshProcessList();
    int row = RowOfId(idle.pid());
    ASSERT_GE(row, 0);
    std::string path = ListText(ui.进程列表, row, 0);
    std::string upper = path;
    // Converts only ASCII letters to upper case, enough to test a case-insensitive match.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    struct Case {
        DWORD id;
        std::string path;
        bool opens;
    };
    // The exact path and its upper-case form both open. Another executable's id, a path with one
    // extra character, an empty path and id 0 do not.
    const Case cases[] = {
        {idle.pid(), path, true},
        {idle.pid(), upper, true},
        {second.pid(), path, false},
        {idle.pid(), path + "x", false},
        {idle.pid(), "", false},
        {0, path, false},
    };
    for (const Case& c : cases) {
        // HandleGuard closes any handle that was opened at the end of each case.
        HandleGuard process(OpenProcessOfRow(c.id, c.path, 0));
        EXPECT_EQ(process.valid(), c.opens) << c.path << " " << c.id;
    }
}

// A second instance of the same program under the row's id (the first one
// ended and its id passed on) has the row's path but started later: on the
// NT family, which gives creation times, it is not the row's process.
TEST_F(Termination, OpenProcessOfRowComparesCreationTimes) {
    if (!TestIsNt()) GTEST_SKIP() << "the 9x family gives no creation times";
    FixtureProcess first("fixture_idle.exe");
    ASSERT_TRUE(first.WaitReady());
    FixtureProcess second("fixture_idle.exe");
    ASSERT_TRUE(second.WaitReady());
    RefreshProcessList();
    const int row = RowOfId(first.pid());
    ASSERT_GE(row, 0);
    ASSERT_GE(RowOfId(second.pid()), 0);
    const std::string path = ListText(ui.进程列表, row, 0);
    ASSERT_EQ(ListText(ui.进程列表, RowOfId(second.pid()), 0), path) << "two instances of one program";
    // What the list read: when each one started, from the system itself.
    auto startOf = [](const FixtureProcess& p) {
        FILETIME created{}, exited{}, kernel{}, user{};
        GetProcessTimes(p.handle(), &created, &exited, &kernel, &user);
        // Joins the two halves of the FILETIME into the same 64-bit value that the listing stores.
        return (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    };
    const unsigned long long firstStart = ListedProcessOf(first.pid()).creationTime;
    const unsigned long long secondStart = ListedProcessOf(second.pid()).creationTime;
    // A listed start of 0 would mean the time was not read, and the comparisons below would prove
    // nothing.
    ASSERT_NE(firstStart, 0u);
    EXPECT_EQ(firstStart, startOf(first));
    EXPECT_EQ(secondStart, startOf(second));
    ASSERT_NE(firstStart, secondStart);
    struct Case {
        const char* what;
        DWORD id;
        unsigned long long start;
        bool opens;
    };
    // A start time of 0 counts as unknown, so the path alone decides and the second instance
    // opens.
    const Case cases[] = {
        {"the row's own process", first.pid(), firstStart, true},
        {"the second instance under the first one's id", second.pid(), firstStart, false},
        {"the second instance as read", second.pid(), secondStart, true},
        {"another start time", first.pid(), firstStart + 1, false},
        {"a start time not known", second.pid(), 0, true},
    };
    for (const Case& c : cases) {
        HandleGuard process(OpenProcessOfRow(c.id, path, c.start));
        EXPECT_EQ(process.valid(), c.opens) << c.what;
    }

    // The command: the row's id now names the second instance, as when the
    // first has ended and the system gave its id to the second.
    SetProcessRowId(row, second.pid());
    // Stores the first instance's listing, with its start time, under the second instance's id, so
    // the command compares against the first one's start.
    RememberListedProcess(second.pid(), ListedProcessOf(first.pid()));
    ListSetCurrentRow(ui.进程列表, row);
    {
        PromptAnswer answer(IDOK);
        TerminateSelectedProcess();
        ASSERT_TRUE(answer.Wait());
    }
    EXPECT_FALSE(second.Exited(1000)) << "the second instance survives";
    EXPECT_FALSE(first.Exited(0));
    // As the rebuilt list reads it, the second instance is the row's process again.
    const int again = RowOfId(second.pid());
    ASSERT_GE(again, 0);
    ListSetCurrentRow(ui.进程列表, again);
    {
        PromptAnswer answer(IDOK);
        TerminateSelectedProcess();
        ASSERT_TRUE(answer.Wait());
    }
    EXPECT_TRUE(second.Exited(5000));
}

// The Terminate command with its question answered OK; false when no question came.
bool TerminateAnsweringOk() {
    PromptAnswer answer(IDOK);
    TerminateSelectedProcess();
    return answer.Wait();
}

// Rows read through the limited right (the classic open or the module read
// refused): the check reads the path the same way, so OK ends the process and
// a stale id ends nothing. On the 9x family the seam has no effect.
TEST_F(Termination, RowsReadTheOtherWayAreCheckedTheSameWay) {
    for (RefusedRead step : {RefusedRead::ClassicOpen, RefusedRead::ModuleRead}) {
        // Labels any failure with the refused step, since both passes run the same checks.
        SCOPED_TRACE(step == RefusedRead::ClassicOpen ? "classic open refused" : "module read refused");
        FixtureCopy other("psel_fallback_other.exe");
        ASSERT_TRUE(other.copied());
        FixtureProcess idle("fixture_idle.exe");
        FixtureProcess second(other.path());
        ASSERT_TRUE(idle.WaitReady());
        ASSERT_TRUE(second.WaitReady());
        // The refusal is set before the list is read, so the row's path comes through the other
        // way of reading.
        RefuseProcessReadForTest(idle.pid(), step);
        int row = SelectFixture(idle);
        ASSERT_GE(row, 0);
        const std::string path = ListText(ui.进程列表, row, 0);
        {
            // Opening with the path and the start time as the list read them must succeed despite
            // the refusal.
            HandleGuard process(OpenProcessOfRow(idle.pid(), path, ListedProcessOf(idle.pid()).creationTime));
            EXPECT_TRUE(process.valid());
        }
        // A stale id: the row's id now names another program, read the same way.
        RefuseProcessReadForTest(second.pid(), step);
        SetProcessRowId(row, second.pid());
        ASSERT_TRUE(TerminateAnsweringOk());
        EXPECT_FALSE(second.Exited(300)) << "a stale id ends nothing";
        // OK on the row itself ends the process.
        RefuseProcessReadForTest(idle.pid(), step);
        row = SelectFixture(idle);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(TerminateAnsweringOk());
        EXPECT_TRUE(idle.Exited(5000));
        EXPECT_EQ(RowOfId(idle.pid()), -1);
        // Clears the refusal at the end of each pass, so the next pass starts from a normal read.
        RefuseProcessReadForTest(0, RefusedRead::Nothing);
    }
}

// A row whose name could not be read shows the 255 spaces; the process counts
// as the same one when its name still cannot be read that way, and as another
// one when a name can be read.
TEST_F(Termination, ARowWhoseNameCouldNotBeReadCanBeEnded) {
    FixtureProcess idle("fixture_idle.exe");
    FixtureProcess readable("fixture_idle.exe");
    ASSERT_TRUE(idle.WaitReady());
    ASSERT_TRUE(readable.WaitReady());
    // The refused name read makes the listing show the unreadable name for this process.
    RefuseProcessReadForTest(idle.pid(), RefusedRead::NameRead);
    int row = SelectFixture(idle);
    ASSERT_GE(row, 0);
    const std::string shown = ListText(ui.进程列表, row, 0);
    // Only the NT family shows UnreadableImageName() for this row. On 9x the checks below are
    // skipped.
    if (TestIsNt()) {
        ASSERT_EQ(shown, UnreadableImageName());
        struct Case {
            DWORD id;
            std::string path;
            bool opens;
        };
        // Only the unreadable name on the unreadable process opens. A readable process, a real
        // path, 254 spaces and an empty path all fail.
        const Case cases[] = {
            {idle.pid(), UnreadableImageName(), true},
            {readable.pid(), UnreadableImageName(), false},  // the id now names a readable process
            {idle.pid(), BesideTest("fixture_idle.exe"), false},  // a readable row, an unreadable process
            {idle.pid(), std::string(254, ' '), false},
            {idle.pid(), "", false},
        };
        for (const Case& c : cases) {
            HandleGuard process(OpenProcessOfRow(c.id, c.path, 0));
            EXPECT_EQ(process.valid(), c.opens) << c.id << " [" << c.path.size() << "] " << c.path;
        }
        // A stale id on such a row ends nothing (on 9x both carry the same file name).
        SetProcessRowId(row, readable.pid());
        ASSERT_TRUE(TerminateAnsweringOk());
        EXPECT_FALSE(readable.Exited(300));
    }
    // OK on the row itself ends the process.
    row = SelectFixture(idle);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(TerminateAnsweringOk());
    EXPECT_TRUE(idle.Exited(5000)) << "OK ends the process whose name cannot be read";
    RefuseProcessReadForTest(0, RefusedRead::Nothing);
}

}  // namespace
