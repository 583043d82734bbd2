#include "text/format.h"

#include <cmath>
#include <cstdio>

std::string FormatHex(std::uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    char buf[9];
    int n = 8;
    buf[n] = '\0';
    do {
        buf[--n] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    return std::string(buf + n);
}

std::string FormatHex8(std::uint32_t value) {
    std::string h = FormatHex(value);
    return std::string(8 - h.size(), '0') + h;
}

std::string FormatAddress(std::uint64_t value) {
    const auto low = static_cast<std::uint32_t>(value);
    const auto high = static_cast<std::uint32_t>(value >> 32);
    if (high == 0) return FormatHex8(low);
    return FormatHex8(high) + FormatHex8(low);
}

std::string FormatDecimal(long long value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", value);
    return buf;
}

std::string FormatKilobytes(std::uint64_t bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llu KB", static_cast<unsigned long long>(bytes / 1024));
    return buf;
}

std::string FormatByteSize(std::int64_t count) {
    if (count < 1024) return FormatDecimal(count) + " Byte";
    if (count < 1048576) return FormatDecimal(std::llround(static_cast<double>(count) / 1024.0)) + " KB";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(count) / 1048576.0);
    return std::string(buf) + " MB";
}

std::string PriorityTextFor(std::int32_t value, bool ntFamily) {
    if (ntFamily) {
        switch (value) {
            case 0x20: return "标准";
            case 0x40: return "低\\";
            case 0x80: return "高";
            case 0x100: return "时实";
            case 0x4000: return "低于标准";
            case 0x8000: return "高于标准";
            default: return FormatDecimal(value);
        }
    }
    // The 9x table: the first test that holds gives the text.
    if (value == -2) return "非常低";
    if (value == -15) return "空闲";
    if (value >= 0 && value <= 8 && value != 1 && value != 2) return "中等";
    if (value == 2) return "非常高";
    if (value == 1 || value == 13) return "高";
    if (value >= 15 && value <= 24) return "实时";
    return FormatDecimal(value);
}
