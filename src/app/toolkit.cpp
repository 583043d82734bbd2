#include "app/toolkit.h"

#include <shellapi.h>

#include <climits>
#include <functional>
#include <vector>

namespace {

HWND ListHeader(HWND list) { return reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)); }

}  // namespace

std::string ReadGrowing(const std::function<int(char*, int)>& fill) {
    std::vector<char> buf(264);
    for (;;) {
        buf.assign(buf.size(), '\0');
        int n = fill(buf.data(), static_cast<int>(buf.size()));
        if (n < 0) n = 0;
        if (static_cast<size_t>(n) + 2 < buf.size() || buf.size() >= (1u << 24)) {
            buf.back() = '\0';
            return std::string(buf.data());
        }
        buf.resize(buf.size() * 2);
    }
}

// ---- list view ----

int ListAddColumn(HWND list, const std::string& title, int width, Align align, int headerImage) {
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.fmt = align == Align::Right ? LVCFMT_RIGHT : LVCFMT_LEFT;
    col.cx = width;
    col.pszText = const_cast<char*>(title.c_str());
    int index = ListColumnCount(list);
    // Column 0 of a list view is always left-aligned; append after it keeps its format.
    index = static_cast<int>(SendMessageA(list, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&col)));
    if (index >= 0 && headerImage >= 0) ListSetHeaderImage(list, index, headerImage);
    return index;
}

void ListDeleteColumn(HWND list, int column) { SendMessageA(list, LVM_DELETECOLUMN, column, 0); }

int ListColumnCount(HWND list) {
    HWND header = ListHeader(list);
    return header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

void ListSetColumnTitle(HWND list, int column, const std::string& title) {
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT;
    col.pszText = const_cast<char*>(title.c_str());
    SendMessageA(list, LVM_SETCOLUMNA, column, reinterpret_cast<LPARAM>(&col));
}

std::string ListColumnTitle(HWND list, int column) {
    char buf[512] = {};
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT;
    col.pszText = buf;
    col.cchTextMax = sizeof buf;
    SendMessageA(list, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(&col));
    buf[sizeof buf - 1] = '\0';
    return buf;
}

int ListAddRow(HWND list, const std::string& text, int image, LPARAM data) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
    item.iItem = ListRowCount(list);
    item.pszText = const_cast<char*>(text.c_str());
    item.iImage = image;
    item.lParam = data;
    return static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

void ListClearRows(HWND list) { SendMessageA(list, LVM_DELETEALLITEMS, 0, 0); }

int ListRowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

std::string ListText(HWND list, int row, int column) {
    return ReadGrowing([&](char* buf, int size) {
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = buf;
        item.cchTextMax = size;
        return static_cast<int>(SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item)));
    });
}

void ListSetText(HWND list, int row, int column, const std::string& text) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

int ListImage(HWND list, int row, int column) {
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iSubItem = column;
    item.iImage = -1;
    if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return -1;
    return item.iImage;
}

