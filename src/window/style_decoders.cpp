#include "window/style_decoders.h"

namespace {

// One row of a decoder table: when the digit at `digit` (1 = leftmost,
// 8 = least significant) has exactly `value`, its names are appended.
struct StyleFlagRow {
    int digit;
    std::int32_t value;
    const char* names[2];  // the second may be nullptr
};

const StyleFlagRow kWindowStyleRows[] = {
    {1, 1, {"WS_VISIBLE", nullptr}},
    {1, 2, {"WS_MINIMIZE", "WS_ICONIC"}},
    {1, 4, {"WS_CHILD", "WS_CHILDWINDOW"}},
    {1, 8, {"WS_POPUP", nullptr}},
    {2, 1, {"WS_MAXIMIZE", nullptr}},
    {2, 2, {"WS_CLIPCHILDREN", nullptr}},
    {2, 4, {"WS_CLIPSIBLINGS", nullptr}},
    {2, 8, {"WS_DISABLED", nullptr}},
    {3, 1, {"WS_HSCROLL", nullptr}},
    {3, 2, {"WS_VSCROLL", nullptr}},
    {3, 4, {"WS_DLGFRAME", nullptr}},
    {3, 8, {"WS_BORDER", nullptr}},
    {3, 12, {"WS_CAPTION", nullptr}},
    {4, 1, {"WS_TABSTOP", "WS_MAXIMIZEBOX"}},
    {4, 2, {"WS_GROUP", "WS_MINIMIZEBOX"}},
    {4, 4, {"WS_THICKFRAME", "WS_SIZEBOX"}},
    {4, 8, {"WS_SYSMENU", nullptr}},
    {8, 0, {"WS_OVERLAPPED", "WS_TILED"}},
};

const StyleFlagRow kExtendedStyleRows[] = {
    {8, 1, {"WS_EX_DLGMODALFRAME", nullptr}},
    {8, 4, {"WS_EX_NOPARENTNOTIFY", nullptr}},
    {8, 8, {"WS_EX_TOPMOST", nullptr}},
    {7, 1, {"WS_EX_ACCEPTFILES", nullptr}},
    {7, 2, {"WS_EX_TRANSPARENT", nullptr}},
};

const StyleFlagRow kClassStyleRows[] = {
    {8, 1, {"CS_VREDRAW", nullptr}},
    {8, 2, {"CS_HREDRAW", nullptr}},
    {8, 4, {"CS_KEYCVTWINDOW", nullptr}},
    {8, 8, {"CS_DBLCLKS", nullptr}},
    {7, 2, {"CS_OWNDC", nullptr}},
    {7, 4, {"CS_CLASSDC", nullptr}},
    {7, 8, {"CS_PARENTDC", nullptr}},
    {6, 1, {"CS_NOKEYCVT", nullptr}},
    {6, 2, {"CS_NOCLOSE", nullptr}},
    {6, 8, {"CS_SAVEBITS", nullptr}},
    {5, 1, {"CS_BYTEALIGNCLIENT", nullptr}},
    {5, 2, {"CS_BYTEALIGNWINDOW", nullptr}},
    {5, 4, {"CS_PUBLICCLASS", nullptr}},
};

// Walks a table in its order. A text too short to have the digit adds nothing.
template <size_t N>
void DecodeStyle(const StyleFlagRow (&rows)[N], const std::string& hex8, std::vector<std::string>& names) {
    names.clear();
    for (const StyleFlagRow& row : rows) {
        const size_t at = static_cast<size_t>(row.digit - 1);
        if (at >= hex8.size()) continue;
        if (ParseHexText(hex8.substr(at, 1)) != row.value) continue;
        for (const char* name : row.names)
            if (name) names.push_back(name);
    }
}

}  // namespace

std::int32_t ParseHexText(const std::string& text) {
    if (text.size() > 8) return -1;
    std::uint32_t result = 0;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        std::uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return -1;
        result = result * 16 + digit;
    }
    return static_cast<std::int32_t>(result);
}

void DecodeWindowStyle(const std::string& hex8, std::vector<std::string>& names) {
    DecodeStyle(kWindowStyleRows, hex8, names);
}

void DecodeExtendedStyle(const std::string& hex8, std::vector<std::string>& names) {
    DecodeStyle(kExtendedStyleRows, hex8, names);
}

void DecodeClassStyle(const std::string& hex8, std::vector<std::string>& names) {
    DecodeStyle(kClassStyleRows, hex8, names);
}
