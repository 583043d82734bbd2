#include "process_rows.h"

#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "process/process_list.h"
#include "text/format.h"

std::string IdText(DWORD id) { return TestIsNt() ? FormatHex8(id) : FormatHex(id); }

int RowOfId(DWORD id) {
    for (int row = 0; row < ListRowCount(ui.进程列表); ++row)
        if (static_cast<DWORD>(ListData(ui.进程列表, row)) == id) return row;
    return -1;
}

int SelectProcess(DWORD id) {
    RefreshProcessList();
    const int row = RowOfId(id);
    if (row >= 0) ListSetCurrentRow(ui.进程列表, row);
    return row;
}
