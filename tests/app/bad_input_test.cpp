// Bad input through the whole program: windows with odd titles and class
// names, a window destroyed while it is selected, processes that come and go
// while the list is built, executables with broken version resources and an
// executable whose path reaches the length limit. Each must leave the program
// working, hang nothing and lose no data: every view and both snapshot files
// show what the system gives. (Hung windows, the 64 KB title in the tree and
// the find, and the list text of long paths are covered by the window and
// process tests.)
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../fixtures/fixture_bad_windows.h"
#include "app/main_window.h"
#include "app/os_family.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "process/process_detail.h"
#include "text/format.h"
#include "text/version_reader.h"
#include "version_resource.h"

namespace {

namespace bad = fixture_bad_windows;

constexpr int kProgramsTab = 4, kWindowsTab = 5, kExpand = 11;

std::string Hex8(HWND w) { return FormatHex8(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(w))); }

// ---- files ----

std::string TempPath() {
    char folder[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH, folder);
    return folder;
}

std::string Unique(const std::string& stem, const std::string& extension) {
    static int serial = 0;
    return TempPath() + stem + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++serial) + extension;
}

std::string ReadWholeFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

// Saves a snapshot through its menu item and the Save As dialog; the file's
// content, GBK bytes (compare with GbkBytes of the expected text).
std::string SaveSnapshot(WORD command) {
    const std::string path = Unique("tw_bad_snapshot_", ".txt");
    {
        ModalAnswer answer(path, IDOK, 30000);
        ChooseMenu(command);
        EXPECT_TRUE(answer.Wait()) << "no Save As dialog";
    }
    std::string content = ReadWholeFile(path);
    DeleteFileA(path.c_str());
    return content;
}

// ---- the views ----

int RowOfProcess(DWORD pid) {
    for (int r = 0; r < ListRowCount(ui.进程列表); ++r)
        if (static_cast<DWORD>(ListData(ui.进程列表, r)) == pid) return r;
    return -1;
}

HTREEITEM ItemOfWindow(HWND w) {
    for (HTREEITEM item = TreeItemAt(ui.窗口树, 0); item; item = TreeNextItem(ui.窗口树, item))
        if (reinterpret_cast<HWND>(TreeItemData(ui.窗口树, item)) == w) return item;
    return nullptr;
}

// What the system gives for a window: its title (whole) and its class name
// as a buffer of 255 characters holds it.
std::string SystemTitle(HWND w) { return SystemWindowTitle(w); }
std::string SystemClass(HWND w) { return SystemClassName(w); }

// The version view's button: the last of the detail toolbar (NT has two, 9x three).
void ShowVersionView() {
    for (int i = 0; i < ToolbarButtonCount(ui.进程工具条); ++i)
        if (DetailViewOfButton(i) == DetailVersionStrings) ClickToolbarButton(ui.进程工具条, i);
}
void ShowModuleView() { ClickToolbarButton(ui.进程工具条, 0); }

// Every row's id text is the id in its row data, written as the family writes it.
void ExpectRowsWhole(const char* when) {
    const int rows = ListRowCount(ui.进程列表);
    EXPECT_EQ(WindowText(ui.标签11), "进程数:" + std::to_string(rows)) << when;
    for (int r = 0; r < rows; ++r) {
        const DWORD id = static_cast<DWORD>(ListData(ui.进程列表, r));
        EXPECT_EQ(ListText(ui.进程列表, r, 4), IsNtFamily() ? FormatHex8(id) : FormatHex(id)) << when << ", row " << r;
    }
}

class BadInput : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(StartMainWindow(), nullptr); }
    void TearDown() override { CloseMainWindow(); }
};

HWND WaitForWindow(const char* cls, DWORD pid) {
    HWND found = nullptr;
    PumpUntil(
        [&] {
            for (HWND w = FindWindowExA(nullptr, nullptr, cls, nullptr); w; w = FindWindowExA(nullptr, w, cls, nullptr)) {
                DWORD owner = 0;
                GetWindowThreadProcessId(w, &owner);
                if (owner == pid) found = w;
            }
            return found != nullptr;
        },
        15000);
    return found;
}

// ---- odd titles and class names ----

