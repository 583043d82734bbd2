#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report_text.h"

namespace {

const std::string kTime = "2026-12-14 09:05:03";
const std::string kNotice = "版权所有 (C) 2026 Tarnwick 开发组";

TEST(FormatReportTime, DateAndTimeOfDay) {
    EXPECT_EQ(FormatReportTime(2026, 12, 14, 9, 5, 3), "2026-12-14 09:05:03");
    EXPECT_EQ(FormatReportTime(1999, 1, 1, 0, 0, 0), "1999-01-01 00:00:00");
    EXPECT_EQ(FormatReportTime(2000, 2, 29, 23, 59, 59), "2000-02-29 23:59:59");
}

TEST(ProcessReport, EmptyList) {
    EXPECT_EQ(BuildProcessReport(kTime, kNotice, {}),
              "进程快照列表收集时间：2026-12-14 09:05:03\r\n\r\n" + kNotice +
                  "\r\n\r\n---进程列表---\r\n\r\n\r\n---进程说明---\r\n\r\n");
}

TEST(ProcessReport, TwoRowsWithAndWithoutVersionStrings) {
    std::vector<ProcessReportRow> rows(2);
    rows[0].path = "C:\\WINDOWS\\Explorer.EXE";
    rows[0].priority = "标准";
    rows[0].versionLines = {{"备注", ""},           {"公司", "Brellix 公司"}, {"描述", ""},
                            {"文件版本", "6.00.2900"}, {"内部名称", ""},       {"版权", "(C) 2026"}};
    rows[1].path = "C:\\TOOLS\\ED.EXE";
    rows[1].priority = "高";
    const std::string expected =
        "进程快照列表收集时间：2026-12-14 09:05:03\r\n"
        "\r\n" +
        kNotice +
        "\r\n"
        "\r\n"
        "---进程列表---\r\n"
        "\r\n"
        "进程0：C:\\WINDOWS\\Explorer.EXE(优先级：标准)\r\n"
        "进程1：C:\\TOOLS\\ED.EXE(优先级：高)\r\n"
        "\r\n"
        "---进程说明---\r\n"
        "\r\n"
        "进程0：C:\\WINDOWS\\Explorer.EXE\r\n"
        "公司：Brellix 公司\r\n"
        "文件版本：6.00.2900\r\n"
        "版权：(C) 2026\r\n"
        "\r\n"
        "进程1：C:\\TOOLS\\ED.EXE\r\n"
        "\r\n";
    EXPECT_EQ(BuildProcessReport(kTime, kNotice, rows), expected);
}

TEST(ProcessReport, NumbersByRowFromZero) {
    std::vector<ProcessReportRow> rows(12);
    for (size_t i = 0; i < rows.size(); ++i) rows[i].path = "p" + std::to_string(i);
    const std::string report = BuildProcessReport(kTime, "", rows);
    EXPECT_NE(report.find("\r\n进程0：p0(优先级：)\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\n进程11：p11(优先级：)\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\n进程11：p11\r\n\r\n"), std::string::npos);
    const std::string last = "\r\n进程11：p11\r\n\r\n";
    EXPECT_EQ(report.substr(report.size() - last.size()), last);
}

TEST(WindowReport, EmptyTree) {
    EXPECT_EQ(BuildWindowReport(kTime, kNotice, {}),
              "窗体列表收集时间：2026-12-14 09:05:03\r\n\r\n" + kNotice + "\r\n\r\n---窗体列表---\r\n\r\n");
}

TEST(WindowReport, ItemsNumberedFromOne) {
    const std::vector<std::string> items = {"00010020 \"\" :#32769", "000200A4 \"标题 \"引号\"\" :Edit"};
    EXPECT_EQ(BuildWindowReport(kTime, kNotice, items),
              "窗体列表收集时间：2026-12-14 09:05:03\r\n\r\n" + kNotice +
                  "\r\n\r\n---窗体列表---\r\n\r\n"
                  "窗体1：00010020 \"\" :#32769\r\n"
                  "窗体2：000200A4 \"标题 \"引号\"\" :Edit\r\n");
}

TEST(Reports, TextWithoutByteOrderMark) {
    // The report text, before it is written in GBK or in UTF-8 with its mark.
    const std::string process = BuildProcessReport(kTime, "", {});
    const std::string window = BuildWindowReport(kTime, "", {});
    // 进 and 窗, then the full-width colon U+FF1A after the title words.
    EXPECT_EQ(process.substr(0, 3), "\xE8\xBF\x9B");
    EXPECT_EQ(window.substr(0, 3), "\xE7\xAA\x97");
    EXPECT_EQ(process.substr(30, 3), "\xEF\xBC\x9A");
    EXPECT_EQ(window.substr(24, 3), "\xEF\xBC\x9A");
    EXPECT_EQ(process.find('\n') - 1, process.find('\r'));
}

}  // namespace
