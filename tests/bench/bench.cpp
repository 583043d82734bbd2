// bench.exe: measures what the program's views cost against the floor, the
// system calls that the same work cannot avoid, side by side in one run.
//
// Every operation is run on the real main window (created in this process, as
// the tests do) and, alternately, its floor; each figure is the median of
// several repetitions. Nothing here passes or fails: the table shows the
// figures, the ratio and the target, and says whether the target was met.
//
//   bench.exe [section ...]   sections: process windows sort snapshot findmodule
//                             startup live (none given: all of them)
//
// The live section measures the live process list with the processes as they
// are and with 150 idle processes more (fixture_many_processes.exe): a tick
// of the auto refresh with nothing changed, a full rebuild beside today's
// per-process floor, the program's own processor use with "每 1 秒" over
// 30 s, and the start-up beside taskmgr.exe's ("live8" and "live150" run
// one of the two process counts).
//
// The window sections start fixture_many_windows.exe (next to this exe) for
// the desktops of 1,000 and 10,000 extra windows. The start-up section starts
// the program built beside it (tarnwick64.exe, or tarnwick64_9x.exe when this
// exe runs as the 9x family; tarnwick.exe in a 32-bit build) and
// Wine's taskmgr.exe the same way.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>
#include <shellapi.h>
#include <tlhelp32.h>
#include <winver.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/column_sort.h"
#include "app/images.h"
#include "app/main_window.h"
#include "app/os_family.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "process/auto_refresh.h"
#include "process/module_finder.h"
#include "process/native_api.h"
#include "process/process_api.h"
#include "process/process_detail.h"
#include "process/process_list.h"
#include "process/process_reads.h"
#include "process/process_selection.h"
#include "process/process_table.h"
#include "process/running_processes.h"
#include "report/report_text.h"
#include "report/snapshot_report.h"
#include "text/version_kinds.h"
#include "text/version_reader.h"
#include "window/find_window.h"
#include "window/window_tree.h"

