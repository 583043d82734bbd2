// Status bar operations: the text of a part.
#pragma once
#include <windows.h>

#include <string>

std::string StatusText(HWND bar, int part);
void StatusSetText(HWND bar, int part, const std::string& text);
