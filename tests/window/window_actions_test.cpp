// The window tools on the "窗体" tab against the windows of
// fixture_window_tools.exe and fixture_hung.exe: the tree's right-click menu
// opened with the real mouse and keyboard, each of its actions read back from
// the system, "定位", and the "更多" tab.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../fixtures/fixture_window_tools.h"
#include "app/main_window.h"
#include "app/toolbar_buttons.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "text/system_text.h"
#include "menu_answer.h"
#include "mouse_input.h"
#include "text/format.h"
#include "window/title_dialog.h"
#include "window/window_actions.h"
#include "window/window_api.h"
#include "window/window_detail.h"
#include "window/window_highlight.h"
#include "window/window_more.h"
#include "window/window_tree.h"
#include "window_tree_support.h"

namespace {

using namespace tree_support;
namespace ft = fixture_window_tools;

// The status texts, each beginning with a space, are compared exactly with part 0 of ui.状态条1.
const char kGoneText[] = " 该窗体已不存在";
const char kTitleHungText[] = " 该窗体未响应，标题未修改";
const char kHungText[] = " 该窗体未响应，已放弃";
const char kFlashHiddenText[] = " 该窗体已隐藏，无法定位";
const char kFlashMinimizedText[] = " 该窗体已最小化，无法定位";
const char kFixtureExe[] = "fixture_window_tools.exe";

// A function-local static lets SetUpTestSuite, SetUp and TearDownTestSuite share one fixture and
// replace it at any time.
std::unique_ptr<FixtureProcess>& ToolsFixture() {
    static std::unique_ptr<FixtureProcess> fixture;
    return fixture;
}

void StartToolsFixture() {
    ToolsFixture().reset(new FixtureProcess(kFixtureExe));
    ToolsFixture()->WaitReady();
    // The owned-class window serves as the readiness signal. The result of PumpUntil is not
    // checked here; SetUp asserts the main window instead.
    PumpUntil([] { return WindowOfProcess(ToolsFixture()->pid(), ft::kOwnedClass) != nullptr; }, 10000);
}

// When no fixture object exists, 0 is passed as the process id, so the lookup never dereferences a
// null pointer.
HWND ToolsWindow(const char* cls) { return WindowOfProcess(ToolsFixture() ? ToolsFixture()->pid() : 0, cls); }
HWND ToolsMain() { return ToolsWindow(ft::kMainClass); }
HWND ToolsChild() { return FindWindowExA(ToolsMain(), nullptr, ft::kChildClass, nullptr); }

std::string ClassOf(HWND w) {
    // The buffer is zeroed, so a failed GetClassNameA yields an empty name.
    char buf[256] = {};
    GetClassNameA(w, buf, sizeof buf - 1);
    return buf;
}

// Another process's window: its text as the system keeps it, read in the family's form.
std::string TitleOf(HWND w) { return SystemWindowTitle(w); }

bool IsTopmost(HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
bool IsLayered(HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & winsys::kExLayered) != 0; }

int Alpha(HWND w) {
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    // -1 is returned when the call fails or the alpha flag is absent. A window layered only with a
    // colour key therefore reads -1, never 0.
    if (!winsys::GetLayeredWindowAttributes(w, &key, &alpha, &flags) || !(flags & winsys::kLayeredAlpha)) return -1;
    return alpha;
}

HWND CurrentWindow() { return reinterpret_cast<HWND>(TreeItemData(ui.窗口树, TreeCurrentItem(ui.窗口树))); }

HTREEITEM ItemOf(HWND w) {
    // The lookup walks every item in tree order and compares item data with `w`, returning nullptr
    // when the window has no item.
    for (HTREEITEM item = TreeItemAt(ui.窗口树, 0); item; item = TreeNextItem(ui.窗口树, item))
        if (reinterpret_cast<HWND>(TreeItemData(ui.窗口树, item)) == w) return item;
    return nullptr;
}

// The centre of an item's text on the screen.
POINT ItemCentre(HTREEITEM item) {
    RECT r{};
    // TRUE asks for the rectangle of the item's text alone. Its centre is mapped to the screen for
    // the real mouse.
    TreeView_GetItemRect(ui.窗口树, item, &r, TRUE);
    POINT pt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(ui.窗口树, &pt);
    return pt;
}

// The clipboard's text in both formats; the Unicode one converted back to GBK.
struct ClipboardTexts {
    std::string ansi, unicode;
};

ClipboardTexts ReadClipboard() {
    ClipboardTexts texts;
    // When the clipboard cannot be opened, both texts stay empty, and the caller's comparisons
    // fail rather than wait.
    if (!OpenClipboard(nullptr)) return texts;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(h))) texts.ansi = FromAnsi(p);  // the code page's bytes
        GlobalUnlock(h);
    }
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (const WCHAR* p = static_cast<const WCHAR*>(GlobalLock(h))) {
            texts.unicode = FromWide(p);
        }
        GlobalUnlock(h);
    }
    CloseClipboard();
    return texts;
}

