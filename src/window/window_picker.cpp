#include "window/window_picker.h"

#include <commctrl.h>

#include <string>

#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "window/window_tree.h"

const char kPickFrameClass[] = "TarnwickPickFrame";
const char kPickUsageText[] = " 拾取：按住“拾取”不放，拖到要查看的窗体上再松开";

namespace {

// The invisible child of the main window that holds the capture and the
// keyboard focus while a pick is under way; the pick's state hangs on it.
const char kPickerClass[] = "TarnwickPicker";

constexpr int kFrameThickness = 3;
constexpr COLORREF kFrameColour = RGB(255, 0, 0);
// Bounds of the walk down to the deepest window: a nesting deeper than any
// real window hierarchy, or a sibling chain longer than the system's window
// table (a chain re-ordered while it is read), is not followed further.
constexpr int kMaxDepth = 512;
constexpr int kMaxSiblings = 65536;

struct PickState {
    HWND toolbar = nullptr;
    int index = -1;
    HWND frames[4] = {};           // top, bottom, left, right edge
    HWND target = nullptr;         // the window outlined now
    HCURSOR previousCursor = nullptr;
    HWND previousFocus = nullptr;
    std::string previousStatus;    // part 0 of 状态条1 before the pick, shown again on a cancel
    bool ending = false;           // the capture is being given back by the pick itself
};

PickState* StateOf(HWND picker) { return reinterpret_cast<PickState*>(GetWindowLongPtrA(picker, GWLP_USERDATA)); }

bool Contains(const RECT& r, POINT pt) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; }

// The top-level window of a window: its parents followed while it is a child.
HWND TopLevelOf(HWND w) {
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        if (!(GetWindowLongA(w, GWL_STYLE) & WS_CHILD)) break;
        HWND parent = GetParent(w);
        if (!parent) break;
        w = parent;
    }
    return w;
}

// From window w down: while the point lies in w's client area, the smallest
// visible child of w whose rectangle contains the point.
HWND DeepestWindowAt(HWND w, POINT pt) {
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        if (IsIconic(w)) break;
        RECT client{};
        GetClientRect(w, &client);
        POINT origin = {0, 0};
        ClientToScreen(w, &origin);
        OffsetRect(&client, origin.x, origin.y);
        if (!Contains(client, pt)) break;
        HWND best = nullptr;
        long long bestArea = 0;
        int n = 0;
        for (HWND c = GetWindow(w, GW_CHILD); c && n < kMaxSiblings; c = GetWindow(c, GW_HWNDNEXT), ++n) {
            if (!(GetWindowLongA(c, GWL_STYLE) & WS_VISIBLE)) continue;
            RECT r{};
            if (!GetWindowRect(c, &r) || !Contains(r, pt)) continue;
            const long long area = static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
            if (!best || area < bestArea) {
                best = c;
                bestArea = area;
            }
        }
        if (!best) break;
        w = best;
    }
    return w;
}

// The deepest window at pt below the top-level window of `hit` (what
// WindowFromPoint gave). The desktop is taken as it is: its children are the
// top-level windows, which WindowFromPoint has already ruled out.
HWND DeepestFromHit(HWND hit, POINT pt) {
    HWND top = TopLevelOf(hit);
    if (top == GetDesktopWindow()) return top;
    return DeepestWindowAt(top, pt);
}

bool IsOwnWindow(HWND w) {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    return process == GetCurrentProcessId();
}

bool IsFrame(const PickState& s, HWND w) {
    for (HWND f : s.frames)
        if (f && f == w) return true;
    return false;
}

enum class Hit { Nothing, Own, Frame, Window };

// What lies under the cursor: another program's window (in `target`), one of
// this program's windows, a frame edge, or nothing.
Hit HitAt(const PickState& s, POINT pt, HWND& target) {
    target = nullptr;
    HWND hit = WindowFromPoint(pt);
    if (!hit) return Hit::Nothing;
    if (IsFrame(s, hit)) return Hit::Frame;
    if (IsOwnWindow(TopLevelOf(hit))) return Hit::Own;
    target = DeepestFromHit(hit, pt);
    return target ? Hit::Window : Hit::Nothing;
}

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

void HideFrame(const PickState& s) {
    for (HWND f : s.frames)
        if (f) ShowWindow(f, SW_HIDE);
}

