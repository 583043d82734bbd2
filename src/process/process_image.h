// How a process is opened and its executable path read, the same way for the
// process list, the module view and the check before termination.
#pragma once
#include <windows.h>

#include <string>

#include "app/toolkit.h"

// A process opened by id, with the path of its executable as the process list
// shows it (at most 254 characters, in its long form).
struct ProcessImage {
    HandleGuard handle;  // closed with the ProcessImage, or early by CloseProcessImage
    std::string path;
    // The file name could be read; when it could not, `path` holds the 255
    // spaces that the list shows for such a process.
    bool nameRead = false;
    // Opened with PROCESS_QUERY_LIMITED_INFORMATION only: its modules cannot
    // be listed, and only what that right allows can be read.
    bool limited = false;
};

// Opens `processId` and reads its executable path.
// The classic way: OpenProcess (PROCESS_QUERY_INFORMATION | PROCESS_VM_READ),
// the file name of its first module, converted to its long form. Where the
// system has QueryFullProcessImageNameA (Vista and later), a process that
// refuses that open, whose modules cannot be listed (across the 32/64-bit
// boundary) or whose module name cannot be read, is read through it instead,
// opened with PROCESS_QUERY_LIMITED_INFORMATION when the classic open was
// refused. `extraRights` are asked for in either open. False (nothing left
// open) when the process cannot be read either way; the list leaves it out.
bool OpenProcessImage(DWORD processId, DWORD extraRights, ProcessImage& image);
void CloseProcessImage(ProcessImage& image);

// The text of column 0 for a process whose file name could not be read.
std::string UnreadableImageName();

// The check before termination: the process read now is the one a row with
// the column-0 text `rowPath` describes. Its path, read the same way, equals
// the row's (ASCII case ignored); or the row's name was unreadable and the
// name read now is unreadable as well, with no other way to tell it apart.
bool IsSameProcessImage(const std::string& rowPath, const ProcessImage& now);

// The classic open for reading (PROCESS_QUERY_INFORMATION | PROCESS_VM_READ).
HANDLE OpenProcessForReading(DWORD processId);
// The module read of a process opened for reading: EnumProcessModules, or with
// `allModules` EnumProcessModulesEx (LIST_MODULES_ALL) where it exists.
bool ReadProcessModules(DWORD processId, HANDLE process, HMODULE* modules, DWORD bytes, bool allModules);

// Test seam: makes one step of reading the process `processId` fail as the
// system refuses it for an elevated process or across the 32/64-bit boundary.
// Only tests set it; id 0 refuses nothing.
enum class RefusedRead { Nothing, ClassicOpen, ModuleRead, NameRead };
void RefuseProcessReadForTest(DWORD processId, RefusedRead step);