void ClearClipboard() {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

// The rows of the "更多" list as item → value.
std::map<std::string, std::string> MoreRows() {
    std::map<std::string, std::string> rows;
    // Column 0 is the key and column 1 the value. A repeated name keeps the value of the last row,
    // and the list's order is lost, so order checks use ListText directly.
    for (int r = 0; r < ListRowCount(ui.更多列表); ++r) rows[ListText(ui.更多列表, r, 0)] = ListText(ui.更多列表, r, 1);
    return rows;
}

// ---- the frame, watched as the system shows and hides its edges ----

struct EdgeEvents {
    int shown = 0, hidden = 0;
};
// The hook procedure is a plain callback, so the counts live in globals. SetUp resets them for
// each test.
EdgeEvents edgeEvents;
HHOOK edgeHook = nullptr;

LRESULT CALLBACK WatchEdges(int code, WPARAM wp, LPARAM lp) {
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    // The short-circuit test of HC_ACTION comes before any field of the message is read. Only sent
    // WM_WINDOWPOSCHANGED messages to highlight-frame windows are counted.
    if (code == HC_ACTION && m->message == WM_WINDOWPOSCHANGED && ClassOf(m->hwnd) == kHighlightFrameClass) {
        const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(m->lParam);
        if (pos->flags & SWP_SHOWWINDOW) ++edgeEvents.shown;
        if (pos->flags & SWP_HIDEWINDOW) ++edgeEvents.hidden;
    }
    // Every message is passed on, including the ones counted.
    return CallNextHookEx(edgeHook, code, wp, lp);
}

BOOL CALLBACK CountEdge(HWND w, LPARAM lp) {
    // CountEdge returns TRUE to keep enumerating. EnumThreadWindows lists this thread's non-child
    // windows, so zero means the flash left no frame window behind.
    if (ClassOf(w) == kHighlightFrameClass) ++*reinterpret_cast<int*>(lp);
    return TRUE;
}

int EdgeWindows() {
    int n = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountEdge, reinterpret_cast<LPARAM>(&n));
    return n;
}

// The pixels of a rectangle of the screen.
std::vector<std::uint32_t> ScreenPixels(const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * h);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A negative height gives a top-down DIB, so row 0 of the vector is the rectangle's top row.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    // GdiFlush makes sure the batched BitBlt has written the bits before they are copied.
    GdiFlush();
    if (bits) std::memcpy(pixels.data(), bits, pixels.size() * sizeof(std::uint32_t));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

class WindowTools : public testing::Test {
protected:
    static void SetUpTestSuite() { StartToolsFixture(); }
    static void TearDownTestSuite() { ToolsFixture().reset(); }
    void SetUp() override {
        // A test that closed the fixture's main window would leave the next test without one, so
        // the fixture is started again.
        if (!ToolsMain()) StartToolsFixture();  // a test closed it
        ASSERT_NE(ToolsMain(), nullptr) << "fixture_window_tools.exe did not start";
        ClearClipboard();
        ASSERT_NE(StartMainWindow(), nullptr);
        SelectMainTab(1);
        BringToFront();
        edgeEvents = EdgeEvents{};
        // The hook watches only this thread's sent messages, so only frame windows created by this
        // process's UI thread are counted.
        edgeHook = SetWindowsHookExA(WH_CALLWNDPROC, WatchEdges, nullptr, GetCurrentThreadId());
    }
    void TearDown() override {
        if (edgeHook) UnhookWindowsHookEx(edgeHook);
        edgeHook = nullptr;
        CloseMainWindow();
    }

