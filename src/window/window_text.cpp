/*
 * Converts opacity percentages to and from alpha bytes with rounding, writes wide values in
 * hexadecimal, and builds the picker's process and status texts from a path, an id and an item
 * text.
 */
#include "window/window_text.h"

#include "text/format.h"

std::uint8_t AlphaOfPercent(int percent) {
    if (percent <= 0) return 0;
    if (percent >= 100) return 255;
    // Rounds to nearest: 80 gives (20400 + 50) / 100 = 204.
    return static_cast<std::uint8_t>((percent * 255 + 50) / 100);
}

// 204 gives (20400 + 127) / 255 = 80.
int PercentOfAlpha(std::uint8_t alpha) { return (alpha * 100 + 127) / 255; }

std::string FormatHexValue(std::uint64_t value) {
    const std::string low = FormatHex8(static_cast<std::uint32_t>(value));
    if (value >> 32 == 0) return low;
    // High eight digits before the low eight.
    return FormatHex8(static_cast<std::uint32_t>(value >> 32)) + low;
}

std::string FileNameOfPath(const std::string& path) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size();) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        ++i;
        // Start moves past every separator, so a path ending in one yields an empty name.
        if (c == '\\' || c == '/' || c == ':') start = i;
    }
    return path.substr(start);
}

std::string OwnerProcessText(const std::string& path, std::uint32_t processId, bool ntFamily) {
    const std::string id = ntFamily ? FormatHex8(processId) : FormatHex(processId);
    const std::string name = FileNameOfPath(path);
    return name.empty() ? id : name + " (" + id + ")";
}

std::string PickStatusText(const std::string& itemText, const std::string& ownerText) {
    return ownerText.empty() ? itemText : itemText + "  进程：" + ownerText;
}