// Outlines a window's rectangle, as far as it lies on the screen, from the
// inside; no window hides the frame.
void ShowFrame(const PickState& s, HWND target) {
    RECT r{};
    if (!target || !GetWindowRect(target, &r)) return HideFrame(s);
    const RECT screen = ScreenRect();
    if (r.left < screen.left) r.left = screen.left;
    if (r.top < screen.top) r.top = screen.top;
    if (r.right > screen.right) r.right = screen.right;
    if (r.bottom > screen.bottom) r.bottom = screen.bottom;
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return HideFrame(s);
    int t = kFrameThickness;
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
        if (!s.frames[i]) continue;
        if (e.width <= 0 || e.height <= 0)
            ShowWindow(s.frames[i], SW_HIDE);
        else
            SetWindowPos(s.frames[i], HWND_TOPMOST, e.x, e.y, e.width, e.height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
}

// Follows the cursor: outlines and describes the window under it.
void Track(PickState& s, POINT pt) {
    SetCursor(LoadCursorA(nullptr, IDC_CROSS));
    HWND target = nullptr;
    const Hit hit = HitAt(s, pt, target);
    if (hit == Hit::Frame) return;  // the frame lies inside the window outlined now
    if (target == s.target) return;
    s.target = target;
    ShowFrame(s, target);
    StatusSetText(ui.状态条1, 0, target ? WindowItemText(target) : std::string(kPickUsageText));
}

void PressButton(const PickState& s, bool pressed) {
    TBBUTTON b{};
    if (SendMessageA(s.toolbar, TB_GETBUTTON, s.index, reinterpret_cast<LPARAM>(&b)))
        SendMessageA(s.toolbar, TB_PRESSBUTTON, b.idCommand, MAKELONG(pressed ? TRUE : FALSE, 0));
}

bool IsOnButton(const PickState& s, POINT pt) {
    RECT r{};
    if (!SendMessageA(s.toolbar, TB_GETITEMRECT, s.index, reinterpret_cast<LPARAM>(&r))) return false;
    POINT origin = {0, 0};
    ClientToScreen(s.toolbar, &origin);
    OffsetRect(&r, origin.x, origin.y);
    return Contains(r, pt);
}

// Shows the picked window: the "窗体" tab, the tree rebuilt first when it does
// not hold the window, the window's item current.
void PickWindow(HWND target) {
    SelectMainTab(1);
    if (!SelectWindowInTree(target)) {
        if (IsUntitledFilterOn() && ReadWindowTitle(target).empty())
            ToggleUntitledFilter();  // cancels the filter, rebuilding the tree
        else
            RefreshWindowTree();
        if (!SelectWindowInTree(target)) return;  // gone meanwhile: the tree shows the system without it
    }
    SetFocus(ui.窗口树);  // the picked item shows as the selection of the focused tree
    StatusSetText(ui.状态条1, 0, WindowItemText(target));
}

enum class Outcome { Cancel, Click, Pick };

// Ends the pick: capture, cursor, button, focus and frame as they were, the
// picker and its frame gone. Then acts on the outcome.
void EndPick(HWND picker, Outcome outcome, HWND target) {
    PickState* s = StateOf(picker);
    if (!s || s->ending) return;
    s->ending = true;
    HideFrame(*s);
    if (GetCapture() == picker) ReleaseCapture();
    SetCursor(s->previousCursor);
    PressButton(*s, false);
    const std::string previousStatus = s->previousStatus;
    HWND previousFocus = s->previousFocus;
    if (GetFocus() == picker && previousFocus && IsWindow(previousFocus)) SetFocus(previousFocus);
    DestroyWindow(picker);  // destroys the frame windows and the state with it

    switch (outcome) {
        case Outcome::Cancel: StatusSetText(ui.状态条1, 0, previousStatus); break;
        case Outcome::Click: ShowWindowPickUsage(); break;
        case Outcome::Pick: PickWindow(target); break;
    }
}

// The button went up at pt: a click on the button itself, a pick of another
// program's window, or nothing.
void Release(HWND picker, POINT pt) {
    PickState* s = StateOf(picker);
    if (!s || s->ending) return;
    HideFrame(*s);  // the frame is not picked
    if (IsOnButton(*s, pt)) return EndPick(picker, Outcome::Click, nullptr);
    HWND target = nullptr;
    const Hit hit = HitAt(*s, pt, target);
    EndPick(picker, hit == Hit::Window ? Outcome::Pick : Outcome::Cancel, target);
}

POINT ScreenPoint(HWND picker, LPARAM lp) {
    POINT pt = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    ClientToScreen(picker, &pt);
    return pt;
}

LRESULT CALLBACK PickerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    PickState* s = StateOf(hwnd);
    switch (msg) {
        case WM_MOUSEMOVE:
            if (!s) break;
            if (!(wp & MK_LBUTTON)) {  // the button went up where we did not see it
                Release(hwnd, ScreenPoint(hwnd, lp));
                return 0;
            }
            Track(*s, ScreenPoint(hwnd, lp));
            return 0;
        case WM_LBUTTONUP:
            Release(hwnd, ScreenPoint(hwnd, lp));
            return 0;
        case WM_KEYDOWN:
            if (wp == VK_ESCAPE) EndPick(hwnd, Outcome::Cancel, nullptr);
            return 0;
        case WM_CAPTURECHANGED:
        case WM_CANCELMODE:
            EndPick(hwnd, Outcome::Cancel, nullptr);
            return 0;
        case WM_SETCURSOR:
            SetCursor(LoadCursorA(nullptr, IDC_CROSS));
            return TRUE;
        case WM_DESTROY:
            if (s)  // the frame windows may be gone already, with the main window that owns them
                for (HWND& f : s->frames) {
                    if (f && IsWindow(f)) DestroyWindow(f);
                    f = nullptr;
                }
            break;
        case WM_NCDESTROY:
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
            delete s;
            break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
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
    return DefWindowProcA(hwnd, msg, wp, lp);
}

bool RegisterPickerClasses(HINSTANCE instance) {
    // The frame's class saves the screen under an edge, which is put back without repainting.
    return EnsureWindowClass(instance, kPickerClass, PickerProc) &&
           EnsureWindowClass(instance, kPickFrameClass, FrameProc, CS_SAVEBITS);
}

HWND FindPicker() { return ui.主窗口 ? FindWindowExA(ui.主窗口, nullptr, kPickerClass, nullptr) : nullptr; }

}  // namespace

