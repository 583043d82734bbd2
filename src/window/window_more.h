// The "更多" tab of the window detail panel: what else the system tells of
// the selected window without asking the window itself — its thread and
// process, owner, Unicode, hung, topmost, layered and cloaked states, DPI
// awareness and its window properties. Nothing here sends the window a
// message, so a hung window shows as quickly as any other.
#pragma once
#include <windows.h>

#include "window/more_rows.h"

// What the tab shows of a window, read now.
WindowFacts ReadWindowFacts(HWND window);
// Fills the tab's list for a window; nothing before the panel is built.
void ShowWindowMoreDetail(HWND window);
