#include "app/restart_elevated.h"

#include <shellapi.h>

#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/native_api.h"

namespace {

constexpr int kTokenElevation = 20;  // TOKEN_INFORMATION_CLASS TokenElevation
constexpr WORD kShieldIcon = 32518;  // IDI_SHIELD, Vista on
constexpr UINT kMiimBitmap = 0x80;   // MIIM_BITMAP, 98 and 2000 on

// The state of this unit: the item's picture while the menus exist, and the seam.
HBITMAP shield = nullptr;
std::string programForTest;
bool notElevatedForTest = false;

bool IsElevated() {
    if (notElevatedForTest) return false;
    HANDLE raw = nullptr;
    if (!sys::OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return false;
    HandleGuard token(raw);
    DWORD elevated = 0, returned = 0;
    return sys::GetTokenInformation(token.get(), kTokenElevation, &elevated, sizeof elevated, &returned) &&
           elevated != 0;
}

// The system's shield as a 16 x 16 picture with its alpha premultiplied, as
// menus take pictures from Vista on; nullptr where the system has none.
HBITMAP ShieldBitmap() {
    HICON icon = static_cast<HICON>(LoadImageA(nullptr, MAKEINTRESOURCEA(kShieldIcon), IMAGE_ICON, 16, 16, LR_SHARED));
    if (!icon) return nullptr;
    BITMAPINFO info = Dib32Info(16, 16);
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (bitmap && dc) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
        SelectObject(dc, old);
    }
    if (dc) DeleteDC(dc);
    return bitmap;
}

}  // namespace

bool CanRestartElevated() { return sys::IsVistaOrLater() && !IsElevated(); }

void SetUpRestartItem(HMENU menu, UINT cmd) {
    if (!CanRestartElevated()) {
        // The separator before it stays: the find-module item stands there too.
        DeleteMenu(menu, cmd, MF_BYCOMMAND);
        return;
    }
    if (!shield) shield = ShieldBitmap();
    if (!shield) return;
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = kMiimBitmap;
    item.hbmpItem = shield;
    SetMenuItemInfoA(menu, cmd, FALSE, &item);
}

void ReleaseRestartItem() {
    if (shield) DeleteObject(shield);
    shield = nullptr;
}

void RestartElevated() {
    if (!CanRestartElevated()) return;
    // Vista on: the NT family, where the wide functions take the program's path as it is.
    auto shellExecuteEx = Wide().ShellExecuteExW;
    if (!shellExecuteEx || !Wide().GetModuleFileNameW) return;
    std::wstring path;
    if (programForTest.empty()) {
        wchar_t own[MAX_PATH + 1] = {};
        if (!Wide().GetModuleFileNameW(nullptr, own, MAX_PATH)) return;
        path = own;
    } else {
        path = ToWide(programForTest);
    }
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof run;
    run.fMask = SEE_MASK_FLAG_DDEWAIT;
    run.hwnd = ui.主窗口;
    run.lpVerb = L"runas";
    run.lpFile = path.c_str();
    run.nShow = SW_SHOWNORMAL;
    // Declined (ERROR_CANCELLED) or failed: this one goes on as it was.
    if (!shellExecuteEx(&run)) return;
    ExitProgram();
}

void SetRestartProgramForTest(const std::string& path) { programForTest = path; }

void TreatAsNotElevatedForTest(bool notElevated) { notElevatedForTest = notElevated; }