bool IsWindowPickActive() { return FindPicker() != nullptr; }

void ShowWindowPickUsage() { StatusSetText(ui.状态条1, 0, kPickUsageText); }

HWND WindowAtPoint(POINT pt) {
    HWND hit = WindowFromPoint(pt);
    return hit ? DeepestFromHit(hit, pt) : nullptr;
}

void BeginWindowPick(HWND toolbar, int index) {
    if (!ui.主窗口 || !toolbar || IsWindowPickActive()) return;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(ui.主窗口, GWLP_HINSTANCE));
    if (!RegisterPickerClasses(instance)) return;
    HWND picker = CreateWindowExA(0, kPickerClass, "", WS_CHILD, 0, 0, 0, 0, ui.主窗口, nullptr, instance, nullptr);
    if (!picker) return;
    PickState* s = new PickState;
    SetWindowLongPtrA(picker, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
    s->toolbar = toolbar;
    s->index = index;
    for (HWND& f : s->frames)
        f = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPickFrameClass, "", WS_POPUP, 0, 0, 0, 0, ui.主窗口,
                            nullptr, instance, nullptr);
    s->previousStatus = StatusText(ui.状态条1, 0);
    s->previousFocus = GetFocus();

    if (HWND tips = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0)))
        SendMessageA(tips, TTM_POP, 0, 0);
    PressButton(*s, true);
    SetFocus(picker);  // Esc reaches the picker
    SetCapture(picker);
    s->previousCursor = SetCursor(LoadCursorA(nullptr, IDC_CROSS));
    ShowWindowPickUsage();
    POINT pt{};
    GetCursorPos(&pt);
    Track(*s, pt);
}

// ---- the picker button's hook on its toolbar ----

namespace {

// What the hook keeps in the toolbar's user data.
struct PickerButtonHook {
    WNDPROC toolbarProc;  // the toolbar's own window procedure
    int button;           // the index of the picker button
};

// The toolbar's window procedure in front of the control's own: a press on
// the picker button starts a pick instead of a click.
LRESULT CALLBACK PickerButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* hook = reinterpret_cast<PickerButtonHook*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!hook) return DefWindowProcA(hwnd, msg, wp, lp);
    const WNDPROC base = hook->toolbarProc;
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
        POINT pt = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        const int index = static_cast<int>(SendMessageA(hwnd, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
        if (index == hook->button && ToolbarIsEnabled(hwnd, index)) {
            BeginWindowPick(hwnd, index);
            return 0;
        }
    } else if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
        delete hook;
    }
    return CallWindowProcA(base, hwnd, msg, wp, lp);
}

}  // namespace

void HookPickerButton(HWND toolbar, int buttonIndex) {
    WNDPROC base = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(toolbar, GWLP_WNDPROC));
    if (!base) return;
    SetWindowLongPtrA(toolbar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new PickerButtonHook{base, buttonIndex}));
    SetWindowLongPtrA(toolbar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PickerButtonProc));
}
