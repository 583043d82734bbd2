#include "window/more_rows.h"

#include <algorithm>

#include "text/format.h"
#include "window/window_text.h"

namespace {

const char kYes[] = "是";
const char kNo[] = "否";

std::string YesNo(bool yes) { return yes ? kYes : kNo; }

std::string PropertyName(const WindowProperty& p) {
    return p.name.empty() ? "#" + FormatDecimal(p.atom) : p.name;
}

}  // namespace

std::string LayeredText(const WindowFacts& facts) {
    if (!facts.layered) return kNo;
    std::string text = kYes;
    if (!facts.layeredRead) return text;
    if (facts.layeredFlags & 0x2) text += "，" + FormatDecimal(PercentOfAlpha(facts.alpha)) + "%";
    if (facts.layeredFlags & 0x1) text += "，透明色 " + FormatHex8(facts.colourKey);
    return text;
}

std::string DpiAwarenessText(int awareness) {
    switch (awareness) {
        case 0: return "不感知";
        case 1: return "系统";
        case 2: return "每显示器";
        case 3: return "每显示器 (V2)";
        case 4: return "不感知 (GDI 缩放)";
    }
    return std::string();
}

std::vector<MoreRow> MoreDetailRows(const WindowFacts& facts) {
    std::vector<MoreRow> rows;
    rows.push_back({"线程ID", FormatHex8(facts.threadId)});
    rows.push_back({"进程ID", FormatHex8(facts.processId)});
    rows.push_back({"所有者窗体", facts.owner ? FormatHexValue(facts.owner) : std::string()});
    rows.push_back({"Unicode 窗体", YesNo(facts.unicode)});
    if (facts.hung >= 0) rows.push_back({"未响应", YesNo(facts.hung != 0)});
    rows.push_back({"总在最前", YesNo(facts.topmost)});
    rows.push_back({"分层 / 透明度", LayeredText(facts)});
    if (facts.cloaked >= 0) rows.push_back({"隐藏", YesNo(facts.cloaked != 0)});
    const std::string dpi = DpiAwarenessText(facts.dpiAwareness);
    if (!dpi.empty()) rows.push_back({"DPI 感知", dpi});

    std::vector<MoreRow> properties;
    for (const WindowProperty& p : facts.properties) properties.push_back({PropertyName(p), FormatHexValue(p.value)});
    std::stable_sort(properties.begin(), properties.end(),
                     [](const MoreRow& a, const MoreRow& b) { return a.item < b.item; });
    rows.insert(rows.end(), properties.begin(), properties.end());
    return rows;
}
