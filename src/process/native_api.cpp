/*
 * Binds ntdll, kernel32, user32 and advapi32 functions by name on first use and wraps each one. A
 * wrapper whose entry is null answers as a failed call would: kNotImplemented for the NT statuses,
 * FALSE, false, 0 or nullptr. All wrappers read the one Entries table through Api(). The process
 * table query grows its buffer until the system accepts it.
 */
#include "process/native_api.h"

#include "app/run_time_binding.h"
#include "text/system_text.h"

namespace {

// What each NT wrapper returns when its function was not bound, so callers handle it like any
// other failing status.
constexpr LONG kNotImplemented = static_cast<LONG>(0xC0000002);  // STATUS_NOT_IMPLEMENTED
constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
constexpr LONG kBufferTooSmall = static_cast<LONG>(0xC0000023);
// The information class passed to NtQuerySystemInformation for the process table.
constexpr ULONG kSystemProcessInformation = 5;
// The table never grows beyond this: a system with a few thousand processes needs a few MB.
constexpr ULONG kMostTableBytes = 64u << 20;

// One pointer per bound function; a null pointer means the running system lacks it, and every
// wrapper checks for that before calling.
struct Entries {
    LONG(WINAPI* ntQueryInformationProcess)(HANDLE, ULONG, void*, ULONG, ULONG*) = nullptr;
    LONG(WINAPI* ntQuerySystemInformation)(ULONG, void*, ULONG, ULONG*) = nullptr;
    LONG(WINAPI* ntWow64QueryInformationProcess64)(HANDLE, ULONG, void*, ULONG, ULONG*) = nullptr;
    LONG(WINAPI* ntWow64ReadVirtualMemory64)(HANDLE, ULONGLONG, void*, ULONGLONG, ULONGLONG*) = nullptr;
    LONG(WINAPI* ntSuspendProcess)(HANDLE) = nullptr;
    LONG(WINAPI* ntResumeProcess)(HANDLE) = nullptr;
    BOOL(WINAPI* getProcessTimes)(HANDLE, FILETIME*, FILETIME*, FILETIME*, FILETIME*) = nullptr;
    DWORD(WINAPI* getGuiResources)(HANDLE, DWORD) = nullptr;
    BOOL(WINAPI* isWow64Process)(HANDLE, BOOL*) = nullptr;
    BOOL(WINAPI* openProcessToken)(HANDLE, DWORD, HANDLE*) = nullptr;
    BOOL(WINAPI* getTokenInformation)(HANDLE, int, void*, DWORD, DWORD*) = nullptr;
    BOOL(WINAPI* lookupAccountSidA)(const char*, PSID, char*, DWORD*, char*, DWORD*, SID_NAME_USE*) = nullptr;
    BOOL(WINAPI* lookupAccountSidW)(const wchar_t*, PSID, wchar_t*, DWORD*, wchar_t*, DWORD*, SID_NAME_USE*) = nullptr;
    DWORD*(WINAPI* getSidSubAuthority)(PSID, DWORD) = nullptr;
    UCHAR*(WINAPI* getSidSubAuthorityCount)(PSID) = nullptr;
    bool vista = false;
};

// Binds everything on the first call and keeps the result for the rest of the run; `bound` is set
// first, so later calls return the same table without binding again.
const Entries& Api() {
    static Entries entries;
    static bool bound = false;
    if (!bound) {
        bound = true;
        HMODULE ntdll = GetModuleHandleA("ntdll.dll");  // absent on the 9x family
        HMODULE kernel = GetModuleHandleA("kernel32.dll");
        HMODULE user = GetModuleHandleA("user32.dll");
        // advapi32.dll stays loaded for the whole run, as an import would.
        HMODULE advapi = LoadLibraryA("advapi32.dll");
        Bind(entries.ntQueryInformationProcess, ntdll, "NtQueryInformationProcess");
        Bind(entries.ntQuerySystemInformation, ntdll, "NtQuerySystemInformation");
        Bind(entries.ntWow64QueryInformationProcess64, ntdll, "NtWow64QueryInformationProcess64");
        Bind(entries.ntWow64ReadVirtualMemory64, ntdll, "NtWow64ReadVirtualMemory64");
        Bind(entries.ntSuspendProcess, ntdll, "NtSuspendProcess");
        Bind(entries.ntResumeProcess, ntdll, "NtResumeProcess");
        Bind(entries.getProcessTimes, kernel, "GetProcessTimes");
        Bind(entries.getGuiResources, user, "GetGuiResources");
        Bind(entries.isWow64Process, kernel, "IsWow64Process");
        Bind(entries.openProcessToken, advapi, "OpenProcessToken");
        Bind(entries.getTokenInformation, advapi, "GetTokenInformation");
        Bind(entries.lookupAccountSidA, advapi, "LookupAccountSidA");
        Bind(entries.lookupAccountSidW, advapi, "LookupAccountSidW");
        Bind(entries.getSidSubAuthority, advapi, "GetSidSubAuthority");
        Bind(entries.getSidSubAuthorityCount, advapi, "GetSidSubAuthorityCount");
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof version;
        // True only on the NT platform with major version 6 or higher; if GetVersionExA fails, it
        // stays false.
        entries.vista = GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
                        version.dwMajorVersion >= 6;
    }
    return entries;
}

}  // namespace

