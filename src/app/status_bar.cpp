#include "app/status_bar.h"

#include <commctrl.h>

#include <vector>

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
