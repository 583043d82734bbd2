// The DPI the program's windows are laid out at, and the layout's lengths at
// that DPI. Every length of the layout is designed at 96 DPI and scaled by the
// one rule of dpi_scale.h; the walkers that build the layout (the layout
// table, the column adders, the image lists, the toolbars, the find window)
// scale through here, so the code that calls them gives designed lengths.
#pragma once
#include <windows.h>

#include "app/dpi_scale.h"

// The DPI the program lays its windows out at when it starts: the system's
// DPI where the program is DPI-aware (its manifest declares it, and the NT
// family from Windows Vista on heeds that); 96 everywhere else, so that before
// Vista and on the 9x family the program is laid out as designed, whatever
// the DPI, as it always was.
int StartupDpi();
// The DPI of a window: GetDpiForWindow where the system has it (Windows 10
// 1607 and later: a per-monitor aware window has its monitor's DPI);
// StartupDpi() elsewhere.
int DpiOfWindow(HWND window);

// The DPI the layout is at now: 96 until the main window sets it.
int LayoutDpi();
void SetLayoutDpi(int dpi);
// A length designed at 96 DPI, at the layout's DPI.
int Scaled(int designed);
// The size of the program's drawn pictures at the layout's DPI: 16, 20, 24 or 32.
int PictureSize();
// The size of process icons at the layout's DPI: the system's small-icon
// size (SM_CXSMICON) for that DPI; 16 scaled where the program is not
// DPI-aware (there the layout stays at 96 DPI: 16).
int SmallIconSize();