    static void BringToFront() {
        // The main window is raised and made foreground, so the real mouse lands on the tree
        // rather than on a fixture window above it.
        SetWindowPos(ui.主窗口, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(ui.主窗口);
        Pump();
    }

    // Makes the window's item current (the panel shows it); false when the tree has none.
    static bool Select(HWND w) {
        // A window created after the last refresh has no item, so the tree is refreshed once
        // before the second try.
        if (!SelectWindowInTree(w)) RefreshWindowTree();
        return SelectWindowInTree(w);
    }

    // Right-clicks the window's item with the real mouse, after making the
    // item above it current; `keys` answer the menu. False when no menu opened.
    static bool RightClickItem(HWND w, MenuAnswer& answer) {
        if (!Select(w)) return false;
        HTREEITEM item = ItemOf(w);
        HTREEITEM above = TreeView_GetPrevVisible(ui.窗口树, item);
        // The item above is made current first, so a test can tell that the right-click itself
        // selected the item under the pointer.
        if (above) TreeSetCurrentItem(ui.窗口树, above);
        TreeView_EnsureVisible(ui.窗口树, item);
        BringToFront();
        if (!MouseMoveTo(ItemCentre(item))) return false;
        MouseRightClick();
        // Wait reports whether a menu appeared and was answered with the keys.
        const bool seen = answer.Wait();
        Pump();
        return seen;
    }

    // Runs a command through the menu opened by a right-click on the window's
    // item: `keys` pick the item.
    static void Choose(HWND w, std::vector<WORD> keys) {
        MenuAnswer answer(std::move(keys));
        // EXPECT is used rather than ASSERT, so the calling test goes on and its own checks show
        // what did not happen.
        EXPECT_TRUE(RightClickItem(w, answer)) << "no menu opened";
    }
};

// The menu as it opens over an item: that item current first, then the
// entries in their order, with the window's state checked.
TEST_F(WindowTools, TheRightButtonOpensTheMenuOnTheItemUnderThePointer) {
    HWND main = ToolsMain();
    MenuAnswer answer;  // Esc
    ASSERT_TRUE(RightClickItem(main, answer));
    EXPECT_EQ(CurrentWindow(), main);
    EXPECT_EQ(WindowText(ui.窗体句柄), Hex8(main));

    // Empty strings stand for separators, in the menu's order: 10 entries.
    const std::vector<std::string> expected = {"闪烁定位(&L)", "", "前置(&F)", "总在最前(&T)", "透明度(&A)",
                                               "修改标题(&E)...", "关闭窗体(&C)", "", "复制(&Y)",
                                               "转到所属进程(&P)"};
    std::vector<std::string> captions;
    for (const MenuAnswer::Item& item : answer.items()) captions.push_back(item.caption);
    EXPECT_EQ(captions, expected);
    const MenuAnswer::Item* opacity = answer.FindCaption("透明度(&A)");
    ASSERT_NE(opacity, nullptr);
    ASSERT_EQ(opacity->items.size(), 4u);
    EXPECT_EQ(opacity->items[0].caption, "100%");
    EXPECT_EQ(opacity->items[3].caption, "40%");
    const MenuAnswer::Item* copy = answer.FindCaption("复制(&Y)");
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->items.size(), 4u);
    EXPECT_EQ(copy->items[0].caption, "句柄");
    EXPECT_EQ(copy->items[3].caption, "整行");

    ASSERT_NE(answer.Find(CmdWinTopmost), nullptr);
    EXPECT_FALSE(answer.Find(CmdWinTopmost)->checked);
    // Transparency: Windows 2000 and later, never on the 9x family.
    EXPECT_EQ(opacity->grayed, !TestIsNt());
    if (TestIsNt()) {
        EXPECT_TRUE(answer.Find(CmdWinOpacity100)->checked);
        EXPECT_FALSE(answer.Find(CmdWinOpacity80)->checked);
    }
    EXPECT_FALSE(IsTopmost(main));  // Esc changed nothing

