// The process functions that not every Windows has, bound at run time:
// psapi (absent on the 9x family), Tool Help (absent on NT 4.0),
// GetLongPathNameA (absent on Windows 95 and NT 4.0), and what 64-bit Windows
// and Vista added (WoW64, QueryFullProcessImageNameA, EnumProcessModulesEx).
// A function the running system lacks behaves like a call that failed.
#pragma once
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

namespace sys {

BOOL EnumProcesses(DWORD* ids, DWORD bytes, DWORD* bytesReturned);
BOOL EnumProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* bytesNeeded);
DWORD GetModuleFileNameExA(HANDLE process, HMODULE module, LPSTR name, DWORD size);
BOOL GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS* counters, DWORD bytes);

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);  // INVALID_HANDLE_VALUE on failure
BOOL Process32First(HANDLE snapshot, PROCESSENTRY32* entry);
BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32* entry);
BOOL Module32First(HANDLE snapshot, MODULEENTRY32* entry);
BOOL Module32Next(HANDLE snapshot, MODULEENTRY32* entry);
BOOL Thread32First(HANDLE snapshot, THREADENTRY32* entry);
BOOL Thread32Next(HANDLE snapshot, THREADENTRY32* entry);

DWORD GetLongPathNameA(LPCSTR shortPath, LPSTR longPath, DWORD size);

// Vista and later: the right that elevated and system processes still grant
// to a program without administrator rights, and what it can read.
constexpr DWORD kProcessQueryLimited = 0x1000;  // PROCESS_QUERY_LIMITED_INFORMATION
bool HasQueryFullProcessImageName();
BOOL QueryFullProcessImageNameA(HANDLE process, DWORD flags, LPSTR name, DWORD* size);

// EnumProcessModulesEx with LIST_MODULES_ALL where the system has it (a
// 64-bit caller then sees a 32-bit process's own modules too), otherwise
// EnumProcessModules.
BOOL EnumAllProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* bytesNeeded);

// Every process as NtQuerySystemInformation (SystemProcessInformation) of
// ntdll gives it in one call: id, parent id, creation time and processor
// time. False when the system has no such call or it fails.
struct SystemProcess {
    DWORD id = 0;
    DWORD parentId = 0;
    ULONGLONG created = 0;  // 100 ns since 1601; 0 when not given
    ULONGLONG cpuTime = 0;  // kernel + user time, 100 ns
    DWORD threads = 0;
};
bool ReadSystemProcesses(std::vector<SystemProcess>& processes);

// True when `process` runs under WoW64 (a 32-bit process on 64-bit Windows).
bool IsWow64(HANDLE process);
// True when this program is 32-bit and runs on 64-bit Windows.
bool RunsUnderWow64();
// True when this program is 32-bit on 64-bit Windows and the process
// `processId` is a 64-bit one (asked through a handle of its own).
bool IsBeyondWow64(DWORD processId);

// The file a 32-bit (WoW64) process means by `path`, for the 64-bit build,
// which is not redirected: a path in System32 names the file of that folder's
// 32-bit twin (SysWOW64). Anywhere else `path` itself.
std::string FileAsSeenBy(HANDLE process, const std::string& path);

// While it lives, this thread's file reads see the files of `process` as
// that process sees them: when this program is the 32-bit build on 64-bit
// Windows and `process` is a 64-bit process, System32 is not redirected to
// its 32-bit twin. Does nothing anywhere else. Keep it around one read.
class FsRedirectionOff {
public:
    explicit FsRedirectionOff(HANDLE process);
    // The process by id, asked through a handle of its own.
    explicit FsRedirectionOff(DWORD processId);
    ~FsRedirectionOff();
    FsRedirectionOff(const FsRedirectionOff&) = delete;
    FsRedirectionOff& operator=(const FsRedirectionOff&) = delete;

private:
    void TurnOff();
    void* old_ = nullptr;
    bool off_ = false;
};

}  // namespace sys
