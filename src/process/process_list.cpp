#include "process/process_list.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "app/images.h"
#include "app/main_window.h"
#include "app/os_family.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/process_api.h"
#include "process/process_detail.h"
#include "process/process_image.h"
#include "process/process_selection.h"
#include "text/format.h"
#include "text/priority_text.h"

#ifndef _WIN64
static_assert(sizeof(PROCESS_MEMORY_COUNTERS) == 40, "PROCESS_MEMORY_COUNTERS of 32-bit Windows");
static_assert(sizeof(PROCESSENTRY32) == 296, "PROCESSENTRY32 of 32-bit Windows");
#endif

namespace {

struct Column {
    const char* title;
    int width;
    Align align;
};

// Column 0 carries the down arrow of the sort headers; the others no image.
const Column kNtColumns[] = {
    {"进程名称", 310, Align::Left}, {"优先级", 50, Align::Right},       {"内存使用", 80, Align::Right},
    {"峰值内存消耗", 85, Align::Right}, {"进程ID", 65, Align::Right},
};
const Column k9xColumns[] = {
    {"进程名称", 310, Align::Left}, {"优先级", 50, Align::Right}, {"线程数", 50, Align::Right},
    {"引用数", 50, Align::Right},   {"进程ID", 65, Align::Right}, {"父进程ID", 65, Align::Right},
};

// The threads view of the detail toolbar, offered on the 9x family only.
constexpr int kThreadsButton = 1;

// Stops the id read from growing without end if the system keeps filling every buffer.
constexpr DWORD kMostIdBytes = 1u << 22;

// What the last rebuild read about the processes it listed, by id.
std::unordered_map<DWORD, ListedProcess> listedProcesses;

// A new image list of the layout's small-icon size whose image 0 is
// defaultProcessIcon; nullptr when that cannot be had.
HIMAGELIST NewProcessImages() {
    HIMAGELIST images = ImagesCreate();
    if (!images) return nullptr;
    if (ImagesAddIconFile(images, defaultProcessIcon, sizeof defaultProcessIcon, RGB(255, 255, 255)) != 0) {
        ImageList_Destroy(images);
        return nullptr;
    }
    return images;
}

// The first steps of both fills: an empty list and a new image list
// (NewProcessImages); nullptr when that cannot be had, and the rebuild then
// stops with the list empty.
HIMAGELIST StartRebuild() {
    ListClearRows(ui.进程列表);
    listedProcesses.clear();
    return NewProcessImages();
}

// Image `index` of `from` added to `to` as it is (stretched to the size of `to`); its index or -1.
int CopyImage(HIMAGELIST from, int index, HIMAGELIST to) {
    HICON icon = ImageList_GetIcon(from, index, ILD_NORMAL);
    if (!icon) return -1;
    int added = ImagesAddIcon(to, icon);
    DestroyIcon(icon);
    return added;
}

// A file's own first icon added to `images` at their size, read from the file
// itself (no shell namespace, icon cache or COM behind it); its index, or -1
// when the file holds none or cannot be read. At the system's small-icon size
// the file's small icon (ExtractIconEx); at another size (a layout at another
// DPI than the system's) the icon drawn for that size, where the system can
// give it (PrivateExtractIcons, Windows 2000 and later).
int AddFileIcon(HIMAGELIST images, const std::string& path) {
    const int size = ImagesSize(images);
    HICON icon = nullptr;
    UINT got = 0;
    if (size != GetSystemMetrics(SM_CXSMICON) && sys::HasPrivateExtractIcons())
        got = sys::ExtractIconAtSize(path, size, &icon);
    else
        got = sys::ExtractSmallIcon(path, &icon);
    const int index = got != 0 && got != UINT_MAX ? ImagesAddIcon(images, icon) : -1;
    if (icon) DestroyIcon(icon);
    return index;
}

// The icon of an executable in the new image list, or 0 (defaultProcessIcon).
int IconOf(HIMAGELIST images, const std::string& path) {
    const int index = AddFileIcon(images, path);
    return index < 0 ? 0 : index;
}

// The last steps of both fills: the count label and the new image list,
// which replaces (and destroys) the previous one.
void FinishRebuild(HIMAGELIST images) {
    SetWindowTextStr(ui.标签11, "进程数:" + FormatDecimal(ListRowCount(ui.进程列表)));
    HIMAGELIST previous = ListSetImageList(ui.进程列表, images);
    if (previous && previous != images) ImageList_Destroy(previous);
}

// One row of the NT list for one process id; none when it cannot be inspected.
void AddNtProcessRow(HIMAGELIST images, DWORD id) {
    ProcessImage process;
    if (!OpenProcessImage(id, 0, process)) return;
    int icon;
    {
        sys::FsRedirectionOff own(process.handle.get());  // the icon of the process's own file
        icon = IconOf(images, process.path);
    }
    int row = ListAddRow(ui.进程列表, process.path, icon, static_cast<LPARAM>(id));
    if (row >= 0) {
        ListedProcess read;
        read.beyondWow64 = sys::IsBeyondWow64(process.handle.get());
        if (!sys::ProcessCreationTime(process.handle.get(), read.creationTime)) read.creationTime = 0;
        RememberListedProcess(id, read);
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        bool memory = sys::GetProcessMemoryInfo(process.handle.get(), &counters, sizeof counters) != FALSE;
        DWORD priority = GetPriorityClass(process.handle.get());
        // A limited handle may not read the priority: the cell then stays empty.
        bool known = priority != 0 || !process.limited;
        ListSetText(ui.进程列表, row, 1, known ? PriorityText(static_cast<std::int32_t>(priority)) : std::string());
        // Without the memory figures the two columns stay empty rather than show a made-up 0 KB.
        ListSetText(ui.进程列表, row, 2, memory ? FormatKilobytes(counters.WorkingSetSize) : std::string());
        ListSetText(ui.进程列表, row, 3, memory ? FormatKilobytes(counters.PeakWorkingSetSize) : std::string());
        ListSetText(ui.进程列表, row, 4, FormatHex8(id));
    }
}

}  // namespace

