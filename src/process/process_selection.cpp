#include "process/process_selection.h"

#include <algorithm>

#include "app/os_family.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/process_api.h"
#include "text/system_text.h"
#include "process/process_detail.h"
#include "process/process_image.h"
#include "process/process_list.h"
#include "process/process_suspend.h"
#include "process/process_table.h"
#include "process/protected_names.h"

namespace {

constexpr int kTerminateButton = 7;  // main toolbar button "终止"
constexpr COLORREF kIconBackground = RGB(0xC0, 0xC0, 0xC0);
constexpr UINT kPromptStyle = MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
static_assert(kPromptStyle == 289, "OK and Cancel, a question icon, Cancel as default");

// The three places of the Terminate state, always set together.
void SetTerminateState(bool allowed) {
    MenuSetEnabled(ui.进程管理菜单, CmdTerminate, allowed);
    ToolbarSetEnabled(ui.主工具条, kTerminateButton, allowed);
    ShowControl(ui.标签12, !allowed);
}

bool IsSafeModeOn() { return MenuIsChecked(ui.进程管理菜单, CmdSafeMode); }

// Safe mode forbids protected names and, on the NT family, whatever stands in row 0.
bool IsTerminationAllowed(int row, const std::string& path) {
    if (!IsSafeModeOn()) return true;
    if (IsProtectedProcess(path)) return false;
    return !(IsNtFamily() && row == 0);
}

// 9x: the Tool Help entry of the id carries the row's file name.
bool Is9xProcessNamed(DWORD processId, const std::string& path) {
    HandleGuard snapshot(sys::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return false;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = sys::Process32First(snapshot.get(), &entry); more;
         more = sys::Process32Next(snapshot.get(), &entry)) {
        if (entry.th32ProcessID != processId) continue;
        const char* exe = entry.szExeFile;
        // Tool Help of the 9x family: the ANSI code page's bytes.
                std::string name = FromAnsi(std::string(exe, std::find(exe, exe + sizeof entry.szExeFile, '\0')));
        return SamePathIgnoringCase(name, path);
    }
    return false;
}

}  // namespace

namespace {

// The Terminate state, the picture and the header of the current row; with
// `detail` the detail view as well.
void DescribeCurrentRow(bool detail) {
    HWND list = ui.进程列表;
    int row = ListCurrentRow(list);
    const ProcessRecord* record = ProcessRowAt(row);
    if (!record) {
        SetTerminateState(false);
        ShowSuspendedState();
        PictureSet(ui.图片框1, nullptr);
        SetWindowTextStr(ui.标签1, "进程");
        return;
    }
    const std::string& path = record->path;
    SetTerminateState(IsTerminationAllowed(row, path));
    ShowSuspendedState();
    // Header, picture and detail view lie on one page: its drawing is
    // suspended once for all three (a rebuild has suspended it already).
    RedrawSuspended quiet(ui.超级列表框, true);
    ShowProcessPicture();
    SetWindowTextStr(ui.标签1, ProcessHeaderText(row, path));
    if (!detail) return;
    const int view = CheckedDetailView();
    if (view >= 0) ShowProcessDetail(view);
}

}  // namespace

void OnProcessSelected() {
    if (IsProcessSelectionHeld()) return;
    DescribeCurrentRow(true);
}

void OnProcessRowMoved() { DescribeCurrentRow(false); }

void ShowProcessPicture() {
    const ProcessRecord* record = ProcessRowAt(ListCurrentRow(ui.进程列表));
    if (!record) return PictureSet(ui.图片框1, nullptr);
    PictureSet(ui.图片框1, ImagesDrawToBitmap(ListImageList(ui.进程列表), record->icon, kIconBackground));
}

void ToggleSafeMode() {
    MenuSetChecked(ui.进程管理菜单, CmdSafeMode, !IsSafeModeOn());
    OnProcessSelected();
}

HANDLE OpenProcessOfRow(DWORD processId, const std::string& path, unsigned long long creationTime, DWORD rights) {
    if (IsNtFamily()) {
        // Read the way the list read it, so that every listed process can be checked.
        ProcessImage now;
        if (!OpenProcessImage(processId, rights, now)) return nullptr;
        // The handle is open: from here on the id cannot pass to another process.
        if (!IsSameProcessImage(path, now)) return nullptr;
        // A second instance of the same program may hold the id by now: it
        // started later. Where the row knows its start, the process must show
        // the same one; one that cannot be read now is not taken for it.
        unsigned long long started = 0;
        if (creationTime != 0 && (!sys::ProcessCreationTime(now.handle.get(), started) || started != creationTime))
            return nullptr;
        return now.handle.release();
    }
    HANDLE process = OpenProcess(rights, FALSE, processId);
    if (!process) return nullptr;
    if (!Is9xProcessNamed(processId, path)) {
        CloseHandle(process);
        return nullptr;
    }
    return process;
}

void TerminateSelectedProcess() {
    HWND list = ui.进程列表;
    int row = ListCurrentRow(list);
    if (row < 0) return;
    const ProcessRecord* record = ProcessRowAt(row);
    if (!record) return;
    const std::string path = record->path;
    const DWORD processId = record->id;
    // Held while the question is up, so that only the process the row names can be ended.
    HandleGuard process(OpenProcessOfRow(processId, path, ListedProcessOf(processId).creationTime));
    int answer = MessageBoxText(ui.主窗口, TerminatePromptText(path), kTerminatePromptTitle, kPromptStyle);
    if (answer != IDOK) return;
    if (process.valid()) TerminateProcess(process.get(), 0);
    // Closed before the rebuild: an open handle would keep the ended process listed.
    process.reset();
    PumpPendingMessages();
    RefreshProcessList();
}
