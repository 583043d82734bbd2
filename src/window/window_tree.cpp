#include "window/window_tree.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/app_state.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "text/format.h"
#include "window/tree_text.h"

namespace {

// Limits of one walk. A window can be re-parented or re-ordered while the walk
// reads the live window list, so GetWindow chains can in principle loop. A
// window already added by this walk ends the chain it turns up in again; a
// walk that has added twice as many items as the system's window table can
// hold at once (65,536 handles) is running through windows created faster than
// it reads them and stops adding; a nesting deeper than any real window
// hierarchy (the system refuses far fewer levels) is not followed further,
// which also bounds the recursion.
constexpr int kMaxItems = 2 * 65536;
constexpr int kMaxDepth = 512;

// How long to wait for a window of another thread of this program to answer.
constexpr UINT kAnswerTimeoutMs = 250;

const char kExpandCaption[] = "展开";
const char kCollapseCaption[] = "收缩";
const char kFilterCaption[] = "过滤无标题窗体";
const char kUnfilterCaption[] = "取消过滤无标题窗体";
constexpr int kToggleButton = 11;
constexpr int kToggleImage = 6;

// Part 0 of 状态条1 after a rebuild: the number of items.
std::string WindowCountText(int items) { return " 窗口数：" + FormatDecimal(items); }

std::uint32_t HandleValue(HWND w) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(w)); }

bool Contains(const std::vector<DWORD>& list, DWORD value) {
    for (DWORD v : list)
        if (v == value) return true;
    return false;
}

// The title of a window of another process, as GetWindowText gives it. For
// such a window GetWindowText sends no message: it reads the text the system
// keeps for the window, so a window that has stopped answering cannot hold us
// up. GetWindowTextLength may send WM_GETTEXTLENGTH, so the length is not
// asked; the buffer grows until the text fits with two characters to spare (a
// double-byte character that does not fit is left out whole, so a cut ANSI
// text can end two bytes short of the buffer).
std::string ReadForeignTitle(HWND w) {
    return ReadGrowing([&](SystemBuffer& buf) {
        int n = buf.wide() ? Wide().GetWindowTextW(w, buf.w(), buf.capacity())
                           : GetWindowTextA(w, buf.a(), buf.capacity());
        const int length = buf.length();
        return n > length ? n : length;
    });
}

// The title of a window of another thread of this program: the messages that
// GetWindowTextLength and GetWindowText would send, with a time limit.
// A thread that does not answer is remembered in `hung` and not asked again.
std::string ReadTitleWithTimeout(HWND w, DWORD thread, std::vector<DWORD>& hung) {
    if (Contains(hung, thread)) return std::string();
    const UINT flags = SMTO_ABORTIFHUNG | SMTO_BLOCK;
    const bool wide = SystemTakesWide();
    auto send = [&](UINT msg, WPARAM wp, LPARAM lp, DWORD_PTR* result) {
        return wide ? Wide().SendMessageTimeoutW(w, msg, wp, lp, flags, kAnswerTimeoutMs, result)
                    : SendMessageTimeoutA(w, msg, wp, lp, flags, kAnswerTimeoutMs, result);
    };
    DWORD_PTR length = 0;
    if (!send(WM_GETTEXTLENGTH, 0, 0, &length)) {
        hung.push_back(thread);
        return std::string();
    }
    int n = static_cast<int>(length);
    if (n <= 0) return std::string();
    SystemBuffer buf(n + 1);
    DWORD_PTR copied = 0;
    if (!send(WM_GETTEXT, static_cast<WPARAM>(buf.capacity()), reinterpret_cast<LPARAM>(buf.field()), &copied)) {
        hung.push_back(thread);
        return std::string();
    }
    return buf.text();
}

// ReadWindowTitle with the threads found not answering so far.
std::string ReadTitle(HWND w, std::vector<DWORD>& hung) {
    DWORD process = 0;
    DWORD thread = GetWindowThreadProcessId(w, &process);
    if (thread == GetCurrentThreadId() || thread == 0) {
        // A window of this thread (or no window): its procedure runs directly, nothing waits.
        return WindowText(w);
    }
    if (process == GetCurrentProcessId()) return ReadTitleWithTimeout(w, thread, hung);
    return ReadForeignTitle(w);
}

}  // namespace

