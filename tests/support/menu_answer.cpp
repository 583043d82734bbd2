#include "menu_answer.h"

#include "harness.h"

namespace {

constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU

BOOL CALLBACK FindMenuWindow(HWND w, LPARAM lp) {
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId() && lstrcmpA(cls, "#32768") == 0 && IsWindowVisible(w)) {
        *reinterpret_cast<HWND*>(lp) = w;
        return FALSE;
    }
    return TRUE;
}

HWND VisibleMenuWindow() {
    HWND found = nullptr;
    EnumWindows(FindMenuWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<MenuAnswer::Item> ReadItems(HMENU menu, int depth = 0) {
    std::vector<MenuAnswer::Item> items;
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        MenuAnswer::Item item;
        item.caption = SystemMenuString(menu, i);
        const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        item.checked = (state & MF_CHECKED) != 0;
        item.grayed = (state & (MF_GRAYED | MF_DISABLED)) != 0;
        if (HMENU sub = GetSubMenu(menu, i)) {
            if (depth < 4) item.items = ReadItems(sub, depth + 1);
        } else if (!(state & MF_SEPARATOR)) {
            item.command = GetMenuItemID(menu, i);
        }
        items.push_back(item);
    }
    return items;
}

void TapKey(WORD vk) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

const MenuAnswer::Item* FindIn(const std::vector<MenuAnswer::Item>& items, UINT command, const std::string* caption) {
    for (const MenuAnswer::Item& item : items) {
        if (caption ? item.caption == *caption : (command && item.command == command)) return &item;
        if (const MenuAnswer::Item* found = FindIn(item.items, command, caption)) return found;
    }
    return nullptr;
}

}  // namespace

MenuAnswer::MenuAnswer(std::vector<WORD> keys, int timeoutMs) : keys_(std::move(keys)), timeoutMs_(timeoutMs) {
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

MenuAnswer::~MenuAnswer() { Wait(); }

bool MenuAnswer::Wait() {
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    return answered_;
}

const MenuAnswer::Item* MenuAnswer::Find(UINT command) const { return FindIn(items_, command, nullptr); }

const MenuAnswer::Item* MenuAnswer::FindCaption(const std::string& caption) const {
    return FindIn(items_, 0, &caption);
}

DWORD WINAPI MenuAnswer::Run(LPVOID p) {
    auto* self = static_cast<MenuAnswer*>(p);
    const DWORD start = GetTickCount();
    while (static_cast<int>(GetTickCount() - start) < self->timeoutMs_) {
        HWND menuWindow = VisibleMenuWindow();
        if (!menuWindow) {
            Sleep(20);
            continue;
        }
        Sleep(50);  // let the menu finish showing
        GetWindowRect(menuWindow, &self->where_);
        DWORD_PTR menu = 0;
        if (SendMessageTimeoutA(menuWindow, kGetMenuHandle, 0, 0, SMTO_NORMAL, 5000, &menu) && menu)
            self->items_ = ReadItems(reinterpret_cast<HMENU>(menu));
        if (self->keys_.empty()) self->keys_.push_back(VK_ESCAPE);
        for (WORD vk : self->keys_) {
            TapKey(vk);
            Sleep(30);
        }
        self->answered_ = true;
        return 0;
    }
    TapKey(VK_ESCAPE);  // whatever opened meanwhile closes
    TapKey(VK_ESCAPE);
    return 0;
}
