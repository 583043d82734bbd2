#include "window/window_api.h"

#include <cstdint>

#include "app/run_time_binding.h"

namespace winsys {
namespace {

using DpiContext = void*;  // DPI_AWARENESS_CONTEXT

// The entry points, looked up once; a null entry is a function the system lacks.
struct Entries {
    BOOL(WINAPI* setLayeredWindowAttributes)(HWND, COLORREF, BYTE, DWORD) = nullptr;
    BOOL(WINAPI* getLayeredWindowAttributes)(HWND, COLORREF*, BYTE*, DWORD*) = nullptr;
    BOOL(WINAPI* isHungAppWindow)(HWND) = nullptr;
    BOOL(WINAPI* showWindowAsync)(HWND, int) = nullptr;
    LONG(WINAPI* dwmGetWindowAttribute)(HWND, DWORD, void*, DWORD) = nullptr;  // returns an HRESULT
    DpiContext(WINAPI* getWindowDpiAwarenessContext)(HWND) = nullptr;
    int(WINAPI* getAwarenessFromDpiAwarenessContext)(DpiContext) = nullptr;
    BOOL(WINAPI* areDpiAwarenessContextsEqual)(DpiContext, DpiContext) = nullptr;
};

constexpr DWORD kDwmCloaked = 14;  // DWMWA_CLOAKED

const Entries& Api() {
    static Entries entries;
    static bool bound = false;
    if (!bound) {
        bound = true;
        HMODULE user = GetModuleHandleA("user32.dll");
        Bind(entries.setLayeredWindowAttributes, user, "SetLayeredWindowAttributes");
        Bind(entries.getLayeredWindowAttributes, user, "GetLayeredWindowAttributes");
        Bind(entries.isHungAppWindow, user, "IsHungAppWindow");
        Bind(entries.showWindowAsync, user, "ShowWindowAsync");
        Bind(entries.getWindowDpiAwarenessContext, user, "GetWindowDpiAwarenessContext");
        Bind(entries.getAwarenessFromDpiAwarenessContext, user, "GetAwarenessFromDpiAwarenessContext");
        Bind(entries.areDpiAwarenessContextsEqual, user, "AreDpiAwarenessContextsEqual");
        // dwmapi.dll (Vista and later) stays loaded for the whole run, as an import would.
        Bind(entries.dwmGetWindowAttribute, LoadLibraryA("dwmapi.dll"), "DwmGetWindowAttribute");
    }
    return entries;
}

DpiContext PseudoContext(std::intptr_t value) { return reinterpret_cast<DpiContext>(value); }

}  // namespace

bool HasLayeredWindows() { return Api().setLayeredWindowAttributes != nullptr; }

BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
    auto f = Api().setLayeredWindowAttributes;
    return f ? f(window, key, alpha, flags) : FALSE;
}

BOOL GetLayeredWindowAttributes(HWND window, COLORREF* key, BYTE* alpha, DWORD* flags) {
    auto f = Api().getLayeredWindowAttributes;
    return f ? f(window, key, alpha, flags) : FALSE;
}

void RestoreWindowAsync(HWND window) {
    if (auto f = Api().showWindowAsync)
        f(window, SW_RESTORE);
    else
        PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
}

bool IsHungAppWindow(HWND window, bool& known) {
    auto f = Api().isHungAppWindow;
    known = f != nullptr;
    return f && f(window);
}

bool IsCloaked(HWND window, bool& known) {
    auto f = Api().dwmGetWindowAttribute;
    DWORD cloaked = 0;
    // Systems before Windows 8 refuse the attribute.
    known = f && f(window, kDwmCloaked, &cloaked, sizeof cloaked) >= 0;
    return known && cloaked != 0;
}

int WindowDpiAwareness(HWND window) {
    const Entries& api = Api();
    if (!api.getWindowDpiAwarenessContext || !api.getAwarenessFromDpiAwarenessContext) return -1;
    DpiContext context = api.getWindowDpiAwarenessContext(window);
    if (!context) return -1;
    if (api.areDpiAwarenessContextsEqual) {
        if (api.areDpiAwarenessContextsEqual(context, PseudoContext(-4))) return 3;  // per monitor, version 2
        if (api.areDpiAwarenessContextsEqual(context, PseudoContext(-5))) return 4;  // unaware, GDI scaled
    }
    const int awareness = api.getAwarenessFromDpiAwarenessContext(context);
    return awareness >= 0 && awareness <= 2 ? awareness : -1;
}

}  // namespace winsys
