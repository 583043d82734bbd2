// The row store of the process list 进程列表: one record per listed process,
// in the order of the list's rows (row r shows record r). The process layer
// reads the records from the system; the list view only shows them, and the
// sort, the selection handler, the detail views, termination, "转到所属进程",
// the window picker and the process snapshot read them. Pure code: the reads
// and the list view live in process_reads.* and process_list.*.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "process/process_tree.h"

// How a row is marked for one tick of the auto refresh: a process that
// appeared since the previous tick, or one that has ended (its row goes at
// the next tick).
enum class RowMark : std::uint8_t { None, New, Ended };

struct ProcessRecord {
    std::uint32_t id = 0;
    std::uint32_t parentId = 0;
    bool hasParent = false;       // the system gave a parent id
    std::uint64_t created = 0;    // creation time, 100 ns since 1601; 0 when unknown
    std::string path;             // the executable's path or name, as column 0 shows it
    int icon = 0;                 // image index in the list's image list; 0 is defaultProcessIcon
    std::vector<std::string> cells;  // the text of every column; cells[0] is `path`
    // The processor time (kernel + user, 100 ns) at the last read, for the CPU share.
    bool timesKnown = false;
    std::uint64_t cpuTime = 0;
    std::uint64_t sequence = 0;   // order of first appearance: the unsorted order
    int depth = 0;                // indent level in the tree display; 0 in the flat list
    RowMark mark = RowMark::None;

    const std::string& Cell(std::size_t column) const;
};

// Identity of a process: its id together with its creation time, so that a
// reused id is another process. Where either creation time is unknown, the id alone.
bool IsSameProcess(const ProcessRecord& record, std::uint32_t id, std::uint64_t created);

// The row of a process by identity, or by id alone (`created` 0); -1 when not listed.
int RowOfProcess(const std::vector<ProcessRecord>& rows, std::uint32_t id, std::uint64_t created = 0);

// ---- the CPU share ----

// The share of all processors that a process used between two reads, as the
// CPU column shows it: percent with two decimals ("3.25"), at most "100.00".
// Empty when there was no earlier read of the process, when a time is unknown,
// when its time went backwards or no time elapsed, and when it rounds to 0.00
// (so that busy processes stand out). Times in 100 ns units.
std::string CpuShareText(bool hadEarlier, std::uint64_t cpuBefore, bool hasNow, std::uint64_t cpuNow,
                         std::uint64_t elapsed, unsigned processors);

// ---- a tick of the auto refresh ----

// What a tick reads of one running process: its identity, its times, and the
// texts of the columns that can change (the others are left empty).
struct ProcessSample {
    std::uint32_t id = 0;
    std::uint64_t created = 0;
    bool hasParent = false;
    std::uint32_t parentId = 0;
    bool timesKnown = false;
    std::uint64_t cpuTime = 0;
    std::vector<std::string> cells;
};

struct CellChange {
    int row = 0;
    int column = 0;
    std::string text;
    bool operator==(const CellChange& o) const { return row == o.row && column == o.column && text == o.text; }
};

// The difference between the listed rows and a tick's read, by row and
// sample index.
struct TickPlan {
    std::vector<int> gone;        // rows marked ended by the previous tick: removed now
    std::vector<int> ended;       // rows whose process is not in the read: marked ended
    std::vector<int> newSamples;  // samples of processes not listed: read in full, appended
    std::vector<int> unmarked;    // rows marked new by the previous tick: the mark goes
    std::vector<CellChange> changes;  // cells of living rows whose text changed
    // For each row, the sample that continues it, or -1.
    std::vector<int> sampleOfRow;
};

// Compares the rows with a tick's read. `tickColumns` are the columns the
// tick reads; `cpuColumn` (or -1) is the CPU column, computed from the times
// over `elapsed` (100 ns) on `processors` processors.
TickPlan PlanTick(const std::vector<ProcessRecord>& rows, const std::vector<ProcessSample>& samples,
                  const std::vector<int>& tickColumns, int cpuColumn, std::uint64_t elapsed, unsigned processors);

// Carries out a plan: removes the gone rows, marks the ended ones, clears
// the marks of the previous tick, writes the changed cells and the new times,
// and appends `added` (the full records of the new samples) marked new.
void ApplyTick(std::vector<ProcessRecord>& rows, const TickPlan& plan, const std::vector<ProcessSample>& samples,
               std::vector<ProcessRecord> added);

// ---- order ----

// Compares the cells of a column: the list's text order, or numbers.
using CellCompare = std::function<int(const std::string&, const std::string&)>;
// Numbers as the CPU and parent id columns show them (decimal with a point,
// or hexadecimal digits when `hex`); an empty cell sorts before every number.
int CompareNumberTexts(const std::string& a, const std::string& b, bool hex);

// The new order of the rows (for each destination row its source row) by
// the texts of `column`, as the header-click sort orders them.
std::vector<int> SortedRows(const std::vector<ProcessRecord>& rows, int column, bool ascending,
                            const CellCompare& compare);
// The rows in order of first appearance (the unsorted order).
std::vector<int> AppearanceOrder(const std::vector<ProcessRecord>& rows);
// The tree display of rows taken in `order` (siblings keep it): each process
// under its parent (ParentIndexes), with its depth.
std::vector<TreeRow> TreeRowsOf(const std::vector<ProcessRecord>& rows, const std::vector<int>& order);

// Reorders the records: record i of the result is rows[order[i]].depth set from `depths` (when given).
void Reorder(std::vector<ProcessRecord>& rows, const std::vector<int>& order, const std::vector<int>* depths = nullptr);

// ---- the store ----

// The records of 进程列表, owned by the process list: row r is record r.
std::vector<ProcessRecord>& ProcessRows();
// The record of a row, or nullptr when there is none.
const ProcessRecord* ProcessRowAt(int row);
