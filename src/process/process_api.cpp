/*
 * Binds the optional process, module, icon, path and WoW64 functions into one static Entries the
 * first time Api runs. They come from psapi.dll, shell32.dll, kernel32.dll and user32.dll. The sys
 * wrappers call through those pointers, and a null pointer gives that function's failure value:
 * FALSE, 0, INVALID_HANDLE_VALUE or UINT_MAX. The UTF-8 helpers take the wide function from Wide()
 * or the bound ANSI one, depending on whether SystemText or SystemBuffer is wide, and turn the
 * result back into UTF-8. The WoW64 checks rest on selfUnderWow64, which is worked out once while
 * binding, and FsRedirectionOff depends on it too.
 */
#include "process/process_api.h"

#include <climits>
#include <cstring>

#include "app/run_time_binding.h"
#include "process/wow64_paths.h"
#include "text/system_text.h"
#include "text/utf8.h"
#include "text/wide_api.h"

namespace {

// The entry points, looked up once; a null entry is a function the system lacks.
struct Entries {
    BOOL(WINAPI* enumProcesses)(DWORD*, DWORD, DWORD*) = nullptr;
    BOOL(WINAPI* enumProcessModules)(HANDLE, HMODULE*, DWORD, DWORD*) = nullptr;
    DWORD(WINAPI* getModuleFileNameExA)(HANDLE, HMODULE, LPSTR, DWORD) = nullptr;
    BOOL(WINAPI* getProcessMemoryInfo)(HANDLE, PROCESS_MEMORY_COUNTERS*, DWORD) = nullptr;
    HANDLE(WINAPI* createToolhelp32Snapshot)(DWORD, DWORD) = nullptr;
    BOOL(WINAPI* process32First)(HANDLE, PROCESSENTRY32*) = nullptr;
    BOOL(WINAPI* process32Next)(HANDLE, PROCESSENTRY32*) = nullptr;
    BOOL(WINAPI* module32First)(HANDLE, MODULEENTRY32*) = nullptr;
    BOOL(WINAPI* module32Next)(HANDLE, MODULEENTRY32*) = nullptr;
    BOOL(WINAPI* thread32First)(HANDLE, THREADENTRY32*) = nullptr;
    BOOL(WINAPI* thread32Next)(HANDLE, THREADENTRY32*) = nullptr;
    DWORD(WINAPI* getLongPathNameA)(LPCSTR, LPSTR, DWORD) = nullptr;
    UINT(WINAPI* extractIconExA)(LPCSTR, int, HICON*, HICON*, UINT) = nullptr;
    UINT(WINAPI* privateExtractIconsA)(LPCSTR, int, int, int, HICON*, UINT*, UINT, UINT) = nullptr;
    UINT(WINAPI* privateExtractIconsW)(LPCWSTR, int, int, int, HICON*, UINT*, UINT, UINT) = nullptr;
    BOOL(WINAPI* queryFullProcessImageNameA)(HANDLE, DWORD, LPSTR, DWORD*) = nullptr;
    BOOL(WINAPI* enumProcessModulesEx)(HANDLE, HMODULE*, DWORD, DWORD*, DWORD) = nullptr;
    BOOL(WINAPI* getProcessTimes)(HANDLE, FILETIME*, FILETIME*, FILETIME*, FILETIME*) = nullptr;
    BOOL(WINAPI* isWow64Process)(HANDLE, BOOL*) = nullptr;
    BOOL(WINAPI* wow64DisableFsRedirection)(void**) = nullptr;
    BOOL(WINAPI* wow64RevertFsRedirection)(void*) = nullptr;
    UINT(WINAPI* getSystemWow64DirectoryA)(LPSTR, UINT) = nullptr;
    // Whether this program itself runs under WoW64. It is set once in Api and read by
    // RunsUnderWow64, HandleIsBeyondWow64, FileAsSeenBy and FsRedirectionOff.
    bool selfUnderWow64 = false;
};

// Filter values passed as the last argument of EnumProcessModulesEx.
constexpr DWORD kListModules64Bit = 0x02;  // LIST_MODULES_64BIT
constexpr DWORD kListModulesAll = 0x03;    // LIST_MODULES_ALL

const Entries& Api() {
    static Entries entries;
    // bound is set before the lookups start, so they run only once. Later calls return the same
    // entries, null ones included.
    static bool bound = false;
    if (!bound) {
        bound = true;
        // psapi.dll and shell32.dll stay loaded for the whole run, as imports would.
        HMODULE psapi = LoadLibraryA("psapi.dll");
        HMODULE shell = LoadLibraryA("shell32.dll");
        // kernel32.dll is loaded in every Win32 process, so its handle is taken without loading it
        // again.
        HMODULE kernel = GetModuleHandleA("kernel32.dll");
        Bind(entries.enumProcesses, psapi, "EnumProcesses");
        Bind(entries.enumProcessModules, psapi, "EnumProcessModules");
        Bind(entries.getModuleFileNameExA, psapi, "GetModuleFileNameExA");
        Bind(entries.getProcessMemoryInfo, psapi, "GetProcessMemoryInfo");
        Bind(entries.createToolhelp32Snapshot, kernel, "CreateToolhelp32Snapshot");
        Bind(entries.process32First, kernel, "Process32First");
        Bind(entries.process32Next, kernel, "Process32Next");
        Bind(entries.module32First, kernel, "Module32First");
        Bind(entries.module32Next, kernel, "Module32Next");
        Bind(entries.thread32First, kernel, "Thread32First");
        Bind(entries.thread32Next, kernel, "Thread32Next");
        Bind(entries.getLongPathNameA, kernel, "GetLongPathNameA");
        Bind(entries.extractIconExA, shell, "ExtractIconExA");
        Bind(entries.privateExtractIconsA, GetModuleHandleA("user32.dll"), "PrivateExtractIconsA");
        Bind(entries.privateExtractIconsW, GetModuleHandleA("user32.dll"), "PrivateExtractIconsW");
        Bind(entries.queryFullProcessImageNameA, kernel, "QueryFullProcessImageNameA");
        Bind(entries.enumProcessModulesEx, psapi, "EnumProcessModulesEx");
        // When psapi.dll gives no EnumProcessModulesEx, the K32-prefixed export of kernel32.dll is
        // tried in its place.
        if (!entries.enumProcessModulesEx) Bind(entries.enumProcessModulesEx, kernel, "K32EnumProcessModulesEx");
        Bind(entries.getProcessTimes, kernel, "GetProcessTimes");
        Bind(entries.isWow64Process, kernel, "IsWow64Process");
        Bind(entries.wow64DisableFsRedirection, kernel, "Wow64DisableWow64FsRedirection");
        Bind(entries.wow64RevertFsRedirection, kernel, "Wow64RevertWow64FsRedirection");
        Bind(entries.getSystemWow64DirectoryA, kernel, "GetSystemWow64DirectoryA");
        BOOL wow64 = FALSE;
        // A missing IsWow64Process, or a call that fails, counts as not running under WoW64.
        entries.selfUnderWow64 =
            entries.isWow64Process && entries.isWow64Process(GetCurrentProcess(), &wow64) && wow64;
    }
    return entries;
}

}  // namespace

