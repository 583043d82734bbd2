#include "app/command_routing.h"

#include "app/column_sort.h"
#include "app/main_window.h"
#include "app/restart_elevated.h"
#include "app/toolbar_buttons.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "process/auto_refresh.h"
#include "process/process_detail.h"
#include "process/process_list.h"
#include "process/module_finder.h"
#include "process/process_menu.h"
#include "process/process_suspend.h"
#include "process/process_selection.h"
#include "report/snapshot_report.h"
#include "window/find_window.h"
#include "window/window_actions.h"
#include "window/window_detail.h"
#include "window/window_picker.h"
#include "window/window_tree.h"

namespace {

void RouteMenuCommand(UINT cmd) {
    switch (cmd) {
        case CmdProcessRefresh: RefreshProcessList(); break;
        case CmdTerminate: TerminateSelectedProcess(); break;
        case CmdSaveProcess: SaveProcessSnapshot(); break;
        case CmdSafeMode: ToggleSafeMode(); break;
        case CmdFindModule: OpenModuleFinder(); break;
        case CmdRestartElevated: RestartElevated(); break;
        case CmdProcessExit:
        case CmdWindowExit: ExitProgram(); break;
        case CmdWindowRefresh: RefreshWindowTree(); break;
        case CmdFind: OpenFindWindow(); break;
        case CmdFilterUntitled: ToggleUntitledFilter(); break;
        case CmdSaveWindow: SaveWindowSnapshot(); break;
        case CmdAbout: ShowAboutBox(); break;
        case CmdAutoRefreshOff:
        case CmdAutoRefresh1s:
        case CmdAutoRefresh2s:
        case CmdAutoRefresh5s: ChooseAutoRefresh(static_cast<int>(cmd - CmdAutoRefreshOff)); break;
        case CmdProcessTree: ToggleProcessTree(); break;
    }
}

}  // namespace

LRESULT OnNotify(NMHDR* header) {
    if (header->hwndFrom == ui.进程列表) {
        // The marks of the auto refresh, suspended processes in grey; Ctrl+C copies the current row.
        if (header->code == NM_CUSTOMDRAW) return OnProcessListCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
        if (header->code == LVN_KEYDOWN && OnProcessListKeyDown(reinterpret_cast<NMLVKEYDOWN*>(header))) return 0;
    }
    if (header->hwndFrom == ui.进程列表 || header->hwndFrom == ui.超级列表框) {
        if (header->code == LVN_COLUMNCLICK) {
            OnListHeaderClicked(header->hwndFrom, reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
        } else if (header->code == LVN_ITEMCHANGED && header->hwndFrom == ui.进程列表 &&
                   IsRowBecomingCurrent(*reinterpret_cast<NMLISTVIEW*>(header))) {
            OnProcessSelected();
        }
        return 0;
    }
    if (header->hwndFrom == ui.窗口树) {
        if (header->code == TVN_SELCHANGEDA || header->code == TVN_SELCHANGEDW) ShowWindowDetail();
        if (header->code == TVN_KEYDOWN) OnWindowTreeKey(reinterpret_cast<NMTVKEYDOWN*>(header)->wVKey);
        return 0;
    }
    if (header->hwndFrom == ui.选择夹3 && header->code == TCN_SELCHANGE) {
        TabSetCurrent(ui.选择夹3, TabCurrent(ui.选择夹3));
        return 0;
    }
    if (ToolbarAnswerTooltip(ui.主工具条, header)) return 0;
    if (ToolbarAnswerTooltip(ui.进程工具条, header)) return 0;
    return 0;
}

void OnCommand(WPARAM wp, LPARAM lp) {
    HWND from = reinterpret_cast<HWND>(lp);
    WORD id = LOWORD(wp);
    if (!from) {
        RouteMenuCommand(id);
    } else if (from == ui.主工具条) {
        OnMainToolbarClick(ToolbarIndexOfCommand(ui.主工具条, id));
    } else if (from == ui.进程工具条) {
        ShowProcessDetail(DetailViewOfButton(ToolbarIndexOfCommand(ui.进程工具条, id)));
    } else if (from == ui.窗体工具条) {
        const int button = ToolbarIndexOfCommand(ui.窗体工具条, id);
        if (button == kLocateButton)
            FlashSelectedWindow();
        else
            ApplyWindowStateButton(button);
    } else if (from == ui.转向进程 && HIWORD(wp) == BN_CLICKED) {
        GoToOwningProcess();
    }
}

void OnContextMenu(HWND from, LPARAM where) {
    if (from == ui.窗口树)
        OnWindowTreeContextMenu(where);
    else if (from == ui.进程列表)
        ShowProcessMenu(where);
}

void OnMainToolbarClick(int i) {
    switch (i) {
        case 1:
            if (TabCurrent(ui.选择夹2) == 0) RefreshProcessList(); else RefreshWindowTree();
            break;
        case 2:
            if (TabCurrent(ui.选择夹2) == 0) SaveProcessSnapshot(); else SaveWindowSnapshot();
            break;
        case 4: SelectMainTab(0); break;
        case 5: SelectMainTab(1); break;
        case 7: TerminateSelectedProcess(); break;
        case 9: OpenFindWindow(); break;
        case 11: ToggleTreeExpansion(); break;
        case kPickButton: ShowWindowPickUsage(); break;  // a press starts a pick; a click only explains it
        default: break;
    }
}
