// Processes whose path cannot be read the classic way (an elevated process,
// or a process across the 32/64-bit boundary): listed through the limited
// right and QueryFullProcessImageNameA, with every view working on their
// rows. A test seam refuses the classic open or the module read for one
// fixture; on the 9x family the seam has no effect.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "process_rows.h"
#include "process/process_api.h"
#include "process/process_detail.h"
#include "process/process_image.h"
#include "process/process_list.h"
#include "process/process_reads.h"
#include "process/process_table.h"
#include "process/protected_names.h"
#include "text/format.h"
#include "text/version_reader.h"
#include "window/window_detail.h"

namespace {

class Fallback : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(StartMainWindow(), nullptr); }
    void TearDown() override {
        RefuseProcessReadForTest(0, RefusedRead::Nothing);
        CloseMainWindow();
    }
};

// The pixels of one image of the process list, drawn on grey.
std::vector<std::uint32_t> ImagePixels(int index) {
    std::vector<std::uint32_t> pixels(16 * 16);
    HBITMAP bitmap = ImagesDrawToBitmap(ListImageList(ui.进程列表), index, RGB(0xC0, 0xC0, 0xC0));
    if (!bitmap) return {};
    BITMAPINFO info = Dib32Info(16, 16);
    HDC dc = GetDC(nullptr);
    int lines = GetDIBits(dc, bitmap, 0, 16, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    DeleteObject(bitmap);
    return lines == 16 ? pixels : std::vector<std::uint32_t>{};
}

// What the list shows for one process.
struct Shown {
    bool listed = false;
    int row = -1;
    std::vector<std::string> cells;
    int image = -1;
    std::vector<std::uint32_t> pixels;
};

Shown RowOf(DWORD id) {
    Shown s;
    s.row = RowOfId(id);
    s.listed = s.row >= 0;
    if (!s.listed) return s;
    for (int c = 0; c < ListColumnCount(ui.进程列表); ++c) s.cells.push_back(ListText(ui.进程列表, s.row, c));
    s.image = ListImage(ui.进程列表, s.row, 0);
    s.pixels = ImagePixels(s.image);
    return s;
}

// The memory figures as a handle with only the limited right reads them.
bool LimitedHandleReadsMemory(DWORD id) {
    HandleGuard process(OpenProcess(sys::kProcessQueryLimited, FALSE, id));
    PROCESS_MEMORY_COUNTERS counters{};
    return process.valid() && sys::GetProcessMemoryInfo(process.get(), &counters, sizeof counters);
}

std::vector<std::string> DetailColumn(int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < ListRowCount(ui.超级列表框); ++row) texts.push_back(ListText(ui.超级列表框, row, column));
    return texts;
}

const char* StepName(RefusedRead step) {
    return step == RefusedRead::ClassicOpen ? "classic open refused" : "module read refused";
}

