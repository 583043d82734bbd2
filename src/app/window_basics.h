// The toolkit's plain windows, labels and edit boxes, and what every control
// operation leans on: reading a text of unknown length, the window class, the
// pending messages, the wait cursor, suspended drawing and the handle guard.
#pragma once
#include <windows.h>

#include <functional>

#include <string>

#include "text/system_text.h"
#include "text/wide_api.h"

// Reads a text through `fill`, which writes it into the buffer (in the
// family's form, SystemBuffer) and returns the characters written, growing the
// buffer until the text fits with two characters to spare: a control leaves
// out a double-byte character that does not fit whole, so a cut text can end
// two bytes short of the buffer. The text comes back as UTF-8.
std::string ReadGrowing(const std::function<int(SystemBuffer&)>& fill);

// CreateWindowEx in the family's form: a window of the NT family takes and
// gives UTF-16 (its messages, its notifications, its edit buffer).
HWND CreateWindowText(DWORD exStyle, const char* className, const std::string& text, DWORD style, int x, int y,
                      int w, int h, HWND parent, HMENU menu, HINSTANCE instance, void* param = nullptr);

// The first child window of `parent` of the class `className`, or nullptr.
HWND FindChildOfClass(HWND parent, const char* className);

// The message loop's calls in the family's form.
BOOL GetMessageText(MSG* msg);
BOOL PeekMessageText(MSG* msg, UINT remove);
BOOL PeekMessageText(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
LRESULT DispatchMessageText(const MSG* msg);
BOOL IsDialogMessageText(HWND dialog, MSG* msg);
int TranslateAcceleratorText(HWND window, HACCEL table, MSG* msg);
// A message box; the answer (IDOK, IDCANCEL...).
int MessageBoxText(HWND owner, const std::string& text, const std::string& title, UINT type);

// ---- windows, labels, edit boxes ----
std::string WindowText(HWND window);
void SetWindowTextStr(HWND window, const std::string& text);
void ShowControl(HWND window, bool show);
int OuterHeight(HWND window);
void SetOuterHeight(HWND window, int height);
int ClientHeight(HWND window);

// Registers a window class of `instance` (arrow cursor, the dialog face
// colour as background) unless it has one of that name already; true when
// the class exists afterwards.
bool EnsureWindowClass(HINSTANCE instance, const char* name, WNDPROC proc, UINT style = 0, HICON icon = nullptr);

// Processes the window messages that are pending on this thread.
void PumpPendingMessages();

// A long operation: a wait cursor while it lasts, restored when it ends.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
private:
    HCURSOR previous_;
};

// Suspends a control's drawing while it is refilled; draws it anew at the end.
// With `parentToo` the parent's drawing is suspended as well (when it is
// shown), and the parent is drawn anew with all its children at the end: a
// list view whose rows overflow then leaves its scroll bar to the next paint
// instead of drawing it at once when its own drawing resumes, which under
// Wine costs a millisecond or more each time.
class RedrawSuspended {
public:
    explicit RedrawSuspended(HWND control, bool parentToo = false);
    ~RedrawSuspended();
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;
private:
    HWND control_;
    HWND parent_ = nullptr;  // suspended here too; nullptr when not
};

// Closes a kernel handle when it goes out of scope.
class HandleGuard {
public:
    explicit HandleGuard(HANDLE h = nullptr) : h_(h) {}
    ~HandleGuard() { reset(); }
    HandleGuard(const HandleGuard&) = delete;
    HandleGuard& operator=(const HandleGuard&) = delete;
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != nullptr && h_ != INVALID_HANDLE_VALUE; }
    void reset(HANDLE h = nullptr) {
        if (valid()) CloseHandle(h_);
        h_ = h;
    }
    // Hands the handle on to the caller, who closes it.
    HANDLE release() {
        HANDLE h = h_;
        h_ = nullptr;
        return h;
    }
private:
    HANDLE h_;
};
