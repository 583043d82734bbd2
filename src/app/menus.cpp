#include "app/menus.h"

#include "app/restart_elevated.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/auto_refresh.h"

namespace {

const char kProcessMenuCaption[] = "(&M)进程管理";
const char kWindowMenuCaption[] = "(&W)窗体管理";
const char kHelpMenuCaption[] = "(&H)帮助";

struct MenuItem {
    const char* caption;  // nullptr: a separator line
    UINT cmd;
    BYTE key;             // Ctrl + key, 0 for none
    UINT flags;           // start state
};

const MenuItem kProcessMenu[] = {
    {"刷新(&R)\tCtrl+R", CmdProcessRefresh, 'R', 0},
    {"终止(&S)\tCtrl+D", CmdTerminate, 'D', 0},
    {"保存进程快照为...\tCtrl+S", CmdSaveProcess, 'S', 0},
    {nullptr, 0, 0, 0},
    {"使用安全模式", CmdSafeMode, 0, MF_CHECKED},
    {nullptr, 0, 0, 0},
    {"退出(&X)\tCtrl+Q", CmdProcessExit, 'Q', 0},
    // After the specified items: the auto refresh submenu (its items are
    // those of the auto refresh) and the tree display, both off at start;
    // then the module finder and the restart with elevation.
    {nullptr, 0, 0, 0},
    {"自动刷新(&A)", 0, 0, MF_POPUP},
    {"树形显示(&T)", CmdProcessTree, 0, 0},
    {nullptr, 0, 0, 0},
    {"查找模块(&L)...\tCtrl+L", CmdFindModule, 'L', 0},
    {"以管理员身份重新启动", CmdRestartElevated, 0, 0},
};

const MenuItem kWindowMenu[] = {
    {"刷新(&R)", CmdWindowRefresh, 0, 0},
    {"查找(&F)\tCtrl+F", CmdFind, 'F', 0},
    {"过滤无标题窗体", CmdFilterUntitled, 0, 0},
    {"保存窗体快照为...\tCtrl+S", CmdSaveWindow, 'S', 0},
    {nullptr, 0, 0, 0},
    {"退出(&X)\tCtrl+Q", CmdWindowExit, 'Q', 0},
};

const MenuItem kHelpMenu[] = {
    {"关于..", CmdAbout, 0, 0},
};

// The submenu "自动刷新(&A)": one item per interval, "不自动刷新" checked.
HMENU BuildAutoRefreshMenu() {
    HMENU submenu = CreatePopupMenu();
    for (size_t i = 0; i < sizeof kAutoRefreshItems / sizeof kAutoRefreshItems[0]; ++i)
        MenuAppendItem(submenu, MF_STRING, CmdAutoRefreshOff + i, kAutoRefreshItems[i].caption);
    SetUpAutoRefreshMenu(submenu, CmdAutoRefreshOff);
    ui.自动刷新菜单 = submenu;
    return submenu;
}

template <size_t N>
HMENU BuildPopup(const MenuItem (&items)[N]) {
    HMENU popup = CreatePopupMenu();
    for (const MenuItem& item : items) {
        if (item.flags & MF_POPUP)
            MenuAppendItem(popup, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(BuildAutoRefreshMenu()), item.caption);
        else if (item.caption)
            MenuAppendItem(popup, MF_STRING | item.flags, item.cmd, item.caption);
        else
            MenuAppendItem(popup, MF_SEPARATOR, 0, nullptr);
    }
    return popup;
}

template <size_t N>
HACCEL BuildShortcuts(const MenuItem (&items)[N]) {
    ACCEL table[N];
    int n = 0;
    for (const MenuItem& item : items)
        if (item.key) table[n++] = ACCEL{FCONTROL | FVIRTKEY, item.key, static_cast<WORD>(item.cmd)};
    return CreateAcceleratorTableA(table, n);
}

}  // namespace

void BuildMenus(HWND window) {
    ui.进程管理菜单 = BuildPopup(kProcessMenu);
    SetUpRestartItem(ui.进程管理菜单, CmdRestartElevated);
    ui.窗体管理菜单 = BuildPopup(kWindowMenu);
    ui.帮助菜单 = BuildPopup(kHelpMenu);
    ui.进程管理快捷键 = BuildShortcuts(kProcessMenu);
    ui.窗体管理快捷键 = BuildShortcuts(kWindowMenu);
    ui.菜单栏 = CreateMenu();
    MenuAppendItem(ui.菜单栏, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(ui.进程管理菜单), kProcessMenuCaption);
    MenuAppendItem(ui.菜单栏, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(ui.帮助菜单), kHelpMenuCaption);
    SetMenu(window, ui.菜单栏);
}

void ShowMenuOfTab(int tab) {
    const bool windows = tab == 1;
    MenuShowPopup(ui.主窗口, ui.窗体管理菜单, kWindowMenuCaption,
                  MenuBarHasPopup(ui.主窗口, ui.进程管理菜单) ? 1 : 0, windows);
    MenuShowPopup(ui.主窗口, ui.进程管理菜单, kProcessMenuCaption, 0, !windows);
}

void ReleaseMenus() {
    // A popup that is not in the menu bar is not destroyed with the window.
    for (HMENU popup : {ui.进程管理菜单, ui.窗体管理菜单})
        if (popup && !MenuBarHasPopup(ui.主窗口, popup)) DestroyMenu(popup);
    for (HACCEL accel : {ui.进程管理快捷键, ui.窗体管理快捷键})
        if (accel) DestroyAcceleratorTable(accel);
    ReleaseRestartItem();
}

HACCEL CurrentShortcuts() {
    // The menu shown is the one of the current tab; the hidden menu's keys stay inactive.
    return TabCurrent(ui.选择夹2) == 0 ? ui.进程管理快捷键 : ui.窗体管理快捷键;
}
