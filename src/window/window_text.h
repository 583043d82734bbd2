// Texts of the window tools that several of them share: the opacity steps of
// the transparency menu, a value of any width in hexadecimal, and the owning
// process as the picker's status and the close question name it. Pure code;
// texts are UTF-8.
#pragma once
#include <cstdint>
#include <string>

// The opacity steps the menu offers, in its order (percent of fully opaque).
constexpr int kOpacityPercents[] = {100, 80, 60, 40};
// The alpha value (0 to 255) of a percentage, rounded: 100 → 255, 80 → 204.
std::uint8_t AlphaOfPercent(int percent);
// The percentage of an alpha value, rounded: 255 → 100, 204 → 80, 0 → 0.
int PercentOfAlpha(std::uint8_t alpha);

// FormatHex8 of a value that fits in 32 bits; sixteen digits for a wider one.
std::string FormatHexValue(std::uint64_t value);

// The file name of a path: what follows its last backslash, slash or colon
// (UTF-8, where no other character holds those bytes). The whole path when it
// has none.
std::string FileNameOfPath(const std::string& path);

// "name.exe (id)": the file name of the process's executable and its id,
// FormatHex8 on the NT family and FormatHex on the 9x family, as the process
// list writes ids. Only the id when the name is empty.
std::string OwnerProcessText(const std::string& path, std::uint32_t processId, bool ntFamily);

// The picker's status text for a window: its tree item text, then the owning
// process ("  进程：" and the OwnerProcessText) when that is known.
std::string PickStatusText(const std::string& itemText, const std::string& ownerText);
