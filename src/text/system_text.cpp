#include "text/system_text.h"

#include <vector>

#include "app/os_family.h"
#include "text/utf8.h"

namespace {

constexpr UINT kGbkCodePage = 936;

std::wstring WideFrom(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

std::string FromCodePage(UINT codePage, const char* text, long long bytes) {
    if (!text) return std::string();
    if (bytes < 0) bytes = lstrlenA(text);
    if (bytes == 0) return std::string();
    const int n = static_cast<int>(bytes);
    int units = MultiByteToWideChar(codePage, 0, text, n, nullptr, 0);
    if (units <= 0) return std::string();
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(codePage, 0, text, n, &wide[0], units);
    return FromWide(wide);
}

std::string ToCodePage(UINT codePage, DWORD flags, const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int n = static_cast<int>(wide.size());
    int bytes = WideCharToMultiByte(codePage, flags, wide.data(), n, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0 && flags != 0) return ToCodePage(codePage, 0, wide);  // a system without the flag
    if (bytes <= 0) return std::string();
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), n, &out[0], bytes, nullptr, nullptr);
    return out;
}

}  // namespace

bool SystemTakesWide() {
    // The family never changes while the program runs.
    static const bool wide = IsNtFamily();
    return wide;
}

std::wstring ToWide(const std::string& utf8) { return WideFrom(Utf8ToUtf16(utf8)); }

std::string FromWide(const wchar_t* text, long long units) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t");
    return Utf16ToUtf8(reinterpret_cast<const char16_t*>(text), units);
}

std::string FromWide(const std::wstring& text) { return FromWide(text.data(), static_cast<long long>(text.size())); }

std::string ToAnsi(const std::string& utf8) { return ToCodePage(CP_ACP, 0, ToWide(utf8)); }

std::string FromAnsi(const char* text, long long bytes) { return FromCodePage(CP_ACP, text, bytes); }

std::string FromAnsi(const std::string& text) {
    return FromCodePage(CP_ACP, text.data(), static_cast<long long>(text.size()));
}

std::string ToGbk(const std::string& utf8) {
    if (!SystemTakesWide()) return ToAnsi(utf8);
    // A character beyond the 16-bit range is one "?", whatever the system's
    // converter would make of its two halves.
    std::wstring wide = ToWide(utf8);
    std::wstring one;
    one.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        wchar_t c = wide[i];
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) ++i;
            c = L'?';
        }
        one += c;
    }
    return ToCodePage(kGbkCodePage, WC_NO_BEST_FIT_CHARS, one);
}

std::string FromGbk(const std::string& gbk) {
    return FromCodePage(SystemTakesWide() ? kGbkCodePage : CP_ACP, gbk.data(), static_cast<long long>(gbk.size()));
}

SystemText::SystemText(const std::string& utf8) : wide_(SystemTakesWide()) {
    if (wide_)
        wideText_ = ToWide(utf8);
    else
        ansiText_ = ToAnsi(utf8);
}

SystemBuffer::SystemBuffer(int chars) : wide_(SystemTakesWide()), chars_(chars > 0 ? chars : 1) {
    // The ANSI form gets two bytes per character: a double-byte character set.
    if (wide_)
        wideBuf_.assign(static_cast<size_t>(chars_) + 1, L'\0');
    else
        ansiBuf_.assign(static_cast<size_t>(chars_) * 2 + 2, '\0');
}

int SystemBuffer::length() {
    if (wide_) {
        wideBuf_[static_cast<size_t>(chars_)] = L'\0';
        return static_cast<int>(std::char_traits<wchar_t>::length(wideBuf_.c_str()));
    }
    ansiBuf_.back() = '\0';
    return lstrlenA(ansiBuf_.c_str());
}

std::string SystemBuffer::text() {
    if (wide_) {
        wideBuf_[static_cast<size_t>(chars_)] = L'\0';
        return FromWide(wideBuf_.c_str());
    }
    ansiBuf_.back() = '\0';
    return FromAnsi(ansiBuf_.c_str());
}

LRESULT SendTextMessage(HWND window, UINT ansiCode, UINT wideCode, WPARAM wp, LPARAM lp) {
    return SystemTakesWide() ? SendMessageW(window, wideCode, wp, lp) : SendMessageA(window, ansiCode, wp, lp);
}
