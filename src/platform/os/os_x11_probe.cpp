/*
 * Finds, measures, captures, closes and clicks windows over its own X11 connection. FindWindow
 * yields the window id that the other methods take. Without a connection each method returns 0 or
 * false before calling Xlib. Server errors are swallowed by a process-wide handler, so a window
 * that vanishes midway shows up as a failed call where Xlib waits for a reply.
 */
#include "platform/os/os_x11_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstring>
#include <vector>

namespace os {

namespace {

Display* D(void* p) { return static_cast<Display*>(p); }

// Xlib's default handler ends the process on a protocol error, such as BadWindow for a window
// closed meanwhile.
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
    // The length is in 32-bit units, so at most 4096 bytes of title are read. When the property is
    // absent, data stays null and the older WM_NAME is tried.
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

long WindowPid(Display* dpy, Window w)
{
    Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        data) {
        // Xlib hands format 32 items over as longs, even where a long has 64 bits. Without the
        // property the result stays 0.
        if (format == 32 && n == 1) pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// Depth-first search that tests a window before its children and returns the first visible one
// with exactly this title; pid 0 accepts any process. The start has depth 0, and windows at depth
// 4 are tested but not descended into.
Window Search(Display* dpy, Window w, const std::string& title, long pid, int depth)
{
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable && WindowTitle(dpy, w) == title &&
        (pid == 0 || WindowPid(dpy, w) == pid))
        return w;
    if (depth > 3) return 0;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i) found = Search(dpy, children[i], title, pid, depth + 1);
    if (children) XFree(children);
    return found;
}

}  // namespace

X11Probe::X11Probe()
{
    mDisplay = XOpenDisplay(nullptr);
    if (mDisplay) XSetErrorHandler(IgnoreErrors);
}

X11Probe::~X11Probe()
{
    if (mDisplay) XCloseDisplay(D(mDisplay));
}

unsigned long X11Probe::FindWindow(const std::string& title, long pid)
{
    if (!mDisplay) return 0;
    return Search(D(mDisplay), DefaultRootWindow(D(mDisplay)), title, pid, 0);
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
            // Shifting by the mask's trailing zeros brings a channel down to bit 0: with a red
            // mask of 0xFF0000, pixel 0x123456 gives 0x12.
            const uint32_t r = (p & img->red_mask) >> __builtin_ctzl(img->red_mask);
            const uint32_t g = (p & img->green_mask) >> __builtin_ctzl(img->green_mask);
            const uint32_t b = (p & img->blue_mask) >> __builtin_ctzl(img->blue_mask);
            out.at(x, y) = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    XDestroyImage(img);
    return true;
}

// Sends the message a window manager sends for the close button. True means only that it was sent;
// the program decides whether to close.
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
    const bool ok = XSendEvent(dpy, window, False, NoEventMask, &ev) != 0;
    XFlush(dpy);
    return ok;
}

// x and y are relative to the window, but XTest moves the real pointer, so they become root
// coordinates first. The click goes to whatever window is on top there.
bool X11Probe::Click(unsigned long window, int x, int y)
{
    if (!mDisplay) return false;
    Display* dpy = D(mDisplay);
    int rx, ry;
    Window child;
    if (!XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), x, y, &rx, &ry, &child)) return false;
    XTestFakeMotionEvent(dpy, -1, rx, ry, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
    return true;
}

}  // namespace os
