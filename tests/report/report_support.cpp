/*
 * Drives a file dialog from a helper thread so a test can run a modal save command on its own
 * thread. FileDialogAnswer's constructor starts Run, which polls the creating thread's windows for
 * a visible #32770 box, records what the dialog shows, fills it in and presses a button, then
 * answers any box that follows. Wait pumps the test thread's messages until Run ends, so the
 * object is built before the command that opens the dialog. TempFolder makes a uniquely named
 * folder and deletes what it lists; the two whole-file helpers read and write through wide paths.
 */
#include "report_support.h"

#include "app/toolkit.h"

#include <algorithm>

#include "harness.h"

namespace {

struct BoxSearch {
    HWND except;
    HWND found = nullptr;
};

// Returning FALSE stops the enumeration at the first match, so `found` holds the first visible
// dialog-class window, other than `except`, in enumeration order.
BOOL CALLBACK FindBoxProc(HWND hwnd, LPARAM lp) {
    auto* search = reinterpret_cast<BoxSearch*>(lp);
    char cls[32] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (hwnd != search->except && lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(hwnd)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A visible #32770 of the thread other than `except`.
HWND FindBox(DWORD thread, HWND except = nullptr) {
    BoxSearch search{except};
    EnumThreadWindows(thread, FindBoxProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A text read in the family's form, as UTF-8.
std::string TextOf(HWND hwnd) {
    SystemBuffer buf(4096);
    SendTextMessage(hwnd, WM_GETTEXT, WM_GETTEXT, buf.capacity(), reinterpret_cast<LPARAM>(buf.field()));
    return buf.text();
}

BOOL CALLBACK FindEditProc(HWND hwnd, LPARAM lp) {
    char cls[32] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (lstrcmpiA(cls, "Edit") == 0) {
        *reinterpret_cast<HWND*>(lp) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The name box: an edit control, or the edit inside the combo box that holds it.
HWND NameBox(HWND dialog) {
    // The combo box is tried first. A null result means neither control exists yet, which Run's
    // wait loop treats as not ready.
    HWND box = GetDlgItem(dialog, 0x47C);  // cmb13
    if (!box) box = GetDlgItem(dialog, 0x480);  // edt1
    return box;
}

HWND NameEdit(HWND box) {
    char cls[32] = {};
    GetClassNameA(box, cls, sizeof cls);
    if (lstrcmpiA(cls, "Edit") == 0) return box;
    HWND edit = nullptr;
    EnumChildWindows(box, FindEditProc, reinterpret_cast<LPARAM>(&edit));
    // With no child edit the box itself is returned, so TextOf still reads something.
    return edit ? edit : box;
}

void Press(HWND box, int button) {
    // Posted rather than sent, so the helper never blocks on the UI thread's modal loop; lParam
    // carries the button's own handle, as a real click gives.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

}  // namespace

FileDialogAnswer::FileDialogAnswer(const std::string& fileName, int button, int replaceAnswer, int timeoutMs,
                                   int fileType)
    : uiThread_(GetCurrentThreadId()),
      fileName_(fileName),
      button_(button),
      replaceAnswer_(replaceAnswer),
      timeoutMs_(timeoutMs),
      fileType_(fileType) {
    // The initializer list has already run, so Run sees every field; `uiThread_` is the thread
    // whose windows it searches. The destructor's Wait keeps `this` alive until Run returns.
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

FileDialogAnswer::~FileDialogAnswer() { Wait(); }

bool FileDialogAnswer::Wait() {
    if (thread_) {
        while (MsgWaitForMultipleObjects(1, &thread_, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0) Pump();
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    // False when no dialog appeared in time or the time-out branch reset it.
    return answered_;
}

DWORD WINAPI FileDialogAnswer::Run(LPVOID p) {
    auto* self = static_cast<FileDialogAnswer*>(p);
    const DWORD start = GetTickCount();
    // Unsigned subtraction handles tick wrap; with a 20000 ms limit, at 20001 ms elapsed every
    // loop below stops.
    auto timeLeft = [&] { return static_cast<int>(GetTickCount() - start) < self->timeoutMs_; };
    HWND dialog = nullptr;
    while (timeLeft() && !(dialog = FindBox(self->uiThread_))) Sleep(20);
    // Wait until its controls exist.
    while (dialog && timeLeft() && !(NameBox(dialog) && GetDlgItem(dialog, IDOK))) Sleep(20);
    if (dialog && timeLeft()) {
        Sleep(100);  // let the dialog finish its set-up
        self->caption = TextOf(dialog);
        self->initialName = TextOf(NameEdit(NameBox(dialog)));
        HWND types = GetDlgItem(dialog, 0x470);  // cmb1
        int n = types ? static_cast<int>(SendMessageA(types, CB_GETCOUNT, 0, 0)) : 0;
        for (int i = 0; i < n; ++i) {
            // The extra 1 is room for the terminating character.
            SystemBuffer item(static_cast<int>(SendTextMessage(types, CB_GETLBTEXTLEN, CB_GETLBTEXTLEN, i, 0)) + 1);
            SendTextMessage(types, CB_GETLBTEXT, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.field()));
            self->filters.push_back(item.text());
        }
        if (types && self->fileType_ >= 0) {
            // As a user's choice: the selection, then the notice the dialog acts on.
            SendMessageA(types, CB_SETCURSEL, static_cast<WPARAM>(self->fileType_), 0);
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(0x470, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
            Sleep(50);
        }
        if (!self->fileName_.empty())
            SetWindowTextStr(NameBox(dialog), self->fileName_);
        Press(dialog, self->button_);
        // Set as soon as the button is pressed, even if a question follows.
        self->answered_ = true;
        // Until the dialog is gone: answer a question about replacing a file.
        while (IsWindow(dialog) && timeLeft()) {
            if (HWND question = FindBox(self->uiThread_, dialog)) {
                Sleep(50);
                self->asked = true;
                self->question = TextOf(GetDlgItem(question, 0xFFFF));
                // A box without that button (an error) is closed with OK.
                Press(question, GetDlgItem(question, self->replaceAnswer_) ? self->replaceAnswer_ : IDOK);
                while (IsWindow(question) && timeLeft()) Sleep(20);
                // After any answer other than IDYES the dialog stays open for a new name, so it is
                // cancelled to end the modal loop. With IDYES the loop keeps watching until the
                // dialog closes.
                if (self->replaceAnswer_ != IDYES) Press(dialog, IDCANCEL);
            }
            Sleep(20);
        }
    }
    // Time-out: cancel whatever box there is so the modal loop unwinds.
    if (!timeLeft()) {
        self->answered_ = false;
        // Ten passes with 200 ms after each cancel close stacked boxes one at a time, a question
        // first and then the dialog under it.
        for (int i = 0; i < 10; ++i)
            if (HWND box = FindBox(self->uiThread_)) {
                Press(box, IDCANCEL);
                Sleep(200);
            }
    }
    return 0;
}

// ---- files ----

TempFolder::TempFolder() {
    // The counter is shared by every instance and paired with the process ID, so names differ
    // within a run. Taken names are skipped up to 100 times; if all fail, `path_` stays empty,
    // which tests check.
    static int counter = 0;
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string base(temp);
    // Adds the separator only when the temp path lacks one, so it is never doubled.
    if (!base.empty() && base.back() != '\\') base += '\\';
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = base + "tw_report_" + std::to_string(GetCurrentProcessId()) + "_" +
                                std::to_string(++counter);
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            path_ = candidate;
            return;
        }
    }
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    for (const std::string& name : Names()) {
        std::string file = File(name);
        // Clearing attributes first lets read-only files be deleted.
        SetFileAttributesW(ToWide(file).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(ToWide(file).c_str());
    }
    // Fails, leaving the folder, if a subfolder or any undeleted file remains.
    RemoveDirectoryA(path_.c_str());
}

std::string TempFolder::File(const std::string& name) const { return path_ + "\\" + name; }

std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    // The test's own reads are wide: a file name may hold any character.
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(ToWide(path_ + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = FromWide(data.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    // Sorted so tests can compare against fixed name lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadWholeFile(const std::string& path, bool* ok) {
    // A missing file gives an empty string with ok false; an empty file gives an empty string with
    // ok true.
    if (ok) *ok = false;
    HANDLE file = CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(file, buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
    CloseHandle(file);
    if (ok) *ok = true;
    return bytes;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileW(ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    // CloseHandle runs first and on every path, so the handle is closed even when the write
    // failed.
    return CloseHandle(file) && ok;
}