namespace {

// ---- timing ----

double NowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double TimeOnce(const std::function<void()>& work) {
    const double start = NowMs();
    work();
    return NowMs() - start;
}

// ---- the table ----

struct Row {
    std::string operation;
    double program = 0;     // median, ms (or KB, see unit)
    double floor = 0;       // the same unit; 0: no floor
    double programMin = 0;  // the fastest run of each: less sensitive to a busy machine
    double floorMin = 0;
    double target = 0;      // the ratio aimed at; 0: none
    std::string unit = "ms";
    std::string floorName;  // what the floor is
};

std::vector<Row> table;

void Note(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Note(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

void Add(const Row& row) {
    table.push_back(row);
    const double ratio = row.floor > 0 ? row.program / row.floor : 0;
    Note("  %-60s %10.2f %s  floor %10.2f  ratio %6.2f\n", row.operation.c_str(), row.program, row.unit.c_str(),
         row.floor, ratio);
}

double Min(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// A row of the table from the program's and the floor's runs.
void AddRuns(const std::string& operation, const std::vector<double>& program, const std::vector<double>& floor,
             double target, const std::string& floorName, const std::string& unit = "ms") {
    Row row;
    row.operation = operation;
    row.program = Median(program);
    row.floor = Median(floor);
    row.programMin = Min(program);
    row.floorMin = Min(floor);
    row.target = target;
    row.floorName = floorName;
    row.unit = unit;
    Add(row);
}

// Runs the program's operation and its floor alternately, `reps` times each
// after one untimed warm-up of each, pumping messages between runs (outside
// the timing), and adds the medians to the table.
void Measure(const std::string& operation, int reps, const std::function<void()>& program,
             const std::function<void()>& floor, double target, const std::string& floorName) {
    program();
    Pump();
    if (floor) floor();
    std::vector<double> a, b;
    for (int i = 0; i < reps; ++i) {
        Pump();
        a.push_back(TimeOnce(program));
        Pump();
        if (floor) b.push_back(TimeOnce(floor));
    }
    Pump();
    AddRuns(operation, a, b, target, floorName);
}

void PrintTable(bool nt) {
    std::printf("\n%-62s %12s %12s %7s %9s %12s  %s\n", nt ? "operation (NT family), medians" : "operation (9x family), medians",
                "program", "floor", "ratio", "min ratio", "target", "floor is");
    for (const Row& r : table) {
        char ratio[16] = "-", minRatio[16] = "-", target[24] = "-";
        const bool met = r.floor > 0 && r.program / r.floor <= r.target;
        if (r.floor > 0) std::snprintf(ratio, sizeof ratio, "%.2f", r.program / r.floor);
        if (r.floorMin > 0) std::snprintf(minRatio, sizeof minRatio, "%.2f", r.programMin / r.floorMin);
        if (r.target > 0) std::snprintf(target, sizeof target, "%.1f %s", r.target, met ? "met" : "MISSED");
        std::printf("%-62s %9.2f %-2s %9.2f %-2s %7s %9s %12s  %s\n", r.operation.c_str(), r.program, r.unit.c_str(),
                    r.floor, r.unit.c_str(), ratio, minRatio, target, r.floorName.c_str());
    }
    std::fflush(stdout);
}

// ---- floors ----

// The icon call of one process row: the file's own small icon read from the
// file, as the list reads it; with `images`, added there (its index, else 0).
int FloorIcon(const char* path, HIMAGELIST images) {
    HICON icon = nullptr;
    UINT got = ExtractIconExA(path, 0, nullptr, &icon, 1);
    int index = 0;
    if (got != 0 && got != UINT_MAX && icon && images) index = ImageList_AddIcon(images, icon);
    if (icon) DestroyIcon(icon);
    return index;
}

// The NT process walk: the calls the list makes for every process, no list view.
// With `images`, each icon is also added to that image list; with `list`,
// each process also gets a row of five texts there (the parts of the
// program's rebuild beyond the system calls, taken one at a time).
int FloorProcessesNt(HIMAGELIST images = nullptr, HWND list = nullptr) {
    std::vector<DWORD> ids;
    DWORD bytes = 64, returned = 0;
    for (;;) {
        ids.assign(bytes / sizeof(DWORD), 0);
        if (!sys::EnumProcesses(ids.data(), bytes, &returned)) return 0;
        if (returned < bytes) break;
        bytes *= 2;
    }
    int rows = 0;
    for (DWORD i = 0; i < returned / sizeof(DWORD); ++i) {
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ids[i]);
        if (!process) continue;
        HMODULE modules[255] = {};
        DWORD needed = 0;
        if (sys::EnumProcessModules(process, modules, sizeof modules, &needed)) {
            char name[256] = {};
            sys::GetModuleFileNameExA(process, modules[0], name, 255);
            sys::GetLongPathNameA(name, name, 255);
            int icon = FloorIcon(name, images);
            PROCESS_MEMORY_COUNTERS counters{};
            counters.cb = sizeof counters;
            sys::GetProcessMemoryInfo(process, &counters, sizeof counters);
            DWORD priority = GetPriorityClass(process);
            if (list) {
                int row = ListAddRow(list, name, icon, static_cast<LPARAM>(ids[i]));
                ListSetText(list, row, 1, std::to_string(priority));
                ListSetText(list, row, 2, std::to_string(counters.WorkingSetSize / 1024) + " KB");
                ListSetText(list, row, 3, std::to_string(counters.PeakWorkingSetSize / 1024) + " KB");
                ListSetText(list, row, 4, std::to_string(ids[i]));
            }
            ++rows;
        }
        CloseHandle(process);
    }
    return rows;
}

// The 9x process walk: the Tool Help snapshot and one icon per entry; with
// `images` and `list`, as FloorProcessesNt (six texts a row).
int Floor9xProcesses(HIMAGELIST images = nullptr, HWND list = nullptr) {
    HANDLE snapshot = sys::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    int rows = 0;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = sys::Process32First(snapshot, &entry); more; more = sys::Process32Next(snapshot, &entry)) {
        int icon = FloorIcon(entry.szExeFile, images);
        if (list) {
            int row = ListAddRow(list, entry.szExeFile, icon, static_cast<LPARAM>(entry.th32ProcessID));
            ListSetText(list, row, 1, std::to_string(entry.pcPriClassBase));
            ListSetText(list, row, 2, std::to_string(entry.cntThreads));
            ListSetText(list, row, 3, std::to_string(entry.cntUsage));
            ListSetText(list, row, 4, std::to_string(entry.th32ProcessID));
            ListSetText(list, row, 5, std::to_string(entry.th32ParentProcessID));
        }
        ++rows;
    }
    CloseHandle(snapshot);
    return rows;
}

// The process walk of this family, with the same options.
int FloorProcesses(bool nt, HIMAGELIST images = nullptr, HWND list = nullptr) {
    return nt ? FloorProcessesNt(images, list) : Floor9xProcesses(images, list);
}

// The version calls of one file for one kind: the version block read and two queries.
void FloorVersionRead(const std::string& path, int kind) {
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
    if (!size) return;
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return;
    void* value = nullptr;
    UINT length = 0;
    char translation[] = "\\VarFileInfo\\Translation";
    if (!VerQueryValueA(block.data(), translation, &value, &length) || length < 4) return;
    const unsigned char* t = static_cast<const unsigned char*>(value);
    char sub[96];
    std::snprintf(sub, sizeof sub, "\\StringFileInfo\\%02X%02X%02X%02X\\%s", t[1], t[0], t[3], t[2],
                  VersionStringKey(kind));
    VerQueryValueA(block.data(), sub, &value, &length);
}

// The module view of one process: per module (the executable left out) its
// name, long name, file size and description; on 9x the Tool Help module walk
// and the description.
void FloorModules(DWORD pid, bool nt) {
    if (!nt) {
        HANDLE snapshot = sys::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
        if (snapshot == INVALID_HANDLE_VALUE) return;
        MODULEENTRY32 entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = sys::Module32First(snapshot, &entry); more; more = sys::Module32Next(snapshot, &entry))
            FloorVersionRead(entry.szExePath, kFileDescriptionKind);
        CloseHandle(snapshot);
        return;
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!process) return;
    HMODULE modules[255] = {};
    DWORD needed = 0;
    if (sys::EnumProcessModules(process, modules, sizeof modules, &needed)) {
        for (int i = 1; i < 255 && modules[i]; ++i) {
            char name[256] = {};
            sys::GetModuleFileNameExA(process, modules[i], name, 255);
            sys::GetLongPathNameA(name, name, 255);
            WIN32_FIND_DATAA found{};
            HANDLE search = FindFirstFileA(name, &found);
            if (search != INVALID_HANDLE_VALUE) FindClose(search);
            FloorVersionRead(name, kFileDescriptionKind);
        }
    }
    CloseHandle(process);
}

// The module finder's floor: every listed process's modules listed once, by
// name (NT: open, the module handles, each module's file name after the
// executable; 9x: the Tool Help module walk).
void FloorModuleNames(bool nt) {
    const int rows = ListRowCount(ui.进程列表);
    for (int row = 0; row < rows; ++row) {
        const DWORD pid = static_cast<DWORD>(ListData(ui.进程列表, row));
        if (!nt) {
            HANDLE snapshot = sys::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
            if (snapshot == INVALID_HANDLE_VALUE) continue;
            MODULEENTRY32 entry{};
            entry.dwSize = sizeof entry;
            for (BOOL more = sys::Module32First(snapshot, &entry); more; more = sys::Module32Next(snapshot, &entry)) {
            }
            CloseHandle(snapshot);
            continue;
        }
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
        if (!process) continue;
        HMODULE modules[255] = {};
        DWORD needed = 0;
        if (sys::EnumAllProcessModules(process, modules, sizeof modules, &needed)) {
            for (int i = 1; i < 255 && modules[i]; ++i) {
                char name[256] = {};
                sys::GetModuleFileNameExA(process, modules[i], name, 255);
            }
        }
        CloseHandle(process);
    }
}

// The window walk: title length, title, class and two GetWindow calls per window.
void FloorWalk(HWND w, int& count, std::vector<char>& title) {
    for (; w; w = GetWindow(w, GW_HWNDNEXT)) {
        int n = GetWindowTextLengthA(w);
        if (n > 0) {
            if (title.size() < static_cast<size_t>(n) + 1) title.resize(static_cast<size_t>(n) + 1);
            GetWindowTextA(w, title.data(), n + 1);
        }
        char cls[255];
        GetClassNameA(w, cls, sizeof cls);
        ++count;
        FloorWalk(GetWindow(w, GW_CHILD), count, title);
    }
}

int FloorWindows() {
    int count = 0;
    std::vector<char> title(256);
    FloorWalk(GetDesktopWindow(), count, title);
    return count;
}

// Every cell's text and image and every row's data and state image read, then
// written one row further down (the last row to the top): the list view calls
// of a sort that moves every row, without any ordering work. (Written back in
// place they would cost less: the list view skips a value that does not change.)
void FloorMoveRows(HWND list) {
    const int rows = ListRowCount(list);
    const int columns = ListColumnCount(list);
    if (rows <= 0 || columns <= 0) return;
    std::vector<std::string> texts;
    std::vector<int> images;
    std::vector<LPARAM> data;
    std::vector<int> states;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            texts.push_back(ListText(list, r, c));
            images.push_back(ListImage(list, r, c));
        }
        data.push_back(ListData(list, r));
        states.push_back(ListStateImage(list, r));
    }
    size_t k = 0;
    for (int r = 0; r < rows; ++r) {
        const int to = (r + 1) % rows;
        for (int c = 0; c < columns; ++c, ++k) {
            ListSetText(list, to, c, texts[k]);
            ListSetImage(list, to, c, images[k]);
        }
        ListSetData(list, to, data[static_cast<size_t>(r)]);
        ListSetStateImage(list, to, states[static_cast<size_t>(r)]);
    }
}