TEST_F(Fallback, RowsReadTheOtherWayShowWhatOtherRowsShow) {
    // The program's own exe: it has an icon and version strings of its own.
    FixtureProcess program(ProgramExe());
    ASSERT_TRUE(program.WaitReady());
    const DWORD pid = program.pid();
    const bool nt = TestIsNt();
    RefreshProcessList();
    const Shown classic = RowOf(pid);
    ASSERT_TRUE(classic.listed);
    ListSetCurrentRow(ui.进程列表, classic.row);
    ShowProcessDetail(0);
    const std::vector<std::string> classicModules = DetailColumn(0);

    for (RefusedRead step : {RefusedRead::ClassicOpen, RefusedRead::ModuleRead}) {
        SCOPED_TRACE(StepName(step));
        RefuseProcessReadForTest(pid, step);
        RefreshProcessList();
        const Shown now = RowOf(pid);
        ASSERT_TRUE(now.listed);
        ASSERT_EQ(now.cells.size(), classic.cells.size());
        const std::string path = now.cells[0];
        EXPECT_EQ(path, classic.cells[0]) << "the same path, in its long form";
        if (nt) {
            EXPECT_TRUE(SamePathIgnoringCase(path, BesideTest(ProgramExe()))) << path;
            EXPECT_EQ(now.cells[4], FormatHex8(pid));
            EXPECT_EQ(now.cells[1], classic.cells[1]) << "priority";
            for (int c : {2, 3}) {
                const std::string& kb = now.cells[static_cast<size_t>(c)];
                if (step == RefusedRead::ModuleRead || LimitedHandleReadsMemory(pid))
                    EXPECT_TRUE(kb.size() > 3 && kb.compare(kb.size() - 3, 3, " KB") == 0) << kb;
                else
                    EXPECT_EQ(kb, "");
            }
            EXPECT_NE(now.image, 0) << "the file's own icon, not the built-in one";
        } else {
            EXPECT_EQ(now.cells, classic.cells) << "the seam has no effect on 9x";
        }
        EXPECT_FALSE(now.pixels.empty());
        EXPECT_EQ(now.pixels, classic.pixels) << "the icon of the same file";

        // The selection handler: header and icon describe the row.
        ListSetCurrentRow(ui.进程列表, now.row == 0 ? 1 : 0);
        ListSetCurrentRow(ui.进程列表, now.row);
        EXPECT_EQ(WindowText(ui.标签1), ProcessHeaderText(now.row, path));

        // Modules: none where the module read is refused, as for any such process.
        ShowProcessDetail(0);
        if (nt) {
            EXPECT_EQ(ListRowCount(ui.超级列表框), 0);
            EXPECT_EQ(StatusText(ui.状态条1, 0), " 模块合计大小：0 Byte");
        } else {
            EXPECT_EQ(DetailColumn(0), classicModules);
        }
        // Version strings: those of the program's own file.
        ShowProcessDetail(2);
        ASSERT_EQ(ListRowCount(ui.超级列表框), 8);
        EXPECT_EQ(ListText(ui.超级列表框, 1, 1), "Tarnwick 进程与窗体查看器");

        // 转到所属进程 from a window of the process finds its row.
        ListSetCurrentRow(ui.进程列表, now.row == 0 ? 1 : 0);
        SelectMainTab(1);
        SetWindowTextStr(ui.进程句柄, FormatHex8(pid));
        GoToOwningProcess();
        Pump();
        if (nt) {
            EXPECT_EQ(TabCurrent(ui.选择夹2), 0);
            EXPECT_EQ(ListCurrentRow(ui.进程列表), now.row);
        } else if (FormatHex(pid) != FormatHex8(pid)) {
            EXPECT_EQ(TabCurrent(ui.选择夹2), 1) << "9x ids are unpadded";
        }
        SelectMainTab(0);
    }
}

TEST_F(Fallback, ANameThatCannotBeReadAnyWayShowsTheSpaces) {
    FixtureProcess idle("fixture_idle.exe");
    ASSERT_TRUE(idle.WaitReady());
    RefuseProcessReadForTest(idle.pid(), RefusedRead::NameRead);
    RefreshProcessList();
    const Shown now = RowOf(idle.pid());
    ASSERT_TRUE(now.listed);
    if (TestIsNt()) {
        EXPECT_EQ(now.cells[0], std::string(255, ' '));
        EXPECT_EQ(now.cells[0], UnreadableImageName());
    } else {
        EXPECT_NE(now.cells[0].find("fixture_idle"), std::string::npos) << "the seam has no effect on 9x";
    }
}

// Every process the system names a path for is listed, and no other.
TEST_F(Fallback, TheListHoldsEveryProcessWhosePathTheSystemGives) {
    if (!TestIsNt()) GTEST_SKIP() << "the 9x list is the Tool Help snapshot";
    if (!sys::HasQueryFullProcessImageName()) GTEST_SKIP() << "no QueryFullProcessImageNameA";
    FixtureProcess idle("fixture_idle.exe");
    ASSERT_TRUE(idle.WaitReady());
    RefuseProcessReadForTest(idle.pid(), RefusedRead::ClassicOpen);
    auto withPath = [] {
        std::set<DWORD> ids;
        for (DWORD id : ReadProcessIds(sys::EnumProcesses)) {
            if (id == 0 || id == 4) continue;
            HandleGuard process(OpenProcess(sys::kProcessQueryLimited, FALSE, id));
            char name[1024] = {};
            DWORD size = sizeof name;
            if (process.valid() && sys::QueryFullProcessImageNameA(process.get(), 0, name, &size)) ids.insert(id);
        }
        return ids;
    };
    auto inSnapshot = [] {
        std::set<DWORD> ids;
        HandleGuard snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
        PROCESSENTRY32 entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry))
            if (entry.th32ProcessID != 0 && entry.th32ProcessID != 4) ids.insert(entry.th32ProcessID);
        return ids;
    };
    std::set<DWORD> expected, listed, all;
    // Processes may come and go between the reads: a few tries until two reads agree.
    for (int attempt = 0; attempt < 5; ++attempt) {
        expected = withPath();
        all = inSnapshot();
        RefreshProcessList();
        listed.clear();
        for (int row = 0; row < ListRowCount(ui.进程列表); ++row)
            listed.insert(static_cast<DWORD>(ListData(ui.进程列表, row)));
        if (expected == withPath() && listed == expected) break;
        Pump(200);
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(listed, all) << "every process of the prefix";
    EXPECT_EQ(listed.count(idle.pid()), 1u);
    EXPECT_GT(listed.size(), 5u);
}

