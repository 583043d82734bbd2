// The window detail panel against the real main window: the windows of
// fixture_detail_windows.exe and of this process, compared with what the test
// reads from the system itself.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../fixtures/fixture_bases.h"
#include "app/app_state.h"
#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "process/process_list.h"
#include "text/format.h"
#include "window/rect_text.h"
#include "window/style_decoders.h"
#include "window/window_detail.h"
#include "window/window_tree.h"

namespace {

const char kFixture[] = "fixture_detail_windows.exe";
const char kFixtureClass[] = "TwDetailFixture";
const char kZeroRect[] = "(0,0)-(0,0) , 0×0";

enum { ButtonEnabled = 0, ButtonVisible = 1, ButtonMaximized = 2, ButtonMinimized = 3 };

// Truncates to the low 32 bits before formatting, so a handle-sized value gives eight digits, the
// form the panel uses for handles and ids.
std::string Hex8(LONG_PTR value) { return FormatHex8(static_cast<std::uint32_t>(value)); }
// Handle form of Hex8: the pointer goes through uintptr_t first, because a pointer cannot be cast
// straight to a 32-bit integer on a 64-bit build.
std::string Hex8(const void* handle) {
    return FormatHex8(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle)));
}

// The value an address text names: eight or sixteen uppercase hexadecimal
// digits; ~0 for any other text. Instances, procedures and user data are
// shown whole, so the text names the whole value.
std::uint64_t ValueOfText(const std::string& text) {
    // Any other length, or any lowercase or non-hex character, gives ~0 instead of parsing, so a
    // padded or truncated text fails the comparison rather than being read leniently.
    if ((text.size() != 8 && text.size() != 16) || text.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        return ~0ull;
    // At most sixteen hex digits reach here, so the value fits in 64 bits and stoull cannot
    // overflow.
    return std::stoull(text, nullptr, 16);
}
// Widens through uintptr_t, so on a 32-bit build a LONG_PTR of -1 becomes 0x00000000FFFFFFFF, not
// a sign-extended value, matching the eight-digit text ValueOfText parses.
std::uint64_t Whole(LONG_PTR value) { return static_cast<std::uintptr_t>(value); }
std::uint64_t Whole(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

// State shared with FindTopLevel through the LPARAM: pid and title select the window, and found
// starts as nullptr and receives the first match.
struct TopLevelSearch {
    DWORD pid;
    const char* title;
    HWND found;
};

// Returning FALSE stops EnumWindows at the first window whose process id and title both match;
// TRUE lets the enumeration go on.
BOOL CALLBACK FindTopLevel(HWND hwnd, LPARAM lp) {
    auto* search = reinterpret_cast<TopLevelSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == search->pid && SystemWindowTitle(hwnd) == search->title) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A top-level window of the fixture, by its title.
HWND FixtureWindow(const FixtureProcess& fixture, const char* title) {
    // found stays nullptr when no top-level window matches; callers check this with ASSERT_NE.
    TopLevelSearch search{fixture.pid(), title, nullptr};
    EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string ClassOf(HWND w) {
    // The buffer starts zeroed, so a failed GetClassNameA, as for a destroyed window, yields an
    // empty string.
    char name[256] = {};
    GetClassNameA(w, name, sizeof name);
    return name;
}

// The item of 窗口树 that holds a window, after a rebuild; nullptr when none does.
HTREEITEM ItemOf(HWND w) {
    // Walks the tree's items from item 0 with TreeNextItem and compares each item's data, read as
    // an HWND, with the window.
    HWND tree = ui.窗口树;
    for (HTREEITEM item = TreeItemAt(tree, 0); item; item = TreeNextItem(tree, item))
        if (reinterpret_cast<HWND>(TreeItemData(tree, item)) == w) return item;
    return nullptr;
}

// Selects the window's item as a click does; an item that is already selected
// is selected again through another one, so the panel is filled anew.
void SelectWindow(HWND w) {
    HTREEITEM item = ItemOf(w);
    ASSERT_NE(item, nullptr);
    // Setting the item that is already current would change nothing, so the panel would not be
    // refilled; moving to another item first forces a fresh selection change.
    if (TreeCurrentItem(ui.窗口树) == item) {
        // Takes item 1 when the target is item 0, otherwise item 0; the tree therefore needs at
        // least two items, which the next assert checks.
        HTREEITEM other = item == TreeItemAt(ui.窗口树, 0) ? TreeItemAt(ui.窗口树, 1) : TreeItemAt(ui.窗口树, 0);
        ASSERT_NE(other, nullptr);
        TreeSetCurrentItem(ui.窗口树, other);
    }
    TreeSetCurrentItem(ui.窗口树, item);
    // Lets the selection-change notification reach the main window, so the panel is filled before
    // the caller reads it.
    Pump();
    ASSERT_EQ(TreeCurrentItem(ui.窗口树), item);
}

// The text of column 0 of each row, in row order, for comparison with whole expected lists.
std::vector<std::string> Rows(HWND list) {
    std::vector<std::string> rows;
    for (int row = 0; row < ListRowCount(list); ++row) rows.push_back(ListText(list, row, 0));
    return rows;
}

std::vector<std::string> Decoded(void (*decode)(const std::string&, std::vector<std::string>&),
                                 std::uint32_t style) {
    // Seeded with a sentinel: if the decoder only appended, "not replaced" would stay first and
    // the comparison with the panel's rows would fail.
    std::vector<std::string> names = {"not replaced"};
    // The decoder gets the style as its eight-digit text, the same form the list's column title
    // shows.
    decode(FormatHex8(style), names);
    return names;
}

std::vector<bool> Checks() {
    std::vector<bool> checks;
    // The order follows the Button enum: enabled, visible, maximized, minimized.
    for (int b = 0; b < 4; ++b) checks.push_back(ToolbarIsChecked(ui.窗体工具条, b));
    return checks;
}

// The general and types tabs as the test reads the window itself.
void ExpectGeneralAndTypes(HWND w, bool desktopItem) {
    EXPECT_EQ(WindowText(ui.类名), ClassOf(w));
    EXPECT_EQ(WindowText(ui.类名1), ClassOf(w));
    EXPECT_EQ(WindowText(ui.文本内容), ReadWindowTitle(w));
    EXPECT_EQ(WindowText(ui.窗体句柄), Hex8(w));
    // GWLP_HWNDPARENT gives the owner of a top-level window and the parent of a child, so this
    // label can show either.
    EXPECT_EQ(WindowText(ui.父窗体句柄), Hex8(GetWindowLongPtrA(w, GWLP_HWNDPARENT)));
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    EXPECT_EQ(WindowText(ui.进程句柄), FormatHex8(pid));
    // The instance and user data are compared as values, because their digit count depends on the
    // value; the streamed text shows what the panel held on failure.
    EXPECT_EQ(ValueOfText(WindowText(ui.例程句柄)), Whole(GetWindowLongPtrA(w, GWLP_HINSTANCE)))
        << WindowText(ui.例程句柄);
    EXPECT_EQ(WindowText(ui.窗体标识符), Hex8(GetWindowLongPtrA(w, GWLP_ID)));
    EXPECT_EQ(ValueOfText(WindowText(ui.用户数据)), Whole(GetWindowLongPtrA(w, GWLP_USERDATA)))
        << WindowText(ui.用户数据);
    EXPECT_EQ(Checks(), std::vector<bool>({IsWindowEnabled(w) != FALSE, IsWindowVisible(w) != FALSE,
                                           IsZoomed(w) != FALSE, IsIconic(w) != FALSE}));

    RECT client{};
    GetClientRect(w, &client);
    // GetClientRect gives a rectangle whose left and top are 0, so only right and bottom carry
    // information.
    const std::string clientText = RectText(0, 0, client.right, client.bottom);
    EXPECT_EQ(WindowText(ui.客户区域坐标), clientText);
    // For the desktop item the location label is expected to repeat the client text; other windows
    // show rcNormalPosition, so a maximized or minimized window is still shown with its restored
    // rectangle.
    if (desktopItem) {
        EXPECT_EQ(WindowText(ui.所在区域坐标), clientText);
    } else {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        GetWindowPlacement(w, &wp);
        const RECT& r = wp.rcNormalPosition;
        EXPECT_EQ(WindowText(ui.所在区域坐标), RectText(r.left, r.top, r.right, r.bottom));
    }

    // Both styles are truncated to 32 bits before formatting and decoding, as the panel's column
    // titles show them.
    const auto style = static_cast<std::uint32_t>(GetWindowLongPtrA(w, GWL_STYLE));
    const auto exStyle = static_cast<std::uint32_t>(GetWindowLongPtrA(w, GWL_EXSTYLE));
    EXPECT_EQ(ListColumnTitle(ui.超级列表框5, 0), "窗口类型列表: " + FormatHex8(style));
    EXPECT_EQ(Rows(ui.超级列表框5), Decoded(DecodeWindowStyle, style));
    EXPECT_EQ(ListColumnTitle(ui.超级列表框6, 0), "窗口扩展类型列表: " + FormatHex8(exStyle));
    EXPECT_EQ(Rows(ui.超级列表框6), Decoded(DecodeExtendedStyle, exStyle));
}

// The class tab when GetClassInfoA finds nothing: the zeroed class.
void ExpectEmptyClassTab() {
    // What the panel is expected to show for a zeroed WNDCLASS: byte counts as "0 B", handles and
    // the procedure as eight zeros, and an empty class style list.
    EXPECT_EQ(WindowText(ui.类字节数), "0 B");
    EXPECT_EQ(WindowText(ui.窗口字节数), "0 B");
    EXPECT_EQ(WindowText(ui.过程地址), "00000000");
    EXPECT_EQ(WindowText(ui.背景句柄), "00000000");
    EXPECT_EQ(WindowText(ui.光标句柄), "00000000");
    EXPECT_EQ(WindowText(ui.图标句柄), "00000000");
    EXPECT_EQ(ListColumnTitle(ui.超级列表框4, 0), "类型列表: 00000000");
    EXPECT_EQ(ListRowCount(ui.超级列表框4), 0);
}

// A window class of this process with known fields.
const char kOwnClass[] = "TwDetailOwnClass";
// Only passes messages to DefWindowProcA; the tests need the class's fields, not any behaviour of
// the windows.
LRESULT CALLBACK OwnClassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(hwnd, msg, wp, lp);
}

WNDCLASSA OwnClass() {
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_PARENTDC;  // 00000082
    wc.lpfnWndProc = OwnClassProc;
    // Known extra byte counts, so the class tab can be checked as "8 B" and "24 B".
    wc.cbClsExtra = 8;
    wc.cbWndExtra = 24;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hIcon = LoadIconA(nullptr, IDI_WARNING);
    wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
    // COLOR_BTNFACE is 15, so the brush value is 16, which the class tab shows as "00000010".
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kOwnClass;
    return wc;
}

HWND CreateOwnWindow(const char* title, DWORD style, DWORD exStyle) {
    // The class is registered once per test process. If registration fails, registered stays
    // false, the next call tries again, and CreateWindowExA returns null, which the tests assert
    // against.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = OwnClass();
        registered = RegisterClassA(&wc) != 0;
    }
    // No parent and no menu, at 40,50 with size 160×90; the window is visible only if style asks
    // for it.
    return CreateWindowExA(exStyle, kOwnClass, title, style, 40, 50, 160, 90, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// Returns -1 when no row holds exactly this text in that column.
int RowOfText(HWND list, int column, const std::string& text) {
    for (int row = 0; row < ListRowCount(list); ++row)
        if (ListText(list, row, column) == text) return row;
    return -1;
}

// The process list needs its id column 4 for the rows the tests add.
void EnsureProcessColumns() {
    while (ListColumnCount(ui.进程列表) < 5) ListAddColumn(ui.进程列表, "c", 60, Align::Left);
}

bool RowIsInView(HWND list, int row) {
    // LVM_GETTOPINDEX is the first visible row and LVM_GETCOUNTPERPAGE the number of fully visible
    // rows, so the view is [top, top + perPage).
    const int top = static_cast<int>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
    const int perPage = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
    return row >= top && row < top + perPage;
}

class WindowDetail : public testing::Test {
protected:
    // Each test starts from a fresh main window with main tab 1 and page 0 of 选择夹3 current, pumped
    // so the switch has taken effect.
    void SetUp() override {
        ASSERT_NE(StartMainWindow(), nullptr);
        SelectMainTab(1);
        TabSetCurrent(ui.选择夹3, 0);
        Pump();
    }
    void TearDown() override {
        // Windows made through Own are destroyed before the main window closes; IsWindow skips
        // those a test has already destroyed itself.
        for (HWND w : own_)
            if (IsWindow(w)) DestroyWindow(w);
        CloseMainWindow();
    }
    // Starts the fixture and rebuilds the tree so that it holds the fixture's windows.
    void StartFixture(FixtureProcess& fixture) {
        // A failed assertion here returns from this helper only; the FixtureWindow lookups that
        // follow then fail their own ASSERT_NE.
        ASSERT_TRUE(fixture.started());
        ASSERT_TRUE(fixture.WaitReady());
        // The tree is rebuilt only after the fixture reports ready, so its windows exist when the
        // tree is filled.
        RefreshWindowTree();
        Pump();
    }
    HWND Own(HWND w) {
        // Records the window for TearDown and returns it unchanged, so it can wrap a creation
        // call.
        own_.push_back(w);
        return w;
    }
    void Click(int button) {
        ClickToolbarButton(ui.窗体工具条, button);
        // Pumps so the click's command is handled before the test reads the checks or the window.
        Pump();
    }

private:
    std::vector<HWND> own_;
};

TEST_F(WindowDetail, FixtureMainWindow) {
    FixtureProcess fixture(kFixture);
    StartFixture(fixture);
    HWND w = FixtureWindow(fixture, "TwDetail main");
    ASSERT_NE(w, nullptr);
    SelectWindow(w);

    // The fixture-specific checks below add exact values on top of what the system reports.
    ExpectGeneralAndTypes(w, false);
    // What the fixture made it.
    EXPECT_EQ(WindowText(ui.类名), kFixtureClass);
    EXPECT_EQ(WindowText(ui.文本内容), "TwDetail main");
    EXPECT_EQ(WindowText(ui.进程句柄), FormatHex8(fixture.pid()));
    // A top-level window with no owner shows a zero parent.
    EXPECT_EQ(WindowText(ui.父窗体句柄), "00000000");
    EXPECT_EQ(WindowText(ui.用户数据), "12345678");
    EXPECT_EQ(WindowText(ui.所在区域坐标), "(10,20)-(310,220) , 300×200");
    // Enabled and visible, neither maximized nor minimized.
    EXPECT_EQ(Checks(), std::vector<bool>({true, true, false, false}));
    const std::vector<std::string> styles = Rows(ui.超级列表框5);
    // WS_OVERLAPPED and WS_TILED both have the value zero, yet the list is expected to name them
    // together with the bits that are set.
    for (const char* name : {"WS_VISIBLE", "WS_CAPTION", "WS_OVERLAPPED", "WS_TILED"})
        EXPECT_NE(std::find(styles.begin(), styles.end(), name), styles.end()) << name;
    const std::vector<std::string> exStyles = Rows(ui.超级列表框6);
    EXPECT_NE(std::find(exStyles.begin(), exStyles.end(), "WS_EX_ACCEPTFILES"), exStyles.end());
    // The class belongs to the fixture: GetClassInfoA in this process finds nothing.
    ExpectEmptyClassTab();
}

TEST_F(WindowDetail, ChildAndNegativeCoordinates) {
    FixtureProcess fixture(kFixture);
    StartFixture(fixture);
    HWND main = FixtureWindow(fixture, "TwDetail main");
    ASSERT_NE(main, nullptr);
    // The child has control id 1234, which is 0x4D2, hence "000004D2" below.
    HWND child = GetDlgItem(main, 1234);
    ASSERT_NE(child, nullptr);
    SelectWindow(child);
    ExpectGeneralAndTypes(child, false);
    EXPECT_EQ(WindowText(ui.文本内容), "TwDetail child");
    EXPECT_EQ(WindowText(ui.窗体标识符), "000004D2");
    EXPECT_EQ(WindowText(ui.父窗体句柄), Hex8(main));
    EXPECT_EQ(WindowText(ui.用户数据), "00000000");
    // WS_CHILD | WS_VISIBLE share the first digit (5): neither is named.
    const std::vector<std::string> styles = Rows(ui.超级列表框5);
    EXPECT_NE(std::find(styles.begin(), styles.end(), "WS_BORDER"), styles.end());
    EXPECT_EQ(std::find(styles.begin(), styles.end(), "WS_CHILD"), styles.end());
    EXPECT_EQ(std::find(styles.begin(), styles.end(), "WS_VISIBLE"), styles.end());

    // A window placed partly off screen, to check that negative coordinates appear signed in the
    // location text.
    HWND negative = FixtureWindow(fixture, "TwDetail negative");
    ASSERT_NE(negative, nullptr);
    SelectWindow(negative);
    ExpectGeneralAndTypes(negative, false);
    EXPECT_EQ(WindowText(ui.所在区域坐标), "(-30,-20)-(170,80) , 200×100");
    // The client text still starts at 0,0 and keeps the 200×100 size.
    EXPECT_EQ(WindowText(ui.客户区域坐标), "(0,0)-(200,100) , 200×100");
    // The lists hold only the names of the window now shown.
    const std::vector<std::string> popupStyles = Rows(ui.超级列表框5);
    // The child's WS_BORDER must be gone, so the list is cleared before it is refilled for the new
    // window.
    EXPECT_EQ(std::find(popupStyles.begin(), popupStyles.end(), "WS_BORDER"), popupStyles.end());
}

TEST_F(WindowDetail, ClassTabOfAClassOfThisProcess) {
    // WS_POPUP without WS_VISIBLE, so the visible check is expected off at the end of this test.
    HWND w = Own(CreateOwnWindow("own window", WS_POPUP | WS_CLIPCHILDREN | WS_BORDER,
                                 WS_EX_NOPARENTNOTIFY | WS_EX_TRANSPARENT));
    ASSERT_NE(w, nullptr);
    RefreshWindowTree();
    SelectWindow(w);

    ExpectGeneralAndTypes(w, false);
    // Built again to compare with the class tab; the shared system icon and cursor loaded by
    // OwnClass come back as the same handles.
    const WNDCLASSA wc = OwnClass();
    EXPECT_EQ(WindowText(ui.文本内容), "own window");
    EXPECT_EQ(WindowText(ui.类名1), kOwnClass);
    // CreateOwnWindow passes this process's module as the instance, which
    // GetModuleHandleA(nullptr) returns.
    EXPECT_EQ(ValueOfText(WindowText(ui.例程句柄)), Whole(GetModuleHandleA(nullptr))) << WindowText(ui.例程句柄);
    EXPECT_EQ(WindowText(ui.类字节数), "8 B");
    EXPECT_EQ(WindowText(ui.窗口字节数), "24 B");
    // The procedure is compared as a value, because its digit count depends on the build.
    EXPECT_EQ(ValueOfText(WindowText(ui.过程地址)), Whole(reinterpret_cast<const void*>(wc.lpfnWndProc)))
        << WindowText(ui.过程地址);
    EXPECT_EQ(WindowText(ui.背景句柄), "00000010");
    EXPECT_EQ(WindowText(ui.光标句柄), Hex8(wc.hCursor));
    EXPECT_EQ(WindowText(ui.图标句柄), Hex8(wc.hIcon));
    EXPECT_EQ(ListColumnTitle(ui.超级列表框4, 0), "类型列表: 00000082");
    // CS_HREDRAW is 0x2 and CS_PARENTDC is 0x80: exactly the two bits of 00000082, in that order.
    EXPECT_EQ(Rows(ui.超级列表框4), std::vector<std::string>({"CS_HREDRAW", "CS_PARENTDC"}));
    // Exactly the two extended styles passed to CreateWindowExA are expected, nothing more.
    EXPECT_EQ(Rows(ui.超级列表框6), std::vector<std::string>({"WS_EX_NOPARENTNOTIFY", "WS_EX_TRANSPARENT"}));
    EXPECT_EQ(Checks(), std::vector<bool>({true, false, false, false}));
}

// Instances, user data and class procedures at known addresses: eight digits
// while a value fits in 32 bits, all sixteen when it does not (the 64-bit
// program); handles keep eight digits.
TEST_F(WindowDetail, AddressesAreShownWhole) {
    namespace fb = fixture_bases;
    FixtureProcess fixture("fixture_bases.exe");
    StartFixture(fixture);
    // An early exit of the fixture is read as a module that did not load at its base, which would
    // make the expected texts below wrong.
    ASSERT_FALSE(fixture.Exited()) << "a module of fixture_bases.exe did not load at its base";
    // A window class of this process whose instance is the DLL at its known
    // base, and whose procedure for windows made from now on is a known address.
    HMODULE dll = LoadLibraryA(BesideTest(fb::kHighDll).c_str());
    // The expected instance texts assume the DLL sits at kHighDllBase in this process too.
    ASSERT_EQ(Whole(dll), fb::kHighDllBase) << "fixture_base_high.dll did not load at its base here";
    WNDCLASSA wc{};
    // DefWindowProcA is only the initial class procedure; SetClassLongPtrA replaces it below.
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = dll;
    wc.lpszClassName = "TwBasesOwn";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND own = Own(CreateWindowExA(0, wc.lpszClassName, "TwBases own", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                   dll, nullptr));
    ASSERT_NE(own, nullptr);
#ifdef _WIN64
    // On 64-bit the value has bits above 32, so it needs sixteen digits; on 32-bit it fits eight.
    const std::uint64_t procedure = 0x000007A123401230ull;
#else
    const std::uint64_t procedure = 0x23401230u;
#endif
    // Changes the class record the class tab reads; own keeps the DefWindowProcA it was created
    // with, so the address is never called.
    SetClassLongPtrA(own, GCLP_WNDPROC, static_cast<LONG_PTR>(procedure));
    // Rebuilt after own exists, so ItemOf can find it.
    RefreshWindowTree();

    struct Case {
        HWND window;
        const char* instance;
        const char* userData;
        const char* procedure;  // nullptr: a class of another process, not read
    };
    // The 32-bit texts are the low 32 bits of the 64-bit ones; FFFFFFFF fits 32 bits, so it keeps
    // eight digits on both builds.
    const Case cases[] = {
#ifdef _WIN64
        {FixtureWindow(fixture, fb::kExeTitle), "0000000152340000", "0123456789ABCDEF", nullptr},
        {FixtureWindow(fixture, fb::kDllTitle), "000007A123400000", "FFFFFFFF", nullptr},
        {own, "000007A123400000", "00000000", "000007A123401230"},
#else
        {FixtureWindow(fixture, fb::kExeTitle), "52340000", "89ABCDEF", nullptr},
        {FixtureWindow(fixture, fb::kDllTitle), "23400000", "FFFFFFFF", nullptr},
        {own, "23400000", "00000000", "23401230"},
#endif
    };
    // Shown whole: the text fits its label.
    auto fits = [](HWND label) {
        const std::string text = WindowText(label);
        HDC dc = GetDC(label);
        // Measures with the label's own font, so the width matches what the label draws.
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        RECT client{};
        GetClientRect(label, &client);
        // The client rectangle starts at 0, so right is the width available to the text.
        return size.cx <= client.right;
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.window, nullptr);
        SelectWindow(c.window);
        // Names the window's class in any failure message of this iteration.
        SCOPED_TRACE(ClassOf(c.window));
        for (HWND label : {ui.例程句柄, ui.用户数据, ui.过程地址}) EXPECT_TRUE(fits(label)) << WindowText(label);
        EXPECT_EQ(WindowText(ui.例程句柄), c.instance);
        EXPECT_EQ(WindowText(ui.用户数据), c.userData);
        // For a class of another process the procedure is not read and is shown as zeros.
        EXPECT_EQ(WindowText(ui.过程地址), c.procedure ? c.procedure : "00000000");
        // Handles keep eight digits on both builds, unlike instances and procedures.
        EXPECT_EQ(WindowText(ui.窗体句柄).size(), 8u);
        EXPECT_EQ(WindowText(ui.父窗体句柄), "00000000");
        EXPECT_EQ(WindowText(ui.光标句柄), "00000000");
    }
    // The window is destroyed before its class is unregistered, because UnregisterClassA fails
    // while windows of the class exist; the DLL, the class's instance, is freed last.
    DestroyWindow(own);
    UnregisterClassA(wc.lpszClassName, dll);
    FreeLibrary(dll);
}

TEST_F(WindowDetail, DesktopItemShowsTheClientTextTwice) {
    RefreshWindowTree();
    HWND desktop = GetDesktopWindow();
    HTREEITEM root = ItemOf(desktop);
    // The desktop is expected as the tree's first item.
    ASSERT_EQ(root, TreeItemAt(ui.窗口树, 0));
    SelectWindow(desktop);
    ExpectGeneralAndTypes(desktop, true);
    RECT rc{};
    GetClientRect(desktop, &rc);
    // Guards the comparisons below from passing on an empty rectangle.
    EXPECT_GT(rc.right, 0);
    EXPECT_EQ(WindowText(ui.所在区域坐标), WindowText(ui.客户区域坐标));
    EXPECT_EQ(WindowText(ui.所在区域坐标), RectText(0, 0, rc.right, rc.bottom));
}

TEST_F(WindowDetail, DestroyedWindowShowsZeros) {
    HWND w = Own(CreateOwnWindow("doomed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, WS_EX_ACCEPTFILES));
    ASSERT_NE(w, nullptr);
    RefreshWindowTree();
    HTREEITEM item = ItemOf(w);
    SelectWindow(w);  // the panel full of its values first
    EXPECT_EQ(Checks(), std::vector<bool>({true, true, false, false}));
    // Both checks are forced on, so the later all-false result shows the panel cleared them rather
    // than leaving them.
    ToolbarSetChecked(ui.窗体工具条, ButtonMaximized, true);
    ToolbarSetChecked(ui.窗体工具条, ButtonMinimized, true);
    DestroyWindow(w);
    Pump();
    // The tree is not rebuilt, so its item still holds the stale handle and ItemOf still finds it.
    ASSERT_FALSE(IsWindow(w));
    SelectWindow(w);
    ASSERT_EQ(TreeCurrentItem(ui.窗口树), item);

    EXPECT_EQ(WindowText(ui.类名), "");
    EXPECT_EQ(WindowText(ui.文本内容), "");
    // The handle label still shows the stale handle taken from the item.
    EXPECT_EQ(WindowText(ui.窗体句柄), Hex8(w));
    for (HWND label : {ui.父窗体句柄, ui.进程句柄, ui.例程句柄, ui.窗体标识符, ui.用户数据})
        EXPECT_EQ(WindowText(label), "00000000");
    EXPECT_EQ(WindowText(ui.所在区域坐标), kZeroRect);
    EXPECT_EQ(WindowText(ui.客户区域坐标), kZeroRect);
    EXPECT_EQ(Checks(), std::vector<bool>({false, false, false, false}));
    EXPECT_EQ(WindowText(ui.类名1), "");
    ExpectEmptyClassTab();
    EXPECT_EQ(ListColumnTitle(ui.超级列表框5, 0), "窗口类型列表: 00000000");
    // A style of zero decodes to the two zero-valued names, as for any window.
    EXPECT_EQ(Rows(ui.超级列表框5), std::vector<std::string>({"WS_OVERLAPPED", "WS_TILED"}));
    EXPECT_EQ(ListColumnTitle(ui.超级列表框6, 0), "窗口扩展类型列表: 00000000");
    EXPECT_EQ(ListRowCount(ui.超级列表框6), 0);
}

TEST_F(WindowDetail, NoSelectionLeavesThePanel) {
    // With no item in the tree, ShowWindowDetail and ApplyWindowStateButton are expected to leave
    // the panel untouched.
    TreeClear(ui.窗口树);
    SetWindowTextStr(ui.类名, "unchanged");
    ShowWindowDetail();
    ApplyWindowStateButton(ButtonVisible);
    EXPECT_EQ(WindowText(ui.类名), "unchanged");
}

TEST_F(WindowDetail, AClickWithNoWindowSelectedPutsTheButtonBack) {
    RefreshWindowTree();
    // A freshly rebuilt tree has no current item.
    ASSERT_EQ(TreeCurrentItem(ui.窗口树), nullptr);
    // Starts from a mixed set of checks, so a click that reset or toggled any of them would show;
    // maximized is clicked twice.
    ToolbarSetChecked(ui.窗体工具条, ButtonVisible, true);
    ToolbarSetChecked(ui.窗体工具条, ButtonMaximized, false);
    for (int button : {ButtonEnabled, ButtonVisible, ButtonMaximized, ButtonMinimized, ButtonMaximized}) {
        const std::vector<bool> before = Checks();
        Click(button);
        EXPECT_EQ(Checks(), before) << button;
    }
}

TEST_F(WindowDetail, EnableAndShowButtons) {
    FixtureProcess fixture(kFixture);
    StartFixture(fixture);
    HWND w = FixtureWindow(fixture, "TwDetail toggles");
    ASSERT_NE(w, nullptr);
    SelectWindow(w);
    ASSERT_EQ(Checks(), std::vector<bool>({true, true, false, false}));

    Click(ButtonEnabled);
    // The click unchecks the button and disables the fixture's window; the second click undoes
    // both.
    EXPECT_FALSE(ToolbarIsChecked(ui.窗体工具条, ButtonEnabled));
    EXPECT_FALSE(IsWindowEnabled(w));
    Click(ButtonEnabled);
    EXPECT_TRUE(ToolbarIsChecked(ui.窗体工具条, ButtonEnabled));
    EXPECT_TRUE(IsWindowEnabled(w));

    Click(ButtonVisible);
    EXPECT_FALSE(IsWindowVisible(w));
    // The button's check is not consulted: the window's visibility decides.
    ToolbarSetChecked(ui.窗体工具条, ButtonVisible, false);
    // The window is hidden, so this click shows it even though the check was already off.
    Click(ButtonVisible);
    EXPECT_TRUE(IsWindowVisible(w));
    // Showing the window does not maximize or minimize it.
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_FALSE(IsIconic(w));
}

TEST_F(WindowDetail, MaximizeMinimizeMinimizeComesBackMaximized) {
    FixtureProcess fixture(kFixture);
    StartFixture(fixture);
    HWND w = FixtureWindow(fixture, "TwDetail toggles");
    ASSERT_NE(w, nullptr);
    SelectWindow(w);
    // A reference to the shared state, so each read below sees the values after the latest click.
    const LastShowState& last = appState().lastShowState;

    Click(ButtonMaximized);
    EXPECT_TRUE(IsZoomed(w));
    EXPECT_EQ(Checks(), std::vector<bool>({true, true, true, false}));
    EXPECT_EQ(last.zoomed, 1u);

    Click(ButtonMinimized);
    EXPECT_TRUE(IsIconic(w));
    EXPECT_EQ(Checks(), std::vector<bool>({true, true, false, true}));
    EXPECT_EQ(last.iconic, 1u);

    // A second minimize click leaves the minimized state; with zoomed still 1 the window comes
    // back maximized.
    Click(ButtonMinimized);
    EXPECT_TRUE(IsZoomed(w));
    EXPECT_FALSE(IsIconic(w));
    EXPECT_EQ(Checks(), std::vector<bool>({true, true, true, false}));
    EXPECT_EQ(last.iconic, 0u);
    EXPECT_EQ(last.zoomed, 1u);

    // The last minimize click left it restored, so leaving maximized goes to normal.
    Click(ButtonMaximized);
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_FALSE(IsIconic(w));
    EXPECT_EQ(last.zoomed, 0u);
}

TEST_F(WindowDetail, MinimizeMaximizeMaximizeGoesBackMinimized) {
    FixtureProcess fixture(kFixture);
    StartFixture(fixture);
    HWND w = FixtureWindow(fixture, "TwDetail toggles");
    ASSERT_NE(w, nullptr);
    SelectWindow(w);
    const LastShowState& last = appState().lastShowState;

    Click(ButtonMinimized);
    EXPECT_TRUE(IsIconic(w));
    EXPECT_EQ(Checks(), std::vector<bool>({true, true, false, true}));

    Click(ButtonMaximized);
    EXPECT_TRUE(IsZoomed(w));
    EXPECT_EQ(Checks(), std::vector<bool>({true, true, true, false}));

    // The second maximize click leaves maximized; with iconic at 1 the window goes back to
    // minimized.
    Click(ButtonMaximized);
    EXPECT_TRUE(IsIconic(w));
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_EQ(Checks(), std::vector<bool>({true, true, false, true}));
    EXPECT_EQ(last.zoomed, 0u);
    EXPECT_EQ(last.iconic, 1u);

    // The last maximize click left it minimized: leaving minimized restores it
    // (SW_SHOWNORMAL; the system brings it back to the maximized size it had).
    Click(ButtonMinimized);
    EXPECT_FALSE(IsIconic(w));
    EXPECT_EQ(last.iconic, 0u);
    EXPECT_EQ(last.zoomed, 0u);
}

TEST_F(WindowDetail, LastShowStateIsSharedByAllWindows) {
    FixtureProcess fixture(kFixture);
    StartFixture(fixture);
    HWND first = FixtureWindow(fixture, "TwDetail toggles");
    HWND second = FixtureWindow(fixture, "TwDetail main");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const LastShowState& last = appState().lastShowState;

    // The flags live in the app state, not per window, so a click on one window affects how
    // another is later restored.
    SelectWindow(first);
    Click(ButtonMaximized);
    ASSERT_TRUE(IsZoomed(first));
    ASSERT_EQ(last.zoomed, 1u);

    SelectWindow(second);
    EXPECT_EQ(last.zoomed, 1u) << "selecting another window keeps the flags";
    // The checks follow the newly selected window, even though the flags are unchanged.
    EXPECT_EQ(Checks(), std::vector<bool>({true, true, false, false}));
    Click(ButtonMinimized);
    ASSERT_TRUE(IsIconic(second));
    // Leaving the minimized state follows the first window's maximize click.
    Click(ButtonMinimized);
    EXPECT_TRUE(IsZoomed(second));
    EXPECT_TRUE(ToolbarIsChecked(ui.窗体工具条, ButtonMaximized));
}

TEST_F(WindowDetail, WindowThatStopsAnswering) {
    FixtureProcess fixture(kFixture);
    StartFixture(fixture);
    HWND main = FixtureWindow(fixture, "TwDetail main");
    HWND w = FixtureWindow(fixture, "TwDetail toggles");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(w, nullptr);
    // After WM_APP is posted to the fixture's main window, PumpUntil waits until a 50 ms
    // SendMessageTimeoutA to the toggles window fails, that is, until that window no longer
    // answers.
    ASSERT_TRUE(PostMessageA(main, WM_APP, 0, 0));
    ASSERT_TRUE(PumpUntil([&] {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 50, &result) == 0;
    }));

    SelectWindow(w);  // returns: nothing here waits for the window
    EXPECT_EQ(WindowText(ui.类名), kFixtureClass);
    EXPECT_EQ(WindowText(ui.文本内容), "TwDetail toggles");
    EXPECT_EQ(WindowText(ui.进程句柄), FormatHex8(fixture.pid()));
    // These values come from the system without messaging the window.
    EXPECT_EQ(WindowText(ui.所在区域坐标), "(400,300)-(650,450) , 250×150");
    ASSERT_EQ(Checks(), std::vector<bool>({true, true, false, false}));

    // The buttons leave it alone, their checks included, and return.
    Click(ButtonVisible);
    Click(ButtonMaximized);
    Click(ButtonEnabled);
    // The hung window keeps its state, its checks stay as they were, and no zoomed flag is
    // recorded.
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_TRUE(IsWindowEnabled(w));
    EXPECT_EQ(Checks(), std::vector<bool>({true, true, false, false}));
    EXPECT_EQ(appState().lastShowState.zoomed, 0u);
}

TEST_F(WindowDetail, GoToOwningProcessMatchesTheExactText) {
    EnsureProcessColumns();
    ClearProcessRows();
    // Every row is added with this process's id.
    const LPARAM self = static_cast<LPARAM>(GetCurrentProcessId());
    // Sixty rows with column-4 texts 00001000 to 0000103B; the view check at the end shows the
    // list scrolls to the match.
    for (int i = 0; i < 60; ++i) {
        int row = AddProcessRow("row", static_cast<DWORD>(self));
        SetProcessRowText(row, 4, FormatHex8(0x1000 + static_cast<std::uint32_t>(i)));
    }
    // Other forms of the same id come first and are passed over.
    SetProcessRowText(10, 4, "ABCD");
    // Same digits in lowercase: an exact text match passes over it, and so over the short form at
    // row 10.
    SetProcessRowText(20, 4, "0000abcd");
    SetProcessRowText(55, 4, "0000ABCD");
    // Row 0 is made current, so a jump, or the lack of one, can be seen.
    ListSetCurrentRow(ui.进程列表, 0);
    Pump();
    SelectMainTab(1);

    // 0000ABCE is in no row, so nothing is expected to change.
    SetWindowTextStr(ui.进程句柄, "0000ABCE");
    GoToOwningProcess();
    Pump();
    EXPECT_EQ(TabCurrent(ui.选择夹2), 1) << "no match: nothing happens";
    EXPECT_EQ(ListCurrentRow(ui.进程列表), 0);
    EXPECT_TRUE(MenuBarHasPopup(ui.主窗口, ui.窗体管理菜单));

    // Only row 55 holds exactly this text.
    SetWindowTextStr(ui.进程句柄, "0000ABCD");
    GoToOwningProcess();
    Pump();
    EXPECT_EQ(TabCurrent(ui.选择夹2), 0);
    EXPECT_TRUE(MenuBarHasPopup(ui.主窗口, ui.进程管理菜单));
    EXPECT_FALSE(MenuBarHasPopup(ui.主窗口, ui.窗体管理菜单));
    EXPECT_FALSE(ToolbarIsEnabled(ui.主工具条, 4));
    EXPECT_EQ(ListCurrentRow(ui.进程列表), 55);
    EXPECT_TRUE(RowIsInView(ui.进程列表, 55));
}

TEST_F(WindowDetail, GoToOwningProcessOfAFixtureWindow) {
    FixtureProcess fixture(kFixture);
    StartFixture(fixture);
    // The process list is refreshed after the fixture starts, so the fixture's row is present.
    RefreshProcessList();
    Pump();
    // The process list shows an id as eight digits on the NT family and
    // without leading zeros on the 9x family.
    const DWORD pid = fixture.pid();
    const std::string idText = TestIsNt() ? FormatHex8(pid) : FormatHex(pid);
    const int row = RowOfText(ui.进程列表, 4, idText);
    ASSERT_GE(row, 0) << "the fixture's row, id " << idText;
    // Kept to show that a failed lookup leaves the current row alone.
    const int before = ListCurrentRow(ui.进程列表);
    SelectMainTab(1);
    HWND w = FixtureWindow(fixture, "TwDetail main");
    ASSERT_NE(w, nullptr);
    SelectWindow(w);
    // The panel always shows the id with eight digits, whatever form the process list uses.
    ASSERT_EQ(WindowText(ui.进程句柄), FormatHex8(pid));

    GoToOwningProcess();
    Pump();
    // Only when the list's text has the same eight-digit form does the exact match find the row.
    if (idText == FormatHex8(pid)) {
        EXPECT_EQ(TabCurrent(ui.选择夹2), 0);
        EXPECT_EQ(ListCurrentRow(ui.进程列表), row);
        EXPECT_TRUE(RowIsInView(ui.进程列表, row));
    } else {
        // A 9x id of fewer than eight digits is not found.
        EXPECT_EQ(TabCurrent(ui.选择夹2), 1);
        EXPECT_EQ(ListCurrentRow(ui.进程列表), before);
    }
}

}  // namespace
