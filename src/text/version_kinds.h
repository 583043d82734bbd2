// The version string kinds (1 to 12): the key of each in a version resource's
// string table and the label the program shows beside its value; and the
// pure steps of reading a value: the string block name from the first
// translation entry and the text of a queried value. No <windows.h>.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kFirstVersionKind = 1;
constexpr int kLastVersionKind = 12;
constexpr int kFileDescriptionKind = 3;

// The key in the string table, such as "CompanyName"; "" for a kind outside 1..12.
const char* VersionStringKey(int kind);
// The Chinese label, such as "公司"; "" for a kind outside 1..12.
std::string VersionStringLabel(int kind);

// The first translation entry of a "\VarFileInfo\Translation" value: its first
// 32-bit little-endian word (language in the low half, code page in the high
// half). False when the value holds fewer than 4 bytes.
bool FirstTranslationWord(const unsigned char* bytes, std::size_t length, std::uint32_t& word);
// The string block name of a translation word: its eight hexadecimal digits
// with the halves swapped, language first (04B00409 gives 040904B0).
std::string VersionBlockName(std::uint32_t translation);
// "\StringFileInfo\<block>\<key of kind>".
std::string VersionStringPath(const std::string& blockName, int kind);
// The text of a string value: its bytes up to the first zero byte, never more
// than `length` bytes (a value without a terminating zero ends there).
std::string VersionValueText(const char* bytes, std::size_t length);
// How many bytes of a queried string value may be read: from `value` to the
// end of the version block (`block`, `blockSize` bytes) that holds it. The
// length VerQueryValueA reports for a string counts characters on Windows, so
// a double-byte value is longer in bytes and the length is no bound. A value
// outside the block is bounded by the `reported` length alone.
std::size_t StringValueBytes(const char* block, std::size_t blockSize, const char* value, std::size_t reported);

// Whether the system's query of a version block (`size` bytes read from a
// file) stays inside it. The query walks nodes by the lengths they claim: the
// root, and on the path to a string three levels of children. A block whose
// root claims more bytes than were read, whose nodes on those levels reach
// past their parent, or whose node names run on without a terminating zero
// would send the query, and the string conversion it does in place, past the
// buffer. Such a block is corrupt and gives no strings.
bool VersionBlockIsSound(const unsigned char* block, std::size_t size);
// The bytes the query of a 32-bit block may write to: it converts a string to
// ANSI behind the block, within twice the length the root claims.
std::size_t VersionBlockQueryRoom(const unsigned char* block, std::size_t size);
