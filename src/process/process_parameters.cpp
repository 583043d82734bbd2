#include "process/process_parameters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "process/native_api.h"
#include "process/peb_layout.h"
#include "process/process_api.h"
#include "text/system_text.h"

namespace {

constexpr ULONG kProcessBasicInformation = 0;
constexpr ULONG kProcessWow64Information = 26;

// PROCESS_BASIC_INFORMATION in the caller's width, and its 64-bit form as a
// 32-bit caller receives it from NtWow64QueryInformationProcess64.
struct BasicInformation {
    LONG exitStatus;
    void* pebBaseAddress;
    ULONG_PTR affinityMask;
    LONG basePriority;
    ULONG_PTR uniqueProcessId;
    ULONG_PTR inheritedFromUniqueProcessId;
};
struct BasicInformation64 {
    LONG exitStatus;
    ULONG pad;
    std::uint64_t pebBaseAddress;
    std::uint64_t affinityMask;
    LONG basePriority;
    ULONG pad2;
    std::uint64_t uniqueProcessId;
    std::uint64_t inheritedFromUniqueProcessId;
};
static_assert(sizeof(BasicInformation64) == 48, "PROCESS_BASIC_INFORMATION64");

// How the other process's memory is read: through ReadProcessMemory, or
// from a 32-bit caller into a 64-bit process through NtWow64ReadVirtualMemory64.
class RemoteMemory {
public:
    RemoteMemory(HANDLE process, bool wow64Reads64) : process_(process), wow64Reads64_(wow64Reads64) {}
    // Exactly `bytes` bytes at `address`, or false.
    bool Read(std::uint64_t address, void* buffer, std::size_t bytes) const {
        if (address == 0) return false;
        if (wow64Reads64_) {
            std::uint64_t read = 0;
            return sys::NtWow64ReadVirtualMemory64(process_, address, buffer, bytes, &read) == 0 && read == bytes;
        }
        if (address > static_cast<std::uint64_t>(~static_cast<std::uintptr_t>(0)) - bytes) return false;
        SIZE_T read = 0;
        return ReadProcessMemory(process_, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address)),
                                 buffer, bytes, &read) &&
               read == bytes;
    }

private:
    HANDLE process_;
    bool wow64Reads64_;
};

// The parameters block of the process whose PEB is at `peb`: its address,
// its flags, and its head: every field read here, and on to the end of the
// block's page (a page is readable whole or not at all), where the strings
// that follow the fields usually are. One read takes them with the fields.
constexpr std::uint64_t kPageBytes = 4096;

struct ParamsBlock {
    std::uint64_t address = 0;
    std::vector<unsigned char> head;
    std::uint32_t flags = 0;

    // The `bytes` bytes at `at` when the head holds them all, else null.
    const unsigned char* Holds(std::uint64_t at, std::size_t bytes) const {
        if (at < address || at - address > head.size() || head.size() - (at - address) < bytes) return nullptr;
        return head.data() + (at - address);
    }
};

bool ReadParamsBlock(const RemoteMemory& memory, std::uint64_t peb, const PebLayout& layout, ParamsBlock& block) {
    unsigned char pointer[8] = {};
    if (!memory.Read(peb + layout.processParameters, pointer, layout.pointerSize)) return false;
    block.address = ReadRemotePointer(pointer, sizeof pointer, 0, layout);
    if (block.address == 0) return false;  // not yet set up
    const std::uint64_t toPageEnd = kPageBytes - block.address % kPageBytes;
    block.head.assign(std::max<std::uint64_t>(layout.paramsBytes, toPageEnd), 0);
    if (!memory.Read(block.address, block.head.data(), block.head.size())) return false;
    const unsigned char* f = block.head.data() + layout.paramsFlags;
    block.flags = static_cast<std::uint32_t>(f[0]) | static_cast<std::uint32_t>(f[1]) << 8 |
                  static_cast<std::uint32_t>(f[2]) << 16 | static_cast<std::uint32_t>(f[3]) << 24;
    return true;
}

// The first `units` characters of a sound counted string, from the block's
// head where it holds them, else read; false when they cannot be read.
bool ReadCountedUnits(const RemoteMemory& memory, const ParamsBlock& block, const RemoteCountedString& s,
                      std::size_t units, wchar_t* out) {
    const std::uint64_t at = BufferAddress(s, block.address, block.flags);
    const std::size_t bytes = units * sizeof(wchar_t);
    if (const unsigned char* held = block.Holds(at, bytes)) {
        std::memcpy(out, held, bytes);
        return true;
    }
    return memory.Read(at, out, bytes);
}

