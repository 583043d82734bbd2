// The layout at the screen's DPI: every place and size of the designed
// layout, the client height, the font heights, the column widths and the
// pictures are the 96-DPI ones scaled by the one rule (DPI / 96, halves away
// from zero); no caption is cut; a change of the DPI (WM_DPICHANGED) lays
// everything out again and a way back ends where it started; the picker's
// frame is as thick as the rule makes it.
//
// These tests run in every prefix: at 96 DPI with the rest of the suite, and
// in prefixes of their own whose LogPixels is 120, 144 and 192
// (scripts/test.sh; TW_EXPECT_DPI then names the DPI the prefix must have).
// The NT family starts at the screen's DPI; the 9x family keeps the layout
// as designed, whatever the DPI. In every prefix the layout is also changed
// to 120, 144 and 192 and back, through the routine WM_DPICHANGED runs.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../fixtures/fixture_picker.h"
#include "app/dpi.h"
#include "app/dpi_change.h"
#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/module_finder.h"
#include "harness.h"
#include "mouse_input.h"
#include "toolbar_pixels.h"
#include "window/find_window.h"
#include "window/window_highlight.h"
#include "window/window_picker.h"
#include "window_dump.h"

namespace {

// ---- the layout as designed at 96 DPI ----

// Where a control's designed place is measured from.
enum class Origin { MainClient, Page, DetailTab, FindClient };

#ifdef _WIN64
constexpr int kProcedureWidth = 120;  // 过程地址: room for sixteen digits
#else
constexpr int kProcedureWidth = 100;
#endif

struct Designed {
    HWND Ui::*control;
    Origin origin;
    int x, y, w, h;
};

// Every control of the designed layout whose place the layout table fixes
// (the status bar places itself at the bottom edge), and the find window's.
const Designed kDesigned[] = {
    {&Ui::主工具条, Origin::MainClient, 0, 0, 618, 27},
    {&Ui::选择夹2, Origin::MainClient, -1, 27, 617, 409},
    {&Ui::进程列表, Origin::Page, 1, 1, 615, 182},
    {&Ui::图片框1, Origin::Page, 6, 187, 16, 16},
    {&Ui::标签1, Origin::Page, 25, 187, 585, 16},
    {&Ui::进程工具条, Origin::Page, 1, 206, 618, 25},
    {&Ui::标签12, Origin::Page, 440, 212, 75, 16},
    {&Ui::标签11, Origin::Page, 535, 212, 75, 16},
    {&Ui::超级列表框, Origin::Page, 1, 232, 615, 156},
    {&Ui::窗口树, Origin::Page, 1, 1, 350, 388},
    {&Ui::选择夹3, Origin::Page, 350, 1, 267, 388},
    {&Ui::标签5, Origin::DetailTab, 15, 35, 55, 16},
    {&Ui::类名, Origin::DetailTab, 90, 35, 155, 16},
    {&Ui::分组框2, Origin::DetailTab, 6, 54, 250, 5},
    {&Ui::标签2, Origin::DetailTab, 15, 66, 70, 16},
    {&Ui::文本内容, Origin::DetailTab, 90, 66, 155, 16},
    {&Ui::标签3, Origin::DetailTab, 15, 90, 70, 16},
    {&Ui::窗体句柄, Origin::DetailTab, 90, 90, 155, 16},
    {&Ui::标签9, Origin::DetailTab, 15, 114, 70, 16},
    {&Ui::父窗体句柄, Origin::DetailTab, 90, 114, 155, 16},
    {&Ui::标签8, Origin::DetailTab, 15, 138, 70, 16},
    {&Ui::例程句柄, Origin::DetailTab, 90, 138, 155, 16},
    {&Ui::标签4, Origin::DetailTab, 15, 162, 70, 16},
    {&Ui::窗体标识符, Origin::DetailTab, 90, 162, 155, 16},
    {&Ui::转向进程, Origin::DetailTab, 160, 180, 87, 24},
    {&Ui::标签10, Origin::DetailTab, 15, 186, 70, 16},
    {&Ui::进程句柄, Origin::DetailTab, 90, 186, 80, 16},
    {&Ui::分组框3, Origin::DetailTab, 6, 208, 250, 5},
    {&Ui::标签6, Origin::DetailTab, 15, 223, 200, 16},
    {&Ui::所在区域坐标, Origin::DetailTab, 15, 237, 200, 16},
    {&Ui::标签7, Origin::DetailTab, 15, 261, 200, 16},
    {&Ui::客户区域坐标, Origin::DetailTab, 15, 275, 200, 16},
    {&Ui::标签13, Origin::DetailTab, 17, 299, 70, 16},
    {&Ui::用户数据, Origin::DetailTab, 92, 299, 155, 16},
    {&Ui::窗体工具条, Origin::DetailTab, 9, 320, 248, 56},
    {&Ui::超级列表框5, Origin::DetailTab, 8, 30, 250, 190},
    {&Ui::超级列表框6, Origin::DetailTab, 8, 230, 250, 150},
    {&Ui::标签17, Origin::DetailTab, 15, 35, 55, 16},
    {&Ui::类名1, Origin::DetailTab, 90, 35, 155, 16},
    {&Ui::分组框4, Origin::DetailTab, 6, 54, 250, 5},
    {&Ui::标签18, Origin::DetailTab, 15, 90, 120, 16},
    {&Ui::类字节数, Origin::DetailTab, 140, 90, 100, 16},
    {&Ui::标签19, Origin::DetailTab, 15, 110, 120, 16},
    {&Ui::窗口字节数, Origin::DetailTab, 140, 110, 100, 16},
    {&Ui::标签20, Origin::DetailTab, 15, 130, 120, 16},
    {&Ui::过程地址, Origin::DetailTab, 140, 130, kProcedureWidth, 16},
    {&Ui::分组框5, Origin::DetailTab, 6, 175, 250, 5},
    {&Ui::标签14, Origin::DetailTab, 15, 190, 70, 16},
    {&Ui::背景句柄, Origin::DetailTab, 90, 190, 155, 16},
    {&Ui::标签15, Origin::DetailTab, 15, 210, 70, 16},
    {&Ui::光标句柄, Origin::DetailTab, 90, 210, 155, 16},
    {&Ui::标签16, Origin::DetailTab, 15, 230, 70, 16},
    {&Ui::图标句柄, Origin::DetailTab, 90, 230, 155, 16},
    {&Ui::分组框6, Origin::DetailTab, 6, 255, 250, 5},
    {&Ui::超级列表框4, Origin::DetailTab, 8, 270, 250, 110},
    {&Ui::更多列表, Origin::DetailTab, 8, 30, 250, 350},
    {&Ui::窗口标题, Origin::FindClient, 96, 24, 200, 20},
    {&Ui::查找窗体, Origin::FindClient, 157, 54, 80, 24},
    {&Ui::查找取消, Origin::FindClient, 247, 54, 80, 24},
};

// The columns as designed: the process list per family, the detail list's
// views (threads on the 9x family only) and the one column of each style list.
const std::vector<int> kNtProcessColumns = {310, 50, 80, 85, 65, 45, 65};  // then CPU and 父进程ID
const std::vector<int> k9xProcessColumns = {310, 50, 50, 50, 65, 65};
#ifdef _WIN64
const std::vector<int> kNtModuleColumns = {200, 70, 140, 180};  // a base address of sixteen digits
#else
const std::vector<int> kNtModuleColumns = {220, 70, 80, 220};
#endif
const std::vector<int> k9xModuleColumns = {200, 60, 50, 75, 65, 140};
const std::vector<int> kThreadColumns = {100, 75, 75, 60};
const std::vector<int> kVersionColumns = {100, 450};
constexpr int kStyleListColumn = 220;
const std::vector<int> kMoreColumns = {110, 116};

// The DPIs a layout is changed to, in every prefix.
const int kOtherDpis[] = {120, 144, 192};

// True when the screen can hold the main window at `dpi`: a window never
// grows beyond what the screen allows (SM_CXMAXTRACK, SM_CYMAXTRACK).
bool ScreenHolds(int dpi) {
    return ScaleToDpi(620, dpi) <= GetSystemMetrics(SM_CXMAXTRACK) &&
           ScaleToDpi(500, dpi) <= GetSystemMetrics(SM_CYMAXTRACK);
}

// The DPIs of kOtherDpis that the screen can hold, the others named in a note
// (scripts/test.sh gives the prefixes of other DPIs a screen large enough).
std::vector<int> OtherDpisTheScreenHolds() {
    std::vector<int> dpis;
    for (int dpi : kOtherDpis) {
        if (ScreenHolds(dpi))
            dpis.push_back(dpi);
        else
            std::printf("note: the screen is too small for the main window at %d DPI: not changed to it\n", dpi);
    }
    return dpis;
}

// ---- reading the layout ----

int S(int designed) { return ScaleToDpi(designed, LayoutDpi()); }

HWND OriginWindow(Origin origin) {
    switch (origin) {
        case Origin::MainClient: return ui.主窗口;
        case Origin::Page: return ui.程序页;  // both pages of 选择夹2 lie at its top left corner
        case Origin::DetailTab: return ui.选择夹3;
        case Origin::FindClient: return ui.查找窗口;
    }
    return nullptr;
}

// A control's rectangle relative to where its designed place is measured from.
RECT PlaceOf(HWND w, Origin origin) {
    RECT r{};
    GetWindowRect(w, &r);
    HWND from = OriginWindow(origin);
    POINT topLeft = {0, 0};
    if (origin == Origin::DetailTab) {
        RECT tab{};
        GetWindowRect(from, &tab);
        topLeft = {tab.left, tab.top};
    } else {
        ClientToScreen(from, &topLeft);
    }
    OffsetRect(&r, -topLeft.x, -topLeft.y);
    return r;
}

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

std::vector<int> ColumnWidths(HWND list) {
    std::vector<int> widths;
    for (int i = 0; i < ListColumnCount(list); ++i) widths.push_back(ListColumnWidth(list, i));
    return widths;
}

std::vector<int> ScaledAll(const std::vector<int>& designed) {
    std::vector<int> out;
    for (int w : designed) out.push_back(S(w));
    return out;
}

LOGFONTA FontOf(HFONT font) {
    LOGFONTA lf{};
    GetObjectA(font, sizeof lf, &lf);
    return lf;
}

SIZE ImageSize(HIMAGELIST images) {
    int cx = 0, cy = 0;
    if (images) ImageList_GetIconSize(images, &cx, &cy);
    return SIZE{cx, cy};
}

HIMAGELIST HeaderImages(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    return reinterpret_cast<HIMAGELIST>(SendMessageA(header, HDM_GETIMAGELIST, 0, 0));
}

void CollectBelow(HWND w, std::vector<HWND>& out) {
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        out.push_back(c);
        CollectBelow(c, out);
    }
}