    // Over no item nothing opens.
    RECT client{};
    GetClientRect(ui.窗口树, &client);
    POINT empty = {client.right - 30, client.bottom - 30};
    ClientToScreen(ui.窗口树, &empty);
    TVHITTESTINFO hit{};
    hit.pt = {client.right - 30, client.bottom - 30};
    // The right-click is tried only when the hit test finds no item 30 pixels inside the tree's
    // bottom-right corner. Otherwise this part is skipped.
    if (!TreeView_HitTest(ui.窗口树, &hit) || !(hit.flags & TVHT_ONITEM)) {
        MenuAnswer none({}, 1500);
        ASSERT_TRUE(MouseMoveTo(empty));
        MouseRightClick();
        EXPECT_FALSE(none.Wait());
    }
}

// A child window's menu: transparency is for top-level windows only.
TEST_F(WindowTools, AChildsMenuGreysTransparency) {
    MenuAnswer answer;
    ASSERT_TRUE(RightClickItem(ToolsChild(), answer));
    const MenuAnswer::Item* opacity = answer.FindCaption("透明度(&A)");
    ASSERT_NE(opacity, nullptr);
    EXPECT_TRUE(opacity->grayed);
    EXPECT_FALSE(answer.Find(CmdWinToFront)->grayed);
}

// The context-menu key and Shift+F10 open the menu at the current item.
TEST_F(WindowTools, TheKeyboardOpensTheMenuAtTheCurrentItem) {
    HWND main = ToolsMain();
    struct Case { const char* name; std::initializer_list<WORD> held; WORD key; };
    const Case cases[] = {{"context-menu key", {}, VK_APPS}, {"Shift+F10", {VK_SHIFT}, VK_F10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Select(main));
        SetFocus(ui.窗口树);
        Pump();
        MenuAnswer answer;
        // KeyChord holds the listed keys while tapping the key, giving either VK_APPS alone or
        // Shift with F10.
        KeyChord(c.held, c.key);
        ASSERT_TRUE(answer.Wait()) << "no menu opened";
        Pump();
        EXPECT_EQ(CurrentWindow(), main);
        RECT item{};
        TreeView_GetItemRect(ui.窗口树, ItemOf(main), &item, TRUE);
        POINT below = {item.left, item.bottom};
        ClientToScreen(ui.窗口树, &below);
        const RECT where = answer.where();
        // The menu must open within 2 pixels of the bottom-left corner of the current item's text,
        // in screen coordinates.
        EXPECT_LE(std::abs(where.left - below.x), 2);
        EXPECT_LE(std::abs(where.top - below.y), 2);
    }
}

TEST_F(WindowTools, TopmostIsShownAndToggled) {
    HWND main = ToolsMain();
    ASSERT_FALSE(IsTopmost(main));
    Choose(main, {'T'});
    EXPECT_TRUE(PumpUntil([&] { return IsTopmost(main); }));
    MenuAnswer answer({'T'});
    ASSERT_TRUE(RightClickItem(main, answer));
    // The menu captured before 'T' acted shows the check, and that 'T' then turns topmost off.
    EXPECT_TRUE(answer.Find(CmdWinTopmost)->checked);
    EXPECT_TRUE(PumpUntil([&] { return !IsTopmost(main); }));
    // For a child, its top-level window.
    Choose(ToolsChild(), {'T'});
    EXPECT_TRUE(PumpUntil([&] { return IsTopmost(main); }));
    // The child's item is still current, and the command again acts on its top-level window,
    // turning topmost back off.
    RunWindowCommand(CmdWinTopmost);
    EXPECT_TRUE(PumpUntil([&] { return !IsTopmost(main); }));
}

