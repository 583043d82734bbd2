#include <gtest/gtest.h>

#include <string>

#include "window/tree_text.h"

TEST(TreeItemTextFor, HandleTitleAndClass) {
    EXPECT_EQ(TreeItemTextFor(0x1A2B, "abc", "Edit"), "00001A2B \"abc\" :Edit");
    EXPECT_EQ(TreeItemTextFor(0, "", ""), "00000000 \"\" :");
    EXPECT_EQ(TreeItemTextFor(0xFFFFFFFFu, "窗口", "#32770"), "FFFFFFFF \"窗口\" :#32770");
    // Nothing is escaped: quotes stay as they are, in the title and in the class.
    EXPECT_EQ(TreeItemTextFor(0x10, "a\"b", "C\"D"), "00000010 \"a\"b\" :C\"D");
}

TEST(TreeItemTextFor, LayoutByPosition) {
    const std::string title(300, 't');
    const std::string text = TreeItemTextFor(0xABCDEF01u, title, "Cls");
    ASSERT_EQ(text.size(), 8 + 2 + title.size() + 3 + 3);
    EXPECT_EQ(text.substr(0, 8), "ABCDEF01");
    EXPECT_EQ(text[8], ' ');
    EXPECT_EQ(text[9], '"');
    EXPECT_EQ(text.substr(10, title.size()), title);
    EXPECT_EQ(text.substr(10 + title.size()), "\" :Cls");
}

TEST(IsUntitledItemText, LastQuoteAtPositionEleven) {
    struct Case { std::string text; bool untitled; };
    const Case cases[] = {
        {TreeItemTextFor(0x1A2B, "", "Edit"), true},
        {TreeItemTextFor(0x1A2B, "", ""), true},
        {TreeItemTextFor(0x1A2B, "x", "Edit"), false},
        {TreeItemTextFor(0x1A2B, " ", "Edit"), false},
        // A class name holding a quote puts the last quote beyond position 11.
        {TreeItemTextFor(0x1A2B, "", "Cls\"Q"), false},
        {TreeItemTextFor(0x1A2B, "\"", "Edit"), false},
        {TreeItemTextFor(0x1A2B, "标题", "Edit"), false},
        {"", false},
        {"0000", false},
        {"00001A2B \"", false},  // the last quote at position 10
    };
    for (const Case& c : cases) EXPECT_EQ(IsUntitledItemText(c.text), c.untitled) << c.text;
}

TEST(TitlePartOf, UpToTheFirstQuoteFromPositionEleven) {
    struct Case { std::string text; const char* title; };
    const Case cases[] = {
        {TreeItemTextFor(0x1A2B, "abc", "Edit"), "abc"},
        {TreeItemTextFor(0x1A2B, "", "Edit"), ""},
        {TreeItemTextFor(0x1A2B, "", "Cls\"Q"), ""},
        {TreeItemTextFor(0x1A2B, "say \"hi\" now", "Edit"), "say "},
        {TreeItemTextFor(0x1A2B, "\"lead", "Edit"), ""},
        {TreeItemTextFor(0x1A2B, "窗口标题", "Edit"), "窗口标题"},
        {"", ""},
        {"00001A2B \"", ""},
        {"00001A2B \"open", "open"},  // no closing quote: the rest of the text
    };
    for (const Case& c : cases) EXPECT_EQ(TitlePartOf(c.text), c.title) << c.text;
}

TEST(ContainsIgnoringCase, AsciiCaseIgnored) {
    struct Case { const char* haystack; const char* needle; bool found; };
    const Case cases[] = {
        {"ABC", "abc", true},     {"abc", "ABC", true},       {"xMiXeDy", "mixed", true},
        {"abc", "abd", false},    {"ab", "abc", false},       {"", "a", false},
        {"abc", "", true},        {"", "", true},             {"a[b", "A[B", true},
        // '[' and '{' differ by 32 like letters but are not letters.
        {"a[b", "a{b", false},    {"@", "`", false},          {"Z", "z", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContainsIgnoringCase(c.haystack, c.needle), c.found) << c.haystack << " / " << c.needle;
}

TEST(ContainsIgnoringCase, CharactersOutsideAsciiCompareAsTheyAre) {
    // "查找窗口", a full-width Ａ (U+FF21) and ａ (U+FF41), Hangul, Cyrillic, an emoji.
    EXPECT_TRUE(ContainsIgnoringCase("查找窗口", "窗口"));
    EXPECT_TRUE(ContainsIgnoringCase("查找Window窗口", "WINDOW窗"));
    EXPECT_FALSE(ContainsIgnoringCase("Ａ", "ａ"));
    EXPECT_TRUE(ContainsIgnoringCase("제목 표시줄", "표시"));
    EXPECT_TRUE(ContainsIgnoringCase("Привет мир", "мир"));
    EXPECT_FALSE(ContainsIgnoringCase("Привет", "ПРИВЕТ"));  // only ASCII letters are folded
    EXPECT_TRUE(ContainsIgnoringCase("Tarnwick \xF0\x9F\x98\x80 fixture", "\xF0\x9F\x98\x80 FIX"));
    // Part of a character never matches: 进 is E8 BF 9B, 程 is E7 A8 8B.
    EXPECT_FALSE(ContainsIgnoringCase("进程", "\xBF\x9B"));
    EXPECT_FALSE(ContainsIgnoringCase("进程", "\x9B\xE7\xA8\x8B"));
    EXPECT_FALSE(ContainsIgnoringCase("进程", "\xE8\xBF"));
    EXPECT_FALSE(ContainsIgnoringCase("\xF0\x9F\x98\x80", "\x98\x80"));
    EXPECT_TRUE(ContainsIgnoringCase("进程", "程"));
}

TEST(ContainsIgnoringCase, InvalidBytesCountAsSingleCharacters) {
    // C3 20: a lead byte without its continuation; FF and 80 start no character.
    const std::string bad = "Bad\xC3 \xFF\x80" "End";
    EXPECT_TRUE(ContainsIgnoringCase(bad, "bad"));
    EXPECT_TRUE(ContainsIgnoringCase(bad, " \xFF\x80" "end"));
    EXPECT_TRUE(ContainsIgnoringCase(bad, "\xC3"));
    EXPECT_TRUE(ContainsIgnoringCase(bad, "\xC3 "));
    EXPECT_FALSE(ContainsIgnoringCase(bad, "\xC3\xA9"));
    // A lead byte at the very end is one character.
    EXPECT_TRUE(ContainsIgnoringCase("ab\xE8", "B\xE8"));
    EXPECT_FALSE(ContainsIgnoringCase("ab\xE8", "B\xE8\xBF\x9B"));
    // A cut sequence followed by a whole one: the whole one still matches.
    EXPECT_TRUE(ContainsIgnoringCase("\xE8\xBF" "进", "进"));
}

TEST(ContainsIgnoringCase, LongTexts) {
    std::string hay(65536, 'x');
    hay += "NeedleAtTheEnd";
    EXPECT_TRUE(ContainsIgnoringCase(hay, "needleattheend"));
    EXPECT_FALSE(ContainsIgnoringCase(hay, "needleattheendx"));
}
