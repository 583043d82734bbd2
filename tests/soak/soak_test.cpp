// Long use leaks nothing: the real main window is driven through many rounds
// of what a user does (refresh, select rows with each detail view, the
// right-click menu and the properties view, find a module, sort,
// switch tabs, rebuild and filter the tree, select windows, find, pick a
// window with the mouse or cancel the pick, open the tree's menu with the
// mouse and flash a window's outline, save both snapshots, move the window
// between monitors of different DPIs), and the process's kernel handles, GDI
// objects and USER objects are counted after a warm-up and at the end.
//
// What Wine (8.0) offers for counting, found out on this project's machines:
// - GetProcessHandleCount exists and succeeds but always reports 0; probing
//   the handle values with GetHandleInformation is exact (it follows every
//   CreateEvent and CloseHandle), and so are the process's entries in
//   NtQuerySystemInformation(SystemHandleInformation);
// - GetGuiResources is a stub: it returns 0 with ERROR_CALL_NOT_IMPLEMENTED
//   for both GR_GDIOBJECTS and GR_USEROBJECTS;
// - the GDI handle table can be probed: GetObjectType accepts a handle given
//   by its table index alone (upper word 0) and names the object type of
//   every live entry. Icons and image lists are made of bitmaps and a memory
//   DC there, so a leaked icon, picture or image list shows up as GDI objects;
// - of the USER objects the windows can be counted: the top-level windows of
//   this process and all their descendants.
// The counts use GetProcessHandleCount and GetGuiResources where they answer
// (Windows) and the ways above where they do not. Wine's own Save As dialog
// leaves one registry key open for every file saved (see IsDialogMruKey):
// those keys are left out of the count.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <winternl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../fixtures/fixture_picker.h"
#include "app/dpi.h"
#include "app/dpi_change.h"
#include "app/main_window.h"
#include "app/toolbar_buttons.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "menu_answer.h"
#include "mouse_input.h"
#include "process/auto_refresh.h"
#include "process/module_finder.h"
#include "process/process_menu.h"
#include "window/window_actions.h"
#include "window/window_highlight.h"
#include "window/window_picker.h"

namespace {

// ---- counting what the process holds ----

struct Counts {
    long handles = -1;  // kernel handles
    long gdi = -1;      // GDI objects
    long user = -1;     // USER objects (under Wine: windows)
};

using GetGuiResourcesFn = DWORD(WINAPI*)(HANDLE, DWORD);

DWORD GuiResources(DWORD which) {
    auto gui = reinterpret_cast<GetGuiResourcesFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetGuiResources")));
    return gui ? gui(GetCurrentProcess(), which) : 0;
}

long GdiObjects() {
    if (DWORD n = GuiResources(GR_GDIOBJECTS)) return static_cast<long>(n);
    long n = 0;
    for (ULONG_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++n;
    return n;
}

// The GDI objects of one kind (OBJ_FONT, OBJ_BITMAP ...), where the handle
// table can be probed (Wine); 0 where it cannot.
long GdiObjectsOfType(DWORD type) {
    long n = 0;
    for (ULONG_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) == type) ++n;
    return n;
}

BOOL CALLBACK CountChild(HWND, LPARAM lp) {
    ++*reinterpret_cast<long*>(lp);
    return TRUE;
}

BOOL CALLBACK CountOwnWindows(HWND w, LPARAM lp) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId()) {
        ++*reinterpret_cast<long*>(lp);
        EnumChildWindows(w, CountChild, lp);
    }
    return TRUE;
}

long UserObjects() {
    if (DWORD n = GuiResources(GR_USEROBJECTS)) return static_cast<long>(n);
    long n = 0;
    EnumWindows(CountOwnWindows, reinterpret_cast<LPARAM>(&n));
    return n;
}

Counts CountNow() {
    Pump();
    Counts c;
    c.handles = CountKernelHandles();
    c.gdi = GdiObjects();
    c.user = UserObjects();
    return c;
}

// ---- one round of use ----

constexpr int kRounds = 40;
constexpr int kWarmUpRounds = 10;
constexpr int kSaveEvery = 10;  // the Save As dialog is slow: both snapshots every 10th round

