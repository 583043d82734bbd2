// The detail views below the process list: modules, threads, version strings.
// Every view describes the current row of 进程列表 and is rebuilt completely
// in 超级列表框 each time it is shown.
#pragma once

enum DetailView { DetailModules = 0, DetailThreads = 1, DetailVersionStrings = 2 };

// Also the click handler of 进程工具条, with the index of the clicked button.
// 0 modules, 1 threads (9x family; version strings on NT), 2 version strings.
void ShowProcessDetail(int view);

// Reset 超级列表框 and create the columns of one view.
void SetModuleColumns();
void SetThreadColumns();
void SetVersionColumns();

// Fill the rows of one view for the current row of 进程列表.
void ListModulesNt();
void ListModules9x();
void ListThreads9x();
void ListVersionStrings();
