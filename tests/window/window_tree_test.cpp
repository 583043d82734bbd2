// The window tree against the real main window, fixture_windows.exe and
// fixture_hung.exe: item texts, order, parentItems, the expand/collapse
// toggle and the untitled filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "text/format.h"
#include "window/tree_text.h"
#include "window/window_tree.h"
#include "window_tree_support.h"

namespace {

using namespace tree_support;
namespace fw = fixture_windows;

const char kFilterCaption[] = "过滤无标题窗体";
const char kUnfilterCaption[] = "取消过滤无标题窗体";

class WindowTree : public testing::Test {
protected:
    static void SetUpTestSuite() { StartWindowsFixture(); }
    static void TearDownTestSuite() { StopWindowsFixture(); }
    void SetUp() override {
        ASSERT_NE(FixtureWindow(fw::kUntitledParentClass), nullptr) << "fixture_windows.exe did not start";
        ASSERT_NE(StartMainWindow(), nullptr);
    }
    void TearDown() override { CloseMainWindow(); }
};

// The windows of the desktop walked as the tree is built: (window, parent index) in
// depth-first order, and the indexes of the windows that have a child.
struct Walk {
    std::vector<std::pair<HWND, int>> order;
    std::vector<std::int32_t> parents;
    void Add(HWND w, int parent) {
        for (; w; w = GetWindow(w, GW_HWNDNEXT)) {
            int n = static_cast<int>(order.size());
            order.push_back({w, parent});
            if (HWND child = GetWindow(w, GW_CHILD)) {
                parents.push_back(n);
                Add(child, n);
            }
        }
    }
};

std::string Status0() { return StatusText(ui.状态条1, 0); }

TEST_F(WindowTree, ItemTextsOfTheFixtureWindows) {
    ChooseMenu(CmdWindowRefresh);
    const std::vector<Item> items = ReadTree();
    HWND main = FixtureWindow(fw::kMainClass);
    HWND child = FindWindowExA(main, nullptr, fw::kChildClass, nullptr);
    HWND parent = FixtureWindow(fw::kUntitledParentClass);
    ASSERT_TRUE(main && child && parent);
    struct Case { HWND window; std::string title; std::string cls; };
    const Case cases[] = {
        {main, fw::kMainTitle, fw::kMainClass},
        {child, fw::kChildTitle, fw::kChildClass},
        {FixtureWindow(fw::kQuoteClass), fw::kQuoteTitle, fw::kQuoteClass},
        {FixtureWindow(fw::kEmptyClass), "", fw::kEmptyClass},
        {FixtureWindow(fw::kQuoteNameClass), "", fw::kQuoteNameClass},
        {FixtureWindow(fw::kMixedClass), fw::kMixedTitle, fw::kMixedClass},
        {FixtureWindow(fw::kLongClass), fw::LongTitle(300), fw::kLongClass},
        {FixtureWindow(fw::kHugeClass), fw::HugeTitle(), fw::kHugeClass},
        {parent, "", fw::kUntitledParentClass},
        {GetWindow(parent, GW_CHILD), "", fw::kUntitledChildClass},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.window, nullptr) << c.cls;
        int i = IndexOfWindow(items, c.window);
        ASSERT_GE(i, 0) << c.cls;
        EXPECT_TRUE(SameText(items[i].text, ExpectedText(c.window, c.title, c.cls))) << c.cls;
    }
    // The empty title: the closing quote at position 11.
    const std::string& empty = items[IndexOfWindow(items, FixtureWindow(fw::kEmptyClass))].text;
    EXPECT_EQ(empty.rfind('"'), 10u);
    EXPECT_TRUE(IsUntitledItemText(empty));
    // Bytes that are no valid GBK: the title as the system hands it back, not altered further.
    HWND bad = FixtureWindow(fw::kBadGbkClass);
    const std::string title = SystemWindowTitle(bad);
    int i = IndexOfWindow(items, bad);
    ASSERT_GE(i, 0);
    EXPECT_EQ(items[i].text, ExpectedText(bad, title, fw::kBadGbkClass));
    EXPECT_EQ(title.substr(0, 8), "TwBadGbk");
    // The child hangs under its parent.
    EXPECT_EQ(items[IndexOfWindow(items, child)].parent, IndexOfWindow(items, main));
}

