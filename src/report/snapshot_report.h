// The two snapshot commands: the process list and the window tree as text files.
#pragma once

void SaveProcessSnapshot();
void SaveWindowSnapshot();
