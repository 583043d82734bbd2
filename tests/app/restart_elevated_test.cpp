#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/restart_elevated.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"

namespace {

// Wine runs every program elevated: the tests of the item take the token
// as not elevated (a seam), except the first, which asks the system.
class RestartElevatedTest : public testing::Test {
protected:
    void TearDown() override {
        SetRestartProgramForTest(std::string());
        TreatAsNotElevatedForTest(false);
        CloseMainWindow();
    }
    // Starts the main window; with `notElevated` its token counts as not elevated.
    void Start(bool notElevated) {
        TreatAsNotElevatedForTest(notElevated);
        ASSERT_NE(StartMainWindow(), nullptr);
    }
};

bool IsVista() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 6;
}

bool TokenElevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    DWORD elevated = 0, size = 0;
    const BOOL known =
        GetTokenInformation(token, static_cast<TOKEN_INFORMATION_CLASS>(20), &elevated, sizeof elevated, &size);
    CloseHandle(token);
    return known && elevated;
}

bool HasItem() {
    return GetMenuState(ui.进程管理菜单, CmdRestartElevated, MF_BYCOMMAND) != static_cast<UINT>(-1);
}

// The ids of the running processes of an executable name.
std::vector<DWORD> ProcessesNamed(const char* name) {
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        std::string exe = entry.szExeFile;
        exe = exe.substr(exe.find_last_of('\\') + 1);
        if (lstrcmpiA(exe.c_str(), name) == 0) ids.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return ids;
}

TEST_F(RestartElevatedTest, TheItemOnlyOnVistaWithoutElevation) {
    Start(false);
    EXPECT_EQ(HasItem(), IsVista() && !TokenElevated());
}

TEST_F(RestartElevatedTest, TheItemWithItsShield) {
    Start(true);
    EXPECT_EQ(HasItem(), IsVista()) << "the 9x family and systems before Vista have none";
    if (!HasItem()) GTEST_SKIP() << "older than Vista: no item";
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = 0x80;  // MIIM_BITMAP
    ASSERT_TRUE(GetMenuItemInfoA(ui.进程管理菜单, CmdRestartElevated, FALSE, &item));
    if (LoadImageA(nullptr, MAKEINTRESOURCEA(32518), IMAGE_ICON, 16, 16, LR_SHARED)) {
        EXPECT_NE(item.hbmpItem, nullptr) << "the shield beside the item";
    }
}

TEST_F(RestartElevatedTest, StartsTheProgramAgainAndCloses) {
    Start(true);
    if (!IsVista()) GTEST_SKIP() << "older than Vista: no item";
    // A stand-in for the program, so that the test does not start itself.
    const std::vector<DWORD> before = ProcessesNamed("fixture_idle.exe");
    SetRestartProgramForTest(BesideTest("fixture_idle.exe"));
    ChooseMenu(CmdRestartElevated);
    EXPECT_FALSE(IsWindow(ui.主窗口)) << "this one closed";
    std::vector<DWORD> started;
    EXPECT_TRUE(PumpUntil([&] {
        started.clear();
        for (DWORD id : ProcessesNamed("fixture_idle.exe"))
            if (std::find(before.begin(), before.end(), id) == before.end()) started.push_back(id);
        return !started.empty();
    })) << "the program started again";
    for (DWORD id : started) {
        HANDLE p = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        if (p) {
            TerminateProcess(p, 0);
            WaitForSingleObject(p, 5000);
            CloseHandle(p);
        }
    }
}

TEST_F(RestartElevatedTest, WhenItCannotStartNothingChanges) {
    Start(true);
    if (!IsVista()) GTEST_SKIP() << "older than Vista: no item";
    // A refused start (as when the user declines the system's question): this one goes on.
    SetRestartProgramForTest(BesideTest("no_such_program_here.exe"));
    HWND window = ui.主窗口;
    {
        ModalAnswer anyBox(0, 3000);  // the system may say it found no such file
        ChooseMenu(CmdRestartElevated);
        anyBox.Wait();
    }
    Pump(200);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(ui.主窗口, window);
}

}  // namespace
