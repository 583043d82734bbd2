// How a process is opened and its executable path read, the same way for the
// process list, the module view and the check before termination.
#pragma once
#include <windows.h>

#include <string>
#include <unordered_map>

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

// The long forms of paths found within one pass over the processes, by the
// text each was made from: the rows of one executable (many svchost.exe) ask
// the file system once. A pass keeps one for its duration only.
class LongForms {
public:
    // The long form kept for `key`, or null.
    const std::string* Find(const std::string& key) const;
    void Keep(const std::string& key, const std::string& longForm) { forms_[key] = longForm; }

private:
    std::unordered_map<std::string, std::string> forms_;
};

// Opens `processId` and reads its executable path.
// The classic way: OpenProcess (PROCESS_QUERY_INFORMATION | PROCESS_VM_READ),
// the file name of its first module, converted to its long form. Where the
// system has QueryFullProcessImageNameA (Vista and later), the first
// module's name is taken where the loader named it from, the process
// parameters block (the same text, for a few reads instead of a walk of
// every module); and a process that refuses that open, whose memory cannot
// be read (across the 32/64-bit boundary) or whose name cannot be read
// there, is read through QueryFullProcessImageNameA instead, opened with
// PROCESS_QUERY_LIMITED_INFORMATION when the classic open was refused.
// `extraRights` are asked for in either open. False (nothing left open) when
// the process cannot be read either way; the list leaves it out. With
// `forms`, long forms already found in the same pass are taken from there.
bool OpenProcessImage(DWORD processId, DWORD extraRights, ProcessImage& image, LongForms* forms = nullptr);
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
