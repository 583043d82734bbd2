#include "process/process_detail.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/os_family.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/process_api.h"
#include "process/process_image.h"
#include "process/process_list.h"
#include "process/process_properties.h"
#include "process/process_table.h"
#include "process/wow64_paths.h"
#include "text/format.h"
#include "text/system_text.h"
#include "text/wide_api.h"
#include "text/priority_text.h"
#include "text/version_kinds.h"
#include "text/version_reader.h"

namespace {

// The NT module walk: 255 module handles, the first being the executable.
constexpr int kModuleSlots = 255;
// Module paths are read into a buffer of this many characters.
constexpr DWORD kPathChars = 255;

#ifndef _WIN64
static_assert(sizeof(HMODULE[kModuleSlots]) == 1020, "255 32-bit module handles");
static_assert(sizeof(MODULEENTRY32) == 548, "MODULEENTRY32 of 32-bit Windows");
static_assert(sizeof(THREADENTRY32) == 28, "THREADENTRY32 of 32-bit Windows");
#endif

struct DetailColumn {
    const char* title;
    int width;
    Align align;
};

#ifdef _WIN64
// A base address above 4 GB takes sixteen digits: its column is wider, the
// name and description give up what it takes, so the four fill the same width.
const DetailColumn kModuleColumnsNt[] = {
    {"模块名称", 200, Align::Left},
    {"大小", 70, Align::Left},
    {"基地址", 140, Align::Right},
    {"描述", 180, Align::Left},
};
#else
const DetailColumn kModuleColumnsNt[] = {
    {"模块名称", 220, Align::Left},
    {"大小", 70, Align::Left},
    {"基地址", 80, Align::Right},
    {"描述", 220, Align::Left},
};
#endif

const DetailColumn kModuleColumns9x[] = {
    {"模块名称", 200, Align::Left},
    {"大小", 60, Align::Left},
    {"引用数", 50, Align::Right},
    {"全局引用数", 75, Align::Right},
    {"模块ID", 65, Align::Right},
    {"描述", 140, Align::Left},
};

const DetailColumn kThreadColumns[] = {
    {"线程ID", 100, Align::Left},
    {"基本优先级", 75, Align::Right},
    {"线程优先级", 75, Align::Right},
    {"引用数", 60, Align::Right},
};

const DetailColumn kVersionColumns[] = {
    {"项目名称", 100, Align::Left},
    {"信息", 450, Align::Left},
};

// Removes every row and column of the detail list and creates a column set;
// the first column shows the down arrow (header image 0), the others none.
template <std::size_t N>
void SetDetailColumns(const DetailColumn (&columns)[N]) {
    ResetColumns(ui.超级列表框);
    for (std::size_t i = 0; i < N; ++i)
        ListAddColumn(ui.超级列表框, columns[i].title, columns[i].width, columns[i].align, i == 0 ? 0 : -1);
}

// The row of 进程列表 the views describe; -1 when none is current.
int CurrentProcessRow() { return ListCurrentRow(ui.进程列表); }

DWORD ProcessIdOfRow(int row) {
    const ProcessRecord* record = ProcessRowAt(row);
    return record ? record->id : 0;
}

// A text of the row's record: its path (column 0), its id text (column 4).
std::string CellOfRow(int row, int column) {
    const ProcessRecord* record = ProcessRowAt(row);
    return record ? record->Cell(static_cast<std::size_t>(column)) : std::string();
}

std::string ByteSizeText(std::uint64_t size) {
    return FormatByteSize(size > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(size));
}

void ShowModuleTotal(std::uint64_t total) {
    StatusSetText(ui.状态条1, 0, " 模块合计大小：" + ByteSizeText(total));
}

// The size of the file at `path` on disk; false when it cannot be read. Found
// through the directory entry, so a file that is locked or cannot be opened
// still has its size.
bool FileSizeOnDisk(const std::string& path, std::uint64_t& size) {
    const char* name = path.c_str();
    if (std::strncmp(name, "\\\\?\\", 4) == 0) name += 4;
    // A name with wildcards would match other files.
    if (*name == '\0' || std::strpbrk(name, "*?") != nullptr) return false;
    // The two forms' records agree up to the name, which is not used.
    WIN32_FIND_DATAW found{};
    SystemText file(path);
    HANDLE search = file.wide() ? Wide().FindFirstFileW(file.w(), &found)
                                : FindFirstFileA(file.a(), reinterpret_cast<WIN32_FIND_DATAA*>(&found));
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    return true;
}

// The module's base address in the inspected process, whole.
std::string BaseAddressText(HMODULE module) { return "$" + FormatAddress(reinterpret_cast<std::uintptr_t>(module)); }

// The row shown instead of the modules of a 64-bit process when this program
// is the 32-bit build on 64-bit Windows, which cannot read them.
const char kModulesOf64BitNotice[] = "请用 tarnwick64.exe 查看本进程模块";

// The bases of the 64-bit modules of a 32-bit (WoW64) process, which the
// 64-bit build lists beside its 32-bit ones; none for any other process.
std::vector<std::uint64_t> Wow64ProcessOwn64BitModules(HANDLE process) {
    std::vector<std::uint64_t> bases;
#ifdef _WIN64
    if (!sys::IsWow64(process)) return bases;
    HMODULE modules[kModuleSlots] = {};
    DWORD needed = 0;
    if (!sys::Enum64BitProcessModules(process, modules, sizeof modules, &needed)) return bases;
    for (HMODULE m : modules)
        if (m) bases.push_back(reinterpret_cast<std::uintptr_t>(m));
#else
    (void)process;
#endif
    return bases;
}

// Appends the module rows of one process; returns the sum of the sizes shown.
std::uint64_t AddModuleRowsNt(DWORD processId) {
    HandleGuard process(OpenProcessForReading(processId));
    if (!process.valid()) return 0;
    // Every module, those of a 32-bit process seen from the 64-bit build included.
    HMODULE modules[kModuleSlots] = {};
    if (!ReadProcessModules(processId, process.get(), modules, sizeof modules, true)) return 0;
    const std::vector<std::uint64_t> bases64 = Wow64ProcessOwn64BitModules(process.get());

    HWND list = ui.超级列表框;
    std::uint64_t total = 0;
    // Entry 0 is the process's own executable and is not listed.
    for (int i = 1; i < kModuleSlots && modules[i] != nullptr; ++i) {
        // A module whose file name cannot be read keeps its row with an empty
        // name, size and description: its base address is still known.
        std::string path;
        sys::ModuleFileName(process.get(), modules[i], kPathChars, path);
        std::uint64_t size = 0;
        bool sized = false;
        std::string description;
        {
            // The module's own file: from the 32-bit build not the 32-bit twin
            // of a 64-bit process's file, from the 64-bit build the 32-bit file
            // of a 32-bit process's 32-bit module.
            sys::FsRedirectionOff own(process.get());
            std::string longPath;
            if (sys::LongPathName(path, kPathChars, longPath)) path = longPath;
            const bool module32Bit = Is32BitModule(reinterpret_cast<std::uintptr_t>(modules[i]), bases64);
            const std::string file = sys::FileAsSeenBy(process.get(), path, module32Bit);
            sized = FileSizeOnDisk(file, size);
            if (!path.empty()) description = QueryVersionString(file, kFileDescriptionKind);
        }
        int row = ListAddRow(list, path);
        if (row < 0) continue;
        if (sized) {
            ListSetText(list, row, 1, ByteSizeText(size));
            total += size;
        }
        ListSetText(list, row, 2, BaseAddressText(modules[i]));
        ListSetText(list, row, 3, description);
    }
    return total;
}

std::string TextUpToZero(const char* text, std::size_t size) {
    std::size_t n = 0;
    while (n < size && text[n] != '\0') ++n;
    return FromAnsi(text, static_cast<long long>(n));  // Tool Help of the 9x family: ANSI bytes
}

// Appends the module rows of a Tool Help snapshot; returns the sum of the image sizes.
std::uint64_t AddModuleRows9x(DWORD processId) {
    // Id 0 would make Tool Help describe this program itself.
    if (processId == 0) return 0;
    HandleGuard snapshot(sys::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
    if (!snapshot.valid()) return 0;
    HWND list = ui.超级列表框;
    std::uint64_t total = 0;
    MODULEENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = sys::Module32First(snapshot.get(), &entry); more;
         more = sys::Module32Next(snapshot.get(), &entry)) {
        std::string path = TextUpToZero(entry.szExePath, sizeof entry.szExePath);
        int row = ListAddRow(list, path);
        if (row < 0) continue;
        total += entry.modBaseSize;
        ListSetText(list, row, 1, ByteSizeText(entry.modBaseSize));
        ListSetText(list, row, 2, FormatDecimal(entry.ProccntUsage));
        ListSetText(list, row, 3, FormatDecimal(entry.GlblcntUsage));
        ListSetText(list, row, 4, FormatHex(entry.th32ModuleID));
        ListSetText(list, row, 5, QueryVersionString(path, kFileDescriptionKind));
    }
    return total;
}

}  // namespace

