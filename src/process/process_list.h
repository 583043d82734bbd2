// The process list 进程列表: its columns per OS family, its rebuild, the
// header-click sort of its rows, the tree display, and the update in place
// that a tick of the auto refresh makes. The list view shows the records of
// the row store (process_table.h): row r is record r.
#pragma once
#include <windows.h>
#include <commctrl.h>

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

// Writes every record of the row store into the list anew (and the count label).
void ShowProcessRecords();
// The header-click sort of the process list: the records are ordered by the
// column's texts (the CPU and parent id columns of the NT family as numbers)
// as SortListByColumn orders rows, and the rows rewritten in place; in the
// tree display siblings are sorted among themselves. Later ticks keep the order.
void SortProcessList(int column, bool ascending);

// The tree display: each process under its parent, indented one step per
// level, siblings in the current order. Off at start; off gives the flat
// list in the current sort order.
bool IsProcessTreeShown();
void ShowProcessTree(bool shown);
// The handler of "树形显示(&T)": flips its check mark and the tree display.
void ToggleProcessTree();

// A tick of the auto refresh: reads what can change and updates the list in
// place living rows keep their
// place, new ones are marked for a tick, ended ones are marked and go at the
// next tick; the current process and the first visible row stay.
void UpdateProcessList();
// True while a tick moves the current row itself: the selection event is not
// to run the selection handler then.
bool IsProcessSelectionHeld();
// The main window goes: the auto refresh stops, and the records, the sort and
// the tree display are forgotten (a new main window starts as the program does).
void ReleaseProcessList();
// The custom draw of 进程列表 (NM_CUSTOMDRAW): the marks of a tick as row backgrounds.
LRESULT OnProcessListCustomDraw(NMLVCUSTOMDRAW* draw);

// The ids that an EnumProcesses-like call gives: the buffer starts at 8 bytes
// and doubles before every call while it is not larger than the size the last
// call returned (96 before the first call). A failing last call gives no ids.
// With `expected` (the count another read of the system just gave), the
// first call's buffer is the first of those sizes to hold one id more, so
// that one call takes them all.
std::vector<DWORD> ReadProcessIds(const std::function<BOOL(DWORD*, DWORD, DWORD*)>& enumProcesses,
                                  size_t expected = 0);