TEST_F(WindowTree, OrderAndParentItemsFollowTheWindowWalk) {
    RefreshWindowTree();
    Walk walk;
    walk.Add(GetDesktopWindow(), -1);
    const std::vector<Item> items = ReadTree();
    ASSERT_EQ(items.size(), walk.order.size());
    for (size_t i = 0; i < items.size(); ++i) {
        ASSERT_EQ(items[i].window, walk.order[i].first) << "item " << i;
        ASSERT_EQ(items[i].parent, walk.order[i].second) << "item " << i;
    }
    const std::vector<std::int32_t>& parentItems = appState().parentItems;
    EXPECT_EQ(parentItems, walk.parents);
    EXPECT_TRUE(std::is_sorted(parentItems.begin(), parentItems.end()));
    ASSERT_FALSE(parentItems.empty());
    EXPECT_EQ(parentItems.front(), 0);
    // Exactly the items that have children.
    std::vector<std::int32_t> withChildren;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].hasChildren) withChildren.push_back(static_cast<std::int32_t>(i));
    EXPECT_EQ(parentItems, withChildren);
    // Item data is the window handle; the text starts with its eight digits.
    for (const Item& item : items) EXPECT_EQ(item.text.substr(0, 8), Hex8(item.window));
}

// The tree is built at start-up, before the window detail panel exists. The
// first switch to the "窗体" tab builds the panel, and the tree then lists the
// panel's windows where a rebuild would, under the page's item after the tree's
// own, with parentItems to match; every other item stays as it was, and the
// panel is listed once. (The rest of the desktop is compared with the tree as
// it was, not walked again: other programs' windows come and go meanwhile.)
TEST_F(WindowTree, TheFirstSwitchListsThePanelsWindowsAsARebuildWould) {
    ASSERT_EQ(ui.选择夹3, nullptr);
    const std::vector<Item> atStart = ReadTree();
    const std::vector<std::int32_t> parentsAtStart = appState().parentItems;
    const int page = IndexOfWindow(atStart, ui.窗体页);
    ASSERT_GE(page, 0);
    ASSERT_EQ(IndexOfWindow(atStart, ui.窗口树), page + 1);
    // Where a rebuild lists the panel: after the last item below the page.
    auto below = [&](int i, int ancestor) {
        for (int up = atStart[static_cast<size_t>(i)].parent; up >= 0; up = atStart[static_cast<size_t>(up)].parent)
            if (up == ancestor) return true;
        return false;
    };
    int at = page + 1;
    while (at < static_cast<int>(atStart.size()) && below(at, page)) ++at;

    SelectMainTab(1);
    ASSERT_NE(ui.选择夹3, nullptr);
    Walk panel;
    panel.Add(ui.选择夹3, -1);
    const int n = static_cast<int>(panel.order.size());
    ASSERT_GT(n, 50);
    std::vector<std::pair<HWND, int>> expected;
    auto moved = [&](int index) { return index >= at ? index + n : index; };
    for (int i = 0; i < at; ++i) expected.push_back({atStart[static_cast<size_t>(i)].window, atStart[static_cast<size_t>(i)].parent});
    for (const auto& p : panel.order) expected.push_back({p.first, p.second < 0 ? page : p.second + at});
    for (size_t i = static_cast<size_t>(at); i < atStart.size(); ++i)
        expected.push_back({atStart[i].window, moved(atStart[i].parent)});
    std::vector<std::int32_t> expectedParents;
    for (std::int32_t i : parentsAtStart) expectedParents.push_back(moved(i));
    for (std::int32_t i : panel.parents) expectedParents.push_back(i + at);
    std::sort(expectedParents.begin(), expectedParents.end());

    for (int again = 0; again < 2; ++again) {
        const std::vector<Item> items = ReadTree();
        ASSERT_EQ(items.size(), expected.size()) << "switch " << again;
        for (size_t i = 0; i < items.size(); ++i) {
            ASSERT_EQ(items[i].window, expected[i].first) << "item " << i;
            ASSERT_EQ(items[i].parent, expected[i].second) << "item " << i;
            // The panel's items read as a rebuild reads them; the others unchanged.
            const int before = static_cast<int>(i) < at ? static_cast<int>(i) : static_cast<int>(i) - n;
            if (static_cast<int>(i) >= at && static_cast<int>(i) < at + n) {
                EXPECT_EQ(items[i].text, WindowItemText(items[i].window)) << "item " << i;
                EXPECT_FALSE(items[i].expanded) << "item " << i;
            } else {
                EXPECT_EQ(items[i].text, atStart[static_cast<size_t>(before)].text) << "item " << i;
                EXPECT_EQ(items[i].expanded, atStart[static_cast<size_t>(before)].expanded) << "item " << i;
            }
        }
        EXPECT_EQ(appState().parentItems, expectedParents);
        SelectMainTab(0);
        SelectMainTab(1);
    }
}