void ShowProcessDetail(int view) {
    RedrawSuspended quiet(ui.超级列表框, true);
    bool nt = IsNtFamily();
    if (view == DetailModules) {
        SetModuleColumns();
        if (nt) ListModulesNt(); else ListModules9x();
        return;
    }
    if (view == DetailThreads) {
        // NT has no thread view: its second button stands for the version strings.
        if (!nt) {
            SetThreadColumns();
            ListThreads9x();
            return;
        }
        view = DetailVersionStrings;
    }
    if (view == DetailVersionStrings) {
        SetVersionColumns();
        ListVersionStrings();
        return;
    }
    if (view == DetailProperties) {
        SetVersionColumns();  // the same two columns
        ListProcessProperties();
    }
}

int DetailViewOfButton(int buttonIndex) {
    TBBUTTON button{};
    if (buttonIndex < 0 || !SendMessageA(ui.进程工具条, TB_GETBUTTON, buttonIndex, reinterpret_cast<LPARAM>(&button)))
        return -1;
    return button.idCommand - ProcessToolbarCmdBase;
}

int CheckedDetailView() {
    const int buttons = ToolbarButtonCount(ui.进程工具条);
    for (int i = 0; i < buttons; ++i)
        if (ToolbarIsChecked(ui.进程工具条, i)) return DetailViewOfButton(i);
    return -1;
}

