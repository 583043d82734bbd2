// The small modal dialog of "修改标题(&E)...": one edit box with a window's
// current text, OK and Cancel. Enter is OK, Esc is Cancel.
#pragma once
#include <windows.h>

#include <string>

// Control id of the edit box: edt1, the first edit box of the common dialogs.
constexpr int kTitleEditId = 0x480;

// Shows the dialog over `owner` with `current` in the edit box; true and the
// text in `result` when OK was pressed.
bool AskWindowTitle(HWND owner, const std::string& current, std::string& result);
