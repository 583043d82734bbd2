#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/style_decoders.h"

namespace {

using Names = std::vector<std::string>;

TEST(ParseHexText, Values) {
    struct Case { const char* text; std::int32_t value; };
    const Case cases[] = {
        {"", 0},
        {"0", 0},
        {"9", 9},
        {"A", 10},
        {"a", 10},
        {"f", 15},
        {"F", 15},
        {"10", 16},
        {"1a2B", 0x1A2B},
        {"00000000", 0},
        {"14CF0000", 0x14CF0000},
        {"7FFFFFFF", 0x7FFFFFFF},
        {"80000000", INT32_MIN},
        {"96000000", static_cast<std::int32_t>(0x96000000u)},
        {"FFFFFFFF", -1},
        {"000000000", -1},  // nine characters
        {"123456789", -1},
        {"G", -1},
        {"g", -1},
        {"12 4", -1},
        {"-1", -1},
        {"0x10", -1},
        {"\xB0\xA1", -1},  // a GBK character
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHexText(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ParseHexText(std::string("1\0002", 3)), -1) << "an embedded NUL is no digit";
}

struct DecodeCase {
    const char* text;
    Names names;
};

void ExpectDecodes(void (*decode)(const std::string&, Names&), const std::vector<DecodeCase>& cases) {
    for (const DecodeCase& c : cases) {
        Names names;
        decode(c.text, names);
        EXPECT_EQ(names, c.names) << c.text;
    }
}

TEST(DecodeWindowStyle, Table) {
    ExpectDecodes(DecodeWindowStyle, {
        // the worked examples
        {"14CF0000", {"WS_VISIBLE", "WS_CLIPSIBLINGS", "WS_CAPTION", "WS_OVERLAPPED", "WS_TILED"}},
        {"96000000", {"WS_OVERLAPPED", "WS_TILED"}},
        {"00000000", {"WS_OVERLAPPED", "WS_TILED"}},
        // every single row, in table order
        {"10000001", {"WS_VISIBLE"}},
        {"20000001", {"WS_MINIMIZE", "WS_ICONIC"}},
        {"40000001", {"WS_CHILD", "WS_CHILDWINDOW"}},
        {"80000001", {"WS_POPUP"}},
        {"01000001", {"WS_MAXIMIZE"}},
        {"02000001", {"WS_CLIPCHILDREN"}},
        {"04000001", {"WS_CLIPSIBLINGS"}},
        {"08000001", {"WS_DISABLED"}},
        {"00100001", {"WS_HSCROLL"}},
        {"00200001", {"WS_VSCROLL"}},
        {"00400001", {"WS_DLGFRAME"}},
        {"00800001", {"WS_BORDER"}},
        {"00C00001", {"WS_CAPTION"}},
        {"00010001", {"WS_TABSTOP", "WS_MAXIMIZEBOX"}},
        {"00020001", {"WS_GROUP", "WS_MINIMIZEBOX"}},
        {"00040001", {"WS_THICKFRAME", "WS_SIZEBOX"}},
        {"00080001", {"WS_SYSMENU"}},
        // one name per digit, the digits in order 1, 2, 3, 4, 8
        {"84880000", {"WS_POPUP", "WS_CLIPSIBLINGS", "WS_BORDER", "WS_SYSMENU", "WS_OVERLAPPED", "WS_TILED"}},
        // a pop-up or child window whose low digit is 0 lists the overlapped names too
        {"40000000", {"WS_CHILD", "WS_CHILDWINDOW", "WS_OVERLAPPED", "WS_TILED"}},
        // two flags in one digit match no row (only C in digit 3 has its own row)
        {"30000001", {}},
        {"50000001", {}},
        {"60000001", {}},
        {"90000001", {}},
        {"0F000001", {}},
        {"00600001", {}},
        {"00E00001", {}},
        {"00030001", {}},
        {"000F0001", {}},
        // digits 5, 6 and 7 never add a name
        {"0000FFF1", {}},
        {"00001230", {"WS_OVERLAPPED", "WS_TILED"}},
        {"0000F0F0", {"WS_OVERLAPPED", "WS_TILED"}},
        // lower-case digits read like upper-case ones
        {"14cf0000", {"WS_VISIBLE", "WS_CLIPSIBLINGS", "WS_CAPTION", "WS_OVERLAPPED", "WS_TILED"}},
        // a character that is no digit adds nothing, not even for digit 8
        {"1000000X", {"WS_VISIBLE"}},
        {"Z0000000", {"WS_OVERLAPPED", "WS_TILED"}},
        {"0000000 ", {}},
        // a text too short to hold a digit adds nothing for it
        {"", {}},
        {"1", {"WS_VISIBLE"}},
    });
}

TEST(DecodeExtendedStyle, Table) {
    ExpectDecodes(DecodeExtendedStyle, {
        {"00000018", {"WS_EX_TOPMOST", "WS_EX_ACCEPTFILES"}},  // digit 8 before digit 7
        {"00000000", {}},
        {"00000001", {"WS_EX_DLGMODALFRAME"}},
        {"00000004", {"WS_EX_NOPARENTNOTIFY"}},
        {"00000008", {"WS_EX_TOPMOST"}},
        {"00000010", {"WS_EX_ACCEPTFILES"}},
        {"00000020", {"WS_EX_TRANSPARENT"}},
        {"00000024", {"WS_EX_NOPARENTNOTIFY", "WS_EX_TRANSPARENT"}},
        {"00000002", {}},
        {"00000009", {}},
        {"00000030", {}},
        {"00000040", {}},
        {"FFFFFF00", {}},   // digits 1 to 6 never add a name
        {"12345618", {"WS_EX_TOPMOST", "WS_EX_ACCEPTFILES"}},
        {"00000a00", {}},
    });
}

TEST(DecodeClassStyle, Table) {
    ExpectDecodes(DecodeClassStyle, {
        {"0000000B", {}},
        {"00000808", {"CS_DBLCLKS", "CS_SAVEBITS"}},
        {"00000000", {}},
        {"00000001", {"CS_VREDRAW"}},
        {"00000002", {"CS_HREDRAW"}},
        {"00000004", {"CS_KEYCVTWINDOW"}},
        {"00000008", {"CS_DBLCLKS"}},
        {"00000020", {"CS_OWNDC"}},
        {"00000040", {"CS_CLASSDC"}},
        {"00000080", {"CS_PARENTDC"}},
        {"00000100", {"CS_NOKEYCVT"}},
        {"00000200", {"CS_NOCLOSE"}},
        {"00000800", {"CS_SAVEBITS"}},
        {"00001000", {"CS_BYTEALIGNCLIENT"}},
        {"00002000", {"CS_BYTEALIGNWINDOW"}},
        {"00004000", {"CS_PUBLICCLASS"}},
        // digits 8, 7, 6, 5 in that order
        {"00002181", {"CS_VREDRAW", "CS_PARENTDC", "CS_NOKEYCVT", "CS_BYTEALIGNWINDOW"}},
        {"00004824", {"CS_KEYCVTWINDOW", "CS_OWNDC", "CS_SAVEBITS", "CS_PUBLICCLASS"}},
        // values without a row
        {"00000010", {}},
        {"00000400", {}},
        {"00008000", {}},
        {"00000003", {}},
        {"FFFF0000", {}},  // digits 1 to 4 never add a name
        {"0000000b", {}},
        {"00000a08", {"CS_DBLCLKS"}},
    });
}

TEST(StyleDecoders, ReplaceWhatTheListHeld) {
    Names names = {"old", "names", "here"};
    DecodeWindowStyle("10000001", names);
    EXPECT_EQ(names, Names({"WS_VISIBLE"}));
    DecodeExtendedStyle("00000000", names);
    EXPECT_TRUE(names.empty());
    names = {"old"};
    DecodeClassStyle("00000808", names);
    EXPECT_EQ(names, Names({"CS_DBLCLKS", "CS_SAVEBITS"}));
    DecodeClassStyle("0000000B", names);
    EXPECT_TRUE(names.empty());
}

}  // namespace
