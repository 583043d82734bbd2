// The main window: its class and window procedure, start-up, the tab switch,
// the About box, exit and the message loop. Its layout, menus, toolbar buttons
// and command routing are units of their own (layout.h, menus.h,
// toolbar_buttons.h, command_routing.h).
#pragma once
#include <windows.h>

extern const char kProgramTitle[];     // "Tarnwick-Process Brellix 1.6"
extern const char kAboutText[];        // "Tarnwick Version 1.6.0225"
extern const char kCopyrightNotice[];  // status bar part 1 and the About box

// Creates the main window with its controls and runs OnMainWindowCreated;
// returns the window (not yet shown), or nullptr. The window detail panel
// 选择夹3 is built later, when SelectMainTab first selects the "窗体" tab.
HWND CreateMainWindow(HINSTANCE instance);
// Runs the message loop until the main window is gone; returns the exit code, 0.
int RunMessageLoop();
// The whole program: state, window, loop, release. Returns 0.
int RunTarnwick(HINSTANCE instance, int show);

void OnMainWindowCreated();
// Gives the main window's client area its designed height, 435 pixels at 96
// DPI, at the layout's DPI; the width stays.
void FitMainWindowHeight();
// Switches the main tab; the first switch to tab 1 builds the window detail panel.
void SelectMainTab(int tab);
void ShowAboutBox();
void ExitProgram();
