// Answers the next popup menu that this process shows (TrackPopupMenu) while
// the test's thread is held in the menu's loop: a helper thread waits for the
// menu window, records its items as they stand, then types keys with real
// keyboard input (SendInput) — Esc when none are given — so the menu loop
// ends as a user's keys would end it. On time-out it types Esc twice.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

class MenuAnswer {
public:
    struct Item {
        std::string caption;  // empty for a separator
        UINT command = 0;     // 0 for a separator or a submenu
        bool checked = false;
        bool grayed = false;
        std::vector<Item> items;  // a submenu's items
    };

    explicit MenuAnswer(std::vector<WORD> keys = {}, int timeoutMs = 10000);
    ~MenuAnswer();
    MenuAnswer(const MenuAnswer&) = delete;
    MenuAnswer& operator=(const MenuAnswer&) = delete;

    // Waits for the helper thread; true when a menu was seen and answered.
    bool Wait();
    const std::vector<Item>& items() const { return items_; }
    // The menu window's rectangle on the screen.
    RECT where() const { return where_; }
    // The item with this command or caption, in submenus too; nullptr for none.
    const Item* Find(UINT command) const;
    const Item* FindCaption(const std::string& caption) const;

private:
    static DWORD WINAPI Run(LPVOID self);
    std::vector<WORD> keys_;
    int timeoutMs_;
    std::vector<Item> items_;
    RECT where_{};
    bool answered_ = false;
    HANDLE thread_ = nullptr;
};
