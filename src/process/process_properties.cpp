/*
 * Collects what the system tells of one process for the detail view. On the NT family it opens the
 * process and checks that it is still the one the row names, by the row's path and by the creation
 * time remembered when the row was listed. It then reads the items that need a handle: image path,
 * command line, user, integrity, times, bitness, priority, GUI counts and memory. After that it
 * reads the items in the system's process table. On the 9x family only the table is read.
 * ListProcessProperties turns the result into rows of 超级列表框.
 */
#include "process/process_properties.h"

#include <cstdint>
#include <vector>

#include "app/main_window.h"
#include "app/os_family.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/native_api.h"
#include "process/process_api.h"
#include "process/process_image.h"
#include "process/process_list.h"
#include "process/process_parameters.h"
#include "process/running_processes.h"
#include "process/process_table.h"
#include "text/format.h"
#include "text/priority_text.h"
#include "text/time_text.h"

namespace {

constexpr int kTokenUser = 1;            // TOKEN_INFORMATION_CLASS
constexpr int kTokenElevation = 20;
constexpr int kTokenIntegrityLevel = 25;
constexpr DWORD kGdiObjects = 0;         // GR_GDIOBJECTS
constexpr DWORD kUserObjects = 1;        // GR_USEROBJECTS
constexpr DWORD kFullPathChars = 32768;

// Ids are written the way the list writes them: FormatHex8 on the NT family, FormatHex on the 9x
// family.
std::string IdText(std::uint32_t id) { return IsNtFamily() ? FormatHex8(id) : FormatHex(id); }

std::string LocalTimeText(std::uint64_t units) {
    // Splits the 64-bit count into the two FILETIME halves, low part first: units
    // 0x0000000100000002 give a low part of 2 and a high part of 1. Either conversion failing
    // gives an empty text.
    FILETIME utc{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
    FILETIME local{};
    SYSTEMTIME t{};
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &t)) return std::string();
    return FormatDateTime({t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond});
}

