/*
 * Checks how a module of a WoW64 process is mapped to the file on disk: Wow64ModuleFile moves a
 * path under the System32 folder to the SysWOW64 twin, but only for a 32-bit module, and
 * Is32BitModule decides 32-bitness by the module's base not being in the list of 64-bit bases.
 * Both folders are passed in, so the tests need no system queries.
 */
#include <gtest/gtest.h>

#include "process/wow64_paths.h"

// Only a 32-bit module named inside System32 is read from SysWOW64: the
// 64-bit modules of a WoW64 process (ntdll.dll, wow64*.dll) are the files
// their System32 paths name.
TEST(Wow64ModuleFile, OnlyThe32BitModulesOfSystem32MoveToItsTwin) {
    const std::string system = "C:\\Windows\\system32";
    const std::string twin = "C:\\Windows\\SysWOW64";
    struct Case {
        const char* what;
        const char* path;
        bool module32Bit;
        const char* file;
    };
    const Case cases[] = {
        {"32-bit kernel32", "C:\\Windows\\system32\\kernel32.dll", true, "C:\\Windows\\SysWOW64\\kernel32.dll"},
        {"32-bit ntdll", "C:\\Windows\\system32\\ntdll.dll", true, "C:\\Windows\\SysWOW64\\ntdll.dll"},
        {"64-bit ntdll", "C:\\Windows\\system32\\ntdll.dll", false, "C:\\Windows\\system32\\ntdll.dll"},
        {"64-bit wow64.dll", "C:\\Windows\\system32\\wow64.dll", false, "C:\\Windows\\system32\\wow64.dll"},
        {"64-bit wow64win.dll", "C:\\Windows\\System32\\wow64win.dll", false, "C:\\Windows\\System32\\wow64win.dll"},
        {"64-bit wow64cpu.dll", "C:\\Windows\\system32\\wow64cpu.dll", false, "C:\\Windows\\system32\\wow64cpu.dll"},
        {"ASCII case ignored", "c:\\WINDOWS\\SYSTEM32\\user32.dll", true, "C:\\Windows\\SysWOW64\\user32.dll"},
        {"a subfolder", "C:\\Windows\\system32\\wbem\\x.dll", true, "C:\\Windows\\SysWOW64\\wbem\\x.dll"},
        {"already SysWOW64", "C:\\Windows\\SysWOW64\\kernel32.dll", true, "C:\\Windows\\SysWOW64\\kernel32.dll"},
        {"elsewhere", "C:\\Program Files (x86)\\app\\a.dll", true, "C:\\Program Files (x86)\\app\\a.dll"},
        {"a longer folder name", "C:\\Windows\\system32x\\a.dll", true, "C:\\Windows\\system32x\\a.dll"},
        {"the folder itself", "C:\\Windows\\system32", true, "C:\\Windows\\system32"},
        {"the folder and a backslash", "C:\\Windows\\system32\\", true, "C:\\Windows\\SysWOW64\\"},
        {"shorter than the folder", "C:\\Windows", true, "C:\\Windows"},
        {"empty", "", true, ""},
        {"a double-byte name", "C:\\Windows\\system32\\说明.dll", true, "C:\\Windows\\SysWOW64\\说明.dll"},
    };
    for (const Case& c : cases) EXPECT_EQ(Wow64ModuleFile(c.path, c.module32Bit, system, twin), c.file) << c.what;
}

TEST(Wow64ModuleFile, WithoutTheFoldersNothingMoves) {
    const std::string path = "C:\\Windows\\system32\\kernel32.dll";
    // An empty system folder or an empty twin leaves every path as it is.
    EXPECT_EQ(Wow64ModuleFile(path, true, "", "C:\\Windows\\SysWOW64"), path);
    EXPECT_EQ(Wow64ModuleFile(path, true, "C:\\Windows\\system32", ""), path);
}

// ntdll.dll and the wow64 DLLs are the modules LIST_MODULES_64BIT lists; every
// other module of the process is a 32-bit one.
TEST(Is32BitModule, EveryModuleNotInThe64BitList) {
    // Bases of the 64-bit modules; the cases below probe them exactly.
    const std::vector<std::uint64_t> bases64 = {0x7FFE12340000ull, 0x6B000000ull, 0x6B100000ull};
    struct Case {
        std::uint64_t base;
        bool module32Bit;
    };
    // The match is on the exact base: 0x10000 above a listed base is a different, 32-bit module.
    const Case cases[] = {
        {0x7FFE12340000ull, false}, {0x6B000000ull, false}, {0x6B100000ull, false},
        {0x77000000ull, true},      {0x00400000ull, true},  {0x6B000000ull + 0x10000, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Is32BitModule(c.base, bases64), c.module32Bit) << std::hex << c.base;
    EXPECT_TRUE(Is32BitModule(0x77000000ull, {})) << "no 64-bit module known";
}
