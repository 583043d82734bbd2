#include "report/report_text.h"

#include <cstdio>

namespace {

const char kLineEnd[] = "\r\n";

}  // namespace

std::string FormatReportTime(int year, int month, int day, int hour, int minute, int second) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::string BuildProcessReport(const std::string& time, const std::string& notice,
                               const std::vector<ProcessReportRow>& rows) {
    std::string report = "进程快照列表收集时间：" + time + kLineEnd + kLineEnd;
    report += notice + kLineEnd + kLineEnd;
    report += std::string("---进程列表---") + kLineEnd + kLineEnd;
    std::string detail;
    for (size_t r = 0; r < rows.size(); ++r) {
        const ProcessReportRow& row = rows[r];
        const std::string number = "进程" + std::to_string(r) + "：";
        report += number + row.path + "(优先级：" + row.priority + ")" + kLineEnd;
        detail += number + row.path + kLineEnd;
        for (const VersionLine& line : row.versionLines)
            if (!line.value.empty()) detail += line.label + "：" + line.value + kLineEnd;
        detail += kLineEnd;
    }
    report += std::string(kLineEnd) + "---进程说明---" + kLineEnd + kLineEnd + detail;
    return report;
}

std::string BuildWindowReport(const std::string& time, const std::string& notice,
                              const std::vector<std::string>& items) {
    std::string report = "窗体列表收集时间：" + time + kLineEnd + kLineEnd;
    report += notice + kLineEnd + kLineEnd;
    report += std::string("---窗体列表---") + kLineEnd + kLineEnd;
    for (size_t i = 0; i < items.size(); ++i)
        report += "窗体" + std::to_string(i + 1) + "：" + items[i] + kLineEnd;
    return report;
}
