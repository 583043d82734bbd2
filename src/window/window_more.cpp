/*
 * ReadWindowFacts asks the system about one window and gathers each answer into a WindowFacts,
 * storing -1 where the system cannot say and copying layered attributes only when they can be
 * read. ShowWindowMoreDetail passes those facts to MoreDetailRows and writes each item and value
 * pair as a row of 更多列表, replacing all earlier rows.
 */
#include "window/window_more.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/os_family.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "window/window_api.h"

namespace {

// The properties of a window are listed up to this many (a window can carry any number).
constexpr std::size_t kMostProperties = 4096;

BOOL CALLBACK CollectProperty(HWND, LPSTR name, HANDLE data, ULONG_PTR into) {
    auto* properties = reinterpret_cast<std::vector<WindowProperty>*>(into);
    WindowProperty p;
    const std::uintptr_t raw = reinterpret_cast<std::uintptr_t>(name);
    // A name whose value is below 0x10000 is an integer atom rather than a pointer to a string;
    // for example, 0xC123 is kept as atom 0xC123.
    if (raw >> 16 == 0)
        p.atom = static_cast<std::uint16_t>(raw);  // an integer atom
    else
        p.name = FromAnsi(name);  // the ANSI form of the name, into UTF-8
    p.value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(data));
    properties->push_back(p);
    // Returning FALSE stops EnumPropsExA, so at most kMostProperties entries are kept.
    return properties->size() < kMostProperties;
}

}  // namespace

WindowFacts ReadWindowFacts(HWND w) {
    WindowFacts f;
    DWORD process = 0;
    f.threadId = GetWindowThreadProcessId(w, &process);
    f.processId = process;
    f.owner = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(GetWindow(w, GW_OWNER)));
    f.unicode = IsWindowUnicode(w) != FALSE;
    bool known = false;
    const bool hung = winsys::IsHungAppWindow(w, known);
    // 1 or 0 when the system could tell, -1 when it could not.
    f.hung = known ? (hung ? 1 : 0) : -1;
    const LONG exStyle = GetWindowLongA(w, GWL_EXSTYLE);
    f.topmost = (exStyle & WS_EX_TOPMOST) != 0;
    f.layered = (exStyle & winsys::kExLayered) != 0;
    if (f.layered) {
        COLORREF key = 0;
        BYTE alpha = 255;
        DWORD flags = 0;
        f.layeredRead = winsys::GetLayeredWindowAttributes(w, &key, &alpha, &flags) != FALSE;
        // The three values are copied only when the read succeeds.
        if (f.layeredRead) {
            f.layeredFlags = flags;
            f.alpha = alpha;
            f.colourKey = key;
        }
    }
    const bool cloaked = winsys::IsCloaked(w, known);
    f.cloaked = known ? (cloaked ? 1 : 0) : -1;
    f.dpiAwareness = winsys::WindowDpiAwareness(w);
    // For a window that is gone, the property list stays empty.
    if (IsWindow(w)) EnumPropsExA(w, CollectProperty, reinterpret_cast<LPARAM>(&f.properties));
    return f;
}

void ShowWindowMoreDetail(HWND w) {
    HWND list = ui.更多列表;
    if (!list) return;
    RedrawSuspended quiet(list);
    ListClearRows(list);
    for (const MoreRow& row : MoreDetailRows(ReadWindowFacts(w))) {
        const int n = ListAddRow(list, row.item);
        // A row that could not be added (negative index) gets no value.
        if (n >= 0) ListSetText(list, n, 1, row.value);
    }
}
