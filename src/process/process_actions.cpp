#include "process/process_actions.h"

#include <shellapi.h>

#include <cstring>
#include <vector>

#include "app/main_window.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/action_text.h"
#include "process/process_api.h"
#include "process/process_table.h"
#include "window/window_tree.h"

namespace {

std::string CurrentPath() {
    const ProcessRecord* record = ProcessRowAt(ListCurrentRow(ui.进程列表));
    return record ? record->path : std::string();
}

// Puts one clipboard format; the clipboard owns the memory once it took it.
bool PutOnClipboard(UINT format, const void* data, std::size_t bytes) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return false;
    void* p = GlobalLock(memory);
    if (!p) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(p, data, bytes);
    GlobalUnlock(memory);
    if (SetClipboardData(format, memory)) return true;
    GlobalFree(memory);
    return false;
}

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM lp) {
    auto* search = reinterpret_cast<WindowSearch*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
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
    const std::string args = ExplorerSelectArguments(path);
    ShellExecuteA(ui.主窗口, "open", "explorer.exe", args.c_str(), nullptr, SW_SHOWNORMAL);
}

void CopySelectedProcessRow() {
    const int row = ListCurrentRow(ui.进程列表);
    if (row < 0) return;
    std::vector<std::string> cells;
    const int columns = ListColumnCount(ui.进程列表);
    for (int c = 0; c < columns; ++c) cells.push_back(ListText(ui.进程列表, row, c));
    const std::string text = RowCopyText(cells);
    const int wide = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> unicode(static_cast<std::size_t>(wide > 0 ? wide : 1), L'\0');
    if (wide > 0) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, unicode.data(), wide);
    if (!OpenClipboard(ui.主窗口)) return;
    EmptyClipboard();
    PutOnClipboard(CF_TEXT, text.c_str(), text.size() + 1);
    // Where the system has no Unicode clipboard (the 9x family) it makes this form from the other.
    PutOnClipboard(CF_UNICODETEXT, unicode.data(), unicode.size() * sizeof(wchar_t));
    CloseClipboard();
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
    if (!item) {
        StatusSetText(ui.状态条1, 0, " 该进程的窗体不在窗体树中");
        return;
    }
    TreeSetCurrentItem(ui.窗口树, item);
    SetFocus(ui.窗口树);
}
