// The two snapshot files, byte for byte, against what the views hold when
// they are saved; the file replaced only as a whole, and kept when it cannot
// be written.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "process/process_image.h"
#include "process/process_list.h"
#include "report/report_text.h"
#include "report/snapshot_report.h"
#include "report_support.h"
#include "text/system_text.h"
#include "text/version_reader.h"

namespace {

const char kProcessTitle[] = "进程快照列表收集时间：";
const char kWindowTitle[] = "窗体列表收集时间：";
// The labels of the version string kinds 1 to 12.
const char* const kLabels[12] = {"备注", "公司", "描述", "文件版本", "内部名称", "版权",
                                 "合法商标", "原文件名", "个人用编译版说明", "产品名称", "产品版本", "特殊编译版说明"};

std::string Now() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return FormatReportTime(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

// A saved file with its time of saving taken out of the title line: the time
// must have the form 2026-12-14 09:05:03 and lie between `before` and `after`.
struct Saved {
    bool written = false;
    std::string bytes;
    std::string time;
};

Saved ReadSaved(const std::string& path, const std::string& title, const std::string& before,
                const std::string& after) {
    Saved s;
    s.bytes = ReadWholeFile(path, &s.written);
    if (!s.written) return s;
    // The file is GBK: the title's GBK bytes, then the time (ASCII).
    const std::string gbkTitle = GbkBytes(title);
    EXPECT_EQ(s.bytes.compare(0, gbkTitle.size(), gbkTitle), 0) << FromGbkBytes(s.bytes.substr(0, 60));
    s.time = s.bytes.substr(gbkTitle.size(), 19);
    const std::string form = "0000-00-00 00:00:00";
    EXPECT_EQ(s.time.size(), form.size());
    for (size_t i = 0; i < s.time.size() && i < form.size(); ++i) {
        if (form[i] == '0')
            EXPECT_TRUE(s.time[i] >= '0' && s.time[i] <= '9') << s.time;
        else
            EXPECT_EQ(s.time[i], form[i]) << s.time;
    }
    EXPECT_LE(before, s.time);
    EXPECT_LE(s.time, after);
    EXPECT_EQ(s.bytes.compare(gbkTitle.size() + 19, 2, "\r\n"), 0);
    return s;
}

// The process report as the rows of 进程列表 and the status bar give it now.
std::string ExpectedProcessReport(const std::string& time) {
    std::string list, detail;
    for (int r = 0; r < ListRowCount(ui.进程列表); ++r) {
        const std::string path = ListText(ui.进程列表, r, 0);
        list += "进程" + std::to_string(r) + "：" + path + "(优先级：" + ListText(ui.进程列表, r, 1) + ")\r\n";
        detail += "进程" + std::to_string(r) + "：" + path + "\r\n";
        for (int kind = 1; kind <= 12; ++kind) {
            std::string value = QueryVersionString(path, kind);
            if (!value.empty()) detail += std::string(kLabels[kind - 1]) + "：" + value + "\r\n";
        }
        detail += "\r\n";
    }
    return kProcessTitle + time + "\r\n\r\n" + StatusText(ui.状态条1, 1) + "\r\n\r\n---进程列表---\r\n\r\n" + list +
           "\r\n---进程说明---\r\n\r\n" + detail;
}

// The window report as the items of 窗口树 and the status bar give it now.
std::string ExpectedWindowReport(const std::string& time) {
    std::string items;
    const int n = TreeItemCount(ui.窗口树);
    for (int i = 1; i <= n; ++i)
        items += "窗体" + std::to_string(i) + "：" + TreeItemText(ui.窗口树, TreeItemAt(ui.窗口树, i - 1)) + "\r\n";
    return kWindowTitle + time + "\r\n\r\n" + StatusText(ui.状态条1, 1) + "\r\n\r\n---窗体列表---\r\n\r\n" + items;
}

class Snapshot : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(StartMainWindow(), nullptr);
        ASSERT_FALSE(folder.path().empty());
    }
    void TearDown() override { CloseMainWindow(); }

