// Helpers of the window tree and find window tests: the tree read back as a
// list in depth-first order, and fixture_windows.exe started once per suite.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../fixtures/fixture_windows.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "harness.h"
#include "text/format.h"

namespace tree_support {

struct Item {
    HTREEITEM handle;
    int parent;  // index of the parent item, -1 for a root item
    std::string text;
    HWND window;
    bool hasChildren;
    bool expanded;
};

// Every item of 窗口树 in depth-first order, expanded or not.
inline std::vector<Item> ReadTree() {
    HWND tree = ui.窗口树;
    std::vector<Item> items;
    std::vector<std::pair<HTREEITEM, int>> stack;  // (item, parent index), next to visit on top
    std::vector<HTREEITEM> roots;
    for (HTREEITEM r = TreeView_GetRoot(tree); r; r = TreeView_GetNextSibling(tree, r)) roots.push_back(r);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, -1});
    while (!stack.empty()) {
        auto [h, parent] = stack.back();
        stack.pop_back();
        int index = static_cast<int>(items.size());
        items.push_back({h, parent, TreeItemText(tree, h), reinterpret_cast<HWND>(TreeItemData(tree, h)),
                         TreeHasChildren(tree, h), TreeIsExpanded(tree, h)});
        std::vector<HTREEITEM> kids;
        for (HTREEITEM c = TreeView_GetChild(tree, h); c; c = TreeView_GetNextSibling(tree, c)) kids.push_back(c);
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({*it, index});
    }
    return items;
}

inline int IndexOfWindow(const std::vector<Item>& items, HWND window) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].window == window) return static_cast<int>(i);
    return -1;
}

inline std::string Hex8(HWND w) {
    return FormatHex8(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(w)));
}

inline std::string ExpectedText(HWND w, const std::string& title, const std::string& cls) {
    return Hex8(w) + " \"" + title + "\" :" + cls;
}

// Compares two texts; on a difference reports the lengths and where they part,
// not the whole (possibly 64 KB) texts.
inline testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
    if (actual == expected) return testing::AssertionSuccess();
    size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
    size_t from = i > 20 ? i - 20 : 0;
    return testing::AssertionFailure() << "texts differ at byte " << i << " (lengths " << actual.size() << " and "
                                       << expected.size() << "): actual ..." << actual.substr(from, 60)
                                       << "... expected ..." << expected.substr(from, 60) << "...";
}

inline bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// fixture_windows.exe, started once for a test suite; its windows are ready.
inline std::unique_ptr<FixtureProcess>& WindowsFixture() {
    static std::unique_ptr<FixtureProcess> fixture;
    return fixture;
}

inline void StartWindowsFixture() {
    auto& f = WindowsFixture();
    if (f) return;
    f.reset(new FixtureProcess("fixture_windows.exe"));
    f->WaitReady();
    PumpUntil([] { return FindWindowA(fixture_windows::kUntitledParentClass, nullptr) != nullptr; }, 10000);
}

inline void StopWindowsFixture() { WindowsFixture().reset(); }

inline HWND FixtureWindow(const char* cls) { return FindWindowA(cls, nullptr); }

// The top-level window of a class that belongs to a process (a fixture started by
// an earlier test may still be going away).
inline HWND WindowOfProcess(DWORD pid, const char* cls) {
    for (HWND w = FindWindowExA(nullptr, nullptr, cls, nullptr); w; w = FindWindowExA(nullptr, w, cls, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid) return w;
    }
    return nullptr;
}

// fixture_hung.exe's window, once it and its child exist.
inline HWND WaitForHungWindow(const FixtureProcess& hung) {
    HWND window = nullptr;
    PumpUntil([&] {
        window = WindowOfProcess(hung.pid(), "TwHungWindow");
        return window && GetWindow(window, GW_CHILD);
    }, 10000);
    return window && GetWindow(window, GW_CHILD) ? window : nullptr;
}

}  // namespace tree_support
