/*
 * Thin wrappers over list view and header messages. Text goes in through SystemText and comes out
 * through SystemBuffer, and SendTextMessage sends it as either the A or the W form of a message.
 * Column widths are given in design pixels and passed through Scaled when a column is added;
 * ListRescaleColumns later moves the existing widths from one DPI to another. The header keeps its
 * own image list for the sort arrows, apart from the list's small image list. Rows are addressed
 * by index, and their text, image, data and state image are read and written through LVITEM masks.
 */
#include "app/list_view.h"

#include "app/dpi.h"
#include "app/window_basics.h"

namespace {

// The header that holds the list's columns; ListColumnCount and ListSetImageList treat a null
// header as no columns and no header images.
HWND ListHeader(HWND list) { return reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)); }

}  // namespace

// Appends a column at index ListColumnCount and returns the index the list view gives back, or -1
// when the insert fails. The header image is set only for a column that was inserted and only when
// headerImage is 0 or more.
int ListAddColumn(HWND list, const std::string& title, int width, Align align, int headerImage) {
    SystemText text(title);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.fmt = align == Align::Right ? LVCFMT_RIGHT : LVCFMT_LEFT;
    col.cx = Scaled(width);
    col.pszText = text.field();
    int index = ListColumnCount(list);
    // Column 0 of a list view is always left-aligned; append after it keeps its format.
    index = static_cast<int>(
        SendTextMessage(list, LVM_INSERTCOLUMNA, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&col)));
    if (index >= 0 && headerImage >= 0) ListSetHeaderImage(list, index, headerImage);
    return index;
}

int ListColumnWidth(HWND list, int column) {
    return static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
}

// Each width goes back to design pixels at fromDpi and out again at toDpi, so a column the user
// has resized keeps its size relative to the layout rather than snapping back to its designed
// width.
void ListRescaleColumns(HWND list, int fromDpi, int toDpi) {
    const int n = ListColumnCount(list);
    for (int i = 0; i < n; ++i) {
        const int width = ScaleToDpi(UnscaleFromDpi(ListColumnWidth(list, i), fromDpi), toDpi);
        SendMessageA(list, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(width, 0));
    }
}

void ListDeleteColumn(HWND list, int column) { SendMessageA(list, LVM_DELETECOLUMN, column, 0); }

// The column count comes from the header, because a list view has no message of its own for it; it
// is 0 when there is no header.
int ListColumnCount(HWND list) {
    HWND header = ListHeader(list);
    return header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

void ListSetColumnTitle(HWND list, int column, const std::string& title) {
    SystemText text(title);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT;
    col.pszText = text.field();
    SendTextMessage(list, LVM_SETCOLUMNA, LVM_SETCOLUMNW, column, reinterpret_cast<LPARAM>(&col));
}

// The title is read into a buffer of 256.
std::string ListColumnTitle(HWND list, int column) {
    SystemBuffer buf(256);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT;
    col.pszText = buf.field();
    col.cchTextMax = buf.capacity();
    SendTextMessage(list, LVM_GETCOLUMNA, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&col));
    return buf.text();
}

int ListAddRow(HWND list, const std::string& text, int image, LPARAM data) {
    return ListInsertRow(list, ListRowCount(list), text, image, data);
}

// The image and indent masks are set only for values of 0 or more, so -1 leaves either one unset.
// Returns the new row's index, or -1 when the insert fails.
int ListInsertRow(HWND list, int row, const std::string& text, int image, LPARAM data, int indent) {
    SystemText t(text);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0) | (indent >= 0 ? LVIF_INDENT : 0);
    item.iItem = row;
    item.pszText = t.field();
    item.iImage = image;
    item.lParam = data;
    item.iIndent = indent;
    return static_cast<int>(
        SendTextMessage(list, LVM_INSERTITEMA, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void ListClearRows(HWND list) { SendMessageA(list, LVM_DELETEALLITEMS, 0, 0); }

int ListRowCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

// ReadGrowing is given a callback that fills its buffer and returns the character count that
// LVM_GETITEMTEXT reports.
std::string ListText(HWND list, int row, int column) {
    return ReadGrowing([&](SystemBuffer& buf) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = buf.field();
        item.cchTextMax = buf.capacity();
        return static_cast<int>(
            SendTextMessage(list, LVM_GETITEMTEXTA, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)));
    });
}

void ListSetText(HWND list, int row, int column, const std::string& text) {
    SystemText t(text);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = t.field();
    SendTextMessage(list, LVM_SETITEMTEXTA, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

// -1 when the row cannot be read; iImage is preset to -1 as well.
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

// 0 both for a row that cannot be read and for a row whose data is 0.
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

// The state image index is held in bits 12 to 15 of the item state, so a state of 0x2000 yields 2.
int ListStateImage(HWND list, int row) {
    UINT state = static_cast<UINT>(SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
    return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12);
}

void ListSetStateImage(HWND list, int row, int stateImage) {
    LVITEMA item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    // Only four bits fit, so stateImage 17 is stored as 1.
    item.state = INDEXTOSTATEIMAGEMASK(static_cast<UINT>(stateImage) & 0xF);
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

int ListCurrentRow(HWND list) {
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Does nothing for an out-of-range row or for the row that is already current. Otherwise it marks
// the row selected and focused, without scrolling to it (see ListScrollTo).
void ListSetCurrentRow(HWND list, int row) {
    if (row < 0 || row >= ListRowCount(list) || ListCurrentRow(list) == row) return;
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

// FALSE asks for the whole row to be visible, not just part of it.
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

// Reads the format first so that only the image bits change and the column's alignment stays. A
// column that cannot be read is left alone, and an image of -1 removes the arrow.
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

// -1 both for a column that cannot be read and for a column that shows no image.
int ListHeaderImage(HWND list, int column) {
    HDITEMA item{};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    if (!SendMessageA(ListHeader(list), HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item))) return -1;
    return (item.fmt & HDF_IMAGE) ? item.iImage : -1;
}

// True only when a real row goes from unselected to selected (an iItem of -1 stands for all rows).
// Deselections and repeated state changes on a row that is already selected are ignored.
bool IsRowBecomingCurrent(const NMLISTVIEW& change) {
    return (change.uChanged & LVIF_STATE) && change.iItem >= 0 && (change.uNewState & LVIS_SELECTED) &&
           !(change.uOldState & LVIS_SELECTED);
}

// Rows are cleared first. Column 0 is then deleted n times, because the indices shift down after
// each delete.
void ResetColumns(HWND list) {
    ListClearRows(list);
    int n = ListColumnCount(list);
    for (int i = 0; i < n; ++i) ListDeleteColumn(list, 0);
}
