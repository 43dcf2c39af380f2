/*
 * Drives and inspects windows of other programs over its own X connection. Lookups walk the window
 * tree from the root with Search, whose match callback reads titles, process ids and dialog hints
 * from window properties. Input goes through XTest as if it came from real devices: a method first
 * moves the pointer or sets the focus, then presses modifiers, sends the event and releases the
 * modifiers in reverse. Requests sit in Xlib's buffer, so the input methods end with a flush.
 * Methods that take a window expect an id that may already be stale and rely on the error handler
 * set in the constructor.
 */
#include "host/os/os_x11_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstring>
#include <functional>
#include <vector>

#include <unistd.h>

namespace os {

namespace {

Display* D(void* p) { return static_cast<Display*>(p); }

// Xlib's default handler ends the process on a protocol error. A window can vanish between being
// listed and being asked about, so errors are swallowed here and the failed call's return value
// tells the caller instead.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

std::string WindowTitle(Display* dpy, Window w)
{
    Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::string title;
    // The length is counted in 32-bit units, so 1024 reads up to 4096 bytes of title. A window
    // without this property leaves data null and falls through to the older WM_NAME below.
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &n, &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), n);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(dpy, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// The items of a window's 32-bit property (at most `max`); none when it is missing.
std::vector<unsigned long> Property32(Display* dpy, Window w, const char* name, Atom type, long max)
{
    Atom actual;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, max, False, type, &actual, &format, &n, &after,
                           &data) == Success &&
        data) {
        // Xlib hands out format-32 items as an array of C longs, even where a long has 64 bits, so
        // the data must be read as unsigned long and not as uint32_t.
        if (format == 32) items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + n);
        XFree(data);
    }
    return items;
}

// Answers 0 when the window doesn't state its process.
long WindowPid(Display* dpy, Window w)
{
    const std::vector<unsigned long> pid = Property32(dpy, w, "_NET_WM_PID", XA_CARDINAL, 1);
    return pid.size() == 1 ? static_cast<long>(pid[0]) : 0;
}

// Either sign is enough: a transient-for hint naming an owner, or the dialog type anywhere in the
// window's type list, which may hold several types in order of preference.
bool IsDialog(Display* dpy, Window w)
{
    Window owner = 0;
    if (XGetTransientForHint(dpy, w, &owner) && owner) return true;
    const Atom dialog = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    for (unsigned long type : Property32(dpy, w, "_NET_WM_WINDOW_TYPE", XA_ATOM, 16))
        if (type == dialog) return true;
    return false;
}

// The first viewable window below `w` (topmost first, at most four levels
// down) that `match` accepts.
Window Search(Display* dpy, Window w, const std::function<bool(Window)>& match, int depth)
{
    XWindowAttributes a;
    // The root itself (depth 0) is never a candidate. A window that isn't viewable or doesn't
    // match is still searched below, since a window manager may wrap a program's window in frames
    // of its own.
    if (depth > 0 && XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable && match(w)) return w;
    if (depth > 4) return 0;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    // XQueryTree lists children from bottom to top, so counting down tries the topmost first. The
    // loop stops at the first find, and the list is still freed afterwards.
    for (unsigned int i = n; i-- > 0 && !found;) found = Search(dpy, children[i], match, depth + 1);
    if (children) XFree(children);
    return found;
}

}  // namespace

X11Probe::X11Probe()
{
    mDisplay = XOpenDisplay(nullptr);
    // The handler holds for the whole process, not just for this connection.
    if (mDisplay) XSetErrorHandler(IgnoreErrors);
}

X11Probe::~X11Probe()
{
    if (mDisplay) XCloseDisplay(D(mDisplay));
}

// The title must match exactly. Of several matches, the one met first from the top of the stacking
// order wins.
unsigned long X11Probe::FindWindow(const std::string& title, long pid)
{
    if (!mDisplay) return 0;
    Display* dpy = D(mDisplay);
    return Search(dpy, DefaultRootWindow(dpy), [&](Window w) {
        return WindowTitle(dpy, w) == title && (pid == 0 || WindowPid(dpy, w) == pid);
    }, 0);
}

bool X11Probe::GetSize(unsigned long window, int& width, int& height)
{
    XWindowAttributes a;
    if (!mDisplay || !XGetWindowAttributes(D(mDisplay), window, &a)) return false;
    width = a.width;
    height = a.height;
    return true;
}

bool X11Probe::Capture(unsigned long window, RgbaImage& out)
{
    int w, h;
    if (!GetSize(window, w, h)) return false;
    XImage* img = XGetImage(D(mDisplay), window, 0, 0, w, h, AllPlanes, ZPixmap);
    if (!img) return false;
    out = RgbaImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            // Shifting by the mask's trailing zeros brings each channel down to bit 0, whatever
            // order the visual uses. With a red mask of 0xFF0000 the shift is 16, so pixel
            // 0x123456 gives r = 0x12 and is stored as 0xFF123456, with alpha forced to opaque.
            const uint32_t r = (p & img->red_mask) >> __builtin_ctzl(img->red_mask);
            const uint32_t g = (p & img->green_mask) >> __builtin_ctzl(img->green_mask);
            const uint32_t b = (p & img->blue_mask) >> __builtin_ctzl(img->blue_mask);
            out.at(x, y) = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    XDestroyImage(img);
    return true;
}

// True means the request was sent, not that the window has the new size: a window manager may
// change or refuse it.
bool X11Probe::Resize(unsigned long window, int width, int height)
{
    if (!mDisplay || width <= 0 || height <= 0) return false;
    XResizeWindow(D(mDisplay), window, unsigned(width), unsigned(height));
    XFlush(D(mDisplay));
    return true;
}

