#include "toolbar_pixels.h"

#include <commctrl.h>

#include <string>

#include "app/dpi.h"
#include "app/toolkit.h"

std::vector<int> DarkPixelsPerButton(HWND toolbar) {
    RECT client{};
    GetClientRect(toolbar, &client);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    SendMessageA(toolbar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    std::vector<int> dark;
    for (int i = 0; i < ToolbarButtonCount(toolbar); ++i) {
        RECT rc{};
        SendMessageA(toolbar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc));
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right && x < client.right; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100) ++n;
            }
        dark.push_back(n);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return dark;
}

std::vector<int> DarkPixelsOfWideButtons(HWND toolbar) {
    RECT client{};
    GetClientRect(toolbar, &client);
    const int width = Scaled(180);
    HWND wide = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", GetWindowLongA(toolbar, GWL_STYLE), 0, 0,
                                width * (ToolbarButtonCount(toolbar) + 1), client.bottom, GetParent(toolbar),
                                nullptr, nullptr, nullptr);
    SendMessageA(wide, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(wide, WM_SETFONT, SendMessageA(toolbar, WM_GETFONT, 0, 0), FALSE);
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));
    if (images) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images, &cx, &cy);
        SendMessageA(wide, TB_SETBITMAPSIZE, 0, MAKELONG(cx, cy));
        SendMessageA(wide, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    } else {
        SendMessageA(wide, TB_SETBITMAPSIZE, 0, MAKELONG(0, 0));
    }
    SendMessageA(wide, TB_SETBUTTONWIDTH, 0, MAKELPARAM(width, width));
    const int n = ToolbarButtonCount(toolbar);
    std::vector<std::string> captions;
    for (int i = 0; i < n; ++i) captions.push_back(ToolbarCaption(toolbar, i));
    for (int i = 0; i < n; ++i) {
        TBBUTTON b{};
        SendMessageA(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b));
        const bool separator = (b.fsStyle & BTNS_SEP) != 0;
        const std::string& caption = captions[static_cast<size_t>(i)];
        const ToolButton copy = {separator ? -1 : b.iBitmap, caption.empty() ? nullptr : caption.c_str(), nullptr,
                                 static_cast<BYTE>(b.fsStyle & ~BTNS_AUTOSIZE), b.fsState};
        ToolbarInsert(wide, i, copy, 100);
    }
    const std::vector<int> dark = DarkPixelsPerButton(wide);
    SendMessageA(wide, TB_SETIMAGELIST, 0, 0);
    DestroyWindow(wide);
    return dark;
}
