#include "window/window_tree.h"

void RefreshWindowTree() {}
void ToggleTreeExpansion() {}
void ToggleUntitledFilter() {}
std::string ReadWindowTitle(HWND) { return std::string(); }