TEST_F(BadInput, OddTitlesAndClassNamesInEveryWindowView) {
    FixtureProcess fixture("fixture_bad_windows.exe");
    ASSERT_TRUE(fixture.started());
    ASSERT_NE(WaitForWindow(bad::kHugeClass, fixture.pid()), nullptr) << "fixture_bad_windows.exe did not come up";
    const std::string longClass = bad::LongClassName();
    const char* classes[] = {longClass.c_str(), bad::kQuoteClass,    bad::kFakeEndClass,   bad::kBadGbkClass,
                             bad::kOnlyQuoteClass, bad::kFakeItemClass, bad::kLineBreakClass, bad::kHugeClass};
    std::vector<HWND> windows;
    for (const char* cls : classes) {
        HWND w = WaitForWindow(cls, fixture.pid());
        ASSERT_NE(w, nullptr) << cls;
        windows.push_back(w);
    }
    ASSERT_EQ(SystemClass(windows[0]), longClass.substr(0, 254));
    ASSERT_TRUE(SystemTitle(windows[7]) == bad::HugeTitle()) << SystemTitle(windows[7]).size() << " bytes";

    ClickToolbarButton(ui.主工具条, kWindowsTab);
    ChooseMenu(CmdWindowRefresh);
    std::vector<std::string> texts;
    for (HWND w : windows) {
        // The item text: handle, the title as the system gives it in quotes, the class name cut at 254.
        HTREEITEM item = ItemOfWindow(w);
        ASSERT_NE(item, nullptr) << SystemClass(w);
        const std::string expected = Hex8(w) + " \"" + SystemTitle(w) + "\" :" + SystemClass(w);
        const std::string text = TreeItemText(ui.窗口树, item);
        EXPECT_EQ(text.size(), expected.size()) << SystemClass(w);
        EXPECT_TRUE(text == expected) << text.substr(0, 200);
        texts.push_back(text);

        // The detail panel shows the same title and class name, and stays usable.
        TreeSetCurrentItem(ui.窗口树, item);
        EXPECT_EQ(WindowText(ui.窗体句柄), Hex8(w));
        EXPECT_TRUE(WindowText(ui.类名) == SystemClass(w)) << WindowText(ui.类名);
        EXPECT_TRUE(WindowText(ui.类名1) == SystemClass(w));
        EXPECT_TRUE(WindowText(ui.文本内容) == SystemTitle(w))
            << SystemClass(w) << ": " << WindowText(ui.文本内容).size() << " of " << SystemTitle(w).size()
            << " bytes shown";
        EXPECT_EQ(WindowText(ui.进程句柄), FormatHex8(fixture.pid()));
    }

    // The filter keeps every titled window and the untitled ones whose class
    // name holds a quote; the search finds titles with bad bytes and line breaks.
    ChooseMenu(CmdFilterUntitled);
    for (HWND w : windows) EXPECT_NE(ItemOfWindow(w), nullptr) << SystemClass(w);
    ChooseMenu(CmdFilterUntitled);
    ClickToolbarButton(ui.主工具条, kExpand);
    ClickToolbarButton(ui.主工具条, kExpand);
    ChooseMenu(CmdFind);
    ASSERT_NE(ui.窗口标题, nullptr);
    const struct {
        const char* text;
        HWND window;
    } searches[] = {{"tWbADgBKtITLE", windows[3]}, {"TWBAD LINE 1", windows[6]}, {"TwBadHuge", windows[7]},
                    {"TwBad long class", windows[0]}};
    for (const auto& s : searches) {
        TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 0));
        SetWindowTextStr(ui.窗口标题, s.text);
        SendMessageA(ui.查找窗体, BM_CLICK, 0, 0);
        EXPECT_EQ(reinterpret_cast<HWND>(TreeItemData(ui.窗口树, TreeCurrentItem(ui.窗口树))), s.window) << s.text;
    }
    SendMessageA(ui.查找取消, BM_CLICK, 0, 0);

    // The window snapshot holds every item text byte for byte, the 64 KB one whole.
    ChooseMenu(CmdWindowRefresh);
    const std::string file = SaveSnapshot(CmdSaveWindow);
    ASSERT_FALSE(file.empty());
    for (const std::string& text : texts)
        EXPECT_NE(file.find(GbkBytes("：" + text + "\r\n")), std::string::npos) << text.substr(0, 200);
}

