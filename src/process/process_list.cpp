#include "process/process_list.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "app/column_sort.h"
#include "app/images.h"
#include "app/main_window.h"
#include "app/os_family.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/auto_refresh.h"
#include "process/process_api.h"
#include "process/process_detail.h"
#include "process/process_image.h"
#include "process/process_reads.h"
#include "process/process_table.h"
#include "process/process_selection.h"
#include "process/process_suspend.h"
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
// On the NT family "CPU" and "父进程ID" follow the specified five.
const Column kNtColumns[] = {
    {"进程名称", 310, Align::Left}, {"优先级", 50, Align::Right},       {"内存使用", 80, Align::Right},
    {"峰值内存消耗", 85, Align::Right}, {"进程ID", 65, Align::Right}, {"CPU", 45, Align::Right},
    {"父进程ID", 65, Align::Right},
};
const Column k9xColumns[] = {
    {"进程名称", 310, Align::Left}, {"优先级", 50, Align::Right}, {"线程数", 50, Align::Right},
    {"引用数", 50, Align::Right},   {"进程ID", 65, Align::Right}, {"父进程ID", 65, Align::Right},
};
static_assert(sizeof kNtColumns / sizeof kNtColumns[0] == kNtColumnCount, "the NT columns");
static_assert(sizeof k9xColumns / sizeof k9xColumns[0] == k9xColumnCount, "the 9x columns");

// The background of a row for one tick: a new process light green, an ended one light red.
constexpr COLORREF kNewRowColour = RGB(0xC8, 0xF0, 0xC8);
constexpr COLORREF kEndedRowColour = RGB(0xF8, 0xC8, 0xC8);

// The threads view of the detail toolbar, offered on the 9x family only.
constexpr int kThreadsButton = 1;

// Stops the id read from growing without end if the system keeps filling every buffer.
constexpr DWORD kMostIdBytes = 1u << 22;

// What the list keeps between events: the icons of its image list, the time
// of the last read (for the CPU share), the column the rows are sorted by,
// and whether the tree is shown.
struct ListState {
    IconCache icons;
    std::uint64_t lastRead = 0;
    int sortColumn = -1;  // -1: the rows stand in the order they appeared
    bool sortAscending = true;
    bool tree = false;
    bool selectionHeld = false;  // a tick moves the current row itself
};

ListState& State() {
    static ListState state;
    return state;
}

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

// The last steps of both fills: the count label and the new image list,
// which replaces (and destroys) the previous one.
void FinishRebuild(HIMAGELIST images) {
    SetWindowTextStr(ui.标签11, "进程数:" + FormatDecimal(ListRowCount(ui.进程列表)));
    HIMAGELIST previous = ListSetImageList(ui.进程列表, images);
    if (previous && previous != images) ImageList_Destroy(previous);
}

// ---- the rows of the list view, written from the records ----

// A row inserted at `row` with its column-0 text, image, id and indent.
void InsertRow(HWND list, int row, const ProcessRecord& record) {
    ListInsertRow(list, row, record.path, record.icon, static_cast<LPARAM>(record.id), record.depth);
}

// Writes what differs between the record a row showed (`before`, or none)
// and the record it shows now: cell texts, image, id and indent.
void WriteRow(HWND list, int row, const ProcessRecord& now, const ProcessRecord* before) {
    const size_t columns = now.cells.size();
    for (size_t c = before ? 0 : 1; c < columns; ++c)
        if (!before || before->Cell(c) != now.Cell(c)) ListSetText(list, row, static_cast<int>(c), now.Cell(c));
    if (before && (before->icon != now.icon || before->id != now.id || before->depth != now.depth)) {
        LVITEMA item{};
        item.mask = LVIF_PARAM | LVIF_IMAGE | LVIF_INDENT;
        item.iItem = row;
        item.iImage = now.icon;
        item.lParam = static_cast<LPARAM>(now.id);
        item.iIndent = now.depth;
        SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    if (before && before->mark != now.mark) SendMessageA(list, LVM_REDRAWITEMS, row, row);
}

// Appends a row for every record to the emptied list.
void WriteAllRows() {
    HWND list = ui.进程列表;
    const std::vector<ProcessRecord>& rows = ProcessRows();
    for (size_t r = 0; r < rows.size(); ++r) {
        InsertRow(list, static_cast<int>(r), rows[r]);
        WriteRow(list, static_cast<int>(r), rows[r], nullptr);
    }
}

// The row showing the record of `sequence` in `rows`, or -1.
int RowOfSequence(const std::vector<ProcessRecord>& rows, std::uint64_t sequence) {
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].sequence == sequence) return static_cast<int>(r);
    return -1;
}