// Where the count of the start-up tree is still shown (as when the process
// list is empty and no module total followed it), the first switch, which
// adds the panel's windows to the tree, shows the tree's new count; any other
// text there stays.
TEST_F(WindowTree, TheCountShownAfterTheFirstSwitchIsTheTreesCount) {
    ASSERT_EQ(ui.选择夹3, nullptr);
    RefreshWindowTree();  // the tree's count written last, as at a start-up with no process rows
    const int atStart = TreeItemCount(ui.窗口树);
    ASSERT_EQ(Status0(), " 窗口数：" + FormatDecimal(atStart));
    SelectMainTab(1);
    ASSERT_NE(ui.选择夹3, nullptr);
    const int now = TreeItemCount(ui.窗口树);
    EXPECT_GT(now, atStart + 50) << "the panel's windows were added";
    EXPECT_EQ(Status0(), " 窗口数：" + FormatDecimal(now));
    EXPECT_EQ(static_cast<int>(ReadTree().size()), now);
}

TEST_F(WindowTree, TheFirstSwitchLeavesAnotherStatusText) {
    ASSERT_EQ(ui.选择夹3, nullptr);
    const std::string shown = Status0();
    ASSERT_EQ(shown.rfind(" 模块合计大小：", 0), 0u) << "the module total follows the tree at start-up: "
                                                  << shown;
    SelectMainTab(1);
    ASSERT_NE(ui.选择夹3, nullptr);
    EXPECT_EQ(Status0(), shown);
}

TEST_F(WindowTree, AfterARefreshOnlyTheDesktopIsExpanded) {
    ChooseMenu(CmdWindowRefresh);
    const std::vector<Item> items = ReadTree();
    ASSERT_GT(items.size(), 10u);
    EXPECT_EQ(items[0].window, GetDesktopWindow());
    EXPECT_EQ(items[0].parent, -1);
    EXPECT_EQ(TreeView_GetNextSibling(ui.窗口树, items[0].handle), nullptr) << "the desktop is the only root item";
    EXPECT_TRUE(items[0].expanded);
    for (size_t i = 1; i < items.size(); ++i) EXPECT_FALSE(items[i].expanded) << items[i].text;
    EXPECT_EQ(Status0(), " 窗口数：" + FormatDecimal(static_cast<long long>(items.size())));
    EXPECT_EQ(TreeItemCount(ui.窗口树), static_cast<int>(items.size()));
}

TEST_F(WindowTree, TheTreeIsBuiltAtStartUp) {
    const std::vector<Item> items = ReadTree();
    EXPECT_GE(IndexOfWindow(items, FixtureWindow(fw::kMixedClass)), 0);
    EXPECT_TRUE(items[0].expanded);
}

