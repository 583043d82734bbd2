// The window functions that not every Windows has, bound at run time: the
// layered-window functions (Windows 2000 and XP), IsHungAppWindow and
// ShowWindowAsync (documented from Windows 2000), the cloaked state of the desktop window manager (Windows 8) and a
// window's DPI awareness (Windows 10 1607). A function the running system
// lacks behaves like a call that failed. None of them sends a message to the
// window's thread.
#pragma once
#include <windows.h>

namespace winsys {

// GWL_EXSTYLE and the flags of the layered-window functions.
constexpr LONG kExLayered = 0x00080000;  // WS_EX_LAYERED
constexpr DWORD kLayeredColourKey = 0x1;  // LWA_COLORKEY
constexpr DWORD kLayeredAlpha = 0x2;      // LWA_ALPHA

// SetLayeredWindowAttributes exists (Windows 2000 and later).
bool HasLayeredWindows();
BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);
// Windows XP and later; false where it does not exist, for a window that is
// not layered, and for one whose picture is given by UpdateLayeredWindow.
BOOL GetLayeredWindowAttributes(HWND window, COLORREF* key, BYTE* alpha, DWORD* flags);

// Restores a minimized window without waiting for its thread: ShowWindowAsync
// (SW_RESTORE) where it exists, otherwise the restore command posted to it.
void RestoreWindowAsync(HWND window);

// IsHungAppWindow where it exists: true when the window's thread has not
// taken its messages for a while. `known` is false where the function is missing.
bool IsHungAppWindow(HWND window, bool& known);

// The desktop window manager hides ("cloaks") a window, as it does the
// windows of another virtual desktop. `known` is false where the system
// cannot say (before Windows 8, or without the window manager).
bool IsCloaked(HWND window, bool& known);

// A window's DPI awareness: 0 unaware, 1 system aware, 2 per-monitor aware,
// 3 per-monitor aware (version 2), 4 unaware with GDI scaling; -1 where the
// system cannot say (before Windows 10 1607, or an awareness it does not name).
int WindowDpiAwareness(HWND window);

}  // namespace winsys