    // Runs a save command with the dialog answered by `name`, and reads what it wrote.
    Saved Save(const std::function<void()>& command, const std::string& title, const std::string& name,
               int replaceAnswer = IDNO) {
        const std::string before = Now();
        FileDialogAnswer answer(name, IDOK, replaceAnswer);
        command();
        EXPECT_TRUE(answer.Wait());
        EXPECT_EQ(answer.caption, "保存");
        replaced = answer.asked;
        std::string path = name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0 ? name : name + ".txt";
        return ReadSaved(path, title, before, Now());
    }
    Saved SaveProcesses(const std::string& name, int replaceAnswer = IDNO) {
        return Save([] { ChooseMenu(CmdSaveProcess); }, kProcessTitle, name, replaceAnswer);
    }
    Saved SaveWindows(const std::string& name, int replaceAnswer = IDNO) {
        return Save([] { ChooseMenu(CmdSaveWindow); }, kWindowTitle, name, replaceAnswer);
    }
    // The process list with rows of the test's own (column 0 and 1 texts).
    static void SetProcessRows(const std::vector<std::pair<std::string, std::string>>& rows) {
        ClearProcessRows();
        while (ListColumnCount(ui.进程列表) < 2) ListAddColumn(ui.进程列表, "列", 100, Align::Left);
        for (const auto& r : rows) {
            int row = AddProcessRow(r.first, static_cast<DWORD>(0x100 + ListRowCount(ui.进程列表)));
            SetProcessRowText(row, 1, r.second);
        }
    }

    TempFolder folder;
    bool replaced = false;
};

TEST_F(Snapshot, EmptyProcessList) {
    ClearProcessRows();
    Saved s = SaveProcesses(folder.File("empty"));
    ASSERT_TRUE(s.written);
    EXPECT_EQ(s.bytes, GbkBytes("进程快照列表收集时间：" + s.time + "\r\n\r\n" + std::string(kCopyrightNotice) +
                           "\r\n\r\n---进程列表---\r\n\r\n\r\n---进程说明---\r\n\r\n"));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"empty.txt"});
}

TEST_F(Snapshot, EmptyWindowTree) {
    TreeClear(ui.窗口树);
    Saved s = SaveWindows(folder.File("empty"));
    ASSERT_TRUE(s.written);
    EXPECT_EQ(s.bytes, GbkBytes("窗体列表收集时间：" + s.time + "\r\n\r\n" + std::string(kCopyrightNotice) +
                           "\r\n\r\n---窗体列表---\r\n\r\n"));
}

TEST_F(Snapshot, TwoProcessesWithAndWithoutVersionStrings) {
    const std::string versioned = BesideTest("fixture_report_version.exe");
    SetProcessRows({{versioned, "标准"}, {"C:\\TOOLS\\ED.EXE", "高"}});
    StatusSetText(ui.状态条1, 1, "状态栏第二格");
    Saved s = SaveProcesses(folder.File("two.txt"));
    ASSERT_TRUE(s.written);
    EXPECT_EQ(s.bytes, GbkBytes("进程快照列表收集时间：" + s.time +
                           "\r\n"
                           "\r\n"
                           "状态栏第二格\r\n"
                           "\r\n"
                           "---进程列表---\r\n"
                           "\r\n"
                           "进程0：" + versioned + "(优先级：标准)\r\n"
                           "进程1：C:\\TOOLS\\ED.EXE(优先级：高)\r\n"
                           "\r\n"
                           "---进程说明---\r\n"
                           "\r\n"
                           "进程0：" + versioned + "\r\n"
                           "公司：塔恩维克报告组\r\n"
                           "文件版本：1.6.0.225\r\n"
                           "原文件名：报告.exe\r\n"
                           "特殊编译版说明：快照 (测试)\r\n"
                           "\r\n"
                           "进程1：C:\\TOOLS\\ED.EXE\r\n"
                           "\r\n"));
}

