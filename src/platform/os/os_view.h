// On-screen views and windows of the pane trees: a GtkDrawingArea that shows
// a pane image and reports mouse events (in pixels, y downwards, with click
// counts), and a GtkWindow holding it (directly or inside a GtkScrolledWindow)
// that reports keys, closing, resizing and focus.  Nothing of GTK leaks out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace os {

// True once the toolkit is initialised with a display.
bool HaveToolkit();

// Counts the clicks of a press: the next press within the double-click time
// and distance of the previous one counts one more.
class ClickCounter {
public:
    // Negative values: the desktop's settings (or 400 ms / 5 px without them).
    explicit ClickCounter(int timeMs = -1, int distance = -1);
    int Press(uint32_t timeMs, double x, double y);

private:
    int mTime;
    int mDistance;
    int mCount = 0;
    uint32_t mLastTime = 0;
    double mLastX = 0, mLastY = 0;
};

struct PaneViewEvents {
    std::function<void(void* cairoContext, int x, int y, int w, int h)> draw;
    std::function<void(double x, double y, int clickCount)> press;
    std::function<void(double x, double y)> drag;
    std::function<void(double x, double y)> release;
    std::function<void(double x, double y, double deltaY)> scroll;
};

class PaneView {
public:
    // Null without a display.
    static std::unique_ptr<PaneView> Create(int width, int height, PaneViewEvents events);
    ~PaneView();
    PaneView(const PaneView&) = delete;
    PaneView& operator=(const PaneView&) = delete;

    void QueueDraw(int x, int y, int w, int h);
    void* Widget() const { return mWidget; }

private:
    PaneView() = default;
    static int OnDraw(void* widget, void* cr, void* self);
    static int OnButton(void* widget, void* event, void* self);
    static int OnMotion(void* widget, void* event, void* self);
    static int OnScroll(void* widget, void* event, void* self);
    void* mWidget = nullptr;
    PaneViewEvents mEvents;
    ClickCounter mClicks;
    bool mButtonDown = false;
};

struct PaneWindowEvents {
    std::function<bool()> queryClose;                   // the close button: may the window close?
    std::function<void(int x, int y, int w, int h)> sized;  // new content rectangle
    std::function<void()> becameKey;                   // got the keyboard focus
    std::function<bool(int code, bool down)> key;       // host key codes; false: not taken
    std::function<void(bool shift, bool control)> modifiers;  // on every key and modifier event
    std::function<void()> gone;                         // the window was destroyed
};

class PaneWindow {
public:
    static std::unique_ptr<PaneWindow> Create(const std::string& title, int x, int y, int width, int height,
                                              bool closable, PaneWindowEvents events);
    // Wraps a window loaded from a template (takes over the reference and the builder).
    static std::unique_ptr<PaneWindow> Adopt(void* gtkWindow, void* builder, PaneWindowEvents events);
    ~PaneWindow();  // destroys the window unless it is gone already
    PaneWindow(const PaneWindow&) = delete;
    PaneWindow& operator=(const PaneWindow&) = delete;

    // Makes `widget` the content; `scroll`: inside a scrolled window whose
    // content size is at most (width, height) and at least 100 x 100 of it.
    void SetContent(void* widget, bool scroll, int width, int height);
    bool HasScrollContent() const { return mScroller != nullptr; }
    void SetTitle(const std::string& title);
    void Show(bool visible);
    void Center();
    void SetContentSize(int width, int height);
    bool GetFrameRect(int& x, int& y, int& w, int& h) const;
    void* Widget() const { return mWidget; }
    // Finds a child widget by its builder id ("tag"); null when none.
    void* FindWidget(const std::string& id) const;

private:
    PaneWindow() = default;
    void Connect();
    static int OnDelete(void* widget, void* event, void* self);
    static void OnDestroy(void* widget, void* self);
    static int OnKey(void* widget, void* event, void* self);
    static int OnFocusIn(void* widget, void* event, void* self);
    static int OnConfigure(void* widget, void* event, void* self);
    void* mWidget = nullptr;
    void* mScroller = nullptr;
    void* mBuilder = nullptr;
    PaneWindowEvents mEvents;
    int mLastW = -1, mLastH = -1;
};

// Makes `widget` (a view's widget) the only content of `window`, a plain
// toolkit window (os::TopLevelWindow::NativeHandle); nothing when either is null.
void SetWindowContent(void* window, void* widget);

// Loads a GtkBuilder file and answers its object with id "window" (a
// GtkWindow), referenced; null when the file or the object is missing.
void* LoadWindowTemplate(const std::string& path, void** builderOut);
void ReleaseBuilder(void* builder);

// A toolkit picture (GdkPixbuf, one reference for the caller) of premultiplied
// ARGB pixels, for image widgets of dialogs; null for an empty image.
void* PixbufFromArgb(const uint32_t* pixels, int width, int height, int stride);
void ReleasePixbuf(void* pixbuf);

// Runs pending toolkit events for at most `ms` milliseconds (tests).
void PumpEvents(int ms);

}  // namespace os
