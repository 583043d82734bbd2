// The window picker of main toolbar button "拾取": press the button, drag the
// crosshair onto any window of the screen and release; 窗口树 then selects
// that window and the detail panel shows it. Holding Shift while releasing
// picks the top-level window of the window under the cursor instead.
//
// While the button is held the mouse is captured, the cursor is a crosshair,
// the window a release would pick (with Shift held, the top-level one) is
// outlined by the frame of window_highlight.h, and part 0 of 状态条1 shows that
// window in the tree's item form followed by its process (file name and id).
// Releasing over this program's own windows, Esc or a lost capture cancels;
// releasing on the button itself is a plain click and shows how to use the tool.
#pragma once
#include <windows.h>

// The status text of a plain click on the button.
extern const char kPickUsageText[];

// Starts a pick: the left button went down on button `index` of `toolbar`.
void BeginWindowPick(HWND toolbar, int index);
// True while a pick is under way.
bool IsWindowPickActive();
// Shows how to use the picker in part 0 of 状态条1.
void ShowWindowPickUsage();

// The window a pick at screen point `pt` means: the deepest visible window
// that contains the point, where among siblings that contain it the smallest
// wins (a static inside a group box, a disabled control). Reads no window
// text and sends no message to another thread. nullptr over no window.
HWND WindowAtPoint(POINT pt);

// Puts the picker on button `buttonIndex` of `toolbar`: a press on that
// button, while it is enabled, starts a pick instead of a click. The toolbar's
// own window procedure handles every other message.
void HookPickerButton(HWND toolbar, int buttonIndex);
