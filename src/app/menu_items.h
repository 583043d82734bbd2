// Menu operations: the items of a popup by command id, and the popups of a
// window's menu bar.
#pragma once
#include <windows.h>

#include <string>

std::string MenuCaption(HMENU menu, UINT cmd);
void MenuSetCaption(HMENU menu, UINT cmd, const std::string& caption);
// Makes an item a radio item (its check a dot) with `caption`; false where
// the system cannot (no SetMenuItemInfo), the item then keeps a plain check.
bool MenuSetRadioItem(HMENU menu, UINT cmd, const std::string& caption);
bool MenuIsChecked(HMENU menu, UINT cmd);
void MenuSetChecked(HMENU menu, UINT cmd, bool checked);
bool MenuIsEnabled(HMENU menu, UINT cmd);
void MenuSetEnabled(HMENU menu, UINT cmd, bool enabled);
// Shows or hides a popup of the window's menu bar at a position among the popups.
void MenuShowPopup(HWND window, HMENU popup, const char* caption, int position, bool show);
bool MenuBarHasPopup(HWND window, HMENU popup);
// A menu item appended or inserted with its caption (nullptr: a separator,
// or an item without text); `flags` as AppendMenu / InsertMenu take them.
void MenuAppendItem(HMENU menu, UINT flags, UINT_PTR id, const char* caption);
void MenuInsertItem(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* caption);
