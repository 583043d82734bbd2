// The filter of a file dialog, from its "|" text to the block the dialog takes. Pure code.
#pragma once
#include <string>

// The filter shown when the filter text is empty.
extern const char kAllFilesFilter[];  // "All Files (*.*)|*.*"

// Every piece of the filter text between "|" separators, each followed by a
// NUL byte, then one more NUL byte: "文本文件(*.txt)|*.txt" gives
// "文本文件(*.txt)\0*.txt\0\0". An empty text stands for kAllFilesFilter.
// The text is UTF-8, where no character but "|" holds the byte 7C: every
// such byte separates. (The block goes to the dialog converted as a whole.)
std::string BuildFilterBlock(const std::string& filter);
