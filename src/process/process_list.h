// The process list 进程列表: its columns per OS family and its rebuild.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

void SetupProcessColumns();
void RefreshProcessList();
void ListNtProcesses();
void List9xProcesses();

// The ids that an EnumProcesses-like call gives: the buffer starts at 8 bytes
// and doubles before every call while it is not larger than the size the last
// call returned (96 before the first call). A failing last call gives no ids.
std::vector<DWORD> ReadProcessIds(const std::function<BOOL(DWORD*, DWORD, DWORD*)>& enumProcesses);

// The executable path of an open process as the NT list shows it: the file
// name of its first module, converted to its long form, at most 254
// characters. False when its modules cannot be listed (the list leaves such a
// process out). `nameRead` tells whether the file name could be read; when it
// could not, `path` is the 255 spaces the list shows.
bool ReadProcessImagePath(HANDLE process, std::string& path, bool* nameRead = nullptr);