// ---- a window destroyed while selected ----

TEST_F(BadInput, AWindowDestroyedWhileSelected) {
    auto fixture = std::make_unique<FixtureProcess>("fixture_bad_version.exe");
    ASSERT_TRUE(fixture->started());
    HWND w = WaitForWindow("TwBadVersion", fixture->pid());
    ASSERT_NE(w, nullptr);
    const DWORD pid = fixture->pid();
    ChooseMenu(CmdProcessRefresh);
    ClickToolbarButton(ui.主工具条, kWindowsTab);
    ChooseMenu(CmdWindowRefresh);
    HTREEITEM item = ItemOfWindow(w);
    ASSERT_NE(item, nullptr);
    const std::string itemText = TreeItemText(ui.窗口树, item);
    TreeSetCurrentItem(ui.窗口树, item);
    EXPECT_EQ(WindowText(ui.进程句柄), FormatHex8(pid));

    fixture.reset();  // the process ends, and its window with it
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(w); }));

    // The panel as it stood: 转到所属进程 still finds the (now stale) row of
    // the process where the list writes its id in eight digits (NT).
    const int row = RowOfProcess(pid);
    ASSERT_GE(row, 0);
    SendMessageA(ui.转向进程, BM_CLICK, 0, 0);
    Pump();
    if (ListText(ui.进程列表, row, 4) == FormatHex8(pid)) {
        EXPECT_EQ(TabCurrent(ui.选择夹2), 0);
        EXPECT_EQ(ListCurrentRow(ui.进程列表), row);
        ClickToolbarButton(ui.主工具条, kWindowsTab);
    } else {
        EXPECT_EQ(TabCurrent(ui.选择夹2), 1);
    }

    // Selected again, it shows zeros; the state buttons change nothing and nothing is found for it.
    TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 0));
    TreeSetCurrentItem(ui.窗口树, item);
    EXPECT_EQ(WindowText(ui.窗体句柄), Hex8(w));
    EXPECT_EQ(WindowText(ui.进程句柄), "00000000");
    for (int button = 0; button < 4; ++button) ClickToolbarButton(ui.窗体工具条, button);
    for (int button = 0; button < 4; ++button) ClickToolbarButton(ui.窗体工具条, button);
    SendMessageA(ui.转向进程, BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(TabCurrent(ui.选择夹2), 1);

    // Its item stays until the next rebuild: through the toggle, the filter, a search and the snapshot.
    ClickToolbarButton(ui.主工具条, kExpand);
    ClickToolbarButton(ui.主工具条, kExpand);
    ChooseMenu(CmdFilterUntitled);
    EXPECT_EQ(ItemOfWindow(w), item);
    ChooseMenu(CmdFind);
    ASSERT_NE(ui.窗口标题, nullptr);
    SetWindowTextStr(ui.窗口标题, "fixture_bad_version");
    TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 0));
    SendMessageA(ui.查找窗体, BM_CLICK, 0, 0);
    EXPECT_EQ(TreeCurrentItem(ui.窗口树), item);
    SendMessageA(ui.查找取消, BM_CLICK, 0, 0);
    const std::string file = SaveSnapshot(CmdSaveWindow);
    EXPECT_NE(file.find(GbkBytes("：" + itemText + "\r\n")), std::string::npos);

    ChooseMenu(CmdFilterUntitled);  // cancelling the filter rebuilds: the item is gone
    EXPECT_EQ(ItemOfWindow(w), nullptr);
}

// ---- processes that come and go while the list is built ----

struct Churn {
    std::atomic<bool> stop{false};
    std::atomic<int> started{0};
    std::string exe;
    HANDLE thread = nullptr;