TEST_F(WindowTree, ToolbarRefreshRebuildsOnTheWindowsTab) {
    SelectMainTab(1);
    HWND extra = CreateWindowExA(0, "STATIC", "TwTreeLateWindow", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr,
                                 nullptr);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(IndexOfWindow(ReadTree(), extra), -1);
    ClickToolbarButton(ui.主工具条, 1);
    const std::vector<Item> items = ReadTree();
    int i = IndexOfWindow(items, extra);
    ASSERT_GE(i, 0);
    EXPECT_EQ(items[i].text, ExpectedText(extra, "TwTreeLateWindow", "Static"));
    DestroyWindow(extra);
}

void ExpectToggleButton(const char* caption, const char* tooltip) {
    EXPECT_EQ(ToolbarButtonCount(ui.主工具条), 14);
    EXPECT_EQ(ToolbarCaption(ui.主工具条, 11), caption);
    EXPECT_EQ(ToolbarTooltip(ui.主工具条, 11), tooltip);
    EXPECT_EQ(ToolbarImage(ui.主工具条, 11), 6);
    EXPECT_TRUE(ToolbarIsEnabled(ui.主工具条, 11));
    EXPECT_FALSE(ToolbarIsChecked(ui.主工具条, 11));
    EXPECT_EQ(ToolbarIndexOfCommand(ui.主工具条, MainToolbarCmdBase + 11), 11);
    TBBUTTON b{};
    SendMessageA(ui.主工具条, TB_GETBUTTON, 11, reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(b.fsStyle & (BTNS_CHECK | BTNS_SEP), 0);
}

TEST_F(WindowTree, ToggleExpandsEveryParentThenCollapsesToTheTopLevel) {
    SelectMainTab(1);
    ExpectToggleButton("展开", "树型展开");
    ClickToolbarButton(ui.主工具条, 11);
    ExpectToggleButton("收缩", "树型收缩");
    std::vector<Item> items = ReadTree();
    const std::vector<std::int32_t> parents = appState().parentItems;
    for (std::int32_t p : parents) EXPECT_TRUE(items[p].expanded) << p;
    EXPECT_TRUE(items[IndexOfWindow(items, FixtureWindow(fw::kMainClass))].expanded);

    ClickToolbarButton(ui.主工具条, 11);
    ExpectToggleButton("展开", "树型展开");
    items = ReadTree();
    EXPECT_TRUE(items[0].expanded);
    for (size_t i = 1; i < items.size(); ++i) EXPECT_FALSE(items[i].expanded) << i;
}

TEST_F(WindowTree, ARefreshKeepsTheToggleCaption) {
    SelectMainTab(1);
    ClickToolbarButton(ui.主工具条, 11);
    ChooseMenu(CmdWindowRefresh);
    ExpectToggleButton("收缩", "树型收缩");
    std::vector<Item> items = ReadTree();
    for (size_t i = 1; i < items.size(); ++i) EXPECT_FALSE(items[i].expanded) << i;
    // The next click collapses (and expands the desktop) and shows "展开" again.
    ClickToolbarButton(ui.主工具条, 11);
    ExpectToggleButton("展开", "树型展开");
    items = ReadTree();
    EXPECT_TRUE(items[0].expanded);
    for (size_t i = 1; i < items.size(); ++i) EXPECT_FALSE(items[i].expanded) << i;
}

TEST_F(WindowTree, FilterRemovesExactlyTheUntitledLeaves) {
    ChooseMenu(CmdWindowRefresh);
    const std::vector<Item> before = ReadTree();
    const std::vector<std::int32_t> parentsBefore = appState().parentItems;
    // One forward pass: every item is examined before its children, while it still
    // has them, so an item goes exactly when it was a leaf with no title.
    std::vector<HWND> expected;
    for (size_t i = 0; i < before.size(); ++i)
        if (i == 0 || before[i].hasChildren || !IsUntitledItemText(before[i].text)) expected.push_back(before[i].window);
    ASSERT_LT(expected.size(), before.size());

    ChooseMenu(CmdFilterUntitled);
    const std::vector<Item> after = ReadTree();
    std::vector<HWND> left;
    for (const Item& item : after) left.push_back(item.window);
    EXPECT_EQ(left, expected);
    EXPECT_EQ(Status0(), " 无标题窗口数:" + FormatDecimal(static_cast<long long>(after.size())));
    EXPECT_EQ(MenuCaption(ui.窗体管理菜单, CmdFilterUntitled), kUnfilterCaption);
    EXPECT_EQ(appState().parentItems, parentsBefore) << "the filter leaves parentItems alone";

    EXPECT_EQ(IndexOfWindow(after, FixtureWindow(fw::kEmptyClass)), -1);
    EXPECT_GE(IndexOfWindow(after, FixtureWindow(fw::kQuoteNameClass)), 0) << "a quote in the class name";
    EXPECT_GE(IndexOfWindow(after, FixtureWindow(fw::kQuoteClass)), 0);
    EXPECT_GE(IndexOfWindow(after, FixtureWindow(fw::kMixedClass)), 0);
    HWND parent = FixtureWindow(fw::kUntitledParentClass);
    int p = IndexOfWindow(after, parent);
    ASSERT_GE(p, 0) << "an untitled parent stays";
    EXPECT_FALSE(after[p].hasChildren) << "its untitled children went";
    EXPECT_EQ(IndexOfWindow(after, GetWindow(parent, GW_CHILD)), -1);
    EXPECT_EQ(after[0].window, GetDesktopWindow());
}

// Counts the selection changes that 窗口树 reports to its parent.
int selectionChanges = 0;
WNDPROC treeParentProc = nullptr;
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lp);
        if (header->hwndFrom == ui.窗口树 && (header->code == TVN_SELCHANGEDA || header->code == TVN_SELCHANGEDW))
            ++selectionChanges;
    }
    return CallWindowProcA(treeParentProc, hwnd, msg, wp, lp);
}

