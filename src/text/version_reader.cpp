#include "text/version_reader.h"

#include <windows.h>

#include <vector>

#include "text/version_kinds.h"

namespace {

// The number of bytes of a binary value: its reported length, cut at the end
// of `block`. A value the system placed outside our buffer is bounded by the
// reported length alone.
std::size_t BytesToEnd(const std::vector<char>& block, const void* value, std::size_t reported) {
    const char* p = static_cast<const char*>(value);
    const char* begin = block.data();
    const char* end = begin + block.size();
    if (p >= begin && p < end) {
        std::size_t left = static_cast<std::size_t>(end - p);
        return reported < left ? reported : left;
    }
    return reported;
}

}  // namespace

std::string QueryVersionString(const std::string& path, int kind) {
    if (kind < kFirstVersionKind || kind > kLastVersionKind) return std::string();
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
    if (size == 0) return std::string();
    std::vector<char> block(size, '\0');
    // A failed read leaves the buffer zeroed, and the query below then fails.
    GetFileVersionInfoA(path.c_str(), 0, size, block.data());
    // A corrupt block would lead the query outside the buffer; a sound one
    // gets room for the string the query converts behind it.
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.data());
    if (!VersionBlockIsSound(bytes, block.size())) return std::string();
    const std::size_t room = VersionBlockQueryRoom(bytes, block.size());
    if (room > block.size()) block.resize(room, '\0');

    void* value = nullptr;
    UINT length = 0;
    char translationPath[] = "\\VarFileInfo\\Translation";
    if (!VerQueryValueA(block.data(), translationPath, &value, &length) || value == nullptr) return std::string();
    // Only the first entry is used, and only when the value really holds one.
    std::uint32_t translation = 0;
    if (!FirstTranslationWord(static_cast<const unsigned char*>(value), BytesToEnd(block, value, length),
                              translation))
        return std::string();

    std::string subBlock = VersionStringPath(VersionBlockName(translation), kind);
    value = nullptr;
    length = 0;
    if (!VerQueryValueA(block.data(), &subBlock[0], &value, &length) || value == nullptr) return std::string();
    // The value is read up to its first zero byte, never past the end of the
    // block; the reported length (characters, not bytes) does not bound it.
    const char* text = static_cast<const char*>(value);
    return VersionValueText(text, StringValueBytes(block.data(), block.size(), text, length));
}
