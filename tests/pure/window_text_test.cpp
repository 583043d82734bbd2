/*
 * Tests the pure text helpers of the window view: converting opacity percents to alpha and back,
 * printing values as hex, taking the file name out of a path, and building the owner-process and
 * picker status texts. Each test feeds fixed inputs and compares whole strings or numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "window/window_text.h"

TEST(Opacity, PercentsAndAlphaRoundTrip) {
    struct Case { int percent; int alpha; };
    // Percents scale onto 0..255 and are clamped: 80 gives 80*255/100 = 204, while 150 gives 255
    // and -5 gives 0.
    const Case cases[] = {{100, 255}, {80, 204}, {60, 153}, {40, 102}, {0, 0}, {150, 255}, {-5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(AlphaOfPercent(c.percent), c.alpha);
    }
    // Every offered percent survives the round trip; the checks below show PercentOfAlpha rounds
    // to nearest, e.g. 128*100/255 = 50.2 gives 50 and 254 gives 99.6, so 100.
    for (int percent : kOpacityPercents) EXPECT_EQ(PercentOfAlpha(AlphaOfPercent(percent)), percent);
    EXPECT_EQ(PercentOfAlpha(0), 0);
    EXPECT_EQ(PercentOfAlpha(1), 0);
    EXPECT_EQ(PercentOfAlpha(128), 50);
    EXPECT_EQ(PercentOfAlpha(254), 100);
}

TEST(FormatHexValue, EightDigitsUnlessWider) {
    EXPECT_EQ(FormatHexValue(0), "00000000");
    EXPECT_EQ(FormatHexValue(0x1234), "00001234");
    EXPECT_EQ(FormatHexValue(0xFFFFFFFFull), "FFFFFFFF");
    // A value above 32 bits jumps to sixteen digits, not nine.
    EXPECT_EQ(FormatHexValue(0x100000000ull), "0000000100000000");
    EXPECT_EQ(FormatHexValue(0xFEDCBA9876543210ull), "FEDCBA9876543210");
}

TEST(FileNameOfPath, LastComponentReadAsGbk) {
    struct Case { std::string path, name; };
    // Both backslash and slash separate, as does a drive colon; a path ending in a separator has
    // an empty name.
    const Case cases[] = {
        {"C:\\Windows\\notepad.exe", "notepad.exe"},
        {"Z:/work/build/fixture.exe", "fixture.exe"},
        {"notepad.exe", "notepad.exe"},
        {"C:notepad.exe", "notepad.exe"},
        {"C:\\dir\\", ""},
        {"", ""},
        {"C:\\程序\\工具.exe", "工具.exe"},
        // 乗, whose GBK form ends in the byte 0x5C, holds no separator in UTF-8.
        {"C:\\a乗b.exe", "a乗b.exe"},
        {"C:\\\xF0\x9F\x98\x80\\한.exe", "한.exe"},
        // A cut sequence at the very end stands alone.
        {"C:\\x\xE4", "x\xE4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileNameOfPath(c.path), c.name);
    }
}

TEST(OwnerProcessText, NameAndIdInTheFamilysForm) {
    // The flag picks the id's form: true pads it to eight digits, false prints bare hex. The name
    // keeps its case.
    EXPECT_EQ(OwnerProcessText("C:\\Windows\\notepad.exe", 0x4C8, true), "notepad.exe (000004C8)");
    EXPECT_EQ(OwnerProcessText("C:\\WINDOWS\\NOTEPAD.EXE", 0xFFFA1234u, false), "NOTEPAD.EXE (FFFA1234)");
    EXPECT_EQ(OwnerProcessText("NOTEPAD.EXE", 0x4C8, false), "NOTEPAD.EXE (4C8)");
    // Without a name the text is the id alone, padded or not by the same flag.
    EXPECT_EQ(OwnerProcessText("", 0x4C8, true), "000004C8");
    EXPECT_EQ(OwnerProcessText("C:\\dir\\", 0x10, false), "10");
}

TEST(PickStatusText, ItemThenOwner) {
    EXPECT_EQ(PickStatusText("00001A2B \"abc\" :Edit", "a.exe (000004C8)"),
              "00001A2B \"abc\" :Edit  进程：a.exe (000004C8)");
    // With no owner text the item text stands alone, without the separator or label.
    EXPECT_EQ(PickStatusText("00001A2B \"abc\" :Edit", ""), "00001A2B \"abc\" :Edit");
}