TEST_F(WindowTree, FilterWithASelectedUntitledItemMovesTheSelectionOnce) {
    // A window of this thread with runs of untitled leaves among its children,
    // in this order: A, 5 untitled, B, 3 untitled, an untitled child with a
    // child of its own, 3 untitled ending the chain.
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TwFilterRuns";
    RegisterClassA(&wc);
    HWND host = CreateWindowExA(0, wc.lpszClassName, "TwFilterRuns host", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                wc.hInstance, nullptr);
    ASSERT_NE(host, nullptr);
    std::vector<HWND> c;
    auto add = [&](HWND parent, const char* title) {
        HWND w = CreateWindowExA(0, wc.lpszClassName, title, WS_CHILD, 0, 0, 4, 4, parent, nullptr, wc.hInstance,
                                 nullptr);
        SetWindowPos(w, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return w;
    };
    c.push_back(add(host, "A"));                              // 0
    for (int i = 0; i < 5; ++i) c.push_back(add(host, ""));  // 1-5
    c.push_back(add(host, "B"));                              // 6
    for (int i = 0; i < 3; ++i) c.push_back(add(host, ""));  // 7-9
    c.push_back(add(host, ""));                               // 10, with a child
    for (int i = 0; i < 3; ++i) c.push_back(add(host, ""));  // 11-13
    HWND grandchild = add(c[10], "");

    ClickToolbarButton(ui.主工具条, 5);  // the "窗体" tab, where the user finds the filter and the panel
    HWND treeParent = GetParent(ui.窗口树);
    treeParentProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(treeParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingProc)));
    struct Case { HWND selected; HWND after; int changes; };
    const Case cases[] = {
        {c[1], c[6], 1},          // head of a run: the titled sibling after it
        {c[3], c[6], 1},          // inside a run
        {c[7], c[10], 1},         // the next sibling that stays has children
        {c[11], host, 1},         // a run that ends the chain: the parent
        {grandchild, c[10], 1},   // an only child: its parent
        {c[0], c[0], 0},          // a titled item stays selected
        {host, host, 0},
        {nullptr, nullptr, 0},    // nothing selected: nothing becomes selected
    };
    for (const Case& k : cases) {
        ChooseMenu(CmdWindowRefresh);
        if (k.selected) {
            const std::vector<Item> items = ReadTree();
            const int at = IndexOfWindow(items, k.selected);
            ASSERT_GE(at, 0);
            TreeSetCurrentItem(ui.窗口树, items[static_cast<size_t>(at)].handle);
        }
        selectionChanges = 0;
        ChooseMenu(CmdFilterUntitled);
        const HTREEITEM current = TreeCurrentItem(ui.窗口树);
        EXPECT_EQ(current ? reinterpret_cast<HWND>(TreeItemData(ui.窗口树, current)) : nullptr, k.after)
            << "case " << (&k - cases);
        EXPECT_EQ(selectionChanges, k.changes) << "case " << (&k - cases);
        if (k.after) {
            EXPECT_EQ(WindowText(ui.窗体句柄), Hex8(k.after)) << "the detail panel shows it";
        }
        ChooseMenu(CmdFilterUntitled);  // cancel: a rebuild
    }
    SetWindowLongPtrA(treeParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(treeParentProc));
    DestroyWindow(host);
}

