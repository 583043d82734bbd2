// The auto refresh of the process list: the submenu "自动刷新(&A)" of
// "(&M)进程管理" with its intervals, and the timer whose ticks update the list
// in place (UpdateProcessList). Off ("不自动刷新") at start.
#pragma once
#include <windows.h>

// The radio items of the submenu, in order, and their intervals (0: off).
struct AutoRefreshItem {
    const char* caption;
    UINT milliseconds;
};
extern const AutoRefreshItem kAutoRefreshItems[4];

// Makes the submenu's items radio items (where the system can) and checks "不自动刷新".
void SetUpAutoRefreshMenu(HMENU submenu, UINT firstCommand);
// The handler of the submenu's item `index` (0 to 3): checks it and starts,
// changes or stops the timer.
void ChooseAutoRefresh(int index);
// The item checked now: 0 (off) to 3.
int AutoRefreshChoice();
// Stops the timer (the main window goes).
void StopAutoRefresh();

// One tick, as the timer runs it: skipped (not queued) while a menu, the find
// window or a modal box or dialog of the program (the Save As dialog, the
// termination question) is open. True when the list was updated.
bool RunAutoRefreshTick();
// The ticks that updated the list since the program started.
int AutoRefreshTicksRun();
