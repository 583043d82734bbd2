// The rows of the "更多" tab of the window detail panel, built from what was
// read of one window. Pure code; texts are GBK byte strings.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One window property (SetProp): named by a string, or by an integer atom.
struct WindowProperty {
    std::string name;          // the string name; empty for an integer atom
    std::uint16_t atom = 0;    // the integer atom when `name` is empty
    std::uint64_t value = 0;   // the property's data
};

// What the tab shows of a window. A fact the system cannot tell is left out.
struct WindowFacts {
    std::uint32_t threadId = 0;
    std::uint32_t processId = 0;
    std::uint64_t owner = 0;   // the owner window's handle; 0: none
    bool unicode = false;
    int hung = -1;             // 1 yes, 0 no, -1 unknown (row left out)
    bool topmost = false;
    bool layered = false;
    bool layeredRead = false;  // the layered attributes could be read
    std::uint32_t layeredFlags = 0;  // LWA_COLORKEY 1, LWA_ALPHA 2
    std::uint8_t alpha = 255;
    std::uint32_t colourKey = 0;     // COLORREF
    int cloaked = -1;          // 1 yes, 0 no, -1 unknown (row left out)
    int dpiAwareness = -1;     // see winsys::WindowDpiAwareness; -1: row left out
    std::vector<WindowProperty> properties;
};

struct MoreRow {
    std::string item;   // column "项目"
    std::string value;  // column "值"
};

// 线程ID, 进程ID, 所有者窗体, Unicode 窗体, 未响应, 总在最前, 分层 / 透明度,
// 隐藏, DPI 感知, then one row per property, sorted by name ("#atom" for an
// integer atom, in decimal), its value in hexadecimal.
std::vector<MoreRow> MoreDetailRows(const WindowFacts& facts);

// The text of the "分层 / 透明度" row: "否"; "是"; or "是" followed by the
// opacity as the transparency menu names it ("，80%": 100% is opaque) and the
// colour key ("，透明色 00BBGGRR", a COLORREF) as they are set.
std::string LayeredText(const WindowFacts& facts);

// The name of a DPI awareness value (see WindowFacts::dpiAwareness); empty for -1.
std::string DpiAwarenessText(int awareness);
