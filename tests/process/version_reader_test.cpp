/*
 * Tests QueryVersionString on fixture executables, on missing paths, on kinds outside the table,
 * and on version resources built byte by byte. For the built resources, Encode walks a tree of
 * VersionNode values made by Text, Translation, Block and Resource, and writes it into one byte
 * vector. CraftedFile copies fixture_version_none.exe and writes those bytes into the copy as its
 * version resource, so the reader goes through a real file. The last test hands a built block to
 * VersionBlockIsSound and VersionBlockQueryRoom, then lets VerQueryValueA write into a buffer of
 * that room with a guard zone behind it.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "harness.h"
#include "text/system_text.h"
#include "text/version_kinds.h"
#include "text/version_reader.h"

namespace {

// Pairs a kind number with the exact text QueryVersionString should give for it.
struct KindValue {
    int kind;
    const char* value;
};

// The range is inclusive at both ends, so the first and the last kind are both checked; the path
// and the kind go into each failure message.
void ExpectAllEmpty(const std::string& path) {
    for (int kind = kFirstVersionKind; kind <= kLastVersionKind; ++kind)
        EXPECT_EQ(QueryVersionString(path, kind), "") << path << " kind " << kind;
}

// ---- version resources built byte by byte ----

// One node of a 32-bit version resource: lengths, type, UTF-16 key, value,
// children, each part aligned to 4 bytes. valueLength is written as given
// (characters for text values, bytes for binary ones), so it can disagree
// with the bytes of the value.
struct VersionNode {
    std::wstring key;
    WORD type;  // 1 text, 0 binary
    // Encode copies these bytes unchanged, with no padding after them.
    std::vector<unsigned char> value;
    WORD valueLength;
    // Encode writes the children after the value, and each child starts on a 4-byte boundary.
    std::vector<VersionNode> children;
};

// Writes the low byte first; `out` must already hold both bytes, because nothing here grows it.
void PutWord(std::vector<unsigned char>& out, size_t at, WORD w) {
    out[at] = static_cast<unsigned char>(w & 0xFF);
    out[at + 1] = static_cast<unsigned char>(w >> 8);
}

// Pads with zero bytes, so a size of 6 becomes 8 and a size of 8 stays 8.
void Align4(std::vector<unsigned char>& out) {
    while (out.size() % 4) out.push_back(0);
}

// Writes the header first, then the key, the value and the children, and fills in wLength last,
// once the whole node is known.
void Encode(const VersionNode& node, std::vector<unsigned char>& out) {
    // Starts each node on a 4-byte boundary; a child's padding lands after its parent's start, so
    // it counts in the parent's length.
    Align4(out);
    size_t start = out.size();
    out.resize(start + 6, 0);
    PutWord(out, start + 2, node.valueLength);
    PutWord(out, start + 4, node.type);
    // Writes each UTF-16 unit low byte first, so an emoji's surrogate pair goes out as two units.
    for (wchar_t c : node.key) {
        out.push_back(static_cast<unsigned char>(c & 0xFF));
        out.push_back(static_cast<unsigned char>((c >> 8) & 0xFF));
    }
    out.push_back(0);
    out.push_back(0);
    Align4(out);
    out.insert(out.end(), node.value.begin(), node.value.end());
    for (const VersionNode& child : node.children) Encode(child, out);
    // The length runs from the node's header to the end of its last child, padding included. For a
    // Translation of 4 bytes: the header is 6 bytes, the key is 11 units plus a zero (24 bytes),
    // giving 30, padded to 32, plus 4 = 36.
    PutWord(out, start, static_cast<WORD>(out.size() - start));
}

std::vector<unsigned char> Utf16(const std::wstring& text) {
    std::vector<unsigned char> bytes;
    // Embedded zeros stay in the output, because the callers build their std::wstring with an
    // explicit length.
    for (wchar_t c : text) {
        bytes.push_back(static_cast<unsigned char>(c & 0xFF));
        bytes.push_back(static_cast<unsigned char>((c >> 8) & 0xFF));
    }
    return bytes;
}

// A text value of `chars` characters of `text` (a terminator only when `text` holds one).
VersionNode Text(const std::wstring& key, const std::wstring& text) {
    // valueLength counts UTF-16 units, zeros included: std::wstring(L"abc\0def\0", 8) gives 8, and
    // L"xyz" gives 3 with no terminator.
    return VersionNode{key, 1, Utf16(text), static_cast<WORD>(text.size()), {}};
}

VersionNode Translation(const std::vector<unsigned char>& bytes) {
    // valueLength here is a byte count, so the 2- and 3-byte tables below claim less than one full
    // entry.
    return VersionNode{L"Translation", 0, bytes, static_cast<WORD>(bytes.size()), {}};
}

VersionNode Block(const std::wstring& key, std::vector<VersionNode> children) {
    // A block holds no value of its own; its text lives in its children.
    return VersionNode{key, 1, {}, 0, std::move(children)};
}

std::vector<unsigned char> Resource(std::vector<VersionNode> children) {
    // Apart from the fields set below, the fixed info stays zero from value-initialization.
    VS_FIXEDFILEINFO fixed{};
    fixed.dwSignature = 0xFEEF04BD;
    fixed.dwStrucVersion = 0x10000;
    fixed.dwFileOS = VOS__WINDOWS32;
    fixed.dwFileType = VFT_APP;
    const unsigned char* f = reinterpret_cast<const unsigned char*>(&fixed);
    VersionNode root{L"VS_VERSION_INFO", 0, std::vector<unsigned char>(f, f + sizeof fixed),
                     static_cast<WORD>(sizeof fixed), std::move(children)};
    std::vector<unsigned char> out;
    Encode(root, out);
    return out;
}

// Read as two little-endian words, these bytes name the string block 080403A8 that the crafted
// resources use.
const std::vector<unsigned char> kChineseTranslation = {0x04, 0x08, 0xA8, 0x03};  // 0804, 936

// A copy of fixture_version_none.exe that carries a given version resource;
// removed at scope end.
class CraftedFile {
public:
    CraftedFile() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        // The static serial gives each CraftedFile in the process its own file, so one case's file
        // never collides with the next one's.
        static int serial = 0;
        path_ = std::string(temp) + "tw_version_" + std::to_string(GetCurrentProcessId()) + "_" +
                std::to_string(++serial) + ".exe";
        // The copy overwrites any file left at that path; copied_ records whether it worked.
        copied_ = CopyFileW(ToWide(BesideTest("fixture_version_none.exe")).c_str(), ToWide(path_).c_str(), FALSE) != FALSE;
    }
    ~CraftedFile() { DeleteFileW(ToWide(path_).c_str()); }
    // Copying is deleted so that only one destructor deletes the file.
    CraftedFile(const CraftedFile&) = delete;
    CraftedFile& operator=(const CraftedFile&) = delete;

    bool SetVersionResource(std::vector<unsigned char> bytes) {
        if (!copied_) return false;
        HANDLE update = BeginUpdateResourceA(path_.c_str(), FALSE);
        if (!update) return false;
        // Writes type 16, name 1, neutral language; a later call with the same key replaces this
        // resource.
        BOOL ok = UpdateResourceA(update, MAKEINTRESOURCEA(16), MAKEINTRESOURCEA(1),
                                  MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), bytes.data(),
                                  static_cast<DWORD>(bytes.size()));
        // On a failed update the changes are discarded; true only when both the update and the end
        // of the update succeed.
        return EndUpdateResourceA(update, !ok) && ok;
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool copied_ = false;
};

}  // namespace

TEST(VersionReader, TwelveKindsFromTheFirstTranslationsBlock) {
    const std::string path = BesideTest("fixture_version.exe");
    const KindValue expected[] = {
        {1, "abc"},  // windres keeps a value up to an escaped zero
        {2, "塔恩维克测试公司"},
        {3, "版本信息测试程序"},
        {4, "2.3.4.5"},
        {5, "fixture_version"},
        {6, "版权所有 (C) 2026"},
        {7, "Tarnwick(TM)"},
        {8, "fixture_version.exe"},
        {9, "私有编译 7"},
        {10, "Tarnwick 测试"},
        {11, "2.3"},
        {12, "特殊编译 9"},
    };
    for (const KindValue& e : expected) {
        std::string value = QueryVersionString(path, e.kind);
        EXPECT_EQ(value, e.value) << "kind " << e.kind << ": " << value;
    }
}

TEST(VersionReader, StringsUnderAnotherLanguageThanTheFirstTranslationAreNotFound) {
    ExpectAllEmpty(BesideTest("fixture_version_foreign.exe"));
}

TEST(VersionReader, FileWithoutVersionInformationGivesEmptyTexts) {
    ExpectAllEmpty(BesideTest("fixture_version_none.exe"));
}

TEST(VersionReader, MissingFileAndEmptyPathGiveEmptyTexts) {
    ExpectAllEmpty("C:\\no such folder\\no such file.exe");
    ExpectAllEmpty("");
}

TEST(VersionReader, KindsOutsideTheTableGiveEmptyTexts) {
    const std::string path = BesideTest("fixture_version.exe");
    // 0 and 13 sit just outside kinds 1 to 12, and -1 tests a negative kind.
    for (int kind : {0, 13, -1}) EXPECT_EQ(QueryVersionString(path, kind), "") << kind;
}

TEST(VersionReader, ProgramsOwnVersionInformation) {
    const std::string original = ProgramExe();  // tarnwick.exe or tarnwick64.exe
    // Kind 8 expects exactly this file name, whichever build is running.
    const std::string path = BesideTest(original);
    const KindValue expected[] = {
        {1, ""},
        {2, "Tarnwick"},
        {3, "Tarnwick 进程与窗体查看器"},
        {4, "1.6.0225"},
        {5, "tarnwick"},
        {6, "版权所有 (C) 2026 Tarnwick 开发组"},
        {7, ""},
        {8, original.c_str()},
        {9, ""},
        {10, "Tarnwick"},
        {11, "1.6.0225"},
        {12, ""},
    };
    for (const KindValue& e : expected) {
        std::string value = QueryVersionString(path, e.kind);
        EXPECT_EQ(value, e.value) << "kind " << e.kind << ": " << value;
    }
}

TEST(VersionReader, CraftedResources) {
    struct Case {
        const char* what;
        std::vector<VersionNode> children;
        KindValue expected[3];
    };
    const std::vector<VersionNode> chineseStrings = {
        Text(L"Comments", std::wstring(L"abc\0def\0", 8)),  // a zero byte before the end
        Text(L"CompanyName", L"xyz"),                      // no terminating zero
        Text(L"FileDescription", std::wstring(L"进程查看\0", 5)),
        Text(L"FileVersion", L""),
    };
    // Cases two to five expect nothing: a table with less than one full entry, or no table at all,
    // names no block. The last case's table lists 0804/03A8 first, so "first" is read even though
    // 040904B0 comes first among the strings.
    const Case cases[] = {
        {"strings of the first translation",
         {Block(L"StringFileInfo", {Block(L"080403A8", chineseStrings)}),
          Block(L"VarFileInfo", {Translation(kChineseTranslation)})},
         {{1, "abc"}, {2, "xyz"}, {3, "进程查看"}}},
        // The translation value holds 2 bytes; after it come zero padding and
        // the string table, so reading 4 bytes anyway would name block 08040000.
        {"translation of 2 bytes",
         {Block(L"VarFileInfo", {Translation({0x04, 0x08})}),
          Block(L"StringFileInfo", {Block(L"08040000", chineseStrings), Block(L"080403A8", chineseStrings)})},
         {{1, ""}, {2, ""}, {3, ""}}},
        {"translation of 3 bytes",
         {Block(L"VarFileInfo", {Translation({0x04, 0x08, 0xA8})}),
          Block(L"StringFileInfo", {Block(L"080403A8", chineseStrings)})},
         {{1, ""}, {2, ""}, {3, ""}}},
        {"empty translation",
         {Block(L"VarFileInfo", {Translation({})}),
          Block(L"StringFileInfo", {Block(L"00000000", chineseStrings)})},
         {{1, ""}, {2, ""}, {3, ""}}},
        {"no translation table",
         {Block(L"StringFileInfo", {Block(L"080403A8", chineseStrings)})},
         {{1, ""}, {2, ""}, {3, ""}}},
        {"only the first of two translations",
         {Block(L"StringFileInfo",
                {Block(L"040904B0", {Text(L"Comments", std::wstring(L"second\0", 7))}),
                 Block(L"080403A8", {Text(L"Comments", std::wstring(L"first\0", 6))})}),
          Block(L"VarFileInfo", {Translation({0x04, 0x08, 0xA8, 0x03, 0x09, 0x04, 0xB0, 0x04})})},
         {{1, "first"}, {2, ""}, {4, ""}}},
    };
    for (const Case& c : cases) {
        // A fresh file for each case keeps one case's resource out of the next.
        CraftedFile file;
        ASSERT_TRUE(file.SetVersionResource(Resource(c.children))) << c.what;
        for (const KindValue& e : c.expected) {
            std::string value = QueryVersionString(file.path(), e.kind);
            EXPECT_EQ(value, e.value) << c.what << ", kind " << e.kind << ": " << value;
        }
        EXPECT_EQ(QueryVersionString(file.path(), 4), "") << c.what;  // an empty value
    }
}

TEST(VersionReader, EveryCallReadsTheFileAgain) {
    CraftedFile file;
    // Rewriting the same file between reads shows that no value is kept per path.
    auto withComments = [](const wchar_t* text) {
        return Resource({Block(L"StringFileInfo", {Block(L"080403A8", {Text(L"Comments", text)})}),
                         Block(L"VarFileInfo", {Translation(kChineseTranslation)})});
    };
    ASSERT_TRUE(file.SetVersionResource(withComments(L"one")));
    EXPECT_EQ(QueryVersionString(file.path(), 1), "one");
    ASSERT_TRUE(file.SetVersionResource(withComments(L"two")));
    EXPECT_EQ(QueryVersionString(file.path(), 1), "two");
}

// The system's query of a 32-bit block converts the string it finds to ANSI
// and writes it behind the block (Wine at the root's length past its start):
// the room the reader gives a sound block holds that string, and nothing past
// the room is written.
TEST(VersionReader, TheQueryWritesInsideTheRoomOfASoundBlock) {
    const std::vector<unsigned char> resource =
        Resource({Block(L"StringFileInfo",
                        {Block(L"080403A8", {Text(L"CompanyName", std::wstring(L"TwRoom 公司\0", 10)),
                                             Text(L"Comments", std::wstring(L"second string\0", 14))})}),
                  Block(L"VarFileInfo", {Translation(kChineseTranslation)})});
    ASSERT_TRUE(VersionBlockIsSound(resource.data(), resource.size()));
    const std::size_t room = VersionBlockQueryRoom(resource.data(), resource.size());
    // The room must exceed the block, because the query writes its converted text behind the
    // block.
    ASSERT_GT(room, resource.size());
    constexpr std::size_t kGuard = 4096;
    constexpr char kUntouched = 0x5A;
    // The room is zeroed and the guard bytes after it are filled with kUntouched; the resource
    // goes at the front.
    std::vector<char> buffer(room + kGuard, kUntouched);
    std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(room), '\0');
    std::copy(resource.begin(), resource.end(), buffer.begin());
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {{"CompanyName", "TwRoom 公司"}, {"Comments", "second string"}};
    for (const Case& c : cases) {
        std::string path = std::string("\\StringFileInfo\\080403A8\\") + c.key;
        void* value = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueA(buffer.data(), &path[0], &value, &length)) << c.key;
        const char* text = static_cast<const char*>(value);
        // The value must point inside the room, and past the resource's own bytes, where the
        // converted copy is written.
        ASSERT_GE(text, buffer.data()) << c.key;
        ASSERT_LT(text, buffer.data() + room) << c.key;
        EXPECT_GE(text, buffer.data() + resource.size()) << c.key << ": converted behind the block";
        // The ANSI query gives the code page's bytes.
        EXPECT_EQ(FromAnsi(VersionValueText(text, static_cast<std::size_t>(buffer.data() + room - text))), c.value)
            << c.key;
    }
    // Any guard byte that changed means the query wrote past the room.
    for (std::size_t i = room; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], kUntouched) << "written at " << i;
}
