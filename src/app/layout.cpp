#include "app/layout.h"

#include <commctrl.h>

#include "app/chinese_font.h"
#include "app/dpi.h"
#include "app/images.h"
#include "app/toolbar_buttons.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "window/window_actions.h"
#include "window/window_detail.h"
#include "window/window_tree.h"

namespace {

const char kPageClass[] = "TarnwickPage";

enum class Kind { Toolbar, Tab, Status, List, Tree, Picture, Label, Edit, Button, Group };
enum class Parent { Main, ProgramsPage, WindowsPage, GeneralPage, TypesPage, ClassPage, MorePage };

struct Placement {
    HWND Ui::*control;
    Parent parent;
    Kind kind;
    int x, y, w, h;
    const char* text;  // design text; for a one-column list, its column title
    WORD id;
};

#ifdef _WIN64
// 过程地址 shows sixteen digits for a procedure above 4 GB, more than the 100
// pixels that eight take.
constexpr int kProcedureWidth = 120;
#else
constexpr int kProcedureWidth = 100;
#endif

const Placement kLayout[] = {
    {&Ui::主工具条, Parent::Main, Kind::Toolbar, 0, 0, 618, 27, nullptr, IdMainToolbar},
    {&Ui::选择夹2, Parent::Main, Kind::Tab, -1, 27, 617, 409, nullptr, IdMainTab},
    {&Ui::状态条1, Parent::Main, Kind::Status, 0, 414, 494, 20, nullptr, IdStatusBar},
    // tab "程序"
    {&Ui::进程列表, Parent::ProgramsPage, Kind::List, 1, 1, 615, 182, nullptr, IdProcessList},
    {&Ui::图片框1, Parent::ProgramsPage, Kind::Picture, 6, 187, 16, 16, nullptr, 0},
    {&Ui::标签1, Parent::ProgramsPage, Kind::Label, 25, 187, 585, 16, "进程", 0},
    {&Ui::进程工具条, Parent::ProgramsPage, Kind::Toolbar, 1, 206, 618, 25, nullptr, IdProcessToolbar},
    {&Ui::标签12, Parent::ProgramsPage, Kind::Label, 440, 212, 75, 16, "禁止中止", 0},
    {&Ui::标签11, Parent::ProgramsPage, Kind::Label, 535, 212, 75, 16, "进程数:", 0},
    {&Ui::超级列表框, Parent::ProgramsPage, Kind::List, 1, 232, 615, 156, nullptr, IdDetailList},
    // tab "窗体"
    {&Ui::窗口树, Parent::WindowsPage, Kind::Tree, 1, 1, 350, 388, nullptr, IdWindowTree},
    {&Ui::选择夹3, Parent::WindowsPage, Kind::Tab, 350, 1, 267, 388, nullptr, IdDetailTab},
    // 选择夹3, tab "常规"
    {&Ui::标签5, Parent::GeneralPage, Kind::Label, 15, 35, 55, 16, "类名:", 0},
    {&Ui::类名, Parent::GeneralPage, Kind::Edit, 90, 35, 155, 16, "", 0},
    {&Ui::分组框2, Parent::GeneralPage, Kind::Group, 6, 54, 250, 5, "", 0},
    {&Ui::标签2, Parent::GeneralPage, Kind::Label, 15, 66, 70, 16, "文本内容:", 0},
    {&Ui::文本内容, Parent::GeneralPage, Kind::Edit, 90, 66, 155, 16, "", 0},
    {&Ui::标签3, Parent::GeneralPage, Kind::Label, 15, 90, 70, 16, "窗体句柄:", 0},
    {&Ui::窗体句柄, Parent::GeneralPage, Kind::Label, 90, 90, 155, 16, "", 0},
    {&Ui::标签9, Parent::GeneralPage, Kind::Label, 15, 114, 70, 16, "父窗体句柄:", 0},
    {&Ui::父窗体句柄, Parent::GeneralPage, Kind::Label, 90, 114, 155, 16, "", 0},
    {&Ui::标签8, Parent::GeneralPage, Kind::Label, 15, 138, 70, 16, "实例句柄:", 0},
    {&Ui::例程句柄, Parent::GeneralPage, Kind::Label, 90, 138, 155, 16, "", 0},
    {&Ui::标签4, Parent::GeneralPage, Kind::Label, 15, 162, 70, 16, "窗体标识符:", 0},
    {&Ui::窗体标识符, Parent::GeneralPage, Kind::Label, 90, 162, 155, 16, "", 0},
    {&Ui::转向进程, Parent::GeneralPage, Kind::Button, 160, 180, 87, 24, "转到所属进程", IdGoToProcess},
    {&Ui::标签10, Parent::GeneralPage, Kind::Label, 15, 186, 70, 16, "所属进程:", 0},
    {&Ui::进程句柄, Parent::GeneralPage, Kind::Label, 90, 186, 80, 16, "", 0},
    {&Ui::分组框3, Parent::GeneralPage, Kind::Group, 6, 208, 250, 5, "", 0},
    {&Ui::标签6, Parent::GeneralPage, Kind::Label, 15, 223, 200, 16, "所在区域坐标及大小", 0},
    {&Ui::所在区域坐标, Parent::GeneralPage, Kind::Label, 15, 237, 200, 16, "", 0},
    {&Ui::标签7, Parent::GeneralPage, Kind::Label, 15, 261, 200, 16, "客户区域坐标及大小", 0},
    {&Ui::客户区域坐标, Parent::GeneralPage, Kind::Label, 15, 275, 200, 16, "", 0},
    {&Ui::标签13, Parent::GeneralPage, Kind::Label, 17, 299, 70, 16, "用户数据:", 0},
    {&Ui::用户数据, Parent::GeneralPage, Kind::Label, 92, 299, 155, 16, "", 0},
    // Two rows: the four state buttons, then "定位" (the space above is free).
    {&Ui::窗体工具条, Parent::GeneralPage, Kind::Toolbar, 9, 320, 248, 56, nullptr, IdWindowToolbar},
    // 选择夹3, tab "类型"
    {&Ui::超级列表框5, Parent::TypesPage, Kind::List, 8, 30, 250, 190, "窗口类型列表:", IdStyleList},
    {&Ui::超级列表框6, Parent::TypesPage, Kind::List, 8, 230, 250, 150, "窗口扩展类型列表:", IdExStyleList},
    // 选择夹3, tab "类信息"
    {&Ui::标签17, Parent::ClassPage, Kind::Label, 15, 35, 55, 16, "类名:", 0},
    {&Ui::类名1, Parent::ClassPage, Kind::Edit, 90, 35, 155, 16, "", 0},
    {&Ui::分组框4, Parent::ClassPage, Kind::Group, 6, 54, 250, 5, "", 0},
    {&Ui::标签18, Parent::ClassPage, Kind::Label, 15, 90, 120, 16, "额外类信息字节数:", 0},
    {&Ui::类字节数, Parent::ClassPage, Kind::Label, 140, 90, 100, 16, "", 0},
    {&Ui::标签19, Parent::ClassPage, Kind::Label, 15, 110, 120, 16, "额外窗口信息字节数:", 0},
    {&Ui::窗口字节数, Parent::ClassPage, Kind::Label, 140, 110, 100, 16, "", 0},
    {&Ui::标签20, Parent::ClassPage, Kind::Label, 15, 130, 120, 16, "类所在窗口过程地址:", 0},
    {&Ui::过程地址, Parent::ClassPage, Kind::Label, 140, 130, kProcedureWidth, 16, "", 0},
    {&Ui::分组框5, Parent::ClassPage, Kind::Group, 6, 175, 250, 5, "", 0},
    {&Ui::标签14, Parent::ClassPage, Kind::Label, 15, 190, 70, 16, "背景句柄:", 0},
    {&Ui::背景句柄, Parent::ClassPage, Kind::Label, 90, 190, 155, 16, "", 0},
    {&Ui::标签15, Parent::ClassPage, Kind::Label, 15, 210, 70, 16, "光标句柄:", 0},
    {&Ui::光标句柄, Parent::ClassPage, Kind::Label, 90, 210, 155, 16, "", 0},
    {&Ui::标签16, Parent::ClassPage, Kind::Label, 15, 230, 70, 16, "图标句柄:", 0},
    {&Ui::图标句柄, Parent::ClassPage, Kind::Label, 90, 230, 155, 16, "", 0},
    {&Ui::分组框6, Parent::ClassPage, Kind::Group, 6, 255, 250, 5, "", 0},
    {&Ui::超级列表框4, Parent::ClassPage, Kind::List, 8, 270, 250, 110, "类型列表:", IdClassStyleList},
    // 选择夹3, tab "更多": two columns, see SetUpLayoutPart
    {&Ui::更多列表, Parent::MorePage, Kind::List, 8, 30, 250, 350, nullptr, IdMoreList},
};

// The pages of the two tab controls. The pages of 选择夹2 cover the whole
// control from its top edge; those of 选择夹3 start below its tab headers, and
// their controls keep the positions designed relative to the tab control.
struct PageDef {
    HWND Ui::*page;
    HWND Ui::*tab;
    const char* caption;
    bool belowHeaders;
};

const PageDef kPages[] = {
    {&Ui::程序页, &Ui::选择夹2, "程序", false},
    {&Ui::窗体页, &Ui::选择夹2, "窗体", false},
    {&Ui::常规页, &Ui::选择夹3, "常规", true},
    {&Ui::类型页, &Ui::选择夹3, "类型", true},
    {&Ui::类信息页, &Ui::选择夹3, "类信息", true},
    {&Ui::更多页, &Ui::选择夹3, "更多", true},
};

// The window detail panel: 选择夹3 with its pages and everything on them. It
// is not shown until the "窗体" tab is, and is built when that tab is first
// selected; the rest of the layout is built with the main window.

LayoutPart PartOf(const Placement& p) {
    const bool panel = p.control == &Ui::选择夹3 || p.parent == Parent::GeneralPage ||
                       p.parent == Parent::TypesPage || p.parent == Parent::ClassPage || p.parent == Parent::MorePage;
    return panel ? LayoutPart::DetailPanel : LayoutPart::MainWindow;
}

HWND Page(Parent p) {
    switch (p) {
        case Parent::Main: return ui.主窗口;
        case Parent::ProgramsPage: return ui.程序页;
        case Parent::WindowsPage: return ui.窗体页;
        case Parent::GeneralPage: return ui.常规页;
        case Parent::TypesPage: return ui.类型页;
        case Parent::ClassPage: return ui.类信息页;
        case Parent::MorePage: return ui.更多页;
    }
    return nullptr;
}

// How far the page of a tab control starts below the control's top edge.
int PageTop(HWND tab, bool belowHeaders) {
    if (!belowHeaders) return 0;
    RECT rc = {0, 0, 100, 100};
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
    return rc.top > 0 ? rc.top : 0;
}

// A page's rectangle in its tab control: the control's client area, from
// below the headers where the page starts there.
RECT PagePlace(const PageDef& def) {
    HWND tab = ui.*def.tab;
    RECT rc{};
    GetClientRect(tab, &rc);
    rc.top = PageTop(tab, def.belowHeaders);
    return rc;
}

// Pages hand their controls' notifications on to the main window.
LRESULT CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CONTEXTMENU:  // as the control sent it: wp names the control
            if (ui.主窗口) return SendMessageA(ui.主窗口, msg, wp, lp);
            break;
    }
    return DefWindowProcText(hwnd, msg, wp, lp);
}

