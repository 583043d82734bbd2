// Tree view operations; items are addressed by handle or by depth-first index.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

// Adds an item as the last child of parent (nullptr: a root item).
HTREEITEM TreeAddItem(HWND tree, HTREEITEM parent, const std::string& text, LPARAM data);
void TreeClear(HWND tree);
void TreeDeleteItem(HWND tree, HTREEITEM item);
int TreeItemCount(HWND tree);
// The item after `item` in depth-first order (over all items, expanded or not).
HTREEITEM TreeNextItem(HWND tree, HTREEITEM item);
// The next item under the same parent, and the parent of an item; nullptr for none.
HTREEITEM TreeNextSibling(HWND tree, HTREEITEM item);
HTREEITEM TreeParent(HWND tree, HTREEITEM item);
// The item at a depth-first index, walking from the root; nullptr past the end.
HTREEITEM TreeItemAt(HWND tree, int index);
// The depth-first index of an item, or -1.
int TreeIndexOf(HWND tree, HTREEITEM item);
std::string TreeItemText(HWND tree, HTREEITEM item);
void TreeSetItemText(HWND tree, HTREEITEM item, const std::string& text);
LPARAM TreeItemData(HWND tree, HTREEITEM item);
bool TreeHasChildren(HWND tree, HTREEITEM item);
void TreeExpand(HWND tree, HTREEITEM item, bool expand);
bool TreeIsExpanded(HWND tree, HTREEITEM item);
HTREEITEM TreeCurrentItem(HWND tree);
void TreeSetCurrentItem(HWND tree, HTREEITEM item);
