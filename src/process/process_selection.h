// Selection of a process row, the safe mode and the Terminate command.
#pragma once
#include <cstdint>
#include <string>

void OnProcessSelected();
void ToggleSafeMode();
void TerminateSelectedProcess();
