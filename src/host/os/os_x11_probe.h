// Looks at the X display from outside a program: finds a top-level window by
// title, grabs its pixels and asks it to close, as a window manager would.
// Used by the GUI smoke tests under Xvfb.
#pragma once

#include <cstdint>
#include <string>

#include "host/os/os_image_file.h"

namespace os {

class X11Probe {
public:
    X11Probe();  // opens $DISPLAY
    ~X11Probe();
    X11Probe(const X11Probe&) = delete;
    X11Probe& operator=(const X11Probe&) = delete;

    bool IsOpen() const { return mDisplay != nullptr; }
    // The first viewable top-level window whose title is `title` and, when
    // `pid` is not 0, that belongs to that process (_NET_WM_PID); else 0.
    unsigned long FindWindow(const std::string& title, long pid = 0);
    // The window's contents (a window of its own depth; 24-bit visuals only).
    bool Capture(unsigned long window, RgbaImage& out);
    // Window size; false when the window has gone.
    bool GetSize(unsigned long window, int& width, int& height);
    // Resizes the window, as a window manager would.
    bool Resize(unsigned long window, int width, int height);
    // Sends WM_DELETE_WINDOW, the close button of a window manager.
    bool RequestClose(unsigned long window);
    // Modifier keys held around a click, drag, scroll or key (XTest).
    static constexpr unsigned kShift = 1, kControl = 4, kAlt = 8;
    // Moves the pointer to (x, y) of the window and clicks button 1 with the
    // modifiers held.
    bool Click(unsigned long window, int x, int y, unsigned modifiers = 0);
    // Presses button 1 at (x0, y0), moves to (x1, y1) in `steps` even steps
    // and releases it there, with the modifiers held.
    bool Drag(unsigned long window, int x0, int y0, int x1, int y1, int steps = 8, unsigned modifiers = 0);
    // Turns the mouse wheel over (x, y): `notches` away from the user (up)
    // when positive, towards the user when negative, with the modifiers held.
    bool Scroll(unsigned long window, int x, int y, int notches, unsigned modifiers = 0);
    // A viewable dialog window (one kept above another window, as alerts and
    // choosers are) of that process; 0 when none is open.
    unsigned long FindDialog(long pid);
    // Gives the window the keyboard and types the key (an X key name: "q",
    // "Escape", "n") with the modifiers held.
    bool SendKey(unsigned long window, const std::string& keyName, unsigned modifiers = 0);
    // Half a key stroke: down gives the window the keyboard, presses the
    // modifiers and then the key, and leaves them held; up releases the key
    // and then the modifiers wherever the keyboard is now.
    bool HoldKey(unsigned long window, const std::string& keyName, bool down, unsigned modifiers = 0);

private:
    // The pointer to (x, y) of the window; false when the window has gone.
    bool MovePointer(unsigned long window, int x, int y);
    // Gives the window the keyboard and presses or releases the modifiers.
    void HoldModifiers(unsigned long window, unsigned modifiers, bool down);

    void* mDisplay = nullptr;
};

}  // namespace os