bool X11Probe::RequestClose(unsigned long window)
{
    if (!mDisplay) return false;
    Display* dpy = D(mDisplay);
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. The result tells only that it was sent; the program may still decline to close.
    const bool ok = XSendEvent(dpy, window, False, NoEventMask, &ev) != 0;
    XFlush(dpy);
    return ok;
}

// XTest moves the pointer in root coordinates, so the window's position is translated first.
// Callers must have checked mDisplay and must flush afterwards.
bool X11Probe::MovePointer(unsigned long window, int x, int y)
{
    Display* dpy = D(mDisplay);
    int rx, ry;
    Window child;
    if (!XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), x, y, &rx, &ry, &child)) return false;
    XTestFakeMotionEvent(dpy, -1, rx, ry, CurrentTime);
    return true;
}

// Without modifiers this returns before touching the focus, so a plain click leaves the keyboard
// where it was, and the key methods set the focus themselves. Releasing ignores the window and
// must get the same modifiers as the press, or a key stays down.
void X11Probe::HoldModifiers(unsigned long window, unsigned modifiers, bool down)
{
    if (!modifiers) return;
    Display* dpy = D(mDisplay);
    if (down) XSetInputFocus(dpy, window, RevertToParent, CurrentTime);
    std::vector<KeyCode> keys;
    if (modifiers & kShift) keys.push_back(XKeysymToKeycode(dpy, XK_Shift_L));
    if (modifiers & kControl) keys.push_back(XKeysymToKeycode(dpy, XK_Control_L));
    if (modifiers & kAlt) keys.push_back(XKeysymToKeycode(dpy, XK_Alt_L));
    if (down)
        for (KeyCode k : keys) XTestFakeKeyEvent(dpy, k, True, CurrentTime);
    else
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) XTestFakeKeyEvent(dpy, *it, False, CurrentTime);
}

bool X11Probe::Click(unsigned long window, int x, int y, unsigned modifiers)
{
    if (!mDisplay || !MovePointer(window, x, y)) return false;
    Display* dpy = D(mDisplay);
    HoldModifiers(window, modifiers, true);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    HoldModifiers(window, modifiers, false);
    XFlush(dpy);
    return true;
}

bool X11Probe::Drag(unsigned long window, int x0, int y0, int x1, int y1, int steps, unsigned modifiers)
{
    if (!mDisplay || steps < 1 || !MovePointer(window, x0, y0)) return false;
    Display* dpy = D(mDisplay);
    HoldModifiers(window, modifiers, true);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    // Each step reaches the program before the next, as a hand's moves do.
    for (int i = 1; i <= steps; ++i) {
        XSync(dpy, False);
        usleep(10000);
        // Multiplying before dividing keeps rounding errors from adding up and lands the last step
        // exactly on the target. From 10 to 30 in 8 steps, i = 1 gives 10 + 20 / 8 = 12, i = 2
        // gives 15 and i = 8 gives 30.
        MovePointer(window, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    XSync(dpy, False);
    usleep(10000);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    HoldModifiers(window, modifiers, false);
    XFlush(dpy);
    return true;
}

bool X11Probe::Scroll(unsigned long window, int x, int y, int notches, unsigned modifiers)
{
    if (!mDisplay || !MovePointer(window, x, y)) return false;
    Display* dpy = D(mDisplay);
    HoldModifiers(window, modifiers, true);
    // Buttons 4 and 5 are the wheel's notches up and down.
    const unsigned button = notches > 0 ? 4 : 5;
    // Each notch is a full press and release: -3 sends button 5 three times, and 0 only moves the
    // pointer there.
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        XTestFakeButtonEvent(dpy, button, True, CurrentTime);
        XTestFakeButtonEvent(dpy, button, False, CurrentTime);
    }
    HoldModifiers(window, modifiers, false);
    XFlush(dpy);
    return true;
}

unsigned long X11Probe::FindDialog(long pid)
{
    if (!mDisplay) return 0;
    Display* dpy = D(mDisplay);
    return Search(dpy, DefaultRootWindow(dpy), [&](Window w) { return WindowPid(dpy, w) == pid && IsDialog(dpy, w); }, 0);
}

bool X11Probe::HoldKey(unsigned long window, const std::string& keyName, bool down, unsigned modifiers)
{
    if (!mDisplay) return false;
    Display* dpy = D(mDisplay);
    const KeySym sym = XStringToKeysym(keyName.c_str());
    // A name X doesn't know, or a symbol with no key on the current layout, yields 0 and nothing
    // is sent. Shift isn't derived from the name: "A" finds the same key as "a" and needs kShift.
    const KeyCode key = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy, sym);
    if (!key) return false;
    if (down) {
        XSetInputFocus(dpy, window, RevertToParent, CurrentTime);
        HoldModifiers(window, modifiers, true);
        XTestFakeKeyEvent(dpy, key, True, CurrentTime);
    } else {
        XTestFakeKeyEvent(dpy, key, False, CurrentTime);
        HoldModifiers(window, modifiers, false);
    }
    XFlush(dpy);
    return true;
}

bool X11Probe::SendKey(unsigned long window, const std::string& keyName, unsigned modifiers)
{
    if (!mDisplay) return false;
    Display* dpy = D(mDisplay);
    // Everything that can fail is settled before the first event, so a false result leaves no
    // modifier held.
    const KeySym sym = XStringToKeysym(keyName.c_str());
    const KeyCode key = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy, sym);
    if (!key) return false;
    XSetInputFocus(dpy, window, RevertToParent, CurrentTime);
    HoldModifiers(window, modifiers, true);
    XTestFakeKeyEvent(dpy, key, True, CurrentTime);
    XTestFakeKeyEvent(dpy, key, False, CurrentTime);
    HoldModifiers(window, modifiers, false);
    XFlush(dpy);
    return true;
}

}  // namespace os