std::string ReadWindowClassName(HWND w) {
    // 255 characters of room: at most 254 come back.
    SystemBuffer buf(255);
    if (buf.wide())
        Wide().GetClassNameW(w, buf.w(), 255);
    else
        GetClassNameA(w, buf.a(), 255);
    return buf.text();
}

namespace {

// Expands or collapses the items whose indexes parentItems holds, in list
// order, in one depth-first walk of the tree. An index beyond the last item
// (possible after the untitled filter removed items) names no item and is
// skipped.
void ExpandParentItems(HWND tree, bool expand) {
    const HTREEITEM root = TreeItemAt(tree, 0);
    HTREEITEM item = root;
    int index = 0;
    for (std::int32_t target : appState().parentItems) {
        if (target < 0) continue;
        if (target < index) {  // the list is ascending; should it not be, start over
            item = root;
            index = 0;
        }
        while (item && index < target) {
            item = TreeNextItem(tree, item);
            ++index;
        }
        if (item) TreeExpand(tree, item, expand);
    }
}

// Whether the untitled filter removes an item: a leaf with no title, never the
// desktop's item 0. The pass looks at every item before its children, while
// it still has them, so the answer on the unfiltered tree holds for the pass.
bool FilterRemoves(HWND tree, HTREEITEM item) {
    return item && item != TreeItemAt(tree, 0) && !TreeHasChildren(tree, item) &&
           IsUntitledItemText(TreeItemText(tree, item));
}

// The item that is selected when the filter has removed the selected item:
// the control hands the selection of a deleted item to its next sibling, or
// to its parent when it was the last one, so it comes to rest on the first
// following sibling that stays, or else on the parent.
HTREEITEM SelectionAfterFilter(HWND tree, HTREEITEM selected) {
    if (!FilterRemoves(tree, selected)) return selected;
    for (HTREEITEM next = TreeNextSibling(tree, selected); next; next = TreeNextSibling(tree, next))
        if (!FilterRemoves(tree, next)) return next;
    return TreeParent(tree, selected);
}

}  // namespace

std::string ReadWindowTitle(HWND window) {
    std::vector<DWORD> hung;
    return ReadTitle(window, hung);
}

std::string WindowItemText(HWND window) {
    return TreeItemTextFor(HandleValue(window), ReadWindowTitle(window), ReadWindowClassName(window));
}

bool IsUntitledFilterOn() { return MenuCaption(ui.窗体管理菜单, CmdFilterUntitled) == kUnfilterCaption; }

bool SelectWindowInTree(HWND window) {
    HWND tree = ui.窗口树;
    if (!tree || !window) return false;
    HTREEITEM item = TreeItemAt(tree, 0);
    while (item && reinterpret_cast<HWND>(TreeItemData(tree, item)) != window) item = TreeNextItem(tree, item);
    if (!item) return false;
    for (HTREEITEM up = TreeView_GetParent(tree, item); up; up = TreeView_GetParent(tree, up))
        TreeExpand(tree, up, true);
    TreeSetCurrentItem(tree, item);
    TreeView_EnsureVisible(tree, item);
    return true;
}

void AddWindowChain(HWND w, HTREEITEM parent, WindowWalk& walk) {
    if (walk.depth >= kMaxDepth) return;
    ++walk.depth;
    for (; w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (walk.added >= kMaxItems || !walk.seen.insert(w).second) break;
        const std::string text = TreeItemTextFor(HandleValue(w), ReadTitle(w, walk.hungThreads), ReadWindowClassName(w));
        HTREEITEM item = TreeAddItem(ui.窗口树, parent, text, reinterpret_cast<LPARAM>(w));
        if (!item) continue;  // not added: nor can its children be
        const int n = walk.added++;
        HWND child = GetWindow(w, GW_CHILD);
        if (child) {
            appState().parentItems.push_back(n);
            AddWindowChain(child, item, walk);
        }
    }
    --walk.depth;
}

