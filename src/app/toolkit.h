// The control operations every view uses: one thin layer over the common
// controls. Indexes count from 0; -1 means none. Texts are GBK std::strings.
//
// Making a list row or tree item current from the program raises the same
// selection event as a user's click, and only when it actually changes: the
// controls send LVN_ITEMCHANGED / TVN_SELCHANGED synchronously, and the main
// window dispatches them (IsRowBecomingCurrent) to the views' handlers.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

// Reads a text through `fill`, which writes it into a buffer of the given size
// and returns the bytes written, growing the buffer until the text fits with
// two bytes to spare: a control leaves out a double-byte character that does
// not fit whole, so a cut text can end two bytes short of the buffer.
std::string ReadGrowing(const std::function<int(char*, int)>& fill);

// ---- list view, report mode ----
enum class Align { Left, Right };
int ListAddColumn(HWND list, const std::string& title, int width, Align align, int headerImage = -1);
void ListDeleteColumn(HWND list, int column);
int ListColumnCount(HWND list);
void ListSetColumnTitle(HWND list, int column, const std::string& title);
std::string ListColumnTitle(HWND list, int column);
int ListAddRow(HWND list, const std::string& text, int image = -1, LPARAM data = 0);
void ListClearRows(HWND list);
int ListRowCount(HWND list);
std::string ListText(HWND list, int row, int column);
void ListSetText(HWND list, int row, int column, const std::string& text);
int ListImage(HWND list, int row, int column);
void ListSetImage(HWND list, int row, int column, int image);
LPARAM ListData(HWND list, int row);
void ListSetData(HWND list, int row, LPARAM data);
int ListStateImage(HWND list, int row);
void ListSetStateImage(HWND list, int row, int stateImage);
int ListCurrentRow(HWND list);
void ListSetCurrentRow(HWND list, int row);
void ListScrollTo(HWND list, int row);
// Attaches an image list for the rows; returns the one it replaces (the caller destroys it).
HIMAGELIST ListSetImageList(HWND list, HIMAGELIST images);
HIMAGELIST ListImageList(HWND list);
void ListSetHeaderImageList(HWND list, HIMAGELIST images);
void ListSetHeaderImage(HWND list, int column, int image);
int ListHeaderImage(HWND list, int column);
// True when this LVN_ITEMCHANGED makes a row current (selected) that was not.
bool IsRowBecomingCurrent(const NMLISTVIEW& change);

// ---- tree view; items are addressed by depth-first index ----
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
LPARAM TreeItemData(HWND tree, HTREEITEM item);
bool TreeHasChildren(HWND tree, HTREEITEM item);
void TreeExpand(HWND tree, HTREEITEM item, bool expand);
bool TreeIsExpanded(HWND tree, HTREEITEM item);
HTREEITEM TreeCurrentItem(HWND tree);
void TreeSetCurrentItem(HWND tree, HTREEITEM item);

// ---- toolbar; buttons by index, separators counted ----
struct ToolButton {
    int image;             // -1 for a separator
    const char* caption;   // nullptr for none
    const char* tooltip;   // static text, kept in the button's data; nullptr for none
    BYTE style;            // BTNS_BUTTON, BTNS_CHECK, BTNS_CHECKGROUP or BTNS_SEP
    BYTE state;            // TBSTATE_ENABLED, TBSTATE_CHECKED ...
};
// Inserts a button at index; its command id is cmdBase + index.
void ToolbarInsert(HWND toolbar, int index, const ToolButton& button, WORD cmdBase);
// Fills an empty toolbar with count buttons; button i gets command cmdBase + i.
void ToolbarFill(HWND toolbar, const ToolButton* buttons, int count, WORD cmdBase);
void ToolbarDelete(HWND toolbar, int index);
int ToolbarButtonCount(HWND toolbar);
int ToolbarIndexOfCommand(HWND toolbar, WORD cmd);
bool ToolbarIsChecked(HWND toolbar, int index);
void ToolbarSetChecked(HWND toolbar, int index, bool checked);
bool ToolbarIsEnabled(HWND toolbar, int index);
void ToolbarSetEnabled(HWND toolbar, int index, bool enabled);
std::string ToolbarCaption(HWND toolbar, int index);
std::string ToolbarTooltip(HWND toolbar, int index);
int ToolbarImage(HWND toolbar, int index);
// Answers the toolbar's tooltip request from the button's data; true when handled.
bool ToolbarAnswerTooltip(HWND toolbar, NMHDR* header);

