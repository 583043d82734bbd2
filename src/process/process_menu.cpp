/*
 * Builds and runs the right-click menu of the process list. A table pairs each caption with a
 * command and a predicate. ProcessMenuEntries reads the current row's facts once and evaluates
 * every predicate, and the resulting enabled states both fill the popup and guard
 * RunProcessMenuCommand. ShowProcessMenu first makes the target row current and refreshes the
 * suspended states, then shows the popup and dispatches the chosen command.
 */
#include "process/process_menu.h"

#include "app/toolkit.h"
#include "app/ui.h"
#include "process/process_actions.h"
#include "process/process_detail.h"
#include "process/process_kill_tree.h"
#include "process/process_selection.h"
#include "process/process_suspend.h"
#include "process/process_table.h"

namespace {

// What the items' states depend on, read once as the menu opens.
struct RowFacts {
    DWORD processId = 0;
    std::string path;
    bool terminateAllowed = false;
};

struct MenuItemDef {
    const char* caption;  // nullptr: a separator
    UINT cmd;
    bool (*applies)(const RowFacts&);
};

bool Always(const RowFacts&) { return true; }
bool TerminateApplies(const RowFacts& r) { return r.terminateAllowed; }
bool SuspendApplies(const RowFacts& r) { return SuspendBlockOf(r.processId, r.path) == SuspendBlock::None; }
bool ResumeApplies(const RowFacts& r) { return CanResumeProcess(r.processId); }
bool LocationApplies(const RowFacts&) { return HasFileLocationToOpen(); }

// The order here is the menu's order. A separator has a null caption and command 0, and
// ShowProcessMenu recognises it by that 0.
const MenuItemDef kProcessMenu[] = {
    {"终止(&S)", ProcessMenuTerminate, TerminateApplies},
    {"终止进程树(&T)", ProcessMenuKillTree, TerminateApplies},
    {nullptr, 0, nullptr},
    {"暂停(&P)", ProcessMenuSuspend, SuspendApplies},
    {"继续(&R)", ProcessMenuResume, ResumeApplies},
    {nullptr, 0, nullptr},
    {"打开文件位置(&O)", ProcessMenuOpenLocation, LocationApplies},
    {"复制(&C)\tCtrl+C", ProcessMenuCopy, Always},
    {nullptr, 0, nullptr},
    {"属性(&I)", ProcessMenuProperties, Always},
    {"转到窗体(&W)", ProcessMenuGoToWindow, Always},
};

// The defaults come back when there is no current row or no record at it.
RowFacts CurrentRowFacts() {
    RowFacts facts;
    const int row = ListCurrentRow(ui.进程列表);
    if (row < 0) return facts;
    const ProcessRecord* record = ProcessRowAt(row);
    if (!record) return facts;
    facts.processId = record->id;
    facts.path = record->path;
    // The same guard as the menu's "终止(&S)": safe mode and the protected names.
    facts.terminateAllowed = MenuIsEnabled(ui.进程管理菜单, CmdTerminate);
    return facts;
}

// The row of the list under a screen point; -1 for none.
int RowAt(POINT screen) {
    POINT client = screen;
    ScreenToClient(ui.进程列表, &client);
    LVHITTESTINFO hit{};
    hit.pt = client;
    // Only a hit on the item itself counts; a point in the list's empty area gives -1 even if an
    // index came back.
    const int row = static_cast<int>(SendMessageA(ui.进程列表, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    return (hit.flags & LVHT_ONITEM) ? row : -1;
}

// Where the keyboard's menu opens: below the left end of the current row.
bool CurrentRowPoint(POINT& screen) {
    const int row = ListCurrentRow(ui.进程列表);
    if (row < 0) return false;
    // The row is scrolled into view first, so the menu opens beside a visible row rather than at a
    // clipped rectangle.
    ListScrollTo(ui.进程列表, row);
    RECT rc{};
    // LVM_GETITEMRECT takes the wanted part in rc.left. With a label rectangle whose left is 20
    // and bottom is 40, the menu opens at client point (28, 40).
    rc.left = LVIR_LABEL;
    if (!SendMessageA(ui.进程列表, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rc))) return false;
    screen = {rc.left + 8, rc.bottom};
    ClientToScreen(ui.进程列表, &screen);
    return true;
}

}  // namespace

std::vector<ProcessMenuEntry> ProcessMenuEntries() {
    std::vector<ProcessMenuEntry> entries;
    const RowFacts facts = CurrentRowFacts();
    // Every item is grayed when no row is current, the Always items included.
    const bool row = ListCurrentRow(ui.进程列表) >= 0;
    for (const MenuItemDef& item : kProcessMenu) {
        if (!item.caption)
            entries.push_back({std::string(), 0, false});
        else
            entries.push_back({item.caption, item.cmd, row && item.applies(facts)});
    }
    return entries;
}

void ShowProcessMenu(LPARAM position) {
    if (!ui.进程列表) return;
    POINT at{};
    if (position == -1) {
        if (!CurrentRowPoint(at)) return;
    } else {
        // The lParam packs signed 16-bit coordinates. Casting through short keeps negative
        // positions on monitors left of or above the primary one, so a LOWORD of 0xFFF6 gives x =
        // -10.
        at = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
        const int row = RowAt(at);
        if (row < 0) return;  // not on a row: nothing to act on
        // The clicked row becomes current before the facts are read, so the states and the command
        // apply to it.
        if (ListCurrentRow(ui.进程列表) != row) ListSetCurrentRow(ui.进程列表, row);
    }
    // Processes suspended by others, or ended meanwhile, before the states are set.
    RefreshSuspendedProcesses();
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    for (const ProcessMenuEntry& entry : ProcessMenuEntries()) {
        if (entry.cmd == 0)
            MenuAppendItem(menu, MF_SEPARATOR, 0, nullptr);
        else
            MenuAppendItem(menu, MF_STRING | (entry.enabled ? MF_ENABLED : MF_GRAYED), entry.cmd, entry.caption.c_str());
    }
    // TPM_RETURNCMD returns the chosen id, or 0 when the menu is dismissed, instead of posting
    // WM_COMMAND. TPM_NONOTIFY keeps the menu's notifications from the main window.
    const UINT cmd = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y,
                       0, ui.主窗口, nullptr));
    DestroyMenu(menu);
    if (cmd != 0) RunProcessMenuCommand(cmd);
}

