// The buttons of the program's three toolbars, as tables, and the routines
// that put them on 主工具条, 进程工具条 and 窗体工具条.
#pragma once

// The main toolbar's button whose press starts the window picker.
constexpr int kPickButton = 13;
// The button of 窗体工具条 that flashes the selected window's outline, after
// the four state buttons and a separator.
constexpr int kLocateButton = 5;

// Fills 主工具条 (with its images, and the picker's hook on kPickButton)
// and 进程工具条 (captions only).
void FillMainToolbars();
// Fills 窗体工具条 of the detail panel with its state buttons.
void FillWindowToolbar();
// After a change of the layout's DPI (the toolbars have their new font): the
// toolbars' images drawn anew at the layout's DPI, their spacing scaled and
// their buttons laid out again. The old images are destroyed.
void LayOutToolbarsAgain();
