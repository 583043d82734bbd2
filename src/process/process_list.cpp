#include "process/process_list.h"

void SetupProcessColumns() {}
void RefreshProcessList() {}
void ListNtProcesses() {}
void List9xProcesses() {}
