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
std::string ShowFileDialog(int mode, const std::string& title, const std::string& defaultExtension,
                           const std::string& filter, int filterIndex, const std::string& initialDirectory,
                           bool multipleSelection);

// One dialog's OPENFILENAMEA with the buffers it points into, filled as
// ShowFileDialog hands it to the system. It cannot be copied: the structure
// points into the object itself.
struct FileDialogRequest {
    FileDialogRequest(int mode, const std::string& title, const std::string& defaultExtension,
                      const std::string& filter, int filterIndex, const std::string& initialDirectory,
                      bool multipleSelection, HWND owner);
    FileDialogRequest(const FileDialogRequest&) = delete;
    FileDialogRequest& operator=(const FileDialogRequest&) = delete;

    bool open;                  // GetOpenFileNameA rather than GetSaveFileNameA
    std::string filterBlock;    // the "|" text as NUL-separated pieces, ending in two NULs
    std::string title, defaultExtension, initialDirectory;
    char file[256];             // opens with 255 spaces; receives the chosen path
    char fileTitle[256];        // the same; what the dialog writes here is not used
    OPENFILENAMEA ofn;
};
