#include "process/property_text.h"

const char kAccessDeniedText[] = "拒绝访问";

namespace {

const char* const kLabels[] = {
    "进程ID", "父进程", "映像路径", "命令行", "当前目录", "用户", "启动时间", "CPU 时间", "位数",
    "权限", "优先级", "线程数", "句柄数", "GDI 对象数", "USER 对象数", "工作集", "峰值工作集", "专用内存",
};
static_assert(sizeof kLabels / sizeof kLabels[0] == static_cast<int>(PropertyItem::Count), "one label per item");

}  // namespace

const char* PropertyLabel(PropertyItem item) {
    const int i = static_cast<int>(item);
    return i >= 0 && i < static_cast<int>(PropertyItem::Count) ? kLabels[i] : "";
}

void ProcessProperties::Set(PropertyItem item, const std::string& text) {
    (*this)[item].state = PropertyValue::State::Known;
    (*this)[item].text = text;
}

void ProcessProperties::Refuse(PropertyItem item) {
    (*this)[item].state = PropertyValue::State::Refused;
    (*this)[item].text.clear();
}

std::vector<std::pair<std::string, std::string>> PropertyRows(const ProcessProperties& properties) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < static_cast<int>(PropertyItem::Count); ++i) {
        const PropertyValue& value = properties.items[i];
        if (value.state == PropertyValue::State::Absent) continue;
        rows.emplace_back(kLabels[i], value.state == PropertyValue::State::Refused ? kAccessDeniedText : value.text);
    }
    return rows;
}

std::string IntegrityText(std::uint32_t rid, bool elevated) {
    std::string name;
    if (rid < 0x1000)
        name = "不信任";
    else if (rid < 0x2000)
        name = "低";
    else if (rid < 0x3000)
        name = "中";
    else if (rid < 0x4000)
        name = "高";
    else
        name = "系统";
    return elevated ? name + "，已提升" : name;
}

std::string ParentText(const std::string& name, const std::string& idText, bool ended) {
    if (ended) return idText + " (已结束)";
    return name + " (" + idText + ")";
}

std::string BitnessText(bool is64) { return is64 ? "64 位" : "32 位"; }

std::string FileNameOf(const std::string& path) {
    // UTF-8: no byte of a character beyond ASCII is a slash or a backslash.
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