void ListSetImage(HWND list, int row, int column, int image) {
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iSubItem = column;
    item.iImage = image;
    SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

LPARAM ListData(HWND list, int row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return 0;
    return item.lParam;
}

void ListSetData(HWND list, int row, LPARAM data) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = data;
    SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

int ListStateImage(HWND list, int row) {
    UINT state = static_cast<UINT>(SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
    return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12);
}

void ListSetStateImage(HWND list, int row, int stateImage) {
    LVITEMA item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(static_cast<UINT>(stateImage) & 0xF);
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

int ListCurrentRow(HWND list) {
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListSetCurrentRow(HWND list, int row) {
    if (row < 0 || row >= ListRowCount(list) || ListCurrentRow(list) == row) return;
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

void ListScrollTo(HWND list, int row) {
    if (row >= 0 && row < ListRowCount(list)) SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
}

HIMAGELIST ListSetImageList(HWND list, HIMAGELIST images) {
    // The list view hands its small image list to its header as well; the header
    // keeps its own (the sort arrows).
    HWND header = ListHeader(list);
    LPARAM headerImages = header ? SendMessageA(header, HDM_GETIMAGELIST, 0, 0) : 0;
    auto previous = reinterpret_cast<HIMAGELIST>(
        SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images)));
    if (header) SendMessageA(header, HDM_SETIMAGELIST, 0, headerImages);
    return previous;
}

HIMAGELIST ListImageList(HWND list) {
    return reinterpret_cast<HIMAGELIST>(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
}

void ListSetHeaderImageList(HWND list, HIMAGELIST images) {
    SendMessageA(ListHeader(list), HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
}

void ListSetHeaderImage(HWND list, int column, int image) {
    HWND header = ListHeader(list);
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    if (!SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item))) return;
    item.mask = HDI_FORMAT | HDI_IMAGE;
    if (image >= 0) {
        item.fmt |= HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
        item.iImage = image;
    } else {
        item.fmt &= ~(HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
        item.iImage = 0;
    }
    SendMessageA(header, HDM_SETITEMA, column, reinterpret_cast<LPARAM>(&item));
}

int ListHeaderImage(HWND list, int column) {
    HDITEMA item{};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    if (!SendMessageA(ListHeader(list), HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item))) return -1;
    return (item.fmt & HDF_IMAGE) ? item.iImage : -1;
}

bool IsRowBecomingCurrent(const NMLISTVIEW& change) {
    return (change.uChanged & LVIF_STATE) && change.iItem >= 0 && (change.uNewState & LVIS_SELECTED) &&
           !(change.uOldState & LVIS_SELECTED);
}

// ---- tree view ----

HTREEITEM TreeAddItem(HWND tree, HTREEITEM parent, const std::string& text, LPARAM data) {
    TVINSERTSTRUCTA ins{};
    ins.hParent = parent ? parent : TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM;
    ins.item.pszText = const_cast<char*>(text.c_str());
    ins.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
}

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
    HTREEITEM item = TreeRelative(tree, nullptr, TVGN_ROOT);
    for (int i = 0; item && i < index; ++i) item = TreeNextItem(tree, item);
    return item;
}

int TreeIndexOf(HWND tree, HTREEITEM target) {
    if (!target) return -1;
    int i = 0;
    for (HTREEITEM item = TreeRelative(tree, nullptr, TVGN_ROOT); item; item = TreeNextItem(tree, item), ++i)
        if (item == target) return i;
    return -1;
}

std::string TreeItemText(HWND tree, HTREEITEM handle) {
    if (!handle) return std::string();
    return ReadGrowing([&](char* buf, int size) {
        TVITEMA item{};
        item.mask = TVIF_TEXT;
        item.hItem = handle;
        item.pszText = buf;
        item.cchTextMax = size;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        if (item.pszText != buf && item.pszText) {  // the control may answer with its own buffer
            lstrcpynA(buf, item.pszText, size);
        }
        buf[size - 1] = '\0';  // a text that filled the buffer reads as too long: it grows
        return lstrlenA(buf);
    });
}

LPARAM TreeItemData(HWND tree, HTREEITEM handle) {
    if (!handle) return 0;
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
    UINT state = static_cast<UINT>(SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED));
    return (state & TVIS_EXPANDED) != 0;
}

HTREEITEM TreeCurrentItem(HWND tree) { return TreeRelative(tree, nullptr, TVGN_CARET); }

void TreeSetCurrentItem(HWND tree, HTREEITEM item) {
    if (item && TreeCurrentItem(tree) != item)
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

// ---- toolbar ----

static TBBUTTON MakeToolbarButton(int index, const ToolButton& b, WORD cmdBase) {
    TBBUTTON button{};
    button.iBitmap = b.image >= 0 ? b.image : 0;
    button.idCommand = b.style == BTNS_SEP ? 0 : cmdBase + index;
    button.fsState = b.state;
    button.fsStyle = b.style;
    button.dwData = reinterpret_cast<DWORD_PTR>(b.tooltip);
    button.iString = b.caption ? reinterpret_cast<INT_PTR>(b.caption) : -1;
    return button;
}

void ToolbarInsert(HWND toolbar, int index, const ToolButton& b, WORD cmdBase) {
    TBBUTTON button = MakeToolbarButton(index, b, cmdBase);
    SendMessageA(toolbar, TB_INSERTBUTTONA, index, reinterpret_cast<LPARAM>(&button));
}

void ToolbarFill(HWND toolbar, const ToolButton* buttons, int count, WORD cmdBase) {
    // One message for all: the toolbar lays its buttons out once, not once per button.
    std::vector<TBBUTTON> all;
    all.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) all.push_back(MakeToolbarButton(i, buttons[i], cmdBase));
    SendMessageA(toolbar, TB_ADDBUTTONSA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(all.data()));
}

void ToolbarDelete(HWND toolbar, int index) { SendMessageA(toolbar, TB_DELETEBUTTON, index, 0); }

