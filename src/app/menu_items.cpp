#include "app/menu_items.h"

std::string MenuCaption(HMENU menu, UINT cmd) {
    char buf[256] = {};
    GetMenuStringA(menu, cmd, buf, sizeof buf, MF_BYCOMMAND);
    return buf;
}

void MenuSetCaption(HMENU menu, UINT cmd, const std::string& caption) {
    UINT flags = GetMenuState(menu, cmd, MF_BYCOMMAND);
    if (flags == static_cast<UINT>(-1)) return;
    ModifyMenuA(menu, cmd, MF_BYCOMMAND | MF_STRING | (flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED)), cmd,
                caption.c_str());
}

bool MenuIsChecked(HMENU menu, UINT cmd) {
    UINT s = GetMenuState(menu, cmd, MF_BYCOMMAND);
    return s != static_cast<UINT>(-1) && (s & MF_CHECKED);
}

void MenuSetChecked(HMENU menu, UINT cmd, bool checked) {
    CheckMenuItem(menu, cmd, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool MenuIsEnabled(HMENU menu, UINT cmd) {
    UINT s = GetMenuState(menu, cmd, MF_BYCOMMAND);
    return s != static_cast<UINT>(-1) && !(s & (MF_GRAYED | MF_DISABLED));
}

void MenuSetEnabled(HMENU menu, UINT cmd, bool enabled) {
    EnableMenuItem(menu, cmd, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

static int MenuBarPosition(HMENU bar, HMENU popup) {
    int n = GetMenuItemCount(bar);
    for (int i = 0; i < n; ++i)
        if (GetSubMenu(bar, i) == popup) return i;
    return -1;
}

void MenuShowPopup(HWND window, HMENU popup, const char* caption, int position, bool show) {
    HMENU bar = GetMenu(window);
    if (!bar) return;
    int at = MenuBarPosition(bar, popup);
    if (show && at < 0) {
        InsertMenuA(bar, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP | MF_STRING,
                    reinterpret_cast<UINT_PTR>(popup), caption);
    } else if (!show && at >= 0) {
        RemoveMenu(bar, static_cast<UINT>(at), MF_BYPOSITION);  // keeps the popup alive
    } else {
        return;
    }
    DrawMenuBar(window);
}

bool MenuBarHasPopup(HWND window, HMENU popup) {
    HMENU bar = GetMenu(window);
    return bar && MenuBarPosition(bar, popup) >= 0;
}
