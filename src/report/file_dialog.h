// The common Open and Save As dialogs in one call.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <string>

// Dialog kinds of ShowFileDialog: 1 opens a file, any other value saves.
constexpr int FileDialogOpen = 1;
constexpr int FileDialogSaveAs = 2;

// Shows the dialog modally over the main window and returns the chosen full
// path, or an empty text when the user cancels or the dialog fails.
// filter: description and pattern pairs joined by "|" (empty: all files);
// filterIndex as nFilterIndex (0 or 1: the first pair); an empty initial
// directory leaves the folder to Windows; defaultExtension has no dot.
// `chosenFilter`, when given, receives the filter pair the user left selected
// (1 for the first), as the dialog reports it in nFilterIndex.
std::string ShowFileDialog(int mode, const std::string& title, const std::string& defaultExtension,
                           const std::string& filter, int filterIndex, const std::string& initialDirectory,
                           bool multipleSelection, int* chosenFilter = nullptr);

// One dialog's OPENFILENAME with the buffers it points into, filled as
// ShowFileDialog hands it to the system: the wide form on the NT family, the
// ANSI form on the 9x family. The two forms' structures differ only in the
// type of their text pointers: `ofn` is the wide one, and on the 9x family its
// text pointers point at ANSI texts and it goes to the ANSI function. It
// cannot be copied: the structure points into the object itself.
struct FileDialogRequest {
    FileDialogRequest(int mode, const std::string& title, const std::string& defaultExtension,
                      const std::string& filter, int filterIndex, const std::string& initialDirectory,
                      bool multipleSelection, HWND owner);
    FileDialogRequest(const FileDialogRequest&) = delete;
    FileDialogRequest& operator=(const FileDialogRequest&) = delete;

    // The chosen path, read from the file buffer up to its first NUL.
    std::string ChosenPath() const;

    bool open;                  // GetOpenFileName rather than GetSaveFileName
    bool wide;                  // the NT family's wide form
    // The texts in the family's form (UTF-16 units or ANSI bytes, in a
    // wstring or a string): the filter block ("|" pieces NUL-separated,
    // ending in two NULs), title, default extension, initial directory.
    std::wstring filterW, titleW, defaultExtensionW, initialDirectoryW;
    std::string filterA, titleA, defaultExtensionA, initialDirectoryA;
    std::wstring fileW, fileTitleW;  // 255 spaces when the dialog opens; the chosen path
    std::string fileA, fileTitleA;   // (the file title is not used)
    OPENFILENAMEW ofn;
};