// The first row of a 64-bit process (with a file description, if asked); -1 when none.
int First64BitRow(bool withDescription) {
    for (int row = 0; row < ListRowCount(ui.进程列表); ++row) {
        HandleGuard process(OpenProcess(sys::kProcessQueryLimited, FALSE, static_cast<DWORD>(ListData(ui.进程列表, row))));
        if (!process.valid() || sys::IsWow64(process.get())) continue;
        if (!withDescription || !QueryVersionString(ListText(ui.进程列表, row, 0), 3).empty()) return row;
    }
    return -1;
}

// The 32-bit build on 64-bit Windows: a 64-bit process's modules are out of
// its reach, and one row says which program reads them.
TEST_F(Fallback, ModulesOfA64BitProcessFromThe32BitBuild) {
    if (!sys::RunsUnderWow64()) GTEST_SKIP() << "this test program is not the 32-bit build on 64-bit Windows";
    if (!TestIsNt()) GTEST_SKIP() << "the 9x module view is the Tool Help snapshot";
    RefreshProcessList();
    const int row64 = First64BitRow(false);
    ASSERT_GE(row64, 0) << "a 64-bit process is listed";
    ListSetCurrentRow(ui.进程列表, row64);
    ShowProcessDetail(0);
    ASSERT_EQ(ListRowCount(ui.超级列表框), 1);
    EXPECT_NE(ListText(ui.超级列表框, 0, 0).find("tarnwick64.exe"), std::string::npos)
        << ListText(ui.超级列表框, 0, 0);
    EXPECT_EQ(StatusText(ui.状态条1, 0), " 模块合计大小：0 Byte");
}

