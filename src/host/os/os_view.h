// On-screen views and windows of the pane trees: a GtkDrawingArea that shows
// a pane image and reports mouse events (in pixels, y downwards, with click
// counts), and a GtkWindow holding it (directly or inside a GtkScrolledWindow)
// that reports keys, closing, resizing and focus.  Nothing of GTK leaks out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    // True when draw covers the area with opaque pixels only (see QueueDraw).
    std::function<bool(int x, int y, int w, int h)> opaque;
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

    // The area is shown again in the window's next frame.
    void QueueDraw(int x, int y, int w, int h);
    void* Widget() const { return mWidget; }

private:
    PaneView() = default;
    bool CanPaintDirectly() const;
    void QueueToolkitDraw();
    void PaintPending();
    static int OnDraw(void* widget, void* cr, void* self);
    static int OnButton(void* widget, void* event, void* self);
    static int OnMotion(void* widget, void* event, void* self);
    static int OnScroll(void* widget, void* event, void* self);
    void* mWidget = nullptr;
    PaneViewEvents mEvents;
    ClickCounter mClicks;
    bool mButtonDown = false;
    // Areas queued for the next frame, painted by this view itself (see QueueDraw).
    void* mPending = nullptr;     // cairo_region_t
    void* mFrameClock = nullptr;  // GdkFrameClock whose paint phase paints them (a reference)
    bool mDrawnOnce = false;      // the toolkit has drawn the view
};

struct PaneWindowEvents {
    std::function<bool()> queryClose;                   // the close button: may the window close?
    std::function<void(int x, int y, int w, int h)> sized;  // new content rectangle
    std::function<void()> becameKey;                   // got the keyboard focus
    std::function<bool(int code, bool down)> key;       // host key codes; false: not taken
    // Keys go down and up in pairs: a key's release comes with the code its
    // press had, a release whose press the window did not pass on is dropped,
    // and every key still down is released when the window loses the
    // keyboard (the focus, or a menu's or a dialog's grab).
    // On every key and modifier event, on leaving the focus (all released) and
    // on getting it (the keyboard's real state).
    std::function<void(bool shift, bool control)> modifiers;
    std::function<void()> gone;                         // the window was destroyed
    // The scrolled content moved: (x, y) of it shows at the view's top-left.
    std::function<void(int x, int y)> scrolled;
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

    // Makes `widget` the content (below the menu bar, when there is one);
    // `scroll`: inside a scrolled window whose content size is at most
    // (width, height) and at least 100 x 100 of it.
    // Its scroll bars are always shown while the content does not fit.
    void SetContent(void* widget, bool scroll, int width, int height);
    bool HasScrollContent() const { return mScroller != nullptr; }
    // Scrolls so that (x, y) of the content shows at the view's top-left
    // (kept inside the content); false without a scrolled window.
    bool SetScrollPosition(int x, int y);
    // The part of the content the scrolled window shows now; false without one.
    bool GetScrollArea(int& x, int& y, int& w, int& h) const;
    // Puts `menuBar` (a GtkMenuBar) above the content; the window's sizes
    // stay those of its content.
    void SetMenuBar(void* menuBar);
    void* MenuBar() const { return mMenuBar; }
    void SetTitle(const std::string& title);
    std::string GetTitle() const;
    void Show(bool visible);
    bool IsVisible() const;
    void Center();
    // Size of the content area (below the menu bar).
    void SetContentSize(int width, int height);
    void GetContentSize(int& width, int& height) const;
    // The size the content asks for (a template's layout); 0 x 0 without content.
    void GetNaturalContentSize(int& width, int& height) const;
    // Asks the window to close, as its close button does (later, from the
    // toolkit's event queue).
    void RequestClose();
    bool GetFrameRect(int& x, int& y, int& w, int& h) const;
    bool SetFrameRect(int x, int y, int w, int h);
    void* Widget() const { return mWidget; }
    // Finds a child widget by its builder id ("tag"); null when none.
    void* FindWidget(const std::string& id) const;
    // The builder of a template window (null for windows made in code).
    void* Builder() const { return mBuilder; }

private:
    PaneWindow() = default;
    void Connect();
    static int OnDelete(void* widget, void* event, void* self);
    static void OnDestroy(void* widget, void* self);
    static int OnKey(void* widget, void* event, void* self);
    static int OnFocusIn(void* widget, void* event, void* self);
    static int OnFocusOut(void* widget, void* event, void* self);
    // Tells the receiver the keyboard's real Shift and Control state.
    void TakeModifierState();
    // A menu or a modal dialog takes the keyboard (shadowed) or gives it back.
    static void OnGrabNotify(void* widget, int wasGrabbed, void* self);
    // Everything passed on as held: released, Shift and Control included.
    void ReleaseHeldKeys();
    static int OnConfigure(void* widget, void* event, void* self);
    static void OnScrolled(void* adjustment, void* self);
    // Stops hearing the scroll bars (the window goes).
    void ForgetScroller();
    // Height of what sits above the content (the menu bar).
    int ChromeHeight() const;
    void* ContentHolder() const;

    void* mWidget = nullptr;
    void* mScroller = nullptr;
    void* mBuilder = nullptr;
    void* mBox = nullptr;      // menu bar over content, once there is a menu bar
    void* mMenuBar = nullptr;
    void* mContent = nullptr;  // what SetContent put in (the scroller or the widget)
    PaneWindowEvents mEvents;
    int mLastW = -1, mLastH = -1;
    unsigned mAcceleratorKey = 0;  // the key whose press a menu shortcut took (its release goes too)
    // The keys whose press was passed on: hardware key code, host code.
    std::vector<std::pair<unsigned, int>> mHeldKeys;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);  // false once destroyed
};

// Loads a GtkBuilder file and answers its object with id "window" (a
// GtkWindow), referenced; null when there is no display, the file can't be
// read, is larger than a template can be (1 MiB), fails CheckWindowTemplate
// or the toolkit's reader, or has no such object; then `why` (when given)
// tells which (it stays as it was without a display).  Other top-level
// windows of the file are destroyed.
void* LoadWindowTemplate(const std::string& path, void** builderOut, std::string* why = nullptr);
void ReleaseBuilder(void* builder);
// True when `text` is well-formed markup of the template form: <interface>
// with <requires> and <object> elements, objects of toolkit classes ("Gtk...")
// with only a class and an id, holding <property>, <child> (with <object>,
// <packing> or <placeholder>), <style>, <items> and <attributes>; at most 64
// levels deep.  Else false, and `why` tells what is wrong.
bool CheckWindowTemplate(const std::string& text, std::string* why = nullptr);

// A toolkit picture (GdkPixbuf, one reference for the caller) of premultiplied
// ARGB pixels, for image widgets of dialogs; null for an empty image.
void* PixbufFromArgb(const uint32_t* pixels, int width, int height, int stride);
void ReleasePixbuf(void* pixbuf);

// Runs pending toolkit events for at most `ms` milliseconds (tests).
void PumpEvents(int ms);

}  // namespace os
