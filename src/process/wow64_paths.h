// Which file the 64-bit program reads for a module of a 32-bit (WoW64)
// process. Pure code.
//
// A 32-bit process on 64-bit Windows holds 32-bit modules and a few 64-bit
// ones (ntdll.dll, wow64.dll, wow64win.dll, wow64cpu.dll). All of them may be
// named by paths in System32; for the 32-bit modules that path means the file
// of System32's 32-bit twin (SysWOW64), as the process itself is redirected.
// The 64-bit program is not redirected and must name that file itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Whether the module at `base` of a WoW64 process is a 32-bit one: its base
// is not among those of the process's 64-bit modules (`bases64`).
bool Is32BitModule(std::uint64_t base, const std::vector<std::uint64_t>& bases64);

// The file a module of a WoW64 process named `path` is: for a 32-bit module
// whose path lies inside `systemDir` (ASCII case ignored, a backslash after
// it), the same path inside `wow64Dir`; for a 64-bit module, or a path
// anywhere else, `path` itself. Empty folders change nothing.
std::string Wow64ModuleFile(const std::string& path, bool module32Bit, const std::string& systemDir,
                            const std::string& wow64Dir);
