// Whom a window belongs to: its top-level window, and its process named for
// the user (the file name of its executable and its id), as the picker and
// the tree's menu show and act on them.
#pragma once
#include <windows.h>

#include <string>

// The top-level window of a window: its parents followed while it is a child
// window. The window itself when it is top-level (or gone).
HWND TopLevelWindowOf(HWND window);

// "name.exe (id)" of the window's process as OwnerProcessText writes it, read
// now: on the NT family its executable as the process list reads it, on the
// 9x family its Tool Help entry. Only the id when the name cannot be read;
// empty when the window is gone.
std::string OwnerProcessTextOf(HWND window);
