// Menu operations: the items of a popup by command id, and the popups of a
// window's menu bar.
#pragma once
#include <windows.h>

#include <string>

std::string MenuCaption(HMENU menu, UINT cmd);
void MenuSetCaption(HMENU menu, UINT cmd, const std::string& caption);
bool MenuIsChecked(HMENU menu, UINT cmd);
void MenuSetChecked(HMENU menu, UINT cmd, bool checked);
bool MenuIsEnabled(HMENU menu, UINT cmd);
void MenuSetEnabled(HMENU menu, UINT cmd, bool enabled);
// Shows or hides a popup of the window's menu bar at a position among the popups.
void MenuShowPopup(HWND window, HMENU popup, const char* caption, int position, bool show);
bool MenuBarHasPopup(HWND window, HMENU popup);
