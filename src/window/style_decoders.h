// Names of the style flags of a window and of its class, read from the
// eight-digit hexadecimal text of the style value. Pure code.
//
// The decoders read the text one hexadecimal digit at a time and compare each
// digit's value for equality with single flag values: a digit that holds two
// or more flags yields no name (the one exception is 12 in the third digit of
// a window style, "WS_CAPTION").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The value of a text of hexadecimal digits (either case), or -1 when the text
// is longer than eight characters or holds a character that is no hex digit.
// An empty text gives 0; eight digits from 80000000 up give the negative
// 32-bit pattern of their value (FFFFFFFF gives -1, like an error).
std::int32_t ParseHexText(const std::string& text);

// Each decoder replaces the content of `names` with the flag names of the
// style whose eight-digit text is given, in the order of its table.
void DecodeWindowStyle(const std::string& hex8, std::vector<std::string>& names);
void DecodeExtendedStyle(const std::string& hex8, std::vector<std::string>& names);
void DecodeClassStyle(const std::string& hex8, std::vector<std::string>& names);
