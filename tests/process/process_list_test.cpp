/*
 * Tests the main window's process list against what the system reports: column layout per OS
 * family, rows keyed by process id, the count label, the image list, kernel handle counts across
 * rebuilds, long executable paths, the name form a row shows, icons, a process nobody may open,
 * and the growth of ReadProcessIds' buffer against a scripted EnumProcesses. Each test starts the
 * window, starts any fixture processes and only then calls RefreshProcessList, so the rows it
 * checks exist. FixtureCopy and LongFixturePath place copies of fixture_idle.exe at paths of exact
 * lengths, and PixelsOnWhite renders images and icons to 16 x 16 pixels so they can be compared.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/images.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "process_rows.h"
#include "text/system_text.h"
#include "text/wide_api.h"
#include "process/process_api.h"
#include "process/process_list.h"
#include "process/protected_names.h"
#include "text/format.h"

namespace {

// Every test runs against a freshly started main window; an ASSERT failure in SetUp ends that test
// before its body runs, and TearDown closes the window either way.
class ProcessList : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(StartMainWindow(), nullptr); }
    void TearDown() override { CloseMainWindow(); }
};

// Each row's item data holds its process id, read back here as a DWORD.
DWORD RowId(int row) { return static_cast<DWORD>(ListData(ui.进程列表, row)); }

// Only ASCII A–Z are folded, so any other bytes, including multibyte characters in a path, still
// compare case-sensitively.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The size check comes first, so a tail longer than the text gives false instead of calling substr
// with an out-of-range start.
bool EndsWithIgnoringCase(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && Lower(text.substr(text.size() - tail.size())) == Lower(tail);
}

// A copy of fixture_idle.exe at another path, removed (with the folders made for it) at scope end.
class FixtureCopy {
public:
    // Folders are created in the order given, parents first, so each CreateDirectoryW finds its
    // parent; their results are not checked, and only the copy's outcome lands in copied_. FALSE
    // lets CopyFileW overwrite a file already at the path.
    explicit FixtureCopy(const std::string& path, const std::vector<std::string>& folders = {})
        : path_(path), folders_(folders) {
        for (const std::string& folder : folders_) CreateDirectoryW(ToWide(folder).c_str(), nullptr);
        copied_ = CopyFileW(ToWide(BesideTest("fixture_idle.exe")).c_str(), ToWide(path_).c_str(), FALSE) != FALSE;
    }
    // The file goes first, then the folders deepest first, since RemoveDirectoryA removes only an
    // empty folder.
    ~FixtureCopy() {
        DeleteFileW(ToWide(path_).c_str());
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) RemoveDirectoryA(it->c_str());
    }
    bool copied() const { return copied_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::vector<std::string> folders_;
    bool copied_ = false;
};

// A path of exactly `length` characters for a copy of the fixture, under the test's folder.
FixtureCopy LongFixturePath(int length, std::vector<std::string>& folders) {
    // The base folder is pushed first, so it is created first and removed last.
    std::string base = BesideTest("plist_long");
    folders.push_back(base);
    std::string path = base;
    const std::string file = "\\fixture_idle_long.exe";
    // Adds folders of up to 60 'd's until path plus file name reach the length. With a
    // 40-character base and the 22-character file name at length 254, segments of 60, 60, 60 and
    // 10 bring the path to 232, and 232 + 22 = 254.
    while (static_cast<int>(path.size() + file.size()) < length) {
        // The one subtracted is the backslash that starts each new segment.
        int room = length - static_cast<int>(path.size() + file.size()) - 1;  // minus the backslash
        int part = room > 60 ? 60 : room;
        // When only one character is missing, no segment fits (it needs a backslash and at least
        // one character), so the loop stops and the file name takes up the difference.
        if (part <= 0) break;
        path += "\\" + std::string(static_cast<size_t>(part), 'd');
        folders.push_back(path);
    }
    // Lengthen the file name by what is still missing.
    std::string name = file;
    int missing = length - static_cast<int>(path.size() + name.size());
    // Inserts the missing 'x's before the last four characters, ".exe"; in the case above, one
    // character short gives "fixture_idle_longx.exe".
    if (missing > 0) name.insert(name.size() - 4, static_cast<size_t>(missing), 'x');
    return FixtureCopy(path + name, folders);
}

// The 16 x 16 pixels that `draw` paints over a white background.
std::vector<COLORREF> PixelsOnWhite(const std::function<void(HDC)>& draw) {
    // The bitmap matches the screen's format, so the pixels read back depend on the screen's
    // colour depth; they are stored row by row, 256 in all.
    std::vector<COLORREF> pixels;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, 16, 16};
    // A white background makes transparent parts read as white, so two images compare equal only
    // when their transparency matches too.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    draw(dc);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) pixels.push_back(GetPixel(dc, x, y));
    // The old bitmap is selected back before the new one is deleted, since a bitmap still selected
    // into a DC cannot be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

std::vector<COLORREF> ImagePixels(HIMAGELIST images, int index) {
    return PixelsOnWhite([&](HDC dc) { ImageList_Draw(images, index, dc, 0, 0, ILD_NORMAL); });
}

std::vector<COLORREF> IconPixels(HICON icon) {
    return PixelsOnWhite([&](HDC dc) { DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL); });
}

// The small form of a file's first icon, drawn; empty when the file has none.
std::vector<COLORREF> FileIconPixels(const std::string& path) {
    // Only the small icon array is passed, for index 0; icon stays null when the file has none.
    HICON icon = nullptr;
    ExtractIconExA(path.c_str(), 0, nullptr, &icon, 1);
    if (!icon) return {};
    std::vector<COLORREF> pixels = IconPixels(icon);
    DestroyIcon(icon);
    return pixels;
}

// Expected title, width in pixels, and whether the column is right-aligned.
struct ColumnSpec {
    const char* title;
    int width;
    bool right;
};

TEST_F(ProcessList, ColumnsAndDetailButtonsPerFamily) {
    const ColumnSpec nt[] = {{"进程名称", 310, false}, {"优先级", 50, true}, {"内存使用", 80, true},
                             {"峰值内存消耗", 85, true}, {"进程ID", 65, true},     {"CPU", 45, true},
                             {"父进程ID", 65, true}};
    const ColumnSpec x9[] = {{"进程名称", 310, false}, {"优先级", 50, true}, {"线程数", 50, true},
                             {"引用数", 50, true},     {"进程ID", 65, true}, {"父进程ID", 65, true}};
    const bool isNt = TestIsNt();
    const ColumnSpec* specs = isNt ? nt : x9;
    // The NT family's CPU and parent id columns follow the specified five.
    const int count = isNt ? 7 : 6;
    ASSERT_EQ(ListColumnCount(ui.进程列表), count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(ListColumnTitle(ui.进程列表, i), specs[i].title) << i;
        // The width comes from the control itself, so it checks what the list holds rather than
        // what set-up asked for.
        EXPECT_EQ(SendMessageA(ui.进程列表, LVM_GETCOLUMNWIDTH, i, 0), specs[i].width) << i;
        LVCOLUMNA col{};
        col.mask = LVCF_FMT;
        ASSERT_TRUE(SendMessageA(ui.进程列表, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&col)));
        // Only the justification bits are compared, so other format flags on a column do not
        // change the result.
        EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, specs[i].right ? LVCFMT_RIGHT : LVCFMT_LEFT) << i;
    }
    // The designed buttons, then "属性"; the threads button on the 9x family only.
    const std::vector<std::string> buttons =
        isNt ? std::vector<std::string>{"模块信息 ", "说明信息", "属性"}
             : std::vector<std::string>{"模块信息 ", "线程信息", "说明信息", "属性"};
    ASSERT_EQ(ToolbarButtonCount(ui.进程工具条), static_cast<int>(buttons.size()));
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        EXPECT_EQ(ToolbarCaption(ui.进程工具条, i), buttons[static_cast<size_t>(i)]) << i;
    // A second set-up makes the same columns and deletes no further button.
    SetupProcessColumns();
    EXPECT_EQ(ListColumnCount(ui.进程列表), count);
    EXPECT_EQ(ToolbarButtonCount(ui.进程工具条), static_cast<int>(buttons.size()));
}

TEST_F(ProcessList, RowsCarryTheirIdsAndTheCountLabelCountsRows) {
    FixtureProcess idle("fixture_idle.exe");
    ASSERT_TRUE(idle.WaitReady());
    // The ids are read before the rebuild, so a process started in between has no entry here and
    // is filtered out below.
    const std::vector<DWORD> enumerated = ReadProcessIds(sys::EnumProcesses);
    RefreshProcessList();
    const int rows = ListRowCount(ui.进程列表);
    ASSERT_GT(rows, 1);
    EXPECT_EQ(WindowText(ui.标签11), "进程数:" + std::to_string(rows));
    const bool isNt = TestIsNt();
    // Keeps only the ids present on both sides, then checks they are in the same order. For
    // example, enumerated 8, 12, 20 and rows 12, 30, 8 give listed 12, 8 against expected 8, 12,
    // and the test fails.
    if (isNt) {
        // The rows come in EnumProcesses' order (a process that came since is left aside).
        std::vector<DWORD> listed;
        for (int row = 0; row < rows; ++row)
            if (std::find(enumerated.begin(), enumerated.end(), RowId(row)) != enumerated.end())
                listed.push_back(RowId(row));
        std::vector<DWORD> expected;
        for (DWORD id : enumerated)
            if (std::find(listed.begin(), listed.end(), id) != listed.end()) expected.push_back(id);
        EXPECT_EQ(listed, expected);
        EXPECT_GT(listed.size(), 1u);
    }
    for (int row = 0; row < rows; ++row) {
        DWORD id = RowId(row);
        std::string idText = ListText(ui.进程列表, row, 4);
        // Column 4 parsed back gives the row's data; its form differs by family.
        EXPECT_EQ(idText, isNt ? FormatHex8(id) : FormatHex(id)) << row;
        // Parsing the cell back as hex must give the row's data, tying the visible id to the
        // stored one.
        EXPECT_EQ(std::strtoul(idText.c_str(), nullptr, 16), id) << row;
        if (isNt) {
            EXPECT_EQ(idText.size(), 8u) << row;
            for (int c : {2, 3}) {
                std::string kb = ListText(ui.进程列表, row, c);
                // A memory cell may be empty when the process's figures could not be read;
                // otherwise it ends in " KB".
                EXPECT_TRUE(kb.empty() || EndsWithIgnoringCase(kb, " KB")) << kb;
            }
        } else {
            // On 9x these columns are thread and reference counts, always plain decimal digits.
            for (int c : {2, 3}) {
                std::string count = ListText(ui.进程列表, row, c);
                EXPECT_FALSE(count.empty());
                EXPECT_EQ(count.find_first_not_of("0123456789"), std::string::npos) << count;
            }
        }
        EXPECT_FALSE(ListText(ui.进程列表, row, 1).empty()) << row;
    }
    int row = RowOfId(idle.pid());
    ASSERT_GE(row, 0) << "the fixture has a row";
    std::string name = ListText(ui.进程列表, row, 0);
    if (isNt) {
        EXPECT_TRUE(SamePathIgnoringCase(name, BesideTest("fixture_idle.exe"))) << name;
        EXPECT_TRUE(EndsWithIgnoringCase(ListText(ui.进程列表, row, 2), " KB"));
        EXPECT_TRUE(EndsWithIgnoringCase(ListText(ui.进程列表, row, 3), " KB"));
    } else {
        EXPECT_TRUE(EndsWithIgnoringCase(name, "fixture_idle.exe")) << name;
        // The fixture's parent is this test process, which started it.
        EXPECT_EQ(ListText(ui.进程列表, row, 5), FormatHex(GetCurrentProcessId()));
    }
}

// Column 0's header image is cleared and column 2's set to 0 before the rebuild, so a header image
// of 1 on column 0 afterwards was set by the rebuild.
TEST_F(ProcessList, AfterARebuildRowZeroIsCurrentAtTheTop) {
    ListSetHeaderImage(ui.进程列表, 0, -1);
    ListSetHeaderImage(ui.进程列表, 2, 0);
    RefreshProcessList();
    ASSERT_GT(ListRowCount(ui.进程列表), 0);
    EXPECT_EQ(ListCurrentRow(ui.进程列表), 0);
    EXPECT_EQ(SendMessageA(ui.进程列表, LVM_GETTOPINDEX, 0, 0), 0);
    EXPECT_EQ(ListHeaderImage(ui.进程列表, 0), 1);
    EXPECT_EQ(ListHeaderImage(ui.进程列表, 2), 0) << "other columns keep their header image";
    // Image 0 is the built-in icon; every row points into the new image list.
    HIMAGELIST images = ListImageList(ui.进程列表);
    ASSERT_NE(images, nullptr);
    int count = ImageList_GetImageCount(images);
    EXPECT_GE(count, 1);
    for (int row = 0; row < ListRowCount(ui.进程列表); ++row) {
        int image = ListImage(ui.进程列表, row, 0);
        // Every row's image index must lie in 0 to count − 1 of the list attached by this rebuild.
        EXPECT_GE(image, 0);
        EXPECT_LT(image, count);
    }
    // Each rebuild attaches an image list of its own.
    RefreshProcessList();
    EXPECT_NE(ListImageList(ui.进程列表), nullptr);
    EXPECT_EQ(ListCurrentRow(ui.进程列表), 0);
}

TEST_F(ProcessList, RebuildsCloseEveryHandle) {
    // One rebuild before counting puts in the baseline any handles the first rebuild opens and
    // keeps; three more must then leave the count unchanged.
    RefreshProcessList();
    const long before = CountKernelHandles();
    ASSERT_GT(before, 0) << "the handles cannot be counted";
    for (int i = 0; i < 3; ++i) RefreshProcessList();
    EXPECT_EQ(CountKernelHandles(), before);
}

TEST_F(ProcessList, LongExecutablePaths) {
    // 254 characters show whole; longer ones show their first 254 characters, and nothing overflows.
    for (int length : {254, 255, 259}) {
        std::vector<std::string> folders;
        FixtureCopy copy = LongFixturePath(length, folders);
        ASSERT_TRUE(copy.copied()) << length;
        ASSERT_EQ(static_cast<int>(copy.path().size()), length);
        {
            FixtureProcess process(copy.path());
            ASSERT_TRUE(process.started()) << length;
            // WaitReady's result is not asserted; the row lookup below catches a process that is
            // not listed.
            process.WaitReady();
            RefreshProcessList();
            int row = RowOfId(process.pid());
            ASSERT_GE(row, 0) << length;
            std::string name = ListText(ui.进程列表, row, 0);
            if (TestIsNt()) {
                // On NT a longer path must show as a case-insensitive prefix of at most 254
                // characters; only the 254-character path must match whole.
                EXPECT_LE(name.size(), 254u) << length;
                EXPECT_GT(name.size(), 0u);
                EXPECT_EQ(Lower(name), Lower(copy.path().substr(0, name.size()))) << length;
                if (length == 254) {
                    EXPECT_TRUE(SamePathIgnoringCase(name, copy.path()));
                }
            } else {
                EXPECT_TRUE(EndsWithIgnoringCase(copy.path(), name) || EndsWithIgnoringCase(name, ".exe"));
            }
        }
    }
}

// The name the module walk gives a process: its first module's file name in a
// buffer of 255 characters, then its long form where that converts whole.
// Empty when the modules cannot be listed.
std::string FirstModuleName(DWORD pid) {
    // Uses the classic rights and a buffer of 255 module handles; an open or enumeration failure
    // gives an empty string, which the test reads as a row listed another way.
    HandleGuard process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
    HMODULE modules[255] = {};
    DWORD needed = 0;
    if (!process.valid() || !sys::EnumProcessModules(process.get(), modules, sizeof modules, &needed)) return {};
    wchar_t name[256] = {};
    // A failed name read yields 255 spaces, the same text a row shows for a name it cannot read.
    if (Wide().GetModuleFileNameExW(process.get(), modules[0], name, 255) == 0) return std::string(255, ' ');
    wchar_t longName[256] = {};
    // The long form is taken only when it fits whole: a result of 0 (failure) or 255 and above
    // (buffer too small) keeps the name as read.
    const DWORD n = Wide().GetLongPathNameW(name, longName, 255);
    return FromWide(n > 0 && n < 255 ? longName : name);
}

TEST_F(ProcessList, EveryRowShowsTheNameItsFirstModuleHas) {
    // Fixtures started by other spellings of their path: its short form, a
    // lowercase drive, "." and ".." steps, and lengths around the cut.
    if (!TestIsNt()) GTEST_SKIP() << "the 9x list shows Tool Help's names";
    const std::string exe = BesideTest("fixture_idle.exe");
    const std::string folder = exe.substr(0, exe.rfind('\\'));
    const std::string last = folder.substr(folder.rfind('\\') + 1);
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameW(ToWide(exe).c_str(), shortPath, MAX_PATH), 0u);
    std::string lowerDrive = exe;
    // OR with 0x20 lowercases the ASCII drive letter, turning 'C' (0x43) into 'c' (0x63).
    lowerDrive[0] = static_cast<char>(lowerDrive[0] | 0x20);
    std::vector<std::string> spellings = {exe, FromWide(shortPath), lowerDrive, folder + "\\.\\fixture_idle.exe",
                                          folder + "\\..\\" + last + "\\fixture_idle.exe"};
    // One folder list for each of the three long copies, each of which keeps its own list for
    // removal.
    std::vector<std::vector<std::string>> folders(3);
    std::vector<std::unique_ptr<FixtureCopy>> copies;
    const int lengths[] = {254, 255, 259};
    for (size_t i = 0; i < 3; ++i) {
        copies.emplace_back(new FixtureCopy(LongFixturePath(lengths[i], folders[i])));
        ASSERT_TRUE(copies.back()->copied());
        spellings.push_back(copies.back()->path());
    }
    std::vector<std::unique_ptr<FixtureProcess>> fixtures;
    // The fixtures are held in unique_ptrs so that all of them stay alive until the rebuild and
    // the checks have run.
    for (const std::string& path : spellings) {
        fixtures.emplace_back(new FixtureProcess(path));
        ASSERT_TRUE(fixtures.back()->WaitReady()) << path;
    }
    RefreshProcessList();
    int compared = 0;
    for (int row = 0; row < ListRowCount(ui.进程列表); ++row) {
        const DWORD id = RowId(row);
        const std::string classic = FirstModuleName(id);
        // Skipping these rows keeps the comparison to rows whose name the classic way can produce.
        if (classic.empty()) continue;  // listed the other way
        EXPECT_EQ(ListText(ui.进程列表, row, 0), classic) << "process " << id;
        ++compared;
    }
    for (size_t i = 0; i < fixtures.size(); ++i) {
        SCOPED_TRACE(spellings[i]);
        const int row = RowOfId(fixtures[i]->pid());
        ASSERT_GE(row, 0);
        // Each fixture must be readable the classic way, so each counts toward the minimum below.
        EXPECT_FALSE(FirstModuleName(fixtures[i]->pid()).empty());
    }
    // With 5 spellings and 3 long copies, at least 8 rows must have been compared.
    EXPECT_GE(compared, static_cast<int>(fixtures.size()));
    for (auto& fixture : fixtures) fixture.reset();  // ended before their copies go
}

TEST_F(ProcessList, RowsShowTheFilesOwnIconsAndImageZeroForAnExecutableWithoutOne) {
    // fixture_idle.exe carries no icon; this test program carries the program's own.
    const std::string iconless = BesideTest("fixture_idle.exe");
    // Precondition: without it the fixture row would show the file's own icon rather than image 0.
    ASSERT_TRUE(FileIconPixels(iconless).empty()) << "the fixture must carry no icon";
    FixtureProcess idle("fixture_idle.exe");
    ASSERT_TRUE(idle.WaitReady());
    RefreshProcessList();
    HIMAGELIST images = ListImageList(ui.进程列表);
    ASSERT_NE(images, nullptr);

    // Image 0 is the built-in icon, its white parts transparent.
    HICON builtIn = CreateIconFromResourceEx(const_cast<PBYTE>(defaultProcessIcon + 22),
                                             sizeof defaultProcessIcon - 22, TRUE, 0x00030000, 16, 16, LR_DEFAULTCOLOR);
    ASSERT_NE(builtIn, nullptr);
    const std::vector<COLORREF> builtInPixels = IconPixels(builtIn);
    DestroyIcon(builtIn);
    // Image 0 must draw, over white, the same pixels as the built-in icon made straight from the
    // resource bytes.
    EXPECT_EQ(ImagePixels(images, 0), builtInPixels);

    const int idleRow = RowOfId(idle.pid());
    ASSERT_GE(idleRow, 0);
    EXPECT_EQ(ListImage(ui.进程列表, idleRow, 0), 0) << "no icon of its own: the built-in one";

    const int selfRow = RowOfId(GetCurrentProcessId());
    ASSERT_GE(selfRow, 0);
    const int selfImage = ListImage(ui.进程列表, selfRow, 0);
    // Above 0, because image 0 is kept for the built-in icon.
    EXPECT_GT(selfImage, 0);
    // The icon is read from the path the row shows, so the row's image and its column 0 must
    // agree.
    const std::vector<COLORREF> own = FileIconPixels(ListText(ui.进程列表, selfRow, 0));
    ASSERT_FALSE(own.empty()) << ListText(ui.进程列表, selfRow, 0);
    EXPECT_NE(own, builtInPixels);
    EXPECT_EQ(ImagePixels(images, selfImage), own) << "the row shows the file's own icon";
}

TEST_F(ProcessList, AProcessThatCannotBeOpenedHasNoRow) {
    if (!TestIsNt()) GTEST_SKIP() << "the 9x list reads a snapshot and opens no process";
    // A process whose security allows nobody anything (an empty access list).
    SECURITY_DESCRIPTOR sd;
    ASSERT_TRUE(InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION));
    ACL acl;
    // Sized for the header alone, so the list can hold no entries.
    ASSERT_TRUE(InitializeAcl(&acl, sizeof acl, ACL_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&sd, TRUE, &acl, FALSE));
    SECURITY_ATTRIBUTES sa{sizeof sa, &sd, FALSE};
    std::string path = BesideTest("fixture_idle.exe");
    std::string line = "\"" + path + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessA(path.c_str(), &line[0], &sa, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    HandleGuard process(pi.hProcess), thread(pi.hThread);
    WaitForInputIdle(pi.hProcess, 10000);
    // Refused both the classic rights and, where the system has it, the limited right.
    bool refused = true;
    // Probes the classic rights and, only where QueryFullProcessImageNameA exists, the limited
    // right; one success marks the process as openable.
    for (DWORD rights : {DWORD(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ), sys::kProcessQueryLimited}) {
        if (rights == sys::kProcessQueryLimited && !sys::HasQueryFullProcessImageName()) continue;
        HANDLE probe = OpenProcess(rights, FALSE, pi.dwProcessId);
        if (probe) {
            refused = false;
            CloseHandle(probe);
        }
    }
    // The check runs only when every probe was refused, since otherwise the list may rightly show
    // the process.
    if (refused) {
        RefreshProcessList();
        EXPECT_EQ(RowOfId(pi.dwProcessId), -1);
        EXPECT_EQ(WindowText(ui.标签11), "进程数:" + std::to_string(ListRowCount(ui.进程列表)));
    }
    TerminateProcess(pi.hProcess, 1);
    WaitForSingleObject(pi.hProcess, 5000);
    // The skip comes after TerminateProcess, so the fixture never outlives the test.
    if (!refused) GTEST_SKIP() << "this system opens a process whatever its security says";
}

// The id read, against a stand-in for EnumProcesses that knows `count` processes.
struct FakeEnum {
    // Serves ids 100, 101 and so on, and records every buffer size it is asked to fill.
    explicit FakeEnum(DWORD n) : count(n) {}
    DWORD count;
    bool fail = false;
    std::vector<DWORD> sizes;
    // Writes as many ids as the buffer holds, bytes / 4, and reports the bytes written: with 16
    // bytes and 30 processes it writes 4 and returns 16. A full buffer therefore looks the same as
    // an exact fit.
    BOOL operator()(DWORD* ids, DWORD bytes, DWORD* returned) {
        sizes.push_back(bytes);
        if (fail) return FALSE;
        DWORD fits = bytes / 4 < count ? bytes / 4 : count;
        for (DWORD i = 0; i < fits; ++i) ids[i] = 100 + i;
        *returned = fits * 4;
        return TRUE;
    }
};

// The reads stop once fewer bytes come back than were offered: 30 ids fit in 128 bytes with 120
// returned, while 32 ids fill 128 exactly and force a 256-byte call. A failing call is asked for
// 16 through 128 bytes, four calls in all, and gives no ids.
TEST(ReadProcessIds, DoublesTheBufferUntilAllIdsFit) {
    struct Case {
        DWORD count;
        std::vector<DWORD> sizes;
    };
    const Case cases[] = {
        {30, {16, 32, 64, 128}}, {32, {16, 32, 64, 128, 256}}, {24, {16, 32, 64, 128}},
        {3, {16}},               {0, {16}},                    {100, {16, 32, 64, 128, 256, 512}},
    };
    for (const Case& c : cases) {
        FakeEnum fake(c.count);
        std::vector<DWORD> ids = ReadProcessIds(std::ref(fake));
        EXPECT_EQ(fake.sizes, c.sizes) << c.count;
        ASSERT_EQ(ids.size(), c.count);
        for (DWORD i = 0; i < c.count; ++i) EXPECT_EQ(ids[i], 100 + i);
    }
    FakeEnum failing(5);
    failing.fail = true;
    EXPECT_TRUE(ReadProcessIds(std::ref(failing)).empty());
    EXPECT_EQ(failing.sizes, (std::vector<DWORD>{16, 32, 64, 128}));
}

// From the table, the first buffer holds the smallest power of two of ids above the expected
// count: 20 gives 32 ids (128 bytes), 159 and 255 give 256 (1024 bytes), and 256 gives 512 (2048
// bytes). An expected count of 3 starts at 16 bytes, as with no expectation. A count that fills
// the buffer exactly still doubles, as 256 processes against an expectation of 255 show.
TEST(ReadProcessIds, AnExpectedCountTakesThemAllInOneCall) {
    struct Case {
        DWORD count;
        size_t expected;
        std::vector<DWORD> sizes;
    };
    const Case cases[] = {
        {159, 159, {1024}},        {255, 255, {1024}},      {256, 255, {1024, 2048}}, {256, 256, {2048}},
        {300, 159, {1024, 2048}},  {3, 159, {1024}},        {30, 3, {16, 32, 64, 128}}, {100, 20, {128, 256, 512}},
    };
    for (const Case& c : cases) {
        FakeEnum fake(c.count);
        std::vector<DWORD> ids = ReadProcessIds(std::ref(fake), c.expected);
        EXPECT_EQ(fake.sizes, c.sizes) << c.count << " expected " << c.expected;
        ASSERT_EQ(ids.size(), c.count);
        for (DWORD i = 0; i < c.count; ++i) EXPECT_EQ(ids[i], 100 + i);
    }
    FakeEnum failing(5);
    failing.fail = true;
    EXPECT_TRUE(ReadProcessIds(std::ref(failing), 159).empty());
    EXPECT_EQ(failing.sizes, (std::vector<DWORD>{1024})) << "a failing call is not repeated";
}

}  // namespace
