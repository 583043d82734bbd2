#include "window/window_highlight.h"

#include "app/dpi.h"
#include "app/toolkit.h"

const char kHighlightFrameClass[] = "TarnwickFrame";

namespace {

// The hidden child that drives a flash with its timer; the flash's state hangs on it.
const char kFlasherClass[] = "TarnwickFlasher";

constexpr int kFrameThickness = 3;  // at 96 DPI; the frame is drawn at the layout's DPI
constexpr COLORREF kFrameColour = RGB(255, 0, 0);

// Three times on and off: six phases, the frame shown in the even ones.
constexpr int kFlashPhases = 6;
constexpr UINT kFlashPhaseMs = 170;
constexpr UINT_PTR kFlashTimer = 1;

// The part of the screen a frame can be seen on.
RECT ScreenRect() {
    RECT r = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    int w = GetSystemMetrics(SM_CXVIRTUALSCREEN), h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (w <= 0 || h <= 0) {  // systems without several monitors know only the primary screen
        r.left = r.top = 0;
        w = GetSystemMetrics(SM_CXSCREEN);
        h = GetSystemMetrics(SM_CYSCREEN);
    }
    r.right = r.left + w;
    r.bottom = r.top + h;
    return r;
}

// The window's rectangle as far as it lies on the screen; false when none of it does.
bool VisibleRect(HWND target, RECT& r) {
    if (!target || !GetWindowRect(target, &r)) return false;
    const RECT screen = ScreenRect();
    if (r.left < screen.left) r.left = screen.left;
    if (r.top < screen.top) r.top = screen.top;
    if (r.right > screen.right) r.right = screen.right;
    if (r.bottom > screen.bottom) r.bottom = screen.bottom;
    return r.right > r.left && r.bottom > r.top;
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT r{};
            GetClientRect(hwnd, &r);
            HBRUSH brush = CreateSolidBrush(kFrameColour);
            FillRect(dc, &r, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return 0;
        }
    }
    return DefWindowProcText(hwnd, msg, wp, lp);
}

HINSTANCE InstanceOf(HWND window) {
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
}

// ---- the flash ----

struct Flash {
    HighlightFrame frame;
    HWND target = nullptr;
    int phase = 0;  // the phase shown now
};

Flash* FlashOf(HWND flasher) { return reinterpret_cast<Flash*>(GetWindowLongPtrA(flasher, GWLP_USERDATA)); }

HWND FindFlasher(HWND owner) { return owner ? FindChildOfClass(owner, kFlasherClass) : nullptr; }

// Why a window cannot be outlined now, or Flashing when it can.
FlashOutcome CanOutline(HWND target) {
    if (!target || !IsWindow(target)) return FlashOutcome::Gone;
    if (IsIconic(target)) return FlashOutcome::Minimized;
    if (!IsWindowVisible(target)) return FlashOutcome::Hidden;
    RECT r{};
    if (!VisibleRect(target, r)) return FlashOutcome::OffScreen;
    return FlashOutcome::Flashing;
}

// Shows or hides the frame for the flash's phase; the flash ends after its
// last phase, and as soon as its window can no longer be outlined.
void ShowPhase(HWND flasher, Flash& f) {
    const bool on = f.phase % 2 == 0;
    if (f.phase >= kFlashPhases || (on && (CanOutline(f.target) != FlashOutcome::Flashing || !f.frame.Outline(f.target)))) {
        DestroyWindow(flasher);  // the frame goes with it
        return;
    }
    if (!on) f.frame.Hide();
}

LRESULT CALLBACK FlasherProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Flash* f = FlashOf(hwnd);
    switch (msg) {
        case WM_TIMER:
            if (f && wp == kFlashTimer) {
                ++f->phase;
                ShowPhase(hwnd, *f);
            }
            return 0;
        case WM_DESTROY:
            KillTimer(hwnd, kFlashTimer);
            if (f) f->frame.Destroy();
            break;
        case WM_NCDESTROY:
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
            delete f;
            break;
    }
    return DefWindowProcText(hwnd, msg, wp, lp);
}

}  // namespace

bool HighlightFrame::Create(HWND owner) {
    Destroy();
    HINSTANCE instance = InstanceOf(owner);
    // The class saves the screen under an edge, which is put back without repainting.
    if (!EnsureWindowClass(instance, kHighlightFrameClass, FrameProc, CS_SAVEBITS)) return false;
    for (HWND& e : edges_) {
        e = CreateWindowText(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kHighlightFrameClass, "", WS_POPUP, 0, 0, 0, 0, owner,
                             nullptr, instance);
        if (!e) {
            Destroy();
            return false;
        }
    }
    return true;
}

void HighlightFrame::Destroy() {
    for (HWND& e : edges_) {
        if (e && IsWindow(e)) DestroyWindow(e);
        e = nullptr;
    }
}

void HighlightFrame::Hide() {
    for (HWND e : edges_)
        if (e) ShowWindow(e, SW_HIDE);
}

bool HighlightFrame::Outline(HWND target) {
    RECT r{};
    if (!VisibleRect(target, r)) {
        Hide();
        return false;
    }
    const int w = r.right - r.left, h = r.bottom - r.top;
    int t = Scaled(kFrameThickness);
    if (t > w / 2) t = w / 2 > 0 ? w / 2 : 1;
    if (t > h / 2) t = h / 2 > 0 ? h / 2 : 1;
    struct Edge { int x, y, width, height; };
    const Edge edges[4] = {
        {r.left, r.top, w, t},
        {r.left, r.bottom - t, w, t},
        {r.left, r.top + t, t, h - 2 * t},
        {r.right - t, r.top + t, t, h - 2 * t},
    };
    for (int i = 0; i < 4; ++i) {
        const Edge& e = edges[i];
        if (!edges_[i]) continue;
        if (e.width <= 0 || e.height <= 0)
            ShowWindow(edges_[i], SW_HIDE);
        else
            SetWindowPos(edges_[i], HWND_TOPMOST, e.x, e.y, e.width, e.height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    return true;
}

FlashOutcome FlashWindowOutline(HWND owner, HWND target) {
    const FlashOutcome can = CanOutline(target);
    HWND flasher = FindFlasher(owner);
    if (can != FlashOutcome::Flashing) {
        if (flasher) DestroyWindow(flasher);  // the request still ends the flash before it
        return can;
    }
    if (!flasher) {
        HINSTANCE instance = InstanceOf(owner);
        if (!EnsureWindowClass(instance, kFlasherClass, FlasherProc)) return FlashOutcome::Gone;
        flasher = CreateWindowText(0, kFlasherClass, "", WS_CHILD, 0, 0, 0, 0, owner, nullptr, instance);
        if (!flasher) return FlashOutcome::Gone;
        Flash* f = new Flash;
        SetWindowLongPtrA(flasher, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(f));
        if (!f->frame.Create(owner)) {
            DestroyWindow(flasher);
            return FlashOutcome::Gone;
        }
    }
    Flash* f = FlashOf(flasher);
    if (f->target && f->target != target) f->frame.Hide();
    f->target = target;
    f->phase = 0;
    SetTimer(flasher, kFlashTimer, kFlashPhaseMs, nullptr);  // restarts a running timer
    ShowPhase(flasher, *f);
    return FindFlasher(owner) ? FlashOutcome::Flashing : FlashOutcome::OffScreen;
}

bool IsFlashActive(HWND owner) { return FindFlasher(owner) != nullptr; }
