// The find window "查找窗口" and FindNextWindow against the real main window
// and fixture_windows.exe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "window/find_window.h"
#include "window/tree_text.h"
#include "window/window_tree.h"
#include "window_tree_support.h"

namespace {

using namespace tree_support;
namespace fw = fixture_windows;

// Each test gets a fresh main window on tab 1. The fixture_windows.exe process is shared by the
// whole suite. TearDown closes the main window, so the ui handles the find window fills in start
// empty in the next test.
class FindWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { StartWindowsFixture(); }
    static void TearDownTestSuite() { StopWindowsFixture(); }
    void SetUp() override {
        // This stops the test when the fixture's untitled parent window never appeared, so no
        // search is judged against a tree that lacks the fixture windows.
        ASSERT_NE(FixtureWindow(fw::kUntitledParentClass), nullptr) << "fixture_windows.exe did not start";
        ASSERT_NE(StartMainWindow(), nullptr);
        SelectMainTab(1);
    }
    void TearDown() override { CloseMainWindow(); }
};

// The message loop of the program: the find window's keys go through IsDialogMessage.
void PumpAsTheProgram() {
    // PeekMessage with PM_REMOVE drains only what is already queued, so the loop ends once the
    // queue is empty instead of blocking.
    MSG msg;
    while (PeekMessageText(&msg, PM_REMOVE)) {
        // A quit message is skipped rather than ending the loop, so a stray WM_QUIT cannot stop
        // the drain halfway.
        if (msg.message == WM_QUIT) continue;
        // IsDialogMessage gets the first look, so Enter, Esc and Tab in the find window are taken
        // as dialog keys. Only the messages it refuses are translated and dispatched.
        if (ui.查找窗口 && IsDialogMessageText(ui.查找窗口, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageText(&msg);
    }
}

// The box's text is replaced on every call, but the search goes on from the tree's current item,
// so repeated calls with the same text walk down the matches.
void Search(const std::string& text) {
    SetWindowTextStr(ui.窗口标题, text);
    // BM_CLICK is sent, so the button's handler has run by the time SendMessage returns. Pump then
    // clears what it posted.
    SendMessageA(ui.查找窗体, BM_CLICK, 0, 0);
    Pump();
}

void PressEnter(bool throughDialogLoop) {
    PostMessageA(ui.窗口标题, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageA(ui.窗口标题, WM_KEYUP, VK_RETURN, 0xC01C0001);
    // With false, the harness's Pump drains the keys instead of the dialog loop. The test then
    // shows Enter acting as the button whether or not IsDialogMessage sees it.
    if (throughDialogLoop)
        PumpAsTheProgram();
    else
        Pump();
    // A second drain through the program's loop handles whatever the first pass posted in turn.
    PumpAsTheProgram();
}

// Tree positions are compared with the indexes that Matches returns. The item data holds the HWND
// each item was made for.
int CurrentIndex() { return TreeIndexOf(ui.窗口树, TreeCurrentItem(ui.窗口树)); }
HWND CurrentWindow() { return reinterpret_cast<HWND>(TreeItemData(ui.窗口树, TreeCurrentItem(ui.窗口树))); }

// The indexes of the items whose title part holds `text`, case ignored, in tree order.
std::vector<int> Matches(const std::string& text) {
    std::vector<int> out;
    // Only TitlePartOf each item's text is checked, so class names and handle digits never count.
    // This is the rule that OnlyTheTitleIsSearched expects of the program.
    const std::vector<Item> items = ReadTree();
    for (size_t i = 0; i < items.size(); ++i)
        if (ContainsIgnoringCase(TitlePartOf(items[i].text), text)) out.push_back(static_cast<int>(i));
    return out;
}

// The window rectangle, not the client rectangle, is mapped from screen coordinates into
// `parent`'s client area. Passing 2 as the count maps both corners.
RECT ClientRectIn(HWND control, HWND parent) {
    RECT rc{};
    GetWindowRect(control, &rc);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

TEST_F(FindWindowTest, OpensWithItsControlsAndTheFocusInTheTitleBox) {
    ChooseMenu(CmdFind);
    ASSERT_NE(ui.查找窗口, nullptr);
    EXPECT_TRUE(IsWindowVisible(ui.查找窗口));
    EXPECT_EQ(WindowText(ui.查找窗口), "查找窗口");
    EXPECT_EQ(GetWindow(ui.查找窗口, GW_OWNER), ui.主窗口);
    RECT outer{};
    GetWindowRect(ui.查找窗口, &outer);
    // The outer rectangle is in screen coordinates, with its top-left at (50,50) and a size of
    // 350×115. The children below are checked relative to the find window's client area.
    EXPECT_EQ(outer.left, 50);
    EXPECT_EQ(outer.top, 50);
    EXPECT_EQ(outer.right - outer.left, 350);
    EXPECT_EQ(outer.bottom - outer.top, 115);
    struct Expect { HWND control; const char* text; int x, y, w, h; };
    // The label has no ui handle, so it is taken as the child at the top of the z-order.
    HWND label = GetWindow(ui.查找窗口, GW_CHILD);
    const Expect expect[] = {
        {label, "窗口标题：", 30, 26, 60, 16},
        {ui.窗口标题, "", 96, 24, 200, 20},
        {ui.查找窗体, "向下查找[&F]", 157, 54, 80, 24},
        {ui.查找取消, "取消[&N]", 247, 54, 80, 24},
    };
    for (const Expect& e : expect) {
        ASSERT_NE(e.control, nullptr) << e.text;
        EXPECT_EQ(GetParent(e.control), ui.查找窗口);
        EXPECT_EQ(WindowText(e.control), e.text);
        RECT rc = ClientRectIn(e.control, ui.查找窗口);
        EXPECT_EQ(rc.left, e.x) << e.text;
        EXPECT_EQ(rc.top, e.y) << e.text;
        EXPECT_EQ(rc.right - rc.left, e.w) << e.text;
        EXPECT_EQ(rc.bottom - rc.top, e.h) << e.text;
        // WM_GETFONT must return the shared ui.字体 for all four controls.
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(e.control, WM_GETFONT, 0, 0)), ui.字体) << e.text;
    }
    EXPECT_EQ(GetFocus(), ui.窗口标题);
}

TEST_F(FindWindowTest, ASecondOpenBringsTheOpenOneToTheFront) {
    // The first open goes through the toolbar's button 9 and the second through the menu, so both
    // routes must reach the same window.
    ClickToolbarButton(ui.主工具条, 9);
    HWND first = ui.查找窗口;
    ASSERT_NE(first, nullptr);
    SetWindowTextStr(ui.窗口标题, "kept");
    SetFocus(ui.窗口树);
    ChooseMenu(CmdFind);
    EXPECT_EQ(ui.查找窗口, first);
    EXPECT_EQ(WindowText(ui.窗口标题), "kept");
    EXPECT_EQ(GetFocus(), ui.窗口标题);
    int count = 0;
    // All top-level windows are walked through the desktop's children, but only this thread's
    // windows are counted. A same-titled window in another process cannot raise the count.
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char cls[64] = {};
        GetClassNameA(w, cls, sizeof cls);
        if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId() && WindowText(w) == "查找窗口") ++count;
    }
    EXPECT_EQ(count, 1);
}

