#include "window/window_picker.h"

#include <commctrl.h>

#include <string>

#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "window/window_highlight.h"
#include "window/window_owner.h"
#include "window/window_text.h"
#include "window/window_tree.h"

const char kPickUsageText[] = " 拾取：按住“拾取”不放，拖到要查看的窗体上再松开";

namespace {

// The invisible child of the main window that holds the capture and the
// keyboard focus while a pick is under way; the pick's state hangs on it.
const char kPickerClass[] = "TarnwickPicker";

// Bounds of the walk down to the deepest window: a nesting deeper than any
// real window hierarchy, or a sibling chain longer than the system's window
// table (a chain re-ordered while it is read), is not followed further.
constexpr int kMaxDepth = 512;
constexpr int kMaxSiblings = 65536;

struct PickState {
    HWND toolbar = nullptr;
    int index = -1;
    HighlightFrame frame;
    HWND target = nullptr;         // the window outlined now
    HCURSOR previousCursor = nullptr;
    HWND previousFocus = nullptr;
    std::string previousStatus;    // part 0 of 状态条1 before the pick, shown again on a cancel
    bool ending = false;           // the capture is being given back by the pick itself
};

PickState* StateOf(HWND picker) { return reinterpret_cast<PickState*>(GetWindowLongPtrA(picker, GWLP_USERDATA)); }

bool Contains(const RECT& r, POINT pt) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; }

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
    HWND top = TopLevelWindowOf(hit);
    if (top == GetDesktopWindow()) return top;
    return DeepestWindowAt(top, pt);
}

bool IsOwnWindow(HWND w) {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    return process == GetCurrentProcessId();
}

enum class Hit { Nothing, Own, Window };

// What lies under the cursor: another program's window (in `target`: the
// deepest one, or with `topLevel` its top-level window), one of this
// program's windows, or nothing. The frame is never hit: its edges are
// transparent to WindowFromPoint (HTTRANSPARENT), which gives the window below.
Hit HitAt(POINT pt, bool topLevel, HWND& target) {
    target = nullptr;
    HWND hit = WindowFromPoint(pt);
    if (!hit) return Hit::Nothing;
    if (IsOwnWindow(TopLevelWindowOf(hit))) return Hit::Own;
    target = topLevel ? TopLevelWindowOf(hit) : DeepestFromHit(hit, pt);
    return target ? Hit::Window : Hit::Nothing;
}

// The status text for a window: its item text and its process.
std::string StatusFor(HWND target) { return PickStatusText(WindowItemText(target), OwnerProcessTextOf(target)); }

// Follows the cursor: outlines and describes the window under it, or with
// `topLevel` (Shift held) its top-level window.
void Track(PickState& s, POINT pt, bool topLevel) {
    SetCursor(LoadCursorA(nullptr, IDC_CROSS));
    HWND target = nullptr;
    HitAt(pt, topLevel, target);
    if (target == s.target) return;
    s.target = target;
    if (target)
        s.frame.Outline(target);
    else
        s.frame.Hide();
    StatusSetText(ui.状态条1, 0, target ? StatusFor(target) : std::string(kPickUsageText));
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
    StatusSetText(ui.状态条1, 0, StatusFor(target));
}

// Where the focus goes when the pick ends: back where it was, or, when no
// window of the program had it (or that window is gone), to the view of the
// tab shown, so that the keyboard works in the program again.
HWND FocusAfterPick(HWND previousFocus) {
    if (previousFocus && IsWindow(previousFocus)) return previousFocus;
    return TabCurrent(ui.选择夹2) == 1 ? ui.窗口树 : ui.进程列表;
}

enum class Outcome { Cancel, Click, Pick };

