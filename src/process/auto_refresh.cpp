#include "process/auto_refresh.h"

#include "app/toolkit.h"
#include "app/ui.h"
#include "process/process_list.h"

const AutoRefreshItem kAutoRefreshItems[4] = {
    {"不自动刷新", 0},
    {"每 1 秒", 1000},
    {"每 2 秒", 2000},
    {"每 5 秒", 5000},
};

namespace {

constexpr UINT_PTR kTimerId = 0x7117;
constexpr int kItems = static_cast<int>(sizeof kAutoRefreshItems / sizeof kAutoRefreshItems[0]);

// What lives between ticks: the submenu's first command, the choice, the ticks run.
struct AutoRefreshState {
    HMENU submenu = nullptr;
    UINT firstCommand = 0;
    int choice = 0;
    int ticks = 0;
};

AutoRefreshState& State() {
    static AutoRefreshState state;
    return state;
}

// A menu of this thread is open (the menu bar's, the system menu, a popup).
bool MenuIsOpen() {
    struct GuiThreadInfo {
        DWORD cbSize;
        DWORD flags;
        HWND active, focus, capture, menuOwner, moveSize, caret;
        RECT caretRect;
    };
    using GetGuiThreadInfoFn = BOOL(WINAPI*)(DWORD, GuiThreadInfo*);
    static const auto get = reinterpret_cast<GetGuiThreadInfoFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetGUIThreadInfo")));
    if (!get) return false;
    GuiThreadInfo info{};
    info.cbSize = sizeof info;
    if (!get(GetCurrentThreadId(), &info)) return false;
    const DWORD kInMenuMode = 0x4, kPopupMenuMode = 0x10;  // GUI_INMENUMODE, GUI_POPUPMENUMODE
    return (info.flags & (kInMenuMode | kPopupMenuMode)) != 0;
}

bool TickIsSkipped() {
    if (!ui.主窗口 || !ui.进程列表) return true;
    if (ui.查找窗口 && IsWindow(ui.查找窗口)) return true;
    // A modal box or dialog owned by the main window disables it.
    if (!IsWindowEnabled(ui.主窗口)) return true;
    return MenuIsOpen();
}

void CALLBACK OnAutoRefreshTimer(HWND, UINT, UINT_PTR, DWORD) { RunAutoRefreshTick(); }

}  // namespace

void SetUpAutoRefreshMenu(HMENU submenu, UINT firstCommand) {
    AutoRefreshState& state = State();
    state.submenu = submenu;
    state.firstCommand = firstCommand;
    state.choice = 0;
    // Radio items where the system has SetMenuItemInfo (95 and NT 4.0 on); plain check marks otherwise.
    for (int i = 0; i < kItems; ++i) {
        MenuSetRadioItem(submenu, firstCommand + static_cast<UINT>(i), kAutoRefreshItems[i].caption);
        MenuSetChecked(submenu, firstCommand + static_cast<UINT>(i), i == 0);
    }
}

void ChooseAutoRefresh(int index) {
    if (index < 0 || index >= kItems) return;
    AutoRefreshState& state = State();
    state.choice = index;
    if (state.submenu)
        for (int i = 0; i < kItems; ++i)
            MenuSetChecked(state.submenu, state.firstCommand + static_cast<UINT>(i), i == index);
    if (!ui.主窗口) return;
    const UINT ms = kAutoRefreshItems[index].milliseconds;
    if (ms == 0)
        KillTimer(ui.主窗口, kTimerId);
    else
        SetTimer(ui.主窗口, kTimerId, ms, OnAutoRefreshTimer);  // replaces a running one
}

int AutoRefreshChoice() { return State().choice; }

void StopAutoRefresh() {
    if (ui.主窗口) KillTimer(ui.主窗口, kTimerId);
    State() = AutoRefreshState{};
}

bool RunAutoRefreshTick() {
    if (TickIsSkipped()) return false;
    UpdateProcessList();
    ++State().ticks;
    return true;
}

int AutoRefreshTicksRun() { return State().ticks; }
