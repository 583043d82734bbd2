#include "app/main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include "app/app_state.h"
#include "app/column_sort.h"
#include "app/command_routing.h"
#include "app/dpi.h"
#include "app/dpi_change.h"
#include "app/layout.h"
#include "app/menus.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/module_finder.h"
#include "process/process_list.h"
#include "window/window_tree.h"

const char kProgramTitle[] = "Tarnwick-Process Brellix 1.6";
const char kAboutText[] = "Tarnwick Version 1.6.0225";
const char kCopyrightNotice[] = "版权所有 (C) 2026 Tarnwick 开发组";

namespace {

const char kMainClass[] = "TarnwickMain";

void BuildMainWindowContents(HWND hwnd, HINSTANCE instance) {
    ui.主窗口 = hwnd;
    ui.字体 = CreateLayoutFont(false);
    ui.粗体 = CreateLayoutFont(true);
    BuildMenus(hwnd);
    BuildLayoutPart(LayoutPart::MainWindow, instance);
    StatusSetText(ui.状态条1, 1, kCopyrightNotice);
}

void ReleaseMainWindowContents() {
    ReleaseProcessList();
    ReleaseMenus();
    if (ui.查找窗口) DestroyWindow(ui.查找窗口);
    CloseModuleFinder();
    for (HIMAGELIST images : {ui.主工具条图像, ui.窗体工具条图像, ui.进程列表表头图像, ui.超级列表框表头图像})
        if (images) ImageList_Destroy(images);
    PictureSet(ui.图片框1, nullptr);
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            OnCommand(wp, lp);
            return 0;
        case WM_NOTIFY:
            return OnNotify(reinterpret_cast<NMHDR*>(lp));
        case WM_CONTEXTMENU:
            OnContextMenu(reinterpret_cast<HWND>(wp), lp);
            return 0;
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lp) == ui.标签12) {
                HDC dc = reinterpret_cast<HDC>(wp);
                SetTextColor(dc, RGB(255, 0, 0));
                SetBkMode(dc, TRANSPARENT);
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            }
            break;
        case WM_SIZE:
            if (ui.状态条1) SendMessageA(ui.状态条1, WM_SIZE, 0, 0);
            return 0;
        case kWmDpiChanged:
            OnDpiChanged(wp, reinterpret_cast<const RECT*>(lp));
            return 0;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            ReleaseMainWindowContents();
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY: {
            HFONT fonts[2] = {ui.字体, ui.粗体};
            ui = Ui{};
            for (HFONT f : fonts)
                if (f) DeleteObject(f);
            break;
        }
    }
    return DefWindowProcText(hwnd, msg, wp, lp);
}

bool RegisterClasses(HINSTANCE instance) {
    return EnsureWindowClass(instance, kMainClass, MainWindowProc, 0, LoadIconA(instance, MAKEINTRESOURCEA(1))) &&
           RegisterPageClass(instance);
}

}  // namespace

HWND CreateMainWindow(HINSTANCE instance) {
    InitCommonControls();
    if (!RegisterClasses(instance)) return nullptr;
    // Designed at 50, 50 with 620 x 500 pixels at 96 DPI; at the DPI the
    // program starts at, and again at the window's own DPI should it differ
    // (a per-monitor aware window opened on another monitor than the primary).
    SetLayoutDpi(StartupDpi());
    HWND hwnd = CreateWindowText(0, kMainClass, kProgramTitle,
                                 WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                                 Scaled(50), Scaled(50), Scaled(620), Scaled(500), nullptr, nullptr, instance);
    if (!hwnd) return nullptr;
    if (DpiOfWindow(hwnd) != LayoutDpi()) {
        SetLayoutDpi(DpiOfWindow(hwnd));
        SetWindowPos(hwnd, nullptr, 0, 0, Scaled(620), Scaled(500), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    BuildMainWindowContents(hwnd, instance);
    OnMainWindowCreated();
    return hwnd;
}

void FitMainWindowHeight() {
    // What the caption, menu bar and frame take depends on the width alone,
    // which stays: one move gives the client area its 435 pixels (at 96 DPI).
    SetOuterHeight(ui.主窗口, OuterHeight(ui.主窗口) - ClientHeight(ui.主窗口) + Scaled(435));
}

void OnMainWindowCreated() {
    FitMainWindowHeight();
    SetupProcessColumns();
    RefreshWindowTree();
    RefreshProcessList();
    OnListHeaderClicked(ui.进程列表, 0);
}

void SelectMainTab(int tab) {
    bool windows = tab == 1;
    if (windows) EnsureDetailPanel();
    ShowMenuOfTab(tab);
    TabSetCurrent(ui.选择夹2, tab);
    ToolbarSetEnabled(ui.主工具条, 4, windows);
    ToolbarSetEnabled(ui.主工具条, 5, !windows);
    ToolbarSetEnabled(ui.主工具条, 7, !windows && MenuIsEnabled(ui.进程管理菜单, CmdTerminate));
    ToolbarSetEnabled(ui.主工具条, 9, windows);
    ToolbarSetEnabled(ui.主工具条, 11, windows);
}

void ShowAboutBox() {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(ui.主窗口, GWLP_HINSTANCE));
    SystemText title(kAboutText), notice(kCopyrightNotice);
    HICON icon = nullptr;
    if (title.wide()) {
        // The program's own path, which may hold any character.
        std::wstring path(32768, L'\0');
        DWORD n = Wide().GetModuleFileNameW(instance, &path[0], static_cast<DWORD>(path.size()) - 1);
        path.resize(n);
        icon = Wide().ExtractIconW(instance, path.c_str(), 0);
        Wide().ShellAboutW(ui.主窗口, title.w(), notice.w(), icon);
    } else {
        char path[MAX_PATH + 1] = {};
        GetModuleFileNameA(instance, path, MAX_PATH);
        icon = ExtractIconA(instance, path, 0);
        ShellAboutA(ui.主窗口, title.a(), notice.a(), icon);
    }
    if (icon && icon != reinterpret_cast<HICON>(1)) DestroyIcon(icon);
}

void ExitProgram() {
    if (ui.主窗口) DestroyWindow(ui.主窗口);
}

int RunMessageLoop() {
    MSG msg;
    while (GetMessageText(&msg) > 0) {
        if (ui.主窗口 && TranslateAcceleratorText(ui.主窗口, CurrentShortcuts(), &msg)) continue;
        if (ui.查找窗口 && IsDialogMessageText(ui.查找窗口, &msg)) continue;
        if (HWND finder = ModuleFinderWindow(); finder && IsDialogMessageText(finder, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageText(&msg);
    }
    return 0;
}

int RunTarnwick(HINSTANCE instance, int show) {
    CreateAppState();
    HWND hwnd = CreateMainWindow(instance);
    if (hwnd) {
        ShowWindow(hwnd, show);
        UpdateWindow(hwnd);
        RunMessageLoop();
    }
    ReleaseAppState();
    return 0;
}
