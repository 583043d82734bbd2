// The frame that outlines a window on the screen, for the window picker and
// for "定位": four thin red topmost windows, one per edge, inside the window's
// rectangle as far as it lies on the screen. The edges never take the
// activation or the mouse (a click goes through to the window below), and
// the screen under them is put back as it was when they go.
#pragma once
#include <windows.h>

// Class of the edge windows (test code looks for them).
extern const char kHighlightFrameClass[];

class HighlightFrame {
public:
    HighlightFrame() = default;
    ~HighlightFrame() { Destroy(); }
    HighlightFrame(const HighlightFrame&) = delete;
    HighlightFrame& operator=(const HighlightFrame&) = delete;

    // Creates the four hidden edges, owned by `owner`; false when they cannot be.
    bool Create(HWND owner);
    // Destroys the edges (those that the owner has not taken with it already).
    void Destroy();
    // Shows the frame around `target`; false, and the frame hidden, when the
    // window has no rectangle on the screen.
    bool Outline(HWND target);
    void Hide();

private:
    HWND edges_[4] = {};  // top, bottom, left, right
};

// Why "定位" shows no frame for a window, or that it does.
enum class FlashOutcome { Flashing, Gone, Hidden, Minimized, OffScreen };

// "定位": outlines `target` three times on and off over about a second,
// driven by a timer of a hidden child of `owner`: the program goes on taking
// clicks and keys meanwhile. A second request, for any window, restarts the
// flash. A window that is gone, hidden or minimized, or lies off the screen,
// gets no frame. Afterwards nothing of the frame is left.
FlashOutcome FlashWindowOutline(HWND owner, HWND target);
// True while a flash is under way.
bool IsFlashActive(HWND owner);
