#include "app/column_sort.h"

#include <cstring>
#include <vector>

#include "app/app_state.h"
#include "app/sort_order.h"
#include "app/toolkit.h"
#include "text/system_text.h"
#include "text/wide_api.h"
#include "app/ui.h"
#include "process/process_list.h"

void OnListHeaderClicked(HWND list, int column) {
    appState().sortAscending = !appState().sortAscending;
    // The process list sorts its records, which the rows show.
    if (list == ui.进程列表)
        SortProcessList(column, appState().sortAscending);
    else
        SortListByColumn(list, column, false, appState().sortAscending);
    int n = ListColumnCount(list);
    for (int i = 0; i < n; ++i)
        ListSetHeaderImage(list, i, i != column ? -1 : (appState().sortAscending ? 1 : 0));
}

int CompareListTexts(const std::string& a, const std::string& b, bool caseSensitive) {
    if (a == b) return 0;
    // The system's order for the user's language, in the family's form (on the
    // NT family the ANSI form converts and compares the wide texts the same way).
    const DWORD flags = caseSensitive ? 0 : NORM_IGNORECASE;
    int r;
    if (SystemTakesWide()) {
        const std::wstring wa = ToWide(a), wb = ToWide(b);
        r = Wide().CompareStringW(LOCALE_USER_DEFAULT, flags, wa.data(), static_cast<int>(wa.size()), wb.data(),
                                  static_cast<int>(wb.size()));
    } else {
        const std::string aa = ToAnsi(a), ab = ToAnsi(b);
        r = CompareStringA(LOCALE_USER_DEFAULT, flags, aa.data(), static_cast<int>(aa.size()), ab.data(),
                           static_cast<int>(ab.size()));
    }
    if (r != 0) return r - 2;  // CSTR_LESS_THAN 1, CSTR_EQUAL 2, CSTR_GREATER_THAN 3
    // The system could not compare them: fall back to the byte order.
    int c = std::strcmp(a.c_str(), b.c_str());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void SortListByColumn(HWND list, int column, bool caseSensitive, bool ascending) {
    // Phase 1: the order of the rows by the texts of the column.
    const int rows = ListRowCount(list);
    const int columns = ListColumnCount(list);
    if (rows <= 0 || columns <= 0 || column < 0 || column >= columns) return;
    std::vector<std::string> keys;
    keys.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) keys.push_back(ListText(list, r, column));
    std::vector<int> source = SortedRowOrder(
        keys, ascending,
        [caseSensitive](const std::string& a, const std::string& b) { return CompareListTexts(a, b, caseSensitive); });

    // Phase 2: read every cell, in its new order, before anything is written.
    const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    std::vector<std::string> texts(cells);
    std::vector<int> images(cells);
    std::vector<LPARAM> data(static_cast<size_t>(rows));
    std::vector<int> states(static_cast<size_t>(rows));
    for (int q = 0; q < rows; ++q) {
        const int s = source[static_cast<size_t>(q)];
        if (s == q) continue;  // a row that stays where it is is left alone
        data[static_cast<size_t>(q)] = ListData(list, s);
        states[static_cast<size_t>(q)] = ListStateImage(list, s);
        for (int j = 0; j < columns; ++j) {
            const size_t k = static_cast<size_t>(q) * static_cast<size_t>(columns) + static_cast<size_t>(j);
            texts[k] = ListText(list, s, j);
            images[k] = ListImage(list, s, j);
        }
    }

    // Phase 3: write them back; each row's data value and state image go with its texts.
    RedrawSuspended quiet(list);
    for (int q = 0; q < rows; ++q) {
        if (source[static_cast<size_t>(q)] == q) continue;
        for (int j = 0; j < columns; ++j) {
            const size_t k = static_cast<size_t>(q) * static_cast<size_t>(columns) + static_cast<size_t>(j);
            ListSetText(list, q, j, texts[k]);
            ListSetImage(list, q, j, images[k]);
        }
        ListSetData(list, q, data[static_cast<size_t>(q)]);
        ListSetStateImage(list, q, states[static_cast<size_t>(q)]);
    }
}
