// The system functions that the properties view, the process actions and
// the module finder need beyond those of process_api.h, all bound at run
// time: ntdll's process queries and memory reads (the NT family; the
// 32-bit-to-64-bit ones exist only in a 32-bit process on 64-bit Windows),
// NtSuspendProcess/NtResumeProcess (XP on), advapi32's token queries, and
// GetProcessTimes and GetGuiResources. A function the running system lacks
// behaves like a call that failed.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sys {

bool HasNtQueryInformationProcess();
// NtQueryInformationProcess; a status (0 is success), or 0xC0000002 (not implemented) when missing.
LONG NtQueryInformationProcess(HANDLE process, ULONG infoClass, void* info, ULONG bytes, ULONG* returned);
// The whole SystemProcessInformation table (class 5), grown until it fits; empty when it cannot be had.
std::vector<unsigned char> QuerySystemProcessInformation();

// From a 32-bit process on 64-bit Windows only: the 64-bit forms.
bool HasWow64Reads64();
LONG NtWow64QueryInformationProcess64(HANDLE process, ULONG infoClass, void* info, ULONG bytes, ULONG* returned);
LONG NtWow64ReadVirtualMemory64(HANDLE process, std::uint64_t address, void* buffer, std::uint64_t bytes,
                                std::uint64_t* read);

bool HasSuspendResume();
LONG NtSuspendProcess(HANDLE process);
LONG NtResumeProcess(HANDLE process);

// GetProcessTimes; false where it is missing (the 9x family has a stub that fails).
bool GetProcessTimes(HANDLE process, FILETIME* created, FILETIME* exited, FILETIME* kernel, FILETIME* user);

// IsWow64Process: false when it cannot tell (missing, or the handle lacks the right).
bool QueryIsWow64(HANDLE process, bool& wow64);

bool HasGetGuiResources();
DWORD GetGuiResources(HANDLE process, DWORD flags);

// advapi32.
BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token);
BOOL GetTokenInformation(HANDLE token, int infoClass, void* info, DWORD bytes, DWORD* returned);
// The account and domain names of a SID on this machine (LookupAccountSid, in
// the family's form), in UTF-8; false when the system cannot name it.
bool AccountOfSid(PSID sid, std::string& name, std::string& domain);
DWORD* GetSidSubAuthority(PSID sid, DWORD index);
UCHAR* GetSidSubAuthorityCount(PSID sid);

// Vista and later (major version 6 on): integrity levels, elevation, the shield.
bool IsVistaOrLater();

}  // namespace sys
