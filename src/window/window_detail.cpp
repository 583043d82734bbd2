#include "window/window_detail.h"

void ShowWindowDetail() {}
void ApplyWindowStateButton(int) {}
void GoToOwningProcess() {}
