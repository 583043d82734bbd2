// The live process list: auto refresh that keeps the place, the marks of new
// and ended processes, the tree display, the CPU share and the new columns,
// on the real main window with fixture processes, in both families.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/column_sort.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "process/auto_refresh.h"
#include "process/process_list.h"
#include "process/process_reads.h"
#include "process/process_selection.h"
#include "process/process_table.h"
#include "process/protected_names.h"
#include "text/format.h"

namespace {

class LiveList : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(StartMainWindow(), nullptr); }
    void TearDown() override { CloseMainWindow(); }
};

int RowOfPid(DWORD pid) { return RowOfProcess(ProcessRows(), pid); }

// Runs ticks (as the timer would) until `done`, at most `ticks` of them, a short pause between.
bool TickUntil(const std::function<bool()>& done, int ticks = 40) {
    for (int i = 0; i < ticks; ++i) {
        if (done()) return true;
        Pump(100);
        RunAutoRefreshTick();
    }
    return done();
}

// The processor time of a process's threads (GetThreadTimes reports it
// under Wine, where the process times lag), 100 ns.
std::uint64_t ThreadTimesOf(DWORD pid) {
    std::uint64_t total = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != pid) continue;
        HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
        if (!thread) continue;
        FILETIME created, exited, kernel, user;
        if (GetThreadTimes(thread, &created, &exited, &kernel, &user))
            total += (static_cast<std::uint64_t>(kernel.dwHighDateTime) << 32 | kernel.dwLowDateTime) +
                     (static_cast<std::uint64_t>(user.dwHighDateTime) << 32 | user.dwLowDateTime);
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return total;
}

int TopRow() { return static_cast<int>(SendMessageA(ui.进程列表, LVM_GETTOPINDEX, 0, 0)); }

int IndentOf(int row) {
    LVITEMA item{};
    item.mask = LVIF_INDENT;
    item.iItem = row;
    SendMessageA(ui.进程列表, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return item.iIndent;
}

std::string CountLabel() { return "进程数:" + FormatDecimal(ListRowCount(ui.进程列表)); }

// The list view shows the records: every row's texts, id and image.
void ExpectListShowsRecords(const char* when) {
    const std::vector<ProcessRecord>& rows = ProcessRows();
    ASSERT_EQ(static_cast<size_t>(ListRowCount(ui.进程列表)), rows.size()) << when;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        for (int c = 0; c < ListColumnCount(ui.进程列表); ++c)
            EXPECT_EQ(ListText(ui.进程列表, row, c), rows[r].Cell(static_cast<size_t>(c))) << when << " row " << r << " col " << c;
        EXPECT_EQ(static_cast<DWORD>(ListData(ui.进程列表, row)), rows[r].id) << when << " row " << r;
        EXPECT_EQ(ListImage(ui.进程列表, row, 0), rows[r].icon) << when << " row " << r;
        EXPECT_EQ(IndentOf(row), rows[r].depth) << when << " row " << r;
    }
    EXPECT_EQ(WindowText(ui.标签11), CountLabel()) << when;
}

TEST_F(LiveList, EverythingNewIsOffAtStart) {
    EXPECT_EQ(AutoRefreshChoice(), 0);
    EXPECT_TRUE(MenuIsChecked(ui.进程管理菜单, CmdAutoRefreshOff));
    for (UINT cmd : {CmdAutoRefresh1s, CmdAutoRefresh2s, CmdAutoRefresh5s, CmdProcessTree})
        EXPECT_FALSE(MenuIsChecked(ui.进程管理菜单, cmd)) << cmd;
    EXPECT_FALSE(IsProcessTreeShown());
    // The new items come after "退出(&X)", behind a separator: the submenu, then the tree.
    HMENU menu = ui.进程管理菜单;
    const int n = GetMenuItemCount(menu);
    int exit = -1;
    for (int i = 0; i < n; ++i)
        if (GetMenuItemID(menu, i) == CmdProcessExit) exit = i;
    ASSERT_EQ(exit, 6) << "the specified items keep their places";
    ASSERT_GE(n, exit + 4);
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(exit + 1), MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetSubMenu(menu, exit + 2), ui.自动刷新菜单);
    EXPECT_EQ(SystemMenuString(menu, exit + 2), "自动刷新(&A)");
    EXPECT_EQ(GetMenuItemID(menu, exit + 3), static_cast<UINT>(CmdProcessTree));
    EXPECT_EQ(MenuCaption(menu, CmdProcessTree), "树形显示(&T)");
    ASSERT_EQ(GetMenuItemCount(ui.自动刷新菜单), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(MenuCaption(ui.自动刷新菜单, CmdAutoRefreshOff + static_cast<UINT>(i)), kAutoRefreshItems[i].caption);
    ExpectListShowsRecords("at start");
}

