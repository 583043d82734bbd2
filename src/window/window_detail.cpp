#include "window/window_detail.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/process_table.h"
#include "text/format.h"
#include "window/rect_text.h"
#include "window/style_decoders.h"
#include "window/window_more.h"
#include "window/window_tree.h"

#ifndef _WIN64
static_assert(sizeof(WINDOWPLACEMENT) == 44, "WINDOWPLACEMENT of 32-bit Windows");
static_assert(sizeof(WNDCLASSA) == 40, "WNDCLASSA of 32-bit Windows");
#endif

namespace {

// The buttons of 窗体工具条.
enum WindowStateButton { ButtonEnabled = 0, ButtonVisible = 1, ButtonMaximized = 2, ButtonMinimized = 3 };

// How long a window of another thread may take to answer before the state
// buttons leave it alone.
constexpr UINT kAnswerTimeoutMs = 1000;

// A handle (of a window, menu, brush, cursor or icon) or an id: a 32-bit
// value on every Windows, eight digits.
std::string Hex8(LONG_PTR value) { return FormatHex8(static_cast<std::uint32_t>(value)); }
std::string Hex8(const void* handle) {
    return FormatHex8(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle)));
}
// An address-sized value (an instance, a window procedure, user data): whole,
// sixteen digits in the 64-bit program when it does not fit in 32 bits.
std::string Address(LONG_PTR value) { return FormatAddress(static_cast<std::uintptr_t>(value)); }
std::string Address(const void* pointer) { return FormatAddress(reinterpret_cast<std::uintptr_t>(pointer)); }

// The window of the selected item of 窗口树; false when no item is selected.
bool SelectedWindow(HWND& window, HTREEITEM& item) {
    item = TreeCurrentItem(ui.窗口树);
    if (!item) return false;
    window = reinterpret_cast<HWND>(TreeItemData(ui.窗口树, item));
    return true;
}

// Replaces the rows of a style list with the names of one style value, and
// shows the value's eight digits in its column title.
void ShowStyleList(HWND list, const char* titlePrefix, std::uint32_t style,
                   void (*decode)(const std::string&, std::vector<std::string>&)) {
    ListClearRows(list);
    const std::string digits = FormatHex8(style);
    ListSetColumnTitle(list, 0, titlePrefix + digits);
    std::vector<std::string> names;
    decode(digits, names);
    for (const std::string& name : names) ListAddRow(list, name);
}

// ShowWindow and EnableWindow on a window of another thread wait until that
// thread has handled the change; a window that has stopped answering would hold
// the program for good. True when the window answers within the time-out.
bool WindowAnswers(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &result) != 0;
}

}  // namespace

void ShowWindowDetail() {
    HWND w = nullptr;
    HTREEITEM item = nullptr;
    // The panel is built when the "窗体" tab is first selected, and shows the
    // current item then; until then there is nothing to fill.
    if (!ui.选择夹3 || !SelectedWindow(w, item)) return;

    const std::string title = ReadWindowTitle(w);
    const std::string className = ReadWindowClassName(w);

    SetWindowTextStr(ui.类名, className);
    SetWindowTextStr(ui.文本内容, title);
    SetWindowTextStr(ui.窗体句柄, Hex8(w));
    SetWindowTextStr(ui.父窗体句柄, Hex8(GetWindowLongPtrA(w, GWLP_HWNDPARENT)));

    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    SetWindowTextStr(ui.进程句柄, FormatHex8(pid));

    ToolbarSetChecked(ui.窗体工具条, ButtonEnabled, IsWindowEnabled(w) != FALSE);
    ToolbarSetChecked(ui.窗体工具条, ButtonVisible, IsWindowVisible(w) != FALSE);
    ToolbarSetChecked(ui.窗体工具条, ButtonMaximized, IsZoomed(w) != FALSE);
    ToolbarSetChecked(ui.窗体工具条, ButtonMinimized, IsIconic(w) != FALSE);

    const LONG_PTR instance = GetWindowLongPtrA(w, GWLP_HINSTANCE);
    SetWindowTextStr(ui.例程句柄, Address(instance));
    SetWindowTextStr(ui.窗体标识符, Hex8(GetWindowLongPtrA(w, GWLP_ID)));

    // A client rectangle starts at 0,0: its width and height are right and bottom.
    RECT client{};
    if (!GetClientRect(w, &client)) client = RECT{};
    const std::string clientText = RectText(client.left, client.top, client.right, client.bottom);
    SetWindowTextStr(ui.客户区域坐标, clientText);

    // The desktop stands in the tree's first item; it has no placement of its own.
    if (item != TreeItemAt(ui.窗口树, 0)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        if (!GetWindowPlacement(w, &placement)) placement.rcNormalPosition = RECT{};
        const RECT& r = placement.rcNormalPosition;
        SetWindowTextStr(ui.所在区域坐标, RectText(r.left, r.top, r.right, r.bottom));
    } else {
        SetWindowTextStr(ui.所在区域坐标, clientText);
    }

    SetWindowTextStr(ui.用户数据, Address(GetWindowLongPtrA(w, GWLP_USERDATA)));
    SetWindowTextStr(ui.类名1, className);

    // Fails for a class that this process has not registered: the zeros stay.
    // Asked in the form the window's class was registered in (a wide window on
    // the NT family): the other form would give a conversion stub for its
    // procedure instead of the procedure's address. The two forms' records
    // differ only in the type of their names, which are not used.
    WNDCLASSW wc{};
    const bool wideClass = SystemTakesWide() && Wide().IsWindowUnicode && Wide().IsWindowUnicode(w);
    const BOOL known = wideClass ? Wide().GetClassInfoW(reinterpret_cast<HINSTANCE>(instance),
                                                        ToWide(className).c_str(), &wc)
                                 : GetClassInfoA(reinterpret_cast<HINSTANCE>(instance), ToAnsi(className).c_str(),
                                                 reinterpret_cast<WNDCLASSA*>(&wc));
    if (!known) wc = WNDCLASSW{};
    SetWindowTextStr(ui.类字节数, FormatDecimal(wc.cbClsExtra) + " B");
    SetWindowTextStr(ui.窗口字节数, FormatDecimal(wc.cbWndExtra) + " B");
    SetWindowTextStr(ui.过程地址, Address(reinterpret_cast<const void*>(wc.lpfnWndProc)));
    SetWindowTextStr(ui.背景句柄, Hex8(wc.hbrBackground));
    SetWindowTextStr(ui.光标句柄, Hex8(wc.hCursor));
    SetWindowTextStr(ui.图标句柄, Hex8(wc.hIcon));

    ShowStyleList(ui.超级列表框5, "窗口类型列表: ", static_cast<std::uint32_t>(GetWindowLongPtrA(w, GWL_STYLE)),
                  DecodeWindowStyle);
    ShowStyleList(ui.超级列表框6, "窗口扩展类型列表: ",
                  static_cast<std::uint32_t>(GetWindowLongPtrA(w, GWL_EXSTYLE)), DecodeExtendedStyle);
    ShowStyleList(ui.超级列表框4, "类型列表: ", wc.style, DecodeClassStyle);
    ShowWindowMoreDetail(w);
}