void SetModuleColumns() {
    if (IsNtFamily()) SetDetailColumns(kModuleColumnsNt); else SetDetailColumns(kModuleColumns9x);
}

void SetThreadColumns() { SetDetailColumns(kThreadColumns); }

void SetVersionColumns() { SetDetailColumns(kVersionColumns); }

// With no current process row the list stays empty and the total reads 0.
void ListModulesNt() {
    ListClearRows(ui.超级列表框);
    std::uint64_t total = 0;
    int row = CurrentProcessRow();
    if (row >= 0) {
        DWORD processId = ProcessIdOfRow(row);
        if (sys::IsBeyondWow64(processId))
            ListAddRow(ui.超级列表框, kModulesOf64BitNotice);
        else
            total = AddModuleRowsNt(processId);
    }
    ShowModuleTotal(total);
}

void ListModules9x() {
    ListClearRows(ui.超级列表框);
    std::uint64_t total = 0;
    int row = CurrentProcessRow();
    if (row >= 0) {
        total = AddModuleRows9x(ProcessIdOfRow(row));
        if (ListRowCount(ui.超级列表框) == 0) ListAddRow(ui.超级列表框, "本进程模块信息暂不提供");
    }
    ShowModuleTotal(total);
}

// A thread belongs to the process when its owner id, written as the process
// list writes ids on this family, is byte for byte the row's column 4 text.
void ListThreads9x() {
    HWND list = ui.超级列表框;
    ListClearRows(list);
    int row = CurrentProcessRow();
    if (row < 0) return;
    std::string owner = CellOfRow(row, 4);
    HandleGuard snapshot(sys::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot.valid()) return;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = sys::Thread32First(snapshot.get(), &entry); more;
         more = sys::Thread32Next(snapshot.get(), &entry)) {
        if (FormatHex(entry.th32OwnerProcessID) != owner) continue;
        int added = ListAddRow(list, FormatHex(entry.th32ThreadID));
        if (added < 0) continue;
        ListSetText(list, added, 1, PriorityText(entry.tpBasePri));
        ListSetText(list, added, 2, PriorityText(entry.tpDeltaPri));
        ListSetText(list, added, 3, FormatDecimal(entry.cntUsage));
    }
}

void ListVersionStrings() {
    HWND list = ui.超级列表框;
    ListClearRows(list);
    int row = CurrentProcessRow();
    if (row < 0) return;
    std::string path = CellOfRow(row, 0);
    std::string values[kLastVersionKind + 1];
    {
        // The file the path named when the row was read: a 64-bit process's
        // own file, not its 32-bit twin, even once that process has ended.
        sys::FsRedirectionOff own(ListedProcessOf(ProcessIdOfRow(row)).beyondWow64);
        for (int kind = kFirstVersionKind; kind <= kLastVersionKind; ++kind) values[kind] = QueryVersionString(path, kind);
    }
    for (int kind = kFirstVersionKind; kind <= kLastVersionKind; ++kind) {
        if (values[kind].empty()) continue;
        int added = ListAddRow(list, VersionStringLabel(kind));
        if (added >= 0) ListSetText(list, added, 1, values[kind]);
    }
}