TEST_F(LiveList, ANewProcessIsMarkedForOneTickAndThePlaceStays) {
    // The ticks are run here as the timer runs them; the timer itself comes last.
    ASSERT_GE(ListRowCount(ui.进程列表), 3);
    ListSetCurrentRow(ui.进程列表, 2);
    const ProcessRecord current = *ProcessRowAt(2);
    const std::string header = WindowText(ui.标签1);
    RunAutoRefreshTick();  // the marks of earlier processes, if any, go
    FixtureProcess fixture("fixture_idle.exe");
    ASSERT_TRUE(fixture.WaitReady());
    ASSERT_TRUE(TickUntil([&] { return RowOfPid(fixture.pid()) >= 0; }));
    const int row = RowOfPid(fixture.pid());
    EXPECT_EQ(ProcessRows()[static_cast<size_t>(row)].mark, RowMark::New);
    // The current process stays current, and the list stays sorted by column 0.
    const int now = ListCurrentRow(ui.进程列表);
    ASSERT_GE(now, 0);
    EXPECT_TRUE(IsSameProcess(*ProcessRowAt(now), current.id, current.created));
    EXPECT_EQ(WindowText(ui.标签1), ProcessHeaderText(now, current.path));
    for (int r = 1; r < ListRowCount(ui.进程列表); ++r)
        EXPECT_LE(CompareListTexts(ListText(ui.进程列表, r - 1, 0), ListText(ui.进程列表, r, 0), false), 0) << r;
    ExpectListShowsRecords("after the tick that found the fixture");
    // The next tick takes the mark away; the row stays.
    RunAutoRefreshTick();
    ASSERT_EQ(RowOfPid(fixture.pid()), row);
    EXPECT_EQ(ProcessRows()[static_cast<size_t>(row)].mark, RowMark::None);
    // The timer itself ticks.
    ChooseMenu(CmdAutoRefresh1s);
    EXPECT_TRUE(MenuIsChecked(ui.进程管理菜单, CmdAutoRefresh1s));
    EXPECT_FALSE(MenuIsChecked(ui.进程管理菜单, CmdAutoRefreshOff));
    const int ticks = AutoRefreshTicksRun();
    EXPECT_TRUE(PumpUntil([&] { return AutoRefreshTicksRun() > ticks; }, 4000)) << "no tick of the timer";
    ChooseMenu(CmdAutoRefreshOff);
    const int stopped = AutoRefreshTicksRun();
    Pump(1500);
    EXPECT_EQ(AutoRefreshTicksRun(), stopped) << "the timer stops with 不自动刷新";
}

TEST_F(LiveList, AnEndedProcessShowsItsRedTickAndGoes) {
    FixtureProcess fixture("fixture_idle.exe");
    ASSERT_TRUE(fixture.WaitReady());
    ChooseMenu(CmdProcessRefresh);
    ASSERT_GE(RowOfPid(fixture.pid()), 0);
    ListSetCurrentRow(ui.进程列表, 0);
    // The first visible row stays in view: scroll down a little first.
    ListScrollTo(ui.进程列表, ListRowCount(ui.进程列表) - 1);
    const int top = TopRow();
    const std::uint32_t topId = ProcessRowAt(top)->id;
    const size_t rows = ProcessRows().size();
    fixture.Kill();
    ASSERT_TRUE(fixture.Exited(5000));
    ASSERT_TRUE(TickUntil([&] {
        const int r = RowOfPid(fixture.pid());
        return r >= 0 && ProcessRows()[static_cast<size_t>(r)].mark == RowMark::Ended;
    }));
    EXPECT_EQ(ProcessRows().size(), rows) << "the ended process keeps its row for one tick";
    ExpectListShowsRecords("red tick");
    RunAutoRefreshTick();
    EXPECT_LT(RowOfPid(fixture.pid()), 0) << "then its row goes";
    ExpectListShowsRecords("after the red tick");
    // The row that was first visible is still in view (at the top unless the
    // list, scrolled to its end, had to close the gap the ended row left).
    const int topNow = TopRow();
    const int perPage = static_cast<int>(SendMessageA(ui.进程列表, LVM_GETCOUNTPERPAGE, 0, 0));
    const int was = RowOfPid(topId);
    if (topId != fixture.pid()) {
        EXPECT_GE(was, topNow);
        EXPECT_LT(was, topNow + perPage);
        EXPECT_LE(was - topNow, 1);
    }
}