void ApplyWindowStateButton(int button) {
    HWND w = nullptr;
    HTREEITEM item = nullptr;
    HWND bar = ui.窗体工具条;
    if (!bar || button < ButtonEnabled || button > ButtonMinimized) return;

    // With no window selected, or a window that no longer answers, nothing is
    // acted on: the button that the toolbar flipped for this click is put back.
    if (!SelectedWindow(w, item) || (IsWindow(w) && !WindowAnswers(w))) {
        ToolbarSetChecked(bar, button, !ToolbarIsChecked(bar, button));
        return;
    }

    LastShowState& last = appState().lastShowState;
    switch (button) {
        case ButtonEnabled:
            EnableWindow(w, ToolbarIsChecked(bar, ButtonEnabled) ? TRUE : FALSE);
            break;
        case ButtonVisible:
            ShowWindow(w, IsWindowVisible(w) ? SW_HIDE : SW_SHOWNORMAL);
            break;
        case ButtonMaximized:
            if (IsZoomed(w)) {
                // Leaving the maximized state: back to minimized when the last
                // minimize click left its window minimized.
                if (last.iconic) {
                    ShowWindow(w, SW_SHOWMINIMIZED);
                    ToolbarSetChecked(bar, ButtonMinimized, true);
                } else {
                    ShowWindow(w, SW_SHOWNORMAL);
                }
            } else {
                ShowWindow(w, SW_SHOWMAXIMIZED);
                ToolbarSetChecked(bar, ButtonMinimized, false);
            }
            last.zoomed = IsZoomed(w) ? 1 : 0;
            break;
        case ButtonMinimized:
            if (IsIconic(w)) {
                if (last.zoomed) {
                    ShowWindow(w, SW_SHOWMAXIMIZED);
                    ToolbarSetChecked(bar, ButtonMaximized, true);
                } else {
                    ShowWindow(w, SW_SHOWNORMAL);
                }
            } else {
                ShowWindow(w, SW_SHOWMINIMIZED);
                ToolbarSetChecked(bar, ButtonMaximized, false);
            }
            last.iconic = IsIconic(w) ? 1 : 0;
            break;
    }
}

void GoToOwningProcess() {
    const std::string pid = WindowText(ui.进程句柄);
    if (pid.empty()) return;  // no window shown yet
    const std::vector<ProcessRecord>& records = ProcessRows();
    const int rows = static_cast<int>(records.size());
    for (int row = 0; row < rows; ++row) {
        if (records[static_cast<size_t>(row)].Cell(4) != pid) continue;
        ListSetCurrentRow(ui.进程列表, row);
        SelectMainTab(0);
        ListScrollTo(ui.进程列表, row);
        return;
    }
}