TEST_F(Snapshot, ProcessListAsShownWrittenInItsSortedOrder) {
    // The real list, sorted by a header click (the first after start-up: descending).
    EXPECT_GT(ListRowCount(ui.进程列表), 1);
    ClickListHeader(ui.进程列表, 0);
    ASSERT_FALSE(appState().sortAscending);
    Saved s = Save([] { ClickToolbarButton(ui.主工具条, 2); }, kProcessTitle, folder.File("shown"));
    ASSERT_TRUE(s.written);
    EXPECT_EQ(s.bytes, GbkBytes(ExpectedProcessReport(s.time)));

    // Rows of known names: numbered by their new positions.
    SetProcessRows({{"b.exe", "标准"}, {"a.exe", "高"}, {"c.exe", "低"}});
    ClickListHeader(ui.进程列表, 0);  // ascending
    s = SaveProcesses(folder.File("sorted"));
    ASSERT_TRUE(s.written);
    EXPECT_EQ(s.bytes, GbkBytes(ExpectedProcessReport(s.time)));
    EXPECT_NE(s.bytes.find(GbkBytes("\r\n\r\n进程0：a.exe(优先级：高)\r\n进程1：b.exe(优先级：标准)\r\n"
                           "进程2：c.exe(优先级：低)\r\n\r\n---进程说明---\r\n\r\n进程0：a.exe\r\n\r\n"
                           "进程1：b.exe\r\n\r\n进程2：c.exe\r\n\r\n")),
              std::string::npos);
}

// A process read through the limited right (its classic open refused by the
// test seam, as the system refuses it for an elevated process) is written
// like any other, with its path and its file's version strings.
TEST_F(Snapshot, ARowReadThroughTheLimitedRightIsWritten) {
    FixtureProcess program(ProgramExe());
    ASSERT_TRUE(program.WaitReady());
    RefuseProcessReadForTest(program.pid(), RefusedRead::ClassicOpen);
    RefreshProcessList();
    RefuseProcessReadForTest(0, RefusedRead::Nothing);
    int row = -1;
    for (int r = 0; r < ListRowCount(ui.进程列表) && row < 0; ++r)
        if (static_cast<DWORD>(ListData(ui.进程列表, r)) == program.pid()) row = r;
    ASSERT_GE(row, 0);
    const std::string path = ListText(ui.进程列表, row, 0);
    Saved s = SaveProcesses(folder.File("limited"));
    ASSERT_TRUE(s.written);
    EXPECT_EQ(s.bytes, GbkBytes(ExpectedProcessReport(s.time)));
    const std::string n = std::to_string(row);
    EXPECT_NE(s.bytes.find(GbkBytes("进程" + n + "：" + path + "(优先级：" + ListText(ui.进程列表, row, 1) + ")\r\n")),
              std::string::npos);
    EXPECT_NE(s.bytes.find(GbkBytes("进程" + n + "：" + path + "\r\n公司：Tarnwick\r\n描述：Tarnwick 进程与窗体查看器\r\n")),
              std::string::npos)
        << path;
}

TEST_F(Snapshot, WindowTreeAsShownAfterTheUntitledFilter) {
    SelectMainTab(1);
    const int unfiltered = TreeItemCount(ui.窗口树);
    ChooseMenu(CmdFilterUntitled);
    EXPECT_GT(TreeItemCount(ui.窗口树), 0);  // the main window has a title
    EXPECT_LT(TreeItemCount(ui.窗口树), unfiltered);
    Saved s = Save([] { ClickToolbarButton(ui.主工具条, 2); }, kWindowTitle, folder.File("filtered"));
    ASSERT_TRUE(s.written);
    EXPECT_EQ(s.bytes, GbkBytes(ExpectedWindowReport(s.time)));

    // Items of the test's own, one of them removed: only those left, numbered from 1, in depth-first order.
    TreeClear(ui.窗口树);
    HTREEITEM a = TreeAddItem(ui.窗口树, nullptr, "00010010 \"甲\" :A", 1);
    TreeAddItem(ui.窗口树, a, "00010020 \"乙 \"引\"\" :B", 2);
    HTREEITEM gone = TreeAddItem(ui.窗口树, a, "00010030 \"\" :C", 3);
    TreeAddItem(ui.窗口树, nullptr, "00010040 \"丁\" :D", 4);
    TreeDeleteItem(ui.窗口树, gone);
    s = SaveWindows(folder.File("own"));
    ASSERT_TRUE(s.written);
    EXPECT_EQ(s.bytes, GbkBytes("窗体列表收集时间：" + s.time + "\r\n\r\n" + StatusText(ui.状态条1, 1) +
                           "\r\n\r\n---窗体列表---\r\n\r\n"
                           "窗体1：00010010 \"甲\" :A\r\n"
                           "窗体2：00010020 \"乙 \"引\"\" :B\r\n"
                           "窗体3：00010040 \"丁\" :D\r\n"));
}

