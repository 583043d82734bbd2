// Drives the real main window inside a test process under Wine, and starts
// fixture programs. Everything runs on the test's own (UI) thread.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Creates the run-long state and the main window (shown), and pumps its messages.
HWND StartMainWindow();
// Destroys the main window, pumps, swallows its WM_QUIT and releases the state.
void CloseMainWindow();
// Processes pending messages, repeatedly for at least `ms` milliseconds.
void Pump(int ms = 0);
// Pumps until `done` is true or `ms` pass; returns done().
bool PumpUntil(const std::function<bool()>& done, int ms = 5000);

bool TestIsNt();
// The program built beside the tests: tarnwick.exe (32-bit) or tarnwick64.exe;
// with `forFamily` under the 9x family its copy set to Windows 98 (*_9x.exe).
std::string ProgramExe(bool forFamily = false);

// The kernel handles this process holds. GetProcessHandleCount where it
// answers; under Wine (where it always reports 0) every handle value is
// probed with GetHandleInformation, which follows every open and close. The
// registry key that Wine's Save As dialog leaves open for each file saved is
// the system's, not the program's, and is not counted.
long CountKernelHandles();
// The full path of a file next to the test executable (a fixture exe, for one).
std::string BesideTest(const std::string& name);

// What the system gives for a window, read by the test itself in the
// family's form (wide on the NT family, ANSI on the 9x family) and turned into
// UTF-8: its whole title, and its class name as a buffer of 255 characters holds it.
std::string SystemWindowTitle(HWND w);
std::string SystemClassName(HWND w);
// A menu item's caption by position, and a tab's caption, read by the test
// in the family's form as UTF-8.
std::string SystemMenuString(HMENU menu, int position);
std::string SystemTabCaption(HWND tab, int index);
// A UTF-8 text in GBK (code page 936) as the system converts it, for the
// files the program writes in GBK; and GBK bytes read back as UTF-8.
std::string GbkBytes(const std::string& utf8);
std::string FromGbkBytes(const std::string& gbk);

// A fixture program started for one test; terminated and closed when it goes.
class FixtureProcess {
public:
    // Starts BesideTest(exe) with the given command-line arguments, in
    // `directory` (this process's current directory when empty).
    explicit FixtureProcess(const std::string& exe, const std::string& args = "", const std::string& directory = "");
    ~FixtureProcess();
    FixtureProcess(const FixtureProcess&) = delete;
    FixtureProcess& operator=(const FixtureProcess&) = delete;
    bool started() const { return process_ != nullptr; }
    DWORD pid() const { return pid_; }
    HANDLE handle() const { return process_; }
    // Waits until the program is idle for input (its windows exist).
    bool WaitReady(int ms = 10000);
    bool Exited(int waitMs = 0) const;
    void Kill();
private:
    HANDLE process_ = nullptr;
    HANDLE thread_ = nullptr;
    DWORD pid_ = 0;
};

// Waits until process `pid` has a top-level window of class `cls`; that window, or nullptr.
HWND WaitForProcessWindow(DWORD pid, const char* cls, int ms = 10000);

// The ids of the running processes whose parent id is `parent` (Tool Help).
std::vector<DWORD> ChildrenOf(DWORD parent);

// Answers the next modal box (#32770) that this thread shows: a helper thread
// waits for it, records its title and message text, and presses `button`
// (0: closes it with WM_CLOSE). On time-out it cancels any box, so the modal
// loop always unwinds.
class ModalAnswer {
public:
    explicit ModalAnswer(int button, int timeoutMs = 10000);
    // For a file dialog: types `fileName` into the name box before pressing OK.
    ModalAnswer(const std::string& fileName, int button, int timeoutMs = 10000);
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;
    // Waits for the helper thread; true when a box was seen and answered.
    bool Wait();
    std::string title() const { return title_; }
    std::string text() const { return text_; }
    // For a box given a text to type: what its edit box held before.
    std::string fieldText() const { return fieldText_; }
private:
    static DWORD WINAPI Run(LPVOID self);
    DWORD uiThread_;
    int button_;
    int timeoutMs_;
    std::string fileName_;
    std::string title_, text_, fieldText_;
    bool answered_ = false;
    HANDLE thread_ = nullptr;
};

// The process list's rows as a test makes them up: the record of the row
// store and the list view's row change together.
void SetProcessRowText(int row, int column, const std::string& text);
void SetProcessRowId(int row, DWORD id);
void ClearProcessRows();
// Appends a made-up row with `name` in column 0 and `id` as its process id; its index.
int AddProcessRow(const std::string& name, DWORD id);

// Clicks a toolbar button (by index) as a user would: mouse down and up at its centre.
void ClickToolbarButton(HWND toolbar, int index);
// Clicks a column header of a list view as a user would.
void ClickListHeader(HWND list, int column);
// Sends a menu command to the main window as a menu click does.
void ChooseMenu(WORD cmd);
// Presses Ctrl + `key` on the main window through the shortcuts of the shown
// menu, as the message loop does; true when a shortcut took it.
bool PressCtrlShortcut(char key);
