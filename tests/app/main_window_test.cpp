// The main window as start-up leaves it, the tab switch, menus, shortcuts,
// About box and exit, against the real window.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/menus.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "toolbar_pixels.h"
#include "text/format.h"
#include "window/window_detail.h"
#include "window/window_tree.h"

namespace {

class MainWindow : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(StartMainWindow(), nullptr); }
    void TearDown() override { CloseMainWindow(); }
};

std::vector<std::string> MenuBarCaptions() {
    std::vector<std::string> out;
    HMENU bar = GetMenu(ui.主窗口);
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        out.push_back(SystemMenuString(bar, i));
    }
    return out;
}

std::vector<std::string> PopupItems(HMENU popup) {
    std::vector<std::string> out;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        out.push_back(GetMenuState(popup, i, MF_BYPOSITION) & MF_SEPARATOR ? "-" : SystemMenuString(popup, i));
    }
    return out;
}

// Vista or later, and this process's token is not elevated.
bool RunsVistaWithoutElevation() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version) || version.dwPlatformId != VER_PLATFORM_WIN32_NT || version.dwMajorVersion < 6)
        return false;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return true;
    DWORD elevated = 0, size = 0;
    const BOOL known = GetTokenInformation(token, static_cast<TOKEN_INFORMATION_CLASS>(20), &elevated, sizeof elevated, &size);
    CloseHandle(token);
    return !(known && elevated);
}

TEST_F(MainWindow, TitleAndClientHeight) {
    EXPECT_EQ(WindowText(ui.主窗口), "Tarnwick-Process Brellix 1.6");
    EXPECT_EQ(ClientHeight(ui.主窗口), 435);
    RECT rc{};
    GetWindowRect(ui.主窗口, &rc);
    EXPECT_EQ(rc.right - rc.left, 620);
}

TEST_F(MainWindow, MenusAtStart) {
    EXPECT_EQ(MenuBarCaptions(), (std::vector<std::string>{"(&M)进程管理", "(&H)帮助"}));
    // The designed items, then the auto refresh and the tree display, then
    // the module finder and (Vista on, without elevation) the restart with elevation.
    std::vector<std::string> process = {"刷新(&R)	Ctrl+R", "终止(&S)	Ctrl+D", "保存进程快照为...	Ctrl+S", "-",
                                        "使用安全模式", "-", "退出(&X)	Ctrl+Q", "-", "自动刷新(&A)", "树形显示(&T)",
                                        "-", "查找模块(&L)...	Ctrl+L"};
    if (RunsVistaWithoutElevation()) process.push_back("以管理员身份重新启动");
    EXPECT_EQ(PopupItems(ui.进程管理菜单), process);
    EXPECT_EQ(PopupItems(ui.窗体管理菜单),
              (std::vector<std::string>{"刷新(&R)", "查找(&F)\tCtrl+F", "过滤无标题窗体",
                                        "保存窗体快照为...\tCtrl+S", "-", "退出(&X)\tCtrl+Q"}));
    EXPECT_EQ(PopupItems(ui.帮助菜单), (std::vector<std::string>{"关于.."}));
    EXPECT_TRUE(MenuIsChecked(ui.进程管理菜单, CmdSafeMode));
}

TEST_F(MainWindow, MainToolbarAtStart) {
    struct Button { const char* caption; const char* tooltip; int image; bool separator; };
    const Button expected[12] = {
        {"", "", -1, true},           {"刷新", "刷新", 0, false},     {"保存", "保存快照", 1, false},
        {"", "", -1, true},           {"进程", "进程", 2, false},     {"窗体", "窗体", 3, false},
        {"", "", -1, true},           {"终止", "终止", 4, false},     {"", "", -1, true},
        {"查找", "查找", 5, false},   {"", "", -1, true},             {"展开", "树型展开", 6, false},
    };
    ASSERT_EQ(ToolbarButtonCount(ui.主工具条), 14);  // the twelve above, then the picker (window_picker_test)
    for (int i = 0; i < 12; ++i) {
        TBBUTTON b{};
        SendMessageA(ui.主工具条, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&b));
        EXPECT_EQ((b.fsStyle & BTNS_SEP) != 0, expected[i].separator) << i;
        if (expected[i].separator) continue;
        EXPECT_EQ(ToolbarCaption(ui.主工具条, i), expected[i].caption) << i;
        EXPECT_EQ(ToolbarTooltip(ui.主工具条, i), expected[i].tooltip) << i;
        EXPECT_EQ(ToolbarImage(ui.主工具条, i), expected[i].image) << i;
        EXPECT_EQ(b.fsStyle & (BTNS_CHECK | BTNS_CHECKGROUP), 0) << i;
    }
    EXPECT_TRUE(ToolbarIsEnabled(ui.主工具条, 1));
    EXPECT_TRUE(ToolbarIsEnabled(ui.主工具条, 2));
    EXPECT_FALSE(ToolbarIsEnabled(ui.主工具条, 4));
    EXPECT_TRUE(ToolbarIsEnabled(ui.主工具条, 5));
    EXPECT_FALSE(ToolbarIsEnabled(ui.主工具条, 9));
    EXPECT_FALSE(ToolbarIsEnabled(ui.主工具条, 11));
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(ui.主工具条, TB_GETIMAGELIST, 0, 0));
    EXPECT_EQ(ImageList_GetImageCount(images), 8);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
}

