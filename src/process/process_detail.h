// The detail views below the process list: modules, threads, version strings
// and properties (process_properties.h).
// Every view describes the current row of 进程列表 and is rebuilt completely
// in 超级列表框 each time it is shown.
#pragma once

enum DetailView { DetailModules = 0, DetailThreads = 1, DetailVersionStrings = 2, DetailProperties = 3 };

// 0 modules, 1 threads (9x family; version strings on NT), 2 version
// strings, 3 properties.
void ShowProcessDetail(int view);

// The view a button of 进程工具条 stands for, by its place in the toolbar's
// design (the NT family deletes the threads button, so there button 1 is the
// version strings and button 2 the properties); -1 for no button.
int DetailViewOfButton(int buttonIndex);
// The view of the checked button of 进程工具条; -1 when none is checked.
int CheckedDetailView();

// Reset 超级列表框 and create the columns of one view.
void SetModuleColumns();
void SetThreadColumns();
void SetVersionColumns();

// Fill the rows of one view for the current row of 进程列表.
void ListModulesNt();
void ListModules9x();
void ListThreads9x();
void ListVersionStrings();