// The inverse of the split in LocalTimeText, so GetProcessTimes values and table values share one
// form.
std::uint64_t Units(const FILETIME& f) { return (static_cast<std::uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime; }

std::string ByteSize(SIZE_T bytes) {
    // Clamps to INT64_MAX, since FormatByteSize takes a signed count and a 64-bit SIZE_T can
    // exceed it.
    return FormatByteSize(bytes > static_cast<SIZE_T>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(bytes));
}

// The executable's full path, in its long form; empty when it cannot be read.
std::string FullImagePath(HANDLE process, bool limited) {
    std::string path;
    // QueryFullProcessImageName is tried first wherever the system has it, because it also works
    // with a limited handle. A nonzero length falls through with `path` filled. Without it, only a
    // full handle may ask for the module file name. A length reaching kFullPathChars - 1 is
    // refused, since it may have been cut short.
    if (sys::HasQueryFullProcessImageName() && sys::FullProcessImageName(process, kFullPathChars, path) > 0) {
    } else if (!limited) {
        if (!sys::ModuleFileName(process, nullptr, kFullPathChars - 1, path) || path.empty() ||
            sys::SystemLength(path) >= kFullPathChars - 1)
            return std::string();
    } else {
        return std::string();
    }
    std::string longPath;
    DWORD n;
    {
        // Redirection stays off only for the LongPathName call, so that the long form is resolved
        // on the file the process really runs.
        sys::FsRedirectionOff own(process);  // the process's own file, not its 32-bit twin
        n = sys::LongPathName(path, kFullPathChars, longPath);
    }
    // When the long form cannot be had (n is 0), the path as read is shown instead.
    return n > 0 ? longPath : path;
}

// A token query into a buffer that grows to the size asked for.
bool QueryToken(HANDLE token, int infoClass, std::vector<unsigned char>& buffer) {
    DWORD needed = 0;
    // A first try at 256 bytes covers the common case. When the call reports a larger need of up
    // to 64 KiB, the query is retried once at exactly that size; a need of 300 bytes gives a
    // 300-byte buffer. A larger need, or a failure that asks for no more room, is refused.
    buffer.assign(256, 0);
    if (sys::GetTokenInformation(token, infoClass, buffer.data(), static_cast<DWORD>(buffer.size()), &needed))
        return true;
    if (needed <= buffer.size() || needed > (1u << 16)) return false;
    buffer.assign(needed, 0);
    return sys::GetTokenInformation(token, infoClass, buffer.data(), needed, &needed) != FALSE;
}

void ReadTokenItems(HANDLE process, ProcessProperties& p) {
    HANDLE raw = nullptr;
    // The integrity row exists only on Vista and later, so earlier systems neither set nor refuse
    // it.
    const bool vista = sys::IsVistaOrLater();
    if (!process || !sys::OpenProcessToken(process, TOKEN_QUERY, &raw)) {
        p.Refuse(PropertyItem::User);
        if (vista) p.Refuse(PropertyItem::Integrity);
        return;
    }
    HandleGuard token(raw);
    std::vector<unsigned char> buffer;
    // The account is shown as domain\name, or the bare name when the domain is empty.
    if (QueryToken(token.get(), kTokenUser, buffer)) {
        PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
        std::string name, domain;
        if (sys::AccountOfSid(sid, name, domain))
            p.Set(PropertyItem::User, domain.empty() ? name : domain + "\\" + name);
        else
            p.Refuse(PropertyItem::User);
    } else {
        p.Refuse(PropertyItem::User);
    }
    if (!vista) return;
    // TOKEN_MANDATORY_LABEL: a SID_AND_ATTRIBUTES whose SID's last subauthority is the level.
    if (!QueryToken(token.get(), kTokenIntegrityLevel, buffer)) {
        p.Refuse(PropertyItem::Integrity);
        return;
    }
    PSID label = reinterpret_cast<SID_AND_ATTRIBUTES*>(buffer.data())->Sid;
    UCHAR* count = label ? sys::GetSidSubAuthorityCount(label) : nullptr;
    // The level is the label SID's last subauthority. A missing SID or a count of zero refuses the
    // row instead of reading out of range.
    DWORD* rid = count && *count > 0 ? sys::GetSidSubAuthority(label, *count - 1u) : nullptr;
    if (!rid) {
        p.Refuse(PropertyItem::Integrity);
        return;
    }
    DWORD elevated = 0;
    DWORD returned = 0;
    // A token that cannot report elevation counts as not elevated, so the integrity level is still
    // shown.
    if (!sys::GetTokenInformation(token.get(), kTokenElevation, &elevated, sizeof elevated, &returned)) elevated = 0;
    p.Set(PropertyItem::Integrity, IntegrityText(*rid, elevated != 0));
}

// The items that come from a handle of the process.
void ReadHandleItems(const ProcessImage& image, ProcessProperties& p) {
    // `process` may be null when the open was refused. Each item below then takes its refused
    // branch.
    HANDLE process = image.handle.get();
    const std::string path = process ? FullImagePath(process, image.limited) : std::string();
    if (path.empty()) p.Refuse(PropertyItem::ImagePath); else p.Set(PropertyItem::ImagePath, path);

    // The parameters block is read only through a full handle; a limited one counts as refused.
    const ProcessParameters params =
        process && !image.limited ? ReadProcessParameters(process) : ProcessParameters{ProcessParameters::Result::Refused, {}, {}};
    if (!sys::HasNtQueryInformationProcess()) {
        // The system has no way to ask: both rows are left out.
    } else if (params.result == ProcessParameters::Result::Read) {
        p.Set(PropertyItem::CommandLine, params.commandLine);
        p.Set(PropertyItem::CurrentDirectory, params.currentDirectory);
    } else {
        p.Refuse(PropertyItem::CommandLine);
        p.Refuse(PropertyItem::CurrentDirectory);
    }

    ReadTokenItems(process, p);

    FILETIME created{}, exited{}, kernel{}, user{};
    if (process && sys::GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        p.Set(PropertyItem::StartTime, LocalTimeText(Units(created)));
        p.Set(PropertyItem::CpuTime, FormatCpuTime(Units(kernel) + Units(user)));
    } else {
        p.Refuse(PropertyItem::StartTime);
        p.Refuse(PropertyItem::CpuTime);
    }

    // On 32-bit Windows every process is 32-bit and needs no query. On 64-bit Windows a WoW64
    // process is the 32-bit one, hence !wow64.
    const bool windows64 = sizeof(void*) == 8 || sys::RunsUnderWow64();
    bool wow64 = false;
    if (!windows64)
        p.Set(PropertyItem::Bitness, BitnessText(false));
    else if (sys::QueryIsWow64(process, wow64))
        p.Set(PropertyItem::Bitness, BitnessText(!wow64));
    else
        p.Refuse(PropertyItem::Bitness);

    // GetPriorityClass returns 0 on failure, so 0 refuses the row.
    const DWORD priority = process ? GetPriorityClass(process) : 0;
    if (priority != 0) p.Set(PropertyItem::Priority, PriorityText(static_cast<std::int32_t>(priority)));
    else p.Refuse(PropertyItem::Priority);

    if (sys::HasGetGuiResources()) {
        const struct {
            PropertyItem item;
            DWORD flags;
        } gui[] = {{PropertyItem::GdiObjects, kGdiObjects}, {PropertyItem::UserObjects, kUserObjects}};
        for (const auto& g : gui) {
            // The error is cleared first so that a real count of 0 (n is 0, error still 0) can be
            // told from a failure.
            SetLastError(0);
            const DWORD n = process ? sys::GetGuiResources(process, g.flags) : 0;
            const DWORD error = n == 0 ? GetLastError() : 0;
            // A system that has the function but not the count (Wine) leaves the row out.
            if (error == ERROR_CALL_NOT_IMPLEMENTED) continue;
            if (process && error == 0) p.Set(g.item, FormatDecimal(n));
            else p.Refuse(g.item);
        }
    }

    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    // The extended structure begins with the basic one, so one pointer serves both calls.
    // `extended` records which form was filled.
    auto* basic = reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters);
    bool memory = process && sys::GetProcessMemoryInfo(process, basic, sizeof counters);
    bool extended = memory;
    if (!memory && process) {
        // Before XP SP2 only the first form is known; its commit charge is the private memory.
        counters.cb = sizeof(PROCESS_MEMORY_COUNTERS);
        memory = sys::GetProcessMemoryInfo(process, basic, sizeof(PROCESS_MEMORY_COUNTERS));
    }
    if (memory) {
        p.Set(PropertyItem::WorkingSet, ByteSize(counters.WorkingSetSize));
        p.Set(PropertyItem::PeakWorkingSet, ByteSize(counters.PeakWorkingSetSize));
        p.Set(PropertyItem::PrivateBytes, ByteSize(extended ? counters.PrivateUsage : counters.PagefileUsage));
    } else {
        p.Refuse(PropertyItem::WorkingSet);
        p.Refuse(PropertyItem::PeakWorkingSet);
        p.Refuse(PropertyItem::PrivateBytes);
    }
}