TEST_F(WindowTools, OpacityIsSetCheckedAndTakenBack) {
    HWND main = ToolsMain();
    if (!TestIsNt()) {
        ASSERT_TRUE(Select(main));
        RunWindowCommand(CmdWinOpacity40);  // greyed in the menu; asked for anyway, nothing changes
        EXPECT_FALSE(IsLayered(main));
        return;
    }
    // 'A' opens the submenu on its first entry.
    Choose(main, {'A', VK_DOWN, VK_RETURN});
    EXPECT_TRUE(IsLayered(main));
    EXPECT_EQ(Alpha(main), 204);
    struct Case { UINT command; int alpha; };
    const Case cases[] = {{CmdWinOpacity60, 153}, {CmdWinOpacity40, 102}, {CmdWinOpacity80, 204}};
    for (const Case& c : cases) {
        RunWindowCommand(c.command);
        EXPECT_EQ(Alpha(main), c.alpha);
    }
    MenuAnswer answer({'A', VK_RETURN});  // 100%
    ASSERT_TRUE(RightClickItem(main, answer));
    // These states are read as the menu opened, before Enter chose 100%, so 80% is still the
    // checked entry.
    EXPECT_TRUE(answer.Find(CmdWinOpacity80)->checked);
    EXPECT_FALSE(answer.Find(CmdWinOpacity100)->checked);
    EXPECT_FALSE(IsLayered(main)) << "100% leaves the window layered";
}

TEST_F(WindowTools, ToFrontRestoresAndActivatesTheTopLevelWindow) {
    HWND main = ToolsMain();
    ShowWindow(main, SW_MINIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return IsIconic(main) != FALSE; }));
    // The action is started from the child's item, yet it is the minimized top-level window that
    // must be restored and brought to the foreground.
    Choose(ToolsChild(), {'F'});
    EXPECT_TRUE(PumpUntil([&] { return !IsIconic(main) && GetForegroundWindow() == main; }));
}

TEST_F(WindowTools, EditTitleSetsTheTextAndShowsIt) {
    HWND main = ToolsMain();
    const std::string newTitle = "TwTools 新标题 \"引号\"";
    {
        ModalAnswer dialog(newTitle, IDOK);
        Choose(main, {'E'});
        EXPECT_TRUE(dialog.Wait()) << "no title dialog";
        EXPECT_EQ(dialog.title(), "修改标题");
        // The dialog opens filled with the window's current title.
        EXPECT_EQ(dialog.fieldText(), ft::kMainTitle);
    }
    EXPECT_EQ(TitleOf(main), newTitle);
    EXPECT_EQ(TreeItemText(ui.窗口树, ItemOf(main)), ExpectedText(main, newTitle, ft::kMainClass));
    EXPECT_EQ(WindowText(ui.文本内容), newTitle);
    // Cancel changes nothing.
    {
        ModalAnswer dialog("不要", IDCANCEL);
        RunWindowCommand(CmdWinEditTitle);
        EXPECT_TRUE(dialog.Wait());
    }
    EXPECT_EQ(TitleOf(main), newTitle);
    // The fixture title is put back through the wide call, so later tests find kMainTitle exactly.
    SetWindowTextW(main, ToWide(ft::kMainTitle).c_str());
}

// A hung window: the title send gives up and says so; the other changes give
// up before they start; the "更多" tab shows it all the same.
TEST_F(WindowTools, AHungWindowNeverHoldsTheProgram) {
    FixtureProcess hung("fixture_hung.exe", "700 470");
    HWND window = WaitForHungWindow(hung);
    ASSERT_NE(window, nullptr);
    RefreshWindowTree();
    ASSERT_TRUE(Select(window));
    const std::string title = TitleOf(window);
    {
        ModalAnswer dialog("新标题", IDOK);
        RunWindowCommand(CmdWinEditTitle);
        EXPECT_TRUE(dialog.Wait());
    }
    // The title change gives up with its own text, and the title stays as it was.
    EXPECT_EQ(StatusText(ui.状态条1, 0), kTitleHungText);
    EXPECT_EQ(TitleOf(window), title);
    for (UINT command : {CmdWinTopmost, CmdWinToFront}) {
        // The status is cleared before each command, so the check sees only that command's text.
        StatusSetText(ui.状态条1, 0, "");
        RunWindowCommand(command);
        EXPECT_EQ(StatusText(ui.状态条1, 0), kHungText) << command;
    }
    EXPECT_FALSE(IsTopmost(window));
    const std::map<std::string, std::string> rows = MoreRows();
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    EXPECT_EQ(rows.at("进程ID"), FormatHex8(pid));
}

