#include "process/protected_names.h"

#include <cstddef>

#include "text/format.h"

const char protectedNames[] =
    "system process|alg.exe|csrss.exe|ddhelp.exe|dllhost.exe|inetinfo.exe|internat.exe|kernel32.dll|"
    "lsass.exe|mdm.exe|mmtask.tsk|mprexe.exe|msgsrv32.exe|mstask.exe|regsvc.exe|rpcss.exe|services.exe|"
    "smss.exe|snmp.exe|spool32.exe|spoolsv.exe|stisvc.exe|svchost.exe|system|systray.exe|taskmon.exe|"
    "tcpsvcs.exe|winlogon.exe|winmgmt.exe|wmiexe.exe";
static_assert(sizeof protectedNames - 1 == 336, "the protected text is 336 characters");

const char kTerminatePromptTitle[] = "Tarnwick";

namespace {

// Only the 26 ASCII capitals change; every other byte stays.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool IsProtectedProcess(const std::string& path) {
    std::size_t slash = path.rfind('\\');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string text(protectedNames);
    if (name.size() > text.size()) return false;
    for (std::size_t start = 0; start + name.size() <= text.size(); ++start) {
        std::size_t i = 0;
        while (i < name.size() && FoldAscii(name[i]) == FoldAscii(text[start + i])) ++i;
        if (i == name.size()) return true;
    }
    return false;
}

std::string ProcessHeaderText(int rowIndex, const std::string& path) {
    return "进程" + FormatDecimal(static_cast<long long>(rowIndex) + 1) + " ｜ " + path + " ｜ 的详细信息";
}

std::string TerminatePromptText(const std::string& path) { return "Tarnwick要中止进程 \"" + path + "\"，确定吗？"; }

bool SamePathIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // UTF-8: no byte of a character beyond ASCII is an ASCII letter.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}
