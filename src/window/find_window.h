// The find window "查找窗口": searches the window tree by title.
#pragma once

void OpenFindWindow();
// Searches the items below startIndex; selects the first whose title matches.
void FindNextWindow(int startIndex);
