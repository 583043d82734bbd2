/*
 * Tests the fixed offsets and byte readers used to pull a process's parameters out of memory
 * copied from it. PebLayoutFor gives the offsets for a 32-bit or a 64-bit target;
 * ReadRemotePointer and ReadRemoteCountedString decode fields at those offsets from a copied
 * buffer, IsSoundCountedString checks a decoded string's lengths against its buffer, and
 * BufferAddress turns the buffer field into an address.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "process/peb_layout.h"

namespace {

TEST(PebLayout, OffsetsOfBothWidths) {
    // The documented layouts: PEB.ProcessParameters, then Flags,
    // CurrentDirectory.DosPath, ImagePathName and CommandLine of the parameters block.
    const PebLayout& l32 = PebLayoutFor(false);
    const PebLayout& l64 = PebLayoutFor(true);
    EXPECT_EQ(l32.pointerSize, 4u);
    EXPECT_EQ(l32.processParameters, 0x10u);
    EXPECT_EQ(l32.currentDirectory, 0x24u);
    EXPECT_EQ(l32.imagePathName, 0x38u);
    EXPECT_EQ(l32.commandLine, 0x40u);
    EXPECT_EQ(l64.pointerSize, 8u);
    EXPECT_EQ(l64.processParameters, 0x20u);
    EXPECT_EQ(l64.currentDirectory, 0x38u);
    EXPECT_EQ(l64.imagePathName, 0x60u);
    EXPECT_EQ(l64.commandLine, 0x70u);
    for (const PebLayout* l : {&l32, &l64}) {
        EXPECT_EQ(l->paramsFlags, 8u);
        // Each field read is a counted string two pointer widths long, so paramsBytes must reach
        // past the end of each one for a single copy of the block to hold them all.
        EXPECT_GE(l->paramsBytes, l->commandLine + 2 * l->pointerSize) << "the command line is read whole";
        EXPECT_GE(l->paramsBytes, l->currentDirectory + 2 * l->pointerSize);
        EXPECT_GE(l->paramsBytes, l->imagePathName + 2 * l->pointerSize);
    }
}

std::vector<unsigned char> Bytes(std::initializer_list<unsigned> values) {
    std::vector<unsigned char> out;
    for (unsigned v : values) out.push_back(static_cast<unsigned char>(v));
    return out;
}

TEST(PebLayout, ReadsPointersAndCountedStrings) {
    const PebLayout& l32 = PebLayoutFor(false);
    const PebLayout& l64 = PebLayoutFor(true);
    // 32-bit: length 0x0010, maximum 0x0012, buffer 0x00402000.
    std::vector<unsigned char> s32 = Bytes({0x10, 0x00, 0x12, 0x00, 0x00, 0x20, 0x40, 0x00});
    // The counted string is two little-endian 16-bit lengths followed by the buffer pointer.
    RemoteCountedString a = ReadRemoteCountedString(s32.data(), s32.size(), 0, l32);
    EXPECT_EQ(a.length, 0x10);
    EXPECT_EQ(a.maximumLength, 0x12);
    EXPECT_EQ(a.buffer, 0x402000u);
    // 64-bit: the buffer follows four bytes of padding.
    std::vector<unsigned char> s64 =
        Bytes({0x04, 0x00, 0x06, 0x00, 0xEE, 0xEE, 0xEE, 0xEE, 0x00, 0x10, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00});
    RemoteCountedString b = ReadRemoteCountedString(s64.data(), s64.size(), 0, l64);
    EXPECT_EQ(b.length, 4);
    EXPECT_EQ(b.maximumLength, 6);
    EXPECT_EQ(b.buffer, 0x100001000ull);
    EXPECT_EQ(ReadRemotePointer(s64.data(), s64.size(), 8, l64), 0x100001000ull);
    // With the 32-bit layout only four bytes are taken at offset 8, so the high half is dropped
    // and 0x1000 remains.
    EXPECT_EQ(ReadRemotePointer(s64.data(), s64.size(), 8, l32), 0x1000u);
    // Beyond what was read: nothing.
    EXPECT_EQ(ReadRemotePointer(s64.data(), s64.size(), 9, l64), 0u);
    EXPECT_EQ(ReadRemotePointer(s64.data(), s64.size(), 100, l32), 0u);
    // Fifteen bytes are one short of a 64-bit counted string, so the whole string reads as empty,
    // the lengths as well as the buffer.
    RemoteCountedString cut = ReadRemoteCountedString(s64.data(), 15, 0, l64);
    EXPECT_EQ(cut.length, 0);
    EXPECT_EQ(cut.buffer, 0u);
    EXPECT_EQ(ReadRemotePointer(nullptr, 0, 0, l32), 0u);
}

TEST(PebLayout, SoundStringsAndTheirAddresses) {
    struct Case {
        RemoteCountedString s;
        bool sound;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},            // empty, no buffer
        {{0, 2, 0x1000}, true},
        {{8, 10, 0x1000}, true},
        {{8, 8, 0x1000}, true},       // no room for a terminator is allowed
        {{9, 10, 0x1000}, false},     // half a character
        {{10, 8, 0x1000}, false},     // longer than its maximum
        {{8, 10, 0}, false},          // characters without a buffer
    };
    // A string is sound when its length is even, no more than its maximum, and nonzero only when
    // there is a buffer.
    for (const Case& c : cases)
        EXPECT_EQ(IsSoundCountedString(c.s), c.sound) << c.s.length << "/" << c.s.maximumLength << " @" << c.s.buffer;
    RemoteCountedString s{8, 10, 0x2A0};
    // The third argument is the block's Flags: with the lowest bit set the buffer is already an
    // address; otherwise it is an offset added to the block's base, so 0x10000 + 0x2A0 gives
    // 0x102A0.
    EXPECT_EQ(BufferAddress(s, 0x10000, 1), 0x2A0u) << "normalized: an address";
    EXPECT_EQ(BufferAddress(s, 0x10000, 0), 0x102A0u) << "not yet normalized: an offset into the block";
    EXPECT_EQ(BufferAddress(s, 0x10000, 0x4001), 0x2A0u);
}

}  // namespace
