// The text of the two snapshot files, built from what the views hold. Pure code.
//
// Both files are GBK text with CR LF line ends and no byte-order mark; the
// strings here are those bytes. Processes are numbered from 0 by their row,
// windows from 1.
#pragma once
#include <string>
#include <vector>

// One version string of a process's file: its label and its value.
struct VersionLine {
    std::string label;
    std::string value;  // an empty value is left out of the report
};

// One row of the process list as the report shows it.
struct ProcessReportRow {
    std::string path;                        // column 0: the process's path or name
    std::string priority;                    // column 1: its priority name
    std::vector<VersionLine> versionLines;   // kinds 1 to 12, in kind order
};

// The date and time of saving as the title lines show it: "2026-12-14 09:05:03".
std::string FormatReportTime(int year, int month, int day, int hour, int minute, int second);

// The process snapshot: title line, notice, the list lines and the detail blocks.
std::string BuildProcessReport(const std::string& time, const std::string& notice,
                               const std::vector<ProcessReportRow>& rows);

// The window snapshot: title line, notice and one line per tree item, in item order.
std::string BuildWindowReport(const std::string& time, const std::string& notice,
                              const std::vector<std::string>& items);
