// The processes running now, read fresh from the system in one pass: ids,
// parent ids, creation times and names for the process tree rule, and the
// counts the system gives without opening a process. NT family: ntdll's
// NtQuerySystemInformation (SystemProcessInformation); 9x family: a Tool Help
// snapshot (no creation times there).
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "process/process_tree.h"

struct RunningProcess {
    ProcessNode node;           // id, parent id, creation time
    std::string name;           // the executable's file name (9x: szExeFile)
    bool hasCounts = false;     // the counts below were given (NT)
    std::uint32_t threads = 0;
    std::uint32_t handles = 0;
    std::uint64_t cpuTime = 0;  // user + kernel time, 100 ns units
    std::int32_t basePriority = 0;  // 9x: pcPriClassBase
    // Every thread waits as suspended (NT family from Windows 2000 on, where
    // the system reports thread states; never set where it does not).
    bool suspended = false;
};

// Every running process; empty when the system gives nothing.
std::vector<RunningProcess> ReadRunningProcesses();

// The nodes of a read, in the same order.
std::vector<ProcessNode> NodesOf(const std::vector<RunningProcess>& processes);

// The index of the process with this id that is the process behind `handle`
// (by creation time, where the system gives it); -1 when none.
int FindRunningProcess(const std::vector<RunningProcess>& processes, DWORD id, HANDLE handle);

// When the process behind `handle` started (100 ns since 1601); 0 when unknown.
std::uint64_t CreationTimeOf(HANDLE handle);
