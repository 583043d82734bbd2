// The window tools of the "窗体" tab: the right-click menu of 窗口树 and what
// its items do to the window of the tree's current item, Ctrl+C on the tree,
// and "定位" of 窗体工具条.
//
// Every action acts on the window as it is now: a window that is gone
// meanwhile is left alone and part 0 of 状态条1 says so. No action waits on a
// window that has stopped answering: every message to another thread is sent
// with a time-out that gives up on a hung window, or posted.
#pragma once
#include <windows.h>

// The items of the menu, as TrackPopupMenu returns them.
enum WindowMenuCommand : UINT {
    CmdWinFlash = 401,   // "闪烁定位(&L)"
    CmdWinToFront,       // "前置(&F)"
    CmdWinTopmost,       // "总在最前(&T)"
    CmdWinOpacity100,    // "透明度(&A)" ▸ "100%"
    CmdWinOpacity80,     //   "80%"
    CmdWinOpacity60,     //   "60%"
    CmdWinOpacity40,     //   "40%"
    CmdWinEditTitle,     // "修改标题(&E)..."
    CmdWinClose,         // "关闭窗体(&C)"
    CmdWinCopyHandle,    // "复制(&Y)" ▸ "句柄"
    CmdWinCopyTitle,     //   "标题"
    CmdWinCopyClass,     //   "类名"
    CmdWinCopyLine,      //   "整行"
    CmdWinGoToProcess,   // "转到所属进程(&P)"
};

// The handler of WM_CONTEXTMENU from 窗口树 (`where` its lParam). From the
// mouse: the item under the pointer becomes current and the menu opens there;
// over no item nothing opens. From the keyboard (the context-menu key,
// Shift+F10; the point -1,-1): the menu opens at the current item.
void OnWindowTreeContextMenu(LPARAM where);
// Makes Shift+F10 in 窗口树 open its menu: some tree views take the key
// themselves, so the system never turns it into a context-menu request.
void HookWindowTreeKeys(HWND tree);
// The handler of a key pressed in 窗口树 (TVN_KEYDOWN): Ctrl+C copies the
// current item's text. True when the key was taken.
bool OnWindowTreeKey(WORD key);
// Runs one item of the menu on the window of the current item.
void RunWindowCommand(UINT command);
// "定位" of 窗体工具条: flashes the outline of the current item's window.
void FlashSelectedWindow();
