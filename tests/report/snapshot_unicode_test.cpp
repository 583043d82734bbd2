// Snapshots of windows titled with text outside GBK, on the NT family: the
// GBK file (the first type of the Save As dialog) writes "?" for each such
// character; the second type, "UTF-8 文本文件 (*.txt)", writes the same report
// in UTF-8 after a byte-order mark, with every character.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../fixtures/fixture_unicode.h"
#include "app/command_routing.h"
#include "app/main_window.h"
#include "app/menus.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "report_support.h"
#include "text/format.h"
#include "text/system_text.h"
#include "window/window_tree.h"

namespace {

namespace fu = fixture_unicode;

HWND WindowOf(DWORD pid, const char* cls) {
    for (HWND w = FindWindowExA(nullptr, nullptr, cls, nullptr); w; w = FindWindowExA(nullptr, w, cls, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid) return w;
    }
    return nullptr;
}

// "窗体N：" and the item text of the window's item, as the report writes it
// (the title given in its GBK or UTF-8 form).
std::string ReportLine(HWND w, const std::string& title, const char* cls) {
    int n = 0;
    HTREEITEM item = TreeItemAt(ui.窗口树, 0);
    for (int i = 1; item; ++i, item = TreeNextItem(ui.窗口树, item))
        if (reinterpret_cast<HWND>(TreeItemData(ui.窗口树, item)) == w) n = i;
    EXPECT_GT(n, 0) << cls;
    const std::string handle = FormatHex8(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(w)));
    return "窗体" + std::to_string(n) + "：" + handle + " \"" + title + "\" :" + cls + "\r\n";
}

class UnicodeSnapshot : public testing::Test {
protected:
    void SetUp() override {
        if (!SystemTakesWide()) GTEST_SKIP() << "the NT family only";
        fixture.reset(new FixtureProcess("fixture_unicode.exe"));
        ASSERT_TRUE(fixture->WaitReady());
        PumpUntil([&] { return WindowOf(fixture->pid(), fu::kCyrillicClass) != nullptr; }, 10000);
        ASSERT_FALSE(folder.path().empty());
        ASSERT_NE(StartMainWindow(), nullptr);
        SelectMainTab(1);
        ChooseMenu(CmdWindowRefresh);
    }
    void TearDown() override {
        if (ui.主窗口) CloseMainWindow();
        fixture.reset();
    }
    // Saves the window snapshot as the file type `type` (0 GBK, 1 UTF-8); its bytes.
    std::string Save(const std::string& name, int type, std::vector<std::string>* filters = nullptr) {
        FileDialogAnswer answer(folder.File(name), IDOK, IDNO, 20000, type);
        ChooseMenu(CmdSaveWindow);
        EXPECT_TRUE(answer.Wait());
        if (filters) *filters = answer.filters;
        bool ok = false;
        std::string bytes = ReadWholeFile(folder.File(name), &ok);
        EXPECT_TRUE(ok) << name;
        return bytes;
    }
    std::unique_ptr<FixtureProcess> fixture;
    TempFolder folder;
};

TEST_F(UnicodeSnapshot, GbkWritesQuestionMarksUtf8WritesEveryCharacter) {
    HWND emoji = WindowOf(fixture->pid(), fu::kEmojiClass);
    HWND hangul = WindowOf(fixture->pid(), fu::kHangulClass);
    HWND cyrillic = WindowOf(fixture->pid(), fu::kCyrillicClass);
    ASSERT_TRUE(emoji && hangul && cyrillic);

    std::vector<std::string> filters;
    const std::string gbk = Save("gbk.txt", 0, &filters);
    EXPECT_EQ(filters, (std::vector<std::string>{"文本文件(*.txt)", "UTF-8 文本文件 (*.txt)"}));
    EXPECT_NE(gbk.compare(0, 3, "\xEF\xBB\xBF"), 0) << "no byte-order mark";
    // One "?" per character GBK cannot hold; Cyrillic, which it holds, stays.
    EXPECT_NE(gbk.find(GbkBytes(ReportLine(emoji, fu::kEmojiTitleInGbk, fu::kEmojiClass))), std::string::npos);
    EXPECT_NE(gbk.find(GbkBytes(ReportLine(hangul, fu::kHangulTitleInGbk, fu::kHangulClass))), std::string::npos);
    EXPECT_NE(gbk.find(GbkBytes(ReportLine(cyrillic, fu::kCyrillicTitle, fu::kCyrillicClass))), std::string::npos);
    EXPECT_EQ(gbk.compare(0, GbkBytes("窗体列表收集时间：").size(), GbkBytes("窗体列表收集时间：")), 0);

    const std::string utf8 = Save("utf8.txt", 1);
    ASSERT_GE(utf8.size(), 3u);
    EXPECT_EQ(utf8.substr(0, 3), "\xEF\xBB\xBF");
    const std::string text = utf8.substr(3);
    EXPECT_EQ(text.compare(0, std::string("窗体列表收集时间：").size(), "窗体列表收集时间："), 0);
    EXPECT_NE(text.find(ReportLine(emoji, fu::kEmojiTitle, fu::kEmojiClass)), std::string::npos);
    EXPECT_NE(text.find(ReportLine(hangul, fu::kHangulTitle, fu::kHangulClass)), std::string::npos);
    EXPECT_NE(text.find(ReportLine(cyrillic, fu::kCyrillicTitle, fu::kCyrillicClass)), std::string::npos);
    // Every line ends in CR LF.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        EXPECT_EQ(text[at - 1], '\r') << at;
}

}  // namespace