    static DWORD WINAPI Run(LPVOID p) {
        auto* self = static_cast<Churn*>(p);
        std::vector<HANDLE> alive;
        unsigned seed = 7;
        while (!self->stop) {
            seed = seed * 1103515245u + 12345u;
            // Half of them end by themselves at once, the others are killed a moment later.
            std::string line = "\"" + self->exe + "\"" + ((seed >> 16) % 2 ? " exit" : "");
            std::vector<char> buffer(line.begin(), line.end());
            buffer.push_back('\0');
            STARTUPINFOA si{};
            si.cb = sizeof si;
            PROCESS_INFORMATION pi{};
            if (CreateProcessA(self->exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                               &pi)) {
                CloseHandle(pi.hThread);
                alive.push_back(pi.hProcess);
                ++self->started;
            }
            Sleep((seed >> 8) % 30);
            if (alive.size() > 3) {
                TerminateProcess(alive.front(), 0);
                WaitForSingleObject(alive.front(), 5000);
                CloseHandle(alive.front());
                alive.erase(alive.begin());
            }
        }
        for (HANDLE h : alive) {
            TerminateProcess(h, 0);
            WaitForSingleObject(h, 5000);
            CloseHandle(h);
        }
        return 0;
    }
    void Start() { thread = CreateThread(nullptr, 0, Run, this, 0, nullptr); }
    ~Churn() {
        stop = true;
        if (thread) {
            while (MsgWaitForMultipleObjects(1, &thread, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0) Pump();
            CloseHandle(thread);
        }
    }
};

TEST_F(BadInput, ProcessesThatComeAndGoWhileTheListIsBuilt) {
    Churn churn;
    churn.exe = BesideTest("fixture_bad_version.exe");
    churn.Start();
    ASSERT_TRUE(PumpUntil([&] { return churn.started >= 4; }, 20000)) << "no short-lived processes started";
    for (int round = 0; round < 6; ++round) {
        ClickToolbarButton(ui.主工具条, 1);  // refresh, on the "程序" tab
        ExpectRowsWhole("after a rebuild");
        const int rows = ListRowCount(ui.进程列表);
        ASSERT_GT(rows, 0);
        // The last rows are the newest processes, the likeliest to be gone by now.
        ListSetCurrentRow(ui.进程列表, rows - 1 - round % 2);
        if (round % 2) ShowVersionView(); else ShowModuleView();
        if (!IsNtFamily()) ClickToolbarButton(ui.进程工具条, 1);  // the threads of a process that may be gone
        ClickListHeader(ui.进程列表, round % 5);
        ExpectRowsWhole("after a sort");
        if (round == 3) {
            const std::string file = SaveSnapshot(CmdSaveProcess);
            for (int r = 0; r < rows; ++r)
                EXPECT_NE(file.find(GbkBytes("进程" + std::to_string(r) + "：" + ListText(ui.进程列表, r, 0) + "(优先级：")),
                          std::string::npos)
                    << r;
        }
    }
    EXPECT_GE(churn.started, 8);
}

// ---- broken version resources ----

const std::vector<unsigned char> kChinese = {0x04, 0x08, 0xA8, 0x03};  // 0804, code page 03A8 (936)

struct BrokenResource {
    const char* what;
    std::vector<unsigned char> bytes;
};

std::vector<BrokenResource> BrokenResources() {
    std::vector<BrokenResource> all;
    const std::vector<VersionNode> strings = {Text(L"CompanyName", L"TwBad 公司"),
                                              Text(L"FileDescription", L"TwBad 说明"),
                                              Text(L"FileVersion", L"1.2.3.4")};
    {
        // The resource ends two bytes into the translation table; every length still claims the whole.
        std::vector<unsigned char> b = Serialize(Root(
            {Block(L"StringFileInfo", {Block(L"080403A8", strings)}), Block(L"VarFileInfo", {Translation(kChinese)})}));
        b.resize(b.size() - 2);
        all.push_back({"translation table cut short", b});
    }
    {
        // Values without terminating zeros that claim more characters than
        // there are, the last one running into the end of the resource.
        VersionNode company = Text(L"CompanyName", L"TwBad no zero", false);
        company.valueLength = 200;
        VersionNode description = Text(L"FileDescription", L"TwBad 末尾无零", false);
        description.valueLength = 300;
        std::vector<unsigned char> b = Serialize(Root({Block(L"VarFileInfo", {Translation(kChinese)}),
                                                       Block(L"StringFileInfo", {Block(L"080403A8", {company, description})})}));
        all.push_back({"strings without terminators", b});
    }
    {
        // The string block's name has no terminating zero.
        VersionNode table = Block(L"080403A8", strings);
        table.keyTerminated = false;
        all.push_back({"block name without terminator",
                       Serialize(Root({Block(L"StringFileInfo", {table}), Block(L"VarFileInfo", {Translation(kChinese)})}))});
    }
    {
        // A string entry of length 0 before the real ones (a walker that trusts it stands still).
        VersionNode empty = Text(L"Comments", L"x");
        empty.length = 0;
        std::vector<VersionNode> withEmpty = {empty};
        withEmpty.insert(withEmpty.end(), strings.begin(), strings.end());
        all.push_back({"an entry of length 0",
                       Serialize(Root({Block(L"StringFileInfo", {Block(L"080403A8", withEmpty)}),
                                       Block(L"VarFileInfo", {Translation(kChinese)})}))});
    }
    {
        // Lengths far beyond the resource.
        VersionNode table = Block(L"080403A8", strings);
        table.length = 0xFFF0;
        VersionNode root = Root({Block(L"StringFileInfo", {table}), Block(L"VarFileInfo", {Translation(kChinese)})});
        root.length = 0xFFFF;
        all.push_back({"lengths beyond the resource", Serialize(root)});
    }
    all.push_back({"four bytes", {0x04, 0x00, 0x00, 0x00}});
    all.push_back({"a header only", {0x06, 0x00, 0x34, 0x00, 0x00, 0x00}});
    return all;
}

// A copy of fixture_bad_version.exe with a broken version resource, deleted at the end.
class BrokenCopy {
public:
    explicit BrokenCopy(const std::vector<unsigned char>& resource) : path_(Unique("tw_badver_", ".exe")) {
        if (!CopyFileA(BesideTest("fixture_bad_version.exe").c_str(), path_.c_str(), FALSE)) return;
        HANDLE update = BeginUpdateResourceA(path_.c_str(), FALSE);
        if (!update) return;
        std::vector<unsigned char> bytes = resource;
        BOOL ok = UpdateResourceA(update, MAKEINTRESOURCEA(16), MAKEINTRESOURCEA(1),
                                  MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), bytes.data(),
                                  static_cast<DWORD>(bytes.size()));
        ready_ = EndUpdateResourceA(update, !ok) && ok;
    }
    ~BrokenCopy() {
        for (int i = 0; i < 50 && !DeleteFileA(path_.c_str()) && GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES; ++i)
            Sleep(100);
    }
    BrokenCopy(const BrokenCopy&) = delete;
    BrokenCopy& operator=(const BrokenCopy&) = delete;
    bool ready() const { return ready_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool ready_ = false;
};

TEST_F(BadInput, ExecutablesWithBrokenVersionResources) {
    std::vector<BrokenResource> resources = BrokenResources();
    std::vector<std::unique_ptr<BrokenCopy>> copies;
    std::vector<std::unique_ptr<FixtureProcess>> processes;
    for (const BrokenResource& resource : resources) {
        copies.push_back(std::make_unique<BrokenCopy>(resource.bytes));
        ASSERT_TRUE(copies.back()->ready()) << resource.what;
        // The reader gives each kind or nothing, and never more than the resource holds.
        for (int kind = 1; kind <= 12; ++kind)
            EXPECT_LE(QueryVersionString(copies.back()->path(), kind).size(), resource.bytes.size())
                << resource.what << ", kind " << kind;
        processes.push_back(std::make_unique<FixtureProcess>(copies.back()->path()));
        ASSERT_TRUE(processes.back()->started()) << resource.what;
    }
    for (auto& process : processes) process->WaitReady();

    ChooseMenu(CmdProcessRefresh);
    for (size_t i = 0; i < processes.size(); ++i) {
        const int row = RowOfProcess(processes[i]->pid());
        ASSERT_GE(row, 0) << resources[i].what;
        ListSetCurrentRow(ui.进程列表, row);
        ShowVersionView();
        EXPECT_LE(ListRowCount(ui.超级列表框), 12) << resources[i].what;
        for (int r = 0; r < ListRowCount(ui.超级列表框); ++r)
            EXPECT_LE(ListText(ui.超级列表框, r, 1).size(), resources[i].bytes.size()) << resources[i].what;
        ShowModuleView();
    }
    // Every process keeps its line and its block in the process snapshot.
    const std::string file = SaveSnapshot(CmdSaveProcess);
    for (size_t i = 0; i < processes.size(); ++i) {
        const int row = RowOfProcess(processes[i]->pid());
        const std::string line = "进程" + std::to_string(row) + "：" + ListText(ui.进程列表, row, 0);
        EXPECT_NE(file.find(GbkBytes(line + "(优先级：")), std::string::npos) << resources[i].what;
        EXPECT_NE(file.find(GbkBytes(line + "\r\n")), std::string::npos) << resources[i].what;
    }
}

// ---- a path at the length limit ----

// fixture_bad_version.exe copied under folders deep enough that the full path
// has `length` characters; folders and copy removed at the end.
class DeepCopy {
public:
    explicit DeepCopy(size_t length) {
        const std::string name = "\\fixture_bad_version.exe";
        std::string folder = TempPath() + "tw_deep_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder.c_str(), nullptr);
        while (folder.size() + name.size() < length) {
            const size_t room = length - folder.size() - name.size();
            // A folder of up to 60 characters, never one of a single character left over.
            size_t part = room > 61 ? 60 : room - 1;
            if (room > 61 && room - 61 < 2) part = 50;
            folder += "\\" + std::string(part, static_cast<char>('a' + folders_.size() % 26));
            if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return;
            folders_.push_back(folder);
        }
        path_ = folder + name;
        copied_ = path_.size() == length && CopyFileA(BesideTest("fixture_bad_version.exe").c_str(), path_.c_str(), FALSE);
    }
    ~DeepCopy() {
        for (int i = 0; i < 50 && !DeleteFileA(path_.c_str()) && GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES; ++i)
            Sleep(100);
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) RemoveDirectoryA(it->c_str());
        RemoveDirectoryA((TempPath() + "tw_deep_" + std::to_string(GetCurrentProcessId())).c_str());
    }
    DeepCopy(const DeepCopy&) = delete;
    DeepCopy& operator=(const DeepCopy&) = delete;
    bool copied() const { return copied_; }
    const std::string& path() const { return path_; }

private:
    std::vector<std::string> folders_;
    std::string path_;
    bool copied_ = false;
};

