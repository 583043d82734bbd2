#include "app/tab_control.h"

#include <commctrl.h>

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