// The main window's controls and the two find windows'.
std::vector<HWND> AllControls() {
    std::vector<HWND> all;
    CollectBelow(ui.主窗口, all);
    if (ui.查找窗口) CollectBelow(ui.查找窗口, all);
    if (ModuleFinderWindow()) CollectBelow(ModuleFinderWindow(), all);
    return all;
}

std::string ClassOf(HWND w) {
    char name[64] = {};
    GetClassNameA(w, name, sizeof name);
    return name;
}

// The size of a (UTF-8) text in a window's font, measured in the family's form.
SIZE TextSize(HWND w, const std::string& text) {
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0)));
    SIZE size{};
    if (SystemTakesWide()) {
        const std::wstring wide = ToWide(text);
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    } else {
        const std::string ansi = ToAnsi(text);
        GetTextExtentPoint32A(dc, ansi.c_str(), static_cast<int>(ansi.size()), &size);
    }
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    return size;
}

std::string WholeDump() {
    std::string dump = DumpWindows(ui.主窗口);
    if (ui.查找窗口) dump += DumpWindows(ui.查找窗口);
    if (ModuleFinderWindow()) dump += DumpWindows(ModuleFinderWindow());
    return dump;
}

// ---- what the layout must be at the layout's DPI ----

// The DPI the program must start at in this prefix: the screen's on the NT
// family, 96 on the 9x family.
int ExpectedStartDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return TestIsNt() ? dpi : 96;
}