TEST_F(Snapshot, CtrlSSavesTheTabsSnapshot) {
    auto pressCtrlS = [] { EXPECT_TRUE(PressCtrlShortcut('S')); };
    Saved s = Save(pressCtrlS, kProcessTitle, folder.File("keys1"));
    EXPECT_TRUE(s.written);
    SelectMainTab(1);
    s = Save(pressCtrlS, kWindowTitle, folder.File("keys2"));
    EXPECT_TRUE(s.written);
}

TEST_F(Snapshot, SavingOverALongerFileReplacesAllOfIt) {
    const std::string target = folder.File("long.txt");
    ASSERT_TRUE(WriteWholeFile(target, std::string(200000, 'x')));
    ClearProcessRows();
    Saved s = SaveProcesses(target, IDYES);
    EXPECT_TRUE(replaced);
    ASSERT_TRUE(s.written);
    EXPECT_EQ(s.bytes, GbkBytes(ExpectedProcessReport(s.time)));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"long.txt"});
}

TEST_F(Snapshot, AReadOnlyFileKeepsItsContent) {
    const std::string target = folder.File("readonly.txt");
    ASSERT_TRUE(WriteWholeFile(target, "old content"));
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string before = Now();
    FileDialogAnswer answer(target, IDOK, IDYES);
    ChooseMenu(CmdSaveWindow);
    EXPECT_TRUE(answer.Wait());
    EXPECT_EQ(ReadWholeFile(target), "old content");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"readonly.txt"});  // no temporary file left
    EXPECT_NE(GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_NE(ui.主窗口, nullptr);
}

TEST_F(Snapshot, CancelWritesNothing) {
    for (WORD cmd : {CmdSaveProcess, CmdSaveWindow}) {
        FileDialogAnswer answer(folder.File("never"), IDCANCEL);
        ChooseMenu(cmd);
        EXPECT_TRUE(answer.Wait());
        EXPECT_TRUE(folder.Names().empty());
    }
}

// ---- the file replacement itself ----

class ReportFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.path().empty()); }
    TempFolder folder;
};

