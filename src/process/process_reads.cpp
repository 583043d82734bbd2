/*
 * Builds the process list's records and the samples that each auto-refresh tick compares against
 * them. On the NT family one read of the running processes yields the ids in order together with
 * parents, creation times and CPU times. Each id is then opened by ReadNtRecord, which also
 * remembers the creation time used by later identity checks. The 9x family reads everything from
 * Tool Help. A tick rereads only priority and memory for processes already listed; new ones are
 * read once through ReadNewRecord. IconCache lets every row of the same file share one image.
 */
#include "process/process_reads.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "app/image_lists.h"
#include "app/os_family.h"
#include "app/toolkit.h"
#include "process/process_api.h"
#include "process/process_image.h"
#include "process/process_list.h"
#include "process/running_processes.h"
#include "text/format.h"
#include "text/priority_text.h"

namespace {

// Only ASCII letters are lowered. Other bytes, such as those of UTF-8 sequences, pass through
// unchanged.
std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The parent, creation time and times of every process, by id: one system
// call. `ids` in the system's order is what EnumProcesses gives, which reads
// the same list.
struct SystemFacts {
    std::unordered_map<DWORD, RunningProcess> byId;
    std::vector<DWORD> ids;
    bool timesKnown = false;
};

// timesKnown is set only when the running-process list reads. The Tool Help fallback fills parents
// alone and leaves `ids` empty, so ReadNtRecords then asks EnumProcesses instead.
SystemFacts ReadSystemFacts() {
    SystemFacts facts;
    const std::vector<RunningProcess> processes = ReadRunningProcesses();
    if (!processes.empty()) {
        facts.timesKnown = true;
        for (const RunningProcess& p : processes) {
            // emplace keeps the first entry for a repeated id, while `ids` keeps every occurrence.
            facts.byId.emplace(p.node.id, p);
            facts.ids.push_back(p.node.id);
        }
        return facts;
    }
    // Without it (never seen on the NT family): the parents from a Tool Help snapshot.
    HandleGuard snapshot(sys::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return facts;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = sys::Process32First(snapshot.get(), &entry); more;
         more = sys::Process32Next(snapshot.get(), &entry)) {
        RunningProcess p;
        p.node.id = entry.th32ProcessID;
        p.node.parentId = entry.th32ParentProcessID;
        facts.byId.emplace(p.node.id, p);
    }
    return facts;
}

// Priority and the two memory figures of an opened process, as columns 1 to 3 show them.
void ReadNtChangingCells(HANDLE process, bool limited, std::vector<std::string>& cells) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    // Only the basic counters are read here; the tick's columns need no more.
    const bool memory = sys::GetProcessMemoryInfo(process, &counters, sizeof counters) != FALSE;
    const DWORD priority = GetPriorityClass(process);
    // A limited handle may not read the priority: the cell then stays empty.
    const bool known = priority != 0 || !limited;
    // A limited handle whose query fails gets an empty cell. A full handle passes the class as
    // returned.
    cells[1] = known ? PriorityText(static_cast<std::int32_t>(priority)) : std::string();
    // Without the memory figures the two columns stay empty rather than show a made-up 0 KB.
    cells[2] = memory ? FormatKilobytes(counters.WorkingSetSize) : std::string();
    cells[3] = memory ? FormatKilobytes(counters.PeakWorkingSetSize) : std::string();
}

void SetFacts(ProcessRecord& record, const SystemFacts& facts) {
    auto it = facts.byId.find(record.id);
    // A process absent from the facts keeps hasParent false, no times and an empty parent cell.
    if (it == facts.byId.end()) return;
    record.hasParent = true;
    record.parentId = it->second.node.parentId;
    record.created = it->second.node.created;
    record.timesKnown = facts.timesKnown;
    record.cpuTime = it->second.cpuTime;
    record.cells[kNtParentColumn] = FormatHex8(record.parentId);
}

// The full NT record of one process id; false when it cannot be inspected.
bool ReadNtRecord(DWORD id, IconCache& icons, LongForms& forms, ProcessRecord& record) {
    ProcessImage process;
    // OpenProcessImage gets no extra rights, and `forms` is shared across the whole read.
    if (!OpenProcessImage(id, 0, process, &forms)) return false;
    record.id = id;
    record.path = process.path;
    record.icon = icons.IconOf(process.handle.get(), process.path);
    // What the row stands for beside its texts, for the checks that act on it.
    ListedProcess read;
    read.beyondWow64 = sys::IsBeyondWow64(process.handle.get());
    // An unreadable creation time is stored as 0, which the later identity checks take as unknown
    // and skip.
    if (!sys::ProcessCreationTime(process.handle.get(), read.creationTime)) read.creationTime = 0;
    RememberListedProcess(id, read);
    // The CPU and parent columns stay empty here: SetFacts or ReadNewRecord fill the parent cell,
    // and the CPU cell is left to the caller.
    record.cells.assign(kNtColumnCount, std::string());
    record.cells[0] = process.path;
    ReadNtChangingCells(process.handle.get(), process.limited, record.cells);
    record.cells[4] = FormatHex8(id);
    return true;
}