// The version calls of one process row as the report makes them: twelve reads.
void FloorVersionReads(const std::string& path) {
    for (int kind = kFirstVersionKind; kind <= kLastVersionKind; ++kind) FloorVersionRead(path, kind);
}

void FloorWriteFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// ---- the program's side of the snapshots (their file dialog left out) ----

std::string ReportTimeNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return FormatReportTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

void WriteProcessSnapshot(const std::string& path) {
    std::vector<ProcessReportRow> rows;
    const int count = ListRowCount(ui.进程列表);
    for (int r = 0; r < count; ++r) {
        ProcessReportRow row;
        row.path = ListText(ui.进程列表, r, 0);
        row.priority = ListText(ui.进程列表, r, 1);
        for (int kind = kFirstVersionKind; kind <= kLastVersionKind; ++kind)
            row.versionLines.push_back({VersionStringLabel(kind), QueryVersionString(row.path, kind)});
        rows.push_back(std::move(row));
    }
    WriteReportFile(path, BuildProcessReport(ReportTimeNow(), StatusText(ui.状态条1, 1), rows));
}

void WriteWindowSnapshot(const std::string& path) {
    std::vector<std::string> items;
    const int count = TreeItemCount(ui.窗口树);
    HTREEITEM item = TreeItemAt(ui.窗口树, 0);
    for (int i = 0; i < count && item; ++i, item = TreeNextItem(ui.窗口树, item))
        items.push_back(TreeItemText(ui.窗口树, item));
    WriteReportFile(path, BuildWindowReport(ReportTimeNow(), StatusText(ui.状态条1, 1), items));
}

// The floors of the snapshots: the list or tree texts read, the version calls,
// and the text written with one CreateFile/WriteFile.
void FloorProcessSnapshot(const std::string& path) {
    std::string text;
    const int count = ListRowCount(ui.进程列表);
    for (int r = 0; r < count; ++r) {
        std::string name = ListText(ui.进程列表, r, 0);
        text += name + ListText(ui.进程列表, r, 1) + "\r\n";
        FloorVersionReads(name);
    }
    FloorWriteFile(path, text);
}

void FloorWindowSnapshot(const std::string& path) {
    std::string text;
    const int count = TreeItemCount(ui.窗口树);
    HTREEITEM item = TreeItemAt(ui.窗口树, 0);
    for (int i = 0; i < count && item; ++i, item = TreeNextItem(ui.窗口树, item))
        text += TreeItemText(ui.窗口树, item) + "\r\n";
    FloorWriteFile(path, text);
}

// ---- the desktop of many windows ----

struct FindDone {
    DWORD pid;
    bool found = false;
};

BOOL CALLBACK FindDoneProc(HWND w, LPARAM lp) {
    auto* done = reinterpret_cast<FindDone*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (pid == done->pid && std::strcmp(cls, "TwManyWindowsDone") == 0) {
        done->found = true;
        return FALSE;
    }
    return TRUE;
}

bool WaitForManyWindows(const FixtureProcess& fixture, int ms) {
    const DWORD start = GetTickCount();
    while (static_cast<int>(GetTickCount() - start) < ms) {
        FindDone done{fixture.pid()};
        EnumWindows(FindDoneProc, reinterpret_cast<LPARAM>(&done));
        if (done.found) return true;
        if (fixture.Exited(0)) return false;
        Sleep(50);
    }
    return false;
}

// ---- counting the messages an operation sends ----

std::map<std::string, int>* messageCounts = nullptr;

LRESULT CALLBACK CountMessage(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION && messageCounts) {
        const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lp);
        char cls[32] = {};
        GetClassNameA(m->hwnd, cls, sizeof cls);
        char key[96];
        if (m->message == WM_NOTIFY)
            std::snprintf(key, sizeof key, "WM_NOTIFY code %d to %s", reinterpret_cast<const NMHDR*>(m->lParam)->code, cls);
        else
            std::snprintf(key, sizeof key, "message 0x%04X to %s", m->message, cls);
        ++(*messageCounts)[key];
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// Prints the messages that `work` sends to this thread's windows, most frequent first.
void CountMessages(const char* name, const std::function<void()>& work) {
    std::map<std::string, int> counts;
    messageCounts = &counts;
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CountMessage, nullptr, GetCurrentThreadId());
    work();
    UnhookWindowsHookEx(hook);
    messageCounts = nullptr;
    std::vector<std::pair<int, std::string>> sorted;
    int total = 0;
    for (const auto& c : counts) {
        sorted.push_back({c.second, c.first});
        total += c.second;
    }
    std::sort(sorted.rbegin(), sorted.rend());
    Note("  messages sent during %s: %d\n", name, total);
    for (size_t i = 0; i < sorted.size() && i < 10; ++i) Note("    %6d  %s\n", sorted[i].first, sorted[i].second.c_str());
}

// ---- sections ----