// The items of the system's process table: the parent, and on the NT family
// the counts, the start and the CPU time, which need no handle.
void ReadTableItems(const std::vector<RunningProcess>& processes, int me, ProcessProperties& p) {
    // A process missing from the table (me < 0) gets no table items.
    if (me < 0) return;
    const RunningProcess& self = processes[static_cast<std::size_t>(me)];
    const std::vector<int> parents = ParentIndexes(NodesOf(processes));
    const int parent = parents[static_cast<std::size_t>(me)];
    // A parent that is still listed is named. A parent id with no listed process gets ParentText
    // with an empty name and the last argument true.
    if (parent >= 0)
        p.Set(PropertyItem::Parent, ParentText(FileNameOf(processes[static_cast<std::size_t>(parent)].name),
                                               IdText(self.node.parentId), false));
    else if (self.node.hasParent)
        p.Set(PropertyItem::Parent, ParentText(std::string(), IdText(self.node.parentId), true));
    p.Set(PropertyItem::Threads, FormatDecimal(self.threads));
    // Handles, CPU time and start time come only with the table's counts. They are set after the
    // handle items, from the table.
    if (!self.hasCounts) return;
    p.Set(PropertyItem::Handles, FormatDecimal(self.handles));
    p.Set(PropertyItem::CpuTime, FormatCpuTime(self.cpuTime));
    if (self.node.created != 0) p.Set(PropertyItem::StartTime, LocalTimeText(self.node.created));
}