// Tool Help of the 9x family: the ANSI code page's bytes, in UTF-8.
std::string EntryName(const PROCESSENTRY32& entry) {
    const char* exe = entry.szExeFile;
    // The name ends at the first NUL, or at the end of the array when there is none.
    return FromAnsi(exe, std::find(exe, exe + sizeof entry.szExeFile, '\0') - exe);
}

// The six texts of a 9x row from its Tool Help entry.
std::vector<std::string> Cells9x(const PROCESSENTRY32& entry) {
    // Six cells in the 9x column order, matching k9xColumnCount.
    return {EntryName(entry),
            PriorityText(static_cast<std::int32_t>(entry.pcPriClassBase)),
            FormatDecimal(entry.cntThreads),
            FormatDecimal(entry.cntUsage),
            FormatHex(entry.th32ProcessID),
            FormatHex(entry.th32ParentProcessID)};
}

template <typename Visit>
void Walk9x(Visit visit) {
    // A snapshot that cannot be taken visits nothing.
    HandleGuard snapshot(sys::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = sys::Process32First(snapshot.get(), &entry); more;
         more = sys::Process32Next(snapshot.get(), &entry))
        visit(entry);
}

}  // namespace

int CpuColumn(bool nt) { return nt ? kNtCpuColumn : -1; }

const std::vector<int>& TickColumns() {
    static const std::vector<int> columns = {1, 2, 3};
    return columns;
}

bool IsNumericColumn(int column, bool nt) { return nt && (column == kNtCpuColumn || column == kNtParentColumn); }

void IconCache::Reset(HIMAGELIST images) {
    images_ = images;
    byFile_.clear();
}

void IconCache::Rebind(HIMAGELIST images) { images_ = images; }

int IconCache::IconOf(HANDLE process, const std::string& path) {
    // The same text names another file for a 64-bit process seen from the
    // 32-bit build (System32 is not redirected for its icon).
    const bool beyond = process && sys::RunsUnderWow64() && !sys::IsWow64(process);
    // "C:\Windows\System32\cmd.exe" for a 64-bit process seen from the 32-bit build becomes
    // "c:\windows\system32\cmd.exe|64". It then has its own image, apart from the redirected file
    // of the same name.
    const std::string key = LowerAscii(path) + (beyond ? "|64" : "");
    auto it = byFile_.find(key);
    if (it != byFile_.end()) return it->second;
    int index;
    {
        sys::FsRedirectionOff own(process);  // the icon of the process's own file
        index = AddFileIcon(images_, path);
    }
    // A file without an icon is cached as image 0, so it is not extracted again.
    if (index < 0) index = 0;
    byFile_.emplace(key, index);
    return index;
}

int AddFileIcon(HIMAGELIST images, const std::string& path) {
    const int size = ImagesSize(images);
    HICON icon = nullptr;
    UINT got = 0;
    // At a size other than the system's small icon, the icon drawn for that size is taken where
    // PrivateExtractIcons exists. Otherwise the file's small icon is used.
    if (size != GetSystemMetrics(SM_CXSMICON) && sys::HasPrivateExtractIcons())
        got = sys::ExtractIconAtSize(path, size, &icon);
    else
        got = sys::ExtractSmallIcon(path, &icon);
    // A count of 0 or UINT_MAX, or no handle, means no icon. The extracted handle is destroyed in
    // every case.
    const int index = got != 0 && got != UINT_MAX && icon ? ImagesAddIcon(images, icon) : -1;
    if (icon) DestroyIcon(icon);
    return index;
}

std::uint64_t ReadClock() {
    // The frequency is read once. A missing or zero frequency falls back to GetTickCount
    // milliseconds times 10000, which is also 100 ns units.
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f{};
        return QueryPerformanceFrequency(&f) && f.QuadPart > 0 ? f.QuadPart : 0;
    }();
    if (frequency == 0) return static_cast<std::uint64_t>(GetTickCount()) * 10000u;
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    const std::uint64_t ticks = static_cast<std::uint64_t>(now.QuadPart);
    const std::uint64_t f = static_cast<std::uint64_t>(frequency);
    // Whole seconds and the remainder are scaled apart so that ticks * 10^7 is never formed. With
    // f = 3,000,000 and ticks = 7,500,000 this gives 2 * 10^7 + 1,500,000 * 10^7 / 3,000,000 =
    // 25,000,000, which is 2.5 s.
    return ticks / f * 10000000u + ticks % f * 10000000u / f;
}

