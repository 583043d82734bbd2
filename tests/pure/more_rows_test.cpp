/*
 * Checks how a window's gathered facts become the name and value rows of a details list.
 * MoreDetailRows turns a WindowFacts value into rows in a fixed order, with window properties
 * after the fixed rows; LayeredText and DpiAwarenessText format two of those values. Items and
 * ValueOf read back the row names and look up one value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/more_rows.h"

namespace {

std::vector<std::string> Items(const std::vector<MoreRow>& rows) {
    std::vector<std::string> items;
    for (const MoreRow& r : rows) items.push_back(r.item);
    return items;
}

// An absent row reads as "(none)", which none of the expected values equals, so a missing row
// fails its check.
std::string ValueOf(const std::vector<MoreRow>& rows, const std::string& item) {
    for (const MoreRow& r : rows)
        if (r.item == item) return r.value;
    return "(none)";
}

}  // namespace

TEST(MoreDetailRows, EveryFactKnown) {
    WindowFacts f;
    f.threadId = 0x1C;
    f.processId = 0x4C8;
    f.owner = 0x10062;
    f.unicode = true;
    f.hung = 1;
    f.topmost = true;
    f.layered = true;
    f.layeredRead = true;
    f.layeredFlags = 2;
    f.alpha = 204;
    f.cloaked = 0;
    f.dpiAwareness = 2;
    // A property with an empty name is listed by its atom number as #49153; properties follow the
    // fixed rows sorted by name, and a value wider than 32 bits takes sixteen digits.
    f.properties = {{"Zeta", 0, 0x10}, {"", 49153, 0x1234}, {"Alpha", 0, 0x123456789ull}};
    const std::vector<MoreRow> rows = MoreDetailRows(f);
    const std::vector<std::string> expected = {"线程ID", "进程ID", "所有者窗体", "Unicode 窗体", "未响应",
                                               "总在最前", "分层 / 透明度", "隐藏", "DPI 感知",
                                               "#49153", "Alpha", "Zeta"};
    EXPECT_EQ(Items(rows), expected);
    EXPECT_EQ(ValueOf(rows, "线程ID"), "0000001C");
    EXPECT_EQ(ValueOf(rows, "进程ID"), "000004C8");
    EXPECT_EQ(ValueOf(rows, "所有者窗体"), "00010062");
    EXPECT_EQ(ValueOf(rows, "Unicode 窗体"), "是");
    EXPECT_EQ(ValueOf(rows, "未响应"), "是");
    EXPECT_EQ(ValueOf(rows, "总在最前"), "是");
    // An alpha of 204 out of 255 is shown as 80%.
    EXPECT_EQ(ValueOf(rows, "分层 / 透明度"), "是，80%");
    EXPECT_EQ(ValueOf(rows, "隐藏"), "否");
    EXPECT_EQ(ValueOf(rows, "DPI 感知"), "每显示器");
    EXPECT_EQ(ValueOf(rows, "#49153"), "00001234");
    EXPECT_EQ(ValueOf(rows, "Alpha"), "0000000123456789");
    EXPECT_EQ(ValueOf(rows, "Zeta"), "00000010");
}

// What the system cannot tell (before Windows 2000, 8 or 10) is left out, not guessed.
TEST(MoreDetailRows, UnknownFactsAreLeftOut) {
    // A default WindowFacts gives only six rows: the hung, cloaked and DPI awareness rows and any
    // property rows are absent.
    WindowFacts f;
    const std::vector<MoreRow> rows = MoreDetailRows(f);
    const std::vector<std::string> expected = {"线程ID", "进程ID", "所有者窗体", "Unicode 窗体", "总在最前",
                                               "分层 / 透明度"};
    EXPECT_EQ(Items(rows), expected);
    EXPECT_EQ(ValueOf(rows, "所有者窗体"), "");
    EXPECT_EQ(ValueOf(rows, "Unicode 窗体"), "否");
    EXPECT_EQ(ValueOf(rows, "总在最前"), "否");
    EXPECT_EQ(ValueOf(rows, "分层 / 透明度"), "否");
}

TEST(LayeredText, OpacityAndColourKeyAsSet) {
    struct Case { bool layered, read; unsigned flags; int alpha; unsigned key; const char* text; };
    // Flag value 2 adds the opacity as alpha over 255 (102 gives 40%), value 1 adds the colour key
    // in eight hex digits, and 3 adds both; when the values could not be read only the yes text is
    // shown.
    const Case cases[] = {
        {false, true, 2, 102, 0, "否"},
        {true, false, 0, 255, 0, "是"},
        {true, true, 0, 255, 0, "是"},
        {true, true, 2, 255, 0, "是，100%"},
        {true, true, 2, 102, 0, "是，40%"},
        {true, true, 1, 255, 0x00FF00FF, "是，透明色 00FF00FF"},
        {true, true, 3, 153, 0x000000FF, "是，60%，透明色 000000FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WindowFacts f;
        f.layered = c.layered;
        f.layeredRead = c.read;
        f.layeredFlags = c.flags;
        f.alpha = static_cast<std::uint8_t>(c.alpha);
        f.colourKey = c.key;
        EXPECT_EQ(LayeredText(f), c.text);
    }
}

TEST(DpiAwarenessText, NamedValuesOnly) {
    EXPECT_EQ(DpiAwarenessText(-1), "");
    EXPECT_EQ(DpiAwarenessText(0), "不感知");
    EXPECT_EQ(DpiAwarenessText(1), "系统");
    EXPECT_EQ(DpiAwarenessText(2), "每显示器");
    EXPECT_EQ(DpiAwarenessText(3), "每显示器 (V2)");
    EXPECT_EQ(DpiAwarenessText(4), "不感知 (GDI 缩放)");
    EXPECT_EQ(DpiAwarenessText(5), "");
}
