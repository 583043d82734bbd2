#include "process/process_selection.h"

void OnProcessSelected() {}
void ToggleSafeMode() {}
void TerminateSelectedProcess() {}
