#include "report/file_dialog.h"

#include <commctrl.h>

#include <cstddef>
#include <cstring>

#include "app/ui.h"
#include "report/filter_block.h"
#include "text/system_text.h"

namespace {

// The structure as Windows 95 and NT 4.0 know it, without the fields added later.
const DWORD kOpenFileNameSize = OPENFILENAME_SIZE_VERSION_400A;
#ifndef _WIN64
static_assert(offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR) == 76, "OPENFILENAMEA of Windows 95 and NT 4.0");
#endif
static_assert(sizeof(OPENFILENAMEA) == sizeof(OPENFILENAMEW) && offsetof(OPENFILENAMEA, lpstrFile) == offsetof(OPENFILENAMEW, lpstrFile) && offsetof(OPENFILENAMEA, lpstrDefExt) == offsetof(OPENFILENAMEW, lpstrDefExt),
              "the two forms differ only in their text pointers");
#if 0
#endif

const DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXTENSIONDIFFERENT | OFN_PATHMUSTEXIST;
const DWORD kOpenFlags = kSaveFlags | OFN_FILEMUSTEXIST;
static_assert(kSaveFlags == 0xC06 && kOpenFlags == 0x1C06, "dialog flags");

// GetOpenFileName or GetSaveFileName, in the family's form. comdlg32.dll (and
// the printing DLLs it brings in) is loaded the first time a dialog is wanted,
// not at start-up, and then stays loaded for the run; nullptr when it cannot
// be had.
using FileDialogFn = BOOL(WINAPI*)(OPENFILENAMEW*);
FileDialogFn FileDialogEntry(bool open, bool wide) {
    static HMODULE comdlg = LoadLibraryA("comdlg32.dll");
    if (!comdlg) return nullptr;
    const char* name = open ? (wide ? "GetOpenFileNameW" : "GetOpenFileNameA")
                            : (wide ? "GetSaveFileNameW" : "GetSaveFileNameA");
    // The ANSI function takes the same structure with ANSI text pointers.
    return reinterpret_cast<FileDialogFn>(reinterpret_cast<void*>(GetProcAddress(comdlg, name)));
}

// A text argument as the dialog takes it: an empty text is no text.
LPCWSTR OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }
LPCWSTR OrNull(const std::string& text) { return text.empty() ? nullptr : reinterpret_cast<LPCWSTR>(text.c_str()); }

}  // namespace

FileDialogRequest::FileDialogRequest(int mode, const std::string& title_, const std::string& defaultExtension_,
                                     const std::string& filter, int filterIndex,
                                     const std::string& initialDirectory_, bool multipleSelection, HWND owner)
    : open(mode == FileDialogOpen), wide(SystemTakesWide()) {
    // The block is built from the UTF-8 text, then converted whole, NULs and all.
    const std::string block = BuildFilterBlock(filter);
    std::memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = kOpenFileNameSize;
    ofn.hwndOwner = owner;
    if (wide) {
        filterW = ToWide(block);
        titleW = ToWide(title_);
        defaultExtensionW = ToWide(defaultExtension_);
        initialDirectoryW = ToWide(initialDirectory_);
        fileW.assign(255, L' ');
        fileW.push_back(L'\0');
        fileTitleW = fileW;
        ofn.lpstrFilter = filterW.c_str();
        ofn.lpstrFile = &fileW[0];
        ofn.lpstrFileTitle = &fileTitleW[0];
        ofn.lpstrInitialDir = OrNull(initialDirectoryW);
        ofn.lpstrTitle = OrNull(titleW);
        ofn.lpstrDefExt = OrNull(defaultExtensionW);
    } else {
        filterA = ToAnsi(block);
        titleA = ToAnsi(title_);
        defaultExtensionA = ToAnsi(defaultExtension_);
        initialDirectoryA = ToAnsi(initialDirectory_);
        fileA.assign(255, ' ');
        fileA.push_back('\0');
        fileTitleA = fileA;
        ofn.lpstrFilter = reinterpret_cast<LPCWSTR>(filterA.c_str());
        ofn.lpstrFile = reinterpret_cast<LPWSTR>(&fileA[0]);
        ofn.lpstrFileTitle = reinterpret_cast<LPWSTR>(&fileTitleA[0]);
        ofn.lpstrInitialDir = OrNull(initialDirectoryA);
        ofn.lpstrTitle = OrNull(titleA);
        ofn.lpstrDefExt = OrNull(defaultExtensionA);
    }
    ofn.nFilterIndex = static_cast<DWORD>(filterIndex);
    ofn.nMaxFile = 256;
    ofn.nMaxFileTitle = 256;
    ofn.Flags = (open ? kOpenFlags : kSaveFlags) | (multipleSelection ? OFN_ALLOWMULTISELECT : 0);
}

std::string FileDialogRequest::ChosenPath() const {
    if (wide) return FromWide(fileW.c_str());
    return FromAnsi(fileA.c_str());
}

std::string ShowFileDialog(int mode, const std::string& title, const std::string& defaultExtension,
                           const std::string& filter, int filterIndex, const std::string& initialDirectory,
                           bool multipleSelection, int* chosenFilter) {
    FileDialogRequest request(mode, title, defaultExtension, filter, filterIndex, initialDirectory,
                              multipleSelection, ui.主窗口);
    FileDialogFn dialog = FileDialogEntry(request.open, request.wide);
    if (!dialog || !dialog(&request.ofn)) return std::string();
    if (chosenFilter) *chosenFilter = static_cast<int>(request.ofn.nFilterIndex);
    return request.ChosenPath();
}
