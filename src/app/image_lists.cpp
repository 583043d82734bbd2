#include "app/image_lists.h"

#include "app/dpi.h"

namespace {

// A new square bitmap of `size` pixels filled with a background colour, then
// drawn on. It is a 32-bit DIB section on a memory DC: no screen DC is needed,
// which under Wine makes it ten times cheaper than a bitmap compatible with
// the screen.
template <typename Draw>
HBITMAP PaintBitmap(int size, COLORREF background, Draw draw) {
    BITMAPINFO info = Dib32Info(size, size);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc && bitmap) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(background);
        RECT rc = {0, 0, size, size};
        FillRect(dc, &rc, brush);
        DeleteObject(brush);
        draw(dc);
        SelectObject(dc, old);
    } else if (bitmap) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    if (dc) DeleteDC(dc);
    return bitmap;
}

}  // namespace

BITMAPINFO Dib32Info(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

HIMAGELIST ImagesCreate() {
    const int size = SmallIconSize();
    return ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 16, 16);
}

int ImagesAddIconFile(HIMAGELIST images, const unsigned char* bytes, int size, COLORREF transparent) {
    // An .ico file: a 6-byte header and a 16-byte directory entry before the image.
    if (!images || !bytes || size <= 22) return -1;
    const int side = ImagesSize(images);
    HICON icon = CreateIconFromResourceEx(const_cast<PBYTE>(bytes + 22), static_cast<DWORD>(size - 22), TRUE,
                                          0x00030000, side, side, LR_DEFAULTCOLOR);
    if (!icon) return -1;
    HBITMAP bitmap = PaintBitmap(side, transparent,
                                 [&](HDC dc) { DrawIconEx(dc, 0, 0, icon, side, side, 0, nullptr, DI_NORMAL); });
    int index = bitmap ? ImageList_AddMasked(images, bitmap, transparent) : -1;
    if (bitmap) DeleteObject(bitmap);
    DestroyIcon(icon);
    return index;
}

int ImagesAddIcon(HIMAGELIST images, HICON icon) {
    if (!images || !icon) return -1;
    return ImageList_AddIcon(images, icon);
}

int ImagesSize(HIMAGELIST images) {
    int cx = 0, cy = 0;
    if (!images || !ImageList_GetIconSize(images, &cx, &cy) || cx <= 0) return 16;
    return cx;
}

HBITMAP ImagesDrawToBitmap(HIMAGELIST images, int index, COLORREF background) {
    return PaintBitmap(ImagesSize(images), background, [&](HDC dc) {
        if (images && index >= 0) ImageList_Draw(images, index, dc, 0, 0, ILD_NORMAL);
    });
}

void PictureSet(HWND picture, HBITMAP bitmap) {
    HGDIOBJ old = reinterpret_cast<HGDIOBJ>(
        SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    if (old && old != bitmap) DeleteObject(old);
}