// The entries are rebuilt so that a command arriving without the menu is refused wherever its item
// would be grayed. An id not in the table passes the check and matches no case.
void RunProcessMenuCommand(UINT cmd) {
    // A command runs only where its item would be enabled.
    for (const ProcessMenuEntry& entry : ProcessMenuEntries())
        if (entry.cmd == cmd && !entry.enabled) return;
    switch (cmd) {
        case ProcessMenuTerminate: TerminateSelectedProcess(); break;
        case ProcessMenuKillTree: KillSelectedProcessTree(); break;
        case ProcessMenuSuspend: SuspendSelectedProcess(); break;
        case ProcessMenuResume: ResumeSelectedProcess(); break;
        case ProcessMenuOpenLocation: OpenFileLocationOfSelected(); break;
        case ProcessMenuCopy: CopySelectedProcessRow(); break;
        case ProcessMenuProperties: ShowSelectedProperties(); break;
        case ProcessMenuGoToWindow: GoToWindowOfSelected(); break;
    }
}

void ShowSelectedProperties() {
    // Each toolbar button tied to the properties view is checked, so the toolbar agrees with the
    // view shown.
    const int buttons = ToolbarButtonCount(ui.进程工具条);
    for (int i = 0; i < buttons; ++i)
        if (DetailViewOfButton(i) == DetailProperties) ToolbarSetChecked(ui.进程工具条, i, true);
    ShowProcessDetail(DetailProperties);
}

bool OnProcessListKeyDown(const NMLVKEYDOWN* key) {
    // GetKeyState is negative only while Ctrl is down, so a plain C falls through as unhandled.
    if (!key || key->wVKey != 'C' || GetKeyState(VK_CONTROL) >= 0) return false;
    CopySelectedProcessRow();
    return true;
}
