#include "text/version_reader.h"

#include <windows.h>

#include <vector>

#include "text/system_text.h"
#include "text/version_kinds.h"
#include "text/wide_api.h"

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

// The file's version block, read in the family's form; empty when it has none.
std::vector<char> ReadVersionBlock(const SystemText& file) {
    const WideApi& w = Wide();
    if (file.wide() && (!w.GetFileVersionInfoSizeW || !w.GetFileVersionInfoW)) return {};
    DWORD size = file.wide() ? w.GetFileVersionInfoSizeW(file.w(), nullptr) : GetFileVersionInfoSizeA(file.a(), nullptr);
    if (size == 0) return {};
    std::vector<char> block(size, '\0');
    // A failed read leaves the buffer zeroed, and the queries then fail.
    if (file.wide())
        w.GetFileVersionInfoW(file.w(), 0, size, block.data());
    else
        GetFileVersionInfoA(file.a(), 0, size, block.data());
    return block;
}

bool QueryValue(const std::vector<char>& block, const std::string& name, void*& value, UINT& length) {
    value = nullptr;
    length = 0;
    SystemText sub(name);
    void* data = const_cast<char*>(block.data());
    BOOL ok = sub.wide() ? (Wide().VerQueryValueW && Wide().VerQueryValueW(data, sub.w(), &value, &length))
                         : VerQueryValueA(data, const_cast<char*>(sub.a()), &value, &length);
    return ok && value != nullptr;
}

}  // namespace

std::string QueryVersionString(const std::string& path, int kind) {
    if (kind < kFirstVersionKind || kind > kLastVersionKind) return std::string();
    const SystemText file(path);
    std::vector<char> block = ReadVersionBlock(file);
    if (block.empty()) return std::string();
    // A corrupt block would lead the query outside the buffer; a sound one
    // gets room for the string the ANSI query converts behind it.
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.data());
    if (!VersionBlockIsSound(bytes, block.size())) return std::string();
    const std::size_t room = VersionBlockQueryRoom(bytes, block.size());
    if (room > block.size()) block.resize(room, '\0');

    void* value = nullptr;
    UINT length = 0;
    if (!QueryValue(block, "\\VarFileInfo\\Translation", value, length)) return std::string();
    // Only the first entry is used, and only when the value really holds one.
    std::uint32_t translation = 0;
    if (!FirstTranslationWord(static_cast<const unsigned char*>(value), BytesToEnd(block, value, length),
                              translation))
        return std::string();

    if (!QueryValue(block, VersionStringPath(VersionBlockName(translation), kind), value, length))
        return std::string();
    // The value is read up to its first zero, never past the end of the
    // block; the reported length (characters, not bytes) does not bound it.
    const char* text = static_cast<const char*>(value);
    const std::size_t bytesLeft = StringValueBytes(block.data(), block.size(), text, length);
    if (!file.wide()) return FromAnsi(VersionValueText(text, bytesLeft));
    // UTF-16: whole units only. The reported length counts them exactly, so
    // it bounds the value too, as does the end of the block.
    const auto* units = reinterpret_cast<const wchar_t*>(value);
    std::size_t n = 0;
    const bool inBlock = text >= block.data() && text < block.data() + block.size();
    std::size_t most = inBlock ? bytesLeft / sizeof(wchar_t) : length;
    if (length < most) most = length;
    while (n < most && units[n] != L'\0') ++n;
    return FromWide(units, static_cast<long long>(n));
}
