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

// The same reads with their texts in UTF-8, in the family's form (the wide
// functions on the NT family, where a path may hold any character). `chars`
// is the buffer's size in characters, as the calls take it.
// The module's file name, up to its first NUL; false when the call failed.
bool ModuleFileName(HANDLE process, HMODULE module, DWORD chars, std::string& name);
// The long form of `path` and its length in characters; 0 when it failed or
// did not fit `chars`.
DWORD LongPathName(const std::string& path, DWORD chars, std::string& longPath);
// The process's image path (QueryFullProcessImageName, Vista on) and its
// length in characters; 0 when it failed or did not fit `chars`.
DWORD FullProcessImageName(HANDLE process, DWORD chars, std::string& path);
// The length of a UTF-8 text in the family's characters (UTF-16 units, or bytes
// of the ANSI code page).
size_t SystemLength(const std::string& text);
// The longest start of `text` of at most `chars` of the family's characters
// that splits no character.
std::string CutToSystemLength(const std::string& text, size_t chars);

// Vista and later: the right that elevated and system processes still grant
// to a program without administrator rights, and what it can read.
constexpr DWORD kProcessQueryLimited = 0x1000;  // PROCESS_QUERY_LIMITED_INFORMATION
bool HasQueryFullProcessImageName();
BOOL QueryFullProcessImageNameA(HANDLE process, DWORD flags, LPSTR name, DWORD* size);

// EnumProcessModulesEx with LIST_MODULES_ALL where the system has it (a
// 64-bit caller then sees a 32-bit process's own modules too), otherwise
// EnumProcessModules.
BOOL EnumAllProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* bytesNeeded);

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
