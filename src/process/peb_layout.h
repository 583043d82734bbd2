// Where another process keeps its command line, current directory and image
// path: the
// offsets in its process environment block (PEB) and in the process
// parameters block it points to, for 32-bit and for 64-bit processes, and the
// checks that a counted string read from there is sound. Pure code.
#pragma once
#include <cstddef>
#include <cstdint>

struct PebLayout {
    unsigned pointerSize;         // 4 or 8
    unsigned processParameters;   // PEB: pointer to the parameters block
    unsigned paramsFlags;         // parameters: flags (bit 0: pointers normalized)
    unsigned currentDirectory;    // parameters: CurrentDirectory.DosPath (a counted string)
    unsigned imagePathName;       // parameters: ImagePathName (a counted string)
    unsigned commandLine;         // parameters: CommandLine (a counted string)
    unsigned paramsBytes;         // how much of the parameters block holds all of these
};

// The layout of a 32-bit or a 64-bit process.
const PebLayout& PebLayoutFor(bool is64);

// A counted UTF-16 string (UNICODE_STRING) as another process holds it.
struct RemoteCountedString {
    std::uint16_t length = 0;          // bytes, without a terminator
    std::uint16_t maximumLength = 0;   // bytes
    std::uint64_t buffer = 0;          // address (or offset, see BufferAddress)
};

// Reads a pointer of the layout's size at `offset` of `bytes` (little-endian);
// 0 when it lies beyond `size`.
std::uint64_t ReadRemotePointer(const unsigned char* bytes, std::size_t size, std::size_t offset,
                                const PebLayout& layout);
// Reads a counted string at `offset`; all zero when it lies beyond `size`.
RemoteCountedString ReadRemoteCountedString(const unsigned char* bytes, std::size_t size, std::size_t offset,
                                            const PebLayout& layout);

// A string worth reading: an even length no larger than its maximum, and a
// buffer when it is not empty. An empty string is sound.
bool IsSoundCountedString(const RemoteCountedString& s);

// The address of a string's characters. Before the process has normalized its
// parameters block (flags bit 0 clear), the buffers hold offsets from the
// start of that block.
std::uint64_t BufferAddress(const RemoteCountedString& s, std::uint64_t paramsAddress, std::uint32_t paramsFlags);
