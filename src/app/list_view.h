// List view operations, report mode. Rows and columns count from 0; -1 means none.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

enum class Align { Left, Right };
// Appends a column; `width` is its width designed at 96 DPI, which the list
// gets at the layout's DPI (dpi.h).
int ListAddColumn(HWND list, const std::string& title, int width, Align align, int headerImage = -1);
// A column's width as it is now, in pixels.
int ListColumnWidth(HWND list, int column);
// Gives every column the width at `toDpi` of the width it was designed with,
// taking its width now as made for `fromDpi`: a column the user widened keeps
// its share, and a round trip ends at the width it started from.
void ListRescaleColumns(HWND list, int fromDpi, int toDpi);
void ListDeleteColumn(HWND list, int column);
int ListColumnCount(HWND list);
void ListSetColumnTitle(HWND list, int column, const std::string& title);
std::string ListColumnTitle(HWND list, int column);
int ListAddRow(HWND list, const std::string& text, int image = -1, LPARAM data = 0);
// A row inserted before `row` (at the end when `row` is the count), with an
// indent of `indent` image widths (-1: none set); its index or -1.
int ListInsertRow(HWND list, int row, const std::string& text, int image = -1, LPARAM data = 0, int indent = -1);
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
// Removes every row and every column of a list view.
void ResetColumns(HWND list);