bool IsOnPanelPage(const Placement& p) {
    return p.parent == Parent::GeneralPage || p.parent == Parent::TypesPage || p.parent == Parent::ClassPage ||
           p.parent == Parent::MorePage;
}

// Where a control of the table stands at the layout's DPI, in its parent's
// client area: its designed rectangle scaled. A control on a page of 选择夹3
// keeps its place relative to 选择夹3: its page starts below the tab headers.
RECT PlaceOf(const Placement& p) {
    RECT rc = {Scaled(p.x), Scaled(p.y), 0, 0};
    if (IsOnPanelPage(p)) rc.top -= PageTop(ui.选择夹3, true);
    rc.right = rc.left + Scaled(p.w);
    rc.bottom = rc.top + Scaled(p.h);
    return rc;
}

HWND CreateControl(const Placement& p, HINSTANCE instance) {
    HWND parent = Page(p.parent);
    const RECT place = PlaceOf(p);
    const int x = place.left, y = place.top, w = place.right - place.left, h = place.bottom - place.top;
    const DWORD child = WS_CHILD | WS_VISIBLE;
    HMENU id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(p.id));
    switch (p.kind) {
        case Kind::Toolbar: {
            HWND tb = CreateWindowText(0, "ToolbarWindow32", "",
                                      child | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | CCS_NORESIZE |
                                          CCS_NOPARENTALIGN | CCS_NODIVIDER,
                                      x, y, w, h, parent, id, instance, nullptr);
            SendMessageA(tb, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
            return tb;
        }
        case Kind::Tab:
            return CreateWindowText(0, "SysTabControl32", "", child | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y, w,
                                   h, parent, id, instance, nullptr);
        case Kind::Status:
            return CreateWindowText(0, "msctls_statusbar32", "", child | CCS_BOTTOM, x, y, w, h, parent, id,
                                   instance, nullptr);
        case Kind::List: {
            HWND list = CreateWindowText(WS_EX_CLIENTEDGE, "SysListView32", "",
                                        child | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, x, y,
                                        w, h, parent, id, instance, nullptr);
            SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
            if (p.text) ListAddColumn(list, p.text, 220, Align::Left);
            return list;
        }
        case Kind::Tree:
            return CreateWindowText(WS_EX_CLIENTEDGE, "SysTreeView32", "",
                                   child | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT |
                                       TVS_SHOWSELALWAYS,
                                   x, y, w, h, parent, id, instance, nullptr);
        case Kind::Picture:
            return CreateWindowText(0, "STATIC", "", child | SS_BITMAP, x, y, w, h, parent, id, instance,
                                   nullptr);
        case Kind::Label:
            return CreateWindowText(0, "STATIC", p.text, child | SS_LEFT | SS_NOPREFIX, x, y, w, h, parent, id,
                                   instance, nullptr);
        case Kind::Edit:
            return CreateWindowText(0, "EDIT", p.text, child | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, x, y, w,
                                   h, parent, id, instance, nullptr);
        case Kind::Button:
            return CreateWindowText(0, "BUTTON", p.text, child | WS_TABSTOP | BS_PUSHBUTTON, x, y, w, h,
                                   parent, id, instance, nullptr);
        case Kind::Group:
            return CreateWindowText(0, "BUTTON", p.text, child | BS_GROUPBOX, x, y, w, h, parent, id,
                                   instance, nullptr);
    }
    return nullptr;
}