TEST_F(MainWindow, StatusBarParts) {
    int widths[4] = {};
    // The two designed parts, then the part of the current process's state.
    ASSERT_EQ(SendMessageA(ui.状态条1, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(widths)), 3);
    EXPECT_EQ(widths[0], 350);
    EXPECT_GT(widths[1], 350 + 200) << "room for the copyright notice";
    EXPECT_EQ(widths[2], -1);
    EXPECT_EQ(StatusText(ui.状态条1, 2), "");
    EXPECT_EQ(StatusText(ui.状态条1, 1), kCopyrightNotice);
    EXPECT_FALSE(std::string(kCopyrightNotice).empty());
}

// The tab switch, both ways, as the toolbar buttons 5 and 4 do it.
TEST_F(MainWindow, SelectMainTabFollowsItsTable) {
    struct Row { int button; std::vector<std::string> bar; int tab; bool b4, b5, b9, b11; };
    const Row rows[] = {
        {5, {"(&W)窗体管理", "(&H)帮助"}, 1, true, false, true, true},
        {4, {"(&M)进程管理", "(&H)帮助"}, 0, false, true, false, false},
        {5, {"(&W)窗体管理", "(&H)帮助"}, 1, true, false, true, true},
        {4, {"(&M)进程管理", "(&H)帮助"}, 0, false, true, false, false},
    };
    for (const Row& r : rows) {
        ClickToolbarButton(ui.主工具条, r.button);
        EXPECT_EQ(MenuBarCaptions(), r.bar) << r.button;
        EXPECT_EQ(TabCurrent(ui.选择夹2), r.tab);
        EXPECT_EQ(IsWindowVisible(ui.程序页) != 0, r.tab == 0);
        EXPECT_EQ(IsWindowVisible(ui.窗体页) != 0, r.tab == 1);
        EXPECT_EQ(ToolbarIsEnabled(ui.主工具条, 4), r.b4);
        EXPECT_EQ(ToolbarIsEnabled(ui.主工具条, 5), r.b5);
        EXPECT_EQ(ToolbarIsEnabled(ui.主工具条, 9), r.b9);
        EXPECT_EQ(ToolbarIsEnabled(ui.主工具条, 11), r.b11);
        bool terminateAllowed = r.tab == 0 && MenuIsEnabled(ui.进程管理菜单, CmdTerminate);
        EXPECT_EQ(ToolbarIsEnabled(ui.主工具条, 7), terminateAllowed);
    }
    // Captions, tooltips and the safe-mode check stay as they were.
    EXPECT_EQ(ToolbarCaption(ui.主工具条, 11), "展开");
    EXPECT_TRUE(MenuIsChecked(ui.进程管理菜单, CmdSafeMode));
}

TEST_F(MainWindow, ButtonSevenTakesTheTerminateItemsStateBack) {
    for (bool enabled : {false, true, false}) {
        MenuSetEnabled(ui.进程管理菜单, CmdTerminate, enabled);
        SelectMainTab(1);
        EXPECT_FALSE(ToolbarIsEnabled(ui.主工具条, 7));
        SelectMainTab(0);
        EXPECT_EQ(ToolbarIsEnabled(ui.主工具条, 7), enabled);
        EXPECT_EQ(MenuIsEnabled(ui.进程管理菜单, CmdTerminate), enabled);
    }
}

