/*
 * Drives the program's main window inside the test process and the fixture programs around it.
 * StartMainWindow and CloseMainWindow bracket the app state, and Pump or PumpUntil keep the
 * thread's messages moving between steps. The System* readers take window, class, menu and tab
 * text in wide or ANSI form, following SystemTakesWide. FixtureProcess owns a child process and
 * ends it when it goes out of scope. ModalAnswer answers a dialog from a helper thread while this
 * thread sits in the dialog's modal loop. CountKernelHandles probes handle values where the
 * system's own count reports 0, and the row helpers edit ProcessRows and the process list
 * together.
 */
#include "harness.h"

#include <commctrl.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_window.h"
#include "app/menus.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/process_table.h"

HWND StartMainWindow() {
    // The app state has to exist before the window is created; CloseMainWindow releases it again.
    CreateAppState();
    HWND hwnd = CreateMainWindow(GetModuleHandleA(nullptr));
    if (hwnd) {
        // Shown without activation, then pumped, so the work start-up posts is finished before the
        // caller sees the window; a null window is still returned after the pump.
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        UpdateWindow(hwnd);
    }
    Pump();
    return hwnd;
}

void CloseMainWindow() {
    if (ui.主窗口) DestroyWindow(ui.主窗口);
    Pump();
    MSG msg;
    // A WM_QUIT left in the queue by the destroyed window is removed here, so it cannot end a
    // later message loop; the app state is released only once the window and its messages are
    // gone.
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    ReleaseAppState();
}

// The queue is drained at least once even for ms 0 (do-while); WM_QUIT is skipped. With ms above 0
// it goes on draining, sleeping 5 ms between passes, until ms have passed; the unsigned tick
// subtraction stays right across a GetTickCount wrap.
void Pump(int ms) {
    DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageText(&msg, PM_REMOVE)) {
            if (msg.message == WM_QUIT) continue;
            TranslateMessage(&msg);
            DispatchMessageText(&msg);
        }
        if (ms > 0) Sleep(5);
    } while (static_cast<int>(GetTickCount() - start) < ms);
}

// The condition is checked after every pump, so a condition that already holds returns true at
// once; the time-out is checked after it, so even ms 0 gets one check.
bool PumpUntil(const std::function<bool()>& done, int ms) {
    DWORD start = GetTickCount();
    for (;;) {
        Pump();
        if (done()) return true;
        if (static_cast<int>(GetTickCount() - start) >= ms) return false;
        Sleep(10);
    }
}

bool TestIsNt() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    // Tells the NT family from the 9x family by the platform id.
    GetVersionExA(&info);
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

// For example a 64-bit test gives "tarnwick64.exe"; a 32-bit test on the 9x family with forFamily
// gives "tarnwick_9x.exe".
std::string ProgramExe(bool forFamily) {
    std::string name = sizeof(void*) == 8 ? "tarnwick64" : "tarnwick";
    return name + (forFamily && !TestIsNt() ? "_9x.exe" : ".exe");
}

std::string BesideTest(const std::string& name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path);
    // With no backslash in the path, find_last_of gives npos, npos + 1 wraps to 0, and the name
    // comes back alone.
    return p.substr(0, p.find_last_of('\\') + 1) + name;
}

// GetWindowText cuts long titles, so a title within 2 characters of filling the buffer is read
// again with twice the room, up to 1 << 22. A 300-character title: 256 gives at most 255, and 255
// + 2 is not below 256, so it is read again at 512, where 302 < 512 returns it.
std::string SystemWindowTitle(HWND w) {
    for (int size = 256;; size *= 2) {
        std::string title;
        if (SystemTakesWide()) {
            std::vector<wchar_t> buffer(static_cast<size_t>(size), L'\0');
            GetWindowTextW(w, buffer.data(), size);
            // The last slot is forced to a terminator so a cut title still ends inside the buffer.
            buffer.back() = L'\0';
            std::wstring wide(buffer.data());
            if (wide.size() + 2 < static_cast<size_t>(size) || size >= (1 << 22)) return FromWide(wide);
        } else {
            std::vector<char> buffer(static_cast<size_t>(size), '\0');
            GetWindowTextA(w, buffer.data(), size);
            buffer.back() = '\0';
            title = buffer.data();
            if (title.size() + 2 < static_cast<size_t>(size) || size >= (1 << 22)) return FromAnsi(title);
        }
    }
}

