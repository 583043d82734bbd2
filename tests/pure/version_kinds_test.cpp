#include <gtest/gtest.h>

#include <cstring>

#include "text/version_kinds.h"
#include "../support/version_resource.h"

TEST(VersionKinds, KeysAndLabelsInKindOrder) {
    struct Row { int kind; const char* key; const char* label; };
    const Row table[] = {
        {1, "Comments", "备注"},          {2, "CompanyName", "公司"},
        {3, "FileDescription", "描述"},   {4, "FileVersion", "文件版本"},
        {5, "InternalName", "内部名称"},  {6, "LegalCopyright", "版权"},
        {7, "LegalTrademarks", "合法商标"}, {8, "OriginalFilename", "原文件名"},
        {9, "PrivateBuild", "个人用编译版说明"}, {10, "ProductName", "产品名称"},
        {11, "ProductVersion", "产品版本"}, {12, "SpecialBuild", "特殊编译版说明"},
    };
    for (const Row& r : table) {
        EXPECT_STREQ(VersionStringKey(r.kind), r.key) << r.kind;
        EXPECT_EQ(VersionStringLabel(r.kind), r.label) << r.kind;
    }
    EXPECT_EQ(kFileDescriptionKind, 3);
    EXPECT_EQ(kFirstVersionKind, 1);
    EXPECT_EQ(kLastVersionKind, 12);
}

TEST(VersionKinds, LabelsAreUtf8Bytes) {
    EXPECT_EQ(VersionStringLabel(2), std::string("\xE5\x85\xAC\xE5\x8F\xB8"));  // 公司
}

TEST(VersionKinds, KindsOutsideTheTableHaveNoKeyOrLabel) {
    for (int kind : {0, -1, 13, 1000}) {
        EXPECT_STREQ(VersionStringKey(kind), "") << kind;
        EXPECT_EQ(VersionStringLabel(kind), "") << kind;
    }
}

TEST(VersionBlockName, HalvesSwappedEightUppercaseDigits) {
    struct Case { std::uint32_t word; const char* block; };
    const Case cases[] = {
        {0x04B00409, "040904B0"},
        {(936u << 16) | 0x804, "080403A8"},
        {0x00000000, "00000000"},
        {0x0000FFFF, "FFFF0000"},
        {0xFFFF0000, "0000FFFF"},
        {0x000A0001, "0001000A"},
        {0xABCDEF12, "EF12ABCD"},
    };
    for (const Case& c : cases) EXPECT_EQ(VersionBlockName(c.word), c.block) << std::hex << c.word;
}

TEST(VersionStringPath, SingleBackslashes) {
    EXPECT_EQ(VersionStringPath("040904B0", 2), "\\StringFileInfo\\040904B0\\CompanyName");
    EXPECT_EQ(VersionStringPath("080403A8", 12), "\\StringFileInfo\\080403A8\\SpecialBuild");
}

TEST(FirstTranslationWord, LittleEndianFirstEntryOnly) {
    const unsigned char two[] = {0x09, 0x04, 0xB0, 0x04, 0x04, 0x08, 0xA8, 0x03};
    std::uint32_t word = 0;
    ASSERT_TRUE(FirstTranslationWord(two, sizeof two, word));
    EXPECT_EQ(word, 0x04B00409u);
    ASSERT_TRUE(FirstTranslationWord(two + 4, 4, word));
    EXPECT_EQ(word, (936u << 16) | 0x804);
}

TEST(FirstTranslationWord, FewerThanFourBytesGiveNone) {
    // The bytes past the reported length are never read: give them values that
    // would otherwise make a plausible word.
    const unsigned char bytes[] = {0x04, 0x08, 0xA8, 0x03};
    for (std::size_t length : {0u, 1u, 2u, 3u}) {
        std::uint32_t word = 0x12345678;
        EXPECT_FALSE(FirstTranslationWord(bytes, length, word)) << length;
        EXPECT_EQ(word, 0x12345678u) << length;
    }
    std::uint32_t word = 0;
    EXPECT_FALSE(FirstTranslationWord(nullptr, 4, word));
}

TEST(VersionValueText, CutAtFirstZeroWithinTheReportedLength) {
    struct Case { const char* bytes; std::size_t length; const char* text; };
    const Case cases[] = {
        {"Tarnwick\0", 9, "Tarnwick"},        // length counts the terminator
        {"Tarnwick\0", 8, "Tarnwick"},        // length without the terminator
        {"abc\0def\0", 8, "abc"},             // an embedded zero ends the value
        {"abcdef", 3, "abc"},                 // no zero within the length: cut at the length
        {"\0abc", 4, ""},
        {"abc", 0, ""},
        {"\xBD\xF8\xB3\xCC\0", 5, "\xBD\xF8\xB3\xCC"},  // ANSI (GBK) bytes of 进程, two each
    };
    for (const Case& c : cases) EXPECT_EQ(VersionValueText(c.bytes, c.length), c.text) << c.bytes;
    EXPECT_EQ(VersionValueText(nullptr, 5), "");
}

TEST(VersionValueText, NeverReadsPastTheLength) {
    // A heap block holding exactly the value, without a terminating zero:
    // AddressSanitizer reports any read past its end.
    const std::size_t n = 5;
    char* value = new char[n];
    std::memcpy(value, "hello", n);
    EXPECT_EQ(VersionValueText(value, n), "hello");
    delete[] value;
}