void BenchProcessList(bool nt) {
    Note("process list rebuild\n");
    SelectMainTab(0);
    int rows = 0;
    // The rebuild ends with the selection handler, which fills the module view
    // of row 0: its floor includes that view's calls.
    RefreshProcessList();
    const DWORD first = static_cast<DWORD>(ListData(ui.进程列表, 0));
    Measure(std::string("process list rebuild (RefreshProcessList)"), 9, [] { RefreshProcessList(); },
            [&] {
                rows = FloorProcesses(nt);
                FloorModules(first, nt);
            },
            1.3,
            nt ? "EnumProcesses, per process: OpenProcess, modules, 2 path calls, icon, memory, priority; "
                 "the module view's calls for row 0"
               : "Tool Help walk, icon per entry; the module view's calls for row 0");
    Note("  (%d rows in the floor, %d rows in the list)\n", rows, ListRowCount(ui.进程列表));
    Measure("  module view of row 0 (ShowProcessDetail 0)", 9, [] { ShowProcessDetail(0); },
            [&] { FloorModules(first, nt); }, 0, "per module: name, long name, file size, description");
    // Where the time goes: the selection handler's detail view of row 0 is
    // part of every rebuild; without a checked detail button it shows none.
    const int buttons = ToolbarButtonCount(ui.进程工具条);
    std::vector<bool> checked;
    for (int i = 0; i < buttons; ++i) checked.push_back(ToolbarIsChecked(ui.进程工具条, i));
    for (int i = 0; i < buttons; ++i) ToolbarSetChecked(ui.进程工具条, i, false);
    Measure("  the list alone: rebuild with no detail view checked", 9, [] { RefreshProcessList(); },
            [&] { rows = FloorProcesses(nt); }, 1.3, "as above, without the module view");
    for (int i = 0; i < buttons; ++i) ToolbarSetChecked(ui.进程工具条, i, checked[static_cast<size_t>(i)]);
    // The selection handler alone (header, icon, detail view) once more.
    Measure("  the selection handler of row 0 (OnProcessSelected)", 9, [] { OnProcessSelected(); }, nullptr, 0, "");
    CountMessages("one rebuild (RefreshProcessList)", [] { RefreshProcessList(); });
    CountMessages("one module view (ShowProcessDetail 0)", [] { ShowProcessDetail(0); });
    Measure("  module view: its columns (SetModuleColumns)", 9, [] { SetModuleColumns(); }, nullptr, 0, "");
    Measure("  module view: its rows (ListModulesNt/9x)", 9, [nt] { if (nt) ListModulesNt(); else ListModules9x(); },
            [&] { FloorModules(first, nt); }, 0, "per module: name, long name, file size, description");
    // The rows part of the rebuild: the floor with the icons put into an image
    // list, then with rows written into a list view as well.
    Measure("  floor + icons into an image list", 9, [nt] {
        HIMAGELIST images = ImagesCreate();
        FloorProcesses(nt, images);
        ImageList_Destroy(images);
    }, [nt] { FloorProcesses(nt); }, 0, "the floor");
    HWND scratch = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 600, 180, ui.程序页, nullptr,
                                   nullptr, nullptr);
    for (int c = 0; c < (nt ? 5 : 6); ++c) ListAddColumn(scratch, "c", 80, Align::Left);
    Measure("  floor + icons + rows in a hidden list view", 9, [nt, scratch] {
        ListClearRows(scratch);
        HIMAGELIST images = ImagesCreate();
        HIMAGELIST old = ListSetImageList(scratch, images);
        if (old) ImageList_Destroy(old);
        FloorProcesses(nt, images, scratch);
    }, [nt] { FloorProcesses(nt); }, 0, "the floor");
    Measure("  floor + icons + rows in the process list itself", 9, [nt] {
        ListClearRows(ui.进程列表);
        HIMAGELIST images = ImagesCreate();
        HIMAGELIST old = ListSetImageList(ui.进程列表, images);
        if (old) ImageList_Destroy(old);
        FloorProcesses(nt, images, ui.进程列表);
    }, [nt] { FloorProcesses(nt); }, 0, "the floor");
    DestroyWindow(scratch);
    RefreshProcessList();

}

// The item of 窗口树 that stands for a window; nullptr when none does.
HTREEITEM ItemOfWindow(HWND window) {
    for (HTREEITEM item = TreeItemAt(ui.窗口树, 0); item; item = TreeNextItem(ui.窗口树, item))
        if (reinterpret_cast<HWND>(TreeItemData(ui.窗口树, item)) == window) return item;
    return nullptr;
}

// The untitled filter with the selection on an untitled item at the head of
// a run of `run` untitled siblings (the children of one hidden window of this
// thread), against one rebuild of the same desktop, measured in the same rounds.
// A search for a module that no process has loaded, with the finder open (so
// that it keeps the windows painted), against listing every listed process's
// modules once; with `extra` more processes running.
void BenchFindModule(bool nt, int extra) {
    std::vector<std::unique_ptr<FixtureProcess>> fixtures;
    for (int i = 0; i < extra; ++i) {
        fixtures.push_back(std::make_unique<FixtureProcess>("fixture_idle.exe"));
        // One first, then the rest: many at once can race the desktop's start.
        if (i == 0 || i + 1 == extra) fixtures.back()->WaitReady(30000);
    }
    for (auto& f : fixtures) f->WaitReady(30000);
    RefreshProcessList();
    OpenModuleFinder();
    const int rows = ListRowCount(ui.进程列表);
    Measure("find module, nothing found (FindNextModule), " + std::to_string(rows) + " processes", 7,
            [] { FindNextModule("tw_bench_no_such_module"); }, [nt] { FloorModuleNames(nt); }, 1.2,
            nt ? "per process: open, module handles, each module's file name" : "per process: Tool Help module walk");
    CloseModuleFinder();
    fixtures.clear();
    Pump(500);
}

void BenchFilterSelectedRun(int run, int reps, const std::string& desktop) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TwBenchRun";
    RegisterClassA(&wc);
    HWND host = CreateWindowExA(0, wc.lpszClassName, "TwBenchRun host", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                wc.hInstance, nullptr);
    for (int i = 0; i < run; ++i)
        CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD, 0, 0, 4, 4, host, nullptr, wc.hInstance, nullptr);
    const HWND head = GetWindow(host, GW_CHILD);
    std::vector<double> rebuild, filter;
    for (int i = 0; i < reps; ++i) {
        Pump();
        rebuild.push_back(TimeOnce([] { RefreshWindowTree(); }));
        Pump();
        TreeSetCurrentItem(ui.窗口树, ItemOfWindow(head));
        Pump();
        filter.push_back(TimeOnce([] { ToggleUntitledFilter(); }));
        Pump();
        ToggleUntitledFilter();  // cancelled: a rebuild
    }
    Pump();
    AddRuns("  the filter, a selected untitled item heading " + std::to_string(run) + " untitled siblings, +" +
                desktop,
            filter, rebuild, 1.0, "one tree rebuild (RefreshWindowTree)");
    DestroyWindow(host);
    Pump();
}