void ExpectPlacesFollowTheRule() {
    RECT client{}, outer{};
    GetClientRect(ui.主窗口, &client);
    GetWindowRect(ui.主窗口, &outer);
    if (ScreenHolds(LayoutDpi())) {
        EXPECT_EQ(client.bottom, S(435)) << "client height";
        EXPECT_EQ(outer.right - outer.left, S(620)) << "outer width";
    } else {
        ADD_FAILURE() << "the screen is too small for the main window at " << LayoutDpi() << " DPI";
    }
    for (const Designed& d : kDesigned) {
        HWND w = ui.*d.control;
        ASSERT_NE(w, nullptr);
        const RECT want = {S(d.x), S(d.y), S(d.x) + S(d.w), S(d.y) + S(d.h)};
        const RECT got = PlaceOf(w, d.origin);
        EXPECT_TRUE(EqualRect(&got, &want)) << ClassOf(w) << " " << WindowText(w) << ": " << RectText(got)
                                            << ", designed scaled " << RectText(want);
    }
    // The status bar: at the bottom edge, across the client area, its parts scaled.
    const RECT bar = PlaceOf(ui.状态条1, Origin::MainClient);
    EXPECT_EQ(bar.bottom, client.bottom);
    int parts[3] = {};
    ASSERT_EQ(SendMessageA(ui.状态条1, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(parts)), 3);
    EXPECT_EQ(parts[0], S(350));
    EXPECT_EQ(parts[1], client.right - S(60));  // the process state's part at the right end
    EXPECT_EQ(parts[2], -1);
    // The find window's outer size and its label (the first child, which has no name).
    RECT find{};
    GetWindowRect(ui.查找窗口, &find);
    EXPECT_EQ(find.right - find.left, S(350));
    EXPECT_EQ(find.bottom - find.top, S(115));
    const RECT label = PlaceOf(GetWindow(ui.查找窗口, GW_CHILD), Origin::FindClient);
    const RECT wantLabel = {S(30), S(26), S(30) + S(60), S(26) + S(16)};
    EXPECT_TRUE(EqualRect(&label, &wantLabel)) << RectText(label);
    // The module finder has the find window's size and places; its text box is its second child.
    HWND finder = ModuleFinderWindow();
    ASSERT_NE(finder, nullptr);
    RECT finderRect{};
    GetWindowRect(finder, &finderRect);
    EXPECT_EQ(finderRect.right - finderRect.left, S(350));
    EXPECT_EQ(finderRect.bottom - finderRect.top, S(115));
    HWND box = GetWindow(GetWindow(finder, GW_CHILD), GW_HWNDNEXT);
    RECT boxPlace{};
    GetWindowRect(box, &boxPlace);
    MapWindowPoints(nullptr, finder, reinterpret_cast<POINT*>(&boxPlace), 2);
    const RECT wantBox = {S(96), S(24), S(96) + S(200), S(24) + S(20)};
    EXPECT_TRUE(EqualRect(&boxPlace, &wantBox)) << RectText(boxPlace);
}

