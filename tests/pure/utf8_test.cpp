#include "text/utf8.h"

#include <gtest/gtest.h>

namespace {

// Valid text of every sequence length goes through unchanged, both ways.
TEST(Utf8, ValidTextRoundTrips) {
    struct Case {
        const char* utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"abc \"x\" :Edit", u"abc \"x\" :Edit"},
        {"\xC3\xA9", u"\u00E9"},                                   // é, two bytes
        {"\xE8\xBF\x9B\xE7\xA8\x8B", u"\u8FDB\u7A0B"},             // 进程, three bytes each
        {"\xEA\xB0\x80", u"\uAC00"},                               // 가 (Hangul)
        {"\xD0\x9F\xD1\x80\xD0\xB8", u"\u041F\u0440\u0438"},       // При (Cyrillic)
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},                     // an emoji: a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},                     // U+10FFFF, the last
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"a\xF0\x9F\x98\x80z", u"a\xD83D\xDE00z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

// Bytes that start no valid sequence become U+FFFD each, and decoding goes on
// with the next byte: nothing valid after them is lost.
TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"\x80", u"\uFFFD"},                           // a stray continuation byte
        {"a\xBFz", u"a\uFFFDz"},
        {"\xC3", u"\uFFFD"},                           // cut at the end
        {"\xE8\xBF", u"\uFFFD\uFFFD"},                 // cut: the lead fails, then the stray byte
        {"\xE8\xBFx", u"\uFFFD\uFFFDx"},               // cut by an ASCII byte, which survives
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                 // overlong "/"
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},       // overlong, three bytes
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},       // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xFF", u"\uFFFD"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // a NUL is a character like any
        {"\xC4\xEA", u"\uFFFD\uFFFD"},                 // GBK bytes of 年 are not UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
}

// A surrogate without its partner becomes U+FFFD; the rest stays.
TEST(Utf8, LoneSurrogatesBecomeReplacementCharacters) {
    struct Case {
        std::u16string utf16;
        const char* utf8;
    };
    const Case cases[] = {
        {u"\xD83D", "\xEF\xBF\xBD"},                        // a high one at the end
        {u"\xD83Dz", "\xEF\xBF\xBDz"},                      // a high one before a plain unit
        {u"\xDE00", "\xEF\xBF\xBD"},                        // a low one alone
        {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // the pair the wrong way round
        {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},  // a high one, then a pair
    };
    for (const Case& c : cases) EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
}

// From a buffer: up to the first 0, or exactly the count given.
TEST(Utf8, BufferForms) {
    const char16_t text[] = u"ab\u8FDBc\0de";
    EXPECT_EQ(Utf16ToUtf8(text), "ab\xE8\xBF\x9B" "c");
    EXPECT_EQ(Utf16ToUtf8(text, 3), "ab\xE8\xBF\x9B");
    EXPECT_EQ(Utf16ToUtf8(text, 0), "");
    EXPECT_EQ(Utf16ToUtf8(static_cast<const char16_t*>(nullptr)), "");
    const char16_t pair[] = u"\xD83D\xDE00";
    EXPECT_EQ(Utf16ToUtf8(pair, 1), "\xEF\xBF\xBD");  // a count that cuts a pair
}

}  // namespace