void BenchWindowTree(int extra, bool filterAndFind) {
    std::unique_ptr<FixtureProcess> fixture;
    if (extra > 0) {
        fixture.reset(new FixtureProcess("fixture_many_windows.exe", std::to_string(extra)));
        if (!fixture->started() || !WaitForManyWindows(*fixture, 120000)) {
            Note("  fixture_many_windows %d did not come up; skipped\n", extra);
            return;
        }
    }
    SelectMainTab(1);
    int count = 0;
    const int reps = extra >= 10000 ? 5 : 7;
    std::string name = extra > 0 ? "window tree rebuild, +" + std::to_string(extra) + " windows" : "window tree rebuild, desktop as is";
    Measure(name, reps, [] { RefreshWindowTree(); }, [&] { count = FloorWindows(); }, extra >= 10000 ? 1.5 : 0,
            "per window: GetWindowTextLengthA, GetWindowTextA, GetClassNameA, 2 GetWindow");
    Note("  (%d windows walked, %d tree items)\n", count, TreeItemCount(ui.窗口树));
    const std::string path = BesideTest("bench_windows.txt");
    Measure(extra > 0 ? "window snapshot written, +" + std::to_string(extra) + " windows"
                      : std::string("window snapshot written, desktop as is"),
            reps, [&] { WriteWindowSnapshot(path); }, [&] { FloorWindowSnapshot(path); }, 0,
            "item texts read, one CreateFile/WriteFile");
    DeleteFileA(path.c_str());
    if (!filterAndFind) return;

    // The filter against one rebuild, measured in the same rounds; the
    // cancel of the filter (a rebuild of its own) puts the tree back.
    std::vector<double> rebuild, filter, unfilter, find, select;
    OpenFindWindow();
    SetWindowTextStr(ui.窗口标题, "TwNoSuchTitle-q9z");
    for (int i = 0; i < reps; ++i) {
        Pump();
        rebuild.push_back(TimeOnce([] { RefreshWindowTree(); }));
        Pump();
        TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 0));
        Pump();
        find.push_back(TimeOnce([] { FindNextWindow(0); }));
        Pump();
        // What a pick does in the tree: the last item's window found by its
        // handle, its parents expanded, made current (the detail panel runs).
        HWND last = nullptr;
        for (HTREEITEM item = TreeItemAt(ui.窗口树, 0); item; item = TreeNextItem(ui.窗口树, item))
            last = reinterpret_cast<HWND>(TreeItemData(ui.窗口树, item));
        select.push_back(TimeOnce([last] { SelectWindowInTree(last); }));
        Pump();
        filter.push_back(TimeOnce([] { ToggleUntitledFilter(); }));
        Pump();
        unfilter.push_back(TimeOnce([] { ToggleUntitledFilter(); }));
    }
    Pump();
    const std::string n = std::to_string(extra);
    AddRuns("untitled filter (ToggleUntitledFilter), +" + n, filter, rebuild, 1.0, "one tree rebuild (RefreshWindowTree)");
    for (int run : {1000, 10000}) BenchFilterSelectedRun(run, run >= 10000 ? 3 : reps, n);
    AddRuns("find, no match (FindNextWindow), +" + n, find, rebuild, 1.0, "one tree rebuild (RefreshWindowTree)");
    AddRuns("select the last window by handle (SelectWindowInTree), +" + n, select, rebuild, 0,
            "one tree rebuild (RefreshWindowTree)");
    AddRuns("cancel the filter (a rebuild), +" + n, unfilter, rebuild, 0, "one tree rebuild (RefreshWindowTree)");
    if (ui.查找窗口) DestroyWindow(ui.查找窗口);
    Pump();

}

// 254 rows of four columns in the detail list, in no order: module-like texts.
void FillModuleRows() {
    HWND list = ui.超级列表框;
    ResetColumns(list);
    ListAddColumn(list, "模块名称", 220, Align::Left, 0);
    ListAddColumn(list, "大小", 70, Align::Left);
    ListAddColumn(list, "基地址", 80, Align::Right);
    ListAddColumn(list, "描述", 220, Align::Left);
    unsigned seed = 12345;
    for (int r = 0; r < 254; ++r) {
        seed = seed * 1103515245u + 12345u;
        char name[64], size[32], base[32], description[64];
        std::snprintf(name, sizeof name, "C:\\windows\\system32\\mod%05u.dll", (seed >> 8) % 100000);
        std::snprintf(size, sizeof size, "%u KB", (seed >> 4) % 5000);
        std::snprintf(base, sizeof base, "$%08X", seed);
        std::snprintf(description, sizeof description, "Module %u description", (seed >> 12) % 977);
        int row = ListAddRow(list, name);
        ListSetText(list, row, 1, size);
        ListSetText(list, row, 2, base);
        ListSetText(list, row, 3, description);
    }
}

void BenchSort() {
    Note("header-click sort\n");
    SelectMainTab(0);
    RefreshProcessList();
    Measure("sort of the process list (OnListHeaderClicked), " + std::to_string(ListRowCount(ui.进程列表)) + " rows",
            9, [] { OnListHeaderClicked(ui.进程列表, 0); }, [] { FloorMoveRows(ui.进程列表); }, 0,
            "every cell and row value read and written one row down");
    // Where the time goes in a sort: the order alone (no row moves), and the text comparison.
    Measure("  of which: a sort that moves no row (SortListByColumn twice)", 9,
            [] { SortListByColumn(ui.进程列表, 0, false, true); }, nullptr, 0, "");
    {
        std::vector<std::string> keys;
        for (int r = 0; r < ListRowCount(ui.进程列表); ++r) keys.push_back(ListText(ui.进程列表, r, 0));
        Measure("  of which: 1000 text comparisons (CompareListTexts)", 5,
                [&] {
                    for (int i = 0; i < 1000; ++i)
                        CompareListTexts(keys[static_cast<size_t>(i) % keys.size()],
                                         keys[static_cast<size_t>(i * 7 + 3) % keys.size()], false);
                },
                nullptr, 0, "");
        Measure("  of which: the header images (ListSetHeaderImage per column)", 9,
                [] {
                    for (int i = 0; i < ListColumnCount(ui.进程列表); ++i) ListSetHeaderImage(ui.进程列表, i, i ? -1 : 1);
                },
                nullptr, 0, "");
    }
    FillModuleRows();
    Measure("sort of a 254-row module list (OnListHeaderClicked)", 9, [] { OnListHeaderClicked(ui.超级列表框, 0); },
            [] { FloorMoveRows(ui.超级列表框); }, 0, "every cell and row value read and written one row down");
}