void ExpectFontsFollowTheRule() {
    const LOGFONTA font = FontOf(ui.字体), bold = FontOf(ui.粗体);
    EXPECT_EQ(font.lfHeight, S(-12));
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_EQ(bold.lfHeight, S(-12));
    EXPECT_EQ(bold.lfWeight, FW_BOLD);
    // Every control that has a font has the layout's (标签12 the bold one).
    for (HWND w : AllControls()) {
        const HFONT f = reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0));
        if (ClassOf(w) == "TarnwickPage" || w == ui.图片框1) continue;  // no text: no font
        EXPECT_EQ(f, w == ui.标签12 ? ui.粗体 : ui.字体) << ClassOf(w) << " " << WindowText(w);
    }
}

// The detail list's views in button order, with their designed columns; the
// last, "属性", has the version view's.
std::vector<std::vector<int>> DetailViewColumns() {
    if (TestIsNt()) return {kNtModuleColumns, kVersionColumns, kVersionColumns};
    return {k9xModuleColumns, kThreadColumns, kVersionColumns, kVersionColumns};
}

int CheckedDetailView() {
    for (int i = 0; i < ToolbarButtonCount(ui.进程工具条); ++i)
        if (ToolbarIsChecked(ui.进程工具条, i)) return i;
    return -1;
}

