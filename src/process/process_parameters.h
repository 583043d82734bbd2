// Reads another process's command line and current directory from its
// process parameters block, across the 32/64-bit boundary both ways where the
// system allows it: the 64-bit program reads a 32-bit (WoW64) process's own
// 32-bit block (ProcessWow64Information), the 32-bit program on 64-bit
// Windows a 64-bit process's block through NtWow64QueryInformationProcess64
// and NtWow64ReadVirtualMemory64. Every string is checked before it is read;
// what cannot be read soundly is refused, never guessed.
#pragma once
#include <windows.h>

#include <string>

struct ProcessParameters {
    enum class Result {
        Read,         // both texts below are what the process holds
        Refused,      // the system would not tell, or the block was not sound
        Unsupported,  // the system has no way to ask (the 9x family)
    };
    Result result = Result::Unsupported;
    std::string commandLine;
    std::string currentDirectory;
};

// `process` is opened with PROCESS_QUERY_INFORMATION | PROCESS_VM_READ.
ProcessParameters ReadProcessParameters(HANDLE process);

// The executable's path as the process's loader holds it: the block's
// ImagePathName, which the loader names the process's first module with. Read
// from the block that this program's module walk sees (the PEB of this
// program's width: a 32-bit process's own from the 32-bit program, the
// native one from the 64-bit program); false for a 64-bit process seen from
// the 32-bit program, and whenever the block cannot be read soundly.
// Like GetModuleFileNameExW with a buffer of `chars` characters: at most
// `chars` - 1 UTF-16 units, up to the first 0.
bool ReadLoaderImagePath(HANDLE process, unsigned chars, std::string& path);