// ---- status bar ----
std::string StatusText(HWND bar, int part);
void StatusSetText(HWND bar, int part, const std::string& text);

// ---- image lists (16 x 16) ----
// The header of a bottom-up 32-bit RGB bitmap of the given size.
BITMAPINFO Dib32Info(int width, int height);
HIMAGELIST ImagesCreate();
// Adds an icon from .ico file bytes (first image), transparent colour keyed; index or -1.
int ImagesAddIconFile(HIMAGELIST images, const unsigned char* bytes, int size, COLORREF transparent);
// Adds the small form of a file's own first icon; index, or -1 when the file has none.
int ImagesAddFileIcon(HIMAGELIST images, const std::string& path);
// Draws one image on a background colour into a new 16 x 16 bitmap (the caller owns it).
HBITMAP ImagesDrawToBitmap(HIMAGELIST images, int index, COLORREF background);
// Shows a picture in a SS_BITMAP static and destroys the one it replaces.
void PictureSet(HWND picture, HBITMAP bitmap);

// ---- menu items ----
std::string MenuCaption(HMENU menu, UINT cmd);
void MenuSetCaption(HMENU menu, UINT cmd, const std::string& caption);
bool MenuIsChecked(HMENU menu, UINT cmd);
void MenuSetChecked(HMENU menu, UINT cmd, bool checked);
bool MenuIsEnabled(HMENU menu, UINT cmd);
void MenuSetEnabled(HMENU menu, UINT cmd, bool enabled);
// Shows or hides a popup of the window's menu bar at a position among the popups.
void MenuShowPopup(HWND window, HMENU popup, const char* caption, int position, bool show);
bool MenuBarHasPopup(HWND window, HMENU popup);

// ---- tab control ----
int TabCurrent(HWND tab);
// Makes a tab current and shows its page (the pages are in the tab items' data).
void TabSetCurrent(HWND tab, int index);

// ---- windows, labels, edit boxes ----
std::string WindowText(HWND window);
void SetWindowTextStr(HWND window, const std::string& text);
void ShowControl(HWND window, bool show);
int OuterHeight(HWND window);
void SetOuterHeight(HWND window, int height);
int ClientHeight(HWND window);

// Registers a window class of `instance` (arrow cursor, the dialog face
// colour as background) unless it has one of that name already; true when
// the class exists afterwards.
bool EnsureWindowClass(HINSTANCE instance, const char* name, WNDPROC proc, UINT style = 0, HICON icon = nullptr);

// Processes the window messages that are pending on this thread.
void PumpPendingMessages();

// A long operation: a wait cursor while it lasts, restored when it ends.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
private:
    HCURSOR previous_;
};

// Suspends a control's drawing while it is refilled; draws it anew at the end.
// With `parentToo` the parent's drawing is suspended as well (when it is
// shown), and the parent is drawn anew with all its children at the end: a
// list view whose rows overflow then leaves its scroll bar to the next paint
// instead of drawing it at once when its own drawing resumes, which under
// Wine costs a millisecond or more each time.
class RedrawSuspended {
public:
    explicit RedrawSuspended(HWND control, bool parentToo = false);
    ~RedrawSuspended();
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;
private:
    HWND control_;
    HWND parent_ = nullptr;  // suspended here too; nullptr when not
};

// Closes a kernel handle when it goes out of scope.
class HandleGuard {
public:
    explicit HandleGuard(HANDLE h = nullptr) : h_(h) {}
    ~HandleGuard() { reset(); }
    HandleGuard(const HandleGuard&) = delete;
    HandleGuard& operator=(const HandleGuard&) = delete;
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != nullptr && h_ != INVALID_HANDLE_VALUE; }
    void reset(HANDLE h = nullptr) {
        if (valid()) CloseHandle(h_);
        h_ = h;
    }
    // Hands the handle on to the caller, who closes it.
    HANDLE release() {
        HANDLE h = h_;
        h_ = nullptr;
        return h;
    }
private:
    HANDLE h_;
};
