// The one scaling rule of the layout. Every length of the window is designed
// at 96 DPI (100 %); at another DPI it is that length times DPI / 96, rounded
// to the nearest pixel, halves away from zero (as MulDiv rounds). At 96 DPI
// every length stays what it is.
#pragma once

constexpr int kDesignDpi = 96;

// A length (or position, or font height) designed at 96 DPI, at `dpi`.
int ScaleToDpi(int designed, int dpi);
// The designed length a length at `dpi` was made from, by the same rounding:
// for every DPI from 96 up, ScaleToDpi(designed, dpi) gives `designed` back.
int UnscaleFromDpi(int scaled, int dpi);
// The size the program draws its 16-pixel pictures at for `dpi`: 16, 20, 24
// or 32, the largest of them that is not above 16 x dpi / 96 (so 16 below
// 120 DPI, 20 from 120, 24 from 144, 32 from 192).
int PictureSizeForDpi(int dpi);
// A length of a 16-pixel picture at picture size `size`, by the same rounding.
int ScaleToPictureSize(int designed, int size);
