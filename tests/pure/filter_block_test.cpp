#include <gtest/gtest.h>

#include <string>

#include "report/filter_block.h"

namespace {

// A literal with its embedded NULs, without the terminating one.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

TEST(FilterBlock, PiecesEachEndedByNulThenOneMoreNul) {
    struct Case {
        std::string filter;
        std::string block;
    };
    const Case cases[] = {
        {"文本文件(*.txt)|*.txt", Bytes("文本文件(*.txt)\0*.txt\0\0")},
        {"", Bytes("All Files (*.*)\0*.*\0\0")},
        {"a|b|c|d", Bytes("a\0b\0c\0d\0\0")},
        {"a", Bytes("a\0\0")},
        {"a|", Bytes("a\0\0\0")},
        {"|", Bytes("\0\0\0")},
        // 亅 (81 7C) and 眧 (B1 7C): a "|" byte inside a double-byte character is no separator.
        {"\x81\x7C|*.a|\xB1\x7C\xB1\x7C|*.b", Bytes("\x81\x7C\0*.a\0\xB1\x7C\xB1\x7C\0*.b\0\0")},
        // A lone lead byte at the end stays as it is.
        {"x|\x81", Bytes("x\0\x81\0\0")},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildFilterBlock(c.filter), c.block) << c.filter;
}

TEST(FilterBlock, TextFilterBytes) {
    // 文本文件 in GBK.
    const std::string block = BuildFilterBlock("文本文件(*.txt)|*.txt");
    EXPECT_EQ(block.substr(0, 8), "\xCE\xC4\xB1\xBE\xCE\xC4\xBC\xFE");
}

}  // namespace
