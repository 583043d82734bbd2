// The detail views below the process list: modules, threads, version strings.
#pragma once

enum DetailView { DetailModules = 0, DetailThreads = 1, DetailVersionStrings = 2 };

// Also the click handler of 进程工具条, with the index of the clicked button.
void ShowProcessDetail(int view);
