/*
 * Carries out the process list's smaller menu actions, each for the current row of 进程列表, which it
 * reaches through ProcessRowAt. Opening the file location passes Explorer its arguments in the
 * wide or the ANSI form that SystemText picks. Going to a window first asks EnumWindows for the
 * first visible top-level window the process owns. It then switches to tab 1 and looks for that
 * window among the root's children in 窗口树, reading the tree again once when the window is not
 * there.
 */
#include "process/process_actions.h"

#include <shellapi.h>

#include <vector>

#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/action_text.h"
#include "process/process_api.h"
#include "process/process_table.h"
#include "window/window_tree.h"

namespace {

// The current row's path, or an empty string when ProcessRowAt gives no record for the current
// row.
std::string CurrentPath() {
    const ProcessRecord* record = ProcessRowAt(ListCurrentRow(ui.进程列表));
    return record ? record->path : std::string();
}

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM lp) {
    auto* search = reinterpret_cast<WindowSearch*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Returning TRUE keeps EnumWindows going, and FALSE ends it at the first visible window of the
    // process, which stays in found.
    if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

// The item of a top-level window among the children of 窗口树's root; nullptr for none.
HTREEITEM TopLevelItemOf(HWND window) {
    HWND tree = ui.窗口树;
    HTREEITEM root = TreeItemAt(tree, 0);
    if (!root || !TreeHasChildren(tree, root)) return nullptr;
    for (HTREEITEM item = TreeNextItem(tree, root); item; item = TreeNextSibling(tree, item))
        if (reinterpret_cast<HWND>(TreeItemData(tree, item)) == window) return item;
    return nullptr;
}

}  // namespace

bool HasFileLocationToOpen() { return HasFileLocation(CurrentPath()); }

void OpenFileLocationOfSelected() {
    const std::string path = CurrentPath();
    if (!HasFileLocation(path)) return;
    SystemText args(ExplorerSelectArguments(path));
    // When Wide() has no ShellExecuteW, nothing is opened.
    if (args.wide()) {
        if (auto run = Wide().ShellExecuteW) run(ui.主窗口, L"open", L"explorer.exe", args.w(), nullptr, SW_SHOWNORMAL);
    } else {
        ShellExecuteA(ui.主窗口, "open", "explorer.exe", args.a(), nullptr, SW_SHOWNORMAL);
    }
}

void CopySelectedProcessRow() {
    const int row = ListCurrentRow(ui.进程列表);
    // With no current row (-1) nothing reaches the clipboard.
    if (row < 0) return;
    std::vector<std::string> cells;
    const int columns = ListColumnCount(ui.进程列表);
    for (int c = 0; c < columns; ++c) cells.push_back(ListText(ui.进程列表, row, c));
    ClipboardSetText(ui.主窗口, RowCopyText(cells));
}

HWND FirstVisibleWindowOf(DWORD processId) {
    WindowSearch search{processId, nullptr};
    EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void GoToWindowOfSelected() {
    const ProcessRecord* record = ProcessRowAt(ListCurrentRow(ui.进程列表));
    if (!record) return;
    HWND window = FirstVisibleWindowOf(record->id);
    if (!window) {
        StatusSetText(ui.状态条1, 0, " 该进程没有可见的顶层窗体");
        return;
    }
    SelectMainTab(1);
    HTREEITEM item = TopLevelItemOf(window);
    if (!item) {
        // A window newer than the tree: the tree is read again.
        RefreshWindowTree();
        item = TopLevelItemOf(window);
    }
    // If one refresh still leaves the window out of the tree, the status bar says so and the
    // selection is left as it was.
    if (!item) {
        StatusSetText(ui.状态条1, 0, " 该进程的窗体不在窗体树中");
        return;
    }
    TreeSetCurrentItem(ui.窗口树, item);
    SetFocus(ui.窗口树);
}