int ToolbarButtonCount(HWND toolbar) { return static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0)); }

int ToolbarIndexOfCommand(HWND toolbar, WORD cmd) {
    return static_cast<int>(SendMessageA(toolbar, TB_COMMANDTOINDEX, cmd, 0));
}

static bool ToolbarButton(HWND toolbar, int index, TBBUTTON& button) {
    button = TBBUTTON{};
    return index >= 0 && SendMessageA(toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
}

static void ToolbarChangeState(HWND toolbar, int index, BYTE flag, bool on) {
    TBBUTTON button;
    if (!ToolbarButton(toolbar, index, button)) return;
    BYTE state = on ? (button.fsState | flag) : (button.fsState & ~flag);
    SendMessageA(toolbar, TB_SETSTATE, button.idCommand, MAKELONG(state, 0));
}

bool ToolbarIsChecked(HWND toolbar, int index) {
    TBBUTTON button;
    return ToolbarButton(toolbar, index, button) && (button.fsState & TBSTATE_CHECKED);
}

void ToolbarSetChecked(HWND toolbar, int index, bool checked) {
    ToolbarChangeState(toolbar, index, TBSTATE_CHECKED, checked);
}

bool ToolbarIsEnabled(HWND toolbar, int index) {
    TBBUTTON button;
    return ToolbarButton(toolbar, index, button) && (button.fsState & TBSTATE_ENABLED);
}

void ToolbarSetEnabled(HWND toolbar, int index, bool enabled) {
    ToolbarChangeState(toolbar, index, TBSTATE_ENABLED, enabled);
}

std::string ToolbarCaption(HWND toolbar, int index) {
    TBBUTTON button;
    if (!ToolbarButton(toolbar, index, button) || (button.fsStyle & BTNS_SEP)) return std::string();
    int n = static_cast<int>(SendMessageA(toolbar, TB_GETBUTTONTEXTA, button.idCommand, 0));
    if (n <= 0) return std::string();
    // Some comctl32 versions count characters, not bytes: room for two bytes each.
    std::vector<char> buf(static_cast<size_t>(n) * 2 + 2, '\0');
    SendMessageA(toolbar, TB_GETBUTTONTEXTA, button.idCommand, reinterpret_cast<LPARAM>(buf.data()));
    return std::string(buf.data());
}

std::string ToolbarTooltip(HWND toolbar, int index) {
    TBBUTTON button;
    if (!ToolbarButton(toolbar, index, button) || !button.dwData) return std::string();
    return reinterpret_cast<const char*>(button.dwData);
}

int ToolbarImage(HWND toolbar, int index) {
    TBBUTTON button;
    return ToolbarButton(toolbar, index, button) ? button.iBitmap : -1;
}

bool ToolbarAnswerTooltip(HWND toolbar, NMHDR* header) {
    if (header->code != TTN_GETDISPINFOA && header->code != TTN_GETDISPINFOW) return false;
    HWND tips = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
    if (header->hwndFrom != tips && header->hwndFrom != toolbar) return false;
    int index = ToolbarIndexOfCommand(toolbar, static_cast<WORD>(header->idFrom));
    TBBUTTON button;
    if (!ToolbarButton(toolbar, index, button) || !button.dwData) return false;
    const char* tip = reinterpret_cast<const char*>(button.dwData);
    if (header->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        info->hinst = nullptr;
        info->lpszText = const_cast<char*>(tip);
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        info->hinst = nullptr;
        MultiByteToWideChar(CP_ACP, 0, tip, -1, info->szText, sizeof info->szText / sizeof info->szText[0]);
        info->szText[sizeof info->szText / sizeof info->szText[0] - 1] = 0;
        info->lpszText = info->szText;
    }
    return true;
}

// ---- status bar ----

std::string StatusText(HWND bar, int part) {
    // Read as wide text and convert: some comctl32 versions cut the ANSI form of a
    // double-byte text at its length in characters. Where SendMessageW is only a
    // stub (the 9x family), the ANSI form is read instead.
    int n = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0));
    if (n == 0) {
        int a = LOWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, part, 0));
        if (a == 0) return std::string();
        std::vector<char> ansi(static_cast<size_t>(a) * 2 + 2, '\0');
        SendMessageA(bar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(ansi.data()));
        ansi.back() = '\0';
        return std::string(ansi.data());
    }
    std::vector<wchar_t> wide(static_cast<size_t>(n) + 1, L'\0');
    SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(wide.data()));
    wide.back() = L'\0';
    int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) return std::string();
    std::vector<char> buf(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, buf.data(), bytes, nullptr, nullptr);
    return std::string(buf.data());
}

