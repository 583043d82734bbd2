#include "app/dpi.h"

#include "app/os_family.h"

namespace {

// The layout's DPI: set when the main window is created and when its DPI changes.
int layoutDpi = kDesignDpi;

template <typename F>
F User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

// True where the program runs DPI-aware: the NT family from Vista on
// (IsProcessDPIAware) with the manifest's declaration in force. The 9x family
// is never: a system that only says it is Windows 98 lays out as designed.
bool IsDpiAware() {
    if (!IsNtFamily()) return false;
    using IsProcessDpiAwareFn = BOOL(WINAPI*)();
    static const auto aware = User32Function<IsProcessDpiAwareFn>("IsProcessDPIAware");
    return aware && aware();
}

int SystemDpi() {
    using GetDpiForSystemFn = UINT(WINAPI*)();
    static const auto forSystem = User32Function<GetDpiForSystemFn>("GetDpiForSystem");
    if (forSystem) {
        const int dpi = static_cast<int>(forSystem());
        if (dpi > 0) return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kDesignDpi;
}

}  // namespace

int StartupDpi() { return IsDpiAware() ? SystemDpi() : kDesignDpi; }

int DpiOfWindow(HWND window) {
    if (!IsDpiAware()) return kDesignDpi;
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto forWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    const int dpi = forWindow && window ? static_cast<int>(forWindow(window)) : 0;
    return dpi > 0 ? dpi : SystemDpi();
}

int LayoutDpi() { return layoutDpi; }

void SetLayoutDpi(int dpi) { layoutDpi = dpi > 0 ? dpi : kDesignDpi; }

int Scaled(int designed) { return ScaleToDpi(designed, layoutDpi); }

int PictureSize() { return PictureSizeForDpi(layoutDpi); }

int SmallIconSize() {
    if (!IsDpiAware()) return Scaled(16);
    using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
    static const auto forDpi = User32Function<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
    int size = forDpi ? forDpi(SM_CXSMICON, static_cast<UINT>(layoutDpi)) : 0;
    if (size <= 0 && layoutDpi == SystemDpi()) size = GetSystemMetrics(SM_CXSMICON);
    return size > 0 ? size : Scaled(16);
}