namespace sys {

// Each wrapper from here calls the bound function. When the system lacks it, the wrapper returns
// that function's own failure value without calling anything.
BOOL EnumProcesses(DWORD* ids, DWORD bytes, DWORD* bytesReturned) {
    auto f = Api().enumProcesses;
    return f ? f(ids, bytes, bytesReturned) : FALSE;
}

BOOL EnumProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* bytesNeeded) {
    auto f = Api().enumProcessModules;
    return f ? f(process, modules, bytes, bytesNeeded) : FALSE;
}

DWORD GetModuleFileNameExA(HANDLE process, HMODULE module, LPSTR name, DWORD size) {
    auto f = Api().getModuleFileNameExA;
    return f ? f(process, module, name, size) : 0;
}

BOOL GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS* counters, DWORD bytes) {
    auto f = Api().getProcessMemoryInfo;
    return f ? f(process, counters, bytes) : FALSE;
}

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId) {
    auto f = Api().createToolhelp32Snapshot;
    return f ? f(flags, processId) : INVALID_HANDLE_VALUE;
}

BOOL Process32First(HANDLE snapshot, PROCESSENTRY32* entry) {
    auto f = Api().process32First;
    return f ? f(snapshot, entry) : FALSE;
}

BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32* entry) {
    auto f = Api().process32Next;
    return f ? f(snapshot, entry) : FALSE;
}

BOOL Module32First(HANDLE snapshot, MODULEENTRY32* entry) {
    auto f = Api().module32First;
    return f ? f(snapshot, entry) : FALSE;
}

BOOL Module32Next(HANDLE snapshot, MODULEENTRY32* entry) {
    auto f = Api().module32Next;
    return f ? f(snapshot, entry) : FALSE;
}

BOOL Thread32First(HANDLE snapshot, THREADENTRY32* entry) {
    auto f = Api().thread32First;
    return f ? f(snapshot, entry) : FALSE;
}

BOOL Thread32Next(HANDLE snapshot, THREADENTRY32* entry) {
    auto f = Api().thread32Next;
    return f ? f(snapshot, entry) : FALSE;
}

DWORD GetLongPathNameA(LPCSTR shortPath, LPSTR longPath, DWORD size) {
    auto f = Api().getLongPathNameA;
    return f ? f(shortPath, longPath, size) : 0;
}

