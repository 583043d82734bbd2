// Real mouse and keyboard input through SendInput, as a user gives it: the
// system routes it (capture, the window under the cursor) as it would a
// user's. Screen coordinates throughout.
#pragma once
#include <windows.h>

#include <functional>
#include <initializer_list>

// The centre of a window's rectangle.
POINT CentreOf(HWND window);
// The centre of a toolbar button (by index).
POINT ToolbarButtonCentre(HWND toolbar, int index);

// Moves the pointer to `pt` and pumps until it is there (within a pixel);
// false when it did not get there in `ms`.
bool MouseMoveTo(POINT pt, int ms = 5000);
// Presses or releases the left button where the pointer is, then pumps.
void MouseLeftDown();
void MouseLeftUp();
// Presses and releases the right button where the pointer is, then pumps
// (both before the pump: a list view tracks a press until its release).
void MouseRightClick();
// Presses and releases a key, then pumps.
void KeyTap(WORD vk);
// Presses the keys `held` (Shift, Ctrl...), taps `vk`, releases `held`, all
// as one input, then pumps: what the key opens runs while the keys are held.
void KeyChord(std::initializer_list<WORD> held, WORD vk);
// Presses or releases a key without pumping.
void KeyDown(WORD vk);
void KeyUp(WORD vk);
// Presses and releases the right button where the pointer is, as one input
// (a control may wait in a loop of its own for the release), then pumps.
void MouseRightClick();

// Presses the left button at `from`, moves in a few steps to `to` and runs
// `whileHeld` there with the button still down; then releases the button
// (unless `release` is false) and pumps. False when the pointer did not reach
// a point.
bool DragWithMouse(POINT from, POINT to, const std::function<void()>& whileHeld = {}, bool release = true);