TEST_F(WindowTools, CloseAsksThenPostsClose) {
    // A separate copy of the fixture is used, because this test closes its window and the shared
    // one must survive.
    FixtureProcess own(kFixtureExe, "700 100");
    own.WaitReady();
    HWND main = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (main = WindowOfProcess(own.pid(), ft::kMainClass)) != nullptr; }));
    RefreshWindowTree();
    const std::string item = WindowItemText(main);
    // Safe mode is on at start: the question names the process.
    {
        ModalAnswer no(IDNO);
        Choose(main, {'C'});
        ASSERT_TRUE(no.Wait());
        EXPECT_NE(no.text().find(item), std::string::npos) << no.text();
        EXPECT_NE(no.text().find(std::string(kFixtureExe) + " ("), std::string::npos) << no.text();
    }
    // After the answer No, the window must still exist once posted messages have had time to run.
    Pump(100);
    EXPECT_TRUE(IsWindow(main));
    // This turns safe mode off. The next question no longer names the executable, and Yes posts
    // the close.
    ChooseMenu(CmdSafeMode);
    {
        ModalAnswer yes(IDYES);
        RunWindowCommand(CmdWinClose);
        ASSERT_TRUE(yes.Wait());
        EXPECT_EQ(yes.text().find(kFixtureExe), std::string::npos) << yes.text();
    }
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(main); }));
    // Closing its only main window must end the fixture process within 5000.
    EXPECT_TRUE(own.Exited(5000));
}

