#include "process/process_api.h"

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
};

template <typename F>
void Bind(F& slot, HMODULE module, const char* name) {
    slot = module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

const Entries& Api() {
    static Entries entries;
    static bool bound = false;
    if (!bound) {
        bound = true;
        // psapi.dll stays loaded for the whole run, as an import would.
        HMODULE psapi = LoadLibraryA("psapi.dll");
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
    }
    return entries;
}

}  // namespace

namespace sys {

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

}  // namespace sys
