// The clipboard: a text put on it for other programs to paste.
#pragma once
#include <windows.h>

#include <string>

// Puts `text` (UTF-8) on the clipboard, as text of the system's code page
// (CF_TEXT) and as Unicode text with every character (CF_UNICODETEXT), in
// place of what was there. False when the clipboard is held by another program or the text
// cannot be stored.
bool ClipboardSetText(HWND owner, const std::string& text);