void StatusSetText(HWND bar, int part, const std::string& text) {
    SendMessageA(bar, SB_SETTEXTA, part, reinterpret_cast<LPARAM>(text.c_str()));
}

// ---- image lists ----

namespace {

// A new 16 x 16 bitmap filled with a background colour, then drawn on. It is
// a 32-bit DIB section on a memory DC: no screen DC is needed, which under
// Wine makes it ten times cheaper than a bitmap compatible with the screen.
template <typename Draw>
HBITMAP PaintBitmap16(COLORREF background, Draw draw) {
    BITMAPINFO info = Dib32Info(16, 16);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc && bitmap) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(background);
        RECT rc = {0, 0, 16, 16};
        FillRect(dc, &rc, brush);
        DeleteObject(brush);
        draw(dc);
        SelectObject(dc, old);
    } else if (bitmap) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    if (dc) DeleteDC(dc);
    return bitmap;
}

}  // namespace

BITMAPINFO Dib32Info(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

HIMAGELIST ImagesCreate() { return ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 16, 16); }

int ImagesAddIconFile(HIMAGELIST images, const unsigned char* bytes, int size, COLORREF transparent) {
    // An .ico file: a 6-byte header and a 16-byte directory entry before the image.
    if (!images || !bytes || size <= 22) return -1;
    HICON icon = CreateIconFromResourceEx(const_cast<PBYTE>(bytes + 22), static_cast<DWORD>(size - 22), TRUE,
                                          0x00030000, 16, 16, LR_DEFAULTCOLOR);
    if (!icon) return -1;
    HBITMAP bitmap =
        PaintBitmap16(transparent, [&](HDC dc) { DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL); });
    int index = bitmap ? ImageList_AddMasked(images, bitmap, transparent) : -1;
    if (bitmap) DeleteObject(bitmap);
    DestroyIcon(icon);
    return index;
}

int ImagesAddFileIcon(HIMAGELIST images, const std::string& path) {
    // The file's own first icon in the small size, read from the file itself:
    // no shell namespace, icon cache or COM behind it. Bound by name, as the
    // exe imports only what every system from 95 and NT 4.0 on is known to export.
    using ExtractIconExFn = UINT(WINAPI*)(LPCSTR, int, HICON*, HICON*, UINT);
    static const auto extract = reinterpret_cast<ExtractIconExFn>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("shell32.dll"), "ExtractIconExA")));
    if (!images || !extract) return -1;
    HICON icon = nullptr;
    // UINT_MAX: the file could not be read; 0: it holds no icon.
    UINT got = extract(path.c_str(), 0, nullptr, &icon, 1);
    int index = -1;
    if (got != 0 && got != UINT_MAX && icon) index = ImageList_AddIcon(images, icon);
    if (icon) DestroyIcon(icon);
    return index;
}

HBITMAP ImagesDrawToBitmap(HIMAGELIST images, int index, COLORREF background) {
    return PaintBitmap16(background, [&](HDC dc) {
        if (images && index >= 0) ImageList_Draw(images, index, dc, 0, 0, ILD_NORMAL);
    });
}

