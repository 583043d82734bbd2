#include "app/window_basics.h"

#include <vector>

std::string ReadGrowing(const std::function<int(char*, int)>& fill) {
    std::vector<char> buf(264);
    for (;;) {
        buf.assign(buf.size(), '\0');
        int n = fill(buf.data(), static_cast<int>(buf.size()));
        if (n < 0) n = 0;
        if (static_cast<size_t>(n) + 2 < buf.size() || buf.size() >= (1u << 24)) {
            buf.back() = '\0';
            return std::string(buf.data());
        }
        buf.resize(buf.size() * 2);
    }
}

RedrawSuspended::RedrawSuspended(HWND control, bool parentToo) : control_(control) {
    HWND parent = parentToo ? GetParent(control_) : nullptr;
    // A hidden parent draws nothing, and turning its drawing back on would show it.
    if (parent && (GetWindowLongPtrA(parent, GWL_STYLE) & WS_VISIBLE)) {
        parent_ = parent;
        SendMessageA(parent_, WM_SETREDRAW, FALSE, 0);
    }
    SendMessageA(control_, WM_SETREDRAW, FALSE, 0);
}

RedrawSuspended::~RedrawSuspended() {
    SendMessageA(control_, WM_SETREDRAW, TRUE, 0);
    if (!parent_) {
        InvalidateRect(control_, nullptr, TRUE);
        return;
    }
    SendMessageA(parent_, WM_SETREDRAW, TRUE, 0);
    // Marked on the parent with all its children, frames and scroll bars
    // included: Wine drops the control's own marking while its parent does not
    // draw, and one made on the control alone right afterwards as well.
    RedrawWindow(parent_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// ---- windows, labels, edit boxes ----

std::string WindowText(HWND window) {
    int n = GetWindowTextLengthA(window);
    if (n <= 0) return std::string();
    std::vector<char> buf(static_cast<size_t>(n) + 1, '\0');
    GetWindowTextA(window, buf.data(), n + 1);
    buf.back() = '\0';
    return std::string(buf.data());
}

void SetWindowTextStr(HWND window, const std::string& text) { SetWindowTextA(window, text.c_str()); }

void ShowControl(HWND window, bool show) { ShowWindow(window, show ? SW_SHOWNA : SW_HIDE); }

int OuterHeight(HWND window) {
    RECT rc{};
    GetWindowRect(window, &rc);
    return rc.bottom - rc.top;
}

void SetOuterHeight(HWND window, int height) {
    RECT rc{};
    GetWindowRect(window, &rc);
    SetWindowPos(window, nullptr, 0, 0, rc.right - rc.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int ClientHeight(HWND window) {
    RECT rc{};
    GetClientRect(window, &rc);
    return rc.bottom - rc.top;
}

bool EnsureWindowClass(HINSTANCE instance, const char* name, WNDPROC proc, UINT style, HICON icon) {
    WNDCLASSA wc{};
    if (GetClassInfoA(instance, name, &wc)) return true;
    wc = WNDCLASSA{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

void PumpPendingMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

WaitCursor::WaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}

WaitCursor::~WaitCursor() { SetCursor(previous_); }
