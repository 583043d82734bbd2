// The smaller actions of the process list's right-click menu, each for the
// current row of 进程列表: open the folder of its file, copy the row, and go
// to the process's window on the "窗体" tab.
#pragma once
#include <windows.h>

#include <string>

// "打开文件位置": Explorer shows the folder of the row's file with the file selected.
bool HasFileLocationToOpen();
void OpenFileLocationOfSelected();

// "复制" and Ctrl+C on the list: the row's cells, tab-separated, on the
// clipboard as text in the ANSI and in the Unicode format.
void CopySelectedProcessRow();

// "转到窗体": the "窗体" tab with the process's first visible top-level
// window selected in 窗口树; when it has none, the status bar says so.
void GoToWindowOfSelected();
// The process's first visible top-level window (in the system's z-order); nullptr for none.
HWND FirstVisibleWindowOf(DWORD processId);
