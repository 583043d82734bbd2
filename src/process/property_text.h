// The items of the "属性" detail view and their text forms. Pure code; texts
// are UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The items, in the order the view lists them.
enum class PropertyItem {
    ProcessId,        // 进程ID
    Parent,           // 父进程
    ImagePath,        // 映像路径
    CommandLine,      // 命令行
    CurrentDirectory, // 当前目录
    User,             // 用户
    StartTime,        // 启动时间
    CpuTime,          // CPU 时间
    Bitness,          // 位数
    Integrity,        // 权限
    Priority,         // 优先级
    Threads,          // 线程数
    Handles,          // 句柄数
    GdiObjects,       // GDI 对象数
    UserObjects,      // USER 对象数
    WorkingSet,       // 工作集
    PeakWorkingSet,   // 峰值工作集
    PrivateBytes,     // 专用内存
    Count
};

// The label of an item ("项目名称" column).
const char* PropertyLabel(PropertyItem item);

// What is known of one item: the system lacks it (the row is left out), the
// system refused to tell ("拒绝访问"), or its text.
struct PropertyValue {
    enum class State { Absent, Refused, Known };
    State state = State::Absent;
    std::string text;
};

struct ProcessProperties {
    PropertyValue items[static_cast<int>(PropertyItem::Count)];
    PropertyValue& operator[](PropertyItem item) { return items[static_cast<int>(item)]; }
    const PropertyValue& operator[](PropertyItem item) const { return items[static_cast<int>(item)]; }
    void Set(PropertyItem item, const std::string& text);
    void Refuse(PropertyItem item);
};

// The rows of the view: label and text, in item order, absent items left out,
// refused ones as "拒绝访问".
std::vector<std::pair<std::string, std::string>> PropertyRows(const ProcessProperties& properties);

extern const char kAccessDeniedText[];  // "拒绝访问"

// The integrity level by the last subauthority of its label (RID): 低, 中,
// 高, 系统 (and 不信任 below 低), followed by "，已提升" when the token is elevated.
std::string IntegrityText(std::uint32_t rid, bool elevated);

// The parent line: "name (id)" for a listed parent, "id (已结束)" when none
// is listed.
std::string ParentText(const std::string& name, const std::string& idText, bool ended);

// "32 位" or "64 位".
std::string BitnessText(bool is64);

// The file name of a path: the text after its last backslash (or slash), the
// whole path without one.
std::string FileNameOf(const std::string& path);