TEST_F(FindWindowTest, CancelClosesAndForgetsTheText) {
    OpenFindWindow();
    HWND window = ui.查找窗口;
    SetWindowTextStr(ui.窗口标题, "typed");
    // Cancel destroys the window and clears all four ui handles. Reopening then shows an empty
    // box, so the typed text is not kept.
    SendMessageA(ui.查找取消, BM_CLICK, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(ui.查找窗口, nullptr);
    EXPECT_EQ(ui.窗口标题, nullptr);
    EXPECT_EQ(ui.查找窗体, nullptr);
    EXPECT_EQ(ui.查找取消, nullptr);
    OpenFindWindow();
    ASSERT_NE(ui.查找窗口, nullptr);
    EXPECT_EQ(WindowText(ui.窗口标题), "");
}

TEST_F(FindWindowTest, ClosesWithTheMainWindow) {
    OpenFindWindow();
    HWND window = ui.查找窗口;
    // The find window is owned by the main window (checked in OpensWithItsControls...), so it goes
    // away with it.
    CloseMainWindow();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(ui.查找窗口, nullptr);
    // TearDown calls CloseMainWindow, so a main window must exist again.
    ASSERT_NE(StartMainWindow(), nullptr);  // for TearDown
}

TEST_F(FindWindowTest, LetterCaseIsIgnored) {
    OpenFindWindow();
    // The lower-case text finds the mixed-case title. After a hit the focus goes to the tree while
    // the find window stays open.
    Search("twfixture mixed CASE title");
    EXPECT_EQ(CurrentWindow(), FixtureWindow(fw::kMixedClass));
    EXPECT_EQ(GetFocus(), ui.窗口树);
    EXPECT_NE(ui.查找窗口, nullptr) << "the find window stays open";
}

TEST_F(FindWindowTest, EachSearchGoesOnBelowTheLastMatch) {
    OpenFindWindow();
    const std::vector<int> matches = Matches("twfixture");
    ASSERT_GE(matches.size(), 3u);  // main, child, mixed
    TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 0));
    for (int expected : matches) {
        Search("twfixture");
        EXPECT_EQ(CurrentIndex(), expected);
    }
    // Past the last match: nothing found, the selection stays, the tree has the focus.
    SetFocus(ui.窗口标题);
    Search("twfixture");
    EXPECT_EQ(CurrentIndex(), matches.back());
    EXPECT_EQ(GetFocus(), ui.窗口树);
}

