#include "process/process_kill_tree.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/os_family.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/kill_tree.h"
#include "process/native_api.h"
#include "process/process_api.h"
#include "process/process_list.h"
#include "process/process_selection.h"
#include "process/property_text.h"
#include "process/protected_names.h"
#include "process/running_processes.h"
#include "process/process_table.h"
#include "text/format.h"

namespace {

constexpr UINT kQuestionStyle = MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
constexpr UINT kRefusalStyle = MB_OK | MB_ICONWARNING;

bool IsSafeModeOn() { return MenuIsChecked(ui.进程管理菜单, CmdSafeMode); }

std::string IdText(std::uint32_t id) { return IsNtFamily() ? FormatHex8(id) : FormatHex(id); }

// Opens a process of the tree for termination when it is still the process
// that was read: the same creation time (NT), the same id and file name in a
// fresh Tool Help read (9x). nullptr otherwise.
HANDLE OpenTreeProcess(const RunningProcess& p) {
    if (IsNtFamily()) {
        HANDLE h = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, p.node.id);
        if (!h && sys::IsVistaOrLater()) h = OpenProcess(PROCESS_TERMINATE | sys::kProcessQueryLimited, FALSE, p.node.id);
        if (!h) return nullptr;
        // The handle is open: from here on the id cannot pass to another process.
        if (p.node.created == 0 || CreationTimeOf(h) != p.node.created) {
            CloseHandle(h);
            return nullptr;
        }
        return h;
    }
    HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, p.node.id);
    if (!h) return nullptr;
    for (const RunningProcess& now : ReadRunningProcesses())
        if (now.node.id == p.node.id && SamePathIgnoringCase(now.name, p.name)) return h;
    CloseHandle(h);
    return nullptr;
}

}  // namespace

void KillSelectedProcessTree() {
    HWND list = ui.进程列表;
    const ProcessRecord* record = ProcessRowAt(ListCurrentRow(list));
    if (!record) return;
    const std::string path = record->path;
    const DWORD rootId = record->id;
    // The root is the process the row describes, checked as the Terminate command checks it.
    HandleGuard root(OpenProcessOfRow(rootId, path, ListedProcessOf(rootId).creationTime));
    if (!root.valid()) {
        StatusSetText(ui.状态条1, 0, " 无法终止该进程树：进程已结束或拒绝访问");
        return;
    }
    const std::vector<RunningProcess> processes = ReadRunningProcesses();
    const std::vector<ProcessNode> nodes = NodesOf(processes);
    const int rootIndex = IsNtFamily() ? FindProcessNode(nodes, rootId, CreationTimeOf(root.get()))
                                       : FindProcessNode(nodes, rootId, 0);
    if (rootIndex < 0) {
        StatusSetText(ui.状态条1, 0, " 无法终止该进程树：进程已结束或拒绝访问");
        return;
    }
    // This program never ends itself along with a tree.
    int self = -1;
    for (std::size_t i = 0; i < processes.size(); ++i)
        if (processes[i].node.id == GetCurrentProcessId()) self = static_cast<int>(i);
    const std::vector<int> order = KillTreeOrder(nodes, rootIndex, self);

    if (IsSafeModeOn()) {
        for (int i : order) {
            const RunningProcess& p = processes[static_cast<std::size_t>(i)];
            const std::string name = i == rootIndex ? path : p.name;
            if (!IsProtectedProcess(name)) continue;
            MessageBoxText(ui.主窗口, KillTreeRefusalText(FileNameOf(name), IdText(p.node.id)), "Tarnwick",
                           kRefusalStyle);
            return;
        }
    }

    // Every process opened before the question; the root through the row's check.
    std::vector<std::unique_ptr<HandleGuard>> handles;
    std::vector<KillTreeLine> lines;
    for (int i : order) {
        const RunningProcess& p = processes[static_cast<std::size_t>(i)];
        handles.push_back(std::make_unique<HandleGuard>(i == rootIndex ? root.release() : OpenTreeProcess(p)));
        const std::string name = i == rootIndex ? FileNameOf(path) : FileNameOf(p.name);
        lines.push_back({name, IdText(p.node.id), handles.back()->valid()});
    }
    const int answer = MessageBoxText(ui.主窗口, KillTreePromptText(lines), "Tarnwick", kQuestionStyle);
    if (answer != IDOK) return;
    for (const auto& h : handles)
        if (h->valid()) TerminateProcess(h->get(), 0);
    // Closed before the rebuild: an open handle would keep an ended process listed.
    handles.clear();
    PumpPendingMessages();
    RefreshProcessList();
}
