#include "mouse_input.h"

#include <commctrl.h>

#include <cstdlib>
#include <vector>

#include "harness.h"

namespace {

void Send(INPUT input) {
    SendInput(1, &input, sizeof input);
}

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = dx;
    in.mi.dy = dy;
    in.mi.dwFlags = flags;
    Send(in);
}

// A pixel as an absolute coordinate (0 to 65535 over the primary screen),
// rounded up so that the system's mapping back lands on the pixel itself.
LONG Absolute(LONG pixel, int size) {
    long long v = (static_cast<long long>(pixel) * 65536 + size - 1) / size;
    if (v < 0) v = 0;
    if (v > 65535) v = 65535;
    return static_cast<LONG>(v);
}

bool CursorNear(POINT pt) {
    POINT now{};
    GetCursorPos(&now);
    return std::abs(now.x - pt.x) <= 1 && std::abs(now.y - pt.y) <= 1;
}

}  // namespace

POINT CentreOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT ToolbarButtonCentre(HWND toolbar, int index) {
    RECT r{};
    SendMessageA(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    POINT pt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(toolbar, &pt);
    return pt;
}

bool MouseMoveTo(POINT pt, int ms) {
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Absolute(pt.x, GetSystemMetrics(SM_CXSCREEN)),
              Absolute(pt.y, GetSystemMetrics(SM_CYSCREEN)));
    const bool there = PumpUntil([&] { return CursorNear(pt); }, ms);
    Pump();
    return there;
}

void MouseLeftDown() {
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump(20);
}

void MouseLeftUp() {
    SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(20);
}

void KeyTap(WORD vk) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    Send(in);
    in.ki.dwFlags = KEYEVENTF_KEYUP;
    Send(in);
    Pump(20);
}

void KeyChord(std::initializer_list<WORD> held, WORD vk) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD key, bool up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    for (WORD k : held) add(k, false);
    add(vk, false);
    add(vk, true);
    for (WORD k : held) add(k, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Pump(20);
}

void KeyDown(WORD vk) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    Send(in);
}

void KeyUp(WORD vk) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = KEYEVENTF_KEYUP;
    Send(in);
}

void MouseRightClick() {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, in, sizeof(INPUT));
    Pump(20);
}

bool DragWithMouse(POINT from, POINT to, const std::function<void()>& whileHeld, bool release) {
    bool ok = MouseMoveTo(from);
    MouseLeftDown();
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        POINT step = {from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps};
        ok = MouseMoveTo(step) && ok;
    }
    if (whileHeld) whileHeld();
    if (release) MouseLeftUp();
    return ok;
}
