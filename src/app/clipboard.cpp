#include "app/clipboard.h"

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
    bool ok = Put(CF_TEXT, BlockWith(text.c_str(), text.size() + 1));
    const int chars = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (chars > 0) {
        std::wstring wide(static_cast<size_t>(chars), L'\0');
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], chars);
        ok = Put(CF_UNICODETEXT, BlockWith(wide.c_str(), static_cast<SIZE_T>(chars) * sizeof(WCHAR))) && ok;
    }
    CloseClipboard();
    return ok;
}
