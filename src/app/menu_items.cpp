#include "app/menu_items.h"

#include "text/system_text.h"
#include "text/wide_api.h"

std::string MenuCaption(HMENU menu, UINT cmd) {
    SystemBuffer buf(256);
    if (buf.wide())
        Wide().GetMenuStringW(menu, cmd, buf.w(), buf.capacity(), MF_BYCOMMAND);
    else
        GetMenuStringA(menu, cmd, buf.a(), buf.capacity(), MF_BYCOMMAND);
    return buf.text();
}

void MenuSetCaption(HMENU menu, UINT cmd, const std::string& caption) {
    UINT flags = GetMenuState(menu, cmd, MF_BYCOMMAND);
    if (flags == static_cast<UINT>(-1)) return;
    const UINT how = MF_BYCOMMAND | MF_STRING | (flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED));
    SystemText text(caption);
    if (text.wide())
        Wide().ModifyMenuW(menu, cmd, how, cmd, text.w());
    else
        ModifyMenuA(menu, cmd, how, cmd, text.a());
}

bool MenuSetRadioItem(HMENU menu, UINT cmd, const std::string& caption) {
    // SetMenuItemInfo (95 and NT 4.0 on), bound at run time.
    SystemText text(caption);
    if (text.wide()) {
        using SetW = BOOL(WINAPI*)(HMENU, UINT, BOOL, LPCMENUITEMINFOW);
        static const auto set = reinterpret_cast<SetW>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetMenuItemInfoW")));
        if (!set) return false;
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_TYPE;
        info.fType = MFT_STRING | MFT_RADIOCHECK;
        info.dwTypeData = const_cast<LPWSTR>(text.w());
        return set(menu, cmd, FALSE, &info) != FALSE;
    }
    using SetA = BOOL(WINAPI*)(HMENU, UINT, BOOL, LPCMENUITEMINFOA);
    static const auto set = reinterpret_cast<SetA>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetMenuItemInfoA")));
    if (!set) return false;
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE;
    info.fType = MFT_STRING | MFT_RADIOCHECK;
    info.dwTypeData = const_cast<LPSTR>(text.a());
    return set(menu, cmd, FALSE, &info) != FALSE;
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
        MenuInsertItem(bar, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP | MF_STRING,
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

void MenuAppendItem(HMENU menu, UINT flags, UINT_PTR id, const char* caption) {
    if (!caption) {
        AppendMenuA(menu, flags, id, nullptr);
        return;
    }
    SystemText text(caption);
    if (text.wide())
        Wide().AppendMenuW(menu, flags, id, text.w());
    else
        AppendMenuA(menu, flags, id, text.a());
}

void MenuInsertItem(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* caption) {
    SystemText text(caption ? caption : "");
    if (text.wide())
        Wide().InsertMenuW(menu, position, flags, id, text.w());
    else
        InsertMenuA(menu, position, flags, id, text.a());
}
