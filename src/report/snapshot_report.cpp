#include "report/snapshot_report.h"

void SaveProcessSnapshot() {}
void SaveWindowSnapshot() {}