// Ctrl+S and Ctrl+Q reach the item of the menu that is shown; the hidden menu's keys are inactive.
TEST_F(MainWindow, ShortcutsFollowTheShownMenu) {
    auto commands = [](HACCEL table) {
        std::vector<ACCEL> entries(static_cast<size_t>(CopyAcceleratorTableA(table, nullptr, 0)));
        CopyAcceleratorTableA(table, entries.data(), static_cast<int>(entries.size()));
        std::vector<std::pair<char, WORD>> out;
        for (const ACCEL& a : entries) {
            EXPECT_EQ(a.fVirt & (FCONTROL | FVIRTKEY), FCONTROL | FVIRTKEY);
            out.emplace_back(static_cast<char>(a.key), a.cmd);
        }
        return out;
    };
    using Keys = std::vector<std::pair<char, WORD>>;
    EXPECT_EQ(commands(CurrentShortcuts()),
              (Keys{{'R', CmdProcessRefresh}, {'D', CmdTerminate}, {'S', CmdSaveProcess}, {'Q', CmdProcessExit},
                    {'L', CmdFindModule}}));
    SelectMainTab(1);
    EXPECT_EQ(commands(CurrentShortcuts()), (Keys{{'F', CmdFind}, {'S', CmdSaveWindow}, {'Q', CmdWindowExit}}));
    SelectMainTab(0);
    EXPECT_EQ(CurrentShortcuts(), ui.进程管理快捷键);
}

TEST_F(MainWindow, ResetColumnsRemovesRowsAndColumns) {
    HWND list = ui.超级列表框;
    ResetColumns(list);
    ListAddColumn(list, "a", 50, Align::Left);
    ListAddColumn(list, "b", 50, Align::Right);
    ListAddRow(list, "x");
    ListAddRow(list, "y");
    ResetColumns(list);
    EXPECT_EQ(ListColumnCount(list), 0);
    EXPECT_EQ(ListRowCount(list), 0);
    ResetColumns(list);  // no columns: only the rows go
    EXPECT_EQ(ListColumnCount(list), 0);
}

TEST_F(MainWindow, AboutBoxShowsVersionAndOwnIcon) {
    ModalAnswer answer(IDOK);
    ShowAboutBox();
    ASSERT_TRUE(answer.Wait());
    EXPECT_NE(answer.title().find("Tarnwick Version 1.6.0225"), std::string::npos) << answer.title();
    // The program's own file carries the icon that the box shows.
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    HICON icon = ExtractIconA(GetModuleHandleA(nullptr), path, 0);
    EXPECT_NE(icon, nullptr);
    if (icon) DestroyIcon(icon);
    EXPECT_TRUE(IsWindow(ui.主窗口));
}

TEST_F(MainWindow, ExitEndsTheLoopWithCodeZero) {
    for (WORD cmd : {CmdProcessExit, CmdWindowExit}) {
        if (!ui.主窗口) {
            ASSERT_NE(StartMainWindow(), nullptr);
        }
        HWND hwnd = ui.主窗口;
        PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(cmd, 0), 0);
        EXPECT_EQ(RunMessageLoop(), 0);  // returns once the window is gone
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(ui.主窗口, nullptr);
    }
}

}  // namespace

namespace {

// The detail tabs' headers stay visible above their pages, so the user can pick a tab.
TEST_F(MainWindow, DetailTabHeadersAreNotCoveredByTheirPages) {
    SelectMainTab(1);
    RECT header{};
    ASSERT_TRUE(SendMessageA(ui.选择夹3, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&header)));
    for (HWND page : {ui.常规页, ui.类型页, ui.类信息页, ui.更多页}) {
        RECT rc{};
        GetWindowRect(page, &rc);
        MapWindowPoints(nullptr, ui.选择夹3, reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_GE(rc.top, header.bottom);
    }
    // The four state buttons fit in the toolbar's designed width.
    RECT last{}, bar{};
    SendMessageA(ui.窗体工具条, TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&last));
    GetClientRect(ui.窗体工具条, &bar);
    EXPECT_LE(last.right, bar.right);
    SelectMainTab(0);
}

// All four state buttons, and "定位" on the second row, show their whole captions within the toolbar's width:
// each button draws exactly what the same button draws with room to spare
// (a caption cut to "..." draws fewer dark pixels).
TEST_F(MainWindow, StateButtonCaptionsShowWhole) {
    SelectMainTab(1);
    HWND bar = ui.窗体工具条;
    // As a user sees them: a window selected, its states checked on the buttons.
    TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 1));
    Pump();
    EXPECT_EQ(DarkPixelsPerButton(bar), DarkPixelsOfWideButtons(bar));
    RECT client{}, last{};
    GetClientRect(bar, &client);
    ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&last)));
    EXPECT_LE(last.right, client.right);
    SelectMainTab(0);
}

