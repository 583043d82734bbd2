/*
 * Tests the process detail pane, where ShowProcessDetail(view) refills ui.超级列表框 with the columns
 * and rows of a module, thread, version or properties view for the current row of ui.进程列表. The
 * module view also writes a size total into part 0 of ui.状态条1. Each test opens the main window
 * through the fixture. It then launches a fixture process and selects it, or plants a row with
 * SelectOwnRow, shows a view or clicks a toolbar button, and checks the list against Tool Help,
 * EnumProcessModules, file handles or version queries. Tests branch on TestIsNt, because the NT
 * and 9x families use different module columns and only 9x has a thread view.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "process_rows.h"
#include "text/system_text.h"
#include "process/process_api.h"
#include "process/process_detail.h"
#include "process/process_list.h"
#include "text/format.h"
#include "text/priority_text.h"
#include "text/version_kinds.h"
#include "text/version_reader.h"

namespace {

// Each test gets its own main window; the assertion in SetUp stops the test before any code
// touches ui handles of a window that failed to open.
class ProcessDetail : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(StartMainWindow(), nullptr); }
    void TearDown() override { CloseMainWindow(); }
};

// The text the module view puts before FormatByteSize of its total in status part 0; tests append
// the expected formatted total to it.
const char kTotalPrefix[] = " 模块合计大小：";

// Lowers ASCII letters only, so other bytes pass through unchanged, including the bytes of
// multibyte Chinese text; path comparisons ignore case only for Latin letters.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& tail) {
    // The size check comes first so substr never starts past the end; for example
    // "C:\\WIN\\VERSION.DLL" ends with "\\version.dll".
    return text.size() >= tail.size() && Lower(text.substr(text.size() - tail.size())) == Lower(tail);
}

// Makes 进程列表 hold one row written as the list writes it (path, id as data,
// the id text in column 4), current; for processes the list cannot show.
void SelectOwnRow(DWORD id, const std::string& path) {
    // Clearing first makes the planted row the only one, so its index and the current row are
    // known.
    ClearProcessRows();
    int row = AddProcessRow(path, id);
    // Column 4 carries the id text that the 9x thread view matches owners against, byte for byte.
    SetProcessRowText(row, 4, IdText(id));
    ListSetCurrentRow(ui.进程列表, row);
}

// One expected column: header title, width in pixels, and whether the text is right-aligned.
struct ColumnSpec {
    const char* title;
    int width;
    bool right;
};

void ExpectColumns(const std::vector<ColumnSpec>& specs, const char* what) {
    HWND list = ui.超级列表框;
    // The count is asserted before the loop so that spec i and column i always refer to the same
    // position.
    ASSERT_EQ(ListColumnCount(list), static_cast<int>(specs.size())) << what;
    for (int i = 0; i < static_cast<int>(specs.size()); ++i) {
        EXPECT_EQ(ListColumnTitle(list, i), specs[i].title) << what << " column " << i;
        EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, i, 0), specs[i].width) << what << " column " << i;
        LVCOLUMNA col{};
        col.mask = LVCF_FMT;
        // With only LVCF_FMT in the mask, just fmt is filled; a failed query stops the test before
        // fmt is read.
        ASSERT_TRUE(SendMessageA(list, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&col)));
        // Masking with LVCFMT_JUSTIFYMASK drops other format bits, such as image flags, before
        // comparing the alignment.
        EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, specs[i].right ? LVCFMT_RIGHT : LVCFMT_LEFT)
            << what << " column " << i;
        // The down arrow on the first column only.
        EXPECT_EQ(ListHeaderImage(list, i), i == 0 ? 0 : -1) << what << " column " << i;
    }
}

#ifdef _WIN64
// Sixteen digits of a base address above 4 GB fit the wider base column.
const std::vector<ColumnSpec> kModulesNt = {
    {"模块名称", 200, false}, {"大小", 70, false}, {"基地址", 140, true}, {"描述", 180, false}};
#else
// On 32-bit builds, "$" and eight digits fit an 80-pixel base column.
const std::vector<ColumnSpec> kModulesNt = {
    {"模块名称", 220, false}, {"大小", 70, false}, {"基地址", 80, true}, {"描述", 220, false}};
#endif
// The 9x module view shows Tool Help's reference counts and module id instead of a base address.
const std::vector<ColumnSpec> kModules9x = {{"模块名称", 200, false}, {"大小", 60, false},
                                            {"引用数", 50, true},     {"全局引用数", 75, true},
                                            {"模块ID", 65, true},     {"描述", 140, false}};
// Thread columns, used only by the 9x family's view 1.
const std::vector<ColumnSpec> kThreads = {
    {"线程ID", 100, false}, {"基本优先级", 75, true}, {"线程优先级", 75, true}, {"引用数", 60, true}};
// Shared by the version view, the properties view (3) and view 1 on NT.
const std::vector<ColumnSpec> kVersions = {{"项目名称", 100, false}, {"信息", 450, false}};

// As if the detail list had been sorted by its last column.
void MarkLastColumnSorted() {
    // Moves the arrow from column 0 to the last column, so ExpectColumns proves that a change of
    // view puts the arrow back; with no columns there is no last index, so the function returns.
    int n = ListColumnCount(ui.超级列表框);
    if (n == 0) return;
    ListSetHeaderImage(ui.超级列表框, 0, -1);
    ListSetHeaderImage(ui.超级列表框, n - 1, 1);
}

// The size of a file read through its handle, unlike the view.
bool SizeThroughHandle(const std::string& path, DWORD& size) {
    // Full sharing lets the test open files that the fixture process has loaded; GetFileSize reads
    // only the low DWORD, and INVALID_FILE_SIZE counts as failure.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    size = GetFileSize(file, nullptr);
    CloseHandle(file);
    return size != INVALID_FILE_SIZE;
}

// The value a base address text names: "$" and eight or sixteen hexadecimal
// digits; ~0 for any other text.
std::uint64_t BaseOfText(const std::string& text) {
    // Only 9 or 17 characters qualify, meaning "$" plus 8 or 16 digits; for example "$6A120000"
    // gives 0x6A120000.
    if (text.size() != 9 && text.size() != 17) return ~0ull;
    // Only uppercase digits are accepted, so "$6a120000" returns ~0 and fails any comparison with
    // a real module address.
    if (text[0] != '$' || text.find_first_not_of("0123456789ABCDEF", 1) != std::string::npos) return ~0ull;
    return std::stoull(text.substr(1), nullptr, 16);
}

// Widens the pointer to 64 bits so it compares directly with BaseOfText on both 32- and 64-bit
// builds.
std::uint64_t BaseOf(const void* base) { return reinterpret_cast<std::uintptr_t>(base); }

// The modules of a process as Tool Help sees them.
std::vector<MODULEENTRY32> ToolHelpModules(DWORD id) {
    std::vector<MODULEENTRY32> modules;
    // HandleGuard closes the snapshot at scope end; if the snapshot fails, for example because the
    // process has ended, the result is an empty vector.
    HandleGuard snapshot(sys::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, id));
    if (!snapshot.valid()) return modules;
    MODULEENTRY32 entry{};
    // dwSize must be set before Module32First; the loop then appends a copy of each entry in Tool
    // Help's order.
    entry.dwSize = sizeof entry;
    for (BOOL more = sys::Module32First(snapshot.get(), &entry); more;
         more = sys::Module32Next(snapshot.get(), &entry))
        modules.push_back(entry);
    return modules;
}

// Every module handle of a process, however many.
std::vector<HMODULE> AllModuleHandles(DWORD id) {
    std::vector<HMODULE> modules;
    // These access rights are what EnumProcessModules needs; if the process cannot be opened, the
    // result is empty.
    HandleGuard process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
    if (!process.valid()) return modules;
    // 1024 slots leave room for the 258 modules the largest test loads; needed reports the bytes
    // that were filled, so the vector shrinks to just those handles.
    modules.resize(1024);
    DWORD needed = 0;
    if (!sys::EnumProcessModules(process.get(), modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)),
                                 &needed))
        return {};
    modules.resize(needed / sizeof(HMODULE));
    return modules;
}

// The version rows the view must show for a file: non-empty kinds in kind order.
std::vector<std::pair<std::string, std::string>> ExpectedVersionRows(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> rows;
    // Walks every kind in order and skips empty values, so the row count equals the number of
    // kinds that have a string.
    for (int kind = kFirstVersionKind; kind <= kLastVersionKind; ++kind) {
        std::string value = QueryVersionString(path, kind);
        if (!value.empty()) rows.emplace_back(VersionStringLabel(kind), value);
    }
    return rows;
}

std::vector<std::pair<std::string, std::string>> ShownVersionRows() {
    std::vector<std::pair<std::string, std::string>> rows;
    // Reads columns 0 and 1 of each row from top to bottom, in the same shape as
    // ExpectedVersionRows.
    for (int row = 0; row < ListRowCount(ui.超级列表框); ++row)
        rows.emplace_back(ListText(ui.超级列表框, row, 0), ListText(ui.超级列表框, row, 1));
    return rows;
}

}  // namespace

TEST_F(ProcessDetail, ColumnSetsAndHeaderArrowAfterEveryChangeOfView) {
    const bool nt = TestIsNt();
    struct Step {
        int view;
        const std::vector<ColumnSpec>* columns;
    };
    // The steps switch between views in many orders, and the arrow is moved before each one, so
    // every change of view must rebuild the columns and reset the arrow; view 1 means versions on
    // NT and threads on 9x.
    const std::vector<Step> steps = {
        {0, nt ? &kModulesNt : &kModules9x},
        {1, nt ? &kVersions : &kThreads},
        {2, &kVersions},
        {0, nt ? &kModulesNt : &kModules9x},
        {2, &kVersions},
        {1, nt ? &kVersions : &kThreads},
        {3, &kVersions},  // the properties view has the version view's columns
        {0, nt ? &kModulesNt : &kModules9x},
    };
    for (const Step& step : steps) {
        MarkLastColumnSorted();
        ShowProcessDetail(step.view);
        ExpectColumns(*step.columns, ("view " + std::to_string(step.view)).c_str());
    }
    // Any other index leaves the list as it is.
    ShowProcessDetail(0);
    int rows = ListRowCount(ui.超级列表框);
    for (int view : {4, -1, 100}) {
        ShowProcessDetail(view);
        ExpectColumns(nt ? kModulesNt : kModules9x, "unknown view");
        EXPECT_EQ(ListRowCount(ui.超级列表框), rows);
    }
}

TEST_F(ProcessDetail, ToolbarButtonsShowTheirViews) {
    FixtureProcess fixture("fixture_version.exe");
    ASSERT_TRUE(fixture.WaitReady());
    ASSERT_GE(SelectProcess(fixture.pid()), 0);
    const bool nt = TestIsNt();
    // Column 0 of the current row is the path that the version view reads its strings from.
    const std::string path = ListText(ui.进程列表, ListCurrentRow(ui.进程列表), 0);
    // On NT the second button is "说明信息", the version strings.
    const int versionButton = nt ? 1 : 2;
    ClickToolbarButton(ui.进程工具条, versionButton);
    // Pump lets the click's messages be handled before the checked state and the list are read.
    Pump();
    EXPECT_TRUE(ToolbarIsChecked(ui.进程工具条, versionButton));
    ExpectColumns(kVersions, "version button");
    EXPECT_EQ(ShownVersionRows(), ExpectedVersionRows(path));
    // The version fixture sets all twelve kinds, so none of them is skipped.
    EXPECT_EQ(ListRowCount(ui.超级列表框), 12);

    MarkLastColumnSorted();
    ClickToolbarButton(ui.进程工具条, 0);
    Pump();
    EXPECT_TRUE(ToolbarIsChecked(ui.进程工具条, 0));
    ExpectColumns(nt ? kModulesNt : kModules9x, "module button");
    EXPECT_GT(ListRowCount(ui.超级列表框), 0);

    // The thread button exists only as a view on the 9x family.
    if (!nt) {
        MarkLastColumnSorted();
        ClickToolbarButton(ui.进程工具条, 1);
        Pump();
        ExpectColumns(kThreads, "thread button");
        EXPECT_GE(ListRowCount(ui.超级列表框), 1);
    }
}

TEST_F(ProcessDetail, VersionViewShowsNonEmptyKindsInKindOrder) {
    FixtureProcess fixture("fixture_version.exe");
    ASSERT_TRUE(fixture.WaitReady());
    ASSERT_GE(SelectProcess(fixture.pid()), 0);
    // A marker in the status bar proves that the version views never write to it.
    StatusSetText(ui.状态条1, 0, "marker");
    for (int view : {2, 1}) {
        // View 1 is a version view only on NT; on 9x it is threads, so that pass is skipped.
        if (view == 1 && !TestIsNt()) continue;
        ShowProcessDetail(view);
        // The fixture's own strings, listed in kind order, twelve of them.
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"备注", "abc"},
            {"公司", "塔恩维克测试公司"},
            {"描述", "版本信息测试程序"},
            {"文件版本", "2.3.4.5"},
            {"内部名称", "fixture_version"},
            {"版权", "版权所有 (C) 2026"},
            {"合法商标", "Tarnwick(TM)"},
            {"原文件名", "fixture_version.exe"},
            {"个人用编译版说明", "私有编译 7"},
            {"产品名称", "Tarnwick 测试"},
            {"产品版本", "2.3"},
            {"特殊编译版说明", "特殊编译 9"},
        };
        EXPECT_EQ(ShownVersionRows(), expected) << "view " << view;
    }
    EXPECT_EQ(StatusText(ui.状态条1, 0), "marker") << "the version view leaves the status bar alone";

    // Only the kinds with a value get a row: the program's own file has eight.
    SelectOwnRow(fixture.pid(), BesideTest(ProgramExe()));
    ShowProcessDetail(2);
    auto rows = ShownVersionRows();
    // Eight kinds are non-empty in the program's own file; the first row is the company entry and
    // the last is the product version.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].first, "公司");
    EXPECT_EQ(rows[1], std::make_pair(std::string("描述"), std::string("Tarnwick 进程与窗体查看器")));
    EXPECT_EQ(rows[7].first, "产品版本");
}

TEST_F(ProcessDetail, VersionViewOfFilesWithoutReachableStringsIsEmpty) {
    // Neither file yields a version string, yet the view still sets its two columns and adds no
    // rows.
    for (const char* exe : {"fixture_version_none.exe", "fixture_version_foreign.exe"}) {
        FixtureProcess fixture(exe);
        ASSERT_TRUE(fixture.WaitReady()) << exe;
        ASSERT_GE(SelectProcess(fixture.pid()), 0) << exe;
        ShowProcessDetail(2);
        ExpectColumns(kVersions, exe);
        EXPECT_EQ(ListRowCount(ui.超级列表框), 0) << exe;
    }
}

TEST_F(ProcessDetail, NtModuleViewListsAllButTheExecutable) {
    if (!TestIsNt()) GTEST_SKIP() << "NT family only";
    FixtureProcess fixture("fixture_detail_process.exe");
    ASSERT_TRUE(fixture.WaitReady());
    ASSERT_GE(SelectProcess(fixture.pid()), 0);
    StatusSetText(ui.状态条1, 0, "marker");
    ShowProcessDetail(0);
    HWND list = ui.超级列表框;
    ExpectColumns(kModulesNt, "modules");

    // Rows follow the enumeration from its second entry on.
    std::vector<HMODULE> handles = AllModuleHandles(fixture.pid());
    // More than three modules makes the check meaningful, and at most 255 keeps the count under
    // the view's 254-row cap.
    ASSERT_GT(handles.size(), 3u);
    ASSERT_LE(handles.size(), 255u);
    // The first enumerated handle, the executable, gets no row; for example 40 handles give 39
    // rows, where row r matches handle r+1.
    ASSERT_EQ(ListRowCount(list), static_cast<int>(handles.size()) - 1);
    // Each row's base names its module's whole address.
    for (int row = 0; row < ListRowCount(list); ++row)
        EXPECT_EQ(BaseOfText(ListText(list, row, 2)), BaseOf(handles[static_cast<size_t>(row) + 1]))
            << row << " " << ListText(list, row, 2);

    // Paths as Tool Help gives them; the executable is not a row.
    std::map<std::uint64_t, std::string> pathOfBase;
    for (const MODULEENTRY32& m : ToolHelpModules(fixture.pid())) pathOfBase[BaseOf(m.modBaseAddr)] = m.szExePath;
    ASSERT_FALSE(pathOfBase.empty());
    bool sawVersion = false, sawComdlg = false;
    std::uint64_t total = 0;
    for (int row = 0; row < ListRowCount(list); ++row) {
        std::string path = ListText(list, row, 0);
        EXPECT_EQ(Lower(path), Lower(pathOfBase[BaseOfText(ListText(list, row, 2))])) << row;
        EXPECT_FALSE(EndsWithIgnoringCase(path, "fixture_detail_process.exe")) << row;
        sawVersion |= EndsWithIgnoringCase(path, "\\version.dll");
        sawComdlg |= EndsWithIgnoringCase(path, "\\comdlg32.dll");
        DWORD size = 0;
        // Size comes from the file on disk rather than the mapped image, and is formatted as a
        // 32-bit value the way the view formats it.
        ASSERT_TRUE(SizeThroughHandle(path, size)) << path;
        EXPECT_EQ(ListText(list, row, 1), FormatByteSize(static_cast<std::int32_t>(size))) << path;
        total += size;
        // The description column holds the file's description version string, or is empty when the
        // file has none.
        EXPECT_EQ(ListText(list, row, 3), QueryVersionString(path, kFileDescriptionKind)) << path;
    }
    EXPECT_TRUE(sawVersion);
    EXPECT_TRUE(sawComdlg);
    // The status total is the sum of the file sizes of all rows shown.
    EXPECT_EQ(StatusText(ui.状态条1, 0), kTotalPrefix + FormatByteSize(static_cast<std::int32_t>(total)));
}

// The base addresses of two DLLs linked at known bases: eight digits below
// 4 GB, all sixteen above it (the 64-bit program), after a "$".
TEST_F(ProcessDetail, NtModuleViewShowsWholeBaseAddresses) {
    if (!TestIsNt()) GTEST_SKIP() << "NT family only";
    FixtureProcess fixture("fixture_bases.exe");
    ASSERT_TRUE(fixture.WaitReady());
    // The fixture exits when a module misses its base, so a fixture that is still running means
    // the expected bases hold.
    ASSERT_FALSE(fixture.Exited()) << "a module of fixture_bases.exe did not load at its base";
    ASSERT_GE(SelectProcess(fixture.pid()), 0);
    ShowProcessDetail(0);
    struct Case {
        const char* dll;
        const char* base;
    };
    // On 64-bit builds the high DLL sits above 4 GB and needs all sixteen digits; on 32-bit builds
    // both bases take eight.
    const Case cases[] = {
#ifdef _WIN64
        {"\\fixture_base_high.dll", "$000007A123400000"},
#else
        {"\\fixture_base_high.dll", "$23400000"},
#endif
        {"\\fixture_base_low.dll", "$6A120000"},
    };
    HWND list = ui.超级列表框;
    for (const Case& c : cases) {
        int found = -1;
        for (int row = 0; row < ListRowCount(list); ++row)
            if (EndsWithIgnoringCase(ListText(list, row, 0), c.dll)) found = row;
        ASSERT_GE(found, 0) << c.dll;
        EXPECT_EQ(ListText(list, found, 2), c.base) << c.dll;
        // Shown whole: the text fits its column, not cut with an ellipsis.
        const int needed = static_cast<int>(SendMessageA(list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(c.base)));
        EXPECT_LE(needed + 12, SendMessageA(list, LVM_GETCOLUMNWIDTH, 2, 0)) << c.dll;
    }
}

namespace {

// Copies of a small program in a folder of their own, removed at scope end.
class ModuleCopies {
public:
    // The folder name includes this process's id; copying stops at the first failure, which leaves
    // made_ false.
    explicit ModuleCopies(int count) {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        folder_ = std::string(temp) + "tw_modules_" + std::to_string(GetCurrentProcessId());
        // A failed CreateDirectoryW is ignored here; a missing folder then makes the first copy
        // fail.
        CreateDirectoryW(ToWide(folder_).c_str(), nullptr);
        for (int i = 0; i < count; ++i) {
            files_.push_back(folder_ + "\\m" + std::to_string(i) + ".dll");
            if (!CopyFileW(ToWide(BesideTest("fixture_version_none.exe")).c_str(), ToWide(files_.back()).c_str(), FALSE)) return;
        }
        made_ = true;
    }
    // Deletes every listed file, including one whose copy failed, before removing the folder,
    // which must be empty to go.
    ~ModuleCopies() {
        for (const std::string& file : files_) DeleteFileW(ToWide(file).c_str());
        RemoveDirectoryW(ToWide(folder_).c_str());
    }
    // Not copyable, so the folder and its files are removed only once.
    ModuleCopies(const ModuleCopies&) = delete;
    ModuleCopies& operator=(const ModuleCopies&) = delete;
    bool made() const { return made_; }
    // The fixture's arguments that make it load every copy.
    std::string FixtureArgs() const { return "\"" + folder_ + "\" " + std::to_string(files_.size()); }

private:
    std::string folder_;
    std::vector<std::string> files_;
    bool made_ = false;
};

}  // namespace

// Counts the plain fixture's own modules, then loads 258 minus that many copies to reach 258
// modules; for example 20 own modules means 238 copies.
TEST_F(ProcessDetail, NtModuleViewShowsAtMost254Rows) {
    if (!TestIsNt()) GTEST_SKIP() << "NT family only";
    // Enough copies of a small program, loaded as libraries, for 258 modules.
    size_t own = 0;
    {
        FixtureProcess plain("fixture_detail_process.exe");
        ASSERT_TRUE(plain.WaitReady());
        own = AllModuleHandles(plain.pid()).size();
        ASSERT_GT(own, 3u);
        ASSERT_LT(own, 255u);
    }
    ModuleCopies copies(static_cast<int>(258 - own));
    ASSERT_TRUE(copies.made());
    FixtureProcess fixture("fixture_detail_process.exe", copies.FixtureArgs());
    // Loading hundreds of libraries can be slow, so the wait is allowed 120000 ms.
    ASSERT_TRUE(fixture.WaitReady(120000));
    ASSERT_FALSE(fixture.Exited()) << "every copy loaded";
    std::vector<HMODULE> handles = AllModuleHandles(fixture.pid());
    ASSERT_GT(handles.size(), 255u);
    // Selecting shows the checked view: let that be the cheap one, so the
    // long module walk runs once.
    ToolbarSetChecked(ui.进程工具条, 0, false);
    // The last toolbar button becomes the checked view, so selecting the process does not run the
    // module view.
    ToolbarSetChecked(ui.进程工具条, ToolbarButtonCount(ui.进程工具条) - 1, true);
    ASSERT_GE(SelectProcess(fixture.pid()), 0);
    ShowProcessDetail(0);
    HWND list = ui.超级列表框;
    // Only the first 254 modules after the executable are shown, in enumeration order: handles 1
    // to 254.
    ASSERT_EQ(ListRowCount(list), 254);
    std::uint64_t total = 0;
    for (int row = 0; row < 254; ++row) {
        EXPECT_EQ(BaseOfText(ListText(list, row, 2)), BaseOf(handles[static_cast<size_t>(row) + 1])) << row;
        DWORD size = 0;
        ASSERT_TRUE(SizeThroughHandle(ListText(list, row, 0), size)) << row;
        total += size;
    }
    // The total covers only the 254 files shown, not every loaded module.
    EXPECT_EQ(StatusText(ui.状态条1, 0), kTotalPrefix + FormatByteSize(static_cast<std::int32_t>(total)));
}

TEST_F(ProcessDetail, NtModuleWhosePathDoesNotFitTheBufferKeepsItsRow) {
    if (!TestIsNt()) GTEST_SKIP() << "NT family only";
    // A module of this test program at a path of 259 characters, more than
    // the 254 that the view's path buffer holds.
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::vector<std::string> folders;
    // The folder name includes this process's id so parallel runs do not share it.
    std::string folder = std::string(temp) + "tw_long_" + std::to_string(GetCurrentProcessId());
    folders.push_back(folder);
    while (folder.size() < 247) {
        // Each part adds one backslash plus at most 60 characters and stops the folder at 247
        // characters; a part of 0 means the folder is already at 246.
        size_t part = std::min<size_t>(60, 247 - folder.size() - 1);
        if (part == 0) break;
        folder += "\\" + std::string(part, 'd');
        folders.push_back(folder);
    }
    std::string path = folder + "\\";
    // Fills the file name so the whole path is exactly 259 characters; for example a 248-character
    // prefix takes 7 "m" characters before ".dll".
    path += std::string(259 - path.size() - 4, 'm') + ".dll";
    ASSERT_EQ(path.size(), 259u);
    bool made = true;
    // The && chain stops at the first folder or copy that fails, and made is false from then on.
    for (const std::string& f : folders) made = made && CreateDirectoryW(ToWide(f).c_str(), nullptr);
    made = made && CopyFileW(ToWide(BesideTest("fixture_version_none.exe")).c_str(), ToWide(path).c_str(), FALSE);
    HMODULE module = made ? LoadLibraryW(ToWide(path).c_str()) : nullptr;
    if (module) {
        // The planted row uses this test program's own id, because the long-path module is loaded
        // here.
        SelectOwnRow(GetCurrentProcessId(), BesideTest("process_tests.exe"));
        ShowProcessDetail(0);
        HWND list = ui.超级列表框;
        int row = -1;
        std::uint64_t total = 0;
        for (int r = 0; r < ListRowCount(list); ++r) {
            // The module's row is found by its base, since its path may be shown cut short.
            if (BaseOfText(ListText(list, r, 2)) == BaseOf(module)) row = r;
            DWORD size = 0;
            // Rows whose file cannot be opened add nothing to the expected total.
            if (SizeThroughHandle(ListText(list, r, 0), size)) total += size;
        }
        EXPECT_GE(row, 0) << "the module keeps its row";
        if (row >= 0) {
            std::string shown = ListText(list, row, 0);
            EXPECT_LE(shown.size(), 254u);
            // The shown path must be a prefix of the real one, or empty.
            EXPECT_EQ(Lower(path.substr(0, shown.size())), Lower(shown)) << "a cut path, or none";
            EXPECT_EQ(ListText(list, row, 1), "") << "no size for a file that cannot be found";
            EXPECT_EQ(ListText(list, row, 3), "");
        }
        EXPECT_EQ(StatusText(ui.状态条1, 0), kTotalPrefix + FormatByteSize(static_cast<std::int32_t>(total)));
        FreeLibrary(module);
    }
    // Cleanup runs before the final assertion so that a failed load still removes the files;
    // folders are removed deepest first.
    DeleteFileW(ToWide(path).c_str());
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) RemoveDirectoryA(it->c_str());
    ASSERT_TRUE(module != nullptr) << "the long path could be made and loaded";
}

TEST_F(ProcessDetail, NtModuleViewOfAProcessThatCannotBeOpenedIsEmpty) {
    if (!TestIsNt()) GTEST_SKIP() << "NT family only";
    DWORD gone = 0;
    {
        FixtureProcess fixture("fixture_version_none.exe");
        ASSERT_TRUE(fixture.WaitReady());
        // Once the fixture leaves scope its process has ended, so its id can no longer be opened.
        gone = fixture.pid();
    }
    SelectOwnRow(gone, BesideTest("fixture_version_none.exe"));
    StatusSetText(ui.状态条1, 0, "marker");
    ShowProcessDetail(0);
    ExpectColumns(kModulesNt, "modules");
    EXPECT_EQ(ListRowCount(ui.超级列表框), 0);
    // An unopened process still gets a total, formatted from zero.
    EXPECT_EQ(StatusText(ui.状态条1, 0), std::string(kTotalPrefix) + "0 Byte");
}

TEST_F(ProcessDetail, NineXModuleViewShowsTheToolHelpSnapshot) {
    if (TestIsNt()) GTEST_SKIP() << "9x family only";
    FixtureProcess fixture("fixture_detail_process.exe");
    ASSERT_TRUE(fixture.WaitReady());
    ASSERT_GE(SelectProcess(fixture.pid()), 0);
    ShowProcessDetail(0);
    HWND list = ui.超级列表框;
    ExpectColumns(kModules9x, "modules");
    std::vector<MODULEENTRY32> modules = ToolHelpModules(fixture.pid());
    ASSERT_GT(modules.size(), 3u);
    // One row per Tool Help entry, in the snapshot's order.
    ASSERT_EQ(ListRowCount(list), static_cast<int>(modules.size()));
    std::uint64_t total = 0;
    bool sawVersion = false;
    for (int row = 0; row < ListRowCount(list); ++row) {
        const MODULEENTRY32& m = modules[static_cast<size_t>(row)];
        EXPECT_EQ(ListText(list, row, 0), m.szExePath) << row;
        // Here size is the module's mapped size, modBaseSize, not the size of the file on disk.
        EXPECT_EQ(ListText(list, row, 1), FormatByteSize(static_cast<std::int32_t>(m.modBaseSize))) << row;
        EXPECT_EQ(ListText(list, row, 2), FormatDecimal(m.ProccntUsage)) << row;
        EXPECT_EQ(ListText(list, row, 3), FormatDecimal(m.GlblcntUsage)) << row;
        EXPECT_EQ(ListText(list, row, 4), FormatHex(m.th32ModuleID)) << row;
        EXPECT_EQ(ListText(list, row, 5), QueryVersionString(m.szExePath, kFileDescriptionKind)) << row;
        sawVersion |= EndsWithIgnoringCase(m.szExePath, "\\version.dll");
        total += m.modBaseSize;
    }
    EXPECT_TRUE(sawVersion);
    EXPECT_EQ(StatusText(ui.状态条1, 0), kTotalPrefix + FormatByteSize(static_cast<std::int32_t>(total)));
}

TEST_F(ProcessDetail, NineXModuleViewWithoutModulesShowsOneNoticeRow) {
    if (TestIsNt()) GTEST_SKIP() << "9x family only";
    DWORD gone = 0;
    {
        FixtureProcess fixture("fixture_version_none.exe");
        ASSERT_TRUE(fixture.WaitReady());
        gone = fixture.pid();
    }
    // A process that has ended, and a row whose id is 0 (which Tool Help
    // would take for this program itself).
    for (DWORD id : {gone, DWORD{0}}) {
        SelectOwnRow(id, "fixture_version_none.exe");
        StatusSetText(ui.状态条1, 0, "marker");
        ShowProcessDetail(0);
        ExpectColumns(kModules9x, "modules");
        ASSERT_EQ(ListRowCount(ui.超级列表框), 1) << id;
        // The single notice row has its text in column 0 and nothing in the size column.
        EXPECT_EQ(ListText(ui.超级列表框, 0, 0), "本进程模块信息暂不提供");
        EXPECT_EQ(ListText(ui.超级列表框, 0, 1), "");
        EXPECT_EQ(StatusText(ui.状态条1, 0), std::string(kTotalPrefix) + "0 Byte");
    }
}

TEST_F(ProcessDetail, NineXThreadViewListsTheProcessesOwnThreads) {
    if (TestIsNt()) GTEST_SKIP() << "9x family only";
    FixtureProcess fixture("fixture_detail_process.exe");
    ASSERT_TRUE(fixture.WaitReady());
    int row = SelectProcess(fixture.pid());
    ASSERT_GE(row, 0);
    // The row's column 4 must hold the fixture's id in FormatHex form, because that text is what
    // the thread view matches on.
    ASSERT_EQ(ListText(ui.进程列表, row, 4), FormatHex(fixture.pid()));

    std::map<std::string, THREADENTRY32> own;
    {
        // A thread snapshot covers every process, so the loop keeps only the fixture's threads,
        // keyed by the same hex text the view shows.
        HandleGuard snapshot(sys::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
        ASSERT_TRUE(snapshot.valid());
        THREADENTRY32 entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = sys::Thread32First(snapshot.get(), &entry); more;
             more = sys::Thread32Next(snapshot.get(), &entry))
            if (entry.th32OwnerProcessID == fixture.pid()) own[FormatHex(entry.th32ThreadID)] = entry;
    }
    ASSERT_GE(own.size(), 4u) << "the main thread and three waiting ones";

    StatusSetText(ui.状态条1, 0, "marker");
    ShowProcessDetail(1);
    HWND list = ui.超级列表框;
    ExpectColumns(kThreads, "threads");
    ASSERT_EQ(ListRowCount(list), static_cast<int>(own.size()));
    std::set<std::string> shown;
    for (int r = 0; r < ListRowCount(list); ++r) {
        std::string id = ListText(list, r, 0);
        shown.insert(id);
        auto it = own.find(id);
        ASSERT_NE(it, own.end()) << id;
        EXPECT_EQ(ListText(list, r, 1), PriorityText(it->second.tpBasePri)) << id;
        EXPECT_EQ(ListText(list, r, 2), PriorityText(it->second.tpDeltaPri)) << id;
        EXPECT_EQ(ListText(list, r, 3), FormatDecimal(it->second.cntUsage)) << id;
    }
    EXPECT_EQ(shown.size(), own.size());
    EXPECT_EQ(StatusText(ui.状态条1, 0), "marker") << "the thread view leaves the status bar alone";

    // The owner is matched byte for byte: a padded or lower-case id text matches nothing.
    const std::string exact = FormatHex(fixture.pid());
    // A leading zero or a trailing space must find no threads; the lowercase variant is tried only
    // when the hex text has letters, for example "1A4" gives "1a4".
    std::vector<std::string> others = {"0" + exact, exact + " "};
    if (Lower(exact) != exact) others.push_back(Lower(exact));
    for (const std::string& text : others) {
        SetProcessRowText(row, 4, text);
        ShowProcessDetail(1);
        EXPECT_EQ(ListRowCount(list), 0) << text;
    }
}

TEST_F(ProcessDetail, WithoutACurrentProcessRowTheViewsAreEmpty) {
    ClearProcessRows();
    ASSERT_EQ(ListCurrentRow(ui.进程列表), -1);
    const bool nt = TestIsNt();
    StatusSetText(ui.状态条1, 0, "marker");
    ShowProcessDetail(0);
    ExpectColumns(nt ? kModulesNt : kModules9x, "modules");
    EXPECT_EQ(ListRowCount(ui.超级列表框), 0);
    // With no current row, the module view still writes a zero total, while views 1 and 2 leave
    // the marker in place.
    EXPECT_EQ(StatusText(ui.状态条1, 0), std::string(kTotalPrefix) + "0 Byte");

    StatusSetText(ui.状态条1, 0, "marker");
    for (int view : {1, 2}) {
        ShowProcessDetail(view);
        EXPECT_EQ(ListRowCount(ui.超级列表框), 0) << view;
        // Views 1 and 2 still set their columns: four for 9x threads, two for the version columns.
        EXPECT_EQ(ListColumnCount(ui.超级列表框), view == 1 && !nt ? 4 : 2) << view;
    }
    EXPECT_EQ(StatusText(ui.状态条1, 0), "marker");
}

TEST_F(ProcessDetail, ViewsCloseTheirHandles) {
    FixtureProcess fixture("fixture_detail_process.exe");
    ASSERT_TRUE(fixture.WaitReady());
    ASSERT_GE(SelectProcess(fixture.pid()), 0);
    // Each view runs once before the baseline, so the comparison counts only handles left behind
    // by the later runs.
    for (int view : {0, 1, 2}) ShowProcessDetail(view);
    // Handles left open by a view would take slots that new handles take
    // otherwise: the last of a batch of new handles would lie further up.
    auto probe = [] {
        std::vector<HANDLE> events;
        // Handle values reuse freed slots, so the value of the 64th new handle shifts if the views
        // leave handles open.
        for (int i = 0; i < 64; ++i) events.push_back(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        HANDLE last = events.back();
        for (HANDLE event : events) CloseHandle(event);
        return last;
    };
    HANDLE before = probe();
    ASSERT_NE(before, nullptr);
    for (int i = 0; i < 2; ++i)
        for (int view : {0, 1, 2}) ShowProcessDetail(view);
    // After two more rounds of every view, the last probe handle must have the same value as
    // before.
    EXPECT_EQ(probe(), before);
}