// Brings the list view from the records it showed (`before`) to the records
// of the store: rows of processes that are gone are deleted, rows of new ones
// inserted where they belong, and in every other row only what changed is
// written. When the living rows changed their order (a re-sort), rows are
// written by position instead.
void ShowChanges(const std::vector<ProcessRecord>& before) {
    HWND list = ui.进程列表;
    const std::vector<ProcessRecord>& after = ProcessRows();
    std::vector<ProcessRecord> shown;
    shown.reserve(before.size());
    for (int r = static_cast<int>(before.size()) - 1; r >= 0; --r)
        if (RowOfSequence(after, before[static_cast<size_t>(r)].sequence) < 0)
            SendMessageA(list, LVM_DELETEITEM, static_cast<WPARAM>(r), 0);
    for (const ProcessRecord& record : before)
        if (RowOfSequence(after, record.sequence) >= 0) shown.push_back(record);
    // Do the rows that live on keep their order?
    bool inOrder = true;
    size_t k = 0;
    for (const ProcessRecord& record : after) {
        if (k < shown.size() && shown[k].sequence == record.sequence) {
            ++k;
        } else if (RowOfSequence(shown, record.sequence) >= 0) {
            inOrder = false;
            break;
        }
    }
    if (inOrder) {
        k = 0;
        for (size_t r = 0; r < after.size(); ++r) {
            if (k < shown.size() && shown[k].sequence == after[r].sequence) {
                WriteRow(list, static_cast<int>(r), after[r], &shown[k]);
                ++k;
            } else {
                InsertRow(list, static_cast<int>(r), after[r]);
                WriteRow(list, static_cast<int>(r), after[r], nullptr);
            }
        }
        return;
    }
    for (size_t r = 0; r < after.size(); ++r) {
        if (r < shown.size()) {
            WriteRow(list, static_cast<int>(r), after[r], &shown[r]);
        } else {
            InsertRow(list, static_cast<int>(r), after[r]);
            WriteRow(list, static_cast<int>(r), after[r], nullptr);
        }
    }
}

// ---- order ----

int CompareCells(int column, const std::string& a, const std::string& b) {
    const bool nt = IsNtFamily();
    if (IsNumericColumn(column, nt)) return CompareNumberTexts(a, b, column == kNtParentColumn);
    return CompareListTexts(a, b, false);
}

