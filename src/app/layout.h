// The main window's layout: one table of every control with its page, kind,
// position and design text, one table of the tab controls' pages, and the
// routine that walks them. The window detail panel (选择夹3 with its pages)
// is a part of its own, built the first time the "窗体" tab is selected.
#pragma once
#include <windows.h>

enum class LayoutPart { MainWindow, DetailPanel };

// Registers the class of the tab controls' pages; true when it exists afterwards.
bool RegisterPageClass(HINSTANCE instance);
// Builds one part of the layout into the main window ui.主窗口: its controls
// in table order, their pages, toolbars, status bar parts, header arrows and font.
void BuildLayoutPart(LayoutPart part, HINSTANCE instance);
// Builds the detail panel unless it is built (or the main window has no
// "窗体" page); the tree then lists the panel's windows and the panel shows
// the tree's current window.
void EnsureDetailPanel();
