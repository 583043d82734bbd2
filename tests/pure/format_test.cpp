/*
 * Pins the text forms used in the tables: hexadecimal with and without padding, addresses whose
 * width follows their value, byte counts in Byte, KB or MB, whole kilobytes, and priority names
 * for both the NT and the 9x value schemes. Each test feeds boundary values and compares the exact
 * output, so any change to a format shows up here.
 */
#include <gtest/gtest.h>

#include "text/format.h"

TEST(FormatHex, DigitsWithoutLeadingZeros) {
    EXPECT_EQ(FormatHex(0), "0");
    EXPECT_EQ(FormatHex(255), "FF");
    EXPECT_EQ(FormatHex(0x1A2B), "1A2B");
    EXPECT_EQ(FormatHex(0x80000000u), "80000000");
    EXPECT_EQ(FormatHex(static_cast<std::uint32_t>(-1)), "FFFFFFFF");
}

TEST(FormatHex8, AlwaysEightDigits) {
    EXPECT_EQ(FormatHex8(0), "00000000");
    EXPECT_EQ(FormatHex8(8), "00000008");
    EXPECT_EQ(FormatHex8(0x1A2B), "00001A2B");
    EXPECT_EQ(FormatHex8(static_cast<std::uint32_t>(-1)), "FFFFFFFF");
}

TEST(FormatAddress, EightDigitsWhileItFitsElseSixteen) {
    struct Case { std::uint64_t value; const char* text; };
    // The width switches just past 0xFFFFFFFF: one more, and the address is padded to sixteen
    // digits rather than the nine it needs.
    const Case cases[] = {
        {0, "00000000"},
        {0x401000, "00401000"},
        {0xFFFFFFFFu, "FFFFFFFF"},
        {0x100000000ull, "0000000100000000"},
        {0x140000000ull, "0000000140000000"},
        {0x7FF000000000ull, "00007FF000000000"},
        {0x0123456789ABCDEFull, "0123456789ABCDEF"},
        {0xFFFFFFFFFFFFFFFFull, "FFFFFFFFFFFFFFFF"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatAddress(c.value), c.text) << std::hex << c.value;
}

TEST(FormatByteSize, RangesAndRounding) {
    struct Case { std::int64_t count; const char* text; };
    // Under 1024 the count is printed as is, even when negative; below 1048576 it is rounded to
    // whole KB (1536 / 1024 = 1.5 rounds to 2, 1500 to 1, 1048575 to 1024); from 1048576 it is MB
    // with two decimals, even past 4 GB.
    const Case cases[] = {
        {0, "0 Byte"},        {1023, "1023 Byte"},   {-1, "-1 Byte"},     {1024, "1 KB"},
        {1500, "1 KB"},       {1536, "2 KB"},        {1048575, "1024 KB"}, {1048576, "1.00 MB"},
        {1572864, "1.50 MB"}, {10485760, "10.00 MB"}, {INT32_MIN, "-2147483648 Byte"},
        {INT32_MAX, "2048.00 MB"},
        // Beyond 2 GB (a module total, a large mapped file): the true size.
        {2147483648LL, "2048.00 MB"}, {3221225472LL, "3072.00 MB"}, {4294967296LL + 5242880, "4101.00 MB"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatByteSize(c.count), c.text) << c.count;
}

TEST(FormatKilobytes, WholeKilobytesOnly) {
    struct Case { std::uint64_t bytes; const char* text; };
    // The remainder of the division by 1024 is dropped, so 2047 bytes show as 1 KB, and large
    // counts stay in KB.
    const Case cases[] = {
        {0, "0 KB"},          {1023, "0 KB"},          {1024, "1 KB"},
        {2047, "1 KB"},       {1536000, "1500 KB"},    {1048576, "1024 KB"},
        {4294967295u, "4194303 KB"}, {8589934592ull, "8388608 KB"},  // never MB
    };
    for (const Case& c : cases) EXPECT_EQ(FormatKilobytes(c.bytes), c.text) << c.bytes;
}

TEST(PriorityText, NtNames) {
    EXPECT_EQ(PriorityTextFor(32, true), "标准");
    EXPECT_EQ(PriorityTextFor(64, true), std::string("\xE4\xBD\x8E\\"));  // 低 and one backslash
    EXPECT_EQ(PriorityTextFor(128, true), "高");
    EXPECT_EQ(PriorityTextFor(256, true), "时实");
    EXPECT_EQ(PriorityTextFor(16384, true), "低于标准");
    EXPECT_EQ(PriorityTextFor(32768, true), "高于标准");
    EXPECT_EQ(PriorityTextFor(0, true), "0");
    EXPECT_EQ(PriorityTextFor(8, true), "8");
}

TEST(PriorityText, NineXTableInOrder) {
    struct Case { std::int32_t value; const char* text; };
    // In the 9x scheme only the listed values have names; neighbours such as -1, 9, 14 and 25 come
    // back as plain numbers.
    const Case cases[] = {
        {-2, "非常低"}, {-15, "空闲"}, {0, "中等"}, {3, "中等"}, {4, "中等"}, {8, "中等"},
        {2, "非常高"}, {1, "高"}, {13, "高"}, {15, "实时"}, {24, "实时"}, {-1, "-1"},
        {-3, "-3"}, {-14, "-14"}, {-16, "-16"}, {9, "9"}, {12, "12"}, {14, "14"}, {25, "25"},
        {32, "32"},
    };
    for (const Case& c : cases) EXPECT_EQ(PriorityTextFor(c.value, false), c.text) << c.value;
}