void BenchProcessSnapshot() {
    Note("process snapshot\n");
    SelectMainTab(0);
    RefreshProcessList();
    std::string path = BesideTest("bench_processes.txt");
    Measure("process snapshot written (list texts, versions, file)", 7, [&] { WriteProcessSnapshot(path); },
            [&] { FloorProcessSnapshot(path); }, 0,
            "list texts, 12 x version block + 2 queries per row, one CreateFile/WriteFile");
    DeleteFileA(path.c_str());
}

// ---- start-up against Wine's task manager ----

struct FindShown {
    DWORD pid;
    HWND found = nullptr;
};

BOOL CALLBACK FindShownProc(HWND w, LPARAM lp) {
    auto* shown = reinterpret_cast<FindShown*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == shown->pid && IsWindowVisible(w) && GetWindow(w, GW_OWNER) == nullptr) {
        shown->found = w;
        return FALSE;
    }
    return TRUE;
}

struct StartUp {
    double ms = -1;
    double workingSetKb = -1;
};

// Starts `exe`, times CreateProcess to input idle and (when `shown`) a
// visible main window, reads the working set once the start has settled,
// and ends the process.
StartUp StartAndMeasure(const std::string& exe, bool shown = true) {
    StartUp result;
    std::string line = "\"" + exe + "\"";
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const double start = NowMs();
    if (!CreateProcessA(exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return result;
    const bool idle = WaitForInputIdle(pi.hProcess, 20000) == 0;
    FindShown found{pi.dwProcessId};
    while (shown && NowMs() - start < 20000) {
        found.found = nullptr;
        EnumWindows(FindShownProc, reinterpret_cast<LPARAM>(&found));
        if (found.found) break;
        Sleep(1);
    }
    if (shown ? found.found != nullptr : idle) result.ms = NowMs() - start;
    Sleep(700);  // the working set once the start has settled
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (sys::GetProcessMemoryInfo(pi.hProcess, &counters, sizeof counters))
        result.workingSetKb = static_cast<double>(counters.WorkingSetSize) / 1024.0;
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    Sleep(300);
    return result;
}

double WorkingSetKb() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!sys::GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return static_cast<double>(counters.WorkingSetSize) / 1024.0;
}

// The phases of a fresh process, written to a file as "ms working-set-KB
// name" each; the first is the time from the parent's CreateProcess call
// (its clock at that moment is `parentStart`) to this process's main().
class PhaseLog {
public:
    PhaseLog(const char* file, double parentStart) : out_(std::fopen(file, "w")), last_(NowMs()) {
        if (out_) std::fprintf(out_, "%.2f %.0f %s\n", last_ - parentStart, WorkingSetKb(), "process created, exe and DLLs loaded, main() reached");
    }
    ~PhaseLog() {
        if (out_) std::fclose(out_);
    }
    PhaseLog(const PhaseLog&) = delete;
    PhaseLog& operator=(const PhaseLog&) = delete;
    bool ok() const { return out_ != nullptr; }
    void operator()(const char* name, const std::function<void()>& work) {
        work();
        const double now = NowMs();
        if (out_) std::fprintf(out_, "%.2f %.0f %s\n", now - last_, WorkingSetKb(), name);
        last_ = now;
    }
private:
    FILE* out_;
    double last_;
};

// bench.exe --cold FILE START: the start-up of the program taken apart in a
// fresh process, its phases written to FILE.
int ColdStart(const char* file, double parentStart) {
    PhaseLog phase(file, parentStart);
    if (!phase.ok()) return 1;
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    phase("InitCommonControls", [] { InitCommonControls(); });
    phase("first file icon (ExtractIconExA)", [&] { FloorIcon(self, nullptr); });
    phase("first version read (GetFileVersionInfoSizeA)", [&] { GetFileVersionInfoSizeA(self, nullptr); });
    phase("first process id read (psapi bound, EnumProcesses)", [] {
        DWORD ids[1024], got = 0;
        sys::EnumProcesses(ids, sizeof ids, &got);
    });
    phase("the drawn images: toolbars and header arrows (made and freed)", [] {
        for (HIMAGELIST images : {CreateMainToolbarImages(), CreateWindowToolbarImages(), CreateSortArrowImages(),
                                  CreateSortArrowImages()})
            if (images) ImageList_Destroy(images);
    });
    phase("the GB2312 font: made, a Chinese text measured, freed", [] {
        HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体");
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32A(dc, "进程名称", 8, &size);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        DeleteObject(font);
    });
    // StartMainWindow taken in two: the window made and filled, then shown and painted.
    HWND main = nullptr;
    phase("main window created and filled (CreateMainWindow)", [&] {
        CreateAppState();
        main = CreateMainWindow(GetModuleHandleA(nullptr));
    });
    phase("main window shown and painted (ShowWindow, UpdateWindow, messages)", [&] {
        if (main) {
            ShowWindow(main, SW_SHOWNOACTIVATE);
            UpdateWindow(main);
        }
        Pump();
    });
    phase("  again: RefreshWindowTree", [] { RefreshWindowTree(); });
    phase("  again: RefreshProcessList", [] { RefreshProcessList(); });
    phase("  again: OnListHeaderClicked", [] { OnListHeaderClicked(ui.进程列表, 0); });
    CloseMainWindow();
    return 0;
}

// The id whose module view the first rebuild fills: the first process of
// the walk that gets a row (before the start-up sort moves it).
DWORD FirstProcessOfWalk(bool nt) {
    if (!nt) {
        HANDLE snapshot = sys::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snapshot == INVALID_HANDLE_VALUE) return 0;
        PROCESSENTRY32 entry{};
        entry.dwSize = sizeof entry;
        DWORD id = sys::Process32First(snapshot, &entry) ? entry.th32ProcessID : 0;
        CloseHandle(snapshot);
        return id;
    }
    DWORD ids[4096] = {}, bytes = 0;
    if (!sys::EnumProcesses(ids, sizeof ids, &bytes)) return 0;
    for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ids[i]);
        if (!process) continue;
        HMODULE module = nullptr;
        DWORD needed = 0;
        const bool listed = sys::EnumProcessModules(process, &module, sizeof module, &needed) != FALSE;
        CloseHandle(process);
        if (listed) return ids[i];
    }
    return 0;
}