// Main toolbar buttons.
constexpr int kRefresh = 1, kProgramsTab = 4, kWindowsTab = 5, kFind = 9, kExpand = 11, kPick = 13;

// Drags from the picker button onto a window of fixture_picker.exe, in turn
// its child, the static in its group box and its untitled child; every third
// round a pick is first cancelled with Esc.
void PickWithMouse(int r) {
    namespace fp = fixture_picker;
    struct Target { const char* cls; const char* title; };
    const Target targets[] = {{fp::kChildClass, nullptr}, {"Static", fp::kStaticTitle}, {fp::kUntitledClass, nullptr}};
    const Target& t = targets[r % 3];
    // By class, and by title read in the family's form (the titles are UTF-8).
    const HWND main = FindWindowA(fp::kMainClass, nullptr);
    HWND target = nullptr;
    for (HWND w = main ? FindWindowExA(main, nullptr, t.cls, nullptr) : nullptr; w && !target;
         w = FindWindowExA(main, w, t.cls, nullptr))
        if (!t.title || SystemWindowTitle(w) == t.title) target = w;
    ASSERT_NE(target, nullptr) << "no window of fixture_picker.exe to pick";
    SetWindowPos(ui.主窗口, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(ui.主窗口);
    const POINT button = ToolbarButtonCentre(ui.主工具条, kPick);
    if (r % 3 == 2) {
        EXPECT_TRUE(DragWithMouse(button, CentreOf(target), [] {
            KeyTap(VK_ESCAPE);
            PumpUntil([] { return !IsWindowPickActive(); });
        }));
        EXPECT_FALSE(IsWindowPickActive()) << "Esc did not cancel the pick";
    }
    EXPECT_TRUE(DragWithMouse(button, CentreOf(target)));
    PumpUntil([] { return !IsWindowPickActive(); });
    EXPECT_EQ(reinterpret_cast<HWND>(TreeItemData(ui.窗口树, TreeCurrentItem(ui.窗口树))), target)
        << "round " << r << ": the window was not picked";
}

// Right-clicks the current item of the tree with the mouse and answers the
// menu in turn with Esc, "闪烁定位(&L)" and "复制(&Y)" ▸ "句柄"; then "定位" of
// 窗体工具条. Each flash is waited out.
void UseWindowTools(int r) {
    HTREEITEM item = TreeCurrentItem(ui.窗口树);
    ASSERT_NE(item, nullptr);
    TreeView_EnsureVisible(ui.窗口树, item);
    RECT rect{};
    TreeView_GetItemRect(ui.窗口树, item, &rect, TRUE);
    POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(ui.窗口树, &centre);
    const std::vector<WORD> answers[] = {{}, {'L'}, {'Y', VK_RETURN}};
    {
        MenuAnswer answer(answers[r % 3]);
        EXPECT_TRUE(MouseMoveTo(centre));
        MouseRightClick();
        EXPECT_TRUE(answer.Wait()) << "round " << r << ": no menu opened";
    }
    PumpUntil([] { return !IsFlashActive(ui.主窗口); });
    ClickToolbarButton(ui.窗体工具条, kLocateButton);
    PumpUntil([] { return !IsFlashActive(ui.主窗口); });
}

bool FileHasContent(const std::string& path) {
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return found.nFileSizeLow > 0 || found.nFileSizeHigh > 0;
}

// Saves a snapshot through its menu item, answering the Save As dialog.
void SaveThroughDialog(WORD command, const std::string& path) {
    DeleteFileA(path.c_str());  // a new name: the dialog then asks nothing more
    {
        ModalAnswer answer(path, IDOK, 20000);
        ChooseMenu(command);
        EXPECT_TRUE(answer.Wait()) << "no Save As dialog for command " << command;
    }
    EXPECT_TRUE(FileHasContent(path)) << "no snapshot written to " << path;
    DeleteFileA(path.c_str());
}

std::string TempFile(const char* name) {
    char folder[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name + std::to_string(GetCurrentProcessId()) + ".txt";
}

void Round(int r) {
    // The "程序" tab: a refresh now and then; a detail view for the current
    // row or another row in the view shown; a sort of one of the two lists.
    ClickToolbarButton(ui.主工具条, kProgramsTab);
    if (r % 5 == 0) ClickToolbarButton(ui.主工具条, kRefresh);
    const int buttons = ToolbarButtonCount(ui.进程工具条);
    const int rows = ListRowCount(ui.进程列表);
    if (r % 2 == 0 && buttons > 0)
        ClickToolbarButton(ui.进程工具条, (r / 2) % buttons);
    else if (rows > 0)
        ListSetCurrentRow(ui.进程列表, (r * 7 + 1) % rows);
    HWND sorted = r % 2 == 0 || ListColumnCount(ui.超级列表框) == 0 ? ui.进程列表 : ui.超级列表框;
    ClickListHeader(sorted, (r / 2) % ListColumnCount(sorted));
    if (r % 10 == 5) {
        ChooseMenu(CmdSafeMode);
        ChooseMenu(CmdSafeMode);
    }
    // The right-click menu of the current row, opened and closed (the Esc
    // waiting in the queue closes it), and every other round the properties
    // view through it; the module finder opened, searching, closed.
    PostMessageA(ui.主窗口, WM_KEYDOWN, VK_ESCAPE, 0);
    ShowProcessMenu(-1);
    if (r % 2 == 1) RunProcessMenuCommand(ProcessMenuProperties);
    if (r % 5 == 2) {
        ChooseMenu(CmdFindModule);
        FindNextModule(r % 2 ? "version" : "tw_soak_no_such_module");
        CloseModuleFinder();
    }

    // The "窗体" tab: in turn a rebuild, the filter and its cancel, expand and
    // collapse, and the find window; every round a window selected.
    ClickToolbarButton(ui.主工具条, kWindowsTab);
    switch (r % 5) {
        case 0: ClickToolbarButton(ui.主工具条, kRefresh); break;
        case 1:
            ChooseMenu(CmdFilterUntitled);
            ChooseMenu(CmdFilterUntitled);
            break;
        case 2:
            ClickToolbarButton(ui.主工具条, kExpand);
            ClickToolbarButton(ui.主工具条, kExpand);
            break;
        case 3:
            ClickToolbarButton(ui.主工具条, kFind);
            if (ui.窗口标题) {
                SetWindowTextStr(ui.窗口标题, r % 2 ? "Tw" : "TwSoakNoSuchTitle");
                SendMessageA(ui.查找窗体, BM_CLICK, 0, 0);
                SendMessageA(ui.查找取消, BM_CLICK, 0, 0);
            }
            break;
    }
    const int items = TreeItemCount(ui.窗口树);
    if (items > 0) TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, (r * 13) % items));
    TabSetCurrent(ui.选择夹3, r % 3);
    PickWithMouse(r);
    UseWindowTools(r);
    Pump();

    if (r % kSaveEvery == 0 || r == kRounds - 1) {
        SaveThroughDialog(CmdSaveWindow, TempFile("tw_soak_windows"));
        ClickToolbarButton(ui.主工具条, kProgramsTab);
        SaveThroughDialog(CmdSaveProcess, TempFile("tw_soak_processes"));
    }
    ClickToolbarButton(ui.主工具条, kProgramsTab);
    Pump();
}