UINT ExtractIconExA(LPCSTR file, int index, HICON* large, HICON* small, UINT count) {
    auto f = Api().extractIconExA;
    // A missing function reports UINT_MAX, the same result as a file that cannot be read.
    return f ? f(file, index, large, small, count) : UINT_MAX;
}

UINT ExtractSmallIcon(const std::string& file, HICON* small) {
    SystemText path(file);
    // An ANSI path goes through the bound ExtractIconExA and a wide one through
    // Wide().ExtractIconExW. Either way the call asks for one small icon at index 0 and no large
    // one.
    if (!path.wide()) return sys::ExtractIconExA(path.a(), 0, nullptr, small, 1);
    auto f = Wide().ExtractIconExW;
    return f ? f(path.w(), 0, nullptr, small, 1) : UINT_MAX;
}

bool HasPrivateExtractIcons() { return Api().privateExtractIconsA != nullptr; }

UINT ExtractIconAtSize(const std::string& file, int size, HICON* icon) {
    // The call writes the icon's resource id here; the id is not used.
    UINT id = 0;
    SystemText path(file);
    if (path.wide()) {
        auto f = Api().privateExtractIconsW;
        return f ? f(path.w(), 0, size, size, icon, &id, 1, 0) : UINT_MAX;
    }
    auto f = Api().privateExtractIconsA;
    return f ? f(path.a(), 0, size, size, icon, &id, 1, 0) : UINT_MAX;
}

bool HasQueryFullProcessImageName() { return Api().queryFullProcessImageNameA != nullptr; }

BOOL QueryFullProcessImageNameA(HANDLE process, DWORD flags, LPSTR name, DWORD* size) {
    auto f = Api().queryFullProcessImageNameA;
    return f ? f(process, flags, name, size) : FALSE;
}

bool ModuleFileName(HANDLE process, HMODULE module, DWORD chars, std::string& name) {
    // The buffer holds one character more than the chars passed to the call, so a terminator
    // always fits after what the call writes.
    SystemBuffer buf(static_cast<int>(chars) + 1);
    DWORD n;
    if (buf.wide()) {
        auto f = Wide().GetModuleFileNameExW;
        n = f ? f(process, module, buf.w(), chars) : 0;
    } else {
        n = sys::GetModuleFileNameExA(process, module, buf.a(), chars);
    }
    // A return of 0 means the call failed and leaves name unchanged.
    if (n == 0) return false;
    name = buf.text();
    return true;
}

DWORD LongPathName(const std::string& path, DWORD chars, std::string& longPath) {
    SystemText in(path);
    SystemBuffer buf(static_cast<int>(chars) + 1);
    DWORD n;
    if (in.wide()) {
        auto f = Wide().GetLongPathNameW;
        n = f ? f(in.w(), buf.w(), chars) : 0;
    } else {
        n = sys::GetLongPathNameA(in.a(), buf.a(), chars);
    }
    // A result of chars or more is the size the long path would need, so it did not fit. For
    // example, with chars 255 a 300-character long path returns 301 and is rejected, leaving
    // longPath unchanged.
    if (n == 0 || n >= chars) return 0;
    longPath = buf.text();
    return n;
}

DWORD FullProcessImageName(HANDLE process, DWORD chars, std::string& path) {
    SystemBuffer buf(static_cast<int>(chars) + 1);
    // size goes in as the buffer's size in characters, and the call replaces it with the count it
    // wrote, not counting the terminator.
    DWORD size = chars;
    BOOL ok;
    if (buf.wide()) {
        auto f = Wide().QueryFullProcessImageNameW;
        ok = f ? f(process, 0, buf.w(), &size) : FALSE;
    } else {
        ok = sys::QueryFullProcessImageNameA(process, 0, buf.a(), &size);
    }
    // A path that fills chars or more counts as not fitting, so path is written only for a
    // complete result.
    if (!ok || size == 0 || size >= chars) return 0;
    path = buf.text();
    return size;
}

size_t SystemLength(const std::string& text) {
    return SystemTakesWide() ? Utf8ToUtf16(text).size() : ToAnsi(text).size();
}

std::string CutToSystemLength(const std::string& text, size_t chars) {
    if (SystemTakesWide()) {
        std::u16string wide = Utf8ToUtf16(text);
        if (wide.size() <= chars) return text;
        size_t end = chars;
        // A cut that would end on a high surrogate (0xD800 to 0xDBFF) drops it, so no half pair is
        // kept. With chars 3 and units A, B, high, low, only A and B remain.
        if (end > 0 && wide[end - 1] >= 0xD800 && wide[end - 1] <= 0xDBFF) --end;  // not half a pair
        return Utf16ToUtf8(wide.substr(0, end));
    }
    const std::string ansi = ToAnsi(text);
    size_t end = 0;
    // Steps over whole characters, two bytes for a DBCS lead byte, and stops before a character
    // that would pass chars or the end of the text. With chars 3, bytes a, lead, trail give end 3,
    // while bytes a, b, lead, trail stop at end 2.
    while (end < ansi.size()) {
        size_t next = end + (IsDBCSLeadByte(static_cast<BYTE>(ansi[end])) ? 2 : 1);
        if (next > chars || next > ansi.size()) break;
        end = next;
    }
    return FromAnsi(ansi.substr(0, end));
}