// Puts the records in the order the list shows: by the sorted column (when
// the rows are sorted), in the tree (when shown), or as they stand.
void ArrangeRows(bool flatAsAppeared) {
    ListState& state = State();
    std::vector<ProcessRecord>& rows = ProcessRows();
    std::vector<int> order;
    if (state.sortColumn >= 0) {
        const int column = state.sortColumn;
        order = SortedRows(rows, column, state.sortAscending,
                           [column](const std::string& a, const std::string& b) { return CompareCells(column, a, b); });
    } else if (flatAsAppeared || state.tree) {
        order = AppearanceOrder(rows);
    } else {
        order.resize(rows.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    }
    if (!state.tree) {
        Reorder(rows, order);
        return;
    }
    std::vector<int> depths;
    const std::vector<int> siblings = order;
    order.clear();
    for (const TreeRow& t : TreeRowsOf(rows, siblings)) {
        order.push_back(t.index);
        depths.push_back(t.depth);
    }
    Reorder(rows, order, &depths);
}

// The CPU shares of a rebuild: each process against its record of the previous read.
void SetCpuShares(std::vector<ProcessRecord>& records, const std::vector<ProcessRecord>& previous,
                  std::uint64_t elapsed) {
    const int column = CpuColumn(IsNtFamily());
    if (column < 0) return;
    const unsigned processors = ProcessorCount();
    for (ProcessRecord& record : records) {
        const int was = RowOfProcess(previous, record.id, record.created);
        const ProcessRecord* before = was >= 0 ? &previous[static_cast<size_t>(was)] : nullptr;
        record.cells[static_cast<size_t>(column)] =
            before && before->created == record.created
                ? CpuShareText(before->timesKnown, before->cpuTime, record.timesKnown, record.cpuTime, elapsed, processors)
                : std::string();
    }
}

// A rebuild's records: read, given their CPU shares and put in the list's order.
void TakeRecords(std::vector<ProcessRecord> records) {
    ListState& state = State();
    const std::uint64_t now = ReadClock();
    SetCpuShares(records, ProcessRows(), state.lastRead ? now - state.lastRead : 0);
    state.lastRead = now;
    ProcessRows() = std::move(records);
    // A rebuild leaves the rows in the order the system gave them.
    state.sortColumn = -1;
    if (state.tree) ArrangeRows(true);
    WriteAllRows();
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
    // Image i (from 1) is the icon of the file of the first record that shows it.
    const int count = ImageList_GetImageCount(old);
    std::vector<const ProcessRecord*> recordOf(static_cast<size_t>(count > 0 ? count : 0), nullptr);
    for (const ProcessRecord& record : ProcessRows())
        if (record.icon > 0 && record.icon < count && !recordOf[static_cast<size_t>(record.icon)])
            recordOf[static_cast<size_t>(record.icon)] = &record;
    for (int i = 1; i < count; ++i) {
        const ProcessRecord* record = recordOf[static_cast<size_t>(i)];
        int index = -1;
        if (record) {
            // The file as the list read it (redirection off for a 64-bit process read by the 32-bit program).
            sys::FsRedirectionOff own(ListedProcessOf(record->id).beyondWow64);
            index = AddFileIcon(images, record->path);
        }
        if (index < 0) index = CopyImage(old, i, images);  // the file is gone: its icon as it was
        if (index < 0) index = CopyImage(images, 0, images);
        if (index != i) {  // the indexes the records hold would not fit: the old images stay
            ImageList_Destroy(images);
            return;
        }
    }
    // The same indexes in the new images: the icons read so far stay known.
    State().icons.Rebind(images);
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

std::vector<DWORD> ReadProcessIds(const std::function<BOOL(DWORD*, DWORD, DWORD*)>& enumProcesses,
                                  size_t expected) {
    std::vector<DWORD> ids;
    DWORD bufferBytes = 8;
    while (bufferBytes < kMostIdBytes / 2 && bufferBytes * 2 / sizeof(DWORD) <= expected) bufferBytes *= 2;
    DWORD returnedBytes = std::max<DWORD>(96, bufferBytes);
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
    if (!images) {
        ProcessRows().clear();
        return;
    }
    State().icons.Reset(images);
    TakeRecords(ReadNtRecords(State().icons));
    FinishRebuild(images);
    ListSetCurrentRow(ui.进程列表, 0);
    // The selection handler runs once after every rebuild: through the list's
    // selection event when row 0 became current (no row is current after the
    // rows were removed), directly when there are no rows.
    if (ListCurrentRow(ui.进程列表) != 0) OnProcessSelected();
}

void List9xProcesses() {
    HIMAGELIST images = StartRebuild();
    if (!images) {
        ProcessRows().clear();
        return;
    }
    State().icons.Reset(images);
    TakeRecords(Read9xRecords(State().icons));
    FinishRebuild(images);
    ListSetCurrentRow(ui.进程列表, 0);
}

void ShowProcessRecords() {
    RedrawSuspended quiet(ui.进程列表);
    ListClearRows(ui.进程列表);
    WriteAllRows();
    SetWindowTextStr(ui.标签11, "进程数:" + FormatDecimal(ListRowCount(ui.进程列表)));
}

void SortProcessList(int column, bool ascending) {
    ListState& state = State();
    if (ProcessRows().empty() || column < 0 || column >= ListColumnCount(ui.进程列表)) return;
    state.sortColumn = column;
    state.sortAscending = ascending;
    const std::vector<ProcessRecord> before = ProcessRows();
    ArrangeRows(false);
    // Rows are rewritten in place: the selected row index stays and shows
    // whichever process moved there.
    RedrawSuspended quiet(ui.进程列表);
    HWND list = ui.进程列表;
    const std::vector<ProcessRecord>& after = ProcessRows();
    for (size_t r = 0; r < after.size() && r < before.size(); ++r)
        if (after[r].sequence != before[r].sequence || after[r].depth != before[r].depth)
            WriteRow(list, static_cast<int>(r), after[r], &before[r]);
}

bool IsProcessTreeShown() { return State().tree; }

void ShowProcessTree(bool shown) {
    ListState& state = State();
    if (state.tree == shown) return;
    state.tree = shown;
    const std::vector<ProcessRecord> before = ProcessRows();
    const int current = ListCurrentRow(ui.进程列表);
    const std::uint64_t currentSequence =
        current >= 0 && static_cast<size_t>(current) < before.size() ? before[static_cast<size_t>(current)].sequence : 0;
    ArrangeRows(true);
    {
        RedrawSuspended quiet(ui.进程列表);
        const std::vector<ProcessRecord>& after = ProcessRows();
        for (size_t r = 0; r < after.size() && r < before.size(); ++r)
            WriteRow(ui.进程列表, static_cast<int>(r), after[r], &before[r]);
    }
    // The current process stays current, in its new row.
    if (current >= 0) {
        const int row = RowOfSequence(ProcessRows(), currentSequence);
        if (row >= 0 && row != current) {
            ListSetCurrentRow(ui.进程列表, row);
            ListScrollTo(ui.进程列表, row);
        }
    }
}

void ToggleProcessTree() {
    const bool shown = !MenuIsChecked(ui.进程管理菜单, CmdProcessTree);
    MenuSetChecked(ui.进程管理菜单, CmdProcessTree, shown);
    ShowProcessTree(shown);
}

bool IsProcessSelectionHeld() { return State().selectionHeld; }

int ProcessListTopRow() { return static_cast<int>(SendMessageA(ui.进程列表, LVM_GETTOPINDEX, 0, 0)); }

void UpdateProcessList() {
    HWND list = ui.进程列表;
    ListState& state = State();
    const bool nt = IsNtFamily();
    std::vector<ProcessSample> samples;
    std::vector<ProcessRecord>& rows = ProcessRows();
    if (!ReadTickSamples(nt, rows, samples)) return;
    const std::uint64_t now = ReadClock();
    const std::uint64_t elapsed = state.lastRead ? now - state.lastRead : 0;
    state.lastRead = now;
    const TickPlan plan = PlanTick(rows, samples, TickColumns(), CpuColumn(nt), elapsed, ProcessorCount());
    std::vector<ProcessRecord> added;
    LongForms forms;
    for (int s : plan.newSamples) {
        ProcessRecord record;
        if (ReadNewRecord(nt, samples[static_cast<size_t>(s)], state.icons, forms, record))
            added.push_back(std::move(record));
    }
    const bool changed = !plan.gone.empty() || !plan.ended.empty() || !added.empty() || !plan.unmarked.empty() ||
                         !plan.changes.empty();
    if (!changed) {
        for (size_t r = 0; r < rows.size(); ++r) {
            const int s = plan.sampleOfRow[r];
            if (s < 0) continue;
            rows[r].timesKnown = samples[static_cast<size_t>(s)].timesKnown;
            rows[r].cpuTime = samples[static_cast<size_t>(s)].cpuTime;
        }
        return;
    }
    // Where the user is: the current process and the first visible row.
    const std::vector<ProcessRecord> before = rows;
    const int current = ListCurrentRow(list);
    const int top = ProcessListTopRow();
    const ProcessRecord* currentRecord = ProcessRowAt(current);
    const std::uint64_t currentSequence = currentRecord ? currentRecord->sequence : 0;
    const std::uint64_t topSequence = ProcessRowAt(top) ? ProcessRowAt(top)->sequence : 0;

    const bool rowsComeOrGo = !plan.gone.empty() || !added.empty();
    ApplyTick(rows, plan, samples, std::move(added));
    ArrangeRows(false);
    bool moved = rowsComeOrGo;
    for (size_t r = 0; !moved && r < rows.size(); ++r) moved = rows[r].sequence != before[r].sequence;
    {
        // Rows that come, go or move are written with the list's drawing
        // suspended; a few changed cells redraw only themselves.
        std::unique_ptr<RedrawSuspended> quiet(moved ? new RedrawSuspended(list) : nullptr);
        state.selectionHeld = true;
        ShowChanges(before);
        state.selectionHeld = false;
        if (rowsComeOrGo) SetWindowTextStr(ui.标签11, "进程数:" + FormatDecimal(ListRowCount(list)));
    }
    // The first visible row stays in view at the top (once the list has
    // settled its scroll range after the rows that went).
    const int newTop = RowOfSequence(rows, topSequence);
    const int nowTop = ProcessListTopRow();
    if (top >= 0 && newTop >= 0 && newTop != nowTop) {
        RECT item{};
        item.left = LVIR_BOUNDS;
        if (SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)))
            SendMessageA(list, LVM_SCROLL, 0, (newTop - nowTop) * (item.bottom - item.top));
    }
    if (current < 0) return;
    const int row = RowOfSequence(rows, currentSequence);
    if (row >= 0) {
        if (row != current || ListCurrentRow(list) != row) {
            // The same process in another row: its row index and the
            // Terminate rule follow; the detail view stays.
            state.selectionHeld = true;
            ListSetCurrentRow(list, row);
            state.selectionHeld = false;
            OnProcessRowMoved();
        }
        return;
    }
    // The current process's row went: the row that takes its place becomes
    // current, and the detail view shows that one.
    const int count = ListRowCount(list);
    if (count <= 0) {
        OnProcessSelected();
        return;
    }
    const int next = current < count ? current : count - 1;
    if (ListCurrentRow(list) == next) OnProcessSelected(); else ListSetCurrentRow(list, next);
}

void ReleaseProcessList() {
    StopAutoRefresh();
    ProcessRows().clear();
    listedProcesses.clear();
    State() = ListState{};
}

LRESULT OnProcessListCustomDraw(NMLVCUSTOMDRAW* draw) {
    if (!draw) return CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT: {
            const ProcessRecord* record = ProcessRowAt(static_cast<int>(draw->nmcd.dwItemSpec));
            if (!record) return CDRF_DODEFAULT;
            // A suspended process's text is grey; a new or ended one's row has its tick's background.
            const bool grey = AnyKnownSuspended() && IsKnownSuspended(record->id);
            if (record->mark == RowMark::None && !grey) return CDRF_DODEFAULT;
            if (record->mark != RowMark::None)
                draw->clrTextBk = record->mark == RowMark::New ? kNewRowColour : kEndedRowColour;
            draw->clrText = grey ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
            return CDRF_NEWFONT;
        }
    }
    return CDRF_DODEFAULT;
}
