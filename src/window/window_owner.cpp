#include "window/window_owner.h"

#include "text/system_text.h"

#include <algorithm>
#include <cstdint>

#include "app/os_family.h"
#include "app/toolkit.h"
#include "process/process_api.h"
#include "process/process_image.h"
#include "window/window_text.h"

namespace {

// A nesting deeper than any real window hierarchy is not followed further.
constexpr int kMaxDepth = 512;

// The executable of a process as its Tool Help entry names it (the 9x family).
std::string ToolHelpName(DWORD processId) {
    HandleGuard snapshot(sys::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return std::string();
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = sys::Process32First(snapshot.get(), &entry); more;
         more = sys::Process32Next(snapshot.get(), &entry)) {
        if (entry.th32ProcessID != processId) continue;
        const char* exe = entry.szExeFile;
        // Tool Help of the 9x family: the ANSI code page's bytes.
        return FromAnsi(std::string(exe, std::find(exe, exe + sizeof entry.szExeFile, '\0')));
    }
    return std::string();
}

// The executable of a process as the process list reads it (the NT family).
std::string ImageName(DWORD processId) {
    ProcessImage image;
    if (!OpenProcessImage(processId, 0, image) || !image.nameRead) return std::string();
    return image.path;
}

}  // namespace

HWND TopLevelWindowOf(HWND w) {
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        if (!(GetWindowLongA(w, GWL_STYLE) & WS_CHILD)) break;
        HWND parent = GetParent(w);
        if (!parent) break;
        w = parent;
    }
    return w;
}

std::string OwnerProcessTextOf(HWND window) {
    DWORD processId = 0;
    if (!window || !GetWindowThreadProcessId(window, &processId) || processId == 0) return std::string();
    const bool nt = IsNtFamily();
    return OwnerProcessText(nt ? ImageName(processId) : ToolHelpName(processId), static_cast<std::uint32_t>(processId),
                            nt);
}
