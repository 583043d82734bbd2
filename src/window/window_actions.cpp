#include "window/window_actions.h"

#include "text/system_text.h"
#include "text/wide_api.h"

#include <windowsx.h>

#include <cstdint>
#include <string>

#include "app/os_family.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "text/format.h"
#include "window/title_dialog.h"
#include "window/window_api.h"
#include "window/window_detail.h"
#include "window/window_highlight.h"
#include "window/window_owner.h"
#include "window/window_text.h"
#include "window/window_tree.h"

namespace {

// How long a window of another thread may take to answer before it is left alone.
constexpr UINT kAnswerTimeoutMs = 1000;

// ---- the menu ----

struct MenuEntry {
    const char* caption;     // nullptr: a separator line
    UINT command;            // 0 for an entry that opens a submenu
    const MenuEntry* items;  // the submenu's entries
    int count;
};

const MenuEntry kOpacityMenu[] = {
    {"100%", CmdWinOpacity100, nullptr, 0},
    {"80%", CmdWinOpacity80, nullptr, 0},
    {"60%", CmdWinOpacity60, nullptr, 0},
    {"40%", CmdWinOpacity40, nullptr, 0},
};

const MenuEntry kCopyMenu[] = {
    {"句柄", CmdWinCopyHandle, nullptr, 0},
    {"标题", CmdWinCopyTitle, nullptr, 0},
    {"类名", CmdWinCopyClass, nullptr, 0},
    {"整行", CmdWinCopyLine, nullptr, 0},
};

const MenuEntry kWindowMenu[] = {
    {"闪烁定位(&L)", CmdWinFlash, nullptr, 0},
    {nullptr, 0, nullptr, 0},
    {"前置(&F)", CmdWinToFront, nullptr, 0},
    {"总在最前(&T)", CmdWinTopmost, nullptr, 0},
    {"透明度(&A)", 0, kOpacityMenu, 4},
    {"修改标题(&E)...", CmdWinEditTitle, nullptr, 0},
    {"关闭窗体(&C)", CmdWinClose, nullptr, 0},
    {nullptr, 0, nullptr, 0},
    {"复制(&Y)", 0, kCopyMenu, 4},
    {"转到所属进程(&P)", CmdWinGoToProcess, nullptr, 0},
};
constexpr int kOpacityPosition = 4;  // of "透明度(&A)" in kWindowMenu

constexpr UINT kOpacityCommands[] = {CmdWinOpacity100, CmdWinOpacity80, CmdWinOpacity60, CmdWinOpacity40};

// ---- status texts ----

const char kGoneText[] = " 该窗体已不存在";
const char kHungText[] = " 该窗体未响应，已放弃";
const char kTitleHungText[] = " 该窗体未响应，标题未修改";
const char kTitleRefusedText[] = " 该窗体拒绝了新标题";
const char kOpacityFailedText[] = " 未能设置该窗体的透明度";
const char kClipboardBusyText[] = " 剪贴板正被占用，未能复制";
const char kFlashHiddenText[] = " 该窗体已隐藏，无法定位";
const char kFlashMinimizedText[] = " 该窗体已最小化，无法定位";
const char kFlashOffScreenText[] = " 该窗体不在屏幕上，无法定位";
const char kCloseTitle[] = "关闭窗体";

void SetStatus(const std::string& text) { StatusSetText(ui.状态条1, 0, text); }

std::string Hex8(HWND w) { return FormatHex8(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(w))); }

std::string ClassNameOf(HWND w) { return ReadWindowClassName(w); }

// The window of the current item of 窗口树, and the item; false without one.
bool CurrentWindow(HWND& window, HTREEITEM& item) {
    item = ui.窗口树 ? TreeCurrentItem(ui.窗口树) : nullptr;
    if (!item) return false;
    window = reinterpret_cast<HWND>(TreeItemData(ui.窗口树, item));
    return true;
}

// True when the window still exists; otherwise the status bar says it is gone.
bool StillThere(HWND w) {
    if (IsWindow(w)) return true;
    SetStatus(kGoneText);
    return false;
}

