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
        // 亅 and 眧 hold the byte 7C in GBK, but not in UTF-8: their own pieces.
        {"亅|*.a|眧眧|*.b", Bytes("亅\0*.a\0眧眧\0*.b\0\0")},
        // A cut sequence before a "|" does not swallow it.
        {"x\xE8|y", Bytes("x\xE8\0y\0\0")},
        {"x|\xE8", Bytes("x\0\xE8\0\0")},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildFilterBlock(c.filter), c.block) << c.filter;
}

TEST(FilterBlock, TextFilterBytes) {
    // 文本文件 in UTF-8, the text inside; the dialog gets it converted.
    const std::string block = BuildFilterBlock("文本文件(*.txt)|*.txt");
    EXPECT_EQ(block.substr(0, 12), "\xE6\x96\x87\xE6\x9C\xAC\xE6\x96\x87\xE4\xBB\xB6");
}

}  // namespace