TEST_F(BadInput, AProcessWhosePathReachesTheLengthLimitInEveryView) {
    DeepCopy copy(MAX_PATH - 1);  // 259 characters: the longest path a process can be started from
    ASSERT_TRUE(copy.copied()) << copy.path().size();
    FixtureProcess process(copy.path());
    ASSERT_TRUE(process.started());
    HWND w = WaitForWindow("TwBadVersion", process.pid());
    ASSERT_NE(w, nullptr);

    ChooseMenu(CmdProcessRefresh);
    const int row = RowOfProcess(process.pid());
    ASSERT_GE(row, 0);
    const std::string name = ListText(ui.进程列表, row, 0);
    ListSetCurrentRow(ui.进程列表, row);
    EXPECT_NE(WindowText(ui.标签1).find(name), std::string::npos);
    ShowModuleView();
    ShowVersionView();
    EXPECT_EQ(ListRowCount(ui.超级列表框), 0);  // the fixture has no version information
    if (!IsNtFamily()) ClickToolbarButton(ui.进程工具条, 1);

    // Its window leads back to its row.
    ClickToolbarButton(ui.主工具条, kWindowsTab);
    ChooseMenu(CmdWindowRefresh);
    HTREEITEM item = ItemOfWindow(w);
    ASSERT_NE(item, nullptr);
    TreeSetCurrentItem(ui.窗口树, item);
    ListSetCurrentRow(ui.进程列表, row == 0 ? 1 : 0);
    SendMessageA(ui.转向进程, BM_CLICK, 0, 0);
    Pump();
    // The panel's id is eight digits; only an id written so in the list is found (NT).
    if (ListText(ui.进程列表, row, 4) == FormatHex8(process.pid())) {
        EXPECT_EQ(TabCurrent(ui.选择夹2), 0);
        EXPECT_EQ(ListCurrentRow(ui.进程列表), row);
    } else {
        EXPECT_EQ(TabCurrent(ui.选择夹2), 1);
    }

    const std::string file = SaveSnapshot(CmdSaveProcess);
    EXPECT_NE(file.find(GbkBytes("进程" + std::to_string(row) + "：" + name + "(优先级：")), std::string::npos);
    EXPECT_NE(file.find(GbkBytes("进程" + std::to_string(row) + "：" + name + "\r\n")), std::string::npos);
}

}  // namespace
