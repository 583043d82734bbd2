#include "process/wow64_paths.h"

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `path` starts with the folder `dir` and a backslash.
bool LiesInside(const std::string& path, const std::string& dir) {
    if (dir.empty() || path.size() <= dir.size() || path[dir.size()] != '\\') return false;
    for (std::string::size_type i = 0; i < dir.size(); ++i)
        if (LowerAscii(path[i]) != LowerAscii(dir[i])) return false;
    return true;
}

}  // namespace

bool Is32BitModule(std::uint64_t base, const std::vector<std::uint64_t>& bases64) {
    for (std::uint64_t b : bases64)
        if (b == base) return false;
    return true;
}

std::string Wow64ModuleFile(const std::string& path, bool module32Bit, const std::string& systemDir,
                            const std::string& wow64Dir) {
    if (!module32Bit || wow64Dir.empty() || !LiesInside(path, systemDir)) return path;
    return wow64Dir + path.substr(systemDir.size());
}
