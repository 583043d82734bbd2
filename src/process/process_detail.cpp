#include "process/process_detail.h"

void ShowProcessDetail(int) {}
