// "以管理员身份重新启动": on Vista and later, while the program runs without
// elevation, the process menu offers to start it again elevated (the shield
// beside the item where the system has one). Once the elevated copy has
// started this one closes; when the user declines the system's question,
// nothing changes.
#pragma once
#include <windows.h>

#include <string>

// The item applies: Vista or later, and this program's token is not elevated.
bool CanRestartElevated();
// Removes the item `cmd` from `menu` where it does not apply, and gives it
// the shield picture where it does.
void SetUpRestartItem(HMENU menu, UINT cmd);
// Destroys the shield picture (with the menus).
void ReleaseRestartItem();
// The command: starts the program again with the "runas" verb; on success ends this one.
void RestartElevated();

// Test seams: the file started instead of this program's own (empty: its
// own); and a token taken as not elevated (Wine runs every program elevated).
void SetRestartProgramForTest(const std::string& path);
void TreatAsNotElevatedForTest(bool notElevated);