// Image 0 of the state buttons claims no state: no tick in it (the checked
// look comes from the button itself), so four buttons do not read as four
// states that are on.
TEST_F(MainWindow, StateButtonPictureShowsNoTick) {
    SelectMainTab(1);
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(ui.窗体工具条, TB_GETIMAGELIST, 0, 0));
    ASSERT_NE(images, nullptr);
    HBITMAP picture = ImagesDrawToBitmap(images, 0, RGB(255, 255, 255));
    ASSERT_NE(picture, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture);
    int drawn = 0, green = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            if (c != RGB(255, 255, 255)) ++drawn;
            if (GetGValue(c) > GetRValue(c) + 64 && GetGValue(c) > GetBValue(c) + 64) ++green;
        }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(picture);
    EXPECT_GT(drawn, 0) << "a picture is drawn";
    EXPECT_EQ(green, 0) << "a tick is drawn";
}

}  // namespace

// ---- the window detail panel, built on the first switch to the "窗体" tab ----

namespace {

// Every window of the panel as designed, depth-first in z-order (which is
// also the tab order): its handle in ui (none for a list's header), depth
// below 选择夹3, class, id, rectangle relative to 选择夹3, styles and text.
struct PanelWindow {
    HWND Ui::*control;
    int depth;
    const char* cls;
    int id;
    RECT rc;  // left, top, width, height
    DWORD style, exStyle;
    const char* text;
};

const PanelWindow kPanelWindows[] = {
    {&Ui::选择夹3, 0, "SysTabControl32", 1008, {0, 0, 267, 388}, 0x56000000, 0, ""},
    {&Ui::常规页, 1, "TarnwickPage", 0, {0, 23, 267, 365}, 0x54000000, 0x00010000, ""},
    {&Ui::标签5, 2, "Static", 0, {15, 35, 55, 16}, 0x50000080, 0, "类名:"},
    {&Ui::类名, 2, "Edit", 0, {90, 35, 155, 16}, 0x50000880, 0, ""},
    {&Ui::分组框2, 2, "Button", 0, {6, 54, 250, 5}, 0x50000007, 0, ""},
    {&Ui::标签2, 2, "Static", 0, {15, 66, 70, 16}, 0x50000080, 0, "文本内容:"},
    {&Ui::文本内容, 2, "Edit", 0, {90, 66, 155, 16}, 0x50000880, 0, ""},
    {&Ui::标签3, 2, "Static", 0, {15, 90, 70, 16}, 0x50000080, 0, "窗体句柄:"},
    {&Ui::窗体句柄, 2, "Static", 0, {90, 90, 155, 16}, 0x50000080, 0, ""},
    {&Ui::标签9, 2, "Static", 0, {15, 114, 70, 16}, 0x50000080, 0, "父窗体句柄:"},
    {&Ui::父窗体句柄, 2, "Static", 0, {90, 114, 155, 16}, 0x50000080, 0, ""},
    {&Ui::标签8, 2, "Static", 0, {15, 138, 70, 16}, 0x50000080, 0, "实例句柄:"},
    {&Ui::例程句柄, 2, "Static", 0, {90, 138, 155, 16}, 0x50000080, 0, ""},
    {&Ui::标签4, 2, "Static", 0, {15, 162, 70, 16}, 0x50000080, 0, "窗体标识符:"},
    {&Ui::窗体标识符, 2, "Static", 0, {90, 162, 155, 16}, 0x50000080, 0, ""},
    {&Ui::转向进程, 2, "Button", 1010, {160, 180, 87, 24}, 0x50010000, 0, "转到所属进程"},
    {&Ui::标签10, 2, "Static", 0, {15, 186, 70, 16}, 0x50000080, 0, "所属进程:"},
    {&Ui::进程句柄, 2, "Static", 0, {90, 186, 80, 16}, 0x50000080, 0, ""},
    {&Ui::分组框3, 2, "Button", 0, {6, 208, 250, 5}, 0x50000007, 0, ""},
    {&Ui::标签6, 2, "Static", 0, {15, 223, 200, 16}, 0x50000080, 0, "所在区域坐标及大小"},
    {&Ui::所在区域坐标, 2, "Static", 0, {15, 237, 200, 16}, 0x50000080, 0, ""},
    {&Ui::标签7, 2, "Static", 0, {15, 261, 200, 16}, 0x50000080, 0, "客户区域坐标及大小"},
    {&Ui::客户区域坐标, 2, "Static", 0, {15, 275, 200, 16}, 0x50000080, 0, ""},
    {&Ui::标签13, 2, "Static", 0, {17, 299, 70, 16}, 0x50000080, 0, "用户数据:"},
    {&Ui::用户数据, 2, "Static", 0, {92, 299, 155, 16}, 0x50000080, 0, ""},
    {&Ui::窗体工具条, 2, "ToolbarWindow32", 1009, {9, 320, 248, 56}, 0x5000994D, 0, ""},
    {&Ui::类型页, 1, "TarnwickPage", 0, {0, 23, 267, 365}, 0x44000000, 0x00010000, ""},
    {&Ui::超级列表框5, 2, "SysListView32", 1011, {8, 30, 250, 190}, 0x5001000D, 0x00000200, ""},
    {nullptr, 3, "SysHeader32", 0, {10, 32, 246, 18}, 0x500000C2, 0, ""},
    {&Ui::超级列表框6, 2, "SysListView32", 1012, {8, 230, 250, 150}, 0x5001000D, 0x00000200, ""},
    {nullptr, 3, "SysHeader32", 0, {10, 232, 246, 18}, 0x500000C2, 0, ""},
    {&Ui::类信息页, 1, "TarnwickPage", 0, {0, 23, 267, 365}, 0x44000000, 0x00010000, ""},
    {&Ui::标签17, 2, "Static", 0, {15, 35, 55, 16}, 0x50000080, 0, "类名:"},
    {&Ui::类名1, 2, "Edit", 0, {90, 35, 155, 16}, 0x50000880, 0, ""},
    {&Ui::分组框4, 2, "Button", 0, {6, 54, 250, 5}, 0x50000007, 0, ""},
    {&Ui::标签18, 2, "Static", 0, {15, 90, 120, 16}, 0x50000080, 0, "额外类信息字节数:"},
    {&Ui::类字节数, 2, "Static", 0, {140, 90, 100, 16}, 0x50000080, 0, ""},
    {&Ui::标签19, 2, "Static", 0, {15, 110, 120, 16}, 0x50000080, 0, "额外窗口信息字节数:"},
    {&Ui::窗口字节数, 2, "Static", 0, {140, 110, 100, 16}, 0x50000080, 0, ""},
    {&Ui::标签20, 2, "Static", 0, {15, 130, 120, 16}, 0x50000080, 0, "类所在窗口过程地址:"},
#ifdef _WIN64
    {&Ui::过程地址, 2, "Static", 0, {140, 130, 120, 16}, 0x50000080, 0, ""},  // room for sixteen digits
#else
    {&Ui::过程地址, 2, "Static", 0, {140, 130, 100, 16}, 0x50000080, 0, ""},
#endif
    {&Ui::分组框5, 2, "Button", 0, {6, 175, 250, 5}, 0x50000007, 0, ""},
    {&Ui::标签14, 2, "Static", 0, {15, 190, 70, 16}, 0x50000080, 0, "背景句柄:"},
    {&Ui::背景句柄, 2, "Static", 0, {90, 190, 155, 16}, 0x50000080, 0, ""},
    {&Ui::标签15, 2, "Static", 0, {15, 210, 70, 16}, 0x50000080, 0, "光标句柄:"},
    {&Ui::光标句柄, 2, "Static", 0, {90, 210, 155, 16}, 0x50000080, 0, ""},
    {&Ui::标签16, 2, "Static", 0, {15, 230, 70, 16}, 0x50000080, 0, "图标句柄:"},
    {&Ui::图标句柄, 2, "Static", 0, {90, 230, 155, 16}, 0x50000080, 0, ""},
    {&Ui::分组框6, 2, "Button", 0, {6, 255, 250, 5}, 0x50000007, 0, ""},
    {&Ui::超级列表框4, 2, "SysListView32", 1013, {8, 270, 250, 110}, 0x5001000D, 0x00000200, ""},
    {nullptr, 3, "SysHeader32", 0, {10, 272, 246, 18}, 0x500000C2, 0, ""},
    {&Ui::更多页, 1, "TarnwickPage", 0, {0, 23, 267, 365}, 0x44000000, 0x00010000, ""},
    {&Ui::更多列表, 2, "SysListView32", 1017, {8, 30, 250, 350}, 0x5001000D, 0x00000200, ""},
    {nullptr, 3, "SysHeader32", 0, {10, 32, 246, 18}, 0x500000C2, 0, ""},
};

// The windows of the panel as they are: 选择夹3 and its descendants, depth-first in z-order.
void PanelWindowsBelow(HWND w, int depth, std::vector<std::pair<HWND, int>>& out) {
    out.push_back({w, depth});
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) PanelWindowsBelow(c, depth + 1, out);
}