// bench.exe --coldfloor FILE START: in a fresh process, the system calls of
// the three views the start-up fills before the window shows (the process
// walk with its icons, row 0's module view, the window walk), each the first
// time in the process, as at start-up. Written as ColdStart writes its phases.
int ColdFloor(const char* file, double parentStart) {
    PhaseLog phase(file, parentStart);
    if (!phase.ok()) return 1;
    const bool nt = IsNtFamily();
    phase("InitCommonControls", [] { InitCommonControls(); });
    HIMAGELIST images = nullptr;
    phase("the process walk, its icons into an image list", [&] {
        images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 16, 16);
        FloorProcesses(nt, images);
    });
    phase("row 0's module view calls", [&] { FloorModules(FirstProcessOfWalk(nt), nt); });
    phase("the window walk", [] { FloorWindows(); });
    if (images) ImageList_Destroy(images);
    return 0;
}

// Runs `runs` fresh processes of this exe with `mode` (--cold or --coldfloor)
// and adds the medians of their phases to the table, each name after
// `prefix`; returns each phase's times by name.
std::vector<std::pair<std::string, std::vector<double>>> BenchColdStart(int runs, const char* mode,
                                                                        const std::string& prefix) {
    const std::string file = BesideTest("bench_cold.txt");
    std::vector<std::string> names;
    std::vector<std::vector<double>> ms, kb;
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);  // this exe: bench_9x.exe runs as the 9x family
    for (int run = 0; run < runs; ++run) {
        char line[1024];
        std::snprintf(line, sizeof line, "\"%s\" %s \"%s\" %.3f", self, mode, file.c_str(), NowMs());
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return {};
        WaitForSingleObject(pi.hProcess, 120000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        FILE* in = std::fopen(file.c_str(), "r");
        if (!in) continue;
        char text[512];
        for (size_t i = 0; std::fgets(text, sizeof text, in); ++i) {
            double a = 0, b = 0;
            int used = 0;
            if (std::sscanf(text, "%lf %lf %n", &a, &b, &used) < 2) continue;
            std::string name(text + used);
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
            if (i >= names.size()) {
                names.push_back(name);
                ms.emplace_back();
                kb.emplace_back();
            }
            ms[i].push_back(a);
            kb[i].push_back(b);
        }
        std::fclose(in);
        DeleteFileA(file.c_str());
    }
    std::vector<std::pair<std::string, std::vector<double>>> phases;
    for (size_t i = 0; i < names.size(); ++i) {
        AddRuns(prefix + names[i], ms[i], {}, 0, "");
        AddRuns(prefix + "  working set after it", kb[i], {}, 0, "", "KB");
        phases.emplace_back(names[i], ms[i]);
    }
    return phases;
}

void BenchStartUp() {
    Note("start-up\n");
    const std::string tarnwick = BesideTest(ProgramExe(true));
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    const std::string taskmgr = std::string(windows) + "\\system32\\taskmgr.exe";
    StartAndMeasure(tarnwick);  // warm-up: files in the cache for both
    StartAndMeasure(taskmgr);
    std::vector<double> ours, theirs, oursWs, theirsWs;
    for (int i = 0; i < 5; ++i) {
        StartUp a = StartAndMeasure(tarnwick);
        StartUp b = StartAndMeasure(taskmgr);
        if (a.ms >= 0) ours.push_back(a.ms);
        if (b.ms >= 0) theirs.push_back(b.ms);
        if (a.workingSetKb >= 0) oursWs.push_back(a.workingSetKb);
        if (b.workingSetKb >= 0) theirsWs.push_back(b.workingSetKb);
    }
    AddRuns("start-up to the shown main window", ours, theirs, 1.0, "Wine's taskmgr.exe started the same way");
    AddRuns("working set after start-up", oursWs, theirsWs, 1.0, "Wine's taskmgr.exe started the same way", "KB");

    // Where the start-up goes: a program with one hidden window and nothing
    // else, started the same way (to input idle), and the program's start-up
    // taken apart in fresh processes.
    const std::string empty = BesideTest("fixture_bad_version.exe");
    std::vector<double> emptyMs, emptyWs;
    for (int i = 0; i < 5; ++i) {
        StartUp e = StartAndMeasure(empty, false);
        if (e.ms >= 0) emptyMs.push_back(e.ms);
        if (e.workingSetKb >= 0) emptyWs.push_back(e.workingSetKb);
    }
    AddRuns("  an empty window program, to input idle", emptyMs, theirs, 0, "Wine's taskmgr.exe");
    AddRuns("  an empty window program: working set", emptyWs, theirsWs, 0, "Wine's taskmgr.exe", "KB");
    BenchColdStart(5, "--cold", "cold: ");
    // taskmgr.exe shows its window before it reads a single process: a second
    // thread fills its list afterwards. This program shows the filled process
    // list, row 0's module view and the window tree with its first window.
    // The same start-up with the system calls of those three views added,
    // taken cold in fresh processes, is what this program cannot go below.
    double viewsFloor = 0;
    const auto floorPhases = BenchColdStart(5, "--coldfloor", "cold floor: ");
    for (size_t i = 2; i < floorPhases.size(); ++i) viewsFloor += Median(floorPhases[i].second);  // the three views
    std::vector<double> theirsWithViews;
    for (double t : theirs) theirsWithViews.push_back(t + viewsFloor);
    AddRuns("start-up, vs taskmgr.exe plus the cold calls of the three views", ours, theirsWithViews, 1.0,
            "taskmgr.exe's start-up + the cold floor of the list, module view and window walk");
}


// ---- the live process list ----

// The reads a tick cannot avoid: NT: the system's process list (one call) and,
// per listed process, an open, its memory figures and priority; 9x: the Tool Help walk.
void FloorTick(bool nt) {
    if (!nt) {
        Floor9xProcesses();
        return;
    }
    sys::QuerySystemProcessInformation();
    for (const ProcessRecord& record : ProcessRows()) {
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, record.id);
        if (!process) process = OpenProcess(sys::kProcessQueryLimited, FALSE, record.id);
        if (!process) continue;
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        sys::GetProcessMemoryInfo(process, &counters, sizeof counters);
        GetPriorityClass(process);
        CloseHandle(process);
    }
}