bool AddNewWindowsToTree(HWND first) {
    HWND tree = ui.窗口树;
    HWND parentWindow = first ? GetParent(first) : nullptr;
    if (!tree || !parentWindow) return false;
    HTREEITEM parent = TreeItemAt(tree, 0);
    int parentIndex = 0;
    while (parent && reinterpret_cast<HWND>(TreeItemData(tree, parent)) != parentWindow) {
        parent = TreeNextItem(tree, parent);
        ++parentIndex;
    }
    if (!parent) return false;
    // The new items follow the parent's last descendant in depth-first order:
    // they take the index of the item after the parent's subtree, and every
    // later item moves on by their number.
    int depth = 1;
    for (HTREEITEM up = TreeParent(tree, parent); up; up = TreeParent(tree, up)) ++depth;
    HTREEITEM after = nullptr;
    for (HTREEITEM up = parent; up && !after; up = TreeParent(tree, up)) after = TreeNextSibling(tree, up);
    const int start = after ? TreeIndexOf(tree, after) : TreeItemCount(tree);

    // The count that the rebuild wrote, where it is still shown, follows the tree.
    const bool countShown = StatusText(ui.状态条1, 0) == WindowCountText(TreeItemCount(tree));
    std::vector<std::int32_t>& parentItems = appState().parentItems;
    std::vector<std::int32_t> before;
    before.swap(parentItems);
    WindowWalk walk;
    walk.added = start;
    walk.depth = depth;
    AddWindowChain(first, parent, walk);
    const int added = walk.added - start;
    for (std::int32_t index : before) parentItems.push_back(index >= start ? index + added : index);
    if (added > 0) parentItems.push_back(parentIndex);
    std::sort(parentItems.begin(), parentItems.end());
    parentItems.erase(std::unique(parentItems.begin(), parentItems.end()), parentItems.end());
    if (countShown && added > 0) StatusSetText(ui.状态条1, 0, WindowCountText(TreeItemCount(tree)));
    return added > 0;
}

void RefreshWindowTree() {
    HWND tree = ui.窗口树;
    if (!tree) return;
    WaitCursor wait;
    {
        RedrawSuspended redraw(tree);
        TreeClear(tree);
        appState().parentItems.clear();
        WindowWalk walk;
        AddWindowChain(GetDesktopWindow(), nullptr, walk);
        TreeExpand(tree, TreeItemAt(tree, 0), true);
    }
    StatusSetText(ui.状态条1, 0, WindowCountText(TreeItemCount(tree)));
}

void ToggleTreeExpansion() {
    HWND tree = ui.窗口树;
    const bool expand = ToolbarCaption(ui.主工具条, kToggleButton) == kExpandCaption;
    {
        RedrawSuspended redraw(tree);
        ExpandParentItems(tree, expand);
        if (!expand) TreeExpand(tree, TreeItemAt(tree, 0), true);
    }
    const ToolButton button = {kToggleImage, expand ? kCollapseCaption : kExpandCaption,
                               expand ? "树型收缩" : "树型展开", BTNS_BUTTON, TBSTATE_ENABLED};
    ToolbarDelete(ui.主工具条, kToggleButton);
    ToolbarInsert(ui.主工具条, kToggleButton, button, MainToolbarCmdBase);
}

void ToggleUntitledFilter() {
    HWND tree = ui.窗口树;
    if (MenuCaption(ui.窗体管理菜单, CmdFilterUntitled) != kFilterCaption) {
        RefreshWindowTree();
        MenuSetCaption(ui.窗体管理菜单, CmdFilterUntitled, kFilterCaption);
        return;
    }
    {
        WaitCursor wait;
        RedrawSuspended redraw(tree);
        // The selection moves once, before the pass, to where it comes to rest:
        // deleting a selected item would move it (and show its window's details)
        // once for every item of a run of removed siblings.
        HTREEITEM selected = TreeCurrentItem(tree);
        if (selected) TreeSetCurrentItem(tree, SelectionAfterFilter(tree, selected));
        // One forward pass from item 1 (item 0, the desktop, is never examined).
        // The next item is taken before an item is deleted; only items without
        // children are deleted, so it stays valid. A parent comes before its
        // children and is looked at while it still has them.
        HTREEITEM item = TreeNextItem(tree, TreeItemAt(tree, 0));
        while (item) {
            HTREEITEM next = TreeNextItem(tree, item);
            if (!TreeHasChildren(tree, item) && IsUntitledItemText(TreeItemText(tree, item)))
                TreeDeleteItem(tree, item);
            item = next;
        }
    }
    MenuSetCaption(ui.窗体管理菜单, CmdFilterUntitled, kUnfilterCaption);
    StatusSetText(ui.状态条1, 0, " 无标题窗口数:" + FormatDecimal(TreeItemCount(tree)));
}