void ExpectColumnsFollowTheRule() {
    EXPECT_EQ(ColumnWidths(ui.进程列表), ScaledAll(TestIsNt() ? kNtProcessColumns : k9xProcessColumns));
    for (HWND list : {ui.超级列表框5, ui.超级列表框6, ui.超级列表框4})
        EXPECT_EQ(ColumnWidths(list), std::vector<int>{S(kStyleListColumn)});
    EXPECT_EQ(ColumnWidths(ui.更多列表), ScaledAll(kMoreColumns));
    // The view shown (its columns made at another DPI, then changed), then each view made anew.
    const std::vector<std::vector<int>> views = DetailViewColumns();
    ASSERT_EQ(ToolbarButtonCount(ui.进程工具条), static_cast<int>(views.size()));
    const int shown = CheckedDetailView();
    ASSERT_GE(shown, 0);
    EXPECT_EQ(ColumnWidths(ui.超级列表框), ScaledAll(views[static_cast<size_t>(shown)])) << "view " << shown;
    for (size_t view = 0; view < views.size(); ++view) {
        ClickToolbarButton(ui.进程工具条, static_cast<int>(view));
        EXPECT_EQ(ColumnWidths(ui.超级列表框), ScaledAll(views[view])) << "view " << view;
    }
    ClickToolbarButton(ui.进程工具条, 0);
}

void ExpectPicturesFollowTheRule() {
    // Drawn pictures at 16, 20, 24 or 32 pixels; the header arrows (8 x 7 at 16) in proportion.
    const int picture = PictureSizeForDpi(LayoutDpi());
    for (HIMAGELIST images : {ui.主工具条图像, ui.窗体工具条图像}) {
        const SIZE size = ImageSize(images);
        EXPECT_EQ(size.cx, picture);
        EXPECT_EQ(size.cy, picture);
    }
    const auto shownImages = reinterpret_cast<HIMAGELIST>(SendMessageA(ui.主工具条, TB_GETIMAGELIST, 0, 0));
    EXPECT_EQ(ImageSize(shownImages).cx, picture);
    for (HWND list : {ui.进程列表, ui.超级列表框}) {
        const SIZE arrows = ImageSize(HeaderImages(list));
        EXPECT_EQ(arrows.cx, ScaleToPictureSize(8, picture));
        EXPECT_EQ(arrows.cy, ScaleToPictureSize(7, picture));
    }
    // Process icons at the small-icon size, which is 16 scaled (16 where the
    // layout stays as designed), as is the picture box that shows one.
    const SIZE icons = ImageSize(ListImageList(ui.进程列表));
    EXPECT_EQ(icons.cx, S(16));
    EXPECT_EQ(icons.cy, S(16));
    HBITMAP shown = reinterpret_cast<HBITMAP>(SendMessageA(ui.图片框1, STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP bm{};
    ASSERT_TRUE(shown && GetObjectA(shown, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, S(16));
    EXPECT_EQ(bm.bmHeight, S(16));
}

// No caption is cut: every label's and button's text fits its control, every
// tab's caption its tab, every column title its column, and every toolbar
// shows its buttons whole within its width.
void ExpectNoCaptionCut() {
    for (HWND w : AllControls()) {
        const std::string cls = ClassOf(w), text = WindowText(w);
        if (text.empty() || (cls != "Static" && cls != "Button")) continue;
        if (w == ui.标签1) continue;  // the process header: a path of any length, cut by design
        RECT client{};
        GetClientRect(w, &client);
        const SIZE size = TextSize(w, text);
        // A push button keeps its border and focus rectangle (3 pixels at 96 DPI) on each side.
        const int margin = cls == "Button" ? 2 * S(3) : 0;
        EXPECT_LE(size.cx + margin, client.right) << cls << " \"" << text << "\"";
        EXPECT_LE(size.cy, client.bottom) << cls << " \"" << text << "\"";
    }
    for (HWND tab : {ui.选择夹2, ui.选择夹3}) {
        for (int i = 0; i < static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0)); ++i) {
            const std::string caption = SystemTabCaption(tab, i);
            RECT rc{};
            SendMessageA(tab, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc));
            EXPECT_LE(TextSize(tab, caption).cx, rc.right - rc.left) << caption;
            EXPECT_LE(TextSize(tab, caption).cy, rc.bottom - rc.top) << caption;
        }
    }
    // A header keeps a margin of three edges (6 pixels at 96 DPI) on each
    // side of its text, and the sort arrow beside the text of column 0.
    const HWND lists[] = {ui.进程列表, ui.超级列表框, ui.超级列表框5, ui.超级列表框6, ui.超级列表框4, ui.更多列表};
    for (HWND list : lists) {
        HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
        for (int i = 0; i < ListColumnCount(list); ++i) {
            const std::string title = ListColumnTitle(list, i);
            const int arrow = ListHeaderImage(list, i) >= 0 ? ImageSize(HeaderImages(list)).cx + S(6) : 0;
            EXPECT_LE(TextSize(header, title).cx + 2 * S(6) + arrow, ListColumnWidth(list, i)) << title;
        }
    }
    for (HWND toolbar : {ui.主工具条, ui.进程工具条, ui.窗体工具条}) {
        RECT client{}, last{};
        GetClientRect(toolbar, &client);
        SendMessageA(toolbar, TB_GETITEMRECT, ToolbarButtonCount(toolbar) - 1, reinterpret_cast<LPARAM>(&last));
        EXPECT_LE(last.right, client.right);
        EXPECT_LE(last.bottom, client.bottom);
        EXPECT_EQ(DarkPixelsPerButton(toolbar), DarkPixelsOfWideButtons(toolbar));
    }
}

