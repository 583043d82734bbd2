#include "process/process_image.h"

#include <cstring>

#include "process/process_api.h"
#include "process/protected_names.h"

namespace {

// A name buffer of 255 characters and room for a closing NUL after them.
constexpr DWORD kNameChars = 255;
constexpr int kModuleSlots = 255;
// QueryFullProcessImageNameA fails rather than cut a path; this holds any.
constexpr DWORD kFullNameChars = 32768;

// The test seam: one process id and the step refused for it.
DWORD refusedId = 0;
RefusedRead refusedStep = RefusedRead::Nothing;

bool Refused(DWORD processId, RefusedRead step) {
    return refusedId != 0 && processId == refusedId && refusedStep == step;
}

// The long form of a path, in place, kept only when it was converted whole.
void ToLongForm(HANDLE process, std::string& name) {
    std::string longName;
    DWORD n;
    {
        sys::FsRedirectionOff own(process);  // the process's own file, not its 32-bit twin
        n = sys::LongPathName(name, kNameChars, longName);
    }
    if (n > 0 && n < kNameChars) name = longName;
}

// The classic read: the file name of the first module. False when the
// modules cannot be listed; `nameRead` false leaves the 255 spaces.
bool ReadFirstModuleName(DWORD processId, HANDLE process, std::string& path, bool& nameRead) {
    HMODULE modules[kModuleSlots] = {};
#ifndef _WIN64
    static_assert(sizeof modules == 1020, "255 module handles of 32-bit Windows");
#endif
    if (!ReadProcessModules(processId, process, modules, sizeof modules, false)) return false;
    std::string name(kNameChars, ' ');
    nameRead = !Refused(processId, RefusedRead::NameRead) && sys::ModuleFileName(process, modules[0], kNameChars, name);
    ToLongForm(process, name);
    path = name;
    return true;
}

// The path that QueryFullProcessImageName gives, in the list's form: its
// long form, then its first 254 characters (a character is not split).
bool ReadFullImageName(DWORD processId, HANDLE process, std::string& path) {
    if (Refused(processId, RefusedRead::NameRead)) return false;
    std::string full;
    DWORD size = sys::FullProcessImageName(process, kFullNameChars, full);
    if (size == 0) return false;
    if (size < kNameChars) ToLongForm(process, full);
    path = sys::CutToSystemLength(full, kNameChars - 1);
    return !path.empty();
}

}  // namespace

HANDLE OpenProcessForReading(DWORD processId) {
    if (Refused(processId, RefusedRead::ClassicOpen)) return nullptr;
    return OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
}

bool ReadProcessModules(DWORD processId, HANDLE process, HMODULE* modules, DWORD bytes, bool allModules) {
    if (Refused(processId, RefusedRead::ModuleRead)) return false;
    DWORD needed = 0;
    return (allModules ? sys::EnumAllProcessModules(process, modules, bytes, &needed)
                       : sys::EnumProcessModules(process, modules, bytes, &needed)) != FALSE;
}

bool OpenProcessImage(DWORD processId, DWORD extraRights, ProcessImage& image) {
    CloseProcessImage(image);
    const DWORD classicRights = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | extraRights;
    if (!Refused(processId, RefusedRead::ClassicOpen)) image.handle.reset(OpenProcess(classicRights, FALSE, processId));
    if (image.handle.valid()) {
        bool modules = ReadFirstModuleName(processId, image.handle.get(), image.path, image.nameRead);
        if (modules && image.nameRead) return true;
        if (sys::HasQueryFullProcessImageName() && ReadFullImageName(processId, image.handle.get(), image.path)) {
            image.nameRead = true;
            return true;
        }
        // Modules listed, name unreadable every way: the row shows the spaces.
        if (modules) return true;
        CloseProcessImage(image);
        return false;
    }
    if (!sys::HasQueryFullProcessImageName()) return false;
    image.handle.reset(OpenProcess(sys::kProcessQueryLimited | extraRights, FALSE, processId));
    if (!image.handle.valid()) return false;
    image.limited = true;
    if (ReadFullImageName(processId, image.handle.get(), image.path)) {
        image.nameRead = true;
        return true;
    }
    CloseProcessImage(image);
    return false;
}

void CloseProcessImage(ProcessImage& image) {
    image.handle.reset();
    image.path.clear();
    image.nameRead = false;
    image.limited = false;
}

std::string UnreadableImageName() { return std::string(kNameChars, ' '); }

bool IsSameProcessImage(const std::string& rowPath, const ProcessImage& now) {
    if (now.nameRead) return SamePathIgnoringCase(now.path, rowPath);
    return rowPath == UnreadableImageName();
}

void RefuseProcessReadForTest(DWORD processId, RefusedRead step) {
    refusedId = step == RefusedRead::Nothing ? 0 : processId;
    refusedStep = step;
}
