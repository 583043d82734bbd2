// "查找模块(&L)...": a small modeless window in the style of the window
// finder, with a text box, "查找下一个" and "取消". A search finds the next
// process after the current row of 进程列表 (wrapping once round, the current
// row last) that has loaded a module whose path contains the text, letter
// case ignored; that row becomes current, the module view shows, and the
// module's row is current and visible. When nothing matches, the status bar
// says so and nothing moves. The window keeps painting while a search runs,
// and "取消" (or closing the window) stops it.
#pragma once
#include <windows.h>

#include <string>

// Opens the window; when it is open already, brings it to the front.
void OpenModuleFinder();
// The window while it is open, for the message loop's dialog keys; nullptr otherwise.
HWND ModuleFinderWindow();
// Places the window's size and controls at the layout's DPI (after a DPI change).
void PlaceModuleFinder();
// Closes the window (and stops a search that runs).
void CloseModuleFinder();

// One search for `text`; true when a module was found. The action of
// "查找下一个" and of Enter in the text box, with the box's text.
bool FindNextModule(const std::string& text);

// The status texts.
extern const char kModuleSearchingText[];     // while a search runs
std::string ModuleNotFoundText(const std::string& text);
