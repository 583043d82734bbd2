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
    // 进程 = BD F8 B3 CC; ｜ = A3 FC; 的详细信息 = B5 C4 CF EA CF B8 D0 C5 CF A2
    EXPECT_EQ(ProcessHeaderText(0, "C:\\a.exe"),
              "\xBD\xF8\xB3\xCC" "1 \xA3\xFC C:\\a.exe \xA3\xFC \xB5\xC4\xCF\xEA\xCF\xB8\xD0\xC5\xCF\xA2");
    EXPECT_EQ(ProcessHeaderText(2, "x").substr(0, 6), "\xBD\xF8\xB3\xCC" "3 ");
    EXPECT_EQ(ProcessHeaderText(122, "").substr(4, 4), "123 ");
}

TEST(TerminatePromptText, PathBetweenAsciiQuotes) {
    // 要中止进程 = D2 AA D6 D0 D6 B9 BD F8 B3 CC; ， = A3 AC; 确定吗 = C8 B7 B6 A8 C2 F0; ？ = A3 BF
    EXPECT_EQ(TerminatePromptText("C:\\a b\\\"q\".exe"),
              "Tarnwick\xD2\xAA\xD6\xD0\xD6\xB9\xBD\xF8\xB3\xCC \"C:\\a b\\\"q\".exe\"\xA3\xAC\xC8\xB7\xB6\xA8\xC2\xF0\xA3\xBF");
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
        {"C:\\\xBD\xF8.exe", "c:\\\xBD\xF8.EXE", true},
        // two double-byte characters whose trail bytes differ only in ASCII case
        {"C:\\\x81" "A.exe", "C:\\\x81" "a.exe", false},
        {"\xC1", "\xE1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SamePathIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
}
