// Suspending and resuming a whole process (NtSuspendProcess and
// NtResumeProcess, the NT family from XP on, bound at run time), the
// processes known to be suspended, and how their rows show it: greyed text in
// 进程列表 and "已暂停" in the status bar while the row is current. Tarnwick
// never suspends itself, and safe mode refuses to suspend a protected process.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

// The system can suspend processes.
bool CanSuspendProcesses();

// Why "暂停" does not apply to a row's process, or None.
enum class SuspendBlock { None, Unsupported, ThisProgram, Protected, Suspended };
SuspendBlock SuspendBlockOf(DWORD processId, const std::string& path);
// "继续" applies: the process is known to be suspended (by Tarnwick, or as
// the system reports its threads).
bool CanResumeProcess(DWORD processId);

// The commands, for the current row of 进程列表.
void SuspendSelectedProcess();
void ResumeSelectedProcess();

// True while the process `processId` is known to be suspended.
bool IsKnownSuspended(DWORD processId);
// Learns from a fresh read of the system which processes are suspended (the
// system reports thread states from Windows 2000 on), and forgets the ones
// that ended.
void RefreshSuspendedProcesses();

// Whether any process is known to be suspended (its rows are drawn grey).
bool AnyKnownSuspended();

// The status bar part that says "已暂停" while the current row's process is suspended.
constexpr int kProcessStatePart = 2;
void ShowSuspendedState();