std::string Show(const Counts& c) {
    char text[96];
    std::snprintf(text, sizeof text, "handles %ld, GDI %ld, USER %ld", c.handles, c.gdi, c.user);
    return text;
}

class Soak : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(StartMainWindow(), nullptr); }
    void TearDown() override { CloseMainWindow(); }
};

// Slack after the warm-up, where every operation has run at least once: the
// system may still create an object of its own on demand (the shell caches
// the icon of a file it has not been asked about, the Save As dialog keeps the
// folder it last showed open). On this project's machines the counts stayed
// exactly flat; the slack is smaller than the growth of a leak in any
// operation, which runs at least 8 times after the warm-up (the snapshots,
// the rarest, 4 times each: 8 dialogs).
constexpr long kHandleSlack = 2;
constexpr long kGdiSlack = 4;
constexpr long kUserSlack = 2;

TEST_F(Soak, ManyRoundsOfUseLeakNothing) {
    // Windows of another program with odd titles, and a process with version strings.
    FixtureProcess windows("fixture_windows.exe");
    FixtureProcess version("fixture_version.exe");
    FixtureProcess picker("fixture_picker.exe");
    windows.WaitReady();
    version.WaitReady();
    picker.WaitReady();
    ChooseMenu(CmdProcessRefresh);

    for (int r = 0; r < kWarmUpRounds; ++r) Round(r);
    const Counts warm = CountNow();
    std::printf("after %d rounds of warm-up: %s\n", kWarmUpRounds, Show(warm).c_str());
    Counts last = warm;
    for (int r = kWarmUpRounds; r < kRounds; ++r) {
        Round(r);
        if ((r + 1) % 10 == 0) {
            last = CountNow();
            std::printf("after %d rounds: %s\n", r + 1, Show(last).c_str());
        }
    }
    const Counts end = CountNow();
    std::printf("at the end (%d rounds): %s\n", kRounds, Show(end).c_str());
    EXPECT_LE(end.handles, warm.handles + kHandleSlack) << Show(warm) << " -> " << Show(end);
    EXPECT_LE(end.gdi, warm.gdi + kGdiSlack) << Show(warm) << " -> " << Show(end);
    EXPECT_LE(end.user, warm.user + kUserSlack) << Show(warm) << " -> " << Show(end);

    // Still whole: the views describe the system.
    ChooseMenu(CmdProcessRefresh);
    EXPECT_GT(ListRowCount(ui.进程列表), 0);
    EXPECT_GT(TreeItemCount(ui.窗口树), 1);
}