unsigned ProcessorCount() {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    // Never 0, so a share divided by it is defined.
    return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

std::vector<ProcessRecord> ReadNtRecords(IconCache& icons) {
    const SystemFacts facts = ReadSystemFacts();
    std::vector<ProcessRecord> records;
    LongForms forms;
    const std::vector<DWORD> ids =
        facts.timesKnown ? facts.ids : ReadProcessIds(sys::EnumProcesses, facts.byId.size());
    for (DWORD id : ids) {
        ProcessRecord record;
        if (!ReadNtRecord(id, icons, forms, record)) continue;
        SetFacts(record, facts);
        // Ids that cannot be opened are skipped, so `sequence` counts only the kept records: 0, 1,
        // 2 with no gaps.
        record.sequence = records.size();
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<ProcessRecord> Read9xRecords(IconCache& icons) {
    std::vector<ProcessRecord> records;
    Walk9x([&](const PROCESSENTRY32& entry) {
        ProcessRecord record;
        record.id = entry.th32ProcessID;
        record.hasParent = true;
        record.parentId = entry.th32ParentProcessID;
        record.cells = Cells9x(entry);
        record.path = record.cells[0];
        record.icon = icons.IconOf(nullptr, record.path);
        record.sequence = records.size();
        records.push_back(std::move(record));
    });
    return records;
}

bool ReadTickSamples(bool nt, const std::vector<ProcessRecord>& rows, std::vector<ProcessSample>& samples) {
    samples.clear();
    // On 9x a walk that yields no entry returns false, and so does an empty process list on NT.
    if (!nt) {
        bool any = false;
        Walk9x([&](const PROCESSENTRY32& entry) {
            any = true;
            ProcessSample s;
            s.id = entry.th32ProcessID;
            s.hasParent = true;
            s.parentId = entry.th32ParentProcessID;
            s.cells = Cells9x(entry);
            samples.push_back(std::move(s));
        });
        return any;
    }
    const std::vector<RunningProcess> processes = ReadRunningProcesses();
    if (processes.empty()) return false;
    for (const RunningProcess& running : processes) {
        const ProcessNode& p = running.node;
        ProcessSample s;
        s.id = p.id;
        s.created = p.created;
        s.hasParent = true;
        s.parentId = p.parentId;
        s.timesKnown = true;
        s.cpuTime = running.cpuTime;
        s.cells.assign(kNtColumnCount, std::string());
        // Only a listed process is opened: a new one is read in full, once.
        const int row = RowOfProcess(rows, p.id, p.created);
        if (row >= 0 && rows[static_cast<size_t>(row)].mark != RowMark::Ended) {
            HANDLE process = OpenProcessForReading(p.id);
            bool limited = false;
            // A full open that is refused is retried with the limited right where
            // QueryFullProcessImageName exists. `limited` then keeps an unreadable priority empty.
            if (!process && sys::HasQueryFullProcessImageName()) {
                process = OpenProcess(sys::kProcessQueryLimited, FALSE, p.id);
                limited = process != nullptr;
            }
            if (process) {
                ReadNtChangingCells(process, limited, s.cells);
                CloseHandle(process);
            } else {
                // Refused now: the cells keep what they showed.
                const ProcessRecord& record = rows[static_cast<size_t>(row)];
                // The previous texts are copied, so a refused open does not blank the row.
                for (int c : TickColumns()) s.cells[static_cast<size_t>(c)] = record.Cell(static_cast<size_t>(c));
            }
        }
        samples.push_back(std::move(s));
    }
    return true;
}

bool ReadNewRecord(bool nt, const ProcessSample& sample, IconCache& icons, LongForms& forms, ProcessRecord& record) {
    record = ProcessRecord();
    if (!nt) {
        record.id = sample.id;
        record.hasParent = sample.hasParent;
        record.parentId = sample.parentId;
        record.cells = sample.cells;
        // The sample's cells are resized to the 9x column count, and the path is cell 0 as
        // Read9xRecords has it.
        record.cells.resize(k9xColumnCount);
        record.path = record.cells[0];
        record.icon = icons.IconOf(nullptr, record.path);
        return true;
    }
    if (!ReadNtRecord(sample.id, icons, forms, record)) return false;
    // The tick's parent, times and CPU time replace those of the full read. The parent cell is
    // written only when a parent is known.
    record.hasParent = sample.hasParent;
    record.parentId = sample.parentId;
    record.created = sample.created;
    record.timesKnown = sample.timesKnown;
    record.cpuTime = sample.cpuTime;
    if (record.hasParent) record.cells[kNtParentColumn] = FormatHex8(record.parentId);
    return true;
}