TEST_F(LiveList, WhenTheCurrentProcessEndsTheRowTakingItsPlaceBecomesCurrent) {
    FixtureProcess fixture("fixture_idle.exe");
    ASSERT_TRUE(fixture.WaitReady());
    ChooseMenu(CmdProcessRefresh);
    int row = RowOfPid(fixture.pid());
    ASSERT_GE(row, 0);
    ListSetCurrentRow(ui.进程列表, row);
    fixture.Kill();
    ASSERT_TRUE(fixture.Exited(5000));
    ASSERT_TRUE(TickUntil([&] {
        const int r = RowOfPid(fixture.pid());
        return r >= 0 && ProcessRows()[static_cast<size_t>(r)].mark == RowMark::Ended;
    }));
    row = RowOfPid(fixture.pid());
    EXPECT_EQ(ListCurrentRow(ui.进程列表), row) << "during its red tick it stays current";
    RunAutoRefreshTick();
    ASSERT_LT(RowOfPid(fixture.pid()), 0);
    const int count = ListRowCount(ui.进程列表);
    const int expected = row < count ? row : count - 1;
    ASSERT_EQ(ListCurrentRow(ui.进程列表), expected);
    const ProcessRecord* now = ProcessRowAt(expected);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(WindowText(ui.标签1), ProcessHeaderText(expected, now->path)) << "the header describes the new current row";
    if (TestIsNt() && ToolbarIsChecked(ui.进程工具条, 0)) {
        EXPECT_EQ(ListColumnTitle(ui.超级列表框, 0), "模块名称");
    }
}

