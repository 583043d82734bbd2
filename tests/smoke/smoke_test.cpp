// Starts the built program (tarnwick.exe or tarnwick64.exe; under the 9x family
// its copy set to Windows 98) as a user would and checks what a user sees
// first: the main window, its title and height, and a clean exit.
#include <gtest/gtest.h>

#include "harness.h"

namespace {

struct Found {
    DWORD pid;
    HWND hwnd;
};

BOOL CALLBACK FindMain(HWND hwnd, LPARAM lp) {
    auto* f = reinterpret_cast<Found*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char title[128] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    // The window is shown once start-up has laid it out and filled it.
    if (pid == f->pid && lstrcmpA(title, "Tarnwick-Process Brellix 1.6") == 0 && IsWindowVisible(hwnd)) {
        f->hwnd = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForMainWindow(DWORD pid) {
    Found f{pid, nullptr};
    PumpUntil([&] {
        EnumWindows(FindMain, reinterpret_cast<LPARAM>(&f));
        return f.hwnd != nullptr;
    }, 20000);
    return f.hwnd;
}

TEST(Smoke, StartsShowsItsWindowAndClosesWithCodeZero) {
    FixtureProcess app(ProgramExe(true));
    ASSERT_TRUE(app.started());
    HWND hwnd = WaitForMainWindow(app.pid());
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    RECT rc{};
    GetClientRect(hwnd, &rc);
    EXPECT_EQ(rc.bottom - rc.top, 435);
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(app.Exited(20000));
    DWORD code = 1;
    GetExitCodeProcess(app.handle(), &code);
    EXPECT_EQ(code, 0u);
}

TEST(Smoke, ExitWithTheFindWindowOpenEndsWithCodeZero) {
    FixtureProcess app(ProgramExe(true));
    ASSERT_TRUE(app.started());
    HWND hwnd = WaitForMainWindow(app.pid());
    ASSERT_NE(hwnd, nullptr);
    PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(202, 0), 0);  // "查找(&F)"
    Sleep(300);
    PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(105, 0), 0);  // "退出(&X)"
    ASSERT_TRUE(app.Exited(20000));
    DWORD code = 1;
    GetExitCodeProcess(app.handle(), &code);
    EXPECT_EQ(code, 0u);
}

}  // namespace
