#include "process/process_image.h"

#include <cstring>

#include "process/process_api.h"
#include "process/process_parameters.h"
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
void ToLongForm(HANDLE process, std::string& name, LongForms* forms) {
    const bool beyond = sys::IsBeyondWow64(process);
    // The same text names another file for a process beyond WoW64 (System32 not redirected).
    const std::string key = forms ? (beyond ? "64|" : "|") + name : std::string();
    if (const std::string* known = forms ? forms->Find(key) : nullptr) {
        name = *known;
        return;
    }
    std::string longName;
    DWORD n;
    {
        sys::FsRedirectionOff own(beyond);  // the process's own file, not its 32-bit twin
        n = sys::LongPathName(name, kNameChars, longName);
    }
    if (n > 0 && n < kNameChars) name = longName;
    if (forms) forms->Keep(key, name);
}

// Where the system has QueryFullProcessImageName (Vista on): the name the
// loader gave the first module, from the process parameters block. Older
// systems keep the module walk, which decides there whether a process is listed.
bool ReadLoaderName(DWORD processId, HANDLE process, std::string& path, LongForms* forms) {
    if (!sys::HasQueryFullProcessImageName()) return false;
    // A refused module read stands for memory that cannot be read at all.
    if (Refused(processId, RefusedRead::ModuleRead) || Refused(processId, RefusedRead::NameRead)) return false;
    std::string name;
    if (!ReadLoaderImagePath(process, kNameChars, name)) return false;
    ToLongForm(process, name, forms);
    path = name;
    return true;
}

// The classic read: the file name of the first module. False when the
// modules cannot be listed; `nameRead` false leaves the 255 spaces.
bool ReadFirstModuleName(DWORD processId, HANDLE process, std::string& path, bool& nameRead, LongForms* forms) {
    HMODULE modules[kModuleSlots] = {};
#ifndef _WIN64
    static_assert(sizeof modules == 1020, "255 module handles of 32-bit Windows");
#endif
    if (!ReadProcessModules(processId, process, modules, sizeof modules, false)) return false;
    std::string name(kNameChars, ' ');
    nameRead = !Refused(processId, RefusedRead::NameRead) && sys::ModuleFileName(process, modules[0], kNameChars, name);
    ToLongForm(process, name, forms);
    path = name;
    return true;
}

// The path that QueryFullProcessImageName gives, in the list's form: its
// long form, then its first 254 characters (a character is not split).
bool ReadFullImageName(DWORD processId, HANDLE process, std::string& path, LongForms* forms) {
    if (Refused(processId, RefusedRead::NameRead)) return false;
    std::string full;
    DWORD size = sys::FullProcessImageName(process, kFullNameChars, full);
    if (size == 0) return false;
    if (size < kNameChars) ToLongForm(process, full, forms);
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

const std::string* LongForms::Find(const std::string& key) const {
    auto it = forms_.find(key);
    return it == forms_.end() ? nullptr : &it->second;
}

bool OpenProcessImage(DWORD processId, DWORD extraRights, ProcessImage& image, LongForms* forms) {
    CloseProcessImage(image);
    const DWORD classicRights = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | extraRights;
    if (!Refused(processId, RefusedRead::ClassicOpen)) image.handle.reset(OpenProcess(classicRights, FALSE, processId));
    if (image.handle.valid()) {
        if (ReadLoaderName(processId, image.handle.get(), image.path, forms)) {
            image.nameRead = true;
            return true;
        }
        bool modules = ReadFirstModuleName(processId, image.handle.get(), image.path, image.nameRead, forms);
        if (modules && image.nameRead) return true;
        if (sys::HasQueryFullProcessImageName() && ReadFullImageName(processId, image.handle.get(), image.path, forms)) {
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
    if (ReadFullImageName(processId, image.handle.get(), image.path, forms)) {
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
