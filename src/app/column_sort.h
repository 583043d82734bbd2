// The header-click sort of the two sortable list views.
#pragma once
#include <windows.h>

#include <string>

// Header click of 进程列表 or 超级列表框: flips sortAscending, sorts, sets the arrows.
void OnListHeaderClicked(HWND list, int column);
// Reorders the rows by the texts of a column; cells, images, data and state images move together.
void SortListByColumn(HWND list, int column, bool caseSensitive = true, bool ascending = true);
// The text order of the sort: the user's locale, letter case ignored unless caseSensitive;
// negative, zero or positive. Equal texts compare equal.
int CompareListTexts(const std::string& a, const std::string& b, bool caseSensitive);
// (the arrow images themselves: CreateSortArrowImages in app/images.h)
