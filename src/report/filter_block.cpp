#include "report/filter_block.h"

const char kAllFilesFilter[] = "All Files (*.*)|*.*";

std::string BuildFilterBlock(const std::string& filter) {
    const std::string text = filter.empty() ? std::string(kAllFilesFilter) : filter;
    std::string block;
    block.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '|') {
            block += '\0';
        } else {
            block += c;
        }
    }
    block += '\0';
    block += '\0';
    return block;
}
