#include "app/status_bar.h"

#include <commctrl.h>

#include <vector>

#include "text/system_text.h"

std::string StatusText(HWND bar, int part) {
    int n = LOWORD(SendTextMessage(bar, SB_GETTEXTLENGTHA, SB_GETTEXTLENGTHW, part, 0));
    if (n == 0) return std::string();
    // Some comctl32 versions count the ANSI form in characters, not bytes: the
    // ANSI buffer has two bytes each.
    SystemBuffer buf(n + 1);
    SendTextMessage(bar, SB_GETTEXTA, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(buf.field()));
    return buf.text();
}

void StatusSetText(HWND bar, int part, const std::string& text) {
    SystemText t(text);
    SendTextMessage(bar, SB_SETTEXTA, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(t.field()));
}
