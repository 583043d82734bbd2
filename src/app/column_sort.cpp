#include "app/column_sort.h"

#include "app/app_state.h"
#include "app/toolkit.h"

void OnListHeaderClicked(HWND list, int column) {
    appState().sortAscending = !appState().sortAscending;
    SortListByColumn(list, column, false, appState().sortAscending);
    int n = ListColumnCount(list);
    for (int i = 0; i < n; ++i)
        ListSetHeaderImage(list, i, i != column ? -1 : (appState().sortAscending ? 1 : 0));
}

void SortListByColumn(HWND, int, bool, bool) {
    // TODO: the three-phase sort.
}