BOOL EnumAllProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* bytesNeeded) {
    auto f = Api().enumProcessModulesEx;
    // Without EnumProcessModulesEx, this function and Enum64BitProcessModules make the same
    // EnumProcessModules call.
    return f ? f(process, modules, bytes, bytesNeeded, kListModulesAll)
             : sys::EnumProcessModules(process, modules, bytes, bytesNeeded);
}

BOOL Enum64BitProcessModules(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* bytesNeeded) {
    auto f = Api().enumProcessModulesEx;
    return f ? f(process, modules, bytes, bytesNeeded, kListModules64Bit)
             : sys::EnumProcessModules(process, modules, bytes, bytesNeeded);
}

bool IsWow64(HANDLE process) {
    auto f = Api().isWow64Process;
    BOOL wow64 = FALSE;
    // A missing function or a failed call gives false.
    return f && f(process, &wow64) && wow64;
}

bool RunsUnderWow64() { return Api().selfUnderWow64; }

namespace {

// This program runs under WoW64 and `process` is known to be a 64-bit process.
bool HandleIsBeyondWow64(HANDLE process) {
    const Entries& api = Api();
    BOOL wow64 = TRUE;
    // selfUnderWow64 can only be true if isWow64Process was bound and succeeded, so the pointer is
    // called here without a null check.
    return api.selfUnderWow64 && process && api.isWow64Process(process, &wow64) && !wow64;
}

}  // namespace

std::string FileAsSeenBy(HANDLE process, const std::string& path, bool module32Bit) {
    const Entries& api = Api();
    // path comes back untouched unless four things hold: the module is 32-bit, this program is not
    // under WoW64, the system has a WoW64 folder, and the process runs under WoW64.
    if (!module32Bit || api.selfUnderWow64 || !api.getSystemWow64DirectoryA || !IsWow64(process)) return path;
    char system[MAX_PATH + 1] = {};
    char twin[MAX_PATH + 1] = {};
    UINT n = GetSystemDirectoryA(system, MAX_PATH);
    UINT m = api.getSystemWow64DirectoryA(twin, MAX_PATH);
    // When either folder cannot be read or fills MAX_PATH, path comes back unchanged.
    if (n == 0 || n >= MAX_PATH || m == 0 || m >= MAX_PATH) return path;
    // The system's folders in the program's UTF-8.
    return Wow64ModuleFile(path, module32Bit, FromAnsi(system, n), FromAnsi(twin, m));
}

FsRedirectionOff::FsRedirectionOff(HANDLE process) {
    if (HandleIsBeyondWow64(process)) TurnOff();
}

bool IsBeyondWow64(DWORD processId) {
    if (!Api().selfUnderWow64) return false;
    // The limited right where the system has it (Vista on), the full one on XP x64.
    HANDLE process = OpenProcess(kProcessQueryLimited, FALSE, processId);
    if (!process) process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
    if (!process) return false;
    bool beyond = HandleIsBeyondWow64(process);
    // The handle serves only this one query, so it is closed before returning.
    CloseHandle(process);
    return beyond;
}

bool IsBeyondWow64(HANDLE process) { return HandleIsBeyondWow64(process); }

bool ProcessCreationTime(HANDLE process, unsigned long long& time) {
    auto f = Api().getProcessTimes;
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!f || !process || !f(process, &created, &exited, &kernel, &user)) return false;
    // The two 32-bit halves join into one 64-bit count, and a zero time counts as not known.
    time = (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    return time != 0;
}

FsRedirectionOff::FsRedirectionOff(bool beyondWow64) {
    // Unlike the handle form, this asks nothing of any process; it needs only the earlier answer
    // and whether this program runs under WoW64.
    if (beyondWow64 && Api().selfUnderWow64) TurnOff();
}

void FsRedirectionOff::TurnOff() {
    const Entries& api = Api();
    // off_ records whether disabling succeeded, so the destructor reverts only a redirection that
    // was actually turned off, passing back the old_ value.
    if (api.wow64DisableFsRedirection && api.wow64RevertFsRedirection)
        off_ = api.wow64DisableFsRedirection(&old_) != FALSE;
}

FsRedirectionOff::~FsRedirectionOff() {
    if (off_) Api().wow64RevertFsRedirection(old_);
}

}  // namespace sys
