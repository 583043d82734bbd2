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
// The rows' icons read again at the layout's small-icon size (after a change
// of the layout's DPI), each image at the index it had; an icon whose file
// cannot be read any more is taken from the old image.
void ReloadProcessIcons();

// The ids that an EnumProcesses-like call gives: the buffer starts at 8 bytes
// and doubles before every call while it is not larger than the size the last
// call returned (96 before the first call). A failing last call gives no ids.
std::vector<DWORD> ReadProcessIds(const std::function<BOOL(DWORD*, DWORD, DWORD*)>& enumProcesses);