// A tick while the termination question is open is skipped, not queued.
TEST_F(LiveList, ATickDuringTheTerminationQuestionIsSkipped) {
    FixtureProcess fixture("fixture_idle.exe");
    ASSERT_TRUE(fixture.WaitReady());
    ChooseMenu(CmdProcessRefresh);
    const int row = RowOfPid(fixture.pid());
    ASSERT_GE(row, 0);
    ListSetCurrentRow(ui.进程列表, row);
    ChooseMenu(CmdAutoRefresh1s);
    const int before = AutoRefreshTicksRun();
    int during = -1;
    {
        // Cancel the question after the timer has fired twice.
        struct Late {
            DWORD uiThread;
            static BOOL CALLBACK Press(HWND w, LPARAM) {
                char cls[16] = {};
                GetClassNameA(w, cls, sizeof cls);
                if (std::string(cls) == "#32770" && IsWindowVisible(w)) PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
                return TRUE;
            }
            static DWORD WINAPI Run(LPVOID p) {
                Sleep(2600);
                EnumThreadWindows(static_cast<Late*>(p)->uiThread, Press, 0);
                return 0;
            }
        } late{GetCurrentThreadId()};
        HANDLE thread = CreateThread(nullptr, 0, Late::Run, &late, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        TerminateSelectedProcess();  // returns when the box is cancelled
        during = AutoRefreshTicksRun();
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
    }
    EXPECT_EQ(during, before) << "no tick ran while the question was open";
    EXPECT_FALSE(fixture.Exited(0));
    EXPECT_TRUE(PumpUntil([&] { return AutoRefreshTicksRun() > during; }, 4000)) << "ticks resume afterwards";
    EXPECT_LE(AutoRefreshTicksRun(), during + 2) << "skipped ticks are not queued";
    ChooseMenu(CmdAutoRefreshOff);
}

TEST_F(LiveList, TheTreeShowsAChildUnderItsParentAndSortsSiblings) {
    FixtureProcess parent("fixture_parent.exe");
    ASSERT_TRUE(parent.WaitReady());
    DWORD child = 0;
    ASSERT_TRUE(PumpUntil([&] {
        ChooseMenu(CmdProcessRefresh);
        for (const ProcessRecord& r : ProcessRows())
            if (r.hasParent && r.parentId == parent.pid() && r.id != parent.pid()) child = r.id;
        return child != 0;
    }, 10000)) << "the child of fixture_parent";
    struct ChildKiller {
        DWORD id;
        ~ChildKiller() {
            HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, id);
            if (h) {
                TerminateProcess(h, 0);
                CloseHandle(h);
            }
        }
    } killChild{child};
    OnListHeaderClicked(ui.进程列表, 0);  // sorted (descending), as a user might have it
    const std::vector<ProcessRecord> flat = ProcessRows();
    ChooseMenu(CmdProcessTree);
    EXPECT_TRUE(MenuIsChecked(ui.进程管理菜单, CmdProcessTree));
    ExpectListShowsRecords("tree");
    const int p = RowOfPid(parent.pid());
    const int c = RowOfPid(child);
    ASSERT_GE(p, 0);
    ASSERT_GE(c, 0);
    EXPECT_EQ(c, p + 1) << "the only child follows its parent";
    EXPECT_EQ(ProcessRows()[static_cast<size_t>(c)].depth, ProcessRows()[static_cast<size_t>(p)].depth + 1);
    EXPECT_EQ(ListText(ui.进程列表, c, 0), ProcessRows()[static_cast<size_t>(c)].path) << "column 0 unchanged";
    // Every row stands under its parent: a row of depth d > 0 has a row of depth d - 1 above it.
    const auto expectTree = [](const char* when, bool ascending) {
        const std::vector<ProcessRecord>& rows = ProcessRows();
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].depth == 0) continue;
            ASSERT_GT(r, 0u) << when;
            EXPECT_LE(rows[r].depth, rows[r - 1].depth + 1) << when << " row " << r;
        }
        // Siblings (same depth, same parent row) stand in the sort order.
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t s = r + 1; s < rows.size() && rows[s].depth >= rows[r].depth; ++s) {
                if (rows[s].depth != rows[r].depth) continue;
                const int cmp = CompareListTexts(rows[r].path, rows[s].path, false);
                EXPECT_TRUE(ascending ? cmp <= 0 : cmp >= 0) << when << " siblings " << r << ", " << s;
                break;
            }
        }
    };
    expectTree("tree, descending", false);
    OnListHeaderClicked(ui.进程列表, 0);  // ascending now
    ExpectListShowsRecords("tree sorted");
    expectTree("tree, ascending", true);
    EXPECT_EQ(RowOfPid(child), RowOfPid(parent.pid()) + 1);
    // A tick keeps the tree.
    RunAutoRefreshTick();
    expectTree("tree after a tick", true);
    // Unchecked: the flat list in the current sort order.
    ChooseMenu(CmdProcessTree);
    EXPECT_FALSE(IsProcessTreeShown());
    ExpectListShowsRecords("flat again");
    for (size_t r = 0; r < ProcessRows().size(); ++r) EXPECT_EQ(ProcessRows()[r].depth, 0);
    for (int r = 1; r < ListRowCount(ui.进程列表); ++r)
        EXPECT_LE(CompareListTexts(ListText(ui.进程列表, r - 1, 0), ListText(ui.进程列表, r, 0), false), 0) << r;
}

