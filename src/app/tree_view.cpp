/*
 * Wraps the tree-view control's messages in calls on item handles, and adds a depth-first order
 * over every item, expanded or not, built from child, next-sibling and parent steps. TreeItemAt
 * and TreeIndexOf both walk that order from the first root item, so each costs one step per item
 * passed. Texts go in through SystemText and come out through ReadGrowing, in whichever message
 * form SendTextMessage picks. Item data and structure queries use the ANSI messages, which carry
 * no text.
 */
#include "app/tree_view.h"

#include "app/window_basics.h"

HTREEITEM TreeAddItem(HWND tree, HTREEITEM parent, const std::string& text, LPARAM data) {
    SystemText t(text);
    TVINSERTSTRUCTW ins{};
    // A null parent maps to TVI_ROOT, making a top-level item; TVI_LAST keeps siblings in the
    // order they are added.
    ins.hParent = parent ? parent : TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM;
    ins.item.pszText = t.field();
    ins.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(
        SendTextMessage(tree, TVM_INSERTITEMA, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
}

// Deleting TVI_ROOT removes every item with one message.
void TreeClear(HWND tree) { SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)); }

void TreeDeleteItem(HWND tree, HTREEITEM item) {
    if (item) SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
}

int TreeItemCount(HWND tree) { return static_cast<int>(SendMessageA(tree, TVM_GETCOUNT, 0, 0)); }

static HTREEITEM TreeRelative(HWND tree, HTREEITEM item, UINT code) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM TreeNextItem(HWND tree, HTREEITEM item) {
    if (!item) return nullptr;
    if (HTREEITEM child = TreeRelative(tree, item, TVGN_CHILD)) return child;
    // Example: roots A (children A1, A2) and B give the order A, A1, A2, B. From A2 there is no
    // child and no next sibling, so the loop climbs to A and returns A's next sibling, B. From the
    // last item the climb runs past the root level and yields nullptr.
    while (item) {
        if (HTREEITEM next = TreeRelative(tree, item, TVGN_NEXT)) return next;
        item = TreeRelative(tree, item, TVGN_PARENT);
    }
    return nullptr;
}

HTREEITEM TreeNextSibling(HWND tree, HTREEITEM item) { return item ? TreeRelative(tree, item, TVGN_NEXT) : nullptr; }

HTREEITEM TreeParent(HWND tree, HTREEITEM item) { return item ? TreeRelative(tree, item, TVGN_PARENT) : nullptr; }

HTREEITEM TreeItemAt(HWND tree, int index) {
    if (index < 0) return nullptr;
    // With a null item, TVGN_ROOT gives the first root item. The loop stops early and returns
    // nullptr when the tree has fewer than index+1 items.
    HTREEITEM item = TreeRelative(tree, nullptr, TVGN_ROOT);
    for (int i = 0; item && i < index; ++i) item = TreeNextItem(tree, item);
    return item;
}

int TreeIndexOf(HWND tree, HTREEITEM target) {
    if (!target) return -1;
    int i = 0;
    // Each step follows the same depth-first walk as TreeItemAt, so TreeItemAt(TreeIndexOf(x))
    // gives back x, and the cost grows with the item's index.
    for (HTREEITEM item = TreeRelative(tree, nullptr, TVGN_ROOT); item; item = TreeNextItem(tree, item), ++i)
        if (item == target) return i;
    return -1;
}

std::string TreeItemText(HWND tree, HTREEITEM handle) {
    if (!handle) return std::string();
    return ReadGrowing([&](SystemBuffer& buf) {
        TVITEMW item{};
        item.mask = TVIF_TEXT;
        item.hItem = handle;
        item.pszText = buf.field();
        item.cchTextMax = buf.capacity();
        SendTextMessage(tree, TVM_GETITEMA, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        if (item.pszText != buf.field() && item.pszText) {  // the control may answer with its own buffer
            if (buf.wide()) {
                int i = 0;
                // Copies at most capacity-1 characters so the terminator always fits; a longer
                // text is cut here, then reported as filling the buffer, so ReadGrowing grows it.
                for (; i + 1 < buf.capacity() && item.pszText[i]; ++i) buf.w()[i] = item.pszText[i];
                buf.w()[i] = L'\0';
            } else
                lstrcpynA(buf.a(), reinterpret_cast<LPCSTR>(item.pszText), buf.capacity());
        }
        return buf.length();  // a text that filled the buffer reads as too long: it grows
    });
}

LPARAM TreeItemData(HWND tree, HTREEITEM handle) {
    if (!handle) return 0;
    // Only the lParam is requested, so the ANSI message serves either family: no text crosses.
    TVITEMA item{};
    item.mask = TVIF_PARAM;
    item.hItem = handle;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return item.lParam;
}

bool TreeHasChildren(HWND tree, HTREEITEM item) { return item && TreeRelative(tree, item, TVGN_CHILD) != nullptr; }

void TreeExpand(HWND tree, HTREEITEM item, bool expand) {
    if (item) SendMessageA(tree, TVM_EXPAND, expand ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(item));
}

bool TreeIsExpanded(HWND tree, HTREEITEM item) {
    if (!item) return false;
    // The message returns the item's state bits limited to the mask passed in lParam.
    UINT state = static_cast<UINT>(SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED));
    return (state & TVIS_EXPANDED) != 0;
}

HTREEITEM TreeCurrentItem(HWND tree) { return TreeRelative(tree, nullptr, TVGN_CARET); }

void TreeSetCurrentItem(HWND tree, HTREEITEM item) {
    // Skipping the message when the item is already current keeps a selection event from firing
    // when nothing changes.
    if (item && TreeCurrentItem(tree) != item)
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

void TreeSetItemText(HWND tree, HTREEITEM item, const std::string& text) {
    if (!item) return;
    SystemText t(text);
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = t.field();
    SendTextMessage(tree, TVM_SETITEMA, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
}
