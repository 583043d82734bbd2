#include "window/tree_text.h"

#include "text/format.h"

namespace {

constexpr std::size_t kTitleStart = 10;  // position 11, counted from 0

bool IsGbkLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool IsGbkTrail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// The byte length of the character that starts at s[i]: 2 for a lead byte
// followed by a trail byte, otherwise 1.
std::size_t CharLength(const std::string& s, std::size_t i) {
    if (i + 1 < s.size() && IsGbkLead(static_cast<unsigned char>(s[i])) &&
        IsGbkTrail(static_cast<unsigned char>(s[i + 1])))
        return 2;
    return 1;
}

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// Whether needle matches haystack at byte position start (a character boundary).
bool MatchesAt(const std::string& haystack, std::size_t start, const std::string& needle) {
    std::size_t i = start, j = 0;
    while (j < needle.size()) {
        if (i >= haystack.size()) return false;
        std::size_t a = CharLength(haystack, i), b = CharLength(needle, j);
        if (a != b) return false;
        if (a == 2) {
            if (haystack[i] != needle[j] || haystack[i + 1] != needle[j + 1]) return false;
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
