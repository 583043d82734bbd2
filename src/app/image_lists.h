// Image lists of square images at the layout's small-icon size (16 x 16 at 96
// DPI), the bitmaps drawn from them, and the pictures (SS_BITMAP statics)
// that show such a bitmap.
#pragma once
#include <windows.h>
#include <commctrl.h>

// The header of a bottom-up 32-bit RGB bitmap of the given size.
BITMAPINFO Dib32Info(int width, int height);
// A new image list of the layout's small-icon size (SmallIconSize, dpi.h).
HIMAGELIST ImagesCreate();
// The width (and height) of a list's images; 16 for no list.
int ImagesSize(HIMAGELIST images);
// Adds an icon from .ico file bytes (first image) at the list's size, transparent colour keyed; index or -1.
int ImagesAddIconFile(HIMAGELIST images, const unsigned char* bytes, int size, COLORREF transparent);
// Adds an icon (the list keeps its own copy, at its own size); index, or -1.
int ImagesAddIcon(HIMAGELIST images, HICON icon);
// Draws one image on a background colour into a new bitmap of the list's image size (the caller owns it).
HBITMAP ImagesDrawToBitmap(HIMAGELIST images, int index, COLORREF background);
// Shows a picture in a SS_BITMAP static and destroys the one it replaces.
void PictureSet(HWND picture, HBITMAP bitmap);
