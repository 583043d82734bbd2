// The window dump: a text that describes a window and every window below it,
// one line each, depth-first in z-order: class, id, place and size, styles,
// font, text, and what a control lays out inside itself (a list view's column
// widths and images, a toolbar's buttons and images, a tab control's tabs, a
// status bar's parts, a picture's bitmap). Two windows that are laid out alike
// give the same text, so a layout can be compared as a whole.
#pragma once
#include <windows.h>

#include <string>

// `root` gives its outer and client size only (not where it stands on the
// screen); every window below it gives its rectangle relative to its parent's
// client area.
std::string DumpWindows(HWND root);