TEST_F(FindWindowTest, NothingFoundLeavesTheSelection) {
    OpenFindWindow();
    HTREEITEM start = TreeItemAt(ui.窗口树, 3);
    TreeSetCurrentItem(ui.窗口树, start);
    Search("zz no such title zz");
    EXPECT_EQ(TreeCurrentItem(ui.窗口树), start);
    EXPECT_EQ(GetFocus(), ui.窗口树);
    // From the last item there is nothing below.
    HTREEITEM last = TreeItemAt(ui.窗口树, TreeItemCount(ui.窗口树) - 1);
    TreeSetCurrentItem(ui.窗口树, last);
    // The text matches items above the last one, yet nothing is found. The search does not wrap
    // around to the top.
    Search("TwFixture");
    EXPECT_EQ(TreeCurrentItem(ui.窗口树), last);
}

TEST_F(FindWindowTest, OnlyTheTitleIsSearched) {
    OpenFindWindow();
    HWND quote = FixtureWindow(fw::kQuoteClass);
    const char* absent[] = {
        "TwQuoteTail",          // after the quote inside the title
        "TwFixtureEmpty",       // a class name
        "TwFixtureUntitled",    // a class name
        ":TwFixture",           // the colon before the class
    };
    for (const char* text : absent) {
        TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 0));
        Search(text);
        EXPECT_EQ(CurrentIndex(), 0) << text;
    }
    // The handle digits of a window.
    TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 0));
    // The handle digits appear in the item's text, but no title part holds them. They must
    // therefore find nothing.
    ASSERT_TRUE(Matches(Hex8(quote)).empty());
    Search(Hex8(quote));
    EXPECT_EQ(CurrentIndex(), 0);
    // The part before the quote is found.
    Search("twquotehead");
    EXPECT_EQ(CurrentWindow(), quote);
}

TEST_F(FindWindowTest, WithoutASelectionTheSearchStartsAtTheFirstItem) {
    OpenFindWindow();
    SetWindowTextStr(ui.窗口标题, "TwFixture");
    // TreeView_SelectItem with nullptr clears the selection, which is the case this test is about.
    TreeView_SelectItem(ui.窗口树, nullptr);
    ASSERT_EQ(TreeCurrentItem(ui.窗口树), nullptr);
    SendMessageA(ui.查找窗体, BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(CurrentIndex(), Matches("TwFixture").front());
}

TEST_F(FindWindowTest, AnEmptyTextFindsNothing) {
    OpenFindWindow();
    TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 2));
    // Even an empty text moves the focus to the tree, while the selection at index 2 stays.
    Search("");
    EXPECT_EQ(CurrentIndex(), 2);
    EXPECT_EQ(GetFocus(), ui.窗口树);
}

