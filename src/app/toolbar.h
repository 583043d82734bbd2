// Toolbar operations; buttons by index, separators counted.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

struct ToolButton {
    int image;             // -1 for a separator
    const char* caption;   // nullptr for none
    const char* tooltip;   // static text, kept in the button's data; nullptr for none
    BYTE style;            // BTNS_BUTTON, BTNS_CHECK, BTNS_CHECKGROUP or BTNS_SEP
    BYTE state;            // TBSTATE_ENABLED, TBSTATE_CHECKED ...
};
// Inserts a button at index; its command id is cmdBase + index.
void ToolbarInsert(HWND toolbar, int index, const ToolButton& button, WORD cmdBase);
// Fills an empty toolbar with count buttons; button i gets command cmdBase + i.
void ToolbarFill(HWND toolbar, const ToolButton* buttons, int count, WORD cmdBase);
void ToolbarDelete(HWND toolbar, int index);
int ToolbarButtonCount(HWND toolbar);
int ToolbarIndexOfCommand(HWND toolbar, WORD cmd);
bool ToolbarIsChecked(HWND toolbar, int index);
void ToolbarSetChecked(HWND toolbar, int index, bool checked);
bool ToolbarIsEnabled(HWND toolbar, int index);
void ToolbarSetEnabled(HWND toolbar, int index, bool enabled);
std::string ToolbarCaption(HWND toolbar, int index);
std::string ToolbarTooltip(HWND toolbar, int index);
int ToolbarImage(HWND toolbar, int index);
// Answers the toolbar's tooltip request from the button's data; true when handled.
bool ToolbarAnswerTooltip(HWND toolbar, NMHDR* header);
