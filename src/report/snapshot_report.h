// The two snapshot commands: the process list and the window tree as text files.
#pragma once
#include <string>

// Asks for a file name and writes the process list with each process's version strings.
void SaveProcessSnapshot();
// Asks for a file name and writes the items of the window tree.
void SaveWindowSnapshot();

// Makes `bytes` the whole content of the file at `path`, creating or replacing
// it. The bytes go to a new file in the same folder first, which then takes
// the place of the old one, so a failure at any step (a full disk, a missing
// right, a read-only file) leaves an existing file as it was and no new file
// behind. Where no new file can be made in the folder (no right to create
// one, a folder path too long for a temporary name), the file is written in
// place instead, and a failure there may cost the old content. Returns false
// when the file could not be written.
bool WriteReportFile(const std::string& path, const std::string& bytes);