// The characters of a counted string, in UTF-8; false when it is not sound or not readable.
bool ReadCountedText(const RemoteMemory& memory, const ParamsBlock& block, const RemoteCountedString& s,
                     std::string& text) {
    if (!IsSoundCountedString(s)) return false;
    text.clear();
    if (s.length == 0) return true;
    std::vector<wchar_t> chars(s.length / 2);
    if (!ReadCountedUnits(memory, block, s, chars.size(), chars.data())) return false;
    text = FromWide(chars.data(), static_cast<long long>(chars.size()));
    return true;
}

// Reads both texts from the PEB at `peb` of a process of the given width.
bool ReadFromPeb(const RemoteMemory& memory, std::uint64_t peb, bool is64, ProcessParameters& out) {
    const PebLayout& layout = PebLayoutFor(is64);
    ParamsBlock block;
    if (!ReadParamsBlock(memory, peb, layout, block)) return false;
    const RemoteCountedString commandLine =
        ReadRemoteCountedString(block.head.data(), block.head.size(), layout.commandLine, layout);
    const RemoteCountedString directory =
        ReadRemoteCountedString(block.head.data(), block.head.size(), layout.currentDirectory, layout);
    return ReadCountedText(memory, block, commandLine, out.commandLine) &&
           ReadCountedText(memory, block, directory, out.currentDirectory);
}

// The address of the process's PEB of this program's width, or 0.
std::uint64_t SameWidthPeb(HANDLE process) {
    BasicInformation info{};
    ULONG returned = 0;
    if (sys::NtQueryInformationProcess(process, kProcessBasicInformation, &info, sizeof info, &returned) != 0)
        return 0;
    return reinterpret_cast<std::uintptr_t>(info.pebBaseAddress);
}

bool ReadSameWidth(HANDLE process, ProcessParameters& out) {
    const std::uint64_t peb = SameWidthPeb(process);
    return peb != 0 && ReadFromPeb(RemoteMemory(process, false), peb, sizeof(void*) == 8, out);
}

}  // namespace

ProcessParameters ReadProcessParameters(HANDLE process) {
    ProcessParameters out;
    if (!sys::HasNtQueryInformationProcess()) return out;  // Unsupported
    out.result = ProcessParameters::Result::Refused;
    if (!process) return out;
    bool read = false;
#ifdef _WIN64
    // A 32-bit process keeps its own 32-bit block; its PEB32 address says so.
    ULONG_PTR peb32 = 0;
    ULONG returned = 0;
    if (sys::IsWow64(process) &&
        sys::NtQueryInformationProcess(process, kProcessWow64Information, &peb32, sizeof peb32, &returned) == 0 &&
        peb32 != 0)
        read = ReadFromPeb(RemoteMemory(process, false), peb32, false, out);
    else if (!sys::IsWow64(process))
        read = ReadSameWidth(process, out);
#else
    if (sys::RunsUnderWow64() && !sys::IsWow64(process)) {
        // A 64-bit process seen from the 32-bit program on 64-bit Windows.
        BasicInformation64 info{};
        ULONG returned = 0;
        if (sys::HasWow64Reads64() &&
            sys::NtWow64QueryInformationProcess64(process, kProcessBasicInformation, &info, sizeof info, &returned) == 0)
            read = ReadFromPeb(RemoteMemory(process, true), info.pebBaseAddress, true, out);
    } else {
        read = ReadSameWidth(process, out);
    }
#endif
    if (read) {
        out.result = ProcessParameters::Result::Read;
    } else {
        out.commandLine.clear();
        out.currentDirectory.clear();
    }
    return out;
}

bool ReadLoaderImagePath(HANDLE process, unsigned chars, std::string& path) {
    if (!process || chars == 0 || !sys::HasNtQueryInformationProcess()) return false;
#ifndef _WIN64
    if (sys::RunsUnderWow64() && !sys::IsWow64(process)) return false;  // beyond this program's view
#endif
    const std::uint64_t peb = SameWidthPeb(process);
    if (peb == 0) return false;
    const RemoteMemory memory(process, false);
    const PebLayout& layout = PebLayoutFor(sizeof(void*) == 8);
    ParamsBlock block;
    if (!ReadParamsBlock(memory, peb, layout, block)) return false;
    const RemoteCountedString image =
        ReadRemoteCountedString(block.head.data(), block.head.size(), layout.imagePathName, layout);
    if (!IsSoundCountedString(image) || image.length == 0) return false;
    const std::size_t units = std::min<std::size_t>(image.length / 2, chars - 1);
    std::vector<wchar_t> text(units + 1, L'\0');
    if (!ReadCountedUnits(memory, block, image, units, text.data())) return false;
    path = FromWide(text.data());
    return true;
}
