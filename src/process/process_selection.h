// Selection of a process row, the safe mode and the Terminate command.
#pragma once
#include <windows.h>

#include <string>

// The selection handler of 进程列表: the Terminate state (menu item "终止(&S)",
// main toolbar button 7, label 标签12), the icon, the header line and the
// detail view of the current row. With no current row there is nothing to
// terminate or describe: Terminate is forbidden, the picture is cleared, the
// header shows its design text "进程" and the detail list is left as it is.
void OnProcessSelected();
// The current process moved to another row (a tick of the auto refresh): the
// Terminate state, picture and header follow its row; the detail view stays.
void OnProcessRowMoved();
// Shows the current row's icon in 图片框1 (none without a current row), at
// the size of the list's images.
void ShowProcessPicture();
// The handler of "使用安全模式": flips the safe mode and re-applies the selection.
void ToggleSafeMode();
// The Terminate command: asks, then ends the process of the current row and rebuilds the list.
void TerminateSelectedProcess();

// Opens the process `processId` for termination when it is still the process
// that a list row with the executable path `path` describes (NT: its
// executable path read as the list reads it, see IsSameProcessImage, and,
// when the row's `creationTime` is known (not 0), the same creation time, so
// that an id passed to a second instance of the same program is refused; 9x:
// the file name of its Tool Help entry); nullptr otherwise. The caller closes
// the handle.
// `rights` are those the handle is for (the right to end it, by default).
HANDLE OpenProcessOfRow(DWORD processId, const std::string& path, unsigned long long creationTime,
                        DWORD rights = PROCESS_TERMINATE);
