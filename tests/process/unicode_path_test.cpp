// A program in a folder whose name holds characters outside GBK, on the NT
// family: the process list shows its real path, its own icon, and the detail
// views read its version strings and its modules' sizes from the files
// themselves; the properties view, the row's copy and the module finder carry
// every character. (The 9x family names files in its code page, where such a
// folder cannot be named; nothing here applies to it.)
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <map>

#include <string>
#include <vector>

#include "../fixtures/fixture_unicode.h"
#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "process_rows.h"
#include "process/module_finder.h"
#include "process/process_actions.h"
#include "process/process_detail.h"
#include "process/process_list.h"
#include "process/protected_names.h"
#include "text/format.h"
#include "text/system_text.h"

namespace {

namespace fu = fixture_unicode;

// fixture_unicode.exe and a module for it (a copy of fixture_version_none.exe)
// in a new folder named with an emoji, Hangul and Cyrillic; removed at scope end.
class UnicodeFolder {
public:
    UnicodeFolder() {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH, temp);
        folder_ = FromWide(temp) + fu::kFolderStem + std::to_string(GetCurrentProcessId());
        exe_ = folder_ + "\\fixture_unicode.exe";
        module_ = folder_ + "\\" + fu::kModuleName;
        made_ = CreateDirectoryW(ToWide(folder_).c_str(), nullptr) &&
                CopyFileW(ToWide(BesideTest("fixture_unicode.exe")).c_str(), ToWide(exe_).c_str(), FALSE) &&
                CopyFileW(ToWide(BesideTest("fixture_version_none.exe")).c_str(), ToWide(module_).c_str(), FALSE);
    }
    ~UnicodeFolder() {
        DeleteFileW(ToWide(exe_).c_str());
        DeleteFileW(ToWide(module_).c_str());
        RemoveDirectoryW(ToWide(folder_).c_str());
    }
    bool made() const { return made_; }
    const std::string& folder() const { return folder_; }
    const std::string& exe() const { return exe_; }
    const std::string& module() const { return module_; }

private:
    std::string folder_, exe_, module_;
    bool made_ = false;
};

// The 16 x 16 pixels that `draw` paints over a white background.
std::vector<COLORREF> Pixels(void (*draw)(HDC, const void*), const void* what) {
    std::vector<COLORREF> pixels;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, 16, 16};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    draw(dc, what);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

