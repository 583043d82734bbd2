// The window tree 窗口树: rebuild, expand/collapse toggle and the untitled filter.
#pragma once
#include <windows.h>

#include <string>

void RefreshWindowTree();
void ToggleTreeExpansion();
void ToggleUntitledFilter();
std::string ReadWindowTitle(HWND window);
