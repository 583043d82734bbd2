// The process list 进程列表: its columns per OS family and its rebuild.
#pragma once

void SetupProcessColumns();
void RefreshProcessList();
void ListNtProcesses();
void List9xProcesses();