// Everything the rule fixes, at the layout's DPI now.
void ExpectLayoutFollowsTheRule() {
    SCOPED_TRACE("at " + std::to_string(LayoutDpi()) + " DPI");
    ExpectPlacesFollowTheRule();
    ExpectFontsFollowTheRule();
    ExpectColumnsFollowTheRule();
    ExpectPicturesFollowTheRule();
    ExpectNoCaptionCut();
}

class DpiLayout : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(StartMainWindow(), nullptr);
        // Everything there is to lay out: the detail panel (built on the first
        // switch) and the find window; a window selected, so its texts show.
        SelectMainTab(1);
        TreeSetCurrentItem(ui.窗口树, TreeItemAt(ui.窗口树, 1));
        OpenFindWindow();
        OpenModuleFinder();
        SelectMainTab(0);
        Pump();
        ASSERT_NE(ui.选择夹3, nullptr);
        ASSERT_NE(ui.查找窗口, nullptr);
    }
    void TearDown() override { CloseMainWindow(); }
};

// This prefix has the DPI the test script gave it.
TEST(DpiPrefix, HasTheDpiAskedFor) {
    const char* expected = std::getenv("TW_EXPECT_DPI");
    if (!expected) GTEST_SKIP() << "TW_EXPECT_DPI not set: the prefix's DPI is taken as it is";
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), std::atoi(expected));
    ReleaseDC(nullptr, screen);
}

