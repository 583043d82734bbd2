// What the report tests share: answering the file dialog (and its question
// before replacing a file), a fresh folder per test, and whole-file reads.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Answers the next file dialog (#32770) that this thread shows, from a helper
// thread: records its caption, the file name box and the filter list, types
// `fileName` into the name box (unless empty) and presses `button`. When the
// dialog then asks before replacing a file, the question is answered with
// `replaceAnswer` (IDYES or IDNO; after IDNO the dialog is cancelled). On
// time-out every box is cancelled, so the modal loop always unwinds. A
// `fileType` of 0 or more chooses that entry of the type list first.
class FileDialogAnswer {
public:
    FileDialogAnswer(const std::string& fileName, int button, int replaceAnswer = IDNO, int timeoutMs = 20000,
                     int fileType = -1);
    ~FileDialogAnswer();
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;
    // Waits for the helper; true when the dialog was seen and answered.
    bool Wait();

    std::string caption;               // the dialog's title
    std::string initialName;           // the name box as the dialog opened
    std::vector<std::string> filters;  // the descriptions of the filter list
    bool asked = false;                // the dialog asked before replacing a file
    std::string question;              // the text of that question

private:
    static DWORD WINAPI Run(LPVOID self);
    DWORD uiThread_;
    std::string fileName_;
    int button_, replaceAnswer_, timeoutMs_, fileType_;
    bool answered_ = false;
    HANDLE thread_ = nullptr;
};

// A new, empty folder under the system's temporary folder; removed with its files.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    // path() + "\" + name
    std::string File(const std::string& name) const;
    // The names of the files in the folder, sorted.
    std::vector<std::string> Names() const;
private:
    std::string path_;
};

// The whole content of a file; `ok` false when it cannot be read.
std::string ReadWholeFile(const std::string& path, bool* ok = nullptr);
bool WriteWholeFile(const std::string& path, const std::string& bytes);