std::uint64_t FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(ToWide(path).c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

class UnicodePath : public testing::Test {
protected:
    void SetUp() override {
        if (!SystemTakesWide()) GTEST_SKIP() << "the NT family only";
        ASSERT_TRUE(folder.made()) << "the folder and its files could be made";
        ASSERT_NE(StartMainWindow(), nullptr);
    }
    void TearDown() override {
        if (ui.主窗口) CloseMainWindow();
    }
    UnicodeFolder folder;
};

// The properties view's rows, label to text.
std::map<std::string, std::string> ShowProperties() {
    ShowProcessDetail(DetailProperties);
    std::map<std::string, std::string> shown;
    for (int r = 0; r < ListRowCount(ui.超级列表框); ++r) shown[ListText(ui.超级列表框, r, 0)] = ListText(ui.超级列表框, r, 1);
    return shown;
}

std::string ClipboardUnicode() {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = FromWide(p);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

TEST_F(UnicodePath, ListedWithItsRealPathIconVersionStringsAndModuleSizes) {
    FixtureProcess program(folder.exe());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.WaitReady());
    RefreshProcessList();
    int row = -1;
    for (int r = 0; r < ListRowCount(ui.进程列表); ++r)
        if (static_cast<DWORD>(ListData(ui.进程列表, r)) == program.pid()) row = r;
    ASSERT_GE(row, 0);

    // The real path, every character of it.
    EXPECT_TRUE(SamePathIgnoringCase(ListText(ui.进程列表, row, 0), folder.exe())) << ListText(ui.进程列表, row, 0);

    // Its own icon, read from the file.
    HICON icon = nullptr;
    const std::wstring exe = ToWide(folder.exe());
    ExtractIconExW(exe.c_str(), 0, nullptr, &icon, 1);
    ASSERT_NE(icon, nullptr) << "the fixture carries an icon";
    const int image = ListImage(ui.进程列表, row, 0);
    ASSERT_GE(image, 0);
    HIMAGELIST images = ListImageList(ui.进程列表);
    struct Drawn {
        HIMAGELIST images;
        int index;
    } drawn{images, image};
    const auto fromList = Pixels(
        [](HDC dc, const void* p) {
            auto* d = static_cast<const Drawn*>(p);
            ImageList_Draw(d->images, d->index, dc, 0, 0, ILD_NORMAL);
        },
        &drawn);
    const auto fromFile = Pixels(
        [](HDC dc, const void* p) { DrawIconEx(dc, 0, 0, *static_cast<const HICON*>(p), 16, 16, 0, nullptr, DI_NORMAL); },
        &icon);
    DestroyIcon(icon);
    EXPECT_EQ(fromList, fromFile);

    // The version strings of the file, characters outside GBK included.
    ListSetCurrentRow(ui.进程列表, row);
    ClickToolbarButton(ui.进程工具条, 1);  // the NT family's version view
    Pump();
    std::vector<std::pair<std::string, std::string>> shown;
    for (int r = 0; r < ListRowCount(ui.超级列表框); ++r)
        shown.emplace_back(ListText(ui.超级列表框, r, 0), ListText(ui.超级列表框, r, 1));
    const std::vector<std::pair<std::string, std::string>> want = {{"公司", "한국 Привет 公司"},
                                                                   {"描述", "유니코드 테스트"}};
    for (const auto& w : want)
        EXPECT_NE(std::find(shown.begin(), shown.end(), w), shown.end()) << w.first << "：" << w.second;

    // The module loaded from the folder: its path and its size from the file.
    ClickToolbarButton(ui.进程工具条, 0);
    Pump();
    int moduleRow = -1;
    for (int r = 0; r < ListRowCount(ui.超级列表框); ++r)
        if (SamePathIgnoringCase(ListText(ui.超级列表框, r, 0), folder.module())) moduleRow = r;
    ASSERT_GE(moduleRow, 0) << "the module in the folder is listed with its real path";
    EXPECT_EQ(ListText(ui.超级列表框, moduleRow, 1),
              FormatByteSize(static_cast<std::int64_t>(FileSize(folder.module()))));
}

// The properties view reads the path, the command line and the folder across
// the process boundary and the wide calls; the row's copy keeps the path whole
// in the clipboard's Unicode form.
TEST_F(UnicodePath, PropertiesAndCopyShowEveryCharacter) {
    const std::string args = "인자 \xF0\x9F\x98\x80 Привет 中文";
    FixtureProcess program(folder.exe(), args, folder.folder());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.WaitReady());
    const int row = SelectProcess(program.pid());
    ASSERT_GE(row, 0);
    auto shown = ShowProperties();
    EXPECT_TRUE(SamePathIgnoringCase(shown["映像路径"], folder.exe())) << shown["映像路径"];
    EXPECT_EQ(shown["命令行"], "\"" + folder.exe() + "\" " + args) << shown["命令行"];
    std::string folderShown = shown["当前目录"];
    if (!folderShown.empty() && folderShown.back() == '\\') folderShown.pop_back();
    EXPECT_TRUE(SamePathIgnoringCase(folderShown, folder.folder())) << shown["当前目录"];

    ASSERT_EQ(ListCurrentRow(ui.进程列表), row);
    CopySelectedProcessRow();
    const std::string copied = ClipboardUnicode();
    const std::string firstCell = copied.substr(0, copied.find('\t'));
    EXPECT_TRUE(SamePathIgnoringCase(firstCell, folder.exe())) << copied;
    EXPECT_EQ(firstCell, ListText(ui.进程列表, row, 0));
}

// The module finder reads the modules' paths wide: a name made of characters
// outside GBK, typed into its box, finds the fixture and that module's row.
TEST_F(UnicodePath, ModuleFinderMatchesAModuleNameBeyondGbk) {
    FixtureProcess program(folder.exe());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.WaitReady());
    const int row = SelectProcess(program.pid());
    ASSERT_GE(row, 0);
    ListSetCurrentRow(ui.进程列表, row == 0 ? 1 : 0);
    OpenModuleFinder();
    HWND finder = ModuleFinderWindow();
    ASSERT_NE(finder, nullptr);
    HWND edit = FindWindowExA(finder, nullptr, "EDIT", nullptr);
    HWND next = nullptr;
    for (HWND b = FindWindowExA(finder, nullptr, "BUTTON", nullptr); b; b = FindWindowExA(finder, b, "BUTTON", nullptr))
        if (SystemWindowTitle(b) == "查找下一个") next = b;
    ASSERT_TRUE(edit && next);
    // Hangul and an emoji of the module's name, its extension in capitals.
    const std::string typed = "\xF0\x9F\x98\x80한.DLL";
    SetWindowTextW(edit, ToWide(typed).c_str());
    EXPECT_EQ(WindowText(edit), typed);
    SendMessageW(next, BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(ListCurrentRow(ui.进程列表), row);
    const int shownRow = ListCurrentRow(ui.超级列表框);
    ASSERT_GE(shownRow, 0) << "the module's row is current";
    EXPECT_TRUE(SamePathIgnoringCase(ListText(ui.超级列表框, shownRow, 0), folder.module()))
        << ListText(ui.超级列表框, shownRow, 0);
    CloseModuleFinder();

    // A name that only shares a GBK "?" with it finds nothing.
    EXPECT_FALSE(FindNextModule("模块?한.dll"));
}

}  // namespace