// The 32-bit build on 64-bit Windows reads a 64-bit process's files from
// System32 itself, and a 32-bit process's files where that process sees them.
TEST_F(Fallback, FilesOfA64BitProcessAreItsOwnFromThe32BitBuild) {
    if (!sys::RunsUnderWow64()) GTEST_SKIP() << "this test program is not the 32-bit build on 64-bit Windows";
    if (!TestIsNt()) GTEST_SKIP() << "the 9x list names no full paths";
    RefreshProcessList();
    const int row64 = First64BitRow(true);
    ASSERT_GE(row64, 0) << "a 64-bit process with version strings is listed";
    HandleGuard process64(OpenProcess(sys::kProcessQueryLimited, FALSE, static_cast<DWORD>(ListData(ui.进程列表, row64))));
    ASSERT_TRUE(process64.valid());
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    const std::string kernel = std::string(system) + "\\kernel32.dll";
    auto sizeOf = [&] {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        return GetFileAttributesExA(kernel.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0u;
    };
    const DWORD twin = sizeOf();
    DWORD own = 0, self = 0;
    {
        sys::FsRedirectionOff off(process64.get());
        own = sizeOf();
    }
    {
        sys::FsRedirectionOff off(GetCurrentProcess());
        self = sizeOf();
    }
    EXPECT_NE(twin, 0u);
    EXPECT_NE(own, twin) << "the 64-bit file, not its 32-bit twin";
    EXPECT_EQ(self, twin) << "a 32-bit process's files stay where it sees them";
    EXPECT_EQ(sizeOf(), twin) << "redirected again afterwards";
    EXPECT_TRUE(ListedProcessOf(static_cast<DWORD>(ListData(ui.进程列表, row64))).beyondWow64)
        << "the list read the row as a 64-bit process's";
}

// The icons of the list are read through shell32.dll, which the program binds
// at run time: bound before any redirection scope is open, so a 32-bit
// program on 64-bit Windows never loads it (and fails) with the redirection
// off. fixture_no_shell.exe imports nothing from it; it opens a scope for a
// 64-bit process where there is one (the 32-bit build on 64-bit Windows) and
// reads the program's icon inside it.
TEST_F(Fallback, Shell32IsBoundBeforeAnyRedirectionScope) {
    DWORD id = GetCurrentProcessId();
    if (sys::RunsUnderWow64()) {
        RefreshProcessList();
        const int row64 = First64BitRow(false);
        ASSERT_GE(row64, 0) << "a 64-bit process is listed";
        id = static_cast<DWORD>(ListData(ui.进程列表, row64));
    }
    FixtureProcess fixture("fixture_no_shell.exe", std::to_string(id) + " " + BesideTest(ProgramExe()));
    ASSERT_TRUE(fixture.started());
    ASSERT_TRUE(fixture.Exited(20000));
    DWORD code = 1;
    GetExitCodeProcess(fixture.handle(), &code);
    EXPECT_EQ(code, 0u) << "3: shell32.dll not loaded inside the scope; 5: no icon; 4: loaded from the start";
}

namespace {

// A file in System32 as 64-bit processes see it and a different one under the
// same name in its 32-bit twin (SysWOW64), where this 32-bit program is
// redirected; both removed at scope end.
class SystemTwins {
public:
    SystemTwins(const std::string& file64, const std::string& file32) {
        char system[MAX_PATH] = {};
        GetSystemDirectoryA(system, MAX_PATH);
        path_ = std::string(system) + "\\tw_twin_" + std::to_string(GetCurrentProcessId()) + ".exe";
        {
            sys::FsRedirectionOff off(true);
            made_ = CopyFileA(BesideTest(file64).c_str(), path_.c_str(), FALSE) != FALSE;
        }
        made_ = CopyFileA(BesideTest(file32).c_str(), path_.c_str(), FALSE) != FALSE && made_;
    }
    ~SystemTwins() {
        DeleteFileA(path_.c_str());
        sys::FsRedirectionOff off(true);
        DeleteFileA(path_.c_str());
    }
    SystemTwins(const SystemTwins&) = delete;
    SystemTwins& operator=(const SystemTwins&) = delete;
    bool made() const { return made_; }
    // The path in System32, as a 64-bit process names it.
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool made_ = false;
};

const char kCompany64[] = "塔恩维克测试公司";  // fixture_version.exe's
const char kCompany32[] = "塔恩维克报告组";    // fixture_report_version.exe's

}  // namespace

// The 32-bit build on 64-bit Windows reads a row's version strings from the
// file its path named when the row was read: for a row read from a 64-bit
// process the System32 file itself, not its 32-bit twin, also once that
// process has ended or its id names a 32-bit process; for a row read from a
// 32-bit process the twin. The version view and the process snapshot alike.
TEST_F(Fallback, VersionStringsAreOfTheFileTheRowWasReadFrom) {
    if (!sys::RunsUnderWow64()) GTEST_SKIP() << "this test program is not the 32-bit build on 64-bit Windows";
    if (!TestIsNt()) GTEST_SKIP() << "the 9x list names no full paths";
    SystemTwins twins("fixture_version.exe", "fixture_report_version.exe");
    ASSERT_TRUE(twins.made());
    {
        sys::FsRedirectionOff off(true);
        ASSERT_EQ(QueryVersionString(twins.path(), 2), kCompany64) << "the System32 file";
    }
    ASSERT_EQ(QueryVersionString(twins.path(), 2), kCompany32) << "its 32-bit twin";

    FixtureProcess live("fixture_idle.exe");  // a 32-bit process
    ASSERT_TRUE(live.WaitReady());
    DWORD ended = 0;
    {
        FixtureProcess gone("fixture_idle.exe");
        ASSERT_TRUE(gone.WaitReady());
        ended = gone.pid();
        gone.Kill();
    }
    struct Case {
        const char* what;
        DWORD id;
        bool beyondWow64;
        const char* company;
    };
    const Case cases[] = {
        {"a 64-bit process's row, the process ended", ended, true, kCompany64},
        {"a 64-bit process's row, its id now a 32-bit process's", live.pid(), true, kCompany64},
        {"a 32-bit process's row, the process ended", ended, false, kCompany32},
        {"a 32-bit process's row, the process alive", live.pid(), false, kCompany32},
    };
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string report = std::string(temp) + "tw_twins_" + std::to_string(GetCurrentProcessId()) + ".txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND list = ui.进程列表;
        // One row, as if read so: its record, then the list shows it.
        ProcessRecord record;
        record.id = c.id;
        record.path = twins.path();
        record.cells.assign(kNtColumnCount, std::string());
        record.cells[0] = record.path;
        record.cells[4] = FormatHex8(c.id);
        ProcessRows() = {record};
        ShowProcessRecords();
        const int row = 0;
        ListedProcess read;
        read.beyondWow64 = c.beyondWow64;
        RememberListedProcess(c.id, read);
        ListSetCurrentRow(list, row);
        ShowProcessDetail(2);
        const std::vector<std::string> values = DetailColumn(1);
        EXPECT_NE(std::find(values.begin(), values.end(), c.company), values.end())
            << (values.empty() ? std::string() : values[0]);

        DeleteFileA(report.c_str());
        {
            ModalAnswer answer(report, IDOK);
            ChooseMenu(CmdSaveProcess);
            ASSERT_TRUE(answer.Wait());
        }
        std::string text;
        {
            HandleGuard file(CreateFileA(report.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(file.valid()) << "the snapshot was written";
            char buffer[4096];
            DWORD got = 0;
            while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
        }
        EXPECT_NE(text.find(GbkBytes(std::string("公司：") + c.company + "\r\n")), std::string::npos) << FromGbkBytes(text);
    }
    DeleteFileA(report.c_str());
}

}  // namespace
