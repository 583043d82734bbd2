/*
 * Holds the records behind 进程列表 and the pure steps that change them. An auto-refresh tick runs in
 * two stages. PlanTick compares the rows with fresh samples and lists by index what to remove,
 * mark, rewrite and append, and then ApplyTick carries that plan out on the same rows. The rows
 * must therefore stay unchanged between the two calls. The ordering helpers return index
 * permutations that Reorder applies, and ProcessRows hands out the single store vector by
 * reference.
 */
#include "process/process_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/sort_order.h"

namespace {

// Cell returns this by reference for absent columns, so it must outlive every caller, which a
// namespace-scope constant does.
const std::string kEmpty;

bool IsMarked(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A number text as the numeric columns show it; false for an empty or odd text.
bool ParseNumber(const std::string& text, bool hex, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    if (hex) {
        unsigned long long v = std::strtoull(text.c_str(), &end, 16);
        value = static_cast<double>(v);
    } else {
        value = std::strtod(text.c_str(), &end);
    }
    // Accepts a text only when it was consumed to its end, so "12%" or "3.5 " is not a number.
    return end && *end == '\0';
}

}  // namespace

const std::string& ProcessRecord::Cell(std::size_t column) const {
    return column < cells.size() ? cells[column] : kEmpty;
}

bool IsSameProcess(const ProcessRecord& record, std::uint32_t id, std::uint64_t created) {
    if (record.id != id) return false;
    // A zero creation time on either side counts as unknown, and matching then falls back to the
    // id. A record {40, 0} matches a sample {40, 900}, but a record {40, 700} does not.
    return record.created == 0 || created == 0 || record.created == created;
}

int RowOfProcess(const std::vector<ProcessRecord>& rows, std::uint32_t id, std::uint64_t created) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (IsSameProcess(rows[r], id, created)) return static_cast<int>(r);
    return -1;
}

std::string CpuShareText(bool hadEarlier, std::uint64_t cpuBefore, bool hasNow, std::uint64_t cpuNow,
                         std::uint64_t elapsed, unsigned processors) {
    if (!hadEarlier || !hasNow || cpuNow < cpuBefore || elapsed == 0 || processors == 0) return std::string();
    // Scaling by 10000 gives hundredths of a percent. For example, 2,500,000 units of CPU over an
    // elapsed 10,000,000 on 2 processors gives 2.5e10 / 2e7 = 1250, shown as "12.50".
    const long double share = static_cast<long double>(cpuNow - cpuBefore) * 10000.0L /
                              (static_cast<long double>(elapsed) * static_cast<long double>(processors));
    long long hundredths = std::llround(static_cast<double>(share));
    if (hundredths <= 0) return std::string();
    if (hundredths > 10000) hundredths = 10000;
    std::string text = std::to_string(hundredths / 100) + ".";
    const long long rest = hundredths % 100;
    // Pads the decimals to two digits: 1205 hundredths gives "12." plus rest 5, written "12.05".
    if (rest < 10) text += "0";
    return text + std::to_string(rest);
}

TickPlan PlanTick(const std::vector<ProcessRecord>& rows, const std::vector<ProcessSample>& samples,
                  const std::vector<int>& tickColumns, int cpuColumn, std::uint64_t elapsed, unsigned processors) {
    TickPlan plan;
    plan.sampleOfRow.assign(rows.size(), -1);
    std::vector<bool> taken(samples.size(), false);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const ProcessRecord& row = rows[r];
        const int ri = static_cast<int>(r);
        // A row already marked ended is not matched, so a sample that still carries its identity
        // becomes a new sample instead.
        if (row.mark == RowMark::Ended) {
            plan.gone.push_back(ri);
            continue;
        }
        int found = -1;
        for (std::size_t s = 0; s < samples.size(); ++s) {
            // `taken` lets each sample continue at most one row. With two rows of id 40 and
            // unknown times, the first row in store order gets the sample and the second is marked
            // ended.
            if (!taken[s] && IsSameProcess(row, samples[s].id, samples[s].created)) {
                found = static_cast<int>(s);
                break;
            }
        }
        if (found < 0) {
            plan.ended.push_back(ri);
            continue;
        }
        taken[static_cast<std::size_t>(found)] = true;
        plan.sampleOfRow[r] = found;
        if (row.mark == RowMark::New) plan.unmarked.push_back(ri);
        const ProcessSample& sample = samples[static_cast<std::size_t>(found)];
        for (int c : tickColumns) {
            // Columns beyond the sample's cells read as empty, so a column the read left out
            // compares as a blank text.
            const std::string& now = c >= 0 && static_cast<std::size_t>(c) < sample.cells.size()
                                         ? sample.cells[static_cast<std::size_t>(c)]
                                         : kEmpty;
            if (now != row.Cell(static_cast<std::size_t>(c))) plan.changes.push_back({ri, c, now});
        }
        if (cpuColumn >= 0) {
            // Compares the row's time from the previous read with the sample's time now. A row
            // without an earlier time shows an empty share.
            std::string share =
                CpuShareText(row.timesKnown, row.cpuTime, sample.timesKnown, sample.cpuTime, elapsed, processors);
            if (share != row.Cell(static_cast<std::size_t>(cpuColumn))) plan.changes.push_back({ri, cpuColumn, share});
        }
    }
    for (std::size_t s = 0; s < samples.size(); ++s)
        if (!taken[s]) plan.newSamples.push_back(static_cast<int>(s));
    return plan;
}

