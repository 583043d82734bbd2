#include "report/file_dialog.h"

#include <commctrl.h>

#include <cstddef>
#include <cstring>

#include "app/ui.h"
#include "report/filter_block.h"

namespace {

// The structure as Windows 95 and NT 4.0 know it, without the fields added later.
const DWORD kOpenFileNameSize = OPENFILENAME_SIZE_VERSION_400A;
#ifndef _WIN64
static_assert(offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR) == 76, "OPENFILENAMEA of Windows 95 and NT 4.0");
#endif

const DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXTENSIONDIFFERENT | OFN_PATHMUSTEXIST;
const DWORD kOpenFlags = kSaveFlags | OFN_FILEMUSTEXIST;
static_assert(kSaveFlags == 0xC06 && kOpenFlags == 0x1C06, "dialog flags");

// A text argument as the dialog takes it: an empty text is no text.
const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// GetOpenFileNameA or GetSaveFileNameA. comdlg32.dll (and the printing DLLs it
// brings in) is loaded the first time a dialog is wanted, not at start-up,
// and then stays loaded for the run; nullptr when it cannot be had.
using FileDialogFn = BOOL(WINAPI*)(OPENFILENAMEA*);
FileDialogFn FileDialogEntry(bool open) {
    static HMODULE comdlg = LoadLibraryA("comdlg32.dll");
    if (!comdlg) return nullptr;
    return reinterpret_cast<FileDialogFn>(
        reinterpret_cast<void*>(GetProcAddress(comdlg, open ? "GetOpenFileNameA" : "GetSaveFileNameA")));
}

}  // namespace

FileDialogRequest::FileDialogRequest(int mode, const std::string& title_, const std::string& defaultExtension_,
                                     const std::string& filter, int filterIndex,
                                     const std::string& initialDirectory_, bool multipleSelection, HWND owner)
    : open(mode == FileDialogOpen),
      filterBlock(BuildFilterBlock(filter)),
      title(title_),
      defaultExtension(defaultExtension_),
      initialDirectory(initialDirectory_) {
    std::memset(file, ' ', sizeof file - 1);
    file[sizeof file - 1] = '\0';
    std::memcpy(fileTitle, file, sizeof fileTitle);
    std::memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = kOpenFileNameSize;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filterBlock.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(filterIndex);
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = fileTitle;
    ofn.nMaxFileTitle = sizeof fileTitle;
    ofn.lpstrInitialDir = OrNull(initialDirectory);
    ofn.lpstrTitle = OrNull(title);
    ofn.Flags = (open ? kOpenFlags : kSaveFlags) | (multipleSelection ? OFN_ALLOWMULTISELECT : 0);
    ofn.lpstrDefExt = OrNull(defaultExtension);
}

std::string ShowFileDialog(int mode, const std::string& title, const std::string& defaultExtension,
                           const std::string& filter, int filterIndex, const std::string& initialDirectory,
                           bool multipleSelection) {
    FileDialogRequest request(mode, title, defaultExtension, filter, filterIndex, initialDirectory,
                              multipleSelection, ui.主窗口);
    FileDialogFn dialog = FileDialogEntry(request.open);
    if (!dialog || !dialog(&request.ofn)) return std::string();
    request.file[sizeof request.file - 1] = '\0';
    return std::string(request.file);
}
