#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "process/property_text.h"
#include "text/time_text.h"

namespace {

TEST(TimeText, DateTime) {
    struct Case {
        DateTimeFields t;
        const char* text;
    };
    const Case cases[] = {
        {{2026, 3, 7, 9, 5, 2}, "2026-03-07 09:05:02"},
        {{1999, 12, 31, 23, 59, 59}, "1999-12-31 23:59:59"},
        {{2000, 1, 1, 0, 0, 0}, "2000-01-01 00:00:00"},
        {{601, 1, 1, 0, 0, 0}, "0601-01-01 00:00:00"},
        {{30827, 12, 31, 23, 59, 59}, "30827-12-31 23:59:59"},  // the last SYSTEMTIME year keeps its digits
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.t), c.text);
}

TEST(TimeText, CpuTime) {
    const std::uint64_t ms = 10000;  // 100-ns units per millisecond
    struct Case {
        std::uint64_t units;
        const char* text;
    };
    const Case cases[] = {
        {0, "0:00:00.000"},
        {9999, "0:00:00.000"},                       // below a millisecond: dropped
        {ms, "0:00:00.001"},
        {1234 * ms + 5678, "0:00:01.234"},
        {59999 * ms, "0:00:59.999"},
        {60000 * ms, "0:01:00.000"},
        {3599999 * ms, "0:59:59.999"},
        {3600000 * ms, "1:00:00.000"},
        {(25 * 3600000ull + 61001) * ms, "25:01:01.001"},  // hours beyond a day are not wrapped
        {~0ull, "512409557:36:10.955"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCpuTime(c.units), c.text) << c.units;
}

TEST(PropertyText, IntegrityNames) {
    struct Case {
        std::uint32_t rid;
        bool elevated;
        const char* text;
    };
    const Case cases[] = {
        {0x0000, false, "不信任"}, {0x1000, false, "低"},       {0x2000, false, "中"},
        {0x2100, false, "中"},     {0x3000, false, "高"},       {0x3000, true, "高，已提升"},
        {0x4000, false, "系统"},   {0x4000, true, "系统，已提升"}, {0x5000, false, "系统"},
        {0x1FFF, false, "低"},     {0x2000, true, "中，已提升"},
    };
    for (const Case& c : cases) EXPECT_EQ(IntegrityText(c.rid, c.elevated), c.text) << std::hex << c.rid;
}

TEST(PropertyText, ParentBitnessAndFileName) {
    EXPECT_EQ(ParentText("explorer.exe", "00000A3C", false), "explorer.exe (00000A3C)");
    EXPECT_EQ(ParentText("", "00000A3C", true), "00000A3C (已结束)");
    EXPECT_EQ(ParentText("ignored.exe", "1A", true), "1A (已结束)");
    EXPECT_EQ(BitnessText(false), "32 位");
    EXPECT_EQ(BitnessText(true), "64 位");
    struct Case {
        std::string path, name;
    };
    const Case cases[] = {
        {"C:\\Windows\\explorer.exe", "explorer.exe"},
        {"explorer.exe", "explorer.exe"},
        {"C:/x/y.exe", "y.exe"},
        {"C:\\dir\\", ""},
        {"", ""},
        // Characters whose GBK form has a backslash as its trail byte (豛), and beyond GBK.
        {"C:\\豛.exe", "豛.exe"},
        {"C:\\表\\十.exe", "十.exe"},
        {"C:\\한국\\\xF0\x9F\x98\x80\\Привет.exe", "Привет.exe"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
}

TEST(PropertyText, RowsInOrderAbsentLeftOutRefusedSaid) {
    ProcessProperties p;
    EXPECT_TRUE(PropertyRows(p).empty()) << "nothing known: no rows";
    p.Set(PropertyItem::PrivateBytes, "1.00 MB");
    p.Set(PropertyItem::ProcessId, "00000010");
    p.Refuse(PropertyItem::CommandLine);
    p.Set(PropertyItem::Parent, "a.exe (00000004)");
    p.Set(PropertyItem::Threads, "3");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"进程ID", "00000010"}, {"父进程", "a.exe (00000004)"}, {"命令行", "拒绝访问"},
        {"线程数", "3"},        {"专用内存", "1.00 MB"},
    };
    EXPECT_EQ(PropertyRows(p), expected);
    // A known empty text stays a row: an empty command line is a fact, not a refusal.
    p.Set(PropertyItem::CurrentDirectory, "");
    EXPECT_EQ(PropertyRows(p).size(), expected.size() + 1);
}

TEST(PropertyText, EveryItemHasItsLabelInOrder) {
    const char* const labels[] = {
        "进程ID", "父进程", "映像路径", "命令行", "当前目录", "用户", "启动时间", "CPU 时间", "位数",
        "权限", "优先级", "线程数", "句柄数", "GDI 对象数", "USER 对象数", "工作集", "峰值工作集", "专用内存",
    };
    ASSERT_EQ(std::size(labels), static_cast<size_t>(PropertyItem::Count));
    ProcessProperties p;
    for (int i = 0; i < static_cast<int>(PropertyItem::Count); ++i) {
        EXPECT_STREQ(PropertyLabel(static_cast<PropertyItem>(i)), labels[i]);
        p.Set(static_cast<PropertyItem>(i), std::to_string(i));
    }
    const auto rows = PropertyRows(p);
    ASSERT_EQ(rows.size(), std::size(labels));
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], std::make_pair(std::string(labels[i]), std::to_string(i)));
}

}  // namespace
