// The main window's layout: one table of every control with its page, kind,
// position and design text, one table of the tab controls' pages, and the
// routine that walks them. The table is the window as designed at 96 DPI; the
// walker places every control at the layout's DPI (dpi.h). The window detail panel (选择夹3 with its pages)
// is a part of its own, built the first time the "窗体" tab is selected.
#pragma once
#include <windows.h>

enum class LayoutPart { MainWindow, DetailPanel };

// Registers the class of the tab controls' pages; true when it exists afterwards.
bool RegisterPageClass(HINSTANCE instance);
// Builds one part of the layout into the main window ui.主窗口: its controls
// in table order, their pages, toolbars, status bar parts, header arrows and font.
void BuildLayoutPart(LayoutPart part, HINSTANCE instance);
// The layout's font at the layout's DPI (dpi.h): the face with Chinese glyphs
// of chinese_font.h with the GB2312 character set, designed at a height of -12
// (9 points), normal or bold. The caller owns it.
HFONT CreateLayoutFont(bool bold);
bool IsLayoutPartBuilt(LayoutPart part);
// Puts every control of a built part at its place for the layout's DPI again,
// the pages of its tab controls fitted to them; for the main window part also
// the status bar's parts and the header arrows (drawn anew). Used when the
// layout's DPI changes (dpi_change.h); the controls' fonts must be set first,
// as the tab headers' height decides where the pages start.
void PlaceLayoutPart(LayoutPart part);
// Builds the detail panel unless it is built (or the main window has no
// "窗体" page); the tree then lists the panel's windows and the panel shows
// the tree's current window.
void EnsureDetailPanel();
