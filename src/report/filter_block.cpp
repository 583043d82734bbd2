#include "report/filter_block.h"

const char kAllFilesFilter[] = "All Files (*.*)|*.*";

namespace {

// A GBK lead byte: the first byte of a double-byte character.
bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace

std::string BuildFilterBlock(const std::string& filter) {
    const std::string text = filter.empty() ? std::string(kAllFilesFilter) : filter;
    std::string block;
    block.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsGbkLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size()) {
            block += c;
            block += text[++i];
        } else if (c == '|') {
            block += '\0';
        } else {
            block += c;
        }
    }
    block += '\0';
    block += '\0';
    return block;
}
