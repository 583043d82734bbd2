#include "window/find_window.h"

#include <windows.h>
#include <commctrl.h>

#include <iterator>
#include <string>

#include "app/dpi.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "window/tree_text.h"

namespace {

const char kFindClass[] = "TarnwickFind";

// The control layout of the find window, in its client area, designed at 96
// DPI; the window and its controls are placed at the layout's DPI.
struct FindControl {
    HWND Ui::*control;  // nullptr: the label, which has no name
    const char* cls;
    const char* text;
    DWORD style;
    int x, y, w, h;
    WORD id;
};

// The find window's designed place and outer size.
constexpr int kFindLeft = 50, kFindTop = 50, kFindWidth = 350, kFindHeight = 115;

const FindControl kFindLayout[] = {
    {nullptr, "STATIC", "窗口标题：", SS_LEFT | SS_NOPREFIX, 30, 26, 60, 16, 0},
    {&Ui::窗口标题, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, 96, 24, 200, 20, IdFindTitle},
    {&Ui::查找窗体, "BUTTON", "向下查找[&F]", WS_TABSTOP | BS_DEFPUSHBUTTON, 157, 54, 80, 24, IdFindNext},
    {&Ui::查找取消, "BUTTON", "取消[&N]", WS_TABSTOP | BS_PUSHBUTTON, 247, 54, 80, 24, IdFindCancel},
};

// 查找窗体 and Enter in 窗口标题: search below the selected item.
void OnFindNext() {
    HWND tree = ui.窗口树;
    FindNextWindow(TreeIndexOf(tree, TreeCurrentItem(tree)));
}

void CloseFindWindow() {
    if (ui.查找窗口) DestroyWindow(ui.查找窗口);
}

// 窗口标题's character handler: Enter (character 13) searches and is consumed;
// every other character passes unchanged. The edit's original procedure is
// kept in its user data.
LRESULT CALLBACK FindTitleProc(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
    WNDPROC base = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_USERDATA));
    switch (msg) {
        case WM_GETDLGCODE: {
            // Keep Enter for this control when the message loop hands keys to
            // IsDialogMessageA, so it reaches the character handler below.
            LRESULT code = CallWindowProcText(base, edit, msg, wp, lp);
            const MSG* m = reinterpret_cast<const MSG*>(lp);
            if (m && (m->message == WM_KEYDOWN || m->message == WM_CHAR) && m->wParam == VK_RETURN)
                code |= DLGC_WANTALLKEYS;
            return code;
        }
        case WM_KEYDOWN:
            // The key itself does nothing; its character does.
            if (wp == VK_RETURN) return 0;
            break;
        case WM_CHAR:
            if (wp == 13) {
                OnFindNext();
                return 0;
            }
            break;
        case WM_NCDESTROY:
            SubclassWindowText(edit, base);
            break;
    }
    return CallWindowProcText(base, edit, msg, wp, lp);
}

LRESULT CALLBACK FindWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            switch (LOWORD(wp)) {
                case IdFindNext:
                case IDOK:  // Enter outside the edit box, through IsDialogMessageA
                    if (HIWORD(wp) == BN_CLICKED) OnFindNext();
                    return 0;
                case IdFindCancel:
                case IDCANCEL:  // Esc
                    if (HIWORD(wp) == BN_CLICKED) CloseFindWindow();
                    return 0;
            }
            break;
        case DM_GETDEFID:
            // Enter on a button presses that button; anywhere else it searches.
            return MAKELONG(GetFocus() == ui.查找取消 ? IdFindCancel : IdFindNext, DC_HASDEFID);
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            if (ui.查找窗口 == hwnd) ui.查找窗口 = ui.窗口标题 = ui.查找窗体 = ui.查找取消 = nullptr;
            return 0;
    }
    return DefWindowProcText(hwnd, msg, wp, lp);
}

bool RegisterFindClass(HINSTANCE instance) { return EnsureWindowClass(instance, kFindClass, FindWindowProc); }

void BringToFront(HWND window) {
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    ShowWindow(window, SW_SHOW);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window);
}

}  // namespace

void OpenFindWindow() {
    if (ui.查找窗口) {
        // One find window: choosing "查找(&F)" again brings the open one to the front.
        BringToFront(ui.查找窗口);
        if (ui.窗口标题) SetFocus(ui.窗口标题);
        return;
    }
    if (!ui.主窗口) return;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(ui.主窗口, GWLP_HINSTANCE));
    if (!RegisterFindClass(instance)) return;
    HWND window = CreateWindowText(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kFindClass, "查找窗口",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, Scaled(kFindLeft),
                                  Scaled(kFindTop), Scaled(kFindWidth), Scaled(kFindHeight), ui.主窗口, nullptr,
                                  instance);
    if (!window) return;
    ui.查找窗口 = window;
    for (const FindControl& c : kFindLayout) {
        HWND control = CreateWindowText(c.control == &Ui::窗口标题 ? WS_EX_CLIENTEDGE : 0, c.cls, c.text,
                                       WS_CHILD | WS_VISIBLE | c.style, Scaled(c.x), Scaled(c.y), Scaled(c.w),
                                       Scaled(c.h), window, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.id)),
                                       instance);
        if (control) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(ui.字体), FALSE);
        if (c.control) ui.*c.control = control;
    }
    if (ui.窗口标题) {
        // The edit's own procedure in the family's form, kept in its user data.
        WNDPROC base = SubclassWindowText(ui.窗口标题, FindTitleProc);
        SetWindowLongPtrA(ui.窗口标题, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(base));
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    if (ui.窗口标题) SetFocus(ui.窗口标题);
}

void PlaceFindWindow() {
    HWND window = ui.查找窗口;
    if (!window) return;
    SetWindowPos(window, nullptr, 0, 0, Scaled(kFindWidth), Scaled(kFindHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The controls in table order, which is their order among the window's children.
    const FindControl* c = kFindLayout;
    for (HWND control = GetWindow(window, GW_CHILD); control && c != std::end(kFindLayout);
         control = GetWindow(control, GW_HWNDNEXT), ++c)
        SetWindowPos(control, nullptr, Scaled(c->x), Scaled(c->y), Scaled(c->w), Scaled(c->h),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void FindNextWindow(int startIndex) {
    HWND tree = ui.窗口树;
    if (!tree) return;
    // An empty search text matches no item: there is nothing to look for.
    const std::string wanted = ui.窗口标题 ? WindowText(ui.窗口标题) : std::string();
    if (!wanted.empty()) {
        WaitCursor wait;
        // One walk from the item after the start; without a selection (-1) from item 0.
        HTREEITEM item = startIndex < 0 ? TreeItemAt(tree, 0) : TreeNextItem(tree, TreeItemAt(tree, startIndex));
        for (; item; item = TreeNextItem(tree, item)) {
            if (ContainsIgnoringCase(TitlePartOf(TreeItemText(tree, item)), wanted)) {
                TreeSetCurrentItem(tree, item);
                break;
            }
        }
    }
    SetFocus(tree);
}
