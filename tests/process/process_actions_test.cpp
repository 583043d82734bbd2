/*
 * Tests the process list's actions through the functions its menu items call. Ending a process
 * tree is checked against a confirmation box, with refusals when safe mode meets a protected name
 * or when a row's id no longer names the shown program. Suspending and resuming are checked
 * through a fixture's shared-memory counter. Other tests cover copying a row in CF_UNICODETEXT and
 * CF_TEXT, going to a process's top-level window, and the context menu's items, their enabled
 * states and opening it by mouse or keyboard. Fixture processes are started per test, and helper
 * classes close handles, unmap views and delete copied files when they leave scope.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "process_rows.h"
#include "menu_answer.h"
#include "mouse_input.h"
#include "process/action_text.h"
#include "process/kill_tree.h"
#include "process/process_actions.h"
#include "process/process_detail.h"
#include "process/process_image.h"
#include "process/process_kill_tree.h"
#include "process/process_list.h"
#include "process/process_menu.h"
#include "process/process_suspend.h"
#include "process/process_table.h"
#include "text/format.h"

namespace {

class Actions : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(StartMainWindow(), nullptr);
        // The keyboard and mouse tests send real input, which reaches only the foreground window.
        SetForegroundWindow(ui.主窗口);
    }
    void TearDown() override {
        // Refused reads go back to RefusedRead::Nothing, so a refusal set by one test cannot carry
        // into the next.
        RefuseProcessReadForTest(0, RefusedRead::Nothing);
        CloseMainWindow();
    }
};

// Sets only the check mark of CmdSafeMode in ui.进程管理菜单, which the tests use as the safe-mode
// switch.
void SetSafeMode(bool on) { MenuSetChecked(ui.进程管理菜单, CmdSafeMode, on); }

// A process opened by id to watch it end; closed at scope end.
class Watched {
public:
    // SYNCHRONIZE lets Ended wait on the handle and PROCESS_TERMINATE lets the destructor end a
    // process still running; a failed open leaves h_ null.
    explicit Watched(DWORD id) : h_(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id)) {}
    ~Watched() {
        if (h_) {
            // Ends a child a failed test left behind; on a process that already ended the call
            // simply fails.
            TerminateProcess(h_, 1);
            CloseHandle(h_);
        }
    }
    bool opened() const { return h_ != nullptr; }
    // Ended(0) only polls; false also when the handle could not be opened.
    bool Ended(int ms) const { return h_ && WaitForSingleObject(h_, static_cast<DWORD>(ms)) == WAIT_OBJECT_0; }

private:
    HANDLE h_;
};

// A copy of fixture_family.exe under another name, deleted at scope end.
class FamilyCopy {
public:
    explicit FamilyCopy(const std::string& name) : path_(BesideTest(name)) {
        copied_ = CopyFileA(BesideTest("fixture_family.exe").c_str(), path_.c_str(), FALSE) != FALSE;
    }
    ~FamilyCopy() {
        // Retries deletion for about one second, since a fixture run from the copy may still hold
        // the file.
        for (int i = 0; i < 50 && !DeleteFileA(path_.c_str()); ++i) Sleep(20);
    }
    bool copied() const { return copied_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool copied_ = false;
};

// ---- kill tree ----

TEST_F(Actions, KillTreeEndsTheFixtureAndItsTwoChildrenAndNothingElse) {
    FixtureProcess bystander("fixture_family.exe", "bystander");
    FixtureProcess root("fixture_family.exe", "children 2");
    ASSERT_TRUE(bystander.WaitReady());
    ASSERT_TRUE(root.WaitReady());
    std::vector<DWORD> children;
    // Polls until both children exist; children keeps the last list for the handles opened below.
    ASSERT_TRUE(PumpUntil([&] { return (children = ChildrenOf(root.pid())).size() == 2; }));
    // Handles opened now let the test await each child's end even after the tree is gone.
    Watched first(children[0]), second(children[1]);
    ASSERT_TRUE(first.opened() && second.opened());
    ASSERT_GE(SelectProcess(root.pid()), 0);
    {
        // The box is answered with IDOK, and its title and text are checked once Wait returns.
        ModalAnswer answer(IDOK);
        KillSelectedProcessTree();
        ASSERT_TRUE(answer.Wait());
        EXPECT_EQ(answer.title(), "Tarnwick");
        // Both children before their parent; the parent last.
        const std::string text = answer.text();
        // Each process is looked for as image name plus id in brackets; comparing the positions
        // checks that both children come before the root.
        const size_t a = text.find("fixture_family.exe (" + IdText(children[0]) + ")");
        const size_t b = text.find("fixture_family.exe (" + IdText(children[1]) + ")");
        const size_t r = text.find("fixture_family.exe (" + IdText(root.pid()) + ")");
        EXPECT_NE(a, std::string::npos) << text;
        EXPECT_NE(b, std::string::npos) << text;
        ASSERT_NE(r, std::string::npos) << text;
        EXPECT_LT(std::max(a, b), r) << "the root comes last";
        EXPECT_NE(text.find("以下 3 个进程"), std::string::npos) << text;
        EXPECT_EQ(text.find(IdText(bystander.pid())), std::string::npos) << "the bystander is not asked about";
        // The test's own process must not be listed either.
        EXPECT_EQ(text.find(IdText(GetCurrentProcessId())), std::string::npos);
    }
    EXPECT_TRUE(root.Exited(5000));
    EXPECT_TRUE(first.Ended(5000));
    EXPECT_TRUE(second.Ended(5000));
    // 300 ms gives a bystander that was ended by mistake time to show as exited.
    EXPECT_FALSE(bystander.Exited(300)) << "nothing else ends";
    EXPECT_EQ(ListCurrentRow(ui.进程列表), 0) << "the list is rebuilt";
}

TEST_F(Actions, KillTreeCancelledEndsNothing) {
    FixtureProcess root("fixture_family.exe", "children 1");
    ASSERT_TRUE(root.WaitReady());
    std::vector<DWORD> children;
    ASSERT_TRUE(PumpUntil([&] { return !(children = ChildrenOf(root.pid())).empty(); }));
    Watched child(children[0]);
    ASSERT_GE(SelectProcess(root.pid()), 0);
    // The box is answered once with IDCANCEL and once with 0, and neither answer may end a
    // process.
    for (int button : {IDCANCEL, 0}) {
        ModalAnswer answer(button);
        KillSelectedProcessTree();
        EXPECT_TRUE(answer.Wait());
    }
    EXPECT_FALSE(root.Exited(300));
    EXPECT_FALSE(child.Ended(0));
}

TEST_F(Actions, SafeModeRefusesATreeWithAProtectedProcessAndSaysWhich) {
    FamilyCopy host("host.exe");  // a protected name: inside dllhost.exe and svchost.exe
    ASSERT_TRUE(host.copied());
    // spawn= runs the child from host.exe, so a protected name sits below an unprotected root.
    FixtureProcess root("fixture_family.exe", "children 1 spawn=" + host.path());
    ASSERT_TRUE(root.WaitReady());
    std::vector<DWORD> children;
    ASSERT_TRUE(PumpUntil([&] { return !(children = ChildrenOf(root.pid())).empty(); }));
    Watched child(children[0]);
    SetSafeMode(true);
    ASSERT_GE(SelectProcess(root.pid()), 0);
    {
        ModalAnswer answer(IDOK);
        KillSelectedProcessTree();
        ASSERT_TRUE(answer.Wait());
        // The box carries the refusal, which names the protected child with its id, not a list to
        // confirm.
        EXPECT_EQ(answer.text(), KillTreeRefusalText("host.exe", IdText(children[0]))) << answer.text();
    }
    EXPECT_FALSE(root.Exited(300)) << "the whole tree is refused";
    EXPECT_FALSE(child.Ended(0));
    // Without safe mode the same tree is asked about and ended.
    SetSafeMode(false);
    ASSERT_GE(SelectProcess(root.pid()), 0);
    {
        ModalAnswer answer(IDOK);
        KillSelectedProcessTree();
        ASSERT_TRUE(answer.Wait());
        EXPECT_NE(answer.text().find("host.exe (" + IdText(children[0]) + ")"), std::string::npos);
    }
    EXPECT_TRUE(root.Exited(5000));
    EXPECT_TRUE(child.Ended(5000));
}

TEST_F(Actions, AStaleRowEndsNoTree) {
    FixtureProcess root("fixture_family.exe", "children 1");
    FixtureProcess other("fixture_idle.exe");
    ASSERT_TRUE(root.WaitReady());
    ASSERT_TRUE(other.WaitReady());
    std::vector<DWORD> children;
    ASSERT_TRUE(PumpUntil([&] { return !(children = ChildrenOf(root.pid())).empty(); }));
    Watched child(children[0]);
    const int row = SelectProcess(root.pid());
    ASSERT_GE(row, 0);
    // The row's id now names another program: no question, nothing ends.
    ProcessRows()[static_cast<size_t>(row)].id = other.pid();
    ListSetData(ui.进程列表, row, static_cast<LPARAM>(other.pid()));
    {
        ModalAnswer answer(IDOK, 1500);
        KillSelectedProcessTree();
        // A false Wait means no box came within the time given.
        EXPECT_FALSE(answer.Wait()) << "nothing to ask about";
    }
    EXPECT_FALSE(other.Exited(300));
    EXPECT_FALSE(root.Exited(0));
    EXPECT_FALSE(child.Ended(0));
    EXPECT_NE(StatusText(ui.状态条1, 0).find("无法终止该进程树"), std::string::npos);
}

// ---- suspend and resume ----

// The fixture's counter, in its shared memory.
class Counter {
public:
    // The fixture keeps a LONG in a mapping named after its pid, e.g. TarnwickFamilyCounter4120;
    // only its first 4 bytes are mapped, read-only.
    explicit Counter(DWORD pid) {
        const std::string name = "TarnwickFamilyCounter" + std::to_string(pid);
        mapping_ = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
        // volatile makes each value() read the shared memory again rather than reuse an earlier
        // read.
        view_ = mapping_ ? static_cast<volatile LONG*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 4)) : nullptr;
    }
    ~Counter() {
        if (view_) UnmapViewOfFile(const_cast<LONG*>(view_));
        if (mapping_) CloseHandle(mapping_);
    }
    bool valid() const { return view_ != nullptr; }
    // Only to be called when valid(), since view_ is null otherwise.
    LONG value() const { return *view_; }
    // Counts on within a few seconds.
    bool Moves() const {
        const LONG start = value();
        // Counting on means rising by more than 5 within 5000 ms; from 100 it must reach 106.
        return PumpUntil([&] { return value() > start + 5; }, 5000);
    }

private:
    HANDLE mapping_ = nullptr;
    volatile LONG* view_ = nullptr;
};

// A row that shows another path: its record and its cell, as if read so.
void ShowRowPath(int row, const std::string& path) {
    // Changes the record and the list cell together, so code reading either one sees the new path.
    ProcessRecord& record = ProcessRows()[static_cast<size_t>(row)];
    record.path = record.cells[0] = path;
    ListSetText(ui.进程列表, row, 0, path);
}

// Calls the list's custom-draw handler for pid's row at the item prepaint stage; RGB(1, 2, 3) is a
// marker, so getting it back means the handler left the colour alone.
COLORREF RowTextColour(DWORD pid) {
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(RowOfProcess(ProcessRows(), pid));
    draw.nmcd.lItemlParam = static_cast<LPARAM>(pid);
    draw.clrText = RGB(1, 2, 3);
    OnProcessListCustomDraw(&draw);
    return draw.clrText;
}

TEST_F(Actions, SuspendStopsTheCounterAndResumeLetsItGoOn) {
    FixtureProcess fixture("fixture_family.exe", "counter");
    ASSERT_TRUE(fixture.WaitReady());
    Counter counter(fixture.pid());
    ASSERT_TRUE(counter.valid());
    ASSERT_TRUE(counter.Moves());
    ASSERT_GE(SelectProcess(fixture.pid()), 0);
    // On the 9x family SuspendBlockOf gives Unsupported and suspending must leave the counter
    // running; the steps below apply only to NT.
    if (!TestIsNt()) {
        EXPECT_EQ(SuspendBlockOf(fixture.pid(), BesideTest("fixture_family.exe")), SuspendBlock::Unsupported);
        SuspendSelectedProcess();
        EXPECT_TRUE(counter.Moves()) << "nothing is suspended on the 9x family";
        return;
    }
    SuspendSelectedProcess();
    EXPECT_TRUE(IsKnownSuspended(fixture.pid()));
    Sleep(100);  // a thread finishes the step it is in
    const LONG stopped = counter.value();
    Pump(300);
    // Over 300 ms of pumping the value must not change at all.
    EXPECT_EQ(counter.value(), stopped) << "suspended: the counter stands";
    EXPECT_EQ(RowTextColour(fixture.pid()), GetSysColor(COLOR_GRAYTEXT)) << "the row is greyed";
    EXPECT_EQ(StatusText(ui.状态条1, kProcessStatePart), " 已暂停") << "while its row is current";
    // Another row clears the state part; selecting the fixture again must show it once more.
    ListSetCurrentRow(ui.进程列表, ListCurrentRow(ui.进程列表) == 0 ? 1 : 0);
    EXPECT_EQ(StatusText(ui.状态条1, kProcessStatePart), "") << "another row";
    ASSERT_GE(SelectProcess(fixture.pid()), 0);
    EXPECT_EQ(StatusText(ui.状态条1, kProcessStatePart), " 已暂停") << "after a rebuild too";
    EXPECT_EQ(RowTextColour(GetCurrentProcessId()), RGB(1, 2, 3)) << "other rows keep their colour";
    // The ended ones are forgotten, the suspended one is still known.
    RefreshSuspendedProcesses();
    EXPECT_TRUE(IsKnownSuspended(fixture.pid()));
    // A process known as suspended is blocked as Suspended for a second suspension, yet
    // CanResumeProcess allows resuming it.
    EXPECT_EQ(SuspendBlockOf(fixture.pid(), BesideTest("fixture_family.exe")), SuspendBlock::Suspended);
    EXPECT_TRUE(CanResumeProcess(fixture.pid()));
    ResumeSelectedProcess();
    EXPECT_FALSE(IsKnownSuspended(fixture.pid()));
    EXPECT_EQ(StatusText(ui.状态条1, kProcessStatePart), "");
    EXPECT_TRUE(counter.Moves()) << "resumed: the counter goes on";
    EXPECT_EQ(RowTextColour(fixture.pid()), RGB(1, 2, 3));
}

TEST_F(Actions, NeverSuspendsItselfNorAProtectedProcessInSafeMode) {
    if (!TestIsNt()) GTEST_SKIP() << "no suspension on the 9x family";
    // The test binary's own id is blocked as ThisProgram.
    EXPECT_EQ(SuspendBlockOf(GetCurrentProcessId(), BesideTest("process_tests.exe")), SuspendBlock::ThisProgram);
    FamilyCopy host("host.exe");
    ASSERT_TRUE(host.copied());
    // The fixture runs from host.exe, a protected name, and its counter shows whether it was
    // suspended.
    FixtureProcess fixture(host.path(), "counter");
    ASSERT_TRUE(fixture.WaitReady());
    Counter counter(fixture.pid());
    ASSERT_TRUE(counter.valid());
    const int row = SelectProcess(fixture.pid());
    ASSERT_GE(row, 0);
    // The path is the row's first cell as shown, passed to SuspendBlockOf below.
    const std::string path = ListText(ui.进程列表, row, 0);
    SetSafeMode(true);
    EXPECT_EQ(SuspendBlockOf(fixture.pid(), path), SuspendBlock::Protected);
    SuspendSelectedProcess();
    EXPECT_FALSE(IsKnownSuspended(fixture.pid()));
    EXPECT_TRUE(counter.Moves()) << "safe mode refused";
    SetSafeMode(false);
    EXPECT_EQ(SuspendBlockOf(fixture.pid(), path), SuspendBlock::None);
    // The row of this program itself.
    const int self = SelectProcess(GetCurrentProcessId());
    ASSERT_GE(self, 0);
    // Suspending its own process would stop the test, so the action must refuse.
    SuspendSelectedProcess();
    EXPECT_FALSE(IsKnownSuspended(GetCurrentProcessId()));
}

// ---- copy ----

// The clipboard's CF_TEXT bytes, as they are (the system's code page).
std::string ClipboardText() {
    std::string text;
    // An empty string when the clipboard cannot be opened or has no such format.
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(data))) {
            // CF_TEXT is null-terminated, so copying up to the first zero takes the whole text.
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// The clipboard's CF_UNICODETEXT, in UTF-8.
std::string ClipboardUnicode() {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(data))) {
            // FromWide turns the text into UTF-8 so it compares with the UTF-8 cell strings.
            text = FromWide(p);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

std::string RowCells(int row) {
    std::vector<std::string> cells;
    // Reads every column of the row as shown and joins them with RowCopyText, giving the text the
    // clipboard should hold.
    for (int c = 0; c < ListColumnCount(ui.进程列表); ++c) cells.push_back(ListText(ui.进程列表, row, c));
    return RowCopyText(cells);
}

TEST_F(Actions, CopyPutsTheRowOnTheClipboardInBothFormats) {
    RefreshProcessList();
    ASSERT_GE(ListRowCount(ui.进程列表), 2);
    ListSetCurrentRow(ui.进程列表, 1);
    ListSetText(ui.进程列表, 1, 1, "优先级\u3000标记");  // a full-width space among it
    CopySelectedProcessRow();
    const std::string expected = RowCells(1);
    EXPECT_EQ(ClipboardUnicode(), expected);
    EXPECT_EQ(ClipboardText(), ToAnsi(expected)) << "the system's code page for programs that read CF_TEXT";
    // One tab between each pair of columns, so 8 columns give 7 tabs and no cell may add or lose
    // one.
    EXPECT_EQ(std::count(expected.begin(), expected.end(), '\t'), ListColumnCount(ui.进程列表) - 1);
}

// ---- go to the window ----

TEST_F(Actions, GoToWindowSelectsTheFixturesWindow) {
    FixtureProcess fixture("fixture_family.exe", "window");
    ASSERT_TRUE(fixture.WaitReady());
    HWND window = nullptr;
    // The window may appear some time after the fixture is ready, so it is polled for.
    ASSERT_TRUE(PumpUntil([&] { return (window = FirstVisibleWindowOf(fixture.pid())) != nullptr; }));
    EXPECT_EQ(SystemWindowTitle(window), "fixture_family");
    ASSERT_GE(SelectProcess(fixture.pid()), 0);
    GoToWindowOfSelected();
    // Tab 1 of ui.选择夹2 is expected to be current, and the current item of ui.窗口树 holds the window
    // handle as its data.
    EXPECT_EQ(TabCurrent(ui.选择夹2), 1);
    HTREEITEM item = TreeCurrentItem(ui.窗口树);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(TreeItemData(ui.窗口树, item)), window);
}

TEST_F(Actions, GoToWindowOfAProcessWithoutOneSaysSo) {
    FixtureProcess fixture("fixture_family.exe", "hidden");
    ASSERT_TRUE(fixture.WaitReady());
    ASSERT_GE(SelectProcess(fixture.pid()), 0);
    GoToWindowOfSelected();
    EXPECT_EQ(TabCurrent(ui.选择夹2), 0) << "the tab stays";
    EXPECT_EQ(StatusText(ui.状态条1, 0), " 该进程没有可见的顶层窗体");
}

// ---- the menu's items and states ----

struct Expected {
    // An empty caption is written as "-" by Describe; the empty entries sit between groups of
    // items.
    std::string caption;
    bool enabled;
};

std::vector<Expected> Shown() {
    std::vector<Expected> shown;
    for (const ProcessMenuEntry& e : ProcessMenuEntries()) shown.push_back({e.caption, e.enabled});
    return shown;
}

// Flattens the items into one string, so {"A", true}, {"", false} gives "A+ -  " and a failed
// EXPECT_EQ shows the whole menu at once.
std::string Describe(const std::vector<Expected>& items) {
    std::string s;
    for (const Expected& e : items) s += (e.caption.empty() ? "-" : e.caption) + (e.enabled ? "+ " : "  ");
    return s;
}

TEST_F(Actions, MenuItemsGreyWhereTheyCannotApply) {
    FixtureProcess fixture("fixture_family.exe");
    ASSERT_TRUE(fixture.WaitReady());
    const int row = SelectProcess(fixture.pid());
    ASSERT_GE(row, 0);
    SetSafeMode(false);
    // Moving away from the row and back makes it current again through a change of selection.
    ListSetCurrentRow(ui.进程列表, row == 0 ? 1 : 0);
    ListSetCurrentRow(ui.进程列表, row);
    const bool nt = TestIsNt();
    const bool located = HasFileLocation(ListText(ui.进程列表, row, 0));  // under Wine the 9x list holds names
    // Builds the expected menu from the four states that vary; copy, properties and go-to-window
    // are enabled in every call, and the separators never are.
    auto menu = [&](bool terminate, bool suspend, bool resume, bool location) {
        return std::vector<Expected>{{"终止(&S)", terminate},      {"终止进程树(&T)", terminate}, {"", false},
                                     {"暂停(&P)", suspend},        {"继续(&R)", resume},          {"", false},
                                     {"打开文件位置(&O)", location}, {"复制(&C)\tCtrl+C", true},    {"", false},
                                     {"属性(&I)", true},           {"转到窗体(&W)", true}};
    };
    // Resume is off for a process that is not suspended, and suspend is on only on NT.
    EXPECT_EQ(Describe(Shown()), Describe(menu(true, nt, false, located))) << "a plain row, safe mode off";
    if (nt) {
        EXPECT_TRUE(located);
        SuspendSelectedProcess();
        EXPECT_EQ(Describe(Shown()), Describe(menu(true, false, true, true))) << "suspended: 继续 applies";
        // Resumed at once so the fixture does not stay suspended for the steps below.
        ResumeSelectedProcess();
    }
    // A name that could not be read has no folder to open.
    ShowRowPath(row, UnreadableImageName());
    EXPECT_EQ(Describe(Shown()), Describe(menu(true, nt, false, false)));
    // Safe mode and a protected name: no termination, no suspension.
    ShowRowPath(row, "C:\\x\\svchost.exe");
    ChooseMenu(CmdSafeMode);  // on; the selection is applied again
    // Terminate, suspend and resume are all off, but the location stays on, since the path has a
    // folder.
    EXPECT_EQ(Describe(Shown()), Describe(menu(false, false, false, true)));
    // No current row: nothing applies.
    LVITEMA none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Index -1 applies the cleared state to every row, so no row stays selected or focused.
    SendMessageA(ui.进程列表, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    std::vector<Expected> grey = menu(false, false, false, false);
    // Every item, copy and properties included, is expected greyed.
    for (Expected& e : grey) e.enabled = false;
    EXPECT_EQ(Describe(Shown()), Describe(grey));
}

// The screen point at the middle of a row's label.
POINT RowCentre(int row) {
    RECT rc{};
    // LVM_GETITEMRECT reads which part to measure from rc.left, so LVIR_LABEL must be put there
    // first.
    rc.left = LVIR_LABEL;
    SendMessageA(ui.进程列表, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rc));
    POINT pt = {rc.left + 20, (rc.top + rc.bottom) / 2};
    ClientToScreen(ui.进程列表, &pt);
    return pt;
}

TEST_F(Actions, TheRightButtonOpensTheMenuOnTheRowUnderTheMouse) {
    RefreshProcessList();
    ASSERT_GE(ListRowCount(ui.进程列表), 3);
    ListSetCurrentRow(ui.进程列表, 0);
    const int row = 2;
    // Row 2 is not the current row 0, so a right-click that did not select first would copy the
    // wrong row.
    ASSERT_TRUE(MouseMoveTo(RowCentre(row)));
    {
        // Choosing copy by its access key lets the clipboard show which row the item acted on.
        MenuAnswer answer({'C'});  // 复制(&C)
        MouseRightClick();
        ASSERT_TRUE(answer.Wait()) << "a menu showed";
        std::vector<std::string> captions;
        for (const MenuAnswer::Item& e : answer.items()) captions.push_back(e.caption);
        const std::vector<std::string> expected = {"终止(&S)", "终止进程树(&T)", "", "暂停(&P)", "继续(&R)", "",
                                                   "打开文件位置(&O)", "复制(&C)\tCtrl+C", "", "属性(&I)",
                                                   "转到窗体(&W)"};
        EXPECT_EQ(captions, expected);
    }
    // Lets the chosen command run before the row and the clipboard are checked.
    Pump(50);
    EXPECT_EQ(ListCurrentRow(ui.进程列表), row) << "the row under the mouse became current first";
    EXPECT_EQ(ClipboardUnicode(), RowCells(row)) << "its item acted on that row";
    // Below the last row there is nothing to act on: no menu.
    RECT list{};
    GetClientRect(ui.进程列表, &list);
    const int rows = ListRowCount(ui.进程列表);
    RECT last{};
    last.left = LVIR_BOUNDS;
    SendMessageA(ui.进程列表, LVM_GETITEMRECT, rows - 1, reinterpret_cast<LPARAM>(&last));
    // The empty-area click is tried only when more than 5 pixels of client area lie below the last
    // row.
    if (last.bottom + 5 < list.bottom) {
        POINT empty = {list.right / 2, (last.bottom + list.bottom) / 2};
        ClientToScreen(ui.进程列表, &empty);
        ASSERT_TRUE(MouseMoveTo(empty));
        MenuAnswer answer({}, 1500);
        MouseRightClick();
        // The helper gives up after its time-out when no menu comes.
        EXPECT_FALSE(answer.Wait());
    }
}

TEST_F(Actions, TheKeyboardOpensTheMenuForTheCurrentRow) {
    RefreshProcessList();
    ASSERT_GE(ListRowCount(ui.进程列表), 2);
    ListSetCurrentRow(ui.进程列表, 1);
    SetForegroundWindow(ui.主窗口);
    SetFocus(ui.进程列表);
    // Shift+F10 and then the context-menu key must each open a menu and keep the current row.
    for (int way = 0; way < 2; ++way) {
        MenuAnswer answer;
        if (way == 0) KeyChord({VK_SHIFT}, VK_F10); else KeyTap(VK_APPS);
        EXPECT_TRUE(answer.Wait()) << (way == 0 ? "Shift+F10" : "the context-menu key");
        EXPECT_EQ(ListCurrentRow(ui.进程列表), 1);
    }
    // Ctrl+C on the list copies the current row.
    ListSetText(ui.进程列表, 1, 1, "ctrl-c marker");
    SetFocus(ui.进程列表);
    KeyChord({VK_CONTROL}, 'C');
    EXPECT_EQ(ClipboardUnicode(), RowCells(1));
}

TEST_F(Actions, PropertiesItemShowsThePropertiesView) {
    RefreshProcessList();
    ASSERT_GE(ListRowCount(ui.进程列表), 2);
    ListSetCurrentRow(ui.进程列表, 1);
    // The properties view is recognised by its first column title and first row, whose second cell
    // must be the id held as row 1's item data.
    RunProcessMenuCommand(ProcessMenuProperties);
    EXPECT_EQ(ListColumnTitle(ui.超级列表框, 0), "项目名称");
    ASSERT_GT(ListRowCount(ui.超级列表框), 0);
    EXPECT_EQ(ListText(ui.超级列表框, 0, 0), "进程ID");
    EXPECT_EQ(ListText(ui.超级列表框, 0, 1), IdText(static_cast<DWORD>(ListData(ui.进程列表, 1))));
}

}  // namespace
