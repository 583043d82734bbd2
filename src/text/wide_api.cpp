#include "text/wide_api.h"

#include "text/system_text.h"

namespace {

template <typename F>
void Bind(F& slot, HMODULE module, const char* name) {
    slot = module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

HMODULE Module(const char* name) {
    // Loaded once for the whole run, as an import would be.
    HMODULE m = GetModuleHandleA(name);
    return m ? m : LoadLibraryA(name);
}

}  // namespace

const WideApi& Wide() {
    static WideApi api;
    static bool bound = false;
    if (!bound) {
        bound = true;
        if (!SystemTakesWide()) return api;  // the 9x family: its stubs stay unused
        const HMODULE user32 = Module("user32.dll"), kernel32 = Module("kernel32.dll"), gdi32 = Module("gdi32.dll"),
                      shell32 = Module("shell32.dll"), comdlg32 = Module("comdlg32.dll"),
                      version = Module("version.dll"), psapi = Module("psapi.dll");
        (void)user32, (void)kernel32, (void)gdi32, (void)shell32, (void)comdlg32, (void)version, (void)psapi;
#define TW_WIDE_BIND(dll, name) Bind(api.name, dll, #name);
        TW_WIDE_FUNCTIONS(TW_WIDE_BIND)
#undef TW_WIDE_BIND
        if (!api.GetModuleFileNameExW) Bind(api.GetModuleFileNameExW, kernel32, "K32GetModuleFileNameExW");
#ifdef _WIN64
        Bind(api.SetWindowLongPtrW, user32, "SetWindowLongPtrW");
        Bind(api.GetWindowLongPtrW, user32, "GetWindowLongPtrW");
#else
        Bind(api.SetWindowLongPtrW, user32, "SetWindowLongW");
        Bind(api.GetWindowLongPtrW, user32, "GetWindowLongW");
#endif
    }
    return api;
}

LRESULT DefWindowProcText(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    return SystemTakesWide() ? Wide().DefWindowProcW(window, msg, wp, lp) : DefWindowProcA(window, msg, wp, lp);
}

LRESULT CallWindowProcText(WNDPROC proc, HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    return SystemTakesWide() ? Wide().CallWindowProcW(proc, window, msg, wp, lp)
                             : CallWindowProcA(proc, window, msg, wp, lp);
}

WNDPROC SubclassWindowText(HWND window, WNDPROC proc) {
    const auto value = reinterpret_cast<LONG_PTR>(proc);
    return reinterpret_cast<WNDPROC>(SystemTakesWide() ? Wide().SetWindowLongPtrW(window, GWLP_WNDPROC, value)
                                                       : SetWindowLongPtrA(window, GWLP_WNDPROC, value));
}
