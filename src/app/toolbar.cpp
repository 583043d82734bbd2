#include "app/toolbar.h"

#include <vector>

#include "text/system_text.h"

// The captions of buttons being added, in the family's form, alive until the
// toolbar has copied them.
using Captions = std::vector<SystemText>;

static TBBUTTON MakeToolbarButton(int index, const ToolButton& b, WORD cmdBase, Captions& captions) {
    TBBUTTON button{};
    button.iBitmap = b.image >= 0 ? b.image : 0;
    button.idCommand = b.style == BTNS_SEP ? 0 : cmdBase + index;
    button.fsState = b.state;
    button.fsStyle = b.style;
    button.dwData = reinterpret_cast<DWORD_PTR>(b.tooltip);
    if (b.caption) {
        captions.emplace_back(b.caption);
        button.iString = reinterpret_cast<INT_PTR>(captions.back().field());
    } else {
        button.iString = -1;
    }
    return button;
}

void ToolbarInsert(HWND toolbar, int index, const ToolButton& b, WORD cmdBase) {
    Captions captions;
    captions.reserve(1);
    TBBUTTON button = MakeToolbarButton(index, b, cmdBase, captions);
    SendTextMessage(toolbar, TB_INSERTBUTTONA, TB_INSERTBUTTONW, index, reinterpret_cast<LPARAM>(&button));
}

void ToolbarFill(HWND toolbar, const ToolButton* buttons, int count, WORD cmdBase) {
    // One message for all: the toolbar lays its buttons out once, not once per button.
    std::vector<TBBUTTON> all;
    all.reserve(static_cast<size_t>(count));
    Captions captions;
    captions.reserve(static_cast<size_t>(count));  // no move: the pointers stay
    for (int i = 0; i < count; ++i) all.push_back(MakeToolbarButton(i, buttons[i], cmdBase, captions));
    SendTextMessage(toolbar, TB_ADDBUTTONSA, TB_ADDBUTTONSW, static_cast<WPARAM>(count),
                    reinterpret_cast<LPARAM>(all.data()));
}

void ToolbarDelete(HWND toolbar, int index) { SendMessageA(toolbar, TB_DELETEBUTTON, index, 0); }

int ToolbarButtonCount(HWND toolbar) { return static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0)); }

int ToolbarIndexOfCommand(HWND toolbar, WORD cmd) {
    return static_cast<int>(SendMessageA(toolbar, TB_COMMANDTOINDEX, cmd, 0));
}

static bool ToolbarButton(HWND toolbar, int index, TBBUTTON& button) {
    button = TBBUTTON{};
    return index >= 0 && SendMessageA(toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
}

static void ToolbarChangeState(HWND toolbar, int index, BYTE flag, bool on) {
    TBBUTTON button;
    if (!ToolbarButton(toolbar, index, button)) return;
    BYTE state = on ? (button.fsState | flag) : (button.fsState & ~flag);
    SendMessageA(toolbar, TB_SETSTATE, button.idCommand, MAKELONG(state, 0));
}

bool ToolbarIsChecked(HWND toolbar, int index) {
    TBBUTTON button;
    return ToolbarButton(toolbar, index, button) && (button.fsState & TBSTATE_CHECKED);
}

void ToolbarSetChecked(HWND toolbar, int index, bool checked) {
    ToolbarChangeState(toolbar, index, TBSTATE_CHECKED, checked);
}

bool ToolbarIsEnabled(HWND toolbar, int index) {
    TBBUTTON button;
    return ToolbarButton(toolbar, index, button) && (button.fsState & TBSTATE_ENABLED);
}

void ToolbarSetEnabled(HWND toolbar, int index, bool enabled) {
    ToolbarChangeState(toolbar, index, TBSTATE_ENABLED, enabled);
}

std::string ToolbarCaption(HWND toolbar, int index) {
    TBBUTTON button;
    if (!ToolbarButton(toolbar, index, button) || (button.fsStyle & BTNS_SEP)) return std::string();
    int n = static_cast<int>(SendTextMessage(toolbar, TB_GETBUTTONTEXTA, TB_GETBUTTONTEXTW, button.idCommand, 0));
    if (n <= 0) return std::string();
    // Some comctl32 versions count characters, not bytes: the ANSI buffer has two bytes each.
    SystemBuffer buf(n + 1);
    SendTextMessage(toolbar, TB_GETBUTTONTEXTA, TB_GETBUTTONTEXTW, button.idCommand,
                    reinterpret_cast<LPARAM>(buf.field()));
    return buf.text();
}

std::string ToolbarTooltip(HWND toolbar, int index) {
    TBBUTTON button;
    if (!ToolbarButton(toolbar, index, button) || !button.dwData) return std::string();
    return reinterpret_cast<const char*>(button.dwData);
}

int ToolbarImage(HWND toolbar, int index) {
    TBBUTTON button;
    return ToolbarButton(toolbar, index, button) ? button.iBitmap : -1;
}

bool ToolbarAnswerTooltip(HWND toolbar, NMHDR* header) {
    if (header->code != TTN_GETDISPINFOA && header->code != TTN_GETDISPINFOW) return false;
    HWND tips = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
    if (header->hwndFrom != tips && header->hwndFrom != toolbar) return false;
    int index = ToolbarIndexOfCommand(toolbar, static_cast<WORD>(header->idFrom));
    TBBUTTON button;
    if (!ToolbarButton(toolbar, index, button) || !button.dwData) return false;
    const char* tip = reinterpret_cast<const char*>(button.dwData);
    // Tooltips are short: they fit the notification's own buffer.
    if (header->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        info->hinst = nullptr;
        const std::string ansi = ToAnsi(tip);
        lstrcpynA(info->szText, ansi.c_str(), sizeof info->szText);
        info->lpszText = info->szText;
    } else {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        info->hinst = nullptr;
        const std::wstring wide = ToWide(tip);
        const size_t room = sizeof info->szText / sizeof info->szText[0];
        size_t n = wide.size() < room ? wide.size() : room - 1;
        wide.copy(info->szText, n);
        info->szText[n] = 0;
        info->lpszText = info->szText;
    }
    return true;
}