void CreatePages(HWND tab, HINSTANCE instance) {
    // The tab headers first, in the tab's own font: where a page starts depends on their height.
    SendMessageA(tab, WM_SETFONT, reinterpret_cast<WPARAM>(ui.字体), FALSE);
    for (const PageDef& def : kPages) {
        if (ui.*def.tab != tab) continue;
        SystemText caption(def.caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.field();
        int n = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
        SendTextMessage(tab, TCM_INSERTITEMA, TCM_INSERTITEMW, n, reinterpret_cast<LPARAM>(&item));
    }
    int index = 0;
    for (const PageDef& def : kPages) {
        if (ui.*def.tab != tab) continue;
        const RECT rc = PagePlace(def);
        HWND page = CreateWindowText(WS_EX_CONTROLPARENT, kPageClass, "", WS_CHILD | WS_CLIPSIBLINGS, rc.left,
                                    rc.top, rc.right - rc.left, rc.bottom - rc.top, tab, nullptr, instance, nullptr);
        ui.*def.page = page;
        TCITEMA item{};
        item.mask = TCIF_PARAM;
        item.lParam = reinterpret_cast<LPARAM>(page);
        SendMessageA(tab, TCM_SETITEMA, index++, reinterpret_cast<LPARAM>(&item));
    }
}

// Parts 0 and 1 as designed; after them a narrow part 2 for the state of the
// current row's process ("已暂停").
void SetStatusParts() {
    RECT client{};
    GetClientRect(ui.主窗口, &client);
    int parts[3] = {Scaled(350), client.right - Scaled(60), -1};
    SendMessageA(ui.状态条1, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
}

// The header arrows of the two sortable lists, drawn at the layout's DPI;
// the ones they replace are destroyed.
void SetHeaderArrows() {
    HIMAGELIST old[2] = {ui.进程列表表头图像, ui.超级列表框表头图像};
    ui.进程列表表头图像 = CreateSortArrowImages();
    ui.超级列表框表头图像 = CreateSortArrowImages();
    ListSetHeaderImageList(ui.进程列表, ui.进程列表表头图像);
    ListSetHeaderImageList(ui.超级列表框, ui.超级列表框表头图像);
    for (HIMAGELIST images : old)
        if (images) ImageList_Destroy(images);
}

// What a part of the layout needs besides its controls and their font: the
// main window's status bar parts (their texts are the main window's), toolbars and header arrows; the panel's
// state buttons and its first page.
void SetUpLayoutPart(LayoutPart part) {
    if (part == LayoutPart::DetailPanel) {
        FillWindowToolbar();
        // The "更多" list: an item and its value, as wide as the list less its scroll bar.
        ListAddColumn(ui.更多列表, "项目", 110, Align::Left);
        ListAddColumn(ui.更多列表, "值", 116, Align::Left);
        return;
    }
    // The status bar lies over the bottom strip of 选择夹2.
    SetWindowPos(ui.状态条1, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetStatusParts();
    FillMainToolbars();
    HookWindowTreeKeys(ui.窗口树);
    SetHeaderArrows();
}

}  // namespace

bool RegisterPageClass(HINSTANCE instance) { return EnsureWindowClass(instance, kPageClass, PageProc); }

// Builds one part of the layout: its controls in table order (which is their
// z-order and tab order), what the part needs besides, and the font.
void BuildLayoutPart(LayoutPart part, HINSTANCE instance) {
    for (const Placement& p : kLayout) {
        if (PartOf(p) != part) continue;
        HWND control = CreateControl(p, instance);
        ui.*p.control = control;
        if (p.kind == Kind::Tab) CreatePages(control, instance);
    }
    SetUpLayoutPart(part);
    // Every control of the layout in the one font. The tab controls have it
    // from CreatePages already, and a list view hands it on to its header.
    for (const Placement& p : kLayout)
        if (PartOf(p) == part && p.kind != Kind::Tab)
            SendMessageA(ui.*p.control, WM_SETFONT, reinterpret_cast<WPARAM>(ui.字体), FALSE);
    if (part == LayoutPart::MainWindow) {
        SendMessageA(ui.标签12, WM_SETFONT, reinterpret_cast<WPARAM>(ui.粗体), FALSE);
        TabSetCurrent(ui.选择夹2, 0);
    } else {
        TabSetCurrent(ui.选择夹3, 0);
    }
}

// The detail panel, built once, the first time the "窗体" tab is selected.
// The tree, built at start-up before the panel, then lists the panel's
// windows as it would had they been there, and the panel shows the window of
// the tree's current item, if there is one.
void EnsureDetailPanel() {
    if (ui.选择夹3 || !ui.窗体页) return;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(ui.主窗口, GWLP_HINSTANCE));
    BuildLayoutPart(LayoutPart::DetailPanel, instance);
    AddNewWindowsToTree(ui.选择夹3);
    ShowWindowDetail();
}

HFONT CreateLayoutFont(bool bold) {
    return CreateChineseFont(ChineseFaceName(), Scaled(-12), bold ? FW_BOLD : FW_NORMAL);
}

bool IsLayoutPartBuilt(LayoutPart part) {
    return part == LayoutPart::MainWindow ? ui.选择夹2 != nullptr : ui.选择夹3 != nullptr;
}

// The part's controls in table order, each with its tab control's pages
// fitted again (the headers' height follows the font), then what the part
// sets up besides at its DPI: the status bar's parts and the header arrows.
void PlaceLayoutPart(LayoutPart part) {
    if (!IsLayoutPartBuilt(part)) return;
    for (const Placement& p : kLayout) {
        if (PartOf(p) != part || !(ui.*p.control)) continue;
        const RECT rc = PlaceOf(p);
        SetWindowPos(ui.*p.control, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (p.kind != Kind::Tab) continue;
        for (const PageDef& def : kPages) {
            if (ui.*def.tab != ui.*p.control || !(ui.*def.page)) continue;
            const RECT page = PagePlace(def);
            SetWindowPos(ui.*def.page, nullptr, page.left, page.top, page.right - page.left, page.bottom - page.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (part == LayoutPart::MainWindow) {
        SendMessageA(ui.状态条1, WM_SIZE, 0, 0);
        SetStatusParts();
        SetHeaderArrows();
    }
}
