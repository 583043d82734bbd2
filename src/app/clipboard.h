// The clipboard: a text put on it for other programs to paste.
#pragma once
#include <windows.h>

#include <string>

// Puts `text` on the clipboard, as ANSI text (CF_TEXT) and as Unicode text
// (CF_UNICODETEXT, converted from the ANSI code page), in place of what was
// there. False when the clipboard is held by another program or the text
// cannot be stored.
bool ClipboardSetText(HWND owner, const std::string& text);
