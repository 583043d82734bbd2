#include "window/tree_text.h"

#include "text/format.h"

namespace {

constexpr std::size_t kTitleStart = 10;  // position 11, counted from 0

// The byte length of the UTF-8 character that starts at s[i]: the length of
// a whole, valid sequence, otherwise 1 (a byte that starts none is a
// character of its own). A match thus never takes or leaves part of a character.
std::size_t CharLength(const std::string& s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 && b0 <= 0xEF ? 3 : b0 >= 0xC2 && b0 <= 0xDF ? 2 : 1;
    if (len == 1 || i + len > s.size()) return 1;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return len;
}

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// Whether needle matches haystack at byte position start (a character boundary).
bool MatchesAt(const std::string& haystack, std::size_t start, const std::string& needle) {
    std::size_t i = start, j = 0;
    while (j < needle.size()) {
        if (i >= haystack.size()) return false;
        std::size_t a = CharLength(haystack, i), b = CharLength(needle, j);
        if (a != b) return false;
        if (a > 1) {
            if (haystack.compare(i, a, needle, j, b) != 0) return false;
        } else if (FoldAscii(static_cast<unsigned char>(haystack[i])) !=
                   FoldAscii(static_cast<unsigned char>(needle[j]))) {
            return false;
        }
        i += a;
        j += b;
    }
    return true;
}

}  // namespace

std::string TreeItemTextFor(std::uint32_t handle, const std::string& title, const std::string& className) {
    std::string text = FormatHex8(handle);
    text.reserve(text.size() + title.size() + className.size() + 5);
    text += " \"";
    text += title;
    text += "\" :";
    text += className;
    return text;
}

bool IsUntitledItemText(const std::string& itemText) { return itemText.rfind('"') == kTitleStart; }

std::string TitlePartOf(const std::string& itemText) {
    if (itemText.size() <= kTitleStart) return std::string();
    std::size_t q = itemText.find('"', kTitleStart);
    if (q == std::string::npos) q = itemText.size();
    return itemText.substr(kTitleStart, q - kTitleStart);
}

bool ContainsIgnoringCase(const std::string& haystack, const std::string& needle) {
    if (needle.empty()) return true;
    for (std::size_t i = 0; i + needle.size() <= haystack.size(); i += CharLength(haystack, i))
        if (MatchesAt(haystack, i, needle)) return true;
    return false;
}
