// UTF-8, the program's one text form inside, and UTF-16, the form the NT
// family's wide functions take and give. Pure code.
//
// Both directions are total: a byte that starts no valid UTF-8 sequence (a
// stray continuation byte, a cut or overlong sequence, an encoded surrogate,
// a value past U+10FFFF) becomes U+FFFD, and so does a UTF-16 surrogate
// without its partner. Valid text goes through unchanged, both ways.
#pragma once
#include <string>

std::u16string Utf8ToUtf16(const std::string& utf8);
std::string Utf16ToUtf8(const std::u16string& utf16);
// The same from a buffer: `units` code units, or up to the first 0 when negative.
std::string Utf16ToUtf8(const char16_t* utf16, long long units = -1);