// A linear search in which the last entry with the id wins. An id that is not found returns with
// no items at all.
ProcessProperties Read9x(DWORD processId) {
    ProcessProperties p;
    const std::vector<RunningProcess> processes = ReadRunningProcesses();
    int me = -1;
    for (std::size_t i = 0; i < processes.size(); ++i)
        if (processes[i].node.id == processId) me = static_cast<int>(i);
    if (me < 0) return p;
    const RunningProcess& self = processes[static_cast<std::size_t>(me)];
    p.Set(PropertyItem::ProcessId, IdText(processId));
    p.Set(PropertyItem::ImagePath, self.name);
    p.Set(PropertyItem::Priority, PriorityText(self.basePriority));
    ReadTableItems(processes, me, p);
    return p;
}

}  // namespace

// On the NT family the handle checks come first. A mismatch in path, or in creation time where the
// listed one is known, returns with every item absent.
ProcessProperties ReadProcessProperties(DWORD processId, const std::string& rowPath) {
    if (!IsNtFamily()) return Read9x(processId);
    ProcessProperties p;
    ProcessImage image;
    const bool opened = OpenProcessImage(processId, 0, image);
    // The id names another program now, or a later instance of the same one:
    // nothing of it belongs to the row.
    if (opened && !IsSameProcessImage(rowPath, image)) return p;
    const unsigned long long listed = ListedProcessOf(processId).creationTime;
    if (opened && listed != 0 && CreationTimeOf(image.handle.get()) != listed) return p;
    const std::vector<RunningProcess> processes = ReadRunningProcesses();
    // FindRunningProcess gets the handle too, so a reused id can be matched to the right table
    // entry.
    int me = opened ? FindRunningProcess(processes, processId, image.handle.get()) : -1;
    if (me < 0) {
        // Without a creation time the id alone names it, when only one process has it.
        for (std::size_t i = 0; i < processes.size(); ++i) {
            if (processes[i].node.id != processId) continue;
            // Each match moves me from -1 to its index, and a second match to -2. With matches at
            // indexes 3 and 7, me goes -1, 3, -2 and ends as -1: an ambiguous id gets no table
            // items.
            me = me == -1 ? static_cast<int>(i) : -2;
        }
        if (me < 0) me = -1;
    }
    p.Set(PropertyItem::ProcessId, IdText(processId));
    // Called even when the open failed, so every handle item is refused rather than left out.
    ReadHandleItems(image, p);
    // The table's figures need no right: they stand where the handle was refused.
    ReadTableItems(processes, me, p);
    return p;
}

void ListProcessProperties() {
    HWND list = ui.超级列表框;
    // The rows are cleared first, so the view stays empty when there is no current row or record.
    ListClearRows(list);
    const int row = ListCurrentRow(ui.进程列表);
    if (row < 0) return;
    const ProcessRecord* record = ProcessRowAt(row);
    if (!record) return;
    const ProcessProperties properties = ReadProcessProperties(record->id, record->path);
    for (const auto& item : PropertyRows(properties)) {
        // Each item's name goes into column 0 and its text into column 1. A row that could not be
        // added gets no text.
        const int added = ListAddRow(list, item.first);
        if (added >= 0) ListSetText(list, added, 1, item.second);
    }
}