std::string SystemClassName(HWND w) {
    if (SystemTakesWide()) {
        wchar_t buffer[255] = {};
        GetClassNameW(w, buffer, 255);
        buffer[254] = L'\0';
        return FromWide(buffer);
    }
    char buffer[255] = {};
    GetClassNameA(w, buffer, sizeof buffer);
    return FromAnsi(buffer);
}

// The item is taken by its position in the menu, not by its command id.
std::string SystemMenuString(HMENU menu, int position) {
    if (SystemTakesWide()) {
        wchar_t buf[256] = {};
        GetMenuStringW(menu, static_cast<UINT>(position), buf, 256, MF_BYPOSITION);
        return FromWide(buf);
    }
    char buf[512] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), buf, sizeof buf, MF_BYPOSITION);
    return FromAnsi(buf);
}

// Captions longer than the buffers (63 wide characters or 127 bytes) come back cut.
std::string SystemTabCaption(HWND tab, int index) {
    if (SystemTakesWide()) {
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(tab, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
        return FromWide(text);
    }
    char text[128] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tab, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
    return FromAnsi(text);
}

// Two passes per conversion: the first measures, the second fills. Empty input returns early;
// characters code page 936 cannot hold become its default character.
std::string GbkBytes(const std::string& utf8) {
    if (utf8.empty()) return std::string();
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &w[0], n);
    int m = WideCharToMultiByte(936, 0, w.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(m), '\0');
    WideCharToMultiByte(936, 0, w.data(), n, &out[0], m, nullptr, nullptr);
    return out;
}

std::string FromGbkBytes(const std::string& gbk) {
    if (gbk.empty()) return std::string();
    int n = MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), &w[0], n);
    int m = WideCharToMultiByte(CP_UTF8, 0, w.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(m), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), n, &out[0], m, nullptr, nullptr);
    return out;
}

// ---- fixture processes ----

FixtureProcess::FixtureProcess(const std::string& exe, const std::string& args, const std::string& directory) {
    // A name holding a backslash is taken as a path; any other is looked for beside the test's
    // executable.
    std::string path = exe.find('\\') != std::string::npos ? exe : BesideTest(exe);
    std::string cmd = "\"" + path + "\"" + (args.empty() ? "" : " " + args);
    // Wide: a fixture's path may hold any character.
    std::wstring line = ToWide(cmd);
    // CreateProcessW may write into the command line, so it gets a writable buffer that ends in an
    // explicit terminator.
    line.push_back(L'\0');
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // No handles are inherited. If the start fails, the members keep the values they had before.
    if (CreateProcessW(ToWide(path).c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                       directory.empty() ? nullptr : ToWide(directory).c_str(), &si, &pi)) {
        process_ = pi.hProcess;
        thread_ = pi.hThread;
        pid_ = pi.dwProcessId;
    }
}

FixtureProcess::~FixtureProcess() {
    // A fixture still running is ended first, so none outlives its test.
    Kill();
    if (thread_) CloseHandle(thread_);
    if (process_) CloseHandle(process_);
}

bool FixtureProcess::WaitReady(int ms) {
    if (!process_) return false;
    // False on time-out or failure as well as when the wait does not succeed.
    return WaitForInputIdle(process_, static_cast<DWORD>(ms)) == 0;
}

bool FixtureProcess::Exited(int waitMs) const {
    return process_ && WaitForSingleObject(process_, static_cast<DWORD>(waitMs)) == WAIT_OBJECT_0;
}

void FixtureProcess::Kill() {
    if (process_ && !Exited()) {
        // Ended with exit code 1, then waited for up to 5 s so the handles are closed on a
        // finished process.
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 5000);
    }
}

// ---- modal boxes ----

