#include "process/running_processes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "app/os_family.h"
#include "app/toolkit.h"
#include "process/kill_tree.h"
#include "process/native_api.h"
#include "process/process_api.h"

namespace {

// The start of SYSTEM_PROCESS_INFORMATION, the same from NT 4.0 on.
struct SystemProcessEntry {
    ULONG nextEntryOffset;
    ULONG numberOfThreads;
    LARGE_INTEGER reserved[3];
    LARGE_INTEGER createTime;
    LARGE_INTEGER userTime;
    LARGE_INTEGER kernelTime;
    USHORT nameLength;
    USHORT nameMaximumLength;
    PWSTR nameBuffer;
    LONG basePriority;
    HANDLE uniqueProcessId;
    HANDLE inheritedFromUniqueProcessId;
    ULONG handleCount;
};
static_assert(offsetof(SystemProcessEntry, createTime) == 32, "CreateTime");
static_assert(offsetof(SystemProcessEntry, nameLength) == 56, "ImageName");

// Windows 2000 on: the process entry's full size, after which its threads
// follow (SYSTEM_THREAD_INFORMATION), and where a thread's state and wait
// reason lie.
constexpr std::size_t kProcessEntryBytes = sizeof(void*) == 8 ? 0x100 : 0xB8;
constexpr std::size_t kThreadEntryBytes = sizeof(void*) == 8 ? 0x50 : 0x40;
constexpr std::size_t kThreadStateAt = sizeof(void*) == 8 ? 68 : 52;
constexpr ULONG kWaiting = 5;    // KTHREAD_STATE Waiting
constexpr ULONG kSuspended = 5;  // KWAIT_REASON Suspended

bool ReportsThreadStates() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 5;
}

// True when the entry at `at` (ending at `end`) lists threads and every one waits as suspended.
bool AllThreadsSuspended(const std::vector<unsigned char>& table, std::size_t at, std::size_t end, ULONG threads) {
    if (threads == 0 || end > table.size()) return false;
    const std::size_t first = at + kProcessEntryBytes;
    if (first > end || (end - first) / kThreadEntryBytes < threads) return false;
    for (ULONG i = 0; i < threads; ++i) {
        ULONG state[2];
        std::memcpy(state, table.data() + first + i * kThreadEntryBytes + kThreadStateAt, sizeof state);
        if (state[0] != kWaiting || state[1] != kSuspended) return false;
    }
    return true;
}

std::uint64_t Units(const LARGE_INTEGER& v) { return v.QuadPart < 0 ? 0 : static_cast<std::uint64_t>(v.QuadPart); }

std::vector<RunningProcess> ReadNt() {
    std::vector<RunningProcess> processes;
    const std::vector<unsigned char> table = sys::QuerySystemProcessInformation();
    const bool states = ReportsThreadStates();
    std::size_t at = 0;
    while (!table.empty() && at + sizeof(SystemProcessEntry) <= table.size()) {
        SystemProcessEntry e;
        std::memcpy(&e, table.data() + at, sizeof e);
        RunningProcess p;
        p.node.id = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(e.uniqueProcessId));
        p.node.parentId = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(e.inheritedFromUniqueProcessId));
        // The idle and system processes have none (0).
        p.node.hasParent = p.node.id != 0 && p.node.parentId != 0;
        p.node.created = Units(e.createTime);
        // The name's characters lie inside the table the call filled.
        const auto* base = reinterpret_cast<const unsigned char*>(table.data());
        const auto* name = reinterpret_cast<const unsigned char*>(e.nameBuffer);
        if (name >= base && name < base + table.size() &&
            static_cast<std::size_t>(base + table.size() - name) >= e.nameLength) {
            std::vector<wchar_t> chars(e.nameLength / sizeof(wchar_t));
            if (!chars.empty()) std::memcpy(chars.data(), name, chars.size() * sizeof(wchar_t));
            p.name = FromWide(chars.data(), static_cast<long long>(chars.size()));
        }
        p.hasCounts = true;
        p.threads = e.numberOfThreads;
        p.handles = e.handleCount;
        p.cpuTime = Units(e.userTime) + Units(e.kernelTime);
        p.basePriority = e.basePriority;
        // The threads lie between this entry and the next (or the table's end).
        const std::size_t end = e.nextEntryOffset ? at + e.nextEntryOffset : table.size();
        p.suspended = states && end <= table.size() && AllThreadsSuspended(table, at, end, e.numberOfThreads);
        processes.push_back(p);
        if (e.nextEntryOffset == 0) break;
        at += e.nextEntryOffset;
    }
    return processes;
}

std::vector<RunningProcess> Read9x() {
    std::vector<RunningProcess> processes;
    HandleGuard snapshot(sys::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return processes;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = sys::Process32First(snapshot.get(), &entry); more;
         more = sys::Process32Next(snapshot.get(), &entry)) {
        RunningProcess p;
        p.node.id = entry.th32ProcessID;
        p.node.parentId = entry.th32ParentProcessID;
        p.node.hasParent = p.node.parentId != 0;
        const char* exe = entry.szExeFile;
        p.name = FromAnsi(exe, std::find(exe, exe + sizeof entry.szExeFile, '\0') - exe);
        p.threads = entry.cntThreads;
        p.basePriority = entry.pcPriClassBase;
        processes.push_back(p);
    }
    return processes;
}

}  // namespace

std::vector<RunningProcess> ReadRunningProcesses() { return IsNtFamily() ? ReadNt() : Read9x(); }

std::vector<ProcessNode> NodesOf(const std::vector<RunningProcess>& processes) {
    std::vector<ProcessNode> nodes;
    nodes.reserve(processes.size());
    for (const RunningProcess& p : processes) nodes.push_back(p.node);
    return nodes;
}

int FindRunningProcess(const std::vector<RunningProcess>& processes, DWORD id, HANDLE handle) {
    const std::vector<ProcessNode> nodes = NodesOf(processes);
    if (!IsNtFamily()) return FindProcessNode(nodes, id, 0);
    const std::uint64_t created = CreationTimeOf(handle);
    return created == 0 ? -1 : FindProcessNode(nodes, id, created);
}

std::uint64_t CreationTimeOf(HANDLE handle) {
    unsigned long long created = 0;
    return handle && sys::ProcessCreationTime(handle, created) ? created : 0;
}