TEST_F(WindowTools, CopyPutsBothTextFormsOnTheClipboard) {
    HWND main = ToolsMain();
    Choose(main, {'Y', VK_RETURN});  // the first entry, 句柄
    ClipboardTexts texts = ReadClipboard();
    EXPECT_EQ(texts.ansi, Hex8(main));
    EXPECT_EQ(texts.unicode, Hex8(main));
    struct Case { UINT command; std::string text; };
    const Case cases[] = {
        {CmdWinCopyTitle, ft::kMainTitle},
        {CmdWinCopyClass, ft::kMainClass},
        {CmdWinCopyLine, ExpectedText(main, ft::kMainTitle, ft::kMainClass)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The clipboard is cleared before each case, so text left by the previous case cannot pass
        // the check.
        ClearClipboard();
        RunWindowCommand(c.command);
        texts = ReadClipboard();
        EXPECT_EQ(texts.ansi, c.text);
        EXPECT_EQ(texts.unicode, c.text);
    }
    // Ctrl+C on the tree: the item's text.
    ClearClipboard();
    ASSERT_TRUE(Select(ToolsChild()));
    SetFocus(ui.窗口树);
    // Ctrl+C on the tree copies the current item's whole text, the same as the line copy.
    KeyChord({VK_CONTROL}, 'C');
    texts = ReadClipboard();
    EXPECT_EQ(texts.ansi, ExpectedText(ToolsChild(), ft::kChildTitle, ft::kChildClass));
    EXPECT_EQ(texts.unicode, texts.ansi);
}

// "转到所属进程(&P)" does what the button does.
TEST_F(WindowTools, GoToProcessActsAsTheButton) {
    HWND main = ToolsMain();
    ASSERT_TRUE(Select(main));
    SendMessageA(ui.转向进程, BM_CLICK, 0, 0);
    Pump();
    const int tabByButton = TabCurrent(ui.选择夹2);
    const int rowByButton = ListCurrentRow(ui.进程列表);
    if (TestIsNt()) {
        EXPECT_EQ(tabByButton, 0);
        // Only on the NT family is the process list checked, and its column 4 must hold the
        // fixture's pid in hex.
        EXPECT_EQ(ListText(ui.进程列表, rowByButton, 4), FormatHex8(ToolsFixture()->pid()));
    }
    SelectMainTab(1);
    ListSetCurrentRow(ui.进程列表, 0);
    Choose(main, {'P'});
    EXPECT_EQ(TabCurrent(ui.选择夹2), tabByButton);
    // On the 9x family the row reset to 0 above is expected to stay as it was.
    EXPECT_EQ(ListCurrentRow(ui.进程列表), TestIsNt() ? rowByButton : 0);
}

// A window that is gone when an action runs: nothing happens, and the status bar says so.
TEST_F(WindowTools, AWindowGoneMeanwhileIsLeftAlone) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TwGoneSoon";
    RegisterClassA(&wc);
    // A window of this process is created, read into the tree, then destroyed while its item stays
    // selected.
    HWND soon = CreateWindowExA(0, "TwGoneSoon", "TwGone 将消失", WS_OVERLAPPED | WS_VISIBLE, 700, 80, 100, 60,
                                nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(soon, nullptr);
    RefreshWindowTree();
    ASSERT_TRUE(SelectWindowInTree(soon));
    DestroyWindow(soon);
    // Every command id from CmdWinFlash to CmdWinGoToProcess is run in turn. Each must report
    // kGoneText, stay on tab 1 and start no flash.
    for (UINT command = CmdWinFlash; command <= CmdWinGoToProcess; ++command) {
        SCOPED_TRACE(command);
        StatusSetText(ui.状态条1, 0, "");
        RunWindowCommand(command);
        EXPECT_EQ(StatusText(ui.状态条1, 0), kGoneText);
        EXPECT_EQ(TabCurrent(ui.选择夹2), 1);
        EXPECT_FALSE(IsFlashActive(ui.主窗口));
    }
    // SetUp cleared the clipboard, so an empty text shows that no copy command wrote to it.
    EXPECT_EQ(ReadClipboard().ansi, "");
    UnregisterClassA("TwGoneSoon", wc.hInstance);
}

// "定位": the frame three times on and off, while the program goes on; nothing left.
TEST_F(WindowTools, FlashShowsTheFrameThreeTimesAndLeavesNothing) {
    HWND main = ToolsMain();
    ASSERT_TRUE(Select(main));
    RECT r{};
    GetWindowRect(main, &r);
    // The screen is left to settle before the capture, so the later comparison sees only what the
    // flash changed.
    Pump(200);
    const std::vector<std::uint32_t> before = ScreenPixels(r);
    FlashSelectedWindow();
    ASSERT_TRUE(IsFlashActive(ui.主窗口)) << "the flash blocked until it was over";
    // FlashSelectedWindow returns with the flash still running. Four frame windows are already
    // shown by then, and three rounds give 12 shows and 12 hides in all.
    EXPECT_EQ(edgeEvents.shown, 4);
    // Keys work meanwhile: the tree moves on.
    SetFocus(ui.窗口树);
    HTREEITEM current = TreeCurrentItem(ui.窗口树);
    KeyTap(VK_DOWN);
    EXPECT_NE(TreeCurrentItem(ui.窗口树), current);
    EXPECT_TRUE(IsFlashActive(ui.主窗口));
    ASSERT_TRUE(PumpUntil([] { return !IsFlashActive(ui.主窗口); }));
    EXPECT_EQ(edgeEvents.shown, 12);
    EXPECT_EQ(edgeEvents.hidden, 12);
    EXPECT_EQ(EdgeWindows(), 0);
    Pump(100);
    EXPECT_TRUE(ScreenPixels(r) == before) << "the screen differs after the flash";

    // A second request restarts: three more times from then on. The button
    // "定位" of 窗体工具条 (after the state buttons and a separator) asks as well.
    ASSERT_TRUE(Select(main));
    ASSERT_EQ(ToolbarCaption(ui.窗体工具条, kLocateButton), "定位");
    ClickToolbarButton(ui.窗体工具条, kLocateButton);
    // Waiting for a hide past 12 means the new flash has gone through at least one off phase. The
    // counters are reset before it is interrupted.
    ASSERT_TRUE(PumpUntil([] { return edgeEvents.hidden > 12; }));
    edgeEvents = EdgeEvents{};
    ClickToolbarButton(ui.窗体工具条, kLocateButton);
    ASSERT_TRUE(PumpUntil([] { return !IsFlashActive(ui.主窗口); }));
    // A second click in mid-flash restarts the count. Three full rounds, 12 shows, follow the
    // restart rather than only the rest of the first flash.
    EXPECT_EQ(edgeEvents.shown, 12);
    EXPECT_EQ(EdgeWindows(), 0);
}

TEST_F(WindowTools, HiddenAndMinimizedWindowsGetNoFrame) {
    HWND main = ToolsMain();
    ShowWindow(main, SW_MINIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return IsIconic(main) != FALSE; }));
    struct Case { HWND window; const char* status; };
    // A hidden window and a minimized one each get their own status text. Neither shows a frame.
    const Case cases[] = {{ToolsWindow(ft::kHiddenClass), kFlashHiddenText}, {main, kFlashMinimizedText}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ASSERT_TRUE(Select(c.window));
        FlashSelectedWindow();
        EXPECT_EQ(StatusText(ui.状态条1, 0), c.status);
        EXPECT_FALSE(IsFlashActive(ui.主窗口));
        EXPECT_EQ(edgeEvents.shown, 0);
        EXPECT_EQ(EdgeWindows(), 0);
    }
    // The main window is restored, so later tests find it in its normal state.
    ShowWindow(main, SW_RESTORE);
}