// This process's processor time (kernel + user, 100 ns), as the system's process list gives it.
std::uint64_t OwnCpuTime() {
    for (const RunningProcess& p : ReadRunningProcesses())
        if (p.node.id == GetCurrentProcessId()) return p.cpuTime;
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    return (static_cast<std::uint64_t>(kernel.dwHighDateTime) << 32 | kernel.dwLowDateTime) +
           (static_cast<std::uint64_t>(user.dwHighDateTime) << 32 | user.dwLowDateTime);
}

void BenchLive(bool nt, int extra) {
    std::unique_ptr<FixtureProcess> many;
    HWND ready = nullptr;
    if (extra > 0) {
        many.reset(new FixtureProcess("fixture_many_processes.exe", std::to_string(extra)));
        ready = many->started() ? WaitForProcessWindow(many->pid(), "TwManyProcessesReady", 300000) : nullptr;
        if (!ready) {
            Note("  fixture_many_processes %d did not come up; skipped\n", extra);
            return;
        }
    }
    SelectMainTab(0);
    RefreshProcessList();
    const int rows = ListRowCount(ui.进程列表);
    const std::string n = " (" + std::to_string(rows) + " rows" + (extra > 0 ? ", +" + std::to_string(extra) + " idle processes)" : ")");
    Note("live process list%s\n", n.c_str());
    const DWORD first = static_cast<DWORD>(ListData(ui.进程列表, 0));
    const int reps = extra > 0 ? 5 : 9;
    // The tick: the rows are there; an idle system changes (almost) nothing.
    UpdateProcessList();
    Measure("tick of the auto refresh, nothing changed" + n, reps, [] { UpdateProcessList(); }, [nt] { FloorTick(nt); },
            1.2, nt ? "the system's process list; per listed process: open, memory figures, priority" : "Tool Help walk");
    Row tick = table.back();
    Measure("  of which: the reads (ReadTickSamples)" + n, reps, [nt] {
        std::vector<ProcessSample> samples;
        ReadTickSamples(nt, ProcessRows(), samples);
    }, [nt] { FloorTick(nt); }, 0, "as above");
    Row interval = tick;
    interval.operation = "  the same tick against the shortest interval" + n;
    interval.floor = interval.floorMin = 1000;
    interval.target = 0.2;
    interval.floorName = "1 s (每 1 秒)";
    Add(interval);
    // The rebuild beside today's per-process floor (path by a module walk, an
    // icon per process) and beside its own floor.
    Measure("process list rebuild" + n, reps, [] { RefreshProcessList(); },
            [&] {
                FloorProcesses(nt);
                FloorModules(first, nt);
            },
            extra > 0 ? 0.5 : 1.3, nt ? "today's per process: OpenProcess, modules, 2 path calls, icon, memory, priority; "
                                        "row 0's module view"
                                      : "Tool Help walk, icon per entry; row 0's module view");
    // The program's own processor use with "每 1 秒" over 30 s, as a share of one core.
    ChooseAutoRefresh(1);
    const std::uint64_t cpu0 = OwnCpuTime();
    const double start = NowMs();
    const int ticks0 = AutoRefreshTicksRun();
    while (NowMs() - start < 30000) Pump(50);
    const double wall = NowMs() - start;
    const std::uint64_t cpu1 = OwnCpuTime();
    const int ticks = AutoRefreshTicksRun() - ticks0;
    ChooseAutoRefresh(0);
    Row use;
    use.operation = "own processor use, 每 1 秒 for 30 s, share of one core" + n;
    use.program = static_cast<double>(cpu1 - cpu0) / 10000.0 / wall * 100.0;
    use.unit = "%";
    use.floorName = std::to_string(ticks) + " ticks";
    Add(use);
    if (extra > 0) {
        // Start-up with the processes there, beside taskmgr.exe's.
        const std::string tarnwick = BesideTest(ProgramExe(true));
        char windows[MAX_PATH] = {};
        GetWindowsDirectoryA(windows, MAX_PATH);
        const std::string taskmgr = std::string(windows) + "\\system32\\taskmgr.exe";
        StartAndMeasure(tarnwick);
        StartAndMeasure(taskmgr);
        std::vector<double> ours, theirs;
        for (int i = 0; i < 5; ++i) {
            StartUp a = StartAndMeasure(tarnwick);
            StartUp b = StartAndMeasure(taskmgr);
            if (a.ms >= 0) ours.push_back(a.ms);
            if (b.ms >= 0) theirs.push_back(b.ms);
        }
        AddRuns("start-up to the shown main window" + n, ours, theirs, 1.3, "Wine's taskmgr.exe started the same way");
        // Where it goes with these processes: the start-up taken apart in fresh processes.
        BenchColdStart(3, "--cold", "  cold" + n + ": ");
    }
    if (ready) {
        PostMessageA(ready, WM_CLOSE, 0, 0);
        many->Exited(60000);
    }
    RefreshProcessList();
}

bool Wanted(const std::vector<std::string>& sections, const char* name) {
    return sections.empty() || std::find(sections.begin(), sections.end(), name) != sections.end();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--cold") == 0) return ColdStart(argv[2], std::atof(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "--coldfloor") == 0) return ColdFloor(argv[2], std::atof(argv[3]));
    std::vector<std::string> sections(argv + 1, argv + argc);
    const bool nt = IsNtFamily();
    Note("bench: %s family\n", nt ? "NT" : "9x");
    InitCommonControls();
    if (!StartMainWindow()) {
        Note("the main window could not be created\n");
        return 1;
    }
    if (Wanted(sections, "process")) BenchProcessList(nt);
    if (Wanted(sections, "sort")) BenchSort();
    if (Wanted(sections, "snapshot")) BenchProcessSnapshot();
    if (Wanted(sections, "findmodule")) {
        Note("find module\n");
        BenchFindModule(nt, 8);
        BenchFindModule(nt, 150);
    }
    if (Wanted(sections, "windows")) {
        Note("window tree\n");
        BenchWindowTree(0, false);
        BenchWindowTree(1000, false);
        BenchWindowTree(10000, true);
    }
    // "live" runs both; "live8" and "live150" one of them.
    if (Wanted(sections, "live") || std::find(sections.begin(), sections.end(), "live8") != sections.end())
        BenchLive(nt, 0);
    if (Wanted(sections, "live") || std::find(sections.begin(), sections.end(), "live150") != sections.end())
        BenchLive(nt, 150);
    CloseMainWindow();
    if (Wanted(sections, "startup")) BenchStartUp();
    PrintTable(nt);
    return 0;
}
