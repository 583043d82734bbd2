// The window picker of main toolbar button 13, driven with the real mouse:
// drags from the button onto the windows of fixture_picker.exe and
// fixture_hung.exe, Esc, releases over the program itself, a plain click.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "../fixtures/fixture_picker.h"
#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "mouse_input.h"
#include "window/window_highlight.h"
#include "window/window_picker.h"
#include "window/window_text.h"
#include "window_tree_support.h"

namespace {

using namespace tree_support;
namespace fp = fixture_picker;

constexpr int kPickButton = 13;
const char kFilterCaption[] = "过滤无标题窗体";
const char kUnfilterCaption[] = "取消过滤无标题窗体";

std::unique_ptr<FixtureProcess>& PickerFixture() {
    static std::unique_ptr<FixtureProcess> fixture;
    return fixture;
}

HWND PickMain() { return WindowOfProcess(PickerFixture() ? PickerFixture()->pid() : 0, fp::kMainClass); }

// The fixture's child of that class and title (the title in UTF-8, looked up
// as the system holds it; nullptr for any title).
HWND PickChild(const char* cls, const char* title) {
    for (HWND w = FindWindowExA(PickMain(), nullptr, cls, nullptr); w; w = FindWindowExA(PickMain(), w, cls, nullptr))
        if (!title || SystemWindowTitle(w) == title) return w;
    return nullptr;
}

std::string ClassOf(HWND w) {
    char buf[256] = {};
    GetClassNameA(w, buf, sizeof buf - 1);
    return buf;
}

// The frame windows of the picker that exist now, and those of them that are visible.
struct Frames {
    std::vector<HWND> all, visible;
};

BOOL CALLBACK CollectFrame(HWND w, LPARAM lp) {
    if (ClassOf(w) == kHighlightFrameClass) {
        auto* f = reinterpret_cast<Frames*>(lp);
        f->all.push_back(w);
        if (IsWindowVisible(w)) f->visible.push_back(w);
    }
    return TRUE;
}

Frames PickFrames() {
    Frames f;
    EnumThreadWindows(GetCurrentThreadId(), CollectFrame, reinterpret_cast<LPARAM>(&f));
    return f;
}

// The rectangle the visible frame windows cover together.
RECT FrameBounds(const Frames& f) {
    RECT bounds{};
    for (HWND w : f.visible) {
        RECT r{};
        GetWindowRect(w, &r);
        if (IsRectEmpty(&bounds))
            bounds = r;
        else
            UnionRect(&bounds, &bounds, &r);
    }
    return bounds;
}

HWND CurrentWindow() { return reinterpret_cast<HWND>(TreeItemData(ui.窗口树, TreeCurrentItem(ui.窗口树))); }

// What a cancelled pick must leave as it was.
struct Seen {
    int tab;
    HWND current;
    int items;
    std::string handleText, classText, status, filterCaption;
    bool operator==(const Seen& o) const {
        return tab == o.tab && current == o.current && items == o.items && handleText == o.handleText &&
               classText == o.classText && status == o.status && filterCaption == o.filterCaption;
    }
};

Seen SeeNow() {
    return Seen{TabCurrent(ui.选择夹2), CurrentWindow(), TreeItemCount(ui.窗口树), WindowText(ui.窗体句柄),
                WindowText(ui.类名), StatusText(ui.状态条1, 0), MenuCaption(ui.窗体管理菜单, CmdFilterUntitled)};
}

// The status text while a window is under the cursor and after its pick: its
// item text, then its process (the fixture's file name and id).
std::string ExpectedStatus(HWND w, const std::string& title, const std::string& cls) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    const char* exe = PickerFixture() && pid == PickerFixture()->pid() ? "fixture_picker.exe" : "fixture_hung.exe";
    return PickStatusText(ExpectedText(w, title, cls), OwnerProcessText(exe, pid, TestIsNt()));
}

HCURSOR Crosshair() { return LoadCursorA(nullptr, IDC_CROSS); }

// The pick is over: no capture, no frame window, the cursor no crosshair, the button up.
void ExpectPickEnded(HCURSOR cursorBefore) {
    EXPECT_FALSE(IsWindowPickActive());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(PickFrames().all.empty()) << "a frame window is left";
    EXPECT_NE(GetCursor(), Crosshair());
    EXPECT_EQ(GetCursor(), cursorBefore);
    const int state = static_cast<int>(
        SendMessageA(ui.主工具条, TB_GETSTATE, MainToolbarCmdBase + kPickButton, 0));
    EXPECT_EQ(state & TBSTATE_PRESSED, 0);
}

