#include "text/version_kinds.h"

#include "text/format.h"

namespace {

struct VersionKindEntry {
    const char* key;
    const char* label;
};

// Indexed by kind - 1; shown in this order wherever several kinds are listed.
const VersionKindEntry kVersionKinds[] = {
    {"Comments", "备注"},
    {"CompanyName", "公司"},
    {"FileDescription", "描述"},
    {"FileVersion", "文件版本"},
    {"InternalName", "内部名称"},
    {"LegalCopyright", "版权"},
    {"LegalTrademarks", "合法商标"},
    {"OriginalFilename", "原文件名"},
    {"PrivateBuild", "个人用编译版说明"},
    {"ProductName", "产品名称"},
    {"ProductVersion", "产品版本"},
    {"SpecialBuild", "特殊编译版说明"},
};
static_assert(sizeof kVersionKinds / sizeof kVersionKinds[0] == kLastVersionKind - kFirstVersionKind + 1,
              "one entry per version string kind");

const VersionKindEntry* EntryOf(int kind) {
    if (kind < kFirstVersionKind || kind > kLastVersionKind) return nullptr;
    return &kVersionKinds[kind - kFirstVersionKind];
}

}  // namespace

const char* VersionStringKey(int kind) {
    const VersionKindEntry* entry = EntryOf(kind);
    return entry ? entry->key : "";
}

std::string VersionStringLabel(int kind) {
    const VersionKindEntry* entry = EntryOf(kind);
    return entry ? entry->label : "";
}

bool FirstTranslationWord(const unsigned char* bytes, std::size_t length, std::uint32_t& word) {
    if (bytes == nullptr || length < 4) return false;
    word = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return true;
}

std::string VersionBlockName(std::uint32_t translation) {
    std::string digits = FormatHex8(translation);
    return digits.substr(4, 4) + digits.substr(0, 4);
}

std::string VersionStringPath(const std::string& blockName, int kind) {
    return "\\StringFileInfo\\" + blockName + "\\" + VersionStringKey(kind);
}

std::string VersionValueText(const char* bytes, std::size_t length) {
    if (bytes == nullptr) return std::string();
    std::size_t n = 0;
    while (n < length && bytes[n] != '\0') ++n;
    return std::string(bytes, n);
}

std::size_t StringValueBytes(const char* block, std::size_t blockSize, const char* value, std::size_t reported) {
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    const auto at = reinterpret_cast<std::uintptr_t>(value);
    if (block == nullptr || value == nullptr || at < begin || at - begin >= blockSize) return reported;
    return blockSize - (at - begin);
}

namespace {

std::size_t WordAt(const unsigned char* block, std::size_t at) {
    return static_cast<std::size_t>(block[at]) | static_cast<std::size_t>(block[at + 1]) << 8;
}

std::size_t Align4(std::size_t at) { return (at + 3) & ~static_cast<std::size_t>(3); }

// The depth of the deepest node a string query reads: root, "StringFileInfo",
// the string block, the string.
constexpr int kQueryDepth = 3;

// One node at `start` that must end by `limit`, and its children down to the
// query's depth. A 32-bit node: wLength, wValueLength, wType, UTF-16 name; a
// 16-bit node: wLength, wValueLength, byte name. Name, value and children each
// start on a 4-byte boundary. A child whose header does not fit, or of length
// 0, ends its parent's children, as it ends the query's search.
bool NodeIsSound(const unsigned char* block, std::size_t start, std::size_t limit, int depth, bool wide) {
    const std::size_t header = wide ? 6 : 4;
    const std::size_t charSize = wide ? 2 : 1;
    if (start + header > limit) return false;
    const std::size_t length = WordAt(block, start);
    if (length < header || length > limit - start) return false;
    const std::size_t end = start + length;
    std::size_t at = start + header;
    while (at + charSize <= end && (block[at] != 0 || (wide && block[at + 1] != 0))) at += charSize;
    if (at + charSize > end) return false;  // the name has no terminating zero inside the node
    if (depth == kQueryDepth) return true;
    const std::size_t valueBytes = WordAt(block, start + 2) * (wide && block[start + 4] != 0 ? 2 : 1);
    for (std::size_t child = Align4(Align4(at + charSize) + valueBytes); child < end;) {
        if (child + header > end || WordAt(block, child) == 0) break;
        if (!NodeIsSound(block, child, end, depth + 1, wide)) return false;
        child += Align4(WordAt(block, child));
    }
    return true;
}

}  // namespace

bool VersionBlockIsSound(const unsigned char* block, std::size_t size) {
    if (block == nullptr || size < 6) return false;
    // The system tells the two forms apart by the byte after the two lengths:
    // a 16-bit block's name starts there, a 32-bit block's type is 0 or 1.
    const bool wide = block[4] < ' ';
    return NodeIsSound(block, 0, size, 0, wide);
}

std::size_t VersionBlockQueryRoom(const unsigned char* block, std::size_t size) {
    if (block == nullptr || size < 2) return size;
    return 2 * WordAt(block, 0) + 8;
}
