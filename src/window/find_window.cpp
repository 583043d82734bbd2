#include "window/find_window.h"

void OpenFindWindow() {}
void FindNextWindow(int) {}
