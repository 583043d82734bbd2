// The program's drawn images: main toolbar, window toolbar and header arrows,
// drawn at the layout's picture size (dpi.h): 16 x 16 at 96 DPI, 20, 24 or 32
// pixels at higher DPIs, the arrows in proportion.
#pragma once
#include <windows.h>
#include <commctrl.h>

// Eight 16 x 16 images, in the order of the main toolbar buttons that use them.
HIMAGELIST CreateMainToolbarImages();
// The two images of 窗体工具条: 0 for the state buttons, 1 for "定位".
HIMAGELIST CreateWindowToolbarImages();
// Two 8 x 7 hollow triangles for a list header: image 0 points down, image 1 up.
HIMAGELIST CreateSortArrowImages();
// The built-in 16 x 16, 16-colour icon file shown for processes without an icon of their own.
extern const unsigned char defaultProcessIcon[318];