ListedProcess ListedProcessOf(DWORD processId) {
    auto found = listedProcesses.find(processId);
    return found == listedProcesses.end() ? ListedProcess{} : found->second;
}

void RememberListedProcess(DWORD processId, const ListedProcess& read) { listedProcesses[processId] = read; }

void SetupProcessColumns() {
    HWND list = ui.进程列表;
    ResetColumns(list);
    bool nt = IsNtFamily();
    const Column* columns = nt ? kNtColumns : k9xColumns;
    int count = nt ? static_cast<int>(std::size(kNtColumns)) : static_cast<int>(std::size(k9xColumns));
    for (int i = 0; i < count; ++i)
        ListAddColumn(list, columns[i].title, columns[i].width, columns[i].align, i == 0 ? 0 : -1);
    // The threads view exists on the 9x family only.
    if (nt && DetailViewOfButton(kThreadsButton) == DetailThreads) ToolbarDelete(ui.进程工具条, kThreadsButton);
}

void ReloadProcessIcons() {
    HWND list = ui.进程列表;
    HIMAGELIST old = ListImageList(list);
    if (!old) return;
    HIMAGELIST images = NewProcessImages();
    if (!images) return;
    // Image i (from 1) is the icon of the file of the first row that shows it.
    const int count = ImageList_GetImageCount(old);
    std::vector<int> rowOf(static_cast<size_t>(count > 0 ? count : 0), -1);
    const int rows = ListRowCount(list);
    for (int row = 0; row < rows; ++row) {
        const int image = ListImage(list, row, 0);
        if (image > 0 && image < count && rowOf[static_cast<size_t>(image)] < 0)
            rowOf[static_cast<size_t>(image)] = row;
    }
    for (int i = 1; i < count; ++i) {
        const int row = rowOf[static_cast<size_t>(i)];
        int index = -1;
        if (row >= 0) {
            // The file as the list read it (redirection off for a 64-bit process read by the 32-bit program).
            sys::FsRedirectionOff own(ListedProcessOf(static_cast<DWORD>(ListData(list, row))).beyondWow64);
            index = AddFileIcon(images, ListText(list, row, 0));
        }
        if (index < 0) index = CopyImage(old, i, images);  // the file is gone: its icon as it was
        if (index < 0) index = CopyImage(images, 0, images);
        if (index != i) {  // the indexes the rows hold would not fit: the old images stay
            ImageList_Destroy(images);
            return;
        }
    }
    HIMAGELIST previous = ListSetImageList(list, images);
    if (previous && previous != images) ImageList_Destroy(previous);
}

