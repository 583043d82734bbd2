// The process functions that not every 32-bit Windows has, bound at run time:
// psapi (absent on the 9x family), Tool Help (absent on NT 4.0) and
// GetLongPathNameA (absent on Windows 95 and NT 4.0). A function the running
// system lacks behaves like a call that failed.
#pragma once
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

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

}  // namespace sys
