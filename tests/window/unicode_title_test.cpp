// Windows titled with text outside GBK (an emoji, Hangul, Cyrillic) on the NT
// family: the tree, the detail panel and the find window show and match them
// as they are. (The 9x family talks to the system in its code page, where
// such text cannot be; nothing here applies to it.)
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../fixtures/fixture_unicode.h"
#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "text/system_text.h"
#include "window/find_window.h"
#include "window/tree_text.h"
#include "window_tree_support.h"

namespace {

using namespace tree_support;
namespace fu = fixture_unicode;

struct Titled {
    const char* cls;
    const char* title;
    const char* typed;  // a part of the title, as a user would type it
};

const Titled kWindows[] = {
    {fu::kEmojiClass, fu::kEmojiTitle, "\xF0\x9F\x98\x80 表"},
    {fu::kHangulClass, fu::kHangulTitle, "국어 제"},
    {fu::kCyrillicClass, fu::kCyrillicTitle, "вет м"},
};

class UnicodeTitles : public testing::Test {
protected:
    static void SetUpTestSuite() {
        fixture.reset(new FixtureProcess("fixture_unicode.exe"));
        fixture->WaitReady();
        PumpUntil([] { return WindowOfProcess(fixture->pid(), fu::kCyrillicClass) != nullptr; }, 10000);
    }
    static void TearDownTestSuite() { fixture.reset(); }
    void SetUp() override {
        if (!SystemTakesWide()) GTEST_SKIP() << "the NT family only";
        ASSERT_NE(WindowOfProcess(fixture->pid(), fu::kCyrillicClass), nullptr) << "fixture_unicode.exe did not start";
        ASSERT_NE(StartMainWindow(), nullptr);
        SelectMainTab(1);
    }
    void TearDown() override {
        if (ui.主窗口) CloseMainWindow();
    }
    static HWND Window(const char* cls) { return WindowOfProcess(fixture->pid(), cls); }
    static std::unique_ptr<FixtureProcess> fixture;
};

std::unique_ptr<FixtureProcess> UnicodeTitles::fixture;

// The message loop of the program, the find window's keys through IsDialogMessage.
void PumpAsTheProgram() {
    MSG msg;
    while (PeekMessageText(&msg, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        if (ui.查找窗口 && IsDialogMessageText(ui.查找窗口, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageText(&msg);
    }
}

TEST_F(UnicodeTitles, TreeAndDetailPanelShowTheTitleAsItIs) {
    const std::vector<Item> items = ReadTree();
    for (const Titled& t : kWindows) {
        HWND w = Window(t.cls);
        ASSERT_NE(w, nullptr) << t.cls;
        // The system holds the title as the fixture gave it.
        ASSERT_EQ(SystemWindowTitle(w), t.title) << t.cls;
        const int i = IndexOfWindow(items, w);
        ASSERT_GE(i, 0) << t.cls;
        EXPECT_EQ(items[i].text, ExpectedText(w, t.title, t.cls));
        EXPECT_EQ(TitlePartOf(items[i].text), t.title);
        TreeSetCurrentItem(ui.窗口树, items[i].handle);
        Pump();
        EXPECT_EQ(WindowText(ui.文本内容), t.title) << t.cls;
        EXPECT_EQ(WindowText(ui.类名), t.cls);
    }
}

TEST_F(UnicodeTitles, FindFindsThemByTextTypedInTheirScript) {
    for (const Titled& t : kWindows) {
        OpenFindWindow();
        ASSERT_NE(ui.窗口标题, nullptr);
        SetWindowTextStr(ui.窗口标题, "");
        // Typed: each UTF-16 unit as the keyboard delivers it, through the program's loop.
        for (wchar_t unit : ToWide(t.typed)) PostMessageW(ui.窗口标题, WM_CHAR, unit, 1);
        PumpAsTheProgram();
        EXPECT_EQ(WindowText(ui.窗口标题), t.typed) << t.cls;
        TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 0));
        SendMessageA(ui.查找窗体, BM_CLICK, 0, 0);
        Pump();
        EXPECT_EQ(reinterpret_cast<HWND>(TreeItemData(ui.窗口树, TreeCurrentItem(ui.窗口树))), Window(t.cls))
            << t.cls;
    }
    // Part of a character matches nothing: the emoji's last two bytes alone.
    SetWindowTextStr(ui.窗口标题, "TwUni \xF0\x9F");
    TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 0));
    SendMessageA(ui.查找窗体, BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(TreeIndexOf(ui.窗口树, TreeCurrentItem(ui.窗口树)), 0);
}

}  // namespace
