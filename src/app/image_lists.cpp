#include "app/image_lists.h"

#include <shellapi.h>

#include <climits>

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

// The width of the images of a list (square images); 16 when it has none.
int ImageSizeOf(HIMAGELIST images) {
    int cx = 0, cy = 0;
    if (!images || !ImageList_GetIconSize(images, &cx, &cy) || cx <= 0) return 16;
    return cx;
}

// The small form of a file's first icon at `size` pixels; nullptr when the
// file has none or cannot be read. At the system's small-icon size, the
// file's own small icon (ExtractIconExA); at any other size (a layout at
// another DPI than the system's), the icon drawn for that size by
// PrivateExtractIconsA (Windows 2000 and later) where the system has it.
// Both are bound by name: the exe imports only what every system from 95 and
// NT 4.0 on is known to export.
HICON FileIcon(const std::string& path, int size) {
    using ExtractIconExFn = UINT(WINAPI*)(LPCSTR, int, HICON*, HICON*, UINT);
    using PrivateExtractIconsFn = UINT(WINAPI*)(LPCSTR, int, int, int, HICON*, UINT*, UINT, UINT);
    static const auto extract = reinterpret_cast<ExtractIconExFn>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("shell32.dll"), "ExtractIconExA")));
    static const auto extractSized = reinterpret_cast<PrivateExtractIconsFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "PrivateExtractIconsA")));
    HICON icon = nullptr;
    if (size != GetSystemMetrics(SM_CXSMICON) && extractSized) {
        UINT id = 0;
        // UINT_MAX: the file could not be read; 0: it holds no icon.
        UINT got = extractSized(path.c_str(), 0, size, size, &icon, &id, 1, 0);
        if (got != 0 && got != UINT_MAX && icon) return icon;
        if (icon) DestroyIcon(icon);
        return nullptr;
    }
    if (!extract) return nullptr;
    UINT got = extract(path.c_str(), 0, nullptr, &icon, 1);
    if (got != 0 && got != UINT_MAX && icon) return icon;
    if (icon) DestroyIcon(icon);
    return nullptr;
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
    const int side = ImageSizeOf(images);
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

int ImagesAddFileIcon(HIMAGELIST images, const std::string& path) {
    // The file's own first icon in the list's size, read from the file itself:
    // no shell namespace, icon cache or COM behind it.
    if (!images) return -1;
    HICON icon = FileIcon(path, ImageSizeOf(images));
    if (!icon) return -1;
    int index = ImageList_AddIcon(images, icon);
    DestroyIcon(icon);
    return index;
}

HBITMAP ImagesDrawToBitmap(HIMAGELIST images, int index, COLORREF background) {
    return PaintBitmap(ImageSizeOf(images), background, [&](HDC dc) {
        if (images && index >= 0) ImageList_Draw(images, index, dc, 0, 0, ILD_NORMAL);
    });
}

void PictureSet(HWND picture, HBITMAP bitmap) {
    HGDIOBJ old = reinterpret_cast<HGDIOBJ>(
        SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    if (old && old != bitmap) DeleteObject(old);
}
