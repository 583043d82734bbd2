#include "app/clipboard.h"

#include "text/system_text.h"

#include <cstring>

namespace {

// A movable memory block holding `bytes` bytes from `data`; nullptr when none can be had.
HGLOBAL BlockWith(const void* data, SIZE_T bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) return nullptr;
    void* p = GlobalLock(block);
    if (!p) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, data, bytes);
    GlobalUnlock(block);
    return block;
}

// Hands a block to the clipboard, which owns it from then on; frees it when refused.
bool Put(UINT format, HGLOBAL block) {
    if (!block) return false;
    if (SetClipboardData(format, block)) return true;
    GlobalFree(block);
    return false;
}

}  // namespace

bool ClipboardSetText(HWND owner, const std::string& text) {
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    // Both forms: the system's code page for programs that read CF_TEXT, and
    // UTF-16 with every character for those that read CF_UNICODETEXT.
    const std::string ansi = ToAnsi(text);
    bool ok = Put(CF_TEXT, BlockWith(ansi.c_str(), ansi.size() + 1));
    const std::wstring wide = ToWide(text);
    ok = Put(CF_UNICODETEXT, BlockWith(wide.c_str(), (wide.size() + 1) * sizeof(WCHAR))) && ok;
    CloseClipboard();
    return ok;
}
