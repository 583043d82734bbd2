/*
 * Tests the properties view of the process list. Each test starts the main window and launches a
 * fixture process with a known command line or folder. It then selects that process's row, shows
 * the properties view and reads the label and text columns of ui.超级列表框 into a Shown. On the NT
 * family the items are checked one by one and in order; on the 9x family only its five items are
 * checked. Matches, IsDecimal and IsByteSize check the form of values whose numbers change from
 * run to run. TearDown clears the refused-read seam before closing the window, so a refusal set by
 * one test cannot reach the next.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <cstring>
#include <map>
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
#include "process/process_properties.h"
#include "process/process_table.h"
#include "process/protected_names.h"
#include "text/format.h"

namespace {

class Properties : public testing::Test {
protected:
    // An ASSERT in SetUp stops the test body from running when the main window could not be
    // started.
    void SetUp() override { ASSERT_NE(StartMainWindow(), nullptr); }
    void TearDown() override {
        // Process id 0 with RefusedRead::Nothing lifts any refusal that a test left in place.
        RefuseProcessReadForTest(0, RefusedRead::Nothing);
        CloseMainWindow();
    }
};

// The rows of the properties view, label to text, and the labels in order.
struct Shown {
    // Keyed by label. If a label repeated, this would keep the last text while labels lists the
    // label twice.
    std::map<std::string, std::string> values;
    // Keeps the order the view shows, which the tests compare against their expected item lists.
    std::vector<std::string> labels;
    bool has(const char* label) const { return values.count(label) != 0; }
    std::string operator[](const char* label) const {
        auto it = values.find(label);
        // A missing label reads as "<absent>" rather than as an empty string. An EXPECT_EQ against
        // an expected value then fails with a readable message, and the "no empty value" loops do
        // not flag it.
        return it == values.end() ? std::string("<absent>") : it->second;
    }
};

// Switches the detail view to the properties and then reads every row: column 0 is the label and
// column 1 is its text.
Shown ShowProperties() {
    ShowProcessDetail(DetailProperties);
    Shown shown;
    for (int r = 0; r < ListRowCount(ui.超级列表框); ++r) {
        const std::string label = ListText(ui.超级列表框, r, 0);
        shown.labels.push_back(label);
        shown.values[label] = ListText(ui.超级列表框, r, 1);
    }
    return shown;
}

// The part of the test's own path after the last backslash. With no backslash, npos + 1 wraps to 0
// and the whole string is kept.
std::string ExeName() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path);
    return p.substr(p.find_last_of('\\') + 1);
}

// Length must match exactly. For example, "12:34.567" matches "99:99.999", but "1:34.567" fails on
// its length.
bool Matches(const std::string& text, const char* pattern) {
    // '9' stands for a digit, anything else for itself.
    if (text.size() != std::strlen(pattern)) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast to unsigned char keeps isdigit defined for the high bytes of UTF-8 text, such
        // as the Chinese parts of values.
        if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i]) return false;
    }
    return true;
}

bool IsDecimal(const std::string& text) {
    // An empty string is not a number, so an empty count fails.
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Only the unit is checked, not the number before it. For example, "1,234 KB" passes, while "KB"
// alone fails because the text must be longer than the tail.
bool IsByteSize(const std::string& text) {
    auto ends = [&](const std::string& tail) {
        return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    return ends(" Byte") || ends(" KB") || ends(" MB");
}

// A folder made for one test, removed at its end.
class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        char longTemp[MAX_PATH] = {};
        // GetTempPathA may return a short 8.3 form. The long form makes the path comparable with
        // the current directory the process reports, and if the conversion fails the path given is
        // kept.
        if (GetLongPathNameA(temp, longTemp, MAX_PATH) == 0) lstrcpyA(longTemp, temp);
        path_ = std::string(longTemp) + name;
        // A folder that already exists counts as made, so one left from an earlier run does not
        // fail the test.
        made_ = CreateDirectoryA(path_.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
    }
    // RemoveDirectoryA removes only an empty folder, and the fixture writes nothing into it here.
    ~TempFolder() { RemoveDirectoryA(path_.c_str()); }
    const std::string& path() const { return path_; }
    bool made() const { return made_; }

private:
    std::string path_;
    bool made_ = false;
};

TEST_F(Properties, AFixtureWithAKnownCommandLineAndFolder) {
    TempFolder folder("tw_props_folder");
    ASSERT_TRUE(folder.made());
    // Quotes, two spaces and Chinese text must come back as they were given.
    const std::string args = "plain \"two  words\" 中文";
    // The fixture starts with these arguments and with the temporary folder as its current
    // directory, which the view must report back.
    FixtureProcess fixture("fixture_family.exe", args, folder.path());
    ASSERT_TRUE(fixture.WaitReady());
    const int row = SelectProcess(fixture.pid());
    ASSERT_GE(row, 0);
    const Shown shown = ShowProperties();
    EXPECT_EQ(shown["进程ID"], IdText(fixture.pid()));
    // The parent is shown as the executable's file name followed by its id in parentheses.
    EXPECT_EQ(shown["父进程"], ExeName() + " (" + IdText(GetCurrentProcessId()) + ")") << "the test started it";
    // The 9x family gives only five items, and its image path is the same text as column 0 of the
    // process list row.
    if (!TestIsNt()) {
        const std::vector<std::string> labels = {"进程ID", "父进程", "映像路径", "优先级", "线程数"};
        EXPECT_EQ(shown.labels, labels) << "the 9x family tells these only";
        EXPECT_EQ(shown["映像路径"], ListText(ui.进程列表, row, 0));
        return;
    }
    std::vector<std::string> labels = {
        "进程ID", "父进程", "映像路径", "命令行", "当前目录", "用户", "启动时间", "CPU 时间", "位数", "权限",
        "优先级", "线程数", "句柄数", "GDI 对象数", "USER 对象数", "工作集", "峰值工作集", "专用内存"};
    // Wine has GetGuiResources without the counts ("not implemented"): those two rows are left out there.
    SetLastError(0);
    if (GetGuiResources(GetCurrentProcess(), 0) == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) {
        // Removes items 13 and 14 of the list, "GDI 对象数" and "USER 对象数", when the call reports
        // ERROR_CALL_NOT_IMPLEMENTED.
        labels.erase(labels.begin() + 13, labels.begin() + 15);
        EXPECT_FALSE(shown.has("GDI 对象数"));
    }
    EXPECT_EQ(shown.labels, labels) << "every item, in order (Wine reports Windows 10)";
    EXPECT_TRUE(SamePathIgnoringCase(shown["映像路径"], BesideTest("fixture_family.exe")))
        << shown["映像路径"];
    // The command line is the fixture's full path in quotes, a space, then the arguments byte for
    // byte.
    EXPECT_EQ(shown["命令行"], "\"" + BesideTest("fixture_family.exe") + "\" " + args) << shown["命令行"];
    std::string folderShown = shown["当前目录"];
    // A trailing backslash is dropped before comparing, since the reported directory may end with
    // one while folder.path() does not.
    if (!folderShown.empty() && folderShown.back() == '\\') folderShown.pop_back();
    EXPECT_TRUE(SamePathIgnoringCase(folderShown, folder.path())) << shown["当前目录"];
    // The user must contain a backslash, as in a domain\name form.
    EXPECT_NE(shown["用户"].find('\\'), std::string::npos) << shown["用户"];
    EXPECT_TRUE(Matches(shown["启动时间"], "9999-99-99 99:99:99")) << shown["启动时间"];
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char today[16];
    wsprintfA(today, "%04d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
    // Only the date part is compared: the first ten characters against today's local date.
    EXPECT_EQ(shown["启动时间"].substr(0, 10), today) << "started just now, in local time";
    const std::string cpu = shown["CPU 时间"];
    // The last nine characters are minutes, seconds and milliseconds, and at least two characters
    // come before them. For example, "0:00:00.015" has eleven characters and passes.
    EXPECT_TRUE(cpu.size() >= 11 && Matches(cpu.substr(cpu.size() - 9), "99:99.999")) << cpu;
    // The fixture beside the test is expected to have the test's own bitness, which is taken from
    // sizeof(void*).
    EXPECT_EQ(shown["位数"], sizeof(void*) == 8 ? "64 位" : "32 位");
    const std::string level = shown["权限"];
    EXPECT_TRUE(level.rfind("中", 0) == 0 || level.rfind("高", 0) == 0) << level;
    EXPECT_EQ(shown["优先级"], "标准");
    // The has() check skips the GDI and USER counts where they were left out.
    for (const char* count : {"线程数", "句柄数", "GDI 对象数", "USER 对象数"})
        if (shown.has(count)) {
            EXPECT_TRUE(IsDecimal(shown[count])) << count << " " << shown[count];
        }
    // atoi of "<absent>" or of a non-number gives 0, which fails this check too.
    EXPECT_GE(std::atoi(shown["线程数"].c_str()), 1);
    for (const char* size : {"工作集", "峰值工作集", "专用内存"})
        EXPECT_TRUE(IsByteSize(shown[size])) << size << " " << shown[size];
    // Every item that is shown must have text, including the ones not checked above.
    for (const auto& item : shown.values) EXPECT_FALSE(item.second.empty()) << item.first << " is empty";
}

TEST_F(Properties, ACommandLineBeyondTheBlocksFirstPageComesBackWhole) {
    if (!TestIsNt()) GTEST_SKIP() << "the 9x family has no command line to show";
    // The block's first page holds the short strings; these run past it.
    for (size_t length : {3000u, 30000u}) {
        // Appends "参数 word\t" until the length is at least the target. The text therefore mixes
        // UTF-8 and tabs and ends just past 3000 or 30000 bytes.
        std::string args;
        while (args.size() < length) args += "参数 word\t";
        FixtureProcess fixture("fixture_family.exe", args);
        ASSERT_TRUE(fixture.WaitReady()) << length;
        ASSERT_GE(SelectProcess(fixture.pid()), 0);
        const Shown shown = ShowProperties();
        EXPECT_EQ(shown["命令行"], "\"" + BesideTest("fixture_family.exe") + "\" " + args) << length;
    }
}

TEST_F(Properties, RefusedItemsSayAccessDenied) {
    if (!TestIsNt()) GTEST_SKIP() << "the seam acts on the NT family's reads";
    FixtureProcess fixture("fixture_family.exe", "refused");
    ASSERT_TRUE(fixture.WaitReady());
    ASSERT_GE(SelectProcess(fixture.pid()), 0);
    // The classic open refused, as for an elevated process: only the limited right is left.
    RefuseProcessReadForTest(fixture.pid(), RefusedRead::ClassicOpen);
    const Shown shown = ShowProperties();
    EXPECT_EQ(shown["命令行"], "拒绝访问");
    EXPECT_EQ(shown["当前目录"], "拒绝访问");
    EXPECT_TRUE(SamePathIgnoringCase(shown["映像路径"], BesideTest("fixture_family.exe")))
        << "the limited right still reads the path";
    EXPECT_EQ(shown["进程ID"], IdText(fixture.pid()));
    // The thread count comes from the system's process table, so it still reads as a number.
    EXPECT_TRUE(IsDecimal(shown["线程数"])) << "the system's table needs no right";
    for (const auto& item : shown.values) EXPECT_FALSE(item.second.empty()) << item.first << " is empty";
}

TEST_F(Properties, TheButtonAfterTheLastShowsTheViewWithATooltip) {
    RefreshProcessList();
    ASSERT_GE(ListRowCount(ui.进程列表), 2);
    ListSetCurrentRow(ui.进程列表, 1);
    const int last = ToolbarButtonCount(ui.进程工具条) - 1;
    EXPECT_EQ(ToolbarCaption(ui.进程工具条, last), "属性");
    EXPECT_FALSE(ToolbarTooltip(ui.进程工具条, last).empty());
    // The tooltip asked of the toolbar as its tooltip window asks it: in
    // UTF-16 on the NT family, in the code page on the 9x family.
    const HWND tips = reinterpret_cast<HWND>(SendMessageA(ui.进程工具条, TB_GETTOOLTIPS, 0, 0));
    // The tooltip id of a detail button is ProcessToolbarCmdBase plus its view number.
    const UINT_PTR tipId = static_cast<UINT_PTR>(ProcessToolbarCmdBase + DetailProperties);
    std::string shownTip;
    if (SystemTakesWide()) {
        NMTTDISPINFOW tip{};
        tip.hdr.hwndFrom = tips;
        tip.hdr.idFrom = tipId;
        tip.hdr.code = TTN_GETDISPINFOW;
        SendMessageW(ui.主窗口, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
        // The handler may point lpszText at the text or copy it into szText. Whichever is set is
        // read.
        shownTip = FromWide(tip.lpszText ? tip.lpszText : tip.szText);
    } else {
        NMTTDISPINFOA tip{};
        tip.hdr.hwndFrom = tips;
        tip.hdr.idFrom = tipId;
        tip.hdr.code = TTN_GETDISPINFOA;
        SendMessageA(ui.主窗口, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
        shownTip = FromAnsi(tip.lpszText ? tip.lpszText : tip.szText);
    }
    EXPECT_EQ(shownTip, ToolbarTooltip(ui.进程工具条, last));
    ClickToolbarButton(ui.进程工具条, last);
    EXPECT_TRUE(ToolbarIsChecked(ui.进程工具条, last));
    // The detail buttons form one check group, so checking the last one leaves every other button
    // unchecked.
    for (int i = 0; i < last; ++i) EXPECT_FALSE(ToolbarIsChecked(ui.进程工具条, i)) << "one check group";
    EXPECT_EQ(ListColumnTitle(ui.超级列表框, 0), "项目名称");
    ASSERT_GT(ListRowCount(ui.超级列表框), 0);
    // Row 0 of the properties is the process id, which must equal the id stored as item data of
    // list row 1.
    EXPECT_EQ(ListText(ui.超级列表框, 0, 1), IdText(static_cast<DWORD>(ListData(ui.进程列表, 1))));
    // Another row shows its own properties in the same view.
    ListSetCurrentRow(ui.进程列表, 0);
    EXPECT_EQ(ListText(ui.超级列表框, 0, 1), IdText(static_cast<DWORD>(ListData(ui.进程列表, 0))));
    // And the first button brings the modules back.
    ClickToolbarButton(ui.进程工具条, 0);
    EXPECT_EQ(ListColumnTitle(ui.超级列表框, 0), "模块名称");
}

TEST_F(Properties, AParentThatEndedIsSaidToHaveEnded) {
    DWORD parentId = 0;
    std::vector<DWORD> children;
    {
        FixtureProcess parent("fixture_family.exe", "children 1 orphans");
        ASSERT_TRUE(parent.WaitReady());
        parentId = parent.pid();
        // Pumps messages until the parent's child shows up. The assignment inside the lambda keeps
        // the list that was found.
        ASSERT_TRUE(PumpUntil([&] { return !(children = ChildrenOf(parentId)).empty(); }));
    }  // the parent ends here; its child goes on
    // The child is opened before the parent's row is read, so the test can still end it at the
    // end.
    HANDLE child = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, children[0]);
    ASSERT_NE(child, nullptr);
    ASSERT_GE(SelectProcess(children[0]), 0);
    const Shown shown = ShowProperties();
    // Once the parent has ended, it is shown as its id followed by "(已结束)" in place of a file
    // name.
    EXPECT_EQ(shown["父进程"], IdText(parentId) + " (已结束)");
    // Ends the orphaned child, waiting up to five seconds, so it does not outlive the test.
    TerminateProcess(child, 0);
    WaitForSingleObject(child, 5000);
    CloseHandle(child);
}

TEST_F(Properties, AStaleOrEndedRowShowsNothingOrWhatWasRead) {
    FixtureProcess fixture("fixture_family.exe");
    FixtureProcess other("fixture_idle.exe");
    ASSERT_TRUE(fixture.WaitReady());
    ASSERT_TRUE(other.WaitReady());
    const int row = SelectProcess(fixture.pid());
    ASSERT_GE(row, 0);
    // The row's id now names another program: nothing of it is shown.
    ProcessRows()[static_cast<size_t>(row)].id = other.pid();
    ListSetData(ui.进程列表, row, static_cast<LPARAM>(other.pid()));
    // Only the NT family is expected to show an empty view here. On 9x whatever appears is not
    // checked.
    if (TestIsNt()) {
        EXPECT_TRUE(ShowProperties().labels.empty());
    }
    // The row's process ends: whatever is shown is no empty cell, and nothing crashes.
    ProcessRows()[static_cast<size_t>(row)].id = fixture.pid();
    ListSetData(ui.进程列表, row, static_cast<LPARAM>(fixture.pid()));
    fixture.Kill();
    const Shown shown = ShowProperties();
    for (const auto& item : shown.values) EXPECT_FALSE(item.second.empty()) << item.first << " is empty";
    // With no current row the view is empty.
    LVITEMA none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Index -1 applies the change to every item. With state 0 and this mask, the selection and
    // focus are cleared, leaving no current row.
    SendMessageA(ui.进程列表, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    EXPECT_TRUE(ShowProperties().labels.empty());
    // With no row, the view keeps the properties column titles rather than switching to another
    // view.
    EXPECT_EQ(ListColumnTitle(ui.超级列表框, 0), "项目名称");
    EXPECT_EQ(ListColumnTitle(ui.超级列表框, 1), "信息");
}

// The 32-bit program on 64-bit Windows reads a 64-bit process's command line
// (the WoW64 run of the test script builds the 64-bit fixtures beside this
// build, in ..\win64).
TEST_F(Properties, The32BitProgramReadsA64BitProcesssCommandLine) {
    if (!sys::RunsUnderWow64()) GTEST_SKIP() << "only the 32-bit program on 64-bit Windows crosses this way";
    // The 64-bit fixture is looked up relative to the test's own folder. The assert reports the
    // path when it is missing.
    const std::string fixture64 = BesideTest("..\\win64\\fixture_family.exe");
    ASSERT_NE(GetFileAttributesA(fixture64.c_str()), INVALID_FILE_ATTRIBUTES) << fixture64;
    const std::string args = "wide \"across the boundary\"";
    FixtureProcess fixture(fixture64, args);
    ASSERT_TRUE(fixture.WaitReady());
    // Confirms the fixture really runs outside WoW64 before the command line read across that
    // boundary is checked.
    ASSERT_TRUE(sys::IsBeyondWow64(fixture.pid()));
    const int row = SelectProcess(fixture.pid());
    ASSERT_GE(row, 0);
    const Shown shown = ShowProperties();
    EXPECT_EQ(shown["命令行"], "\"" + fixture64 + "\" " + args) << shown["命令行"];
    EXPECT_EQ(shown["位数"], "64 位");
    // The current directory must also be readable across the boundary, not refused.
    EXPECT_NE(shown["当前目录"], "拒绝访问");
}

}  // namespace