// True when the window answers a message within the time-out (at once for a
// window of this thread); otherwise the status bar says it does not. A
// window that has stopped answering would hold every call that waits on it.
bool Answers(HWND w) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &result)) return true;
    SetStatus(kHungText);
    return false;
}

bool IsChildWindow(HWND w) { return (GetWindowLongA(w, GWL_STYLE) & WS_CHILD) != 0; }
bool IsTopmost(HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// The desktop window is shown and listed, never changed.
bool IsDesktop(HWND w) { return w == GetDesktopWindow(); }

// Transparency is for top-level windows, where the system has layered windows.
bool CanSetOpacity(HWND w) {
    return IsNtFamily() && winsys::HasLayeredWindows() && !IsDesktop(w) && !IsChildWindow(w);
}

// The opacity of a window in percent as the menu offers it: 100 when it is
// not layered; -1 when its layered attributes cannot be read or name no alpha.
int OpacityPercent(HWND w) {
    if (!(GetWindowLongA(w, GWL_EXSTYLE) & winsys::kExLayered)) return 100;
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD flags = 0;
    if (!winsys::GetLayeredWindowAttributes(w, &key, &alpha, &flags)) return -1;
    return flags & winsys::kLayeredAlpha ? PercentOfAlpha(alpha) : 100;
}

HMENU BuildMenu(const MenuEntry* entries, int count) {
    HMENU menu = CreatePopupMenu();
    for (int i = 0; i < count; ++i) {
        const MenuEntry& e = entries[i];
        if (!e.caption)
            MenuAppendItem(menu, MF_SEPARATOR, 0, nullptr);
        else if (e.items)
            MenuAppendItem(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(BuildMenu(e.items, e.count)), e.caption);
        else
            MenuAppendItem(menu, MF_STRING, e.command, e.caption);
    }
    return menu;
}

// The menu for a window, its items checked and greyed for the window as it is now.
HMENU BuildWindowMenu(HWND w) {
    HMENU menu = BuildMenu(kWindowMenu, static_cast<int>(sizeof kWindowMenu / sizeof kWindowMenu[0]));
    const bool alive = IsWindow(w) != FALSE;
    const bool changeable = alive && !IsDesktop(w);
    for (UINT cmd : {CmdWinToFront, CmdWinTopmost, CmdWinEditTitle, CmdWinClose})
        if (!changeable) EnableMenuItem(menu, cmd, MF_BYCOMMAND | MF_GRAYED);
    if (changeable && IsTopmost(TopLevelWindowOf(w))) CheckMenuItem(menu, CmdWinTopmost, MF_BYCOMMAND | MF_CHECKED);
    if (!alive || !CanSetOpacity(w)) {
        EnableMenuItem(menu, kOpacityPosition, MF_BYPOSITION | MF_GRAYED);
    } else {
        const int percent = OpacityPercent(w);
        for (int i = 0; i < 4; ++i)
            if (kOpacityPercents[i] == percent)
                CheckMenuItem(menu, kOpacityCommands[i], MF_BYCOMMAND | MF_CHECKED);
    }
    return menu;
}

// ---- the actions ----

// Moves a window in the Z order. The move is posted to the window's thread
// where the system can (SWP_ASYNCWINDOWPOS); where it refuses, the window
// has just answered (Answers) and the move is made directly.
void MoveInZOrder(HWND w, HWND after, UINT flags) {
    flags |= SWP_NOMOVE | SWP_NOSIZE;
    if (!SetWindowPos(w, after, 0, 0, 0, 0, flags | SWP_ASYNCWINDOWPOS)) SetWindowPos(w, after, 0, 0, 0, 0, flags);
}

void ToFront(HWND w) {
    HWND top = TopLevelWindowOf(w);
    if (!Answers(top)) return;
    // Posted to the window's thread: nothing here waits on it.
    if (IsIconic(top)) winsys::RestoreWindowAsync(top);
    MoveInZOrder(top, HWND_TOP, 0);
    SetForegroundWindow(top);
}

void ToggleTopmost(HWND w) {
    HWND top = TopLevelWindowOf(w);
    if (!Answers(top)) return;
    MoveInZOrder(top, IsTopmost(top) ? HWND_NOTOPMOST : HWND_TOPMOST, SWP_NOACTIVATE);
}

void SetOpacity(HWND w, int percent) {
    if (!CanSetOpacity(w)) {
        SetStatus(kOpacityFailedText);
        return;
    }
    if (!Answers(w)) return;
    const LONG exStyle = GetWindowLongA(w, GWL_EXSTYLE);
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD flags = 0;
    const bool layered = (exStyle & winsys::kExLayered) != 0;
    if (layered && !winsys::GetLayeredWindowAttributes(w, &key, &alpha, &flags)) {
        // Drawn by its program through UpdateLayeredWindow (or a system that
        // cannot tell): new attributes would take its picture away.
        SetStatus(kOpacityFailedText);
        return;
    }
    if (percent >= 100) {
        if (!layered) return;  // opaque already
        // Layered for its opacity alone (as this menu makes it): no longer layered.
        if (flags == winsys::kLayeredAlpha) {
            SetWindowLongA(w, GWL_EXSTYLE, exStyle & ~winsys::kExLayered);
            return;
        }
    }
    if (!layered) SetWindowLongA(w, GWL_EXSTYLE, exStyle | winsys::kExLayered);
    // A colour key the window has set stays.
    const DWORD keep = flags & winsys::kLayeredColourKey;
    if (!winsys::SetLayeredWindowAttributes(w, key, AlphaOfPercent(percent), keep | winsys::kLayeredAlpha))
        SetStatus(kOpacityFailedText);
}

void EditTitle(HWND w, HTREEITEM item) {
    std::string title;
    if (!AskWindowTitle(ui.主窗口, ReadWindowTitle(w), title)) return;
    if (!StillThere(w)) return;  // gone while the dialog was open
    DWORD_PTR result = 0;
    // The new title in the family's form: every character on the NT family.
    SystemText text(title);
    const BOOL answered =
        text.wide() ? Wide().SendMessageTimeoutW(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.w()),
                                                 SMTO_NORMAL | SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &result)
                    : SendMessageTimeoutA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.a()),
                                          SMTO_NORMAL | SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &result);
    if (!answered) {
        SetStatus(kTitleHungText);
        return;
    }
    if (!result) SetStatus(kTitleRefusedText);
    TreeSetItemText(ui.窗口树, item, WindowItemText(w));
    ShowWindowDetail();
}

