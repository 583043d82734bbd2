// What the compiler's start-up and exception support ask of the system,
// answered so that tarnwick.exe loads on every 32-bit Windows, 95/98/Me and
// NT 4.0 included, and tarnwick64.exe on every 64-bit Windows from XP x64 on.
// Linked into the two programs only.
//
// 1. Tarnwick runs on one thread. The C++ runtime's exception support asks for
//    a few thread primitives; answering them here keeps the thread library, and
//    the kernel functions it imports that Windows 98 and NT 4.0 (32-bit) or
//    Windows XP x64 (GetTickCount64) lack, out of the program.
// 2. The start-up code looks for a shared unwinder DLL through the wide
//    GetModuleHandleW and LoadLibraryW, which the 9x family only stubs. Their
//    import slots are filled here with ANSI versions. Every 64-bit Windows
//    has both, so the 64-bit program imports them as they are.
#include <windows.h>

#include <cstdint>
#include <string>

extern "C" {

typedef long tw_once_t;
typedef std::intptr_t tw_mutex_t;
typedef unsigned tw_key_t;

int pthread_once(tw_once_t* once, void (*init)(void)) {
    if (*once == 0) {
        *once = 1;
        init();
    }
    return 0;
}

int pthread_mutex_init(tw_mutex_t*, const void*) { return 0; }
int pthread_mutex_destroy(tw_mutex_t*) { return 0; }
int pthread_mutex_lock(tw_mutex_t*) { return 0; }
int pthread_mutex_unlock(tw_mutex_t*) { return 0; }

static void* keyValues[64];
static unsigned keyCount;

int pthread_key_create(tw_key_t* key, void (*)(void*)) {
    if (keyCount >= sizeof keyValues / sizeof keyValues[0]) return 11;  // EAGAIN
    *key = keyCount++;
    return 0;
}

void* pthread_getspecific(tw_key_t key) { return key < keyCount ? keyValues[key] : nullptr; }

int pthread_setspecific(tw_key_t key, const void* value) {
    if (key >= keyCount) return 22;  // EINVAL
    keyValues[key] = const_cast<void*>(value);
    return 0;
}

}  // extern "C"

#ifndef _WIN64
namespace {

std::string Narrow(LPCWSTR text) {
    if (!text) return std::string();
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, &out[0], n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

HMODULE WINAPI ModuleHandleOfWideName(LPCWSTR name) {
    return name ? GetModuleHandleA(Narrow(name).c_str()) : GetModuleHandleA(nullptr);
}

HMODULE WINAPI LoadLibraryOfWideName(LPCWSTR name) { return LoadLibraryA(Narrow(name).c_str()); }

}  // namespace

extern "C" {
// The import slots that the start-up code calls through.
HMODULE(WINAPI* twGetModuleHandleWSlot)(LPCWSTR) __asm__("__imp__GetModuleHandleW@4") = ModuleHandleOfWideName;
HMODULE(WINAPI* twLoadLibraryWSlot)(LPCWSTR) __asm__("__imp__LoadLibraryW@4") = LoadLibraryOfWideName;
}
#endif
