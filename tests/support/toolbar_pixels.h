// Whether a toolbar shows its buttons' captions whole: the dark pixels (text
// and outlines) each button draws, against those of the same buttons on a
// toolbar wide enough for any caption. A caption cut to "..." draws fewer.
#pragma once
#include <windows.h>

#include <vector>

// The dark pixels of each button of `toolbar`, as it draws itself.
std::vector<int> DarkPixelsPerButton(HWND toolbar);
// The same buttons (font, images, captions, styles, states), each 180 pixels
// wide at 96 DPI and as high as the toolbar, on a toolbar of their own.
std::vector<int> DarkPixelsOfWideButtons(HWND toolbar);
