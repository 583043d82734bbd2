// Texts of the process list's right-click actions. Pure code; UTF-8 texts.
#pragma once
#include <string>
#include <vector>

// A row as the clipboard takes it: its cells joined by tabs.
std::string RowCopyText(const std::vector<std::string>& cells);

// True when a column-0 text names a file by its full path (a folder to open):
// it holds a backslash and a file name after the last one, and is not the
// spaces of an unreadable name.
bool HasFileLocation(const std::string& path);

// The arguments that make Explorer open the folder of `path` with the file selected.
std::string ExplorerSelectArguments(const std::string& path);