namespace {

struct FindBox {
    HWND found = nullptr;
};

BOOL CALLBACK FindBoxProc(HWND hwnd, LPARAM lp) {
    char cls[32] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    // The class "#32770" is the system's dialog class; the first visible one of the thread is
    // taken.
    if (lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(hwnd)) {
        reinterpret_cast<FindBox*>(lp)->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindModalBox(DWORD thread) {
    FindBox box;
    EnumThreadWindows(thread, FindBoxProc, reinterpret_cast<LPARAM>(&box));
    return box.found;
}

std::string TextOf(HWND hwnd) { return hwnd ? WindowText(hwnd) : std::string(); }

}  // namespace

ModalAnswer::ModalAnswer(int button, int timeoutMs)
    : uiThread_(GetCurrentThreadId()), button_(button), timeoutMs_(timeoutMs) {
    // The helper starts polling at once, before the caller opens the box, so it is already looking
    // when this thread blocks in the modal loop. The box is looked for on the thread that built
    // this object.
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

ModalAnswer::ModalAnswer(const std::string& fileName, int button, int timeoutMs)
    : uiThread_(GetCurrentThreadId()), button_(button), timeoutMs_(timeoutMs), fileName_(fileName) {
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

// Waiting here keeps the helper, which writes into this object, from outliving it.
ModalAnswer::~ModalAnswer() { Wait(); }

bool ModalAnswer::Wait() {
    if (thread_) {
        // Keep this thread's messages moving while the helper finishes.
        while (MsgWaitForMultipleObjects(1, &thread_, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0) Pump();
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    return answered_;
}

DWORD WINAPI ModalAnswer::Run(LPVOID p) {
    auto* self = static_cast<ModalAnswer*>(p);
    DWORD start = GetTickCount();
    while (static_cast<int>(GetTickCount() - start) < self->timeoutMs_) {
        HWND box = FindModalBox(self->uiThread_);
        if (box) {
            // The title and text are read before answering, for the caller to check.
            Sleep(50);  // let the box finish its set-up
            self->title_ = TextOf(box);
            self->text_ = TextOf(GetDlgItem(box, 0xFFFF));
            if (!self->fileName_.empty()) {
                // The file-name field is looked up by one id and, failing that, by the other.
                HWND name = GetDlgItem(box, 0x47C);
                if (!name) name = GetDlgItem(box, 0x480);
                self->fieldText_ = TextOf(name);
                SetWindowTextStr(name, self->fileName_);
            }
            // Button 0 closes the box; any other id is posted as that button's click, with the
            // button's window.
            if (self->button_ == 0)
                PostMessageA(box, WM_CLOSE, 0, 0);
            else
                PostMessageA(box, WM_COMMAND, MAKEWPARAM(self->button_, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(box, self->button_)));
            // Set after posting; Wait reads it only after the thread has ended.
            self->answered_ = true;
            return 0;
        }
        Sleep(20);
    }
    // Time-out: cancel whatever box there is so the modal loop unwinds.
    if (HWND box = FindModalBox(self->uiThread_)) PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    return 0;
}

// ---- mouse and menu ----

static void ClickAt(HWND hwnd, int x, int y) {
    // Sent straight to the window in client coordinates, so no real mouse, focus or foreground is
    // needed.
    LPARAM at = MAKELPARAM(x, y);
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, at);
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(hwnd, WM_LBUTTONUP, 0, at);
    Pump();
}

void ClickToolbarButton(HWND toolbar, int index) {
    RECT rc{};
    // The index is the button's position, not its command id.
    SendMessageA(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rc));
    ClickAt(toolbar, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

void ClickListHeader(HWND list, int column) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    RECT rc{};
    SendMessageA(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&rc));
    ClickAt(header, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

void ChooseMenu(WORD cmd) {
    // Sent as a menu would send it (notification 0) and then pumped, so work the command posts is
    // done on return.
    SendMessageA(ui.主窗口, WM_COMMAND, MAKEWPARAM(cmd, 0), 0);
    Pump();
}

bool PressCtrlShortcut(char key) {
    BYTE keys[256] = {}, saved[256] = {};
    GetKeyboardState(saved);
    std::memcpy(keys, saved, sizeof keys);
    // Ctrl is faked in this thread's keyboard state so the accelerator check sees it held; the key
    // is passed as a virtual-key code, so letters must be upper case.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    MSG msg{};
    msg.hwnd = ui.主窗口;
    msg.message = WM_KEYDOWN;
    msg.wParam = static_cast<WPARAM>(key);
    msg.lParam = 1;
    const bool taken = TranslateAcceleratorText(ui.主窗口, CurrentShortcuts(), &msg) != 0;
    // The real state is put back so later input is not seen with Ctrl held.
    SetKeyboardState(saved);
    return taken;
}

// ---- counting kernel handles ----

namespace {

using GetProcessHandleCountFn = BOOL(WINAPI*)(HANDLE, PDWORD);
using NtQueryObjectFn = LONG(WINAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);

// The text of an object's type (class 2) or name (class 1), as NtQueryObject gives it.
std::wstring ObjectText(HANDLE handle, ULONG infoClass) {
    // Resolved once. The result starts with a UNICODE_STRING whose Length is in bytes; any failure
    // gives an empty string.
    static auto query = reinterpret_cast<NtQueryObjectFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryObject")));
    if (!query) return std::wstring();
    alignas(8) char buffer[2048] = {};
    ULONG needed = 0;
    if (query(handle, infoClass, buffer, sizeof buffer - 2, &needed) != 0) return std::wstring();
    const auto* text = reinterpret_cast<const UNICODE_STRING*>(buffer);
    if (!text->Buffer) return std::wstring();
    return std::wstring(text->Buffer, text->Length / sizeof(wchar_t));
}

// Wine's Save As dialog (comdlg32 of Wine 8.0) opens the registry key
// ...\Explorer\ComDlg32\LastVisitedMRU whenever a file is chosen and never
// closes it: GetSaveFileNameA called directly, with no program code around
// it, leaves one more open key for every file saved. Those keys belong to the
// system's dialog, not to the program, and are not counted.
bool IsDialogMruKey(HANDLE handle) {
    // The type is checked first, so names are read only for keys.
    if (ObjectText(handle, 2) != L"Key") return false;
    const std::wstring name = ObjectText(handle, 1);
    const std::wstring tail = L"\\ComDlg32\\LastVisitedMRU";
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

long CountKernelHandles() {
    auto count = reinterpret_cast<GetProcessHandleCountFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetProcessHandleCount")));
    DWORD n = 0;
    // A reported 0 is taken as no answer (Wine), so the values are probed instead.
    if (count && count(GetCurrentProcess(), &n) && n > 0) return static_cast<long>(n);
    // Every handle value of this process, probed (kernel handles are multiples of 4).
    long own = 0;
    // Values 4 to 0x1FFFC in steps of 4, 32767 probes; a handle above that range is not counted.
    for (ULONG_PTR value = 4; value < 0x20000; value += 4) {
        HANDLE handle = reinterpret_cast<HANDLE>(value);
        DWORD flags = 0;
        if (GetHandleInformation(handle, &flags) && !IsDialogMruKey(handle)) ++own;
    }
    return own;
}

// Keeps ProcessRows and the list in step. A bad row or negative column is ignored; cells grow to
// reach the column, and column 0 also sets the path.
void SetProcessRowText(int row, int column, const std::string& text) {
    std::vector<ProcessRecord>& rows = ProcessRows();
    if (row < 0 || static_cast<size_t>(row) >= rows.size() || column < 0) return;
    ProcessRecord& record = rows[static_cast<size_t>(row)];
    if (record.cells.size() <= static_cast<size_t>(column)) record.cells.resize(static_cast<size_t>(column) + 1);
    record.cells[static_cast<size_t>(column)] = text;
    if (column == 0) record.path = text;
    ListSetText(ui.进程列表, row, column, text);
}

void SetProcessRowId(int row, DWORD id) {
    std::vector<ProcessRecord>& rows = ProcessRows();
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return;
    rows[static_cast<size_t>(row)].id = id;
    // The creation time is cleared along with the new id, and the id becomes the list row's data.
    rows[static_cast<size_t>(row)].created = 0;
    ListSetData(ui.进程列表, row, static_cast<LPARAM>(id));
}

void ClearProcessRows() {
    ProcessRows().clear();
    ListClearRows(ui.进程列表);
}

int AddProcessRow(const std::string& name, DWORD id) {
    std::vector<ProcessRecord>& rows = ProcessRows();
    ProcessRecord record;
    record.id = id;
    record.path = name;
    // At least one cell, so cells[0] exists even before the list has columns; sequence records the
    // order rows were added.
    record.cells.assign(static_cast<size_t>(std::max(1, ListColumnCount(ui.进程列表))), std::string());
    record.cells[0] = name;
    record.sequence = rows.size();
    rows.push_back(record);
    return ListAddRow(ui.进程列表, name, 0, static_cast<LPARAM>(id));
}

namespace {

struct WindowSearch {
    DWORD pid;
    const char* cls;
    HWND found;
};

BOOL CALLBACK FindProcessWindow(HWND w, LPARAM lp) {
    auto* search = reinterpret_cast<WindowSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char cls[128] = {};
    GetClassNameA(w, cls, sizeof cls);
    // The first top-level window of the process with exactly this class name.
    if (pid == search->pid && std::strcmp(cls, search->cls) == 0) {
        search->found = w;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND WaitForProcessWindow(DWORD pid, const char* cls, int ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        WindowSearch search{pid, cls, nullptr};
        EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        if (static_cast<int>(GetTickCount() - start) >= ms) return nullptr;
        // Pumped between tries, so boxes of this thread keep working; null once ms have passed.
        Pump(50);
    }
}

std::vector<DWORD> ChildrenOf(DWORD parent) {
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == parent && entry.th32ProcessID != parent) ids.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}
