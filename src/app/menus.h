// The main window's menus, as tables: the process, window and help menus
// with their items and Ctrl shortcuts. The menu bar holds the menu of the
// current tab and the help menu; the other tab's menu waits outside it, and
// its shortcuts stay inactive.
#pragma once
#include <windows.h>

// Builds the three menus and their shortcuts and gives `window` its menu bar
// with the process and help menus.
void BuildMenus(HWND window);
// Puts the menu of tab `tab` (0 "程序", 1 "窗体") in the menu bar in place of the other.
void ShowMenuOfTab(int tab);
// Destroys what the main window does not destroy with itself: the menu that
// is not in the bar, and the shortcut tables.
void ReleaseMenus();
// The keyboard shortcuts of the menu that is shown.
HACCEL CurrentShortcuts();