TEST(StringValueBytes, TheBlockEndBoundsAValueNotItsReportedLength) {
    // A block with a double-byte value whose reported length counts
    // characters (4 and the terminator) while it takes 9 bytes.
    const char block[] = "head描述文字\0tail";
    const char* value = block + 4;
    const std::size_t size = sizeof block - 1;
    EXPECT_EQ(StringValueBytes(block, size, value, 5), size - 4);
    EXPECT_EQ(VersionValueText(value, StringValueBytes(block, size, value, 5)), "描述文字");
    // A value without a terminating zero ends at the end of the block.
    EXPECT_EQ(VersionValueText(block + size - 2, StringValueBytes(block, size, block + size - 2, 99)), "il");
    // A value outside the block: the reported length alone.
    const char other[] = "outside";
    EXPECT_EQ(StringValueBytes(block, size, other, 3), 3u);
    EXPECT_EQ(StringValueBytes(block, size, block + size, 3), 3u);
}

// ---- whether a version block is safe to query ----

namespace {

const std::vector<unsigned char> kChinese = {0x04, 0x08, 0xA8, 0x03};

VersionNode SoundRoot() {
    return Root({Block(L"StringFileInfo", {Block(L"080403A8", {Text(L"CompanyName", L"TwBad 公司"),
                                                               Text(L"FileDescription", L"说明")})}),
                 Block(L"VarFileInfo", {Translation(kChinese)})});
}

// The block as GetFileVersionInfoA leaves it: the resource, then zeros up to
// the size the system asked for (twice the resource and four bytes).
std::vector<unsigned char> AsRead(std::vector<unsigned char> resource) {
    resource.resize(resource.size() * 2 + 4, 0);
    return resource;
}

}  // namespace

TEST(VersionBlock, SoundAndCorruptBlocks) {
    struct Case {
        const char* what;
        std::vector<unsigned char> block;
        bool sound;
    };
    std::vector<Case> cases;
    cases.push_back({"a well-formed resource", AsRead(Serialize(SoundRoot())), true});
    {
        std::vector<unsigned char> exact = Serialize(SoundRoot());
        cases.push_back({"exactly the resource, no room behind it", exact, true});
    }
    {
        VersionNode root = SoundRoot();
        root.length = 0xFFFF;
        cases.push_back({"a root claiming more than was read", AsRead(Serialize(root)), false});
    }
    {
        VersionNode root = SoundRoot();
        root.children[0].length = 0x2000;  // StringFileInfo past the root's end
        cases.push_back({"a child reaching past its parent", AsRead(Serialize(root)), false});
    }
    {
        VersionNode root = SoundRoot();
        root.children[0].children[0].children[1].length = 0x400;  // a string past its table
        cases.push_back({"a string reaching past its table", AsRead(Serialize(root)), false});
    }
    {
        VersionNode root = SoundRoot();
        root.children[0].children[0].keyTerminated = false;
        // Its padding ends it: the block is read safely, and a query finds no such block.
        cases.push_back({"a block name ended by its padding", AsRead(Serialize(root)), true});
    }
    {
        VersionNode root = SoundRoot();
        root.children[1].children[0].keyTerminated = false;
        root.children[1].children[0].value.clear();
        root.children[1].children[0].valueLength = 0;
        root.children[1].children[0].key = L"Translation";  // 11 characters: no padding ends it either
        std::vector<unsigned char> b = Serialize(root);
        cases.push_back({"a last name without terminator, at the end of the block", b, false});
    }
    {
        VersionNode root = SoundRoot();
        root.children[0].children[0].children[0].length = 0;  // the query's search ends here
        cases.push_back({"a string of length 0", AsRead(Serialize(root)), true});
    }
    {
        // Deeper than any query goes: not looked at.
        VersionNode root = SoundRoot();
        VersionNode deep = Text(L"Deeper", L"x");
        deep.length = 0x7000;
        root.children[0].children[0].children[0].children.push_back(deep);
        root.children[0].children[0].children[0].length = -1;
        std::vector<unsigned char> b = AsRead(Serialize(root));
        cases.push_back({"a lying node below the strings", b, true});
    }
    cases.push_back({"four bytes", {0x04, 0x00, 0x00, 0x00}, false});
    cases.push_back({"a header only", {0x06, 0x00, 0x34, 0x00, 0x00, 0x00}, false});
    cases.push_back({"zeros (a failed read)", std::vector<unsigned char>(64, 0), false});
    {
        // A 16-bit block: wLength, wValueLength, byte name.
        std::vector<unsigned char> b = {0x18, 0x00, 0x00, 0x00, 'V', 'S', '_', 'V', 'E', 'R', 'S', 'I', 'O', 'N',
                                        '_', 'I', 'N', 'F', 'O', 0, 0, 0, 0, 0};
        cases.push_back({"a 16-bit block", b, true});
        std::vector<unsigned char> lying = b;
        lying[0] = 0xFF;
        cases.push_back({"a 16-bit block claiming more than was read", lying, false});
    }
    for (const Case& c : cases)
        EXPECT_EQ(VersionBlockIsSound(c.block.data(), c.block.size()), c.sound) << c.what;
    EXPECT_FALSE(VersionBlockIsSound(nullptr, 100));
}
