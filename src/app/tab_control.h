// Tab control operations: the current tab and the page shown with it.
#pragma once
#include <windows.h>

int TabCurrent(HWND tab);
// Makes a tab current and shows its page (the pages are in the tab items' data).
void TabSetCurrent(HWND tab, int index);
