// Text forms of numbers that the views show, compare and parse. Pure code.
#pragma once
#include <cstdint>
#include <string>

// Uppercase hexadecimal digits of the 32-bit value, no prefix, no leading zeros.
std::string FormatHex(std::uint32_t value);
// FormatHex left-padded with "0" to exactly eight characters.
std::string FormatHex8(std::uint32_t value);
// A pointer-sized value (a base address, an instance, a window procedure,
// user data): FormatHex8 while it fits in 32 bits, else all sixteen digits,
// left-padded with "0". A 32-bit program's values always take eight digits.
std::string FormatAddress(std::uint64_t value);
// "N Byte" below 1024 (negative counts included), whole "N KB" below 1048576,
// else "N.NN MB"; sizes of 2 GB and more keep their true value.
std::string FormatByteSize(std::int64_t count);
// "N KB": a byte count divided by 1024, the remainder dropped; always KB.
std::string FormatKilobytes(std::uint64_t bytes);
// Decimal text: an optional minus sign and the digits.
std::string FormatDecimal(long long value);
// The priority name of a value on the given OS family (see PriorityText).
std::string PriorityTextFor(std::int32_t value, bool ntFamily);