// The auto refresh at its fastest interval, in the flat list and the tree,
// with processes coming and going: the counts stay flat.
TEST_F(Soak, AutoRefreshWithProcessesComingAndGoingLeaksNothing) {
    constexpr int kLiveRounds = 24;
    constexpr int kLiveWarmUp = 8;
    // Another process ends one idle child and starts a new one every 400 ms
    // (this process starting them would count Wine's own handles of each start).
    FixtureProcess churn("fixture_many_processes.exe", "3 400");
    ASSERT_TRUE(churn.started());
    const HWND ready = WaitForProcessWindow(churn.pid(), "TwManyProcessesReady", 30000);
    ASSERT_NE(ready, nullptr);
    ChooseMenu(CmdAutoRefresh1s);
    Counts warm;
    for (int r = 0; r < kLiveRounds; ++r) {
        if (r == kLiveWarmUp) warm = CountNow();
        Pump(250);
        RunAutoRefreshTick();
        ListSetCurrentRow(ui.进程列表, r % (ListRowCount(ui.进程列表) > 0 ? ListRowCount(ui.进程列表) : 1));
        Pump(250);
        RunAutoRefreshTick();
        if (r % 6 == 3) ChooseMenu(CmdProcessTree);
        if (r % 8 == 5) ClickListHeader(ui.进程列表, r % 3);
        // And the timer's own tick now and then.
        if (r % 4 == 1) {
            const int ticks = AutoRefreshTicksRun();
            EXPECT_TRUE(PumpUntil([&] { return AutoRefreshTicksRun() > ticks; }, 4000)) << "round " << r;
        }
    }
    PostMessageA(ready, WM_CLOSE, 0, 0);
    EXPECT_TRUE(churn.Exited(10000));
    RunAutoRefreshTick();
    RunAutoRefreshTick();
    const Counts end = CountNow();
    std::printf("auto refresh: after warm-up %s, at the end %s\n", Show(warm).c_str(), Show(end).c_str());
    EXPECT_LE(end.handles, warm.handles + kHandleSlack) << Show(warm) << " -> " << Show(end);
    EXPECT_LE(end.gdi, warm.gdi + kGdiSlack) << Show(warm) << " -> " << Show(end);
    EXPECT_LE(end.user, warm.user + kUserSlack) << Show(warm) << " -> " << Show(end);
    EXPECT_EQ(WindowText(ui.标签11), "进程数:" + std::to_string(ListRowCount(ui.进程列表)));
    ChooseMenu(CmdAutoRefreshOff);
}

