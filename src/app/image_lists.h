// Image lists of 16 x 16 images, the bitmaps drawn from them, and the
// pictures (SS_BITMAP statics) that show such a bitmap.
#pragma once
#include <windows.h>
#include <commctrl.h>

// The header of a bottom-up 32-bit RGB bitmap of the given size.
BITMAPINFO Dib32Info(int width, int height);
HIMAGELIST ImagesCreate();
// Adds an icon from .ico file bytes (first image), transparent colour keyed; index or -1.
int ImagesAddIconFile(HIMAGELIST images, const unsigned char* bytes, int size, COLORREF transparent);
// Adds an icon (the list keeps its own copy); index, or -1.
int ImagesAddIcon(HIMAGELIST images, HICON icon);
// Draws one image on a background colour into a new 16 x 16 bitmap (the caller owns it).
HBITMAP ImagesDrawToBitmap(HIMAGELIST images, int index, COLORREF background);
// Shows a picture in a SS_BITMAP static and destroys the one it replaces.
void PictureSet(HWND picture, HBITMAP bitmap);
