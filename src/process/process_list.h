// The process list 进程列表: its columns per OS family and its rebuild.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// What the list read about a process beside the texts of its row, kept until
// the next rebuild. Ids can pass to another process meanwhile: what a row
// stands for is decided by these, never by asking the id again.
struct ListedProcess {
    // Read by the 32-bit program on 64-bit Windows as a 64-bit process: the
    // row's path names that process's own file, beyond the redirection.
    bool beyondWow64 = false;
    // When the process started (GetProcessTimes, the NT family); 0 unknown.
    unsigned long long creationTime = 0;
};

// What the last rebuild read for the process `processId`; nothing (the
// defaults) for an id it did not list.
ListedProcess ListedProcessOf(DWORD processId);
// Keeps what was read for a process that the list shows.
void RememberListedProcess(DWORD processId, const ListedProcess& read);

void SetupProcessColumns();
void RefreshProcessList();
void ListNtProcesses();
void List9xProcesses();
// The rows' icons read again at the layout's small-icon size (after a change
// of the layout's DPI), each image at the index it had; an icon whose file
// cannot be read any more is taken from the old image.
void ReloadProcessIcons();

// The ids that an EnumProcesses-like call gives: the buffer starts at 8 bytes
// and doubles before every call while it is not larger than the size the last
// call returned (96 before the first call). A failing last call gives no ids.
std::vector<DWORD> ReadProcessIds(const std::function<BOOL(DWORD*, DWORD, DWORD*)>& enumProcesses);
