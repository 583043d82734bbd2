// The right-click menu of 进程列表 (also the context-menu key and
// Shift+F10), acting on the row under the mouse, which becomes current first;
// and Ctrl+C on the list.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

// The commands of the menu, returned by TrackPopupMenu.
enum ProcessMenuCommand : UINT {
    ProcessMenuTerminate = 1,  // "终止(&S)"
    ProcessMenuKillTree,       // "终止进程树(&T)"
    ProcessMenuSuspend,        // "暂停(&P)"
    ProcessMenuResume,         // "继续(&R)"
    ProcessMenuOpenLocation,   // "打开文件位置(&O)"
    ProcessMenuCopy,           // "复制(&C)"
    ProcessMenuProperties,     // "属性(&I)"
    ProcessMenuGoToWindow,     // "转到窗体(&W)"
};

// WM_CONTEXTMENU for 进程列表: `position` is the message's lParam (screen
// coordinates of the mouse, or -1 from the keyboard, for the current row).
void ShowProcessMenu(LPARAM position);

// The menu as it would show for the current row: its items' captions (an
// empty text for a separator) and enabled states. Also used by the tests.
struct ProcessMenuEntry {
    std::string caption;
    UINT cmd;
    bool enabled;
};
std::vector<ProcessMenuEntry> ProcessMenuEntries();

// Carries out one command for the current row.
void RunProcessMenuCommand(UINT cmd);

// "属性": the properties view of the current row, its toolbar button checked.
void ShowSelectedProperties();

// LVN_KEYDOWN of 进程列表: Ctrl+C copies the current row. True when handled.
bool OnProcessListKeyDown(const NMLVKEYDOWN* key);
