#include "app/dpi_change.h"

#include <commctrl.h>

#include <vector>

#include "app/dpi.h"
#include "app/layout.h"
#include "app/main_window.h"
#include "app/toolbar_buttons.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/module_finder.h"
#include "process/process_list.h"
#include "process/process_selection.h"
#include "window/find_window.h"

namespace {

// A window and every window below it, depth-first.
void CollectWindows(HWND w, std::vector<HWND>& out) {
    if (!w) return;
    out.push_back(w);
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) CollectWindows(c, out);
}

bool IsClass(HWND w, const char* name) {
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    return lstrcmpiA(cls, name) == 0;
}

// Every window that shows the old fonts shows the new ones (a list view hands
// its font on to its header itself); every list view's columns get their
// widths at the new DPI. The find windows are owned, not children: they are walked too.
void RefitControls(int fromDpi, HFONT oldFont, HFONT oldBold) {
    std::vector<HWND> windows;
    CollectWindows(ui.主窗口, windows);
    CollectWindows(ui.查找窗口, windows);
    CollectWindows(ModuleFinderWindow(), windows);
    for (HWND w : windows) {
        const HFONT font = reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0));
        const HFONT now = font == oldFont ? ui.字体 : font == oldBold ? ui.粗体 : nullptr;
        if (now) SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(now), FALSE);
    }
    for (HWND w : windows)
        if (IsClass(w, WC_LISTVIEWA)) ListRescaleColumns(w, fromDpi, LayoutDpi());
}

}  // namespace

void ChangeLayoutDpi(int dpi, const RECT* suggested) {
    HWND main = ui.主窗口;
    if (!main || dpi <= 0 || dpi == LayoutDpi()) return;
    const int fromDpi = LayoutDpi();
    SetLayoutDpi(dpi);
    SendMessageA(main, WM_SETREDRAW, FALSE, 0);

    // The window first: the status bar sizes itself to the client area.
    if (suggested) {
        SetWindowPos(main, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(main, nullptr, 0, 0, Scaled(620), OuterHeight(main), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    FitMainWindowHeight();

    // The fonts, before the places: the tab headers' height decides where the pages start.
    const HFONT oldFont = ui.字体, oldBold = ui.粗体;
    ui.字体 = CreateLayoutFont(false);
    ui.粗体 = CreateLayoutFont(true);
    RefitControls(fromDpi, oldFont, oldBold);
    if (oldFont) DeleteObject(oldFont);
    if (oldBold) DeleteObject(oldBold);

    PlaceLayoutPart(LayoutPart::MainWindow);
    PlaceLayoutPart(LayoutPart::DetailPanel);
    LayOutToolbarsAgain();
    ReloadProcessIcons();
    ShowProcessPicture();
    PlaceFindWindow();
    PlaceModuleFinder();

    SendMessageA(main, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    for (HWND owned : {ui.查找窗口, ModuleFinderWindow()})
        if (owned) RedrawWindow(owned, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void OnDpiChanged(WPARAM wp, const RECT* suggested) { ChangeLayoutDpi(LOWORD(wp), suggested); }