void PictureSet(HWND picture, HBITMAP bitmap) {
    HGDIOBJ old = reinterpret_cast<HGDIOBJ>(
        SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    if (old && old != bitmap) DeleteObject(old);
}

RedrawSuspended::RedrawSuspended(HWND control, bool parentToo) : control_(control) {
    HWND parent = parentToo ? GetParent(control_) : nullptr;
    // A hidden parent draws nothing, and turning its drawing back on would show it.
    if (parent && (GetWindowLongPtrA(parent, GWL_STYLE) & WS_VISIBLE)) {
        parent_ = parent;
        SendMessageA(parent_, WM_SETREDRAW, FALSE, 0);
    }
    SendMessageA(control_, WM_SETREDRAW, FALSE, 0);
}

RedrawSuspended::~RedrawSuspended() {
    SendMessageA(control_, WM_SETREDRAW, TRUE, 0);
    if (!parent_) {
        InvalidateRect(control_, nullptr, TRUE);
        return;
    }
    SendMessageA(parent_, WM_SETREDRAW, TRUE, 0);
    // Marked on the parent with all its children, frames and scroll bars
    // included: Wine drops the control's own marking while its parent does not
    // draw, and one made on the control alone right afterwards as well.
    RedrawWindow(parent_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// ---- menus ----

std::string MenuCaption(HMENU menu, UINT cmd) {
    char buf[256] = {};
    GetMenuStringA(menu, cmd, buf, sizeof buf, MF_BYCOMMAND);
    return buf;
}

void MenuSetCaption(HMENU menu, UINT cmd, const std::string& caption) {
    UINT flags = GetMenuState(menu, cmd, MF_BYCOMMAND);
    if (flags == static_cast<UINT>(-1)) return;
    ModifyMenuA(menu, cmd, MF_BYCOMMAND | MF_STRING | (flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED)), cmd,
                caption.c_str());
}

bool MenuIsChecked(HMENU menu, UINT cmd) {
    UINT s = GetMenuState(menu, cmd, MF_BYCOMMAND);
    return s != static_cast<UINT>(-1) && (s & MF_CHECKED);
}

void MenuSetChecked(HMENU menu, UINT cmd, bool checked) {
    CheckMenuItem(menu, cmd, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool MenuIsEnabled(HMENU menu, UINT cmd) {
    UINT s = GetMenuState(menu, cmd, MF_BYCOMMAND);
    return s != static_cast<UINT>(-1) && !(s & (MF_GRAYED | MF_DISABLED));
}

void MenuSetEnabled(HMENU menu, UINT cmd, bool enabled) {
    EnableMenuItem(menu, cmd, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

static int MenuBarPosition(HMENU bar, HMENU popup) {
    int n = GetMenuItemCount(bar);
    for (int i = 0; i < n; ++i)
        if (GetSubMenu(bar, i) == popup) return i;
    return -1;
}

void MenuShowPopup(HWND window, HMENU popup, const char* caption, int position, bool show) {
    HMENU bar = GetMenu(window);
    if (!bar) return;
    int at = MenuBarPosition(bar, popup);
    if (show && at < 0) {
        InsertMenuA(bar, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP | MF_STRING,
                    reinterpret_cast<UINT_PTR>(popup), caption);
    } else if (!show && at >= 0) {
        RemoveMenu(bar, static_cast<UINT>(at), MF_BYPOSITION);  // keeps the popup alive
    } else {
        return;
    }
    DrawMenuBar(window);
}

bool MenuBarHasPopup(HWND window, HMENU popup) {
    HMENU bar = GetMenu(window);
    return bar && MenuBarPosition(bar, popup) >= 0;
}

// ---- tab control ----

int TabCurrent(HWND tab) { return static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0)); }

void TabSetCurrent(HWND tab, int index) {
    SendMessageA(tab, TCM_SETCURSEL, index, 0);
    int n = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        TCITEMA item{};
        item.mask = TCIF_PARAM;
        if (SendMessageA(tab, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item)) && item.lParam)
            ShowWindow(reinterpret_cast<HWND>(item.lParam), i == index ? SW_SHOWNA : SW_HIDE);
    }
}

// ---- windows, labels, edit boxes ----

std::string WindowText(HWND window) {
    int n = GetWindowTextLengthA(window);
    if (n <= 0) return std::string();
    std::vector<char> buf(static_cast<size_t>(n) + 1, '\0');
    GetWindowTextA(window, buf.data(), n + 1);
    buf.back() = '\0';
    return std::string(buf.data());
}

void SetWindowTextStr(HWND window, const std::string& text) { SetWindowTextA(window, text.c_str()); }

void ShowControl(HWND window, bool show) { ShowWindow(window, show ? SW_SHOWNA : SW_HIDE); }

int OuterHeight(HWND window) {
    RECT rc{};
    GetWindowRect(window, &rc);
    return rc.bottom - rc.top;
}

void SetOuterHeight(HWND window, int height) {
    RECT rc{};
    GetWindowRect(window, &rc);
    SetWindowPos(window, nullptr, 0, 0, rc.right - rc.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int ClientHeight(HWND window) {
    RECT rc{};
    GetClientRect(window, &rc);
    return rc.bottom - rc.top;
}

bool EnsureWindowClass(HINSTANCE instance, const char* name, WNDPROC proc, UINT style, HICON icon) {
    WNDCLASSA wc{};
    if (GetClassInfoA(instance, name, &wc)) return true;
    wc = WNDCLASSA{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

void PumpPendingMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

WaitCursor::WaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}

WaitCursor::~WaitCursor() { SetCursor(previous_); }