TEST_F(WindowTree, CancellingTheFilterRebuilds) {
    ChooseMenu(CmdFilterUntitled);
    ASSERT_EQ(IndexOfWindow(ReadTree(), FixtureWindow(fw::kEmptyClass)), -1);
    ChooseMenu(CmdFilterUntitled);
    EXPECT_EQ(MenuCaption(ui.窗体管理菜单, CmdFilterUntitled), kFilterCaption);
    const std::vector<Item> items = ReadTree();
    EXPECT_GE(IndexOfWindow(items, FixtureWindow(fw::kEmptyClass)), 0);
    EXPECT_EQ(Status0(), " 窗口数：" + FormatDecimal(static_cast<long long>(items.size())));
}

TEST_F(WindowTree, ARefreshKeepsTheFilterCaption) {
    ChooseMenu(CmdFilterUntitled);
    ChooseMenu(CmdWindowRefresh);
    EXPECT_EQ(MenuCaption(ui.窗体管理菜单, CmdFilterUntitled), kUnfilterCaption);
    EXPECT_GE(IndexOfWindow(ReadTree(), FixtureWindow(fw::kEmptyClass)), 0);
    EXPECT_TRUE(StartsWith(Status0(), " 窗口数：")) << Status0();
    ChooseMenu(CmdFilterUntitled);
    EXPECT_EQ(MenuCaption(ui.窗体管理菜单, CmdFilterUntitled), kFilterCaption);
    EXPECT_GE(IndexOfWindow(ReadTree(), FixtureWindow(fw::kEmptyClass)), 0);
}

TEST_F(WindowTree, ToggleOnAFilteredTreeSkipsIndexesPastTheEnd) {
    SelectMainTab(1);
    ChooseMenu(CmdFilterUntitled);
    const int count = TreeItemCount(ui.窗口树);
    const std::vector<std::int32_t>& parents = appState().parentItems;
    ASSERT_GE(parents.back(), count) << "the filter should leave indexes past the end";
    ClickToolbarButton(ui.主工具条, 11);
    ExpectToggleButton("收缩", "树型收缩");
    std::vector<Item> items = ReadTree();
    ASSERT_EQ(static_cast<int>(items.size()), count);
    for (std::int32_t p : parents) {
        if (p < count && items[p].hasChildren) {
            EXPECT_TRUE(items[p].expanded) << p;
        }
    }
    ClickToolbarButton(ui.主工具条, 11);
    ExpectToggleButton("展开", "树型展开");
    items = ReadTree();
    EXPECT_TRUE(items[0].expanded);
    for (size_t i = 1; i < items.size(); ++i) EXPECT_FALSE(items[i].expanded) << i;
}