// A main window opened and closed leaves nothing behind, whether its window
// detail panel was ever built (the "窗体" tab shown) or not.
TEST(SoakOpenAndClose, TheMainWindowLeavesNothingBehind) {
    for (bool windowsTab : {false, true}) {
        auto openAndClose = [&] {
            ASSERT_NE(StartMainWindow(), nullptr);
            if (windowsTab) ClickToolbarButton(ui.主工具条, kWindowsTab);
            EXPECT_EQ(ui.选择夹3 != nullptr, windowsTab);
            CloseMainWindow();
        };
        openAndClose();  // warm-up
        const Counts before = CountNow();
        for (int i = 0; i < 5; ++i) openAndClose();
        const Counts after = CountNow();
        EXPECT_LE(after.handles, before.handles + kHandleSlack) << windowsTab << ": " << Show(before) << " -> " << Show(after);
        EXPECT_LE(after.gdi, before.gdi) << windowsTab << ": " << Show(before) << " -> " << Show(after);
        EXPECT_LE(after.user, before.user) << windowsTab << ": " << Show(before) << " -> " << Show(after);
    }
}

// The layout changed to other DPIs and back again and again, as WM_DPICHANGED
// does when the window moves between monitors of different scales (the same
// routine): the fonts, the bitmaps (images and pictures) and all GDI
// objects stay flat, and no window is left over.
TEST_F(Soak, DpiChangesLeakNothing) {
    ClickToolbarButton(ui.主工具条, kWindowsTab);  // the detail panel, built on the first switch
    ClickToolbarButton(ui.主工具条, kFind);        // the find window
    ClickToolbarButton(ui.主工具条, kProgramsTab);
    ASSERT_NE(ui.选择夹3, nullptr);
    ASSERT_NE(ui.查找窗口, nullptr);
    const int start = LayoutDpi();
    const int dpis[] = {144, start, 120, 144, start};
    auto flip = [&] {
        for (int dpi : dpis) ChangeLayoutDpi(dpi, nullptr);
    };
    flip();  // warm-up
    const Counts warm = CountNow();
    const long fonts = GdiObjectsOfType(OBJ_FONT), bitmaps = GdiObjectsOfType(OBJ_BITMAP);
    for (int round = 0; round < 4; ++round) flip();
    const Counts end = CountNow();
    EXPECT_EQ(LayoutDpi(), start);
    EXPECT_LE(GdiObjectsOfType(OBJ_FONT), fonts) << "fonts";
    EXPECT_LE(GdiObjectsOfType(OBJ_BITMAP), bitmaps) << "bitmaps";
    EXPECT_LE(end.gdi, warm.gdi) << Show(warm) << " -> " << Show(end);
    EXPECT_LE(end.user, warm.user) << Show(warm) << " -> " << Show(end);
    EXPECT_LE(end.handles, warm.handles + kHandleSlack) << Show(warm) << " -> " << Show(end);
}

// The counters themselves follow what is opened and released, so the test above can see a leak.
TEST_F(Soak, TheCountersSeeALeak) {
    const Counts before = CountNow();
    std::vector<HANDLE> events;
    for (int i = 0; i < 20; ++i) events.push_back(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
    HWND window = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, ui.主窗口, nullptr, nullptr, nullptr);
    const long fonts = GdiObjectsOfType(OBJ_FONT), bitmaps = GdiObjectsOfType(OBJ_BITMAP);
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_EQ(GdiObjectsOfType(OBJ_FONT), fonts + 1);
    EXPECT_EQ(GdiObjectsOfType(OBJ_BITMAP), bitmaps + 1);
    DeleteObject(font);
    DeleteObject(bitmap);
    const Counts during = CountNow();
    EXPECT_GE(during.handles, before.handles + 20);
    EXPECT_GT(during.gdi, before.gdi);
    EXPECT_GT(during.user, before.user);
    for (HANDLE e : events) CloseHandle(e);
    ImageList_Destroy(images);
    DestroyWindow(window);
    const Counts after = CountNow();
    EXPECT_LE(after.handles, before.handles + kHandleSlack);
    EXPECT_LE(after.gdi, before.gdi);
    EXPECT_EQ(after.user, before.user);
}

}  // namespace
