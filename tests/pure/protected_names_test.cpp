#include <gtest/gtest.h>

#include <cstring>

#include "process/protected_names.h"

TEST(ProtectedNames, TextIsTheFixedText) {
    EXPECT_EQ(std::strlen(protectedNames), 336u);
    EXPECT_EQ(std::string(protectedNames).substr(0, 22), "system process|alg.exe");
    EXPECT_EQ(std::string(protectedNames).substr(336 - 11), "|wmiexe.exe");
}

TEST(IsProtectedProcess, SubstringOfTheProtectedTextIgnoringAsciiCase) {
    struct Case {
        const char* path;
        bool protectedName;
    };
    const Case cases[] = {
        {"C:\\WINDOWS\\system32\\SVCHOST.EXE", true},
        {"C:\\WINDOWS\\system32\\svchost.exe", true},
        {"C:\\x\\host.exe", true},       // inside dllhost.exe and svchost.exe
        {"C:\\x\\task.exe", true},       // inside mstask.exe
        {"C:\\x\\mon.exe", true},        // inside taskmon.exe
        {"C:\\x\\Kernel32.DLL", true},
        {"C:\\x\\system", true},
        {"C:\\x\\exe|csrss.exe", true},  // spans two names: still a substring
        {"C:\\x\\system.exe", false},
        {"C:\\WINDOWS\\explorer.exe", false},
        {"C:\\WINDOWS\\system32\\taskmgr.exe", false},
        {"C:\\x\\svchost.exe ", false},  // a trailing space is part of the name
        {"C:\\svchost.exe\\notepad.exe", false},  // only the text after the last backslash counts
        {"SVCHOST.EXE", true},           // no backslash: the whole path is the name
        {"explorer.exe", false},
        {"c:svchost.exe", false},        // no backslash: "c:" is part of the name
        {"C:\\x\\", true},               // an empty name is in every text
        {"", true},
        // GBK: 进程.exe, and a trail byte that is an ASCII capital (0x81 0x53) before ".exe"
        {"C:\\x\\\xBD\xF8\xB3\xCC.exe", false},
        {"C:\\x\\\x81S.exe", false},
        {"\xB3\xCC", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsProtectedProcess(c.path), c.protectedName) << c.path;
}

TEST(IsProtectedProcess, FoldsOnlyAsciiCapitals) {
    // 0xC1 would be "a" with 0x20 added as a Latin-1 fold; here it stays what it is.
    EXPECT_FALSE(IsProtectedProcess("\xC1LG.EXE"));
    EXPECT_TRUE(IsProtectedProcess("ALG.EXE"));
}

TEST(ProcessHeaderText, NumberPathAndFullWidthBars) {
    // 进程 = E8 BF 9B E7 A8 8B; ｜ (U+FF5C) = EF BD 9C; 的详细信息 in UTF-8.
    EXPECT_EQ(ProcessHeaderText(0, "C:\\a.exe"),
              "\xE8\xBF\x9B\xE7\xA8\x8B" "1 \xEF\xBD\x9C C:\\a.exe \xEF\xBD\x9C "
              "\xE7\x9A\x84\xE8\xAF\xA6\xE7\xBB\x86\xE4\xBF\xA1\xE6\x81\xAF");
    EXPECT_EQ(ProcessHeaderText(2, "x").substr(0, 8), "\xE8\xBF\x9B\xE7\xA8\x8B" "3 ");
    EXPECT_EQ(ProcessHeaderText(122, "").substr(6, 4), "123 ");
}

TEST(TerminatePromptText, PathBetweenAsciiQuotes) {
    // 要中止进程, then ， (U+FF0C), 确定吗 and ？ (U+FF1F), full width, in UTF-8.
    EXPECT_EQ(TerminatePromptText("C:\\a b\\\"q\".exe"),
              "Tarnwick\xE8\xA6\x81\xE4\xB8\xAD\xE6\xAD\xA2\xE8\xBF\x9B\xE7\xA8\x8B \"C:\\a b\\\"q\".exe\""
              "\xEF\xBC\x8C\xE7\xA1\xAE\xE5\xAE\x9A\xE5\x90\x97\xEF\xBC\x9F");
    EXPECT_STREQ(kTerminatePromptTitle, "Tarnwick");
}

TEST(SamePathIgnoringCase, AsciiCaseOnlyAndWholeCharacters) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"C:\\Windows\\Notepad.EXE", "c:\\windows\\notepad.exe", true},
        {"C:\\a.exe", "C:\\a.exe ", false},
        {"C:\\a.exe", "C:\\b.exe", false},
        {"", "", true},
        {"C:\\进程.exe", "c:\\进程.EXE", true},
        // an ASCII letter right after a three-byte character is still a letter
        {"C:\\表A.exe", "c:\\表a.exe", true},
        {"C:\\表.exe", "C:\\衣.exe", false},
        // only ASCII letters fold: П and п differ
        {"C:\\П.exe", "C:\\п.exe", false},
        {"C:\\\xF0\x9F\x98\x80.exe", "C:\\\xF0\x9F\x98\x81.exe", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SamePathIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
}
