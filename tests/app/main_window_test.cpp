// The main window as start-up leaves it, the tab switch, menus, shortcuts,
// About box and exit, against the real window.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"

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
        char buf[64] = {};
        GetMenuStringA(bar, i, buf, sizeof buf, MF_BYPOSITION);
        out.push_back(buf);
    }
    return out;
}

std::vector<std::string> PopupItems(HMENU popup) {
    std::vector<std::string> out;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        char buf[128] = {};
        GetMenuStringA(popup, i, buf, sizeof buf, MF_BYPOSITION);
        out.push_back(GetMenuState(popup, i, MF_BYPOSITION) & MF_SEPARATOR ? "-" : buf);
    }
    return out;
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
    EXPECT_EQ(PopupItems(ui.进程管理菜单),
              (std::vector<std::string>{"刷新(&R)\tCtrl+R", "终止(&S)\tCtrl+D", "保存进程快照为...\tCtrl+S", "-",
                                        "使用安全模式", "-", "退出(&X)\tCtrl+Q"}));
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
    ASSERT_EQ(SendMessageA(ui.状态条1, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(widths)), 2);
    EXPECT_EQ(widths[0], 350);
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
              (Keys{{'R', CmdProcessRefresh}, {'D', CmdTerminate}, {'S', CmdSaveProcess}, {'Q', CmdProcessExit}}));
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
    EXPECT_NE(Utf8(answer.title()).find("Tarnwick Version 1.6.0225"), std::string::npos) << Utf8(answer.title());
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
    for (HWND page : {ui.常规页, ui.类型页, ui.类信息页}) {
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

// The dark pixels (text and outlines) of each button of a toolbar, as it draws itself.
std::vector<int> DarkPixelsPerButton(HWND toolbar) {
    RECT client{};
    GetClientRect(toolbar, &client);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    SendMessageA(toolbar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    std::vector<int> dark;
    for (int i = 0; i < ToolbarButtonCount(toolbar); ++i) {
        RECT rc{};
        SendMessageA(toolbar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc));
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right && x < client.right; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100) ++n;
            }
        dark.push_back(n);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return dark;
}

// The same buttons (font, picture, captions, states) on a toolbar whose buttons
// are wide enough for any caption.
std::vector<int> DarkPixelsOfWideButtons(HWND toolbar) {
    HWND wide = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", GetWindowLongA(toolbar, GWL_STYLE), 0, 0, 800, 28,
                                GetParent(toolbar), nullptr, nullptr, nullptr);
    SendMessageA(wide, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(wide, WM_SETFONT, SendMessageA(toolbar, WM_GETFONT, 0, 0), FALSE);
    SendMessageA(wide, TB_SETIMAGELIST, 0, SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));
    SendMessageA(wide, TB_SETBUTTONWIDTH, 0, MAKELPARAM(180, 180));
    std::vector<std::string> captions;
    for (int i = 0; i < ToolbarButtonCount(toolbar); ++i) captions.push_back(ToolbarCaption(toolbar, i));
    for (size_t i = 0; i < captions.size(); ++i) {
        const BYTE state = static_cast<BYTE>(TBSTATE_ENABLED | (ToolbarIsChecked(toolbar, static_cast<int>(i)) ? TBSTATE_CHECKED : 0));
        ToolbarInsert(wide, static_cast<int>(i), {0, captions[i].c_str(), nullptr, BTNS_CHECK, state}, 100);
    }
    const std::vector<int> dark = DarkPixelsPerButton(wide);
    SendMessageA(wide, TB_SETIMAGELIST, 0, 0);
    DestroyWindow(wide);
    return dark;
}

// All four state buttons show their whole captions within the toolbar's width:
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