// The "更多" tab: what the system tells of a window, its properties last.
TEST_F(WindowTools, TheMoreTabListsTheWindowAndItsProperties) {
    HWND main = ToolsMain();
    ASSERT_TRUE(Select(main));
    std::map<std::string, std::string> rows = MoreRows();
    DWORD pid = 0;
    const DWORD thread = GetWindowThreadProcessId(main, &pid);
    EXPECT_EQ(rows["线程ID"], FormatHex8(thread));
    EXPECT_EQ(rows["进程ID"], FormatHex8(pid));
    EXPECT_EQ(rows["所有者窗体"], "");
    EXPECT_EQ(rows["Unicode 窗体"], "否");
    EXPECT_EQ(rows["总在最前"], "否");
    EXPECT_EQ(rows["分层 / 透明度"], "否");
    EXPECT_EQ(rows[ft::kPropName], FormatHex8(ft::kPropValue));
    // An atom-named property is listed as "#" followed by the atom in decimal.
    EXPECT_EQ(rows["#" + FormatDecimal(ft::kPropAtom)], FormatHex8(ft::kAtomValue));
    bool known = false;
    // The "未响应" row is expected only when IsHungAppWindow reports through `known` that it could
    // tell.
    winsys::IsHungAppWindow(main, known);
    EXPECT_EQ(rows.count("未响应"), known ? 1u : 0u);
    if (known) {
        EXPECT_EQ(rows["未响应"], "否");
    }
    // The property rows come after the window's own, in name order.
    const int count = ListRowCount(ui.更多列表);
    // The first row must be the thread id. At least 8 rows are expected, counting the window's own
    // rows and the fixture's properties.
    ASSERT_GE(count, 8);
    EXPECT_EQ(ListText(ui.更多列表, 0, 0), "线程ID");

    ASSERT_TRUE(Select(ToolsChild()));
    EXPECT_EQ(MoreRows()["Unicode 窗体"], "是");
    ASSERT_TRUE(Select(ToolsWindow(ft::kOwnedClass)));
    EXPECT_EQ(MoreRows()["所有者窗体"], Hex8(ToolsWindow(ft::kHiddenClass)));
}

// Reading the tab sends the window nothing: its procedure is not called.
TEST_F(WindowTools, TheMoreTabSendsTheWindowNothing) {
    HWND main = ToolsMain();
    // The fixture's GWLP_USERDATA must be positive beforehand. It must be unchanged after three
    // ShowWindowMoreDetail calls and a ReadWindowFacts, which the test takes as proof that the
    // window's procedure did not run.
    const LONG_PTR before = GetWindowLongPtrA(main, GWLP_USERDATA);
    ASSERT_GT(before, 0);
    for (int i = 0; i < 3; ++i) ShowWindowMoreDetail(main);
    const WindowFacts facts = ReadWindowFacts(main);
    EXPECT_EQ(facts.properties.size() >= 2, true);
    EXPECT_EQ(GetWindowLongPtrA(main, GWLP_USERDATA), before);
}

}  // namespace