class WindowPicker : public testing::Test {
protected:
    static void SetUpTestSuite() {
        PickerFixture().reset(new FixtureProcess("fixture_picker.exe"));
        PickerFixture()->WaitReady();
        PumpUntil([] { return PickChild(fp::kUntitledClass, nullptr) != nullptr; }, 10000);
    }
    static void TearDownTestSuite() { PickerFixture().reset(); }
    void SetUp() override {
        ASSERT_NE(PickChild(fp::kUntitledClass, nullptr), nullptr) << "fixture_picker.exe did not start";
        ASSERT_NE(StartMainWindow(), nullptr);
        SetWindowPos(ui.主窗口, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(ui.主窗口);
        Pump();
        // The cursor as the button shows it, before any pick.
        ASSERT_TRUE(MouseMoveTo(ToolbarButtonCentre(ui.主工具条, kPickButton)));
        cursorBefore_ = GetCursor();
    }
    void TearDown() override { CloseMainWindow(); }

    // Drags from the picker button to `to`; `whileHeld` runs over it with the button down.
    void Drag(POINT to, const std::function<void()>& whileHeld = {}) {
        ASSERT_TRUE(DragWithMouse(ToolbarButtonCentre(ui.主工具条, kPickButton), to, whileHeld));
        PumpUntil([] { return !IsWindowPickActive(); }, 10000);
    }

    // Drags onto `target`'s centre and checks what a pick must show.
    void ExpectPicked(HWND target, const std::string& title, const std::string& cls) {
        ASSERT_NE(target, nullptr);
        Drag(CentreOf(target), [&] {
            EXPECT_TRUE(PumpUntil([&] { return StatusText(ui.状态条1, 0) == ExpectedStatus(target, title, cls); }))
                << StatusText(ui.状态条1, 0);
            EXPECT_TRUE(IsWindowPickActive());
            EXPECT_NE(GetCapture(), nullptr);
            EXPECT_EQ(GetCursor(), Crosshair());
            RECT expected{};
            GetWindowRect(target, &expected);
            const RECT bounds = FrameBounds(PickFrames());
            EXPECT_TRUE(EqualRect(&bounds, &expected)) << "frame " << bounds.left << "," << bounds.top << " "
                                                        << bounds.right << "," << bounds.bottom;
        });
        ExpectPickEnded(cursorBefore_);
        EXPECT_EQ(TabCurrent(ui.选择夹2), 1);
        EXPECT_TRUE(IsWindowVisible(ui.窗口树));
        HTREEITEM item = TreeCurrentItem(ui.窗口树);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(CurrentWindow(), target);
        EXPECT_EQ(GetFocus(), ui.窗口树);
        EXPECT_EQ(TreeItemText(ui.窗口树, item), ExpectedText(target, title, cls));
        for (HTREEITEM up = TreeView_GetParent(ui.窗口树, item); up; up = TreeView_GetParent(ui.窗口树, up))
            EXPECT_TRUE(TreeIsExpanded(ui.窗口树, up));
        RECT shown{};
        EXPECT_TRUE(TreeView_GetItemRect(ui.窗口树, item, &shown, TRUE));
        RECT client{};
        GetClientRect(ui.窗口树, &client);
        EXPECT_TRUE(shown.top >= 0 && shown.bottom <= client.bottom) << "the item is not scrolled into view";
        EXPECT_EQ(WindowText(ui.窗体句柄), Hex8(target));
        EXPECT_EQ(WindowText(ui.类名), cls);
        EXPECT_EQ(StatusText(ui.状态条1, 0), ExpectedStatus(target, title, cls));
    }

    HCURSOR cursorBefore_ = nullptr;
};

TEST_F(WindowPicker, DragOntoAChildSelectsIt) {
    ASSERT_EQ(TabCurrent(ui.选择夹2), 0);
    ExpectPicked(PickChild(fp::kChildClass, nullptr), fp::kChildTitle, fp::kChildClass);
}

// The deepest window that contains the point, the smallest among siblings:
// not the group box above the static, not the parent of a disabled control.
TEST_F(WindowPicker, StaticsAndDisabledControlsArePicked) {
    struct Case { HWND window; const char* title; const char* cls; };
    const Case cases[] = {
        {PickChild("Static", fp::kStaticTitle), fp::kStaticTitle, "Static"},
        {PickChild(fp::kDisabledClass, nullptr), fp::kDisabledTitle, fp::kDisabledClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        ExpectPicked(c.window, c.title, c.cls);
    }
}

// Over an edge of the frame (which lies inside the window outlined), that
// window stays the one picked: the frame itself is never picked.
TEST_F(WindowPicker, TheFrameIsNeverPicked) {
    HWND main = PickMain();
    RECT r{};
    GetWindowRect(main, &r);
    const POINT inside = {r.right - 20, r.bottom - 20};  // the main window's client area, on no child
    const POINT onEdge = {r.right - 2, (r.top + r.bottom) / 2};
    ASSERT_EQ(WindowFromPoint(onEdge), main)
        << "the window's border is no part of it: is Wine waiting for a window manager (X11 Driver, Managed)?";
    ASSERT_TRUE(DragWithMouse(ToolbarButtonCentre(ui.主工具条, kPickButton), inside, [&] {
        ASSERT_TRUE(PumpUntil([&] { return FrameBounds(PickFrames()).right == r.right; }));
        ASSERT_TRUE(MouseMoveTo(onEdge));
        EXPECT_EQ(FrameBounds(PickFrames()).right, r.right);  // the edge is there, and the mouse passes through it
        EXPECT_EQ(WindowFromPoint(onEdge), main);
        EXPECT_EQ(StatusText(ui.状态条1, 0), ExpectedStatus(main, fp::kMainTitle, fp::kMainClass));
    }));
    PumpUntil([] { return !IsWindowPickActive(); }, 10000);
    ExpectPickEnded(cursorBefore_);
    EXPECT_EQ(CurrentWindow(), main);
}

// Shift held at the release picks the top-level window; while Shift is held
// the frame outlines it already.
TEST_F(WindowPicker, ShiftPicksTheTopLevelWindow) {
    HWND main = PickMain();
    HWND child = PickChild(fp::kChildClass, nullptr);
    RECT whole{};
    GetWindowRect(main, &whole);
    ASSERT_TRUE(DragWithMouse(ToolbarButtonCentre(ui.主工具条, kPickButton), CentreOf(child), [&] {
        KeyDown(VK_SHIFT);
        EXPECT_TRUE(PumpUntil([&] {
            const RECT bounds = FrameBounds(PickFrames());
            return EqualRect(&bounds, &whole) != FALSE;
        })) << "the frame does not outline the top-level window";
        EXPECT_EQ(StatusText(ui.状态条1, 0), ExpectedStatus(main, fp::kMainTitle, fp::kMainClass));
    }));
    KeyUp(VK_SHIFT);
    PumpUntil([] { return !IsWindowPickActive(); }, 10000);
    ExpectPickEnded(cursorBefore_);
    EXPECT_EQ(CurrentWindow(), main);
    EXPECT_EQ(StatusText(ui.状态条1, 0), ExpectedStatus(main, fp::kMainTitle, fp::kMainClass));
}

TEST_F(WindowPicker, AWindowCreatedAfterTheLastRefreshIsFound) {
    ASSERT_EQ(PickChild(fp::kLateClass, nullptr), nullptr);
    PostMessageA(PickMain(), fp::kCreateLateMessage, 0, 0);
    ASSERT_TRUE(PumpUntil([] { return PickChild(fp::kLateClass, nullptr) != nullptr; }));
    HWND late = PickChild(fp::kLateClass, nullptr);
    ASSERT_EQ(IndexOfWindow(ReadTree(), late), -1);
    ExpectPicked(late, fp::kLateTitle, fp::kLateClass);
    EXPECT_GE(IndexOfWindow(ReadTree(), late), 0);
    PostMessageA(late, WM_CLOSE, 0, 0);  // the next test sees no late window
    PumpUntil([] { return PickChild(fp::kLateClass, nullptr) == nullptr; });
}

TEST_F(WindowPicker, AnUntitledWindowIsFoundWithTheFilterOn) {
    SelectMainTab(1);
    ChooseMenu(CmdFilterUntitled);
    ASSERT_EQ(MenuCaption(ui.窗体管理菜单, CmdFilterUntitled), kUnfilterCaption);
    HWND untitled = PickChild(fp::kUntitledClass, nullptr);
    ASSERT_EQ(IndexOfWindow(ReadTree(), untitled), -1);
    ExpectPicked(untitled, "", fp::kUntitledClass);
    EXPECT_EQ(MenuCaption(ui.窗体管理菜单, CmdFilterUntitled), kFilterCaption);
}

// A window that has stopped answering: the drag follows it and picks it.
TEST_F(WindowPicker, AHungWindowIsPicked) {
    FixtureProcess hung("fixture_hung.exe", "700 470");
    HWND window = WaitForHungWindow(hung);
    ASSERT_NE(window, nullptr);
    SetWindowPos(ui.主窗口, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump();
    ExpectPicked(GetWindow(window, GW_CHILD), "TwHung child", "TwHungChild");
}

// Esc during the drag, and a release over the program's own tree: nothing changes.
TEST_F(WindowPicker, EscAndOwnWindowsCancel) {
    SelectMainTab(1);
    TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 1));
    const Seen before = SeeNow();
    ASSERT_NE(before.current, nullptr);
    HWND child = PickChild(fp::kChildClass, nullptr);
    struct Case { const char* name; POINT to; bool escape; };
    const Case cases[] = {
        {"Esc", CentreOf(child), true},
        {"own tree", CentreOf(ui.窗口树), false},
        {"own status bar", CentreOf(ui.状态条1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DragWithMouse(ToolbarButtonCentre(ui.主工具条, kPickButton), c.to, [&] {
            if (!c.escape) return;
            EXPECT_TRUE(PumpUntil([&] { return StatusText(ui.状态条1, 0) != before.status; }));
            KeyTap(VK_ESCAPE);
            EXPECT_TRUE(PumpUntil([] { return !IsWindowPickActive(); }));
        }));
        PumpUntil([] { return !IsWindowPickActive(); }, 10000);
        ExpectPickEnded(cursorBefore_);
        EXPECT_TRUE(SeeNow() == before) << StatusText(ui.状态条1, 0);
        ASSERT_TRUE(MouseMoveTo(ToolbarButtonCentre(ui.主工具条, kPickButton)));
    }
}

// Press and release on the button: only the status bar explains the tool.
TEST_F(WindowPicker, APlainClickOnlyExplains) {
    const Seen before = SeeNow();
    MouseLeftDown();
    EXPECT_TRUE(IsWindowPickActive());
    MouseLeftUp();
    PumpUntil([] { return !IsWindowPickActive(); });
    ExpectPickEnded(cursorBefore_);
    Seen after = SeeNow();
    EXPECT_EQ(after.status, kPickUsageText);
    after.status = before.status;
    EXPECT_TRUE(after == before);
}

// With no window of the program focused before the pick, the focus ends in
// the view of the tab shown, not nowhere: a plain click, Esc and a release
// over the program's own window, on each tab.
TEST_F(WindowPicker, WithoutAFocusBeforeThePickTheViewGetsIt) {
    HWND child = PickChild(fp::kChildClass, nullptr);
    ASSERT_NE(child, nullptr);
    struct Case {
        const char* name;
        int tab;
        bool moves;    // false: press and release on the button
        POINT to;
        bool escape;
        HWND focus;
    };
    SelectMainTab(1);  // the panel exists for the cases on tab 1
    const Case cases[] = {
        {"click on tab 0", 0, false, {}, false, ui.进程列表},
        {"Esc on tab 0", 0, true, CentreOf(child), true, ui.进程列表},
        {"own window on tab 1", 1, true, CentreOf(ui.状态条1), false, ui.窗口树},
        {"click on tab 1", 1, false, {}, false, ui.窗口树},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectMainTab(c.tab);
        ASSERT_TRUE(MouseMoveTo(ToolbarButtonCentre(ui.主工具条, kPickButton)));
        SetFocus(nullptr);
        ASSERT_EQ(GetFocus(), nullptr);
        if (c.moves) {
            ASSERT_TRUE(DragWithMouse(ToolbarButtonCentre(ui.主工具条, kPickButton), c.to, [&] {
                if (!c.escape) return;
                EXPECT_TRUE(IsWindowPickActive());
                KeyTap(VK_ESCAPE);
                EXPECT_TRUE(PumpUntil([] { return !IsWindowPickActive(); }));
            }));
        } else {
            MouseLeftDown();
            EXPECT_TRUE(IsWindowPickActive());
            MouseLeftUp();
        }
        PumpUntil([] { return !IsWindowPickActive(); }, 10000);
        ExpectPickEnded(cursorBefore_);
        EXPECT_EQ(TabCurrent(ui.选择夹2), c.tab);
        EXPECT_EQ(GetFocus(), c.focus);
    }
}

// The two entries after button 11, on both tabs.
TEST_F(WindowPicker, TheButtonIsEnabledOnBothTabs) {
    ASSERT_EQ(ToolbarButtonCount(ui.主工具条), 14);
    TBBUTTON b{};
    SendMessageA(ui.主工具条, TB_GETBUTTON, 12, reinterpret_cast<LPARAM>(&b));
    EXPECT_NE(b.fsStyle & BTNS_SEP, 0);
    for (int tab : {0, 1, 0}) {
        SelectMainTab(tab);
        EXPECT_EQ(ToolbarCaption(ui.主工具条, kPickButton), "拾取");
        EXPECT_FALSE(ToolbarTooltip(ui.主工具条, kPickButton).empty());
        EXPECT_EQ(ToolbarImage(ui.主工具条, kPickButton), 7);
        EXPECT_TRUE(ToolbarIsEnabled(ui.主工具条, kPickButton));
    }
    // Button 11 is replaced on every toggle; the picker button keeps its place.
    SelectMainTab(1);
    ClickToolbarButton(ui.主工具条, 11);
    EXPECT_EQ(ToolbarCaption(ui.主工具条, kPickButton), "拾取");
    EXPECT_EQ(ToolbarIndexOfCommand(ui.主工具条, MainToolbarCmdBase + kPickButton), kPickButton);
}

}  // namespace
