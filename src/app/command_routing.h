// Where the main window's commands and notifications go: the menu commands,
// the controls' commands, their notifications and the main toolbar's clicks,
// each routed to the view that handles it.
#pragma once
#include <windows.h>
#include <commctrl.h>

// WM_COMMAND of the main window (its pages hand theirs on to it).
void OnCommand(WPARAM wp, LPARAM lp);
// WM_NOTIFY of the main window; returns the message's result.
LRESULT OnNotify(NMHDR* header);
// WM_CONTEXTMENU of the main window: a control's context menu (`where` is the
// pointer on the screen, or -1,-1 from the keyboard).
void OnContextMenu(HWND from, LPARAM where);
// A click on button `buttonIndex` of 主工具条 (separators counted).
void OnMainToolbarClick(int buttonIndex);
