/*
 * Puts the system's window and text functions behind calls that take and return std::string. Each
 * call chooses between the wide functions reached through Wide() and the ANSI functions, by
 * SystemTakesWide() or by the form SystemText chose. ReadGrowing is the shared reader for texts of
 * unknown length: callers hand it a lambda that fills a SystemBuffer, and it retries with larger
 * buffers. The rest are small helpers: message-loop calls, class registration, sizes, and two
 * scope guards, RedrawSuspended and WaitCursor, whose destructors undo what their constructors
 * set.
 */
#include "app/window_basics.h"

#include <vector>

std::string ReadGrowing(const std::function<int(SystemBuffer&)>& fill) {
    // Doubles from 264. With a capacity of 264, a fill that reports 262 characters counts as cut
    // and is retried at 528, while one that reports 261 returns. At 8388608 characters the loop
    // stops growing and returns what the buffer holds.
    for (int chars = 264;; chars *= 2) {
        SystemBuffer buf(chars);
        int n = fill(buf);
        // A negative count is treated as zero, so it returns at once instead of growing.
        if (n < 0) n = 0;
        if (n + 2 < buf.capacity() || chars >= (1 << 23)) return buf.text();
    }
}

HWND CreateWindowText(DWORD exStyle, const char* className, const std::string& text, DWORD style, int x, int y,
                      int w, int h, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    SystemText title(text);
    // The class name is converted as well, since the wide call takes both strings in UTF-16.
    if (title.wide()) {
        const std::wstring cls = ToWide(className);
        return Wide().CreateWindowExW(exStyle, cls.c_str(), title.w(), style, x, y, w, h, parent, menu, instance,
                                      param);
    }
    return CreateWindowExA(exStyle, className, title.a(), style, x, y, w, h, parent, menu, instance, param);
}

HWND FindChildOfClass(HWND parent, const char* className) {
    if (SystemTakesWide()) return Wide().FindWindowExW(parent, nullptr, ToWide(className).c_str(), nullptr);
    return FindWindowExA(parent, nullptr, className, nullptr);
}

BOOL GetMessageText(MSG* msg) {
    return SystemTakesWide() ? Wide().GetMessageW(msg, nullptr, 0, 0) : GetMessageA(msg, nullptr, 0, 0);
}

// Peeks across every window of the thread and all message numbers.
BOOL PeekMessageText(MSG* msg, UINT remove) { return PeekMessageText(msg, nullptr, 0, 0, remove); }

BOOL PeekMessageText(MSG* msg, HWND window, UINT first, UINT last, UINT remove) {
    return SystemTakesWide() ? Wide().PeekMessageW(msg, window, first, last, remove)
                             : PeekMessageA(msg, window, first, last, remove);
}

LRESULT DispatchMessageText(const MSG* msg) {
    return SystemTakesWide() ? Wide().DispatchMessageW(msg) : DispatchMessageA(msg);
}

BOOL IsDialogMessageText(HWND dialog, MSG* msg) {
    return SystemTakesWide() ? Wide().IsDialogMessageW(dialog, msg) : IsDialogMessageA(dialog, msg);
}

int TranslateAcceleratorText(HWND window, HACCEL table, MSG* msg) {
    return SystemTakesWide() ? Wide().TranslateAcceleratorW(window, table, msg)
                             : TranslateAcceleratorA(window, table, msg);
}

int MessageBoxText(HWND owner, const std::string& text, const std::string& title, UINT type) {
    SystemText body(text), caption(title);
    return body.wide() ? Wide().MessageBoxW(owner, body.w(), caption.w(), type)
                       : MessageBoxA(owner, body.a(), caption.a(), type);
}

// The parent is suspended before the control. parent_ stays null when no parent was suspended, and
// the destructor chooses its path by that.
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
    // The control resumes first, so the parent's redraw below finds it drawing again.
    SendMessageA(control_, WM_SETREDRAW, TRUE, 0);
    if (!parent_) {
        // Without a suspended parent, only the control is marked, with its background erased, for
        // its next paint.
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
    const bool wide = SystemTakesWide();
    int n = wide ? Wide().GetWindowTextLengthW(window) : GetWindowTextLengthA(window);
    // A zero or negative length gives an empty string without allocating; otherwise the buffer
    // holds n characters plus the terminator.
    if (n <= 0) return std::string();
    SystemBuffer buf(n + 1);
    if (wide)
        Wide().GetWindowTextW(window, buf.w(), n + 1);
    else
        GetWindowTextA(window, buf.a(), buf.capacity());
    return buf.text();
}

void SetWindowTextStr(HWND window, const std::string& text) {
    SystemText t(text);
    if (t.wide())
        Wide().SetWindowTextW(window, t.w());
    else
        SetWindowTextA(window, t.a());
}

// SW_SHOWNA shows the control without activating it, so focus stays where it was.
void ShowControl(HWND window, bool show) { ShowWindow(window, show ? SW_SHOWNA : SW_HIDE); }

int OuterHeight(HWND window) {
    RECT rc{};
    GetWindowRect(window, &rc);
    return rc.bottom - rc.top;
}

void SetOuterHeight(HWND window, int height) {
    RECT rc{};
    GetWindowRect(window, &rc);
    // Keeps the current outer width and position; only the height changes.
    SetWindowPos(window, nullptr, 0, 0, rc.right - rc.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int ClientHeight(HWND window) {
    RECT rc{};
    GetClientRect(window, &rc);
    return rc.bottom - rc.top;
}

bool EnsureWindowClass(HINSTANCE instance, const char* name, WNDPROC proc, UINT style, HICON icon) {
    if (SystemTakesWide()) {
        // A class of wide windows: their messages carry UTF-16.
        const std::wstring wideName = ToWide(name);
        WNDCLASSW wc{};
        // An existing class of that name counts as success, even one registered with another
        // procedure or style.
        if (Wide().GetClassInfoW(instance, wideName.c_str(), &wc)) return true;
        // The failed lookup may have written into wc, so it is zeroed before being filled.
        wc = WNDCLASSW{};
        wc.style = style;
        wc.lpfnWndProc = proc;
        wc.hInstance = instance;
        wc.hIcon = icon;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // System colour brushes are given as the colour index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = wideName.c_str();
        return Wide().RegisterClassW(&wc) != 0;
    }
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
    while (PeekMessageText(&msg, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // WM_QUIT is posted again so the main loop's GetMessage still receives it and ends;
            // pumping stops at once.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageText(&msg);
    }
}

// SetCursor returns the cursor it replaces, which the destructor puts back.
WaitCursor::WaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}

WaitCursor::~WaitCursor() { SetCursor(previous_); }