TEST_F(WindowTree, ReadWindowTitleOfOwnForeignAndGoneWindows) {
    EXPECT_EQ(ReadWindowTitle(ui.主窗口), "Tarnwick-Process Brellix 1.6");
    EXPECT_TRUE(SameText(ReadWindowTitle(FixtureWindow(fw::kLongClass)), fw::LongTitle(300)));
    EXPECT_TRUE(SameText(ReadWindowTitle(FixtureWindow(fw::kHugeClass)), fw::HugeTitle()));
    EXPECT_EQ(ReadWindowTitle(FixtureWindow(fw::kEmptyClass)), "");
    HWND gone = CreateWindowExA(0, "STATIC", "gone", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_EQ(ReadWindowTitle(gone), "");
    EXPECT_EQ(ReadWindowTitle(nullptr), "");
}

// A window of another program whose thread has stopped answering messages.
TEST_F(WindowTree, AHungWindowOfAnotherProgram) {
    FixtureProcess hung("fixture_hung.exe");
    ASSERT_TRUE(hung.started());
    HWND window = WaitForHungWindow(hung);
    ASSERT_NE(window, nullptr);
    ChooseMenu(CmdWindowRefresh);
    std::vector<Item> items = ReadTree();
    int i = IndexOfWindow(items, window);
    ASSERT_GE(i, 0);
    // The title is the one the system keeps for the window: no message is sent.
    EXPECT_EQ(items[i].text, ExpectedText(window, "TwHung 无响应窗口", "TwHungWindow"));
    HWND child = GetWindow(window, GW_CHILD);
    int c = IndexOfWindow(items, child);
    ASSERT_GE(c, 0);
    EXPECT_EQ(items[c].parent, i);
    EXPECT_EQ(items[c].text, ExpectedText(child, "TwHung child", "TwHungChild"));
    ChooseMenu(CmdFilterUntitled);
    EXPECT_GE(IndexOfWindow(ReadTree(), window), 0);
    ChooseMenu(CmdFilterUntitled);
    EXPECT_GE(IndexOfWindow(ReadTree(), window), 0);
}

// A window of another thread of this program that has stopped answering.
struct BlockedThread {
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND windows[2] = {};
    HANDLE thread = nullptr;
    static DWORD WINAPI Run(LPVOID p) {
        auto* self = static_cast<BlockedThread*>(p);
        self->windows[0] = CreateWindowExA(0, "STATIC", "TwBlockedOne", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr,
                                           nullptr, nullptr);
        self->windows[1] = CreateWindowExA(0, "STATIC", "TwBlockedTwo", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr,
                                           nullptr, nullptr);
        SetEvent(self->ready);
        WaitForSingleObject(self->release, INFINITE);  // no messages are pumped meanwhile
        DestroyWindow(self->windows[0]);
        DestroyWindow(self->windows[1]);
        return 0;
    }
    BlockedThread() {
        thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
        WaitForSingleObject(ready, 10000);
    }
    ~BlockedThread() {
        SetEvent(release);
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
        CloseHandle(ready);
        CloseHandle(release);
    }
};

TEST_F(WindowTree, AHungWindowOfAnotherThreadGetsAnEmptyTitle) {
    BlockedThread blocked;
    ASSERT_TRUE(blocked.windows[0] && blocked.windows[1]);
    ChooseMenu(CmdWindowRefresh);
    const std::vector<Item> items = ReadTree();
    for (HWND w : blocked.windows) {
        int i = IndexOfWindow(items, w);
        ASSERT_GE(i, 0);
        EXPECT_EQ(items[i].text, ExpectedText(w, "", "Static"));
    }
    EXPECT_EQ(ReadWindowTitle(blocked.windows[0]), "");
}

}  // namespace
