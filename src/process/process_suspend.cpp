/*
 * Tracks which processes are suspended and carries out the suspend and resume commands for the
 * current row of 进程列表. A single vector of id and creation-time pairs is the shared state. The
 * suspend command adds to it, the resume command removes from it, and RefreshSuspendedProcesses
 * drops entries whose process has gone and adds any process the system reports suspended. Both
 * commands open the row's process through OpenProcessOfRow, so a row whose id now belongs to
 * another process yields no handle. After a change, AfterChange repaints the list and re-shows the
 * status part.
 */
#include "process/process_suspend.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/os_family.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/native_api.h"
#include "process/process_image.h"
#include "process/process_list.h"
#include "process/process_selection.h"
#include "process/protected_names.h"
#include "process/running_processes.h"
#include "process/process_table.h"

namespace {

constexpr DWORD kProcessSuspendResume = 0x0800;  // PROCESS_SUSPEND_RESUME

// One known-suspended process. `created` is 0 when no creation time was read, and the refresh then
// matches the entry by id alone.
struct SuspendedProcess {
    DWORD id;
    std::uint64_t created;  // identifies the process while its id may pass on
};

// The processes known to be suspended; the state of this unit for the whole run.
std::vector<SuspendedProcess> suspended;

bool IsSafeModeOn() { return MenuIsChecked(ui.进程管理菜单, CmdSafeMode); }

std::vector<SuspendedProcess>::iterator Find(DWORD id) {
    return std::find_if(suspended.begin(), suspended.end(), [id](const SuspendedProcess& s) { return s.id == id; });
}

// Keeps at most one entry per id: suspending an id that is already listed only replaces its stored
// creation time.
void Remember(DWORD id, std::uint64_t created) {
    auto it = Find(id);
    if (it != suspended.end()) it->created = created;
    else suspended.push_back({id, created});
}

// Opens the process of the current row for suspending or resuming, checked as
// the Terminate command checks it to be the process the row describes; its
// creation time in `created`.
HANDLE OpenCurrentProcess(DWORD& id, std::uint64_t& created) {
    // Without a current row, ProcessRowAt yields nullptr, and the caller gets a null handle with
    // `id` and `created` left unchanged.
    const ProcessRecord* record = ProcessRowAt(ListCurrentRow(ui.进程列表));
    if (!record) return nullptr;
    id = record->id;
    HANDLE process = OpenProcessOfRow(id, record->path, ListedProcessOf(id).creationTime,
                                      kProcessSuspendResume);
    // The time is read from the opened handle, so the stored identity belongs to the process
    // actually opened and not to the row's record.
    created = CreationTimeOf(process);
    return process;
}

void Say(const std::string& text) { StatusSetText(ui.状态条1, 0, text); }

void AfterChange() {
    InvalidateRect(ui.进程列表, nullptr, FALSE);
    ShowSuspendedState();
}

}  // namespace

// SuspendBlockOf, CanResumeProcess and RefreshSuspendedProcesses check this first.
bool CanSuspendProcesses() { return IsNtFamily() && sys::HasSuspendResume(); }

// The checks run in a fixed order and the first that applies wins. For example, this program's own
// id gives ThisProgram even when safe mode would also protect its path.
SuspendBlock SuspendBlockOf(DWORD processId, const std::string& path) {
    if (!CanSuspendProcesses()) return SuspendBlock::Unsupported;
    if (processId == GetCurrentProcessId()) return SuspendBlock::ThisProgram;
    if (IsSafeModeOn() && IsProtectedProcess(path)) return SuspendBlock::Protected;
    if (IsKnownSuspended(processId)) return SuspendBlock::Suspended;
    return SuspendBlock::None;
}

bool CanResumeProcess(DWORD processId) {
    return CanSuspendProcesses() && processId != GetCurrentProcessId() && IsKnownSuspended(processId);
}

bool IsKnownSuspended(DWORD processId) { return Find(processId) != suspended.end(); }

void RefreshSuspendedProcesses() {
    if (!CanSuspendProcesses()) return;
    const std::vector<RunningProcess> processes = ReadRunningProcesses();
    // An empty read is taken as a failed read, so the known list is kept instead of being wiped.
    if (processes.empty()) return;
    // Forget the ended ones (their ids may pass to new processes) ...
    suspended.erase(std::remove_if(suspended.begin(), suspended.end(),
                                   [&](const SuspendedProcess& s) {
                                       return std::none_of(processes.begin(), processes.end(), [&](const RunningProcess& p) {
                                           // An entry survives when some running process has its
                                           // id and, if the entry's time is known, the same
                                           // creation time. For example, {500, 0} survives any
                                           // process 500, while {500, T} is dropped once id 500
                                           // belongs to a process with another creation time.
                                           return p.node.id == s.id && (s.created == 0 || p.node.created == s.created);
                                       });
                                   }),
                    suspended.end());
    // ... and learn of those the system reports suspended, by whomever.
    for (const RunningProcess& p : processes)
        if (p.suspended && p.node.id != GetCurrentProcessId()) Remember(p.node.id, p.node.created);
}

void SuspendSelectedProcess() {
    const ProcessRecord* record = ProcessRowAt(ListCurrentRow(ui.进程列表));
    if (!record) return;
    switch (SuspendBlockOf(record->id, record->path)) {
        case SuspendBlock::None: break;
        case SuspendBlock::ThisProgram: Say(" Tarnwick 不暂停自身"); return;
        case SuspendBlock::Protected: Say(" 安全模式下不能暂停受保护的进程"); return;
        case SuspendBlock::Unsupported:
        case SuspendBlock::Suspended: return;
    }
    DWORD id = 0;
    std::uint64_t created = 0;
    HandleGuard process(OpenCurrentProcess(id, created));
    // NtSuspendProcess returns 0 on success. Any other status gets the same access-denied message
    // as a refused open.
    if (!process.valid() || sys::NtSuspendProcess(process.get()) != 0) {
        Say(" 无法暂停该进程：拒绝访问");
        return;
    }
    Remember(id, created);
    AfterChange();
}

void ResumeSelectedProcess() {
    DWORD id = 0;
    std::uint64_t created = 0;
    HandleGuard process(OpenCurrentProcess(id, created));
    // Resume does not consult SuspendBlockOf or the known list, so it also resumes a process
    // suspended elsewhere. Only this program's own id is refused, and that check comes after the
    // open.
    if (!process.valid() || id == GetCurrentProcessId() || sys::NtResumeProcess(process.get()) != 0) {
        Say(" 无法继续该进程：拒绝访问");
        return;
    }
    auto it = Find(id);
    if (it != suspended.end()) suspended.erase(it);
    AfterChange();
}

bool AnyKnownSuspended() { return !suspended.empty(); }

void ShowSuspendedState() {
    // Skips when there is no status bar or when it has too few parts: part 2 needs at least 3.
    if (!ui.状态条1 || SendMessageA(ui.状态条1, SB_GETPARTS, 0, 0) <= kProcessStatePart) return;
    const int row = ListCurrentRow(ui.进程列表);
    const ProcessRecord* record = ProcessRowAt(row);
    const bool shown = record && IsKnownSuspended(record->id);
    StatusSetText(ui.状态条1, kProcessStatePart, shown ? " 已暂停" : "");
}