std::vector<std::pair<HWND, int>> PanelWindows() {
    std::vector<std::pair<HWND, int>> out;
    if (ui.选择夹3) PanelWindowsBelow(ui.选择夹3, 0, out);
    return out;
}

std::vector<HWND> PanelHandles() {
    std::vector<HWND> out;
    for (const PanelWindow& p : kPanelWindows)
        if (p.control) out.push_back(ui.*p.control);
    return out;
}

std::string ClassOf(HWND w) {
    char name[64] = {};
    GetClassNameA(w, name, sizeof name);
    return name;
}

std::string Hex8(const void* handle) {
    return FormatHex8(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle)));
}

std::vector<bool> StateButtonChecks() {
    std::vector<bool> checks;
    for (int b = 0; b < 4; ++b) checks.push_back(ToolbarIsChecked(ui.窗体工具条, b));
    return checks;
}

constexpr int kWindowsTabButton = 5, kProgramsTabButton = 4;

// At start-up the tree is built and the panel beside it is not; the first
// switch to "窗体" builds it exactly as designed, with nothing selected yet.
TEST_F(MainWindow, DetailPanelIsBuiltOnTheFirstSwitchAsDesigned) {
    for (HWND w : PanelHandles()) EXPECT_EQ(w, nullptr);
    EXPECT_EQ(ui.窗体工具条图像, nullptr);
    EXPECT_GT(TreeItemCount(ui.窗口树), 1);
    EXPECT_EQ(GetWindow(ui.窗体页, GW_CHILD), ui.窗口树);
    EXPECT_EQ(GetWindow(ui.窗口树, GW_HWNDNEXT), nullptr);

    ClickToolbarButton(ui.主工具条, kWindowsTabButton);
    ASSERT_NE(ui.选择夹3, nullptr);
    EXPECT_TRUE(IsWindowVisible(ui.选择夹3));
    // Beside the tree, after it in z-order.
    EXPECT_EQ(GetParent(ui.选择夹3), ui.窗体页);
    EXPECT_EQ(GetWindow(ui.窗体页, GW_CHILD), ui.窗口树);
    EXPECT_EQ(GetWindow(ui.窗口树, GW_HWNDNEXT), ui.选择夹3);
    EXPECT_EQ(GetWindow(ui.选择夹3, GW_HWNDNEXT), nullptr);

    RECT origin{};
    GetWindowRect(ui.选择夹3, &origin);
    const std::vector<std::pair<HWND, int>> actual = PanelWindows();
    ASSERT_EQ(actual.size(), std::size(kPanelWindows));
    for (size_t i = 0; i < actual.size(); ++i) {
        const PanelWindow& want = kPanelWindows[i];
        HWND w = actual[i].first;
        const std::string at = "window " + std::to_string(i) + " " + want.cls + " " + want.text;
        if (want.control) {
            EXPECT_EQ(w, ui.*want.control) << at;
        }
        EXPECT_EQ(actual[i].second, want.depth) << at;
        EXPECT_EQ(ClassOf(w), want.cls) << at;
        EXPECT_EQ(GetDlgCtrlID(w), want.id) << at;
        RECT rc{};
        GetWindowRect(w, &rc);
        EXPECT_EQ(rc.left - origin.left, want.rc.left) << at;
        EXPECT_EQ(rc.top - origin.top, want.rc.top) << at;
        EXPECT_EQ(rc.right - rc.left, want.rc.right) << at;
        EXPECT_EQ(rc.bottom - rc.top, want.rc.bottom) << at;
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE)), want.style) << at;
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w, GWL_EXSTYLE)), want.exStyle) << at;
        EXPECT_EQ(WindowText(w), want.text) << at;
        const HFONT font = reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0));
        EXPECT_EQ(font, ClassOf(w) == "TarnwickPage" ? nullptr : ui.字体) << at;
    }

    // The tabs, the first one current.
    std::vector<std::string> captions;
    for (int i = 0; i < 4; ++i) {
        captions.push_back(SystemTabCaption(ui.选择夹3, i));
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"常规", "类型", "类信息", "更多"}));
    EXPECT_EQ(TabCurrent(ui.选择夹3), 0);
    // The state buttons: captions, places, padding, their picture, nothing checked
    // yet; then a separator that ends the row, and "定位" with a picture of its own.
    HWND bar = ui.窗体工具条;
    const std::vector<std::string> buttonCaptions = {"可操作 ", "可　视", "最大化", "最小化"};
    const RECT places[4] = {{0, 0, 63, 22}, {63, 0, 123, 22}, {123, 0, 183, 22}, {183, 0, 243, 22}};
    ASSERT_EQ(ToolbarButtonCount(bar), 6);
    for (int i = 0; i < 4; ++i) {
        RECT rc{};
        SendMessageA(bar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc));
        EXPECT_TRUE(EqualRect(&rc, &places[i])) << i << ": " << rc.left << "," << rc.top << "," << rc.right << ","
                                                << rc.bottom;
        EXPECT_EQ(ToolbarCaption(bar, i), buttonCaptions[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(ToolbarImage(bar, i), 0) << i;
        EXPECT_TRUE(ToolbarIsEnabled(bar, i)) << i;
    }
    EXPECT_EQ(StateButtonChecks(), std::vector<bool>(4, false));
    TBBUTTON separator{};
    SendMessageA(bar, TB_GETBUTTON, 4, reinterpret_cast<LPARAM>(&separator));
    EXPECT_NE(separator.fsStyle & BTNS_SEP, 0);
    EXPECT_NE(separator.fsState & TBSTATE_WRAP, 0);
    EXPECT_EQ(ToolbarCaption(bar, 5), "定位");
    EXPECT_EQ(ToolbarImage(bar, 5), 1);
    EXPECT_TRUE(ToolbarIsEnabled(bar, 5));
    RECT locate{}, client{};
    SendMessageA(bar, TB_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&locate));
    GetClientRect(bar, &client);
    EXPECT_GE(locate.top, places[0].bottom);
    EXPECT_LE(locate.bottom, client.bottom);
    EXPECT_EQ(locate.left, 0);
    EXPECT_EQ(SendMessageA(bar, TB_GETPADDING, 0, 0), MAKELONG(2, 2));
    ASSERT_NE(ui.窗体工具条图像, nullptr);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageA(bar, TB_GETIMAGELIST, 0, 0)), ui.窗体工具条图像);
    EXPECT_EQ(ImageList_GetImageCount(ui.窗体工具条图像), 2);
    // The "更多" list: an item and its value.
    ASSERT_EQ(ListColumnCount(ui.更多列表), 2);
    EXPECT_EQ(ListColumnTitle(ui.更多列表, 0), "项目");
    EXPECT_EQ(ListColumnTitle(ui.更多列表, 1), "值");
    EXPECT_EQ(SendMessageA(ui.更多列表, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // The style lists: one column each, its designed title, no rows.
    const struct { HWND list; const char* title; } lists[] = {
        {ui.超级列表框5, "窗口类型列表:"}, {ui.超级列表框6, "窗口扩展类型列表:"}, {ui.超级列表框4, "类型列表:"}};
    for (const auto& l : lists) {
        ASSERT_EQ(ListColumnCount(l.list), 1) << l.title;
        EXPECT_EQ(ListColumnTitle(l.list, 0), l.title);
        EXPECT_EQ(SendMessageA(l.list, LVM_GETCOLUMNWIDTH, 0, 0), 220) << l.title;
        EXPECT_EQ(ListRowCount(l.list), 0) << l.title;
        EXPECT_EQ(SendMessageA(l.list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    }
    SelectMainTab(0);
}

// Every way back and forth keeps the one panel: the same windows, none added.
TEST_F(MainWindow, SwitchingTabsBuildsThePanelOnce) {
    SelectMainTab(1);
    const std::vector<std::pair<HWND, int>> first = PanelWindows();
    ASSERT_EQ(first.size(), std::size(kPanelWindows));
    const std::vector<HWND> handles = PanelHandles();
    for (int round = 0; round < 3; ++round) {
        ClickToolbarButton(ui.主工具条, kProgramsTabButton);
        ClickToolbarButton(ui.主工具条, kWindowsTabButton);
        SelectMainTab(1);
        EXPECT_EQ(PanelWindows(), first) << round;
        EXPECT_EQ(PanelHandles(), handles) << round;
        EXPECT_EQ(GetWindow(ui.窗口树, GW_HWNDNEXT), ui.选择夹3);
        EXPECT_EQ(GetWindow(ui.选择夹3, GW_HWNDNEXT), nullptr);
    }
    for (HWND w : handles) EXPECT_TRUE(IsWindow(w));
    SelectMainTab(0);
}

// A window of this thread, made before the main window so that the tree
// built at start-up holds it: hidden, disabled and maximized, so each of
// its four state buttons shows a state of its own.
class DetailPanel : public testing::Test {
protected:
    static constexpr const char* kClass = "TwPanelTarget";
    static constexpr const char* kTitle = "TwPanel target";
    static constexpr DWORD kStyle = WS_POPUP | WS_DISABLED | WS_MAXIMIZE;
    void SetUp() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
        target_ = CreateWindowExA(WS_EX_TOOLWINDOW, kClass, kTitle, kStyle, 0, 0, 40, 30, nullptr, nullptr,
                                  wc.hInstance, nullptr);
        ASSERT_NE(target_, nullptr);
        ASSERT_NE(StartMainWindow(), nullptr);
    }
    void TearDown() override {
        CloseMainWindow();
        if (target_) DestroyWindow(target_);
    }
    HWND target_ = nullptr;
};

// The item made current in the tree before the panel exists (as the picker
// and the tree's own selection do) is what the panel shows when it is built.
TEST_F(DetailPanel, ShowsTheItemSelectedBeforeTheFirstSwitch) {
    ASSERT_EQ(ui.选择夹3, nullptr);
    ASSERT_TRUE(SelectWindowInTree(target_));
    Pump();
    ASSERT_EQ(ui.选择夹3, nullptr) << "a selection alone builds nothing";

    ClickToolbarButton(ui.主工具条, kWindowsTabButton);
    ASSERT_NE(ui.选择夹3, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(TreeItemData(ui.窗口树, TreeCurrentItem(ui.窗口树))), target_);
    EXPECT_EQ(WindowText(ui.窗体句柄), Hex8(target_));
    EXPECT_EQ(WindowText(ui.类名), kClass);
    EXPECT_EQ(WindowText(ui.类名1), kClass);
    EXPECT_EQ(WindowText(ui.文本内容), kTitle);
    EXPECT_EQ(WindowText(ui.进程句柄), FormatHex8(GetCurrentProcessId()));
    EXPECT_EQ(std::stoull(WindowText(ui.例程句柄), nullptr, 16),
              reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr)))
        << WindowText(ui.例程句柄);
    EXPECT_EQ(StateButtonChecks(), (std::vector<bool>{false, false, true, false}));
    const DWORD style = static_cast<DWORD>(GetWindowLongA(target_, GWL_STYLE));
    EXPECT_EQ(ListColumnTitle(ui.超级列表框5, 0), "窗口类型列表: " + FormatHex8(style));
    EXPECT_GT(ListRowCount(ui.超级列表框5), 0);
    EXPECT_EQ(ListColumnTitle(ui.超级列表框6, 0), "窗口扩展类型列表: " + FormatHex8(WS_EX_TOOLWINDOW));
    EXPECT_EQ(TabCurrent(ui.选择夹3), 0);
}

// Before the panel exists, the panel's own routines change nothing: no
// window is acted on by a state button, no tab is switched, no panel built.
TEST_F(DetailPanel, ItsRoutinesDoNothingBeforeItIsBuilt) {
    ASSERT_TRUE(SelectWindowInTree(target_));
    ShowWindowDetail();
    for (int button = 0; button < 4; ++button) ApplyWindowStateButton(button);
    GoToOwningProcess();
    Pump();
    EXPECT_EQ(ui.选择夹3, nullptr);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(target_, GWL_STYLE)) & (WS_VISIBLE | WS_DISABLED | WS_MAXIMIZE),
              static_cast<DWORD>(WS_DISABLED | WS_MAXIMIZE));
    EXPECT_EQ(TabCurrent(ui.选择夹2), 0);
    for (HWND w : PanelHandles()) EXPECT_EQ(w, nullptr);
}

}  // namespace
