// The process functions that not every Windows has, bound at run time:
// psapi (absent on the 9x family), Tool Help (absent on NT 4.0),
// GetLongPathNameA (absent on Windows 95 and NT 4.0), and what 64-bit Windows
// and Vista added (WoW64, QueryFullProcessImageNameA, EnumProcessModulesEx).
// A function the running system lacks behaves like a call that failed.
// Every one of them is bound at once, with the libraries that hold them
// loaded, on the first call of any; FsRedirectionOff makes that call before
// it turns the redirection off, so no library is ever loaded from the other
// System32 (a 32-bit program on 64-bit Windows would get the 64-bit one).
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
// shell32's ExtractIconExA: the icons of a file, read from the file itself.
// 0 when the file holds none, UINT_MAX when it cannot be read.
UINT ExtractIconExA(LPCSTR file, int index, HICON* large, HICON* small, UINT count);
// The same for a UTF-8 path, in the family's form: the file's first small icon.
UINT ExtractSmallIcon(const std::string& file, HICON* small);
// user32's PrivateExtractIcons (Windows 2000 and later): the first icon of a
// file (UTF-8 path, in the family's form) at `size` pixels, drawn from the
// file's image nearest that size. Same results as ExtractSmallIcon.
bool HasPrivateExtractIcons();
UINT ExtractIconAtSize(const std::string& file, int size, HICON* icon);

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
// The same for a process opened with a right to query it.
bool IsBeyondWow64(HANDLE process);

// GetProcessTimes (NT family): when the process started, as the 64-bit value
// of its FILETIME. False where the system does not say (the 9x family).
bool ProcessCreationTime(HANDLE process, unsigned long long& time);

// EnumProcessModulesEx with LIST_MODULES_64BIT: for the 64-bit build and a
// 32-bit (WoW64) process, that process's 64-bit modules (ntdll.dll and the
// wow64 DLLs). Where the system has no EnumProcessModulesEx, EnumProcessModules,
// which lists only those modules there (and EnumAllProcessModules no more).
BOOL Enum64BitProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* bytesNeeded);

// The file a module of `process` named `path` is, for the 64-bit build, which
// is not redirected: when `process` is a 32-bit (WoW64) one and the module a
// 32-bit module, a path in System32 names the file of that folder's 32-bit
// twin (SysWOW64). Anywhere else `path` itself.
std::string FileAsSeenBy(HANDLE process, const std::string& path, bool module32Bit);

// While it lives, this thread's file reads see the files of `process` as
// that process sees them: when this program is the 32-bit build on 64-bit
// Windows and `process` is a 64-bit process, System32 is not redirected to
// its 32-bit twin. Does nothing anywhere else. Keep it around one read.
class FsRedirectionOff {
public:
    explicit FsRedirectionOff(HANDLE process);
    // For a path that was read from a process found then to be beyond WoW64
    // (IsBeyondWow64): off when `beyondWow64`, whatever runs under that id now.
    explicit FsRedirectionOff(bool beyondWow64);
    // Not by a process id: a live id may name another process by now.
    template <typename T>
    FsRedirectionOff(T) = delete;
    ~FsRedirectionOff();
    FsRedirectionOff(const FsRedirectionOff&) = delete;
    FsRedirectionOff& operator=(const FsRedirectionOff&) = delete;

private:
    void TurnOff();
    void* old_ = nullptr;
    bool off_ = false;
};

}  // namespace sys
