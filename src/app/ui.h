// The handles of the main window's controls, named as in the window layout.
// They are the only state besides the run-long values of app_state.h.
#pragma once
#include <windows.h>
#include <commctrl.h>

// Command ids of the menu items.
enum MenuCommand : WORD {
    CmdProcessRefresh = 101,  // "刷新(&R)" of "(&M)进程管理"
    CmdTerminate,             // "终止(&S)"
    CmdSaveProcess,           // "保存进程快照为..."
    CmdSafeMode,              // "使用安全模式"
    CmdProcessExit,           // "退出(&X)"
    CmdFindModule,            // "查找模块(&L)..."
    CmdRestartElevated,       // "以管理员身份重新启动" (Vista on, without elevation)
    CmdAutoRefreshOff = 111,  // "自动刷新(&A)": "不自动刷新", then every 1, 2 and 5 seconds
    CmdAutoRefresh1s,
    CmdAutoRefresh2s,
    CmdAutoRefresh5s,
    CmdProcessTree,           // "树形显示(&T)"
    CmdWindowRefresh = 201,   // "刷新(&R)" of "(&W)窗体管理"
    CmdFind,                  // "查找(&F)"
    CmdFilterUntitled,        // "过滤无标题窗体" / "取消过滤无标题窗体"
    CmdSaveWindow,            // "保存窗体快照为..."
    CmdWindowExit,            // "退出(&X)"
    CmdAbout = 301,           // "关于.."
};

// Control ids of the child controls that send notifications.
enum ControlId : WORD {
    IdMainToolbar = 1001,
    IdMainTab,
    IdStatusBar,
    IdProcessList,
    IdProcessToolbar,
    IdDetailList,
    IdWindowTree,
    IdDetailTab,
    IdWindowToolbar,
    IdGoToProcess,
    IdStyleList,      // 超级列表框5
    IdExStyleList,    // 超级列表框6
    IdClassStyleList, // 超级列表框4
    IdFindTitle,      // find window: 窗口标题
    IdFindNext,       // find window: 查找窗体
    IdFindCancel,     // find window: 查找取消
    IdMoreList,       // 更多列表
};

// Button command ids: toolbar id base + the button's design index.
constexpr WORD MainToolbarCmdBase = 2000;
constexpr WORD ProcessToolbarCmdBase = 2100;
constexpr WORD WindowToolbarCmdBase = 2200;

struct Ui {
    HWND 主窗口 = nullptr;
    HWND 主工具条 = nullptr, 选择夹2 = nullptr, 状态条1 = nullptr;
    HWND 程序页 = nullptr, 窗体页 = nullptr;  // the two pages of 选择夹2
    // tab "程序"
    HWND 进程列表 = nullptr, 图片框1 = nullptr, 标签1 = nullptr, 进程工具条 = nullptr;
    HWND 标签12 = nullptr, 标签11 = nullptr, 超级列表框 = nullptr;
    // tab "窗体"
    HWND 窗口树 = nullptr, 选择夹3 = nullptr;
    HWND 常规页 = nullptr, 类型页 = nullptr, 类信息页 = nullptr, 更多页 = nullptr;  // the pages of 选择夹3
    // 选择夹3, tab "常规"
    HWND 标签5 = nullptr, 类名 = nullptr, 分组框2 = nullptr, 标签2 = nullptr, 文本内容 = nullptr;
    HWND 标签3 = nullptr, 窗体句柄 = nullptr, 标签9 = nullptr, 父窗体句柄 = nullptr;
    HWND 标签8 = nullptr, 例程句柄 = nullptr, 标签4 = nullptr, 窗体标识符 = nullptr;
    HWND 转向进程 = nullptr, 标签10 = nullptr, 进程句柄 = nullptr, 分组框3 = nullptr;
    HWND 标签6 = nullptr, 所在区域坐标 = nullptr, 标签7 = nullptr, 客户区域坐标 = nullptr;
    HWND 标签13 = nullptr, 用户数据 = nullptr, 窗体工具条 = nullptr;
    // 选择夹3, tab "类型"
    HWND 超级列表框5 = nullptr, 超级列表框6 = nullptr;
    // 选择夹3, tab "类信息"
    HWND 标签17 = nullptr, 类名1 = nullptr, 分组框4 = nullptr, 标签18 = nullptr, 类字节数 = nullptr;
    HWND 标签19 = nullptr, 窗口字节数 = nullptr, 标签20 = nullptr, 过程地址 = nullptr;
    HWND 分组框5 = nullptr, 标签14 = nullptr, 背景句柄 = nullptr, 标签15 = nullptr, 光标句柄 = nullptr;
    HWND 标签16 = nullptr, 图标句柄 = nullptr, 分组框6 = nullptr, 超级列表框4 = nullptr;
    // 选择夹3, tab "更多"
    HWND 更多列表 = nullptr;
    // the find window "查找窗口" (exists only while open)
    HWND 查找窗口 = nullptr, 窗口标题 = nullptr, 查找窗体 = nullptr, 查找取消 = nullptr;
    // menus: the bar and its three popups; only one of the first two is in the bar
    HMENU 菜单栏 = nullptr, 进程管理菜单 = nullptr, 窗体管理菜单 = nullptr, 帮助菜单 = nullptr;
    HMENU 自动刷新菜单 = nullptr;  // the submenu "自动刷新(&A)" of "(&M)进程管理"
    // one accelerator table per menu, so the shortcuts of a hidden menu stay inactive
    HACCEL 进程管理快捷键 = nullptr, 窗体管理快捷键 = nullptr;
    HFONT 字体 = nullptr, 粗体 = nullptr;
    HIMAGELIST 主工具条图像 = nullptr, 窗体工具条图像 = nullptr;
    HIMAGELIST 进程列表表头图像 = nullptr, 超级列表框表头图像 = nullptr;
};

extern Ui ui;