void AskAndClose(HWND w) {
    std::string question = "要关闭窗体 " + WindowItemText(w) + " 吗？";
    // In safe mode the question names the process whose window it is.
    if (MenuIsChecked(ui.进程管理菜单, CmdSafeMode)) {
        const std::string owner = OwnerProcessTextOf(w);
        if (!owner.empty()) question += "\n\n它属于进程 " + owner + "。";
    }
    if (MessageBoxText(ui.主窗口, question, kCloseTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    if (!StillThere(w)) return;
    // Posted, never sent: a window that does not answer cannot hold the program.
    if (PostMessageA(w, WM_CLOSE, 0, 0))
        SetStatus(" 已请求关闭窗体 " + Hex8(w));
    else
        SetStatus(kGoneText);
}

void Copy(const std::string& text) {
    if (ClipboardSetText(ui.主窗口, text))
        SetStatus(" 已复制：" + text);
    else
        SetStatus(kClipboardBusyText);
}

void Flash(HWND w) {
    switch (FlashWindowOutline(ui.主窗口, w)) {
        case FlashOutcome::Flashing: break;
        case FlashOutcome::Gone: SetStatus(kGoneText); break;
        case FlashOutcome::Hidden: SetStatus(kFlashHiddenText); break;
        case FlashOutcome::Minimized: SetStatus(kFlashMinimizedText); break;
        case FlashOutcome::OffScreen: SetStatus(kFlashOffScreenText); break;
    }
}

// Where the menu opens for the keyboard: below the current item's text.
POINT MenuPointOfItem(HTREEITEM item) {
    RECT r{};
    POINT pt = {0, 0};
    if (TreeView_GetItemRect(ui.窗口树, item, &r, TRUE)) pt = {r.left, r.bottom};
    ClientToScreen(ui.窗口树, &pt);
    return pt;
}

}  // namespace

void RunWindowCommand(UINT command) {
    HWND w = nullptr;
    HTREEITEM item = nullptr;
    if (!CurrentWindow(w, item) || !StillThere(w)) return;
    const bool changes = command == CmdWinToFront || command == CmdWinTopmost || command == CmdWinEditTitle ||
                         command == CmdWinClose || (command >= CmdWinOpacity100 && command <= CmdWinOpacity40);
    if (changes && IsDesktop(w)) return;
    switch (command) {
        case CmdWinFlash: Flash(w); break;
        case CmdWinToFront: ToFront(w); break;
        case CmdWinTopmost: ToggleTopmost(w); break;
        case CmdWinOpacity100:
        case CmdWinOpacity80:
        case CmdWinOpacity60:
        case CmdWinOpacity40: SetOpacity(w, kOpacityPercents[command - CmdWinOpacity100]); break;
        case CmdWinEditTitle: EditTitle(w, item); break;
        case CmdWinClose: AskAndClose(w); break;
        case CmdWinCopyHandle: Copy(Hex8(w)); break;
        case CmdWinCopyTitle: Copy(ReadWindowTitle(w)); break;
        case CmdWinCopyClass: Copy(ClassNameOf(w)); break;
        case CmdWinCopyLine: Copy(TreeItemText(ui.窗口树, item)); break;
        case CmdWinGoToProcess: GoToOwningProcess(); break;
    }
}

void OnWindowTreeContextMenu(LPARAM where) {
    HWND tree = ui.窗口树;
    if (!tree) return;
    POINT pt = {GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    HTREEITEM item = nullptr;
    if (pt.x == -1 && pt.y == -1) {  // the keyboard
        item = TreeCurrentItem(tree);
        if (!item) return;
        TreeView_EnsureVisible(tree, item);
        pt = MenuPointOfItem(item);
    } else {
        TVHITTESTINFO hit{};
        hit.pt = pt;
        ScreenToClient(tree, &hit.pt);
        item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if (!item || !(hit.flags & TVHT_ONITEM)) return;
        TreeSetCurrentItem(tree, item);  // the detail panel shows the window acted on
    }
    HWND w = reinterpret_cast<HWND>(TreeItemData(tree, item));
    HMENU menu = BuildWindowMenu(w);
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, pt.x,
                       pt.y, 0, ui.主窗口, nullptr));
    DestroyMenu(menu);  // its submenus with it
    if (command) RunWindowCommand(command);
}