TEST_F(LiveList, TheParentIdColumn) {
    FixtureProcess parent("fixture_parent.exe");
    ASSERT_TRUE(parent.WaitReady());
    const bool nt = TestIsNt();
    const int column = nt ? kNtParentColumn : 5;
    bool found = false;
    ASSERT_TRUE(PumpUntil([&] {
        ChooseMenu(CmdProcessRefresh);
        for (int r = 0; r < ListRowCount(ui.进程列表); ++r)
            if (ProcessRowAt(r)->hasParent && ProcessRowAt(r)->parentId == parent.pid())
                found = ListText(ui.进程列表, r, column) == (nt ? FormatHex8(parent.pid()) : FormatHex(parent.pid()));
        return found;
    }, 10000)) << "the child's row names its parent";
    for (const ProcessRecord& r : ProcessRows()) {
        if (!r.hasParent || r.parentId != parent.pid() || r.id == parent.pid()) continue;
        HANDLE child = OpenProcess(PROCESS_TERMINATE, FALSE, r.id);
        if (child) {
            TerminateProcess(child, 0);
            CloseHandle(child);
        }
    }
    if (!nt) return;
    // A header click sorts the new columns as numbers.
    for (int c : {kNtParentColumn, kNtCpuColumn}) {
        OnListHeaderClicked(ui.进程列表, c);
        const bool ascending = ListHeaderImage(ui.进程列表, c) == 1;
        for (int r = 1; r < ListRowCount(ui.进程列表); ++r) {
            const int cmp = CompareNumberTexts(ListText(ui.进程列表, r - 1, c), ListText(ui.进程列表, r, c), c == kNtParentColumn);
            EXPECT_TRUE(ascending ? cmp <= 0 : cmp >= 0) << "column " << c << " row " << r;
        }
    }
    ExpectListShowsRecords("sorted by the new columns");
}

TEST_F(LiveList, ABusyProcessShowsItsCpuShareAndAnIdleOneNone) {
    if (!TestIsNt()) {
        EXPECT_EQ(ListColumnCount(ui.进程列表), 6) << "the 9x family has no CPU column";
        return;
    }
    FixtureProcess busy("fixture_busy.exe");
    FixtureProcess idle("fixture_idle.exe");
    ASSERT_TRUE(busy.WaitReady());
    ASSERT_TRUE(idle.WaitReady());
    ChooseMenu(CmdProcessRefresh);
    const int b = RowOfPid(busy.pid());
    ASSERT_GE(b, 0);
    EXPECT_EQ(ProcessRowAt(b)->Cell(kNtCpuColumn), "") << "empty on the first read";
    // Two intervals: the idle fixture's start-up is behind it in the second.
    Pump(1500);
    RunAutoRefreshTick();
    const std::uint64_t cpu0 = ThreadTimesOf(busy.pid());
    const std::uint64_t clock0 = ReadClock();
    Pump(1500);
    RunAutoRefreshTick();
    const std::uint64_t cpu1 = ThreadTimesOf(busy.pid());
    const std::uint64_t clock1 = ReadClock();
    const double most = 100.0 / ProcessorCount();
    // The same interval measured apart: the times of the fixture's threads.
    const double measured = static_cast<double>(cpu1 - cpu0) * 100.0 /
                            (static_cast<double>(clock1 - clock0) * ProcessorCount());
    const std::string text = ProcessRowAt(RowOfPid(busy.pid()))->Cell(kNtCpuColumn);
    const double share = std::atof(text.c_str());
    // One spinning thread: at most one processor's share, as much as its
    // threads' own times say (on a machine that other work keeps busy the
    // thread gets less than a whole processor), never next to nothing.
    EXPECT_GT(share, 1.0) << text;
    EXPECT_LE(share, most * 1.1 + 1) << text;
    EXPECT_NEAR(share, measured, 3.0 + measured * 0.35) << text << " against the threads' times";
    EXPECT_NE(text.find('.'), std::string::npos) << "two decimals: " << text;
    EXPECT_EQ(text.size() - text.find('.'), 3u) << text;
    EXPECT_EQ(ProcessRowAt(RowOfPid(idle.pid()))->Cell(kNtCpuColumn), "") << "an idle process shows none";
    // A rebuild computes the share against the previous read as well.
    Pump(1000);
    ChooseMenu(CmdProcessRefresh);
    EXPECT_GT(std::atof(ProcessRowAt(RowOfPid(busy.pid()))->Cell(kNtCpuColumn).c_str()), 1.0);
}

}  // namespace
