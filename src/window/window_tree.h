// The window tree 窗口树: rebuild, expand/collapse toggle and the untitled filter.
//
// Every item stands for one window; its data is the window handle and its text
// `HHHHHHHH "title" :class` (window/tree_text.h). Items are addressed by their
// index in the tree's depth-first order; appState().parentItems holds, after a
// rebuild, the indexes of the items whose window had a child window.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <unordered_set>
#include <vector>

void RefreshWindowTree();
void ToggleTreeExpansion();
void ToggleUntitledFilter();

// The title of a window, or empty text. Never waits on a window that has
// stopped answering messages (see window_tree.cpp).
std::string ReadWindowTitle(HWND window);
// The window's class name, read into 255 characters of room (at most 254 come back).
std::string ReadWindowClassName(HWND window);

// The text an item of 窗口树 would have for this window now, `HHHHHHHH "title" :class`,
// with the title read as ReadWindowTitle reads it.
std::string WindowItemText(HWND window);

// True while the untitled filter is on (its menu item offers to cancel it).
bool IsUntitledFilterOn();

// Finds the item of `window` in 窗口树, expands its ancestors, makes it the
// current item (the selection event follows when it changes) and scrolls it
// into view. False, and nothing changed, when the tree holds no such item.
bool SelectWindowInTree(HWND window);

// Adds window `first` (a child window made after the last rebuild, so the
// last of its parent's children), its following siblings and all their
// descendants under the item of its parent, after the parent's other items,
// as a rebuild would list them now, and moves the later indexes of
// appState().parentItems on. Where part 0 of 状态条1 still shows the window
// count of the last rebuild, it shows the new count. False, and nothing
// added, when the tree holds no item for the parent.
bool AddNewWindowsToTree(HWND first);

// The state of one walk of the desktop's windows into 窗口树.
struct WindowWalk {
    int added = 0;                    // items added so far: the index of the next item
    int depth = 0;                    // nesting depth of the chain being added
    std::unordered_set<HWND> seen;    // windows added by this walk
    std::vector<DWORD> hungThreads;   // threads that did not answer in time during this walk
};

// Adds window `first`, its following siblings and all their descendants under
// `parent` (nullptr: as root items), appending to appState().parentItems the
// index of every added item whose window has a child window.
void AddWindowChain(HWND first, HTREEITEM parent, WindowWalk& walk);