// With TW_WINDOW_DUMP set, the window dump of the start-up layout is written
// to that file, to compare layouts by hand (at 96 DPI it is the same before and
// after the program became DPI-aware).
TEST_F(DpiLayout, StartsAtTheScreensDpiOnTheNtFamilyAndAsDesignedOnThe9xFamily) {
    if (const char* path = std::getenv("TW_WINDOW_DUMP")) {
        const std::string dump = WholeDump();
        FILE* file = std::fopen(path, "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fwrite(dump.data(), 1, dump.size(), file);
        std::fclose(file);
    }
    EXPECT_EQ(LayoutDpi(), ExpectedStartDpi());
    ExpectLayoutFollowsTheRule();
}

// The routine WM_DPICHANGED runs lays everything out at each DPI as start-up would.
TEST_F(DpiLayout, EveryChangeOfDpiLaysOutByTheRule) {
    for (int dpi : OtherDpisTheScreenHolds()) {
        ChangeLayoutDpi(dpi, nullptr);
        Pump();
        ASSERT_EQ(LayoutDpi(), dpi);
        ExpectLayoutFollowsTheRule();
    }
}

// Changes of DPI and the way back end with every window exactly as it started.
// Only where the layout starts at the screen's DPI: the 9x family on a screen
// of another DPI than 96 keeps the designed layout, and there a list view
// (under Wine) first sizes its rows by the screen's small-icon size, before
// its images come, and by its images only after a change of font.
TEST_F(DpiLayout, TheWayBackRestoresEveryPixel) {
    const int start = LayoutDpi();
    HDC screen = GetDC(nullptr);
    const int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (start != screenDpi) GTEST_SKIP() << "the layout is at " << start << " DPI, the screen at " << screenDpi;
    const std::string before = WholeDump();
    for (int dpi : OtherDpisTheScreenHolds()) ChangeLayoutDpi(dpi, nullptr);
    ChangeLayoutDpi(start, nullptr);
    Pump();
    EXPECT_EQ(WholeDump(), before);
}

// WM_DPICHANGED: the new DPI, at the rectangle the system suggests; the
// client area then gets its designed height at that DPI.
TEST_F(DpiLayout, WmDpiChangedLaysOutAtTheSuggestedRectangle) {
    const int start = LayoutDpi();
    const int other = start == 120 ? 144 : 120;
    for (int dpi : {other, start}) {
        RECT suggested = {ScaleToDpi(30, dpi), ScaleToDpi(20, dpi), 0, 0};
        suggested.right = suggested.left + ScaleToDpi(620, dpi);
        suggested.bottom = suggested.top + ScaleToDpi(480, dpi);
        SendMessageA(ui.主窗口, kWmDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        Pump();
        EXPECT_EQ(LayoutDpi(), dpi);
        RECT outer{};
        GetWindowRect(ui.主窗口, &outer);
        EXPECT_EQ(outer.left, suggested.left);
        EXPECT_EQ(outer.top, suggested.top);
        EXPECT_EQ(outer.right, suggested.right);
        EXPECT_EQ(ClientHeight(ui.主窗口), ScaleToDpi(435, dpi));
        EXPECT_EQ(FontOf(ui.字体).lfHeight, ScaleToDpi(-12, dpi));
    }
}

// The thickness of each visible edge of the frame shown now.
std::vector<int> FrameThickness() {
    std::vector<int> thickness;
    for (HWND f = FindWindowA(kHighlightFrameClass, nullptr); f;
         f = FindWindowExA(nullptr, f, kHighlightFrameClass, nullptr)) {
        RECT r{};
        GetWindowRect(f, &r);
        if (IsWindowVisible(f)) thickness.push_back(std::min(r.right - r.left, r.bottom - r.top));
    }
    return thickness;
}

// The frame of the picker and of "定位", as thick as the rule makes 3 pixels,
// at the start-up DPI and at 192 DPI.
TEST(DpiFrame, IsThreePixelsScaled) {
    namespace fp = fixture_picker;
    FixtureProcess picker("fixture_picker.exe");
    ASSERT_TRUE(picker.WaitReady());
    HWND target = nullptr;
    PumpUntil([&] {
        target = FindWindowExA(FindWindowA(fp::kMainClass, nullptr), nullptr, fp::kChildClass, nullptr);
        return target != nullptr;
    }, 10000);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(StartMainWindow(), nullptr);
    for (int dpi : {LayoutDpi(), 192}) {
        ChangeLayoutDpi(dpi, nullptr);
        // The main window left of the fixture's (the screen may be narrower than the window).
        RECT outer{};
        GetWindowRect(ui.主窗口, &outer);
        SetWindowPos(ui.主窗口, HWND_TOP, fp::kLeft - 10 - (outer.right - outer.left), outer.top, 0, 0,
                     SWP_NOSIZE);
        SetForegroundWindow(ui.主窗口);
        Pump();
        const POINT button = ToolbarButtonCentre(ui.主工具条, 13);
        ASSERT_GE(button.x, 0) << "the picker button is off the screen";
        std::vector<int> picking;
        EXPECT_TRUE(DragWithMouse(button, CentreOf(target), [&] {
            PumpUntil([] { return FrameThickness().size() == 4; });
            picking = FrameThickness();
        }));
        PumpUntil([] { return !IsWindowPickActive(); });
        EXPECT_EQ(picking, std::vector<int>(4, ScaleToDpi(3, dpi))) << "the picker at " << dpi << " DPI";
        // "定位" shows the same frame at once, for its first phase.
        ASSERT_EQ(FlashWindowOutline(ui.主窗口, target), FlashOutcome::Flashing);
        EXPECT_EQ(FrameThickness(), std::vector<int>(4, ScaleToDpi(3, dpi))) << "定位 at " << dpi << " DPI";
        PumpUntil([] { return FrameThickness().empty(); });
    }
    CloseMainWindow();
}

}  // namespace
