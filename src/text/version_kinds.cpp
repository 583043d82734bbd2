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