void RefreshProcessList() {
    // One suspension for the whole page: the rows, the count, and the header,
    // picture and detail view that the selection of row 0 fills.
    RedrawSuspended quiet(ui.进程列表, true);
    if (IsNtFamily())
        ListNtProcesses();
    else
        List9xProcesses();
    int rows = ListRowCount(ui.进程列表);
    if (rows > 0) {
        ListScrollTo(ui.进程列表, rows - 1);
        ListScrollTo(ui.进程列表, 0);
    }
    ListSetHeaderImage(ui.进程列表, 0, 1);
}

std::vector<DWORD> ReadProcessIds(const std::function<BOOL(DWORD*, DWORD, DWORD*)>& enumProcesses) {
    std::vector<DWORD> ids;
    DWORD bufferBytes = 8;
    DWORD returnedBytes = 96;
    bool ok = false;
    while (bufferBytes <= returnedBytes && bufferBytes < kMostIdBytes) {
        bufferBytes *= 2;
        ids.assign(bufferBytes / sizeof(DWORD), 0);
        ok = enumProcesses(ids.data(), bufferBytes, &returnedBytes) != FALSE;
    }
    if (!ok) return {};
    ids.resize(std::min<size_t>(ids.size(), returnedBytes / sizeof(DWORD)));
    return ids;
}

void ListNtProcesses() {
    HIMAGELIST images = StartRebuild();
    if (!images) return;
    std::vector<DWORD> ids = ReadProcessIds(sys::EnumProcesses);
    for (DWORD id : ids) AddNtProcessRow(images, id);
    FinishRebuild(images);
    ListSetCurrentRow(ui.进程列表, 0);
    // The selection handler runs once after every rebuild: through the list's
    // selection event when row 0 became current (no row is current after the
    // rows were removed), directly when there are no rows.
    if (ListCurrentRow(ui.进程列表) != 0) OnProcessSelected();
}

void List9xProcesses() {
    HIMAGELIST images = StartRebuild();
    if (!images) return;
    {
        HandleGuard snapshot(sys::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
        if (snapshot.valid()) {
            PROCESSENTRY32 entry{};
            entry.dwSize = sizeof entry;
            for (BOOL more = sys::Process32First(snapshot.get(), &entry); more;
                 more = sys::Process32Next(snapshot.get(), &entry)) {
                const char* exe = entry.szExeFile;
                // Tool Help of the 9x family: the ANSI code page's bytes.
                std::string name = FromAnsi(std::string(exe, std::find(exe, exe + sizeof entry.szExeFile, '\0')));
                int row =
                    ListAddRow(ui.进程列表, name, IconOf(images, name), static_cast<LPARAM>(entry.th32ProcessID));
                if (row < 0) continue;
                ListSetText(ui.进程列表, row, 1, PriorityText(static_cast<std::int32_t>(entry.pcPriClassBase)));
                ListSetText(ui.进程列表, row, 2, FormatDecimal(entry.cntThreads));
                ListSetText(ui.进程列表, row, 3, FormatDecimal(entry.cntUsage));
                ListSetText(ui.进程列表, row, 4, FormatHex(entry.th32ProcessID));
                ListSetText(ui.进程列表, row, 5, FormatHex(entry.th32ParentProcessID));
            }
        }
    }
    FinishRebuild(images);
    ListSetCurrentRow(ui.进程列表, 0);
}