namespace sys {

bool HasNtQueryInformationProcess() { return Api().ntQueryInformationProcess != nullptr; }

LONG NtQueryInformationProcess(HANDLE process, ULONG infoClass, void* info, ULONG bytes, ULONG* returned) {
    auto f = Api().ntQueryInformationProcess;
    return f ? f(process, infoClass, info, bytes, returned) : kNotImplemented;
}

// Starts at 256 KB and retries while the status says the buffer is too small. If the system
// reports needing 300000 bytes, the next try is 300000 + 75000 = 375000; if it reports nothing
// larger than the buffer, the size doubles to 524288. Any other failure, or passing
// kMostTableBytes, gives an empty vector.
std::vector<unsigned char> QuerySystemProcessInformation() {
    auto f = Api().ntQuerySystemInformation;
    std::vector<unsigned char> table;
    if (!f) return table;
    ULONG bytes = 256u << 10;
    while (bytes <= kMostTableBytes) {
        table.assign(bytes, 0);
        ULONG needed = 0;
        const LONG status = f(kSystemProcessInformation, table.data(), bytes, &needed);
        if (status == 0) return table;
        if (status != kInfoLengthMismatch && status != kBufferTooSmall) break;
        // Processes may start before the next call: room for more than was asked.
        const ULONG next = needed > bytes ? needed + needed / 4 : bytes * 2;
        // Stops instead of looping when the computed size would not grow.
        if (next <= bytes) break;
        bytes = next;
    }
    // A failed attempt leaves a filled buffer behind; clearing it makes an empty result the only
    // sign of failure.
    table.clear();
    return table;
}

bool HasWow64Reads64() {
    return Api().ntWow64QueryInformationProcess64 != nullptr && Api().ntWow64ReadVirtualMemory64 != nullptr;
}

LONG NtWow64QueryInformationProcess64(HANDLE process, ULONG infoClass, void* info, ULONG bytes, ULONG* returned) {
    auto f = Api().ntWow64QueryInformationProcess64;
    return f ? f(process, infoClass, info, bytes, returned) : kNotImplemented;
}

// `read` may be null. When the function is missing it receives 0, and otherwise the byte count the
// call reports.
LONG NtWow64ReadVirtualMemory64(HANDLE process, std::uint64_t address, void* buffer, std::uint64_t bytes,
                                std::uint64_t* read) {
    auto f = Api().ntWow64ReadVirtualMemory64;
    ULONGLONG done = 0;
    const LONG status = f ? f(process, address, buffer, bytes, &done) : kNotImplemented;
    if (read) *read = done;
    return status;
}

bool HasSuspendResume() { return Api().ntSuspendProcess != nullptr && Api().ntResumeProcess != nullptr; }

LONG NtSuspendProcess(HANDLE process) {
    auto f = Api().ntSuspendProcess;
    return f ? f(process) : kNotImplemented;
}

LONG NtResumeProcess(HANDLE process) {
    auto f = Api().ntResumeProcess;
    return f ? f(process) : kNotImplemented;
}

bool GetProcessTimes(HANDLE process, FILETIME* created, FILETIME* exited, FILETIME* kernel, FILETIME* user) {
    auto f = Api().getProcessTimes;
    // False both when the function is missing and when the call fails.
    return f && f(process, created, exited, kernel, user);
}

bool QueryIsWow64(HANDLE process, bool& wow64) {
    auto f = Api().isWow64Process;
    BOOL answer = FALSE;
    // A null handle is refused without calling; on any false return `wow64` is left as it was.
    if (!f || !process || !f(process, &answer)) return false;
    wow64 = answer != FALSE;
    return true;
}

bool HasGetGuiResources() { return Api().getGuiResources != nullptr; }

DWORD GetGuiResources(HANDLE process, DWORD flags) {
    auto f = Api().getGuiResources;
    // A missing function reads as 0 objects, which callers cannot tell apart from a real 0;
    // HasGetGuiResources tells them apart.
    return f ? f(process, flags) : 0;
}

BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token) {
    auto f = Api().openProcessToken;
    return f ? f(process, access, token) : FALSE;
}

BOOL GetTokenInformation(HANDLE token, int infoClass, void* info, DWORD bytes, DWORD* returned) {
    auto f = Api().getTokenInformation;
    return f ? f(token, infoClass, info, bytes, returned) : FALSE;
}

// Uses LookupAccountSidW or LookupAccountSidA according to SystemTakesWide and converts the result
// to UTF-8. The null system name asks about the local machine. Each buffer holds 256 characters,
// and a name that does not fit makes the lookup fail, so false is returned.
bool AccountOfSid(PSID sid, std::string& name, std::string& domain) {
    SID_NAME_USE use;
    if (SystemTakesWide()) {
        auto f = Api().lookupAccountSidW;
        wchar_t n[256] = {}, d[256] = {};
        DWORD nChars = 256, dChars = 256;
        if (!f || !f(nullptr, sid, n, &nChars, d, &dChars, &use)) return false;
        // Forces termination at the last slot, so the conversion never reads past the buffer.
        n[255] = d[255] = L'\0';
        name = FromWide(n);
        domain = FromWide(d);
        return true;
    }
    auto f = Api().lookupAccountSidA;
    char n[256] = {}, d[256] = {};
    DWORD nChars = sizeof n, dChars = sizeof d;
    if (!f || !f(nullptr, sid, n, &nChars, d, &dChars, &use)) return false;
    n[255] = d[255] = '\0';
    name = FromAnsi(n);
    domain = FromAnsi(d);
    return true;
}

// nullptr when the function is missing, as when it fails, so callers must check before
// dereferencing.
DWORD* GetSidSubAuthority(PSID sid, DWORD index) {
    auto f = Api().getSidSubAuthority;
    return f ? f(sid, index) : nullptr;
}

UCHAR* GetSidSubAuthorityCount(PSID sid) {
    auto f = Api().getSidSubAuthorityCount;
    return f ? f(sid) : nullptr;
}

// Read from the version test that Api() made once.
bool IsVistaOrLater() { return Api().vista; }

}  // namespace sys