// Ends the pick: capture, cursor, button, focus and frame as they were, the
// picker and its frame gone. Then acts on the outcome.
void EndPick(HWND picker, Outcome outcome, HWND target) {
    PickState* s = StateOf(picker);
    if (!s || s->ending) return;
    s->ending = true;
    s->frame.Hide();
    if (GetCapture() == picker) ReleaseCapture();
    SetCursor(s->previousCursor);
    PressButton(*s, false);
    const std::string previousStatus = s->previousStatus;
    HWND previousFocus = s->previousFocus;
    if (GetFocus() == picker) SetFocus(FocusAfterPick(previousFocus));
    DestroyWindow(picker);  // destroys the frame windows and the state with it

    switch (outcome) {
        case Outcome::Cancel: StatusSetText(ui.状态条1, 0, previousStatus); break;
        case Outcome::Click: ShowWindowPickUsage(); break;
        case Outcome::Pick: PickWindow(target); break;
    }
}

// The button went up at pt: a click on the button itself, a pick of another
// program's window (with `topLevel`, Shift held, its top-level window), or nothing.
void Release(HWND picker, POINT pt, bool topLevel) {
    PickState* s = StateOf(picker);
    if (!s || s->ending) return;
    s->frame.Hide();  // the frame is not picked
    if (IsOnButton(*s, pt)) return EndPick(picker, Outcome::Click, nullptr);
    HWND target = nullptr;
    const Hit hit = HitAt(pt, topLevel, target);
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
                Release(hwnd, ScreenPoint(hwnd, lp), (wp & MK_SHIFT) != 0);
                return 0;
            }
            Track(*s, ScreenPoint(hwnd, lp), (wp & MK_SHIFT) != 0);
            return 0;
        case WM_LBUTTONUP:
            Release(hwnd, ScreenPoint(hwnd, lp), (wp & MK_SHIFT) != 0);
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (msg == WM_KEYDOWN && wp == VK_ESCAPE) {
                EndPick(hwnd, Outcome::Cancel, nullptr);
            } else if (wp == VK_SHIFT && s) {  // the frame shows at once what a release would pick
                POINT pt{};
                GetCursorPos(&pt);
                Track(*s, pt, msg == WM_KEYDOWN);
            }
            return 0;
        case WM_CAPTURECHANGED:
        case WM_CANCELMODE:
            EndPick(hwnd, Outcome::Cancel, nullptr);
            return 0;
        case WM_SETCURSOR:
            SetCursor(LoadCursorA(nullptr, IDC_CROSS));
            return TRUE;
        case WM_DESTROY:
            if (s) s->frame.Destroy();  // the edges may be gone already, with the main window that owns them
            break;
        case WM_NCDESTROY:
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
            delete s;
            break;
    }
    return DefWindowProcText(hwnd, msg, wp, lp);
}

bool RegisterPickerClasses(HINSTANCE instance) { return EnsureWindowClass(instance, kPickerClass, PickerProc); }

HWND FindPicker() { return ui.主窗口 ? FindChildOfClass(ui.主窗口, kPickerClass) : nullptr; }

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
    HWND picker = CreateWindowText(0, kPickerClass, "", WS_CHILD, 0, 0, 0, 0, ui.主窗口, nullptr, instance);
    if (!picker) return;
    PickState* s = new PickState;
    SetWindowLongPtrA(picker, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
    s->toolbar = toolbar;
    s->index = index;
    s->frame.Create(ui.主窗口);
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
    Track(*s, pt, GetKeyState(VK_SHIFT) < 0);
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
    if (!hook) return DefWindowProcText(hwnd, msg, wp, lp);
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
        SubclassWindowText(hwnd, base);
        delete hook;
    }
    return CallWindowProcText(base, hwnd, msg, wp, lp);
}

}  // namespace

void HookPickerButton(HWND toolbar, int buttonIndex) {
    auto* hook = new PickerButtonHook{nullptr, buttonIndex};
    SetWindowLongPtrA(toolbar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(hook));
    // The toolbar's own procedure in the family's form.
    hook->toolbarProc = SubclassWindowText(toolbar, PickerButtonProc);
}
