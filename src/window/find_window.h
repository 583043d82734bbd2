// The find window "查找窗口": searches the window tree by title.
#pragma once

// Opens the find window, modeless and owned by the main window; when it is
// already open, brings it to the front instead of opening a second one.
void OpenFindWindow();
// Puts the open find window's size and controls at their places for the
// layout's DPI again (after a change of it); its position stays.
void PlaceFindWindow();
// Searches the items below startIndex (-1: from item 0) for the first whose
// title contains the text of 窗口标题, letter case ignored; selects it. The
// tree gets the focus in any case.
void FindNextWindow(int startIndex);