bool OnWindowTreeKey(WORD key) {
    if (key != 'C' || GetKeyState(VK_CONTROL) >= 0) return false;
    HTREEITEM item = ui.窗口树 ? TreeCurrentItem(ui.窗口树) : nullptr;
    if (item) Copy(TreeItemText(ui.窗口树, item));
    return true;
}

void FlashSelectedWindow() { RunWindowCommand(CmdWinFlash); }

// ---- Shift+F10 on the tree ----

namespace {

// The tree's own window procedure is kept in the tree's user data.
LRESULT CALLBACK TreeKeysProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    const WNDPROC base = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!base) return DefWindowProcText(hwnd, msg, wp, lp);
    if (msg == WM_SYSKEYDOWN && wp == VK_F10 && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_MENU) >= 0) {
        OnWindowTreeContextMenu(MAKELPARAM(-1, -1));
        return 0;
    }
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        SubclassWindowText(hwnd, base);
    }
    return CallWindowProcText(base, hwnd, msg, wp, lp);
}

}  // namespace

void HookWindowTreeKeys(HWND tree) {
    if (!tree || GetWindowLongPtrA(tree, GWLP_USERDATA)) return;
    // The tree's own procedure in the family's form, kept in its user data.
    const WNDPROC base = SubclassWindowText(tree, TreeKeysProc);
    SetWindowLongPtrA(tree, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(base));
}
