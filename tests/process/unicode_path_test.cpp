// A program in a folder whose name holds characters outside GBK, on the NT
// family: the process list shows its real path, its own icon, and the detail
// views read its version strings and its modules' sizes from the files
// themselves. (The 9x family names files in its code page, where such a
// folder cannot be named; nothing here applies to it.)
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include <string>
#include <vector>

#include "../fixtures/fixture_unicode.h"
#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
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

}  // namespace
