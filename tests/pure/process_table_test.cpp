/*
 * Tests the pure model behind the process list: how each refresh is compared with the rows already
 * shown, how the CPU share comes from two reads of process times, and how rows are looked up,
 * sorted and arranged as a tree. A refresh runs in two steps: PlanTick works out which rows go,
 * end, appear, lose their mark or change a cell, then ApplyTick carries that plan out on the rows.
 * Rows are ProcessRecord values and reads are ProcessSample values, matched by id and creation
 * time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process/process_table.h"

namespace {

constexpr std::uint64_t kSecond = 10000000;  // 100 ns units

// One CPU share case: the earlier and current CPU times, whether each could be read, the wall time
// between the reads in the same units, and the processor count.
struct ShareCase {
    const char* what;
    bool hadEarlier;
    std::uint64_t before;
    bool hasNow;
    std::uint64_t now;
    std::uint64_t elapsed;
    unsigned processors;
    const char* text;
};

TEST(ProcessTable, CpuShareFromTwoReads) {
    // The share is CPU time used over elapsed time times processors, as a percentage rounded to
    // hundredths: 32549 / 10000000 is 0.32549% and shows 0.33. A share that rounds to zero, cannot
    // be computed or runs backwards shows empty, and one above 100 is capped.
    const ShareCase cases[] = {
        {"one processor busy for the whole second", true, 0, true, kSecond, kSecond, 1, "100.00"},
        {"one thread spinning on four processors", true, 5 * kSecond, true, 6 * kSecond, kSecond, 4, "25.00"},
        {"a share with two decimals", true, 0, true, 325000, kSecond, 1, "3.25"},
        {"rounded to hundredths", true, 0, true, 32549, kSecond, 1, "0.33"},
        {"half a hundredth rounds up", true, 0, true, 500, kSecond, 1, "0.01"},
        {"0.00 is shown empty", true, 0, true, 499, kSecond, 1, ""},
        {"nothing used at all", true, 7, true, 7, kSecond, 1, ""},
        {"first read: no earlier times", false, 0, true, kSecond, kSecond, 1, ""},
        {"times unreadable now", true, 0, false, 0, kSecond, 1, ""},
        {"times went backwards (another process with the id)", true, 2 * kSecond, true, kSecond, kSecond, 1, ""},
        {"no time elapsed", true, 0, true, 100, 0, 1, ""},
        {"no processors counted", true, 0, true, 100, kSecond, 0, ""},
        {"more than all processors (clock skew) is capped", true, 0, true, 3 * kSecond, kSecond, 2, "100.00"},
        {"many processors: 64", true, 0, true, kSecond, kSecond, 64, "1.56"},
        {"a long interval", true, 0, true, 3 * kSecond, 10 * kSecond, 3, "10.00"},
        {"ten percent exactly", true, 0, true, kSecond / 10, kSecond, 1, "10.00"},
    };
    for (const ShareCase& c : cases)
        EXPECT_EQ(CpuShareText(c.hadEarlier, c.before, c.hasNow, c.now, c.elapsed, c.processors), c.text) << c.what;
}

// Builds a shown row whose path is its first cell, whose times are known and whose sequence equals
// its id, so appearance order follows the ids in these tests.
ProcessRecord Record(std::uint32_t id, std::uint64_t created, std::vector<std::string> cells,
                     RowMark mark = RowMark::None, std::uint64_t cpu = 0) {
    ProcessRecord r;
    r.id = id;
    r.created = created;
    r.cells = std::move(cells);
    r.path = r.cells.empty() ? std::string() : r.cells[0];
    r.timesKnown = true;
    r.cpuTime = cpu;
    r.mark = mark;
    r.sequence = id;
    return r;
}

// Builds one read of a process; its first cell stays empty here, since only the tick columns are
// compared.
ProcessSample Sample(std::uint32_t id, std::uint64_t created, std::vector<std::string> cells, std::uint64_t cpu = 0) {
    ProcessSample s;
    s.id = id;
    s.created = created;
    s.cells = std::move(cells);
    s.timesKnown = true;
    s.cpuTime = cpu;
    return s;
}

// The lists hold indexes: gone, ended and unmarked into the rows, newSamples into the samples.
struct TickCase {
    const char* what;
    std::vector<ProcessRecord> rows;
    std::vector<ProcessSample> samples;
    std::vector<int> gone, ended, newSamples, unmarked;
    std::vector<CellChange> changes;
};

// Columns: 0 name, 1 memory (read by the tick), 2 CPU.
TEST(ProcessTable, TickDifference) {
    // Only column 1 is compared between a row and its read; column 2 is the CPU share, worked out
    // by the tick from the times.
    const std::vector<int> tickColumns = {1};
    // A row already marked Ended is removed at the next tick and a New row is unmarked; a read
    // with the same id but another creation time ends the old row and comes back as new; creation
    // time 0 on both sides matches by id alone.
    const TickCase cases[] = {
        {"nothing changed", {Record(8, 10, {"a", "1 KB", ""})}, {Sample(8, 10, {"", "1 KB"})}, {}, {}, {}, {}, {}},
        {"a changed cell", {Record(8, 10, {"a", "1 KB", ""})}, {Sample(8, 10, {"", "2 KB"})}, {}, {}, {}, {},
         {{0, 1, "2 KB"}}},
        {"a new process", {Record(8, 10, {"a", "1 KB", ""})}, {Sample(8, 10, {"", "1 KB"}), Sample(9, 20, {"", "5 KB"})},
         {}, {}, {1}, {}, {}},
        {"an ended process", {Record(8, 10, {"a", "1 KB", ""}), Record(9, 20, {"b", "1 KB", ""})},
         {Sample(9, 20, {"", "1 KB"})}, {}, {0}, {}, {}, {}},
        {"an ended row goes at the next tick",
         {Record(8, 10, {"a", "1 KB", ""}, RowMark::Ended), Record(9, 20, {"b", "1 KB", ""})},
         {Sample(9, 20, {"", "1 KB"})}, {0}, {}, {}, {}, {}},
        {"a new row loses its mark at the next tick", {Record(8, 10, {"a", "1 KB", ""}, RowMark::New)},
         {Sample(8, 10, {"", "1 KB"})}, {}, {}, {}, {0}, {}},
        {"a reused id is another process: the old one ends, the new one appears",
         {Record(8, 10, {"a", "1 KB", ""})}, {Sample(8, 30, {"", "1 KB"})}, {}, {0}, {0}, {}, {}},
        {"unknown creation times: the id alone (9x)", {Record(8, 0, {"a", "1 KB", ""})}, {Sample(8, 0, {"", "3 KB"})},
         {}, {}, {}, {}, {{0, 1, "3 KB"}}},
        {"the CPU share appears from the times",
         {Record(8, 10, {"a", "1 KB", ""}, RowMark::None, 0)}, {Sample(8, 10, {"", "1 KB"}, kSecond / 2)}, {}, {}, {},
         {}, {{0, 2, "50.00"}}},
        {"the CPU share goes when the process idles",
         {Record(8, 10, {"a", "1 KB", "50.00"}, RowMark::None, 7)}, {Sample(8, 10, {"", "1 KB"}, 7)}, {}, {}, {}, {},
         {{0, 2, ""}}},
        {"everything at once",
         {Record(1, 1, {"gone", "", ""}, RowMark::Ended), Record(2, 2, {"ends", "", ""}),
          Record(3, 3, {"new before", "1 KB", ""}, RowMark::New), Record(4, 4, {"changes", "1 KB", ""})},
         {Sample(4, 4, {"", "9 KB"}), Sample(5, 5, {"", ""}), Sample(3, 3, {"", "1 KB"})}, {0}, {1}, {1}, {2},
         {{3, 1, "9 KB"}}},
        {"an empty read ends every row", {Record(8, 10, {"a", "", ""}), Record(9, 11, {"b", "", ""})}, {}, {}, {0, 1},
         {}, {}, {}},
    };
    for (const TickCase& c : cases) {
        // The last three arguments are the CPU share column, the elapsed time and the processor
        // count.
        TickPlan plan = PlanTick(c.rows, c.samples, tickColumns, 2, kSecond, 1);
        EXPECT_EQ(plan.gone, c.gone) << c.what;
        EXPECT_EQ(plan.ended, c.ended) << c.what;
        EXPECT_EQ(plan.newSamples, c.newSamples) << c.what;
        EXPECT_EQ(plan.unmarked, c.unmarked) << c.what;
        EXPECT_EQ(plan.changes, c.changes) << c.what;
    }
}

TEST(ProcessTable, ApplyTickKeepsLivingRowsAndAppendsNewOnes) {
    std::vector<ProcessRecord> rows = {Record(1, 1, {"gone", "", ""}, RowMark::Ended), Record(2, 2, {"ends", "", ""}),
                                       Record(3, 3, {"was new", "1 KB", ""}, RowMark::New),
                                       Record(4, 4, {"changes", "1 KB", ""}, RowMark::None, 0)};
    std::vector<ProcessSample> samples = {Sample(4, 4, {"", "9 KB"}, kSecond), Sample(5, 5, {"", ""}),
                                          Sample(3, 3, {"", "1 KB"})};
    TickPlan plan = PlanTick(rows, samples, {1}, 2, kSecond, 1);
    // ApplyTick takes the rows built for the plan's new samples, here one for id 5; it drops gone
    // rows, marks ended ones, updates cells and CPU times, and appends the new rows last.
    ApplyTick(rows, plan, samples, {Record(5, 5, {"new", "2 KB", ""})});
    ASSERT_EQ(rows.size(), 4u);
    const char* names[] = {"ends", "was new", "changes", "new"};
    const RowMark marks[] = {RowMark::Ended, RowMark::None, RowMark::None, RowMark::New};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].path, names[i]) << i;
        EXPECT_EQ(rows[i].mark, marks[i]) << i;
    }
    EXPECT_EQ(rows[2].Cell(1), "9 KB");
    EXPECT_EQ(rows[2].Cell(2), "100.00");
    EXPECT_EQ(rows[2].cpuTime, kSecond);
    EXPECT_GT(rows[3].sequence, rows[2].sequence) << "a new process comes last in order of appearance";
    // The next tick with the same read: the ended row goes, the new one loses its mark.
    samples = {Sample(4, 4, {"", "9 KB"}, kSecond), Sample(5, 5, {"", "2 KB"}), Sample(3, 3, {"", "1 KB"})};
    plan = PlanTick(rows, samples, {1}, 2, kSecond, 1);
    // With the same CPU time as the last read, id 4's share falls to nothing and its cell is
    // cleared; id 5's memory cell already holds 2 KB, so it does not change.
    EXPECT_TRUE(plan.changes.size() == 1 && plan.changes[0].column == 2 && plan.changes[0].text.empty())
        << "only the CPU share of the idle process changes";
    ApplyTick(rows, plan, samples, {});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].path, "was new");
    EXPECT_EQ(rows[2].mark, RowMark::None);
}

TEST(ProcessTable, IdentityAndLookup) {
    // Row 9 has creation time 0, so any asked creation time matches it; a call without a creation
    // time matches by id alone.
    std::vector<ProcessRecord> rows = {Record(8, 10, {"a"}), Record(9, 0, {"b"})};
    EXPECT_EQ(RowOfProcess(rows, 8, 10), 0);
    EXPECT_EQ(RowOfProcess(rows, 8, 11), -1) << "a reused id with another creation time";
    EXPECT_EQ(RowOfProcess(rows, 8), 0) << "by id alone";
    EXPECT_EQ(RowOfProcess(rows, 9, 5), 1) << "the record has no creation time";
    EXPECT_EQ(RowOfProcess(rows, 7), -1);
    EXPECT_EQ(rows[0].Cell(5), "") << "a column past the cells reads empty";
}

struct NumberCase {
    const char* a;
    const char* b;
    bool hex;
    int sign;
};

TEST(ProcessTable, NumericColumnsCompareAsNumbers) {
    // An empty text sorts below every number, even zero, and hex columns compare by value, so
    // FFFFFFFF is above 7FFFFFFF.
    const NumberCase cases[] = {
        {"12.50", "3.25", false, 1},  {"3.25", "3.25", false, 0}, {"", "0.01", false, -1}, {"", "", false, 0},
        {"100.00", "99.99", false, 1}, {"0000001A", "00000009", true, 1}, {"", "00000000", true, -1},
        {"FFFFFFFF", "7FFFFFFF", true, 1},
    };
    for (const NumberCase& c : cases) {
        const int r = CompareNumberTexts(c.a, c.b, c.hex);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

int ByText(const std::string& a, const std::string& b) { return a.compare(b); }

TEST(ProcessTable, SortAndTreeOrders) {
    // Rows 0..3 with b, a, c, a: the header-click order 3, 1, 0, 2 ascending.
    std::vector<ProcessRecord> rows = {Record(1, 1, {"b"}), Record(2, 2, {"a"}), Record(3, 3, {"c"}),
                                       Record(4, 4, {"a"})};
    EXPECT_EQ(SortedRows(rows, 0, true, ByText), (std::vector<int>{3, 1, 0, 2}));
    EXPECT_EQ(SortedRows(rows, 0, false, ByText), (std::vector<int>{2, 0, 1, 3}));
    // Sorting rows that are sorted already moves none, in both directions.
    Reorder(rows, SortedRows(rows, 0, true, ByText));
    EXPECT_EQ(SortedRows(rows, 0, true, ByText), (std::vector<int>{0, 1, 2, 3}));
    Reorder(rows, SortedRows(rows, 0, false, ByText));
    EXPECT_EQ(SortedRows(rows, 0, false, ByText), (std::vector<int>{0, 1, 2, 3}));
    // AppearanceOrder lists row indexes by sequence: after the descending reorder, ids 1 to 4 sit
    // at rows 1, 2, 0 and 3.
    EXPECT_EQ(AppearanceOrder(rows), (std::vector<int>{1, 2, 0, 3}));
}

TEST(ProcessTable, TreeWithIdsReusedAfterTheParentEnded) {
    // 10 started 8 and 9; 8's id 20 was reused by a process started after 30,
    // whose parent id 20 would otherwise adopt 30 and 40.
    std::vector<ProcessRecord> rows = {Record(10, 100, {"root"}), Record(30, 300, {"orphan"}),
                                       Record(20, 500, {"reused id"}), Record(40, 400, {"child of 30"})};
    rows[1].hasParent = true;
    rows[1].parentId = 20;  // its real parent (id 20, started at 200) has ended
    rows[2].hasParent = true;
    rows[2].parentId = 10;
    rows[3].hasParent = true;
    rows[3].parentId = 30;
    // Row 2 has id 20 but was created at 500, after row 1 at 300, so it cannot be row 1's parent;
    // row 1 becomes a root with its child under it, and row 2 goes under row 0 at depth 1.
    std::vector<TreeRow> tree = TreeRowsOf(rows, {0, 1, 2, 3});
    std::vector<int> depths;
    std::vector<int> indexes;
    for (const TreeRow& t : tree) {
        indexes.push_back(t.index);
        depths.push_back(t.depth);
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(depths, (std::vector<int>{0, 1, 0, 1}));
    std::vector<int> order = indexes;
    // Passing the depths stores each row's tree depth with it; a reorder without them, as back to
    // appearance order, resets every depth to 0.
    Reorder(rows, order, &depths);
    EXPECT_EQ(rows[1].path, "reused id");
    EXPECT_EQ(rows[1].depth, 1);
    EXPECT_EQ(rows[2].depth, 0);
    // Back to the flat list: depths go.
    Reorder(rows, AppearanceOrder(rows));
    for (const ProcessRecord& r : rows) EXPECT_EQ(r.depth, 0);
}

}  // namespace