void ApplyTick(std::vector<ProcessRecord>& rows, const TickPlan& plan, const std::vector<ProcessSample>& samples,
               std::vector<ProcessRecord> added) {
    for (const CellChange& change : plan.changes) {
        ProcessRecord& row = rows[static_cast<std::size_t>(change.row)];
        // Grows the cells when a change names a column the record lacks, and fills the gap with
        // empty texts.
        if (row.cells.size() <= static_cast<std::size_t>(change.column))
            row.cells.resize(static_cast<std::size_t>(change.column) + 1);
        row.cells[static_cast<std::size_t>(change.column)] = change.text;
    }
    for (std::size_t r = 0; r < rows.size() && r < plan.sampleOfRow.size(); ++r) {
        const int s = plan.sampleOfRow[r];
        if (s < 0) continue;
        // Times are copied even where no cell changed, so the next tick measures the CPU share
        // from this read.
        rows[r].timesKnown = samples[static_cast<std::size_t>(s)].timesKnown;
        rows[r].cpuTime = samples[static_cast<std::size_t>(s)].cpuTime;
    }
    // Marks are set before any row moves, because `unmarked`, `ended` and `gone` all use the old
    // row numbering.
    for (int r : plan.unmarked) rows[static_cast<std::size_t>(r)].mark = RowMark::None;
    for (int r : plan.ended) rows[static_cast<std::size_t>(r)].mark = RowMark::Ended;
    std::vector<ProcessRecord> kept;
    kept.reserve(rows.size() + added.size());
    std::uint64_t next = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // `next` is taken over every row, removed ones included, so each appended record's
        // sequence is above all earlier ones and the appearance order lists new processes last.
        next = std::max(next, rows[r].sequence + 1);
        if (!IsMarked(plan.gone, static_cast<int>(r))) kept.push_back(std::move(rows[r]));
    }
    for (ProcessRecord& record : added) {
        record.mark = RowMark::New;
        record.sequence = next++;
        kept.push_back(std::move(record));
    }
    rows = std::move(kept);
}

int CompareNumberTexts(const std::string& a, const std::string& b, bool hex) {
    double x = 0, y = 0;
    const bool hasX = ParseNumber(a, hex, x);
    const bool hasY = ParseNumber(b, hex, y);
    // When only one text parses, it compares greater: (fails, parses) gives -1, so an empty cell
    // comes first in ascending order. Two texts that fail both compare equal.
    if (!hasX || !hasY) return (hasX ? 1 : 0) - (hasY ? 1 : 0);
    return x < y ? -1 : (x > y ? 1 : 0);
}

std::vector<int> SortedRows(const std::vector<ProcessRecord>& rows, int column, bool ascending,
                            const CellCompare& compare) {
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const ProcessRecord& row : rows) keys.push_back(row.Cell(static_cast<std::size_t>(column)));
    return SortedRowOrder(keys, ascending, compare);
}

std::vector<int> AppearanceOrder(const std::vector<ProcessRecord>& rows) {
    std::vector<int> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // The stable sort keeps rows with equal sequences in their current order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return rows[static_cast<std::size_t>(a)].sequence < rows[static_cast<std::size_t>(b)].sequence;
    });
    return order;
}

std::vector<TreeRow> TreeRowsOf(const std::vector<ProcessRecord>& rows, const std::vector<int>& order) {
    std::vector<ProcessNode> nodes(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        nodes[i].id = rows[i].id;
        nodes[i].parentId = rows[i].parentId;
        nodes[i].hasParent = rows[i].hasParent;
        nodes[i].created = rows[i].created;
    }
    // The tree indexes refer to row positions in `rows`, so TreeRow.index is a row number.
    return TreeOrder(ParentIndexes(nodes), order);
}

void Reorder(std::vector<ProcessRecord>& rows, const std::vector<int>& order, const std::vector<int>* depths) {
    std::vector<ProcessRecord> result;
    result.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Each listed source row is moved out; rows that `order` leaves out are dropped from the
        // result.
        result.push_back(std::move(rows[static_cast<std::size_t>(order[i])]));
        // Without `depths`, or past its end, the depth resets to 0, the flat-list indent.
        result.back().depth = depths && i < depths->size() ? (*depths)[i] : 0;
    }
    rows = std::move(result);
}

namespace {
// The store itself, at namespace scope: built before the program runs.
std::vector<ProcessRecord> store;
}  // namespace

std::vector<ProcessRecord>& ProcessRows() { return store; }

const ProcessRecord* ProcessRowAt(int row) {
    const std::vector<ProcessRecord>& rows = ProcessRows();
    // A negative or past-the-end row, such as -1, yields nullptr.
    return row >= 0 && static_cast<std::size_t>(row) < rows.size() ? &rows[static_cast<std::size_t>(row)] : nullptr;
}
