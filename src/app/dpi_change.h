// A change of the main window's DPI: when Windows moves a per-monitor aware
// window to a monitor with another scale (Windows 10 1703 and later), it
// sends WM_DPICHANGED, and the whole program is laid out again at the new
// DPI: the main window at the rectangle Windows suggests, every control of
// the layout, the fonts, the column widths, the toolbars with their images,
// the process icons and the picture, the header arrows and the find window.
// The fonts and images it replaces are destroyed.
#pragma once
#include <windows.h>

// WM_DPICHANGED (its number; the SDK this program is built against predates it).
constexpr UINT kWmDpiChanged = 0x02E0;

// Lays the program out again at `dpi`. With `suggested` the main window takes
// that rectangle (in screen coordinates); without, it keeps its place and
// takes its designed width. Either way its client area then gets its designed
// height at the new DPI. Nothing happens when `dpi` is the layout's DPI now.
void ChangeLayoutDpi(int dpi, const RECT* suggested);
// The main window's WM_DPICHANGED: the new DPI in the low word of `wp`, the
// suggested rectangle at `suggested`.
void OnDpiChanged(WPARAM wp, const RECT* suggested);
