// The header-click sort of the two sortable list views.
#pragma once
#include <windows.h>

// Header click of 进程列表 or 超级列表框: flips sortAscending, sorts, sets the arrows.
void OnListHeaderClicked(HWND list, int column);
// Reorders the rows by the texts of a column; cells, images, data and state images move together.
void SortListByColumn(HWND list, int column, bool caseSensitive = true, bool ascending = true);
// (the arrow images themselves: CreateSortArrowImages in app/images.h)
