/*
 * Reads fields of a remote process's PEB and process parameters from byte copies. It uses one
 * offset table per pointer width, with bounds-checked little-endian reads of pointers and counted
 * strings, and resolves a string's buffer to an address in the target.
 */
#include "process/peb_layout.h"

namespace {

// PEB.ProcessParameters, then in RTL_USER_PROCESS_PARAMETERS: Flags,
// CurrentDirectory.DosPath, ImagePathName and CommandLine.
const PebLayout k32 = {4, 0x10, 0x08, 0x24, 0x38, 0x40, 0x48};
const PebLayout k64 = {8, 0x20, 0x08, 0x38, 0x60, 0x70, 0x80};

// Assembles from the last byte down, so the bytes {0x34, 0x12} with count 2 give 0x1234.
std::uint64_t ReadLittle(const unsigned char* bytes, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

const PebLayout& PebLayoutFor(bool is64) { return is64 ? k64 : k32; }

std::uint64_t ReadRemotePointer(const unsigned char* bytes, std::size_t size, std::size_t offset,
                                const PebLayout& layout) {
    // `offset > size` is tested first so that `size - offset` cannot wrap; a read that does not
    // fit gives 0.
    if (!bytes || offset > size || size - offset < layout.pointerSize) return 0;
    return ReadLittle(bytes + offset, layout.pointerSize);
}

RemoteCountedString ReadRemoteCountedString(const unsigned char* bytes, std::size_t size, std::size_t offset,
                                            const PebLayout& layout) {
    RemoteCountedString s;
    // Two 16-bit counts, then the buffer pointer at the pointer's alignment.
    const std::size_t bufferAt = offset + layout.pointerSize;
    // The whole record, counts plus pointer, must fit; otherwise a zeroed string is returned.
    if (!bytes || offset > size || size - offset < layout.pointerSize * 2) return s;
    s.length = static_cast<std::uint16_t>(ReadLittle(bytes + offset, 2));
    s.maximumLength = static_cast<std::uint16_t>(ReadLittle(bytes + offset + 2, 2));
    s.buffer = ReadLittle(bytes + bufferAt, layout.pointerSize);
    return s;
}

// Requires an even length no larger than the maximum, and a nonzero buffer unless the string is
// empty.
bool IsSoundCountedString(const RemoteCountedString& s) {
    if (s.length % 2 != 0 || s.length > s.maximumLength) return false;
    return s.length == 0 || s.buffer != 0;
}

std::uint64_t BufferAddress(const RemoteCountedString& s, std::uint64_t paramsAddress, std::uint32_t paramsFlags) {
    // With bit 0 of the flags set the buffer is already an address; otherwise it is an offset, so
    // buffer 0x40 with parameters at 0x10000 gives 0x10040.
    if (paramsFlags & 1u) return s.buffer;
    return s.buffer + paramsAddress;
}
