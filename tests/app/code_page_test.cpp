// The program on the ANSI code page it runs under: 936 in the ordinary runs,
// 1252 in the runs made under LANG=en_US.UTF-8 (TW_EXPECT_CODE_PAGE=1252).
// On the NT family its texts are right whatever the code page; the 9x family
// runs only on 936.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "text/system_text.h"

namespace {

UINT ExpectedCodePage() {
    const char* want = std::getenv("TW_EXPECT_CODE_PAGE");
    return want ? static_cast<UINT>(std::atoi(want)) : 936u;
}

TEST(CodePage, TheSystemRunsTheCodePageAskedFor) { EXPECT_EQ(GetACP(), ExpectedCodePage()); }

class CodePageTexts : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(StartMainWindow(), nullptr); }
    void TearDown() override { CloseMainWindow(); }
};

// Read back by the test with the wide functions: the Chinese texts, whatever
// the code page (on the 9x family the code page is 936 and they are read in it).
TEST_F(CodePageTexts, MenusCaptionsColumnsToolbarAndStatusBar) {
    EXPECT_EQ(SystemMenuString(GetMenu(ui.主窗口), 0), "(&M)进程管理");
    EXPECT_EQ(SystemMenuString(ui.进程管理菜单, 0), "刷新(&R)\tCtrl+R");
    EXPECT_EQ(SystemMenuString(ui.进程管理菜单, 4), "使用安全模式");
    EXPECT_EQ(SystemWindowTitle(ui.标签12), "禁止中止");
    EXPECT_EQ(SystemTabCaption(ui.选择夹2, 0), "程序");
    EXPECT_EQ(SystemTabCaption(ui.选择夹2, 1), "窗体");
    EXPECT_EQ(ListColumnTitle(ui.进程列表, 0), "进程名称");
    EXPECT_EQ(ToolbarCaption(ui.主工具条, 1), "刷新");
    EXPECT_EQ(StatusText(ui.状态条1, 1), kCopyrightNotice);
    if (SystemTakesWide()) {
        // The list's column title and a toolbar caption, asked wide by the test itself.
        wchar_t title[64] = {};
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = title;
        column.cchTextMax = 64;
        SendMessageW(ui.进程列表, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        EXPECT_EQ(std::wstring(title), L"进程名称");
        wchar_t caption[64] = {};
        TBBUTTON button{};
        SendMessageW(ui.主工具条, TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&button));
        SendMessageW(ui.主工具条, TB_GETBUTTONTEXTW, button.idCommand, reinterpret_cast<LPARAM>(caption));
        EXPECT_EQ(std::wstring(caption), L"刷新");
        wchar_t window[64] = {};
        GetWindowTextW(ui.标签11, window, 64);
        EXPECT_EQ(std::wstring(window).substr(0, 4), L"进程数:");
    }
}

}  // namespace
