// The window detail panel 选择夹3: general values, styles, class information
// and more (window_more.h) of the window selected in 窗口树, the four state
// buttons of 窗体工具条 and the jump to the owning process.
#pragma once

// Fills the four tabs for the selected item's window; nothing without a
// selection, nor before the panel is built (the first switch to the "窗体" tab).
void ShowWindowDetail();
// The click handler of 窗体工具条 (0 enable, 1 show, 2 maximize, 3 minimize);
// nothing before the panel is built.
void ApplyWindowStateButton(int button);
// Selects the 进程列表 row of the process shown in 进程句柄 and shows the "程序" tab.
void GoToOwningProcess();