TEST_F(FindWindowTest, EnterInTheTitleBoxActsAsTheButton) {
    OpenFindWindow();
    const std::vector<int> matches = Matches("TwFixture");
    ASSERT_GE(matches.size(), 3u);
    for (bool dialogLoop : {true, false}) {
        TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 0));
        SetWindowTextStr(ui.窗口标题, "TwFixture");
        for (size_t k = 0; k < 2; ++k) {
            SetFocus(ui.窗口标题);
            PressEnter(dialogLoop);
            EXPECT_EQ(CurrentIndex(), matches[k]) << "dialog loop " << dialogLoop;
            EXPECT_EQ(GetFocus(), ui.窗口树);
        }
        // Had Enter reached the edit box as a character, the text would have changed. It also must
        // not close the find window.
        EXPECT_EQ(WindowText(ui.窗口标题), "TwFixture") << "Enter is consumed";
        EXPECT_NE(ui.查找窗口, nullptr);
    }
    // Other characters reach the edit box.
    SetFocus(ui.窗口标题);
    // The caret is put at offset 9, the end of "TwFixture" (9 characters), so the posted 'x'
    // appends and gives "TwFixturex".
    SendMessageA(ui.窗口标题, EM_SETSEL, 9, 9);
    PostMessageA(ui.窗口标题, WM_CHAR, 'x', 0);
    PumpAsTheProgram();
    EXPECT_EQ(WindowText(ui.窗口标题), "TwFixturex");
}

TEST_F(FindWindowTest, EscapeClosesTheFindWindow) {
    OpenFindWindow();
    HWND window = ui.查找窗口;
    PostMessageA(ui.窗口标题, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    // IsDialogMessage turns Esc into the cancel command, which destroys the find window and clears
    // ui.查找窗口.
    PumpAsTheProgram();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(ui.查找窗口, nullptr);
}

TEST_F(FindWindowTest, AWindowGoneSinceTheRefreshCanBeSelected) {
    // The popup lives in this thread only long enough to be read by the refresh. Its item keeps
    // the old handle after DestroyWindow, and the search must still select that item.
    HWND gone = CreateWindowExA(0, "STATIC", "TwGoneAfterRefresh", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(gone, nullptr);
    RefreshWindowTree();
    DestroyWindow(gone);
    OpenFindWindow();
    Search("twgoneafterrefresh");
    EXPECT_EQ(CurrentWindow(), gone);
    EXPECT_FALSE(IsWindow(gone));
}

TEST_F(FindWindowTest, AHungWindowIsFound) {
    FixtureProcess hung("fixture_hung.exe");
    HWND window = WaitForHungWindow(hung);
    ASSERT_NE(window, nullptr);
    RefreshWindowTree();
    OpenFindWindow();
    TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 0));
    // Earlier fixture_hung windows may still be going away: go to this one.
    while (CurrentWindow() != window) {
        HTREEITEM before = TreeCurrentItem(ui.窗口树);
        Search("无响应");
        ASSERT_NE(TreeCurrentItem(ui.窗口树), before) << "not found";
    }
    // The next match below the hung window is expected to be its first child.
    Search("twhung");
    EXPECT_EQ(CurrentWindow(), GetWindow(window, GW_CHILD)) << TreeItemText(ui.窗口树, TreeCurrentItem(ui.窗口树));
}

TEST_F(FindWindowTest, LongTitlesAreSearchedToTheirEnd) {
    OpenFindWindow();
    const std::string huge = fw::HugeTitle();
    TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 0));
    // Only the last 40 bytes of the huge title are searched for, so a title cut short anywhere
    // before its end would find nothing.
    Search(huge.substr(huge.size() - 40));
    EXPECT_EQ(CurrentWindow(), FixtureWindow(fw::kHugeClass));
}

}  // namespace