TEST_F(ReportFile, CreatesANewFile) {
    const std::string target = folder.File("new.txt");
    EXPECT_TRUE(WriteReportFile(target, "abc\r\n"));
    EXPECT_EQ(ReadWholeFile(target), "abc\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"new.txt"});
    const std::string empty = folder.File("empty.txt");
    EXPECT_TRUE(WriteReportFile(empty, ""));
    bool ok = false;
    EXPECT_EQ(ReadWholeFile(empty, &ok), "");
    EXPECT_TRUE(ok);
}

TEST_F(ReportFile, ReplacesAnExistingFileWhole) {
    const std::string target = folder.File("old.txt");
    ASSERT_TRUE(WriteWholeFile(target, std::string(100000, 'o')));
    std::string big(300000, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    EXPECT_TRUE(WriteReportFile(target, big));
    EXPECT_EQ(ReadWholeFile(target), big);
    EXPECT_TRUE(WriteReportFile(target, "short"));
    EXPECT_EQ(ReadWholeFile(target), "short");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.txt"});
}

TEST_F(ReportFile, DoubleByteNamesWhoseSecondByteIsABackslash) {
    // 乗 is 81 5C and 昞 is 95 5C in GBK: neither ends a folder name, in the
    // program's UTF-8 nor in the GBK the 9x family's calls take.
    const std::string sub = folder.File("乗昞");
    ASSERT_TRUE(CreateDirectoryW(ToWide(sub).c_str(), nullptr));
    const std::string target = sub + "\\昞.txt";
    EXPECT_TRUE(WriteReportFile(target, "new"));
    EXPECT_EQ(ReadWholeFile(target), "new");
    EXPECT_TRUE(WriteReportFile(target, "newer"));
    EXPECT_EQ(ReadWholeFile(target), "newer");
    DeleteFileW(ToWide(target).c_str());
    EXPECT_TRUE(RemoveDirectoryW(ToWide(sub).c_str()));  // nothing else was left in it
}

TEST_F(ReportFile, KeepsAHiddenFileHidden) {
    const std::string target = folder.File("hidden.txt");
    ASSERT_TRUE(WriteWholeFile(target, "old"));
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_HIDDEN));
    EXPECT_TRUE(WriteReportFile(target, "new"));
    EXPECT_EQ(ReadWholeFile(target), "new");
    EXPECT_NE(GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(ReportFile, AFileThatCannotBeWrittenStaysAsItWas) {
    const std::string readOnly = folder.File("ro.txt");
    ASSERT_TRUE(WriteWholeFile(readOnly, "keep"));
    ASSERT_TRUE(SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(WriteReportFile(readOnly, "lost"));
    EXPECT_EQ(ReadWholeFile(readOnly), "keep");

    // Held open by another program that lets nobody write it.
    const std::string locked = folder.File("locked.txt");
    ASSERT_TRUE(WriteWholeFile(locked, "mine"));
    HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteReportFile(locked, "lost"));
    CloseHandle(holder);
    EXPECT_EQ(ReadWholeFile(locked), "mine");

    // A folder in the file's place, and a folder that does not exist.
    ASSERT_TRUE(CreateDirectoryA(folder.File("dir.txt").c_str(), nullptr));
    EXPECT_FALSE(WriteReportFile(folder.File("dir.txt"), "lost"));
    RemoveDirectoryA(folder.File("dir.txt").c_str());
    EXPECT_FALSE(WriteReportFile(folder.File("missing\\x.txt"), "lost"));
    EXPECT_FALSE(WriteReportFile("", "lost"));

    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"locked.txt", "ro.txt"}));
}

// The files in a folder, sorted.
std::vector<std::string> NamesIn(const std::string& dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = data.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ReportFile, AFolderPathTooLongForATemporaryNameIsWrittenInPlace) {
    // The Save As dialog takes folders of up to about 249 characters, while a
    // temporary name can be made only in a folder of fewer than MAX_PATH - 14.
    std::vector<std::string> made;
    std::string dir = folder.path();
    while (dir.size() < 250) {
        const std::size_t part = std::min<std::size_t>(100, 250 - dir.size() - 1);
        dir += "\\" + std::string(part, 'd');
        ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr)) << dir.size();
        made.push_back(dir);
    }
    ASSERT_EQ(dir.size(), 250u);

    const std::string target = dir + "\\a.txt";
    EXPECT_TRUE(WriteReportFile(target, "first\r\n"));
    EXPECT_EQ(ReadWholeFile(target), "first\r\n");
    EXPECT_TRUE(WriteReportFile(target, "second"));
    EXPECT_EQ(ReadWholeFile(target), "second");
    EXPECT_EQ(NamesIn(dir), std::vector<std::string>{"a.txt"});
    // A read-only file there still keeps its content.
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(WriteReportFile(target, "lost"));
    EXPECT_EQ(ReadWholeFile(target), "second");
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);

    DeleteFileA(target.c_str());
    for (auto it = made.rbegin(); it != made.rend(); ++it) EXPECT_TRUE(RemoveDirectoryA(it->c_str()));
}

}  // namespace
