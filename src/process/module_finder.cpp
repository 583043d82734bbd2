#include "process/module_finder.h"

#include <commctrl.h>

#include <cstdint>
#include <vector>

#include "app/dpi.h"
#include "app/os_family.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/process_api.h"
#include "process/process_detail.h"
#include "process/process_image.h"
#include "window/tree_text.h"

const char kModuleSearchingText[] = " 正在查找模块…";

std::string ModuleNotFoundText(const std::string& text) {
    return " 未找到加载了“" + text + "”的进程";
}

namespace {

const char kFinderClass[] = "TarnwickModuleFinder";
constexpr WORD kIdText = 101;
constexpr WORD kIdFindNext = 102;
constexpr WORD kIdCancel = 103;
// The module walk of the module view: 255 handles, the executable first.
constexpr int kModuleSlots = 255;
constexpr DWORD kPathChars = 255;
// While a search runs, the windows are painted and the finder's own input is
// handled at least this often.
constexpr DWORD kPumpEveryMs = 50;

// The controls of the window, in its client area (as the window finder's).
struct FinderControl {
    const char* cls;
    const char* text;
    DWORD style;
    int x, y, w, h;
    WORD id;
};

const FinderControl kFinderLayout[] = {
    {"STATIC", "模块名称：", SS_LEFT | SS_NOPREFIX, 30, 26, 60, 16, 0},
    {"EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, 96, 24, 200, 20, kIdText},
    {"BUTTON", "查找下一个", WS_TABSTOP | BS_DEFPUSHBUTTON, 157, 54, 80, 24, kIdFindNext},
    {"BUTTON", "取消", WS_TABSTOP | BS_PUSHBUTTON, 247, 54, 80, 24, kIdCancel},
};

// The window's outer size at 96 DPI.
constexpr int kFinderWidth = 350, kFinderHeight = 115;

// The state of this unit: the window while it is open, and whether a search runs.
HWND finder = nullptr;
bool searching = false;

// Paints what needs it and handles the finder's own input (its "取消").
void KeepResponding() {
    MSG msg;
    while (finder && PeekMessageText(&msg, finder, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!IsDialogMessageText(finder, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageText(&msg);
        }
    }
    while (PeekMessageText(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageText(&msg);
}

// A search goes on while the finder (when it was open) and the main window are there.
class SearchGuard {
public:
    // The first check keeps the windows answering at once; the later ones every kPumpEveryMs.
    SearchGuard() : withWindow_(finder != nullptr), last_(GetTickCount() - kPumpEveryMs) { searching = true; }
    ~SearchGuard() { searching = false; }
    SearchGuard(const SearchGuard&) = delete;
    SearchGuard& operator=(const SearchGuard&) = delete;
    // Between two processes: keeps the windows painted now and then; false when the search is to stop.
    bool GoOn() {
        if (withWindow_ && GetTickCount() - last_ >= kPumpEveryMs) {
            KeepResponding();
            last_ = GetTickCount();
        }
        return ui.主窗口 && (!withWindow_ || finder);
    }

private:
    bool withWindow_;
    DWORD last_;
};

// The position (in the module view's walk) of the first module of `processId`
// whose path contains `text`; -1 for none. NT: the modules after the
// executable, as the view lists them; 9x: every module of the snapshot.
int MatchingModule(DWORD processId, const std::string& text) {
    if (IsNtFamily()) {
        if (sys::IsBeyondWow64(processId)) return -1;  // its modules cannot be read from here
        HandleGuard process(OpenProcessForReading(processId));
        if (!process.valid()) return -1;
        HMODULE modules[kModuleSlots] = {};
        if (!ReadProcessModules(processId, process.get(), modules, sizeof modules, true)) return -1;
        for (int i = 1; i < kModuleSlots && modules[i]; ++i) {
            std::string path;
            if (!sys::ModuleFileName(process.get(), modules[i], kPathChars, path)) continue;
            if (ContainsIgnoringCase(path, text)) return i - 1;
        }
        return -1;
    }
    if (processId == 0) return -1;  // id 0 would make Tool Help describe this program
    HandleGuard snapshot(sys::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
    if (!snapshot.valid()) return -1;
    MODULEENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int position = 0;
    for (BOOL more = sys::Module32First(snapshot.get(), &entry); more;
         more = sys::Module32Next(snapshot.get(), &entry), ++position) {
        entry.szExePath[sizeof entry.szExePath - 1] = '\0';
        if (ContainsIgnoringCase(FromAnsi(entry.szExePath), text)) return position;
    }
    return -1;
}

int RowOfProcess(DWORD processId) {
    const int rows = ListRowCount(ui.进程列表);
    for (int row = 0; row < rows; ++row)
        if (static_cast<DWORD>(ListData(ui.进程列表, row)) == processId) return row;
    return -1;
}

// Shows the found process and module: the row current and visible, the
// module view with the module's row current and visible.
void ShowFound(int row, int position, const std::string& text) {
    const int buttons = ToolbarButtonCount(ui.进程工具条);
    for (int i = 0; i < buttons; ++i)
        if (DetailViewOfButton(i) == DetailModules) ToolbarSetChecked(ui.进程工具条, i, true);
    // A change of row shows the checked view, now the modules; otherwise it is shown here.
    if (ListCurrentRow(ui.进程列表) != row)
        ListSetCurrentRow(ui.进程列表, row);
    else
        ShowProcessDetail(DetailModules);
    if (ListCurrentRow(ui.进程列表) != row) return;
    ListScrollTo(ui.进程列表, row);
    // The module's row: the one whose path contains the text, else its place in the walk.
    HWND view = ui.超级列表框;
    const int rows = ListRowCount(view);
    int found = -1;
    for (int r = 0; r < rows && found < 0; ++r)
        if (ContainsIgnoringCase(ListText(view, r, 0), text)) found = r;
    if (found < 0 && position < rows) found = position;
    if (found < 0) return;
    ListSetCurrentRow(view, found);
    ListScrollTo(view, found);
}

void OnFindNext() {
    if (searching || !finder) return;
    FindNextModule(WindowText(GetDlgItem(finder, kIdText)));
    if (finder) SetFocus(GetDlgItem(finder, kIdText));
}

LRESULT CALLBACK FinderProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            switch (LOWORD(wp)) {
                case kIdFindNext:
                case IDOK:  // Enter, through IsDialogMessage
                    if (HIWORD(wp) == BN_CLICKED) OnFindNext();
                    return 0;
                case kIdCancel:
                case IDCANCEL:  // Esc
                    if (HIWORD(wp) == BN_CLICKED) DestroyWindow(hwnd);
                    return 0;
            }
            break;
        case DM_GETDEFID:
            // Enter on "取消" presses it; anywhere else it searches.
            return MAKELONG(GetFocus() == GetDlgItem(hwnd, kIdCancel) ? kIdCancel : kIdFindNext, DC_HASDEFID);
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            if (finder == hwnd) finder = nullptr;
            return 0;
    }
    return DefWindowProcText(hwnd, msg, wp, lp);
}

}  // namespace

void OpenModuleFinder() {
    if (finder) {
        if (IsIconic(finder)) ShowWindow(finder, SW_RESTORE);
        ShowWindow(finder, SW_SHOW);
        SetWindowPos(finder, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(finder);
        SetFocus(GetDlgItem(finder, kIdText));
        return;
    }
    if (!ui.主窗口) return;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(ui.主窗口, GWLP_HINSTANCE));
    if (!EnsureWindowClass(instance, kFinderClass, FinderProc)) return;
    HWND window = CreateWindowText(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kFinderClass, "查找模块",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, Scaled(80), Scaled(80),
                                   Scaled(kFinderWidth), Scaled(kFinderHeight), ui.主窗口, nullptr, instance);
    if (!window) return;
    finder = window;
    for (const FinderControl& c : kFinderLayout) {
        HWND control = CreateWindowText(c.id == kIdText ? WS_EX_CLIENTEDGE : 0, c.cls, c.text,
                                        WS_CHILD | WS_VISIBLE | c.style, Scaled(c.x), Scaled(c.y), Scaled(c.w),
                                        Scaled(c.h), window, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.id)),
                                        instance);
        if (control) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(ui.字体), FALSE);
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetFocus(GetDlgItem(window, kIdText));
}

HWND ModuleFinderWindow() { return finder; }

void PlaceModuleFinder() {
    if (!finder) return;
    SetWindowPos(finder, nullptr, 0, 0, Scaled(kFinderWidth), Scaled(kFinderHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The controls in table order, which is their order among the window's children.
    const FinderControl* c = kFinderLayout;
    for (HWND control = GetWindow(finder, GW_CHILD); control && c != std::end(kFinderLayout);
         control = GetWindow(control, GW_HWNDNEXT), ++c)
        SetWindowPos(control, nullptr, Scaled(c->x), Scaled(c->y), Scaled(c->w), Scaled(c->h),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void CloseModuleFinder() {
    if (finder) DestroyWindow(finder);
}

bool FindNextModule(const std::string& text) {
    if (!ui.进程列表) return false;
    const int rows = ListRowCount(ui.进程列表);
    if (text.empty() || rows == 0) {
        StatusSetText(ui.状态条1, 0, ModuleNotFoundText(text));
        return false;
    }
    // The ids in the list's order, read once: the list may be rebuilt while the windows are painted.
    std::vector<DWORD> ids(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) ids[static_cast<std::size_t>(row)] = static_cast<DWORD>(ListData(ui.进程列表, row));
    const int start = ListCurrentRow(ui.进程列表);
    WaitCursor wait;
    StatusSetText(ui.状态条1, 0, kModuleSearchingText);
    SearchGuard guard;
    for (int k = 1; k <= rows; ++k) {
        if (!guard.GoOn()) return false;
        const int row = ((start < 0 ? -1 : start) + k) % rows;
        const DWORD id = ids[static_cast<std::size_t>(row)];
        const int position = MatchingModule(id, text);
        if (position < 0) continue;
        const int now = RowOfProcess(id);
        if (now < 0) continue;  // gone from a rebuilt list
        ShowFound(now, position, text);
        return true;
    }
    if (ui.状态条1) StatusSetText(ui.状态条1, 0, ModuleNotFoundText(text));
    return false;
}
