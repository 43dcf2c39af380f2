/*
 * Wraps GTK 3 windows and a custom-drawn widget behind callbacks, and loads window templates. A
 * PaneView turns the toolkit's draw and mouse signals into its events; a PaneWindow does so for
 * keys, focus, size, scrolling and closing. The signals carry the object's address, so each
 * destructor disconnects them before the object goes. A window template is checked against a short
 * list of elements before GtkBuilder reads it, and the window it yields is handed to
 * PaneWindow::Adopt. Callbacks may close the window, so code that runs one first keeps what it
 * needs to notice that.
 */
#include "host/os/os_view.h"

#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/os/os_keys.h"

namespace os {

// The default display is null until GTK has opened one, so this also answers false in a session
// without a display. The Create functions and the template loader return null then.
bool HaveToolkit() { return gdk_display_get_default() != nullptr; }

// --- click counting ------------------------------------------------------------------------

ClickCounter::ClickCounter(int timeMs, int distance) : mTime(timeMs), mDistance(distance)
{
    // A negative argument asks for the desktop's own setting. Each value is replaced separately,
    // so a caller may fix the time and leave the distance to the desktop; 400 and 5 stand in when
    // there are no settings to ask.
    if ((mTime < 0 || mDistance < 0) && HaveToolkit()) {
        gint t = 400, d = 5;
        g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &t, "gtk-double-click-distance", &d,
                     nullptr);
        if (mTime < 0) mTime = t;
        if (mDistance < 0) mDistance = d;
    }
    if (mTime < 0) mTime = 400;
    if (mDistance < 0) mDistance = 5;
}

// Answers which click of a series this press is. With limits of 400 ms and 5 pixels, presses on
// one spot at 1000, 1300 and 1800 ms count 1, 2 and 1, the last because 500 ms have passed. Each
// press becomes the reference for the next, so a slow drift over many clicks still counts as one
// series.
int ClickCounter::Press(uint32_t timeMs, double x, double y)
{
    const bool near = std::fabs(x - mLastX) <= mDistance && std::fabs(y - mLastY) <= mDistance;
    // The unsigned difference stays right when the 32-bit event time wraps: from 0xFFFFFFF0 to
    // 0x10 is 32 ms.
    if (mCount > 0 && near && uint32_t(timeMs - mLastTime) <= uint32_t(mTime))
        ++mCount;
    else
        mCount = 1;
    mLastTime = timeMs;
    mLastX = x;
    mLastY = y;
    return mCount;
}

// --- the pane view -------------------------------------------------------------------------

std::unique_ptr<PaneView> PaneView::Create(int width, int height, PaneViewEvents events)
{
    if (!HaveToolkit()) return nullptr;
    std::unique_ptr<PaneView> v(new PaneView());
    v->mEvents = std::move(events);
    GtkWidget* w = gtk_drawing_area_new();
    // A new widget carries a floating reference; sinking it makes it ours, so the widget survives
    // being taken out of a container and lives until the destructor drops it.
    g_object_ref_sink(w);
    gtk_widget_set_size_request(w, width, height);
    gtk_widget_add_events(w, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK |
                                 GDK_SCROLL_MASK);
    // Each lambda captures nothing and so converts to a plain C function with the signal's own
    // argument types; it forwards to a member that takes void pointers. The user data is the
    // PaneView itself, whose address stays the same when the unique_ptr is moved.
    g_signal_connect(w, "draw", G_CALLBACK(+[](GtkWidget* wd, cairo_t* cr, gpointer self) -> gboolean {
                         return PaneView::OnDraw(wd, cr, self);
                     }),
                     v.get());
    // Presses and releases share one handler, which tells them apart by the event's type.
    auto button = +[](GtkWidget* wd, GdkEventButton* e, gpointer self) -> gboolean {
        return PaneView::OnButton(wd, e, self);
    };
    g_signal_connect(w, "button-press-event", G_CALLBACK(button), v.get());
    g_signal_connect(w, "button-release-event", G_CALLBACK(button), v.get());
    g_signal_connect(w, "motion-notify-event", G_CALLBACK(+[](GtkWidget* wd, GdkEventMotion* e, gpointer self) -> gboolean {
                         return PaneView::OnMotion(wd, e, self);
                     }),
                     v.get());
    g_signal_connect(w, "scroll-event", G_CALLBACK(+[](GtkWidget* wd, GdkEventScroll* e, gpointer self) -> gboolean {
                         return PaneView::OnScroll(wd, e, self);
                     }),
                     v.get());
    v->mWidget = w;
    return v;
}

PaneView::~PaneView()
{
    // The frame clock belongs to the window and can outlive the view, so its "paint" handler must
    // go first; otherwise the next frame would call PaintPending on a deleted object.
    if (mFrameClock) {
        g_signal_handlers_disconnect_by_data(mFrameClock, this);
        g_object_unref(mFrameClock);
    }
    if (mPending) cairo_region_destroy(static_cast<cairo_region_t*>(mPending));
    if (!mWidget) return;
    GtkWidget* w = GTK_WIDGET(mWidget);
    g_signal_handlers_disconnect_by_data(w, this);
    // Leaving the container drops the container's reference, and the unref below then drops ours.
    if (GtkWidget* parent = gtk_widget_get_parent(w)) gtk_container_remove(GTK_CONTAINER(parent), w);
    g_object_unref(w);
}

// The toolkit redraws a changed area by walking the whole window: the
// window, the box, the scroller and the viewport each draw their background
// and clip before the view draws, about 130,000 instructions for a clock's
// two digits.  Where the whole view is in sight (no scroller edge drawn over
// it) and it draws opaque pixels only, nothing else shows in the area: the
// view gathers the queued areas and, in the paint phase of the window's next
// frame, draws them to the window itself, double buffered as the toolkit's
// redraw is.  Otherwise the toolkit redraws them.
void PaneView::QueueDraw(int x, int y, int w, int h)
{
    if (!mWidget || w <= 0 || h <= 0) return;
    GtkWidget* widget = GTK_WIDGET(mWidget);
    GdkFrameClock* clock = gtk_widget_get_frame_clock(widget);
    // A view outside a realized window has no frame clock. The cheap tests come first, since
    // CanPaintDirectly builds a region to answer.
    if (!clock || !mEvents.opaque || !mEvents.opaque(x, y, w, h) || !CanPaintDirectly()) {
        gtk_widget_queue_draw_area(widget, x, y, w, h);
        return;
    }
    // The clock changes when the view moves into another window. The handler follows it, and the
    // reference kept on the old clock makes it valid to disconnect from here.
    if (clock != mFrameClock) {
        if (mFrameClock) {
            g_signal_handlers_disconnect_by_data(mFrameClock, this);
            g_object_unref(mFrameClock);
        }
        mFrameClock = g_object_ref(clock);
        g_signal_connect(
            clock, "paint",
            G_CALLBACK(+[](GdkFrameClock*, gpointer self) { static_cast<PaneView*>(self)->PaintPending(); }), this);
    }
    // Areas add up as a union, so overlapping ones are drawn once: 10 by 10 at (0, 0) and 10 by 10
    // at (5, 0) become a single area 15 wide.
    if (!mPending) mPending = cairo_region_create();
    const cairo_rectangle_int_t area{x, y, w, h};
    cairo_region_union_rectangle(static_cast<cairo_region_t*>(mPending), &area);
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
}

// Gives the gathered areas back to the toolkit's normal redraw. mPending must exist, which
// PaintPending has checked before it calls this.
void PaneView::QueueToolkitDraw()
{
    auto* pending = static_cast<cairo_region_t*>(mPending);
    for (int i = 0, n = cairo_region_num_rectangles(pending); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(pending, i, &r);
        gtk_widget_queue_draw_area(GTK_WIDGET(mWidget), r.x, r.y, r.width, r.height);
    }
    // Subtracting the region from itself empties it but keeps it allocated for the next QueueDraw.
    cairo_region_subtract(pending, pending);
}

// Tells whether pixels may go straight to the top-level window. QueueDraw asks when an area is
// queued and PaintPending asks again at the frame, because scrolling, hiding or moving the view in
// between can change the answer.
bool PaneView::CanPaintDirectly() const
{
    GtkWidget* widget = GTK_WIDGET(mWidget);
    // Nothing of the view shows before the toolkit's first redraw of it.
    if (!mDrawnOnce || !gtk_widget_is_drawable(widget) || !gtk_widget_get_has_window(widget)) return false;
    GdkWindow* window = gtk_widget_get_window(widget);
    GdkWindow* top = window ? gdk_window_get_toplevel(window) : nullptr;
    // The view's window must be a child without a native window of its own, inside a native
    // top-level. Only then do both share one surface, so that drawing on the top-level at the
    // view's offset lands in the view.
    if (!top || top == window || gdk_window_get_window_type(top) != GDK_WINDOW_TOPLEVEL ||
        !gdk_window_has_native(top) || gdk_window_has_native(window))
        return false;
    // The visible region leaves out what parents clip and siblings cover. For a view of 200 by 100
    // with its last 10 rows scrolled away it is 200 by 90, the whole rectangle is only partly
    // inside, and the answer is false.
    cairo_region_t* visible = gdk_window_get_visible_region(window);
    const cairo_rectangle_int_t whole{0, 0, gdk_window_get_width(window), gdk_window_get_height(window)};
    const bool all = cairo_region_contains_rectangle(visible, &whole) == CAIRO_REGION_OVERLAP_IN;
    cairo_region_destroy(visible);
    return all;
}

// Runs in the paint phase of each frame of the clock, including frames that were asked for by
// others, so having nothing pending is the ordinary case. Every way out past that test leaves
// mPending empty.
void PaneView::PaintPending()
{
    auto* pending = static_cast<cairo_region_t*>(mPending);
    if (!pending || cairo_region_is_empty(pending)) return;
    GtkWidget* widget = GTK_WIDGET(mWidget);
    if (!CanPaintDirectly()) {  // out of sight in part since the areas were queued
        QueueToolkitDraw();
        return;
    }
    GdkWindow* window = gtk_widget_get_window(widget);
    const cairo_rectangle_int_t whole{0, 0, gdk_window_get_width(window), gdk_window_get_height(window)};
    // The view may have shrunk since the areas were queued; what lies outside it now would
    // otherwise be drawn over its neighbours.
    cairo_region_intersect_rectangle(pending, &whole);
    // The image may have changed since the areas were queued.
    bool opaque = true;
    for (int i = 0, n = cairo_region_num_rectangles(pending); opaque && i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(pending, i, &r);
        opaque = mEvents.opaque(r.x, r.y, r.width, r.height);
    }
    // One area that is no longer opaque sends all of them to the toolkit, which draws the
    // backgrounds beneath the view first.
    if (!opaque) {
        QueueToolkitDraw();
        return;
    }
    GdkWindow* top = gdk_window_get_toplevel(window);
    int ox = 0, oy = 0;
    // Adds up the offsets of the nested windows up to the top-level. A view at (10, 0) in a window
    // at (0, 30) gives ox 10 and oy 30.
    for (GdkWindow* w = window; w != top; w = gdk_window_get_parent(w)) {
        int x, y;
        gdk_window_get_position(w, &x, &y);
        ox += x;
        oy += y;
    }
    cairo_rectangle_int_t box;
    // The box is taken before the region is translated: the draw event expects coordinates of the
    // view, while begin_draw_frame expects those of the top-level window.
    cairo_region_get_extents(pending, &box);
    cairo_region_translate(pending, ox, oy);
    if (!cairo_region_is_empty(pending) && mEvents.draw) {
        GdkDrawingContext* context = gdk_window_begin_draw_frame(top, pending);
        if (context) {
            cairo_t* cr = gdk_drawing_context_get_cairo_context(context);
            // Moves the origin to the view's corner, so the receiver draws as it does in OnDraw.
            // The context is clipped to the pending region, so drawing the whole box changes
            // nothing between separate areas.
            cairo_translate(cr, ox, oy);
            mEvents.draw(cr, box.x, box.y, box.width, box.height);
            gdk_window_end_draw_frame(top, context);
        }
    }
    cairo_region_subtract(pending, pending);
}

// The toolkit's own redraw. It also sets mDrawnOnce, without which CanPaintDirectly refuses, so
// the first picture of a view comes through here.
int PaneView::OnDraw(void*, void* crp, void* self)
{
    auto* me = static_cast<PaneView*>(self);
    me->mDrawnOnce = true;
    cairo_t* cr = static_cast<cairo_t*>(crp);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    // Rounds the clip outwards so that no partly covered pixel is left out: a clip from 10.5 to
    // 20.2 gives x 10 and a width of 21 - 10 = 11.
    const int x = int(std::floor(x1)), y = int(std::floor(y1));
    const int w = int(std::ceil(x2)) - x, h = int(std::ceil(y2)) - y;
    if (me->mEvents.draw && w > 0 && h > 0) me->mEvents.draw(cr, x, y, w, h);
    return TRUE;
}

// Handles the first button only; for others FALSE lets the event go on to the parent widgets. The
// added double and triple press events match neither branch and are swallowed by the TRUE at the
// end.
int PaneView::OnButton(void*, void* ev, void* self)
{
    auto* me = static_cast<PaneView*>(self);
    auto* e = static_cast<GdkEventButton*>(ev);
    if (e->button != 1) return FALSE;
    if (e->type == GDK_BUTTON_PRESS) {
        // GTK adds GDK_2BUTTON_PRESS / GDK_3BUTTON_PRESS after the plain presses;
        // the clicks are counted here from the plain presses only.
        const int count = me->mClicks.Press(e->time, e->x, e->y);
        me->mButtonDown = true;
        if (me->mEvents.press) me->mEvents.press(e->x, e->y, count);
    } else if (e->type == GDK_BUTTON_RELEASE) {
        me->mButtonDown = false;
        if (me->mEvents.release) me->mEvents.release(e->x, e->y);
    }
    return TRUE;
}

// Reports a drag only while the first button is held. The toolkit keeps sending motion to the
// widget where the press happened, so the coordinates can be negative or beyond the view's size.
int PaneView::OnMotion(void*, void* ev, void* self)
{
    auto* me = static_cast<PaneView*>(self);
    auto* e = static_cast<GdkEventMotion*>(ev);
    if ((e->state & GDK_BUTTON1_MASK) && me->mEvents.drag) me->mEvents.drag(e->x, e->y);
    return TRUE;
}

// Turns the wheel into a vertical amount that is positive upwards. GDK's smooth delta counts
// downwards and is negated, so a delta_y of 1.5 is reported as -1.5. Sideways steps leave dy at 0
// and report nothing, yet the event still stops here and does not reach a scroller around the
// view.
int PaneView::OnScroll(void*, void* ev, void* self)
{
    auto* me = static_cast<PaneView*>(self);
    auto* e = static_cast<GdkEventScroll*>(ev);
    double dy = 0;
    if (e->direction == GDK_SCROLL_UP)
        dy = 1;
    else if (e->direction == GDK_SCROLL_DOWN)
        dy = -1;
    else if (e->direction == GDK_SCROLL_SMOOTH)
        dy = -e->delta_y;
    if (dy != 0 && me->mEvents.scroll) me->mEvents.scroll(e->x, e->y, dy);
    return TRUE;
}

// --- the window -----------------------------------------------------------------------------

std::unique_ptr<PaneWindow> PaneWindow::Create(const std::string& title, int x, int y, int width, int height,
                                               bool closable, PaneWindowEvents events)
{
    if (!HaveToolkit()) return nullptr;
    std::unique_ptr<PaneWindow> pw(new PaneWindow());
    GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // GTK keeps a reference of its own to a top-level window until it is destroyed. This second
    // one keeps mWidget valid until OnDestroy or the destructor gives it up.
    g_object_ref_sink(w);
    gtk_window_set_title(GTK_WINDOW(w), title.c_str());
    gtk_window_set_deletable(GTK_WINDOW(w), closable);
    // Without a positive width and height the window takes the size its content asks for.
    if (width > 0 && height > 0) gtk_window_set_default_size(GTK_WINDOW(w), width, height);
    gtk_window_move(GTK_WINDOW(w), x, y);
    pw->mWidget = w;
    pw->mEvents = std::move(events);
    pw->Connect();
    return pw;
}

// Takes over the caller's reference to the window, as LoadWindowTemplate returns it, and the
// builder's. No further reference is added, because OnDestroy or the destructor drops this one.
// When the pointer is no window, the builder is released here, so the caller must not release it
// again.
std::unique_ptr<PaneWindow> PaneWindow::Adopt(void* gtkWindow, void* builder, PaneWindowEvents events)
{
    if (!gtkWindow || !GTK_IS_WINDOW(gtkWindow)) {
        ReleaseBuilder(builder);
        return nullptr;
    }
    std::unique_ptr<PaneWindow> pw(new PaneWindow());
    pw->mWidget = gtkWindow;
    pw->mBuilder = builder;
    pw->mEvents = std::move(events);
    pw->Connect();
    return pw;
}

// Create and Adopt both come here once mWidget and mEvents are set. Every handler gets this object
// as its data, which lets the destructor and OnDestroy remove them all with one call.
void PaneWindow::Connect()
{
    GtkWidget* w = GTK_WIDGET(mWidget);
    gtk_widget_add_events(w, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
    g_signal_connect(w, "delete-event", G_CALLBACK(+[](GtkWidget* wd, GdkEvent* e, gpointer self) -> gboolean {
                         return PaneWindow::OnDelete(wd, e, self);
                     }),
                     this);
    g_signal_connect(w, "destroy", G_CALLBACK(+[](GtkWidget* wd, gpointer self) { PaneWindow::OnDestroy(wd, self); }),
                     this);
    auto key = +[](GtkWidget* wd, GdkEventKey* e, gpointer self) -> gboolean { return PaneWindow::OnKey(wd, e, self); };
    g_signal_connect(w, "key-press-event", G_CALLBACK(key), this);
    g_signal_connect(w, "key-release-event", G_CALLBACK(key), this);
    g_signal_connect(w, "focus-in-event", G_CALLBACK(+[](GtkWidget* wd, GdkEvent* e, gpointer self) -> gboolean {
                         return PaneWindow::OnFocusIn(wd, e, self);
                     }),
                     this);
    g_signal_connect(w, "focus-out-event", G_CALLBACK(+[](GtkWidget* wd, GdkEvent* e, gpointer self) -> gboolean {
                         return PaneWindow::OnFocusOut(wd, e, self);
                     }),
                     this);
    g_signal_connect(w, "grab-notify", G_CALLBACK(+[](GtkWidget* wd, gboolean wasGrabbed, gpointer self) {
                         PaneWindow::OnGrabNotify(wd, wasGrabbed, self);
                     }),
                     this);
    g_signal_connect(w, "configure-event", G_CALLBACK(+[](GtkWidget* wd, GdkEvent* e, gpointer self) -> gboolean {
                         return PaneWindow::OnConfigure(wd, e, self);
                     }),
                     this);
}

// The scroll adjustments call OnScrolled with this object, so they are disconnected while the
// scroller still exists to be asked for them. Afterwards SetScrollPosition and GetScrollArea
// answer false.
void PaneWindow::ForgetScroller()
{
    if (!mScroller) return;
    GtkScrolledWindow* sw = GTK_SCROLLED_WINDOW(mScroller);
    g_signal_handlers_disconnect_by_data(gtk_scrolled_window_get_hadjustment(sw), this);
    g_signal_handlers_disconnect_by_data(gtk_scrolled_window_get_vadjustment(sw), this);
    mScroller = nullptr;
}

PaneWindow::~PaneWindow()
{
    *mAlive = false;
    ForgetScroller();
    if (mWidget) {
        GtkWidget* w = GTK_WIDGET(mWidget);
        // Disconnecting before the destroy keeps "destroy" from reaching OnDestroy: deleting the
        // object does not report the window gone, and the reference is dropped once, below.
        g_signal_handlers_disconnect_by_data(w, this);
        gtk_widget_destroy(w);
        g_object_unref(w);
    }
    if (mBuilder) g_object_unref(G_OBJECT(mBuilder));
}

// The close button and RequestClose lead here. A queryClose that answers false keeps the window
// open. TRUE is returned in both cases, as the toolkit's default answer to this event would
// destroy the window itself.
int PaneWindow::OnDelete(void* widget, void*, void* self)
{
    auto* me = static_cast<PaneWindow*>(self);
    if (me->mEvents.queryClose && !me->mEvents.queryClose()) return TRUE;
    gtk_widget_destroy(GTK_WIDGET(widget));  // "destroy" reports the window gone
    return TRUE;
}

// The window has gone while this object lives on. mWidget becomes null, which the other methods
// test, and the destructor then skips the window but still releases the builder.
void PaneWindow::OnDestroy(void* widget, void* self)
{
    auto* me = static_cast<PaneWindow*>(self);
    if (me->mWidget != widget) return;
    me->ForgetScroller();
    g_signal_handlers_disconnect_by_data(widget, me);
    me->mWidget = nullptr;
    g_object_unref(widget);
    // The receiver may delete this object: nothing of it is touched afterwards.
    std::function<void()> gone = me->mEvents.gone;
    // The call runs on a local copy, so the callable stays alive even if the receiver deletes this
    // object and mEvents with it.
    if (gone) gone();
}

// Keys are offered in order to the window's shortcuts, to the modifiers event and to the key
// event. FALSE hands a key back to the toolkit's default handling. mHeldKeys remembers the code
// each accepted key was pressed with, so that its release can be reported with the same code.
int PaneWindow::OnKey(void*, void* ev, void* self)
{
    auto* me = static_cast<PaneWindow*>(self);
    auto* e = static_cast<GdkEventKey*>(ev);
    const bool down = e->type == GDK_KEY_PRESS;
    bool shift = (e->state & GDK_SHIFT_MASK) != 0, control = (e->state & GDK_CONTROL_MASK) != 0;
    // The event's state describes the moment before the key, so pressing Shift arrives without the
    // Shift bit and releasing it arrives with the bit still set. The key itself decides in these
    // cases.
    if (e->keyval == GDK_KEY_Shift_L || e->keyval == GDK_KEY_Shift_R) shift = down;
    if (e->keyval == GDK_KEY_Control_L || e->keyval == GDK_KEY_Control_R) control = down;
    // The menus' shortcuts come before the panel's keys, and the console
    // hears neither their press nor their release.
    const std::shared_ptr<bool> alive = me->mAlive;  // the command may close the window
    // Only combinations with Control or Alt are tried as shortcuts, so plain typing is not taken
    // by a menu.
    if (down && (e->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) &&
        gtk_window_activate_key(GTK_WINDOW(me->mWidget), e)) {
        // If the command deleted this object, the shared flag is false and no member may be
        // touched any more.
        if (!*alive) return TRUE;
        me->mAcceleratorKey = e->keyval;
        // The command may have run a dialog that took the modifiers' release.
        me->TakeModifierState();
        return TRUE;
    }
    // Swallows the release that belongs to a shortcut taken above, once; later releases of that
    // key go their normal way.
    if (!down && me->mAcceleratorKey != 0 && e->keyval == me->mAcceleratorKey) {
        me->mAcceleratorKey = 0;
        return TRUE;
    }
    if (me->mEvents.modifiers) me->mEvents.modifiers(shift, control);
    const unsigned hardware = e->hardware_keycode;
    // Held keys are found by hardware code, because the symbol depends on Shift: a key pressed as
    // an exclamation mark can be released as a 1.
    auto held = std::find_if(me->mHeldKeys.begin(), me->mHeldKeys.end(),
                             [&](const std::pair<unsigned, int>& k) { return k.first == hardware; });
    if (!down) {
        // The release of what went down, even when Alt or Shift went first.
        if (held == me->mHeldKeys.end()) return FALSE;
        // The entry is copied and erased before the event, as the receiver may close the window or
        // have the held keys released.
        const int code = held->second;
        me->mHeldKeys.erase(held);
        return me->mEvents.key && me->mEvents.key(code, false) ? TRUE : FALSE;
    }
    const int code = HostKeyCode(e->keyval, e->state);
    // A key without a code is left to the toolkit and not remembered, and its release then takes
    // the same way.
    if (code < 0 || !me->mEvents.key) return FALSE;
    // The keyboard's repeat presses again with the code of the first press.
    const int pressed = held != me->mHeldKeys.end() ? held->second : code;
    // A key the receiver refuses is not entered as held either.
    if (!me->mEvents.key(pressed, true)) return FALSE;
    if (!*alive) return TRUE;
    if (held == me->mHeldKeys.end()) me->mHeldKeys.emplace_back(hardware, code);
    return TRUE;
}

// Sends a release for every key still held, then reports both modifiers up, so that no key seems
// stuck once the keyboard goes elsewhere.
void PaneWindow::ReleaseHeldKeys()
{
    const std::shared_ptr<bool> alive = mAlive;  // a release may close the window
    std::vector<std::pair<unsigned, int>> held;
    // Emptying the member first means that a nested call, such as a focus change caused by a
    // release, finds nothing and sends no release twice. It also leaves the loop with a list that
    // the callbacks cannot change.
    held.swap(mHeldKeys);
    for (const auto& key : held) {
        if (!*alive) return;
        if (mEvents.key) mEvents.key(key.second, false);
    }
    if (*alive && mEvents.modifiers) mEvents.modifiers(false, false);
}

// GTK passes FALSE when another widget's grab begins to shut this one out and TRUE when that ends.
void PaneWindow::OnGrabNotify(void*, int wasGrabbed, void* self)
{
    auto* me = static_cast<PaneWindow*>(self);
    // A menu or a modal dialog hears the keys from now on (their releases
    // too), or no longer does.
    if (!wasGrabbed)
        me->ReleaseHeldKeys();
    else
        me->TakeModifierState();
}

int PaneWindow::OnFocusIn(void*, void*, void* self)
{
    auto* me = static_cast<PaneWindow*>(self);
    // Shift or Control may have been pressed or released while another
    // window (a dialog, a menu) had the keyboard.
    me->TakeModifierState();
    // The modifiers are reported before this, so the receiver of becameKey already has their
    // present state. FALSE lets the toolkit do its own focus handling.
    if (me->mEvents.becameKey) me->mEvents.becameKey();
    return FALSE;
}

// Reads the keyboard's present modifiers from the keymap rather than from an event, since the
// events that changed them may have gone to another window. Without a keymap both count as up.
void PaneWindow::TakeModifierState()
{
    if (!mWidget || !mEvents.modifiers) return;
    GdkKeymap* keymap = gdk_keymap_get_for_display(gtk_widget_get_display(GTK_WIDGET(mWidget)));
    const guint state = keymap ? gdk_keymap_get_modifier_state(keymap) : 0;
    mEvents.modifiers((state & GDK_SHIFT_MASK) != 0, (state & GDK_CONTROL_MASK) != 0);
}

int PaneWindow::OnFocusOut(void*, void*, void* self)
{
    auto* me = static_cast<PaneWindow*>(self);
    // What the window no longer hears must not stay held.
    me->mAcceleratorKey = 0;
    // The shortcut key was cleared first: its release goes to another window, and a remembered key
    // would swallow a later release here. Nothing of the object is touched after this call,
    // because a receiver may close the window.
    me->ReleaseHeldKeys();
    return FALSE;
}

// The event also comes when the window only moves; "sized" is reported just for a new width or
// height. With a menu bar 25 high, a window of 600 by 425 at y 50 is reported as content of 600 by
// 400 at y 75. FALSE is needed so that the toolkit still lays out the window.
int PaneWindow::OnConfigure(void*, void* ev, void* self)
{
    auto* me = static_cast<PaneWindow*>(self);
    auto* e = static_cast<GdkEventConfigure*>(ev);
    if (e->width != me->mLastW || e->height != me->mLastH) {
        me->mLastW = e->width;
        me->mLastH = e->height;
        // The content is what lies below the menu bar.
        const int chrome = me->ChromeHeight();
        if (me->mEvents.sized) me->mEvents.sized(e->x, e->y + chrome, e->width, e->height - chrome);
    }
    return FALSE;
}

// Content goes into the box once a menu bar has made one, and directly into the window before
// that.
void* PaneWindow::ContentHolder() const { return mBox ? mBox : mWidget; }

int PaneWindow::ChromeHeight() const
{
    if (!mMenuBar) return 0;
    int minimum = 0, natural = 0;
    // Asks for the height the bar wants rather than the one it was given, so the answer is usable
    // before the window has been laid out.
    gtk_widget_get_preferred_height(GTK_WIDGET(mMenuBar), &minimum, &natural);
    return natural;
}

void PaneWindow::SetMenuBar(void* menuBar)
{
    if (!mWidget || !menuBar) return;
    GtkWindow* win = GTK_WINDOW(mWidget);
    if (!mBox) {
        // The window's child (a template's content, or what SetContent put in)
        // moves below the menu bar.
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        GtkWidget* old = gtk_bin_get_child(GTK_BIN(win));
        if (old) {
            // The container holds what may be the only reference to its child; this one keeps the
            // child alive while it changes parents.
            g_object_ref(old);
            gtk_container_remove(GTK_CONTAINER(win), old);
        }
        gtk_container_add(GTK_CONTAINER(win), box);
        gtk_widget_show(box);
        if (old) {
            // The content is packed from the end with expansion and the menu bar from the start
            // without it. The bar thus stays on top at its own height and the content takes the
            // rest, whichever comes first.
            gtk_box_pack_end(GTK_BOX(box), old, TRUE, TRUE, 0);
            g_object_unref(old);
            // A template's content was not put in by SetContent, so it is recorded here for
            // GetContentSize and for a later replacement.
            if (!mContent) mContent = old;
        }
        mBox = box;
    }
    if (mMenuBar) gtk_container_remove(GTK_CONTAINER(mBox), GTK_WIDGET(mMenuBar));
    gtk_box_pack_start(GTK_BOX(mBox), GTK_WIDGET(menuBar), FALSE, FALSE, 0);
    gtk_widget_show_all(GTK_WIDGET(menuBar));
    mMenuBar = menuBar;
}

// Puts the widget in directly with a fixed window size, or into a scroller with a resizable
// window. Once a scroller exists it is kept, and later content goes into it even when scroll is
// false.
void PaneWindow::SetContent(void* widget, bool scroll, int width, int height)
{
    if (!mWidget || !widget) return;
    GtkWindow* win = GTK_WINDOW(mWidget);
    GtkContainer* holder = GTK_CONTAINER(ContentHolder());
    GtkWidget* content = GTK_WIDGET(widget);
    // This drops the old parent's reference, so the caller must hold one of its own, as a PaneView
    // does for its widget.
    if (GtkWidget* parent = gtk_widget_get_parent(content)) gtk_container_remove(GTK_CONTAINER(parent), content);
    auto put = [&](GtkWidget* w) {
        if (mBox) {
            // The parent is checked because the content being put in may be the present one, which
            // has just been taken out above.
            if (mContent && gtk_widget_get_parent(GTK_WIDGET(mContent)) == GTK_WIDGET(mBox))
                gtk_container_remove(holder, GTK_WIDGET(mContent));
            gtk_box_pack_end(GTK_BOX(mBox), w, TRUE, TRUE, 0);
        } else {
            if (GtkWidget* old = gtk_bin_get_child(GTK_BIN(win))) gtk_container_remove(holder, old);
            gtk_container_add(holder, w);
        }
        mContent = w;
    };
    if (!scroll && !mScroller) {
        put(content);
        gtk_widget_show_all(content);
        gtk_window_set_resizable(win, FALSE);
        return;
    }
    if (!mScroller) {
        GtkWidget* sw = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(sw), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
        // Real scroll bars beside the content, not indicators over it.
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(sw), FALSE);
        // The scroller holds the window's keyboard focus but shows nothing
        // for it: the toolkit's redraw of it on each focus change (whenever
        // a dialog, an alert or a menu comes or goes) would draw the whole
        // visible panel again for nothing.
        auto unchanged = +[](GtkWidget*, GdkEvent*, gpointer) -> gboolean { return TRUE; };
        g_signal_connect(sw, "focus-in-event", G_CALLBACK(unchanged), nullptr);
        g_signal_connect(sw, "focus-out-event", G_CALLBACK(unchanged), nullptr);
        // Both adjustments report to the same handler, which reads the two positions together.
        auto scrolled = +[](GtkAdjustment* a, gpointer self) { PaneWindow::OnScrolled(a, self); };
        for (GtkAdjustment* a : {gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(sw)),
                                 gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(sw))})
            g_signal_connect(a, "value-changed", G_CALLBACK(scrolled), this);
        put(sw);
        mScroller = sw;
    }
    GtkWidget* sw = GTK_WIDGET(mScroller);
    if (GtkWidget* old = gtk_bin_get_child(GTK_BIN(sw))) gtk_container_remove(GTK_CONTAINER(sw), old);
    gtk_container_add(GTK_CONTAINER(sw), content);
    gtk_widget_show_all(sw);
    gtk_window_set_resizable(win, TRUE);
    // The limits are the content's; what sits above it comes on top.
    const int chrome = ChromeHeight();
    // The window may grow to the content's full size and shrink to 100 by 100, or to the content
    // where that is smaller. Content of 80 by 300 under a bar of 25 gives a minimum of 80 by 125
    // and a maximum of 80 by 325.
    GdkGeometry hints{};
    hints.min_width = width < 100 ? width : 100;
    hints.min_height = (height < 100 ? height : 100) + chrome;
    hints.max_width = width;
    hints.max_height = height + chrome;
    gtk_window_set_geometry_hints(win, nullptr, &hints, GdkWindowHints(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
    gtk_window_set_default_size(win, width, height + chrome);
}

void PaneWindow::OnScrolled(void*, void* self)
{
    auto* me = static_cast<PaneWindow*>(self);
    int x, y, w, h;
    if (me->mEvents.scrolled && me->GetScrollArea(x, y, w, h)) me->mEvents.scrolled(x, y);
}

// The toolkit limits each value to its range. A value that changes calls OnScrolled at once, so
// moving on both axes may report twice, first with the new x and the old y.
bool PaneWindow::SetScrollPosition(int x, int y)
{
    if (!mScroller) return false;
    GtkScrolledWindow* sw = GTK_SCROLLED_WINDOW(mScroller);
    gtk_adjustment_set_value(gtk_scrolled_window_get_hadjustment(sw), x);
    gtk_adjustment_set_value(gtk_scrolled_window_get_vadjustment(sw), y);
    return true;
}

bool PaneWindow::GetScrollArea(int& x, int& y, int& w, int& h) const
{
    if (!mScroller) return false;
    GtkScrolledWindow* sw = GTK_SCROLLED_WINDOW(mScroller);
    GtkAdjustment* ha = gtk_scrolled_window_get_hadjustment(sw);
    GtkAdjustment* va = gtk_scrolled_window_get_vadjustment(sw);
    // Positions are fractional in the toolkit and never negative here, so adding 0.5 rounds to the
    // nearest pixel: 12.6 becomes 13. The page size is the part in sight.
    x = int(gtk_adjustment_get_value(ha) + 0.5);
    y = int(gtk_adjustment_get_value(va) + 0.5);
    w = int(gtk_adjustment_get_page_size(ha) + 0.5);
    h = int(gtk_adjustment_get_page_size(va) + 0.5);
    return true;
}

void PaneWindow::SetTitle(const std::string& title)
{
    if (mWidget) gtk_window_set_title(GTK_WINDOW(mWidget), title.c_str());
}

std::string PaneWindow::GetTitle() const
{
    const char* t = mWidget ? gtk_window_get_title(GTK_WINDOW(mWidget)) : nullptr;
    return t ? t : "";
}

bool PaneWindow::IsVisible() const { return mWidget && gtk_widget_get_visible(GTK_WIDGET(mWidget)); }

// Asks rather than destroys: the toolkit sends the window a delete event later from its main loop,
// so OnDelete runs and queryClose can still refuse.
void PaneWindow::RequestClose()
{
    if (mWidget) gtk_window_close(GTK_WINDOW(mWidget));
}

void PaneWindow::Show(bool visible)
{
    if (!mWidget) return;
    if (visible) {
        // What the window holds is shown as it was put in (a template's
        // controls as the template or the program left them).
        gtk_widget_show(GTK_WIDGET(mWidget));
        gtk_window_present(GTK_WINDOW(mWidget));
    } else {
        gtk_widget_hide(GTK_WIDGET(mWidget));
    }
}

void PaneWindow::Center()
{
    if (mWidget) gtk_window_set_position(GTK_WINDOW(mWidget), GTK_WIN_POS_CENTER);
}

void PaneWindow::SetContentSize(int width, int height)
{
    // The window's size includes the menu bar, so it is added: 400 high with a bar of 25 needs
    // 425.
    if (mWidget && width > 0 && height > 0) gtk_window_resize(GTK_WINDOW(mWidget), width, height + ChromeHeight());
}

// Gives the size from the last layout, which a resize just asked for has not changed yet. With
// scrolling, mContent is the scroller, so this is the visible part with its bars.
void PaneWindow::GetContentSize(int& width, int& height) const
{
    width = height = 0;
    if (!mContent) return;
    GtkAllocation a;
    gtk_widget_get_allocation(GTK_WIDGET(mContent), &a);
    width = a.width;
    height = a.height;
}

void PaneWindow::GetNaturalContentSize(int& width, int& height) const
{
    width = height = 0;
    // With a box the window's child includes the menu bar, so the content is asked alone. Without
    // one the child itself is asked, which also serves an adopted template whose mContent has not
    // been set.
    GtkWidget* content = mBox ? GTK_WIDGET(mContent) : (mWidget ? gtk_bin_get_child(GTK_BIN(mWidget)) : nullptr);
    if (!content) return;
    GtkRequisition minimum, natural;
    gtk_widget_get_preferred_size(content, &minimum, &natural);
    width = natural.width;
    height = natural.height;
}

// The size includes the menu bar but not the window manager's frame. SetFrameRect measures the
// same way, and a width or height of 0 there only moves the window.
bool PaneWindow::GetFrameRect(int& x, int& y, int& w, int& h) const
{
    if (!mWidget) return false;
    gtk_window_get_position(GTK_WINDOW(mWidget), &x, &y);
    gtk_window_get_size(GTK_WINDOW(mWidget), &w, &h);
    return true;
}

bool PaneWindow::SetFrameRect(int x, int y, int w, int h)
{
    if (!mWidget) return false;
    gtk_window_move(GTK_WINDOW(mWidget), x, y);
    if (w > 0 && h > 0) gtk_window_resize(GTK_WINDOW(mWidget), w, h);
    return true;
}

// Only a window adopted with its builder can answer. The object still belongs to the builder, so
// the caller must not release it.
void* PaneWindow::FindWidget(const std::string& id) const
{
    if (!mBuilder) return nullptr;
    return gtk_builder_get_object(GTK_BUILDER(mBuilder), id.c_str());
}

namespace {

// Top-level windows live on after their builder: those of a template other
// than `keep` are destroyed, so that a template keeps no stray windows.
void DestroyOtherWindows(GtkBuilder* b, GObject* keep)
{
    // The builder keeps its own references, so destroying one window leaves the other entries
    // valid. The list is a copy and only its links are freed.
    GSList* objects = gtk_builder_get_objects(b);
    for (GSList* o = objects; o; o = o->next)
        if (o->data != keep && GTK_IS_WINDOW(o->data)) gtk_widget_destroy(GTK_WIDGET(o->data));
    g_slist_free(objects);
}

// The elements a window template may hold, by the element they stand in ("" for
// the document itself): what GTK 3 templates of windows and dialogs need.
bool TemplateElementAllowed(const std::string& parent, const char* name)
{
    // "child" within "object" and "object" within "child" let the form nest without end, which is
    // why TemplateStart limits the depth. An element missing here, such as "signal", has the whole
    // template refused.
    static const char* const kAllowed[][2] = {
        {"", "interface"},       {"interface", "requires"}, {"interface", "object"}, {"object", "property"},
        {"object", "child"},     {"object", "style"},       {"object", "items"},     {"object", "attributes"},
        {"child", "object"},     {"child", "packing"},      {"child", "placeholder"}, {"packing", "property"},
        {"style", "class"},      {"items", "item"},         {"attributes", "attribute"},
    };
    for (const auto& a : kAllowed)
        if (parent == a[0] && std::strcmp(name, a[1]) == 0) return true;
    return false;
}

// A toolkit class name: "Gtk" and letters or digits.
bool ToolkitClassName(const char* name)
{
    // The bare prefix is refused as well: "GtkBox" passes, "Gtk" and "Gtk_Box" do not.
    if (std::strncmp(name, "Gtk", 3) != 0 || !name[3]) return false;
    for (const char* c = name + 3; *c; ++c)
        if (!g_ascii_isalnum(*c)) return false;
    return true;
}

// Serves as a stack: TemplateStart pushes an accepted element, TemplateEnd pops it, and the last
// entry is the parent of whatever comes next.
struct TemplateCheck {
    std::vector<std::string> open;  // the elements entered
};

void TemplateStart(GMarkupParseContext*, const gchar* name, const gchar** names, const gchar** values, gpointer data,
                   GError** error)
{
    constexpr size_t kMaxDepth = 64;
    auto* check = static_cast<TemplateCheck*>(data);
    const std::string parent = check->open.empty() ? std::string() : check->open.back();
    std::string why;
    // With 64 elements open the next one is refused, whatever it is.
    if (check->open.size() >= kMaxDepth)
        why = "nested too deeply";
    else if (!TemplateElementAllowed(parent, name))
        why = "not expected here";
    else if (std::strcmp(name, "object") == 0) {
        // Only a class of the toolkit and an id: no type functions or constructors named by the file.
        bool hasClass = false;
        for (size_t i = 0; names[i] && why.empty(); ++i) {
            // A class that is no toolkit name leaves hasClass false and is reported below as a
            // missing one; any attribute besides class and id ends the loop with its own reason.
            if (std::strcmp(names[i], "class") == 0)
                hasClass = ToolkitClassName(values[i]);
            else if (std::strcmp(names[i], "id") != 0)
                why = std::string("attribute ") + names[i] + " not allowed";
        }
        if (why.empty() && !hasClass) why = "needs a toolkit class";
    }
    if (why.empty()) {
        check->open.push_back(name);
        return;
    }
    // Setting the error makes GMarkup stop parsing, and its message becomes the reason
    // CheckWindowTemplate gives.
    g_set_error(error, G_MARKUP_ERROR, G_MARKUP_ERROR_INVALID_CONTENT, "<%s> in <%s>: %s", name,
                parent.empty() ? "document" : parent.c_str(), why.c_str());
}

void TemplateEnd(GMarkupParseContext*, const gchar*, gpointer data, GError**)
{
    auto* check = static_cast<TemplateCheck*>(data);
    // GMarkup itself checks that end tags match their start tags, so the last entry is the element
    // being closed.
    if (!check->open.empty()) check->open.pop_back();
}

}  // namespace

bool CheckWindowTemplate(const std::string& text, std::string* why)
{
    TemplateCheck check;
    GMarkupParser parser = {&TemplateStart, &TemplateEnd, nullptr, nullptr, nullptr};
    GMarkupParseContext* context = g_markup_parse_context_new(&parser, GMarkupParseFlags(0), &check, nullptr);
    GError* error = nullptr;
    // The second call finds what the first cannot: a text that is empty or ends with an element
    // still open. It runs only after a successful parse, since a context that has failed must not
    // be used further.
    const bool ok = g_markup_parse_context_parse(context, text.data(), gssize(text.size()), &error) &&
                    g_markup_parse_context_end_parse(context, &error);
    g_markup_parse_context_free(context);
    if (why) *why = ok ? std::string() : error ? error->message : "not readable";
    if (error) g_error_free(error);
    return ok;
}

// Checks the file, then the text, and only then builds. It returns the window with a reference for
// the caller and hands over the builder if asked. On refusal it returns null and a reason, except
// without a toolkit, where whyOut is left as it was.
void* LoadWindowTemplate(const std::string& path, void** builderOut, std::string* whyOut)
{
    // A template is a few kilobytes; anything far larger is not one.
    constexpr gsize kMaxTemplateSize = 1 << 20;
    if (builderOut) *builderOut = nullptr;
    std::string why;
    const auto refuse = [&](std::string reason) -> void* {
        if (whyOut) *whyOut = std::move(reason);
        return nullptr;
    };
    if (!HaveToolkit()) return nullptr;
    GStatBuf st;
    if (g_stat(path.c_str(), &st) != 0) return refuse(errno == ENOENT ? "missing" : g_strerror(errno));
    // A directory or a pipe is turned away before reading, which on a pipe could wait forever.
    if (!S_ISREG(st.st_mode)) return refuse("not a file");
    if (gsize(st.st_size) > kMaxTemplateSize) return refuse("too large");
    gchar* bytes = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &bytes, &length, nullptr)) return refuse("not readable");
    GError* error = nullptr;
    // The file may have grown since its size was asked. One byte beyond the limit is kept, which
    // is enough for the test below to notice.
    const std::string text(bytes, std::min(length, kMaxTemplateSize + 1));
    g_free(bytes);
    // The toolkit's reader is made for the program's own files and does not
    // survive every malformed one: it only gets files of the template form.
    if (text.size() > kMaxTemplateSize) return refuse("too large");
    if (!CheckWindowTemplate(text, &why)) return refuse(why);
    GtkBuilder* b = gtk_builder_new();
    if (!gtk_builder_add_from_string(b, text.data(), gssize(text.size()), &error)) {
        why = error ? error->message : "the toolkit could not read it";
        if (error) g_error_free(error);
        // A failed build may already have made windows. They are destroyed while the builder can
        // still list them.
        DestroyOtherWindows(b, nullptr);
        g_object_unref(b);
        return refuse(why);
    }
    GObject* window = gtk_builder_get_object(b, "window");
    if (!window || !GTK_IS_WINDOW(window)) {
        DestroyOtherWindows(b, nullptr);
        g_object_unref(b);
        return refuse("no window with the id \"window\"");
    }
    DestroyOtherWindows(b, window);
    // The builder's own reference goes away with the builder; this one belongs to the caller, and
    // PaneWindow::Adopt takes it over.
    g_object_ref(window);
    if (builderOut)
        *builderOut = b;
    else
        g_object_unref(b);
    return window;
}

void ReleaseBuilder(void* builder)
{
    if (builder) g_object_unref(G_OBJECT(builder));
}

// Copies 32-bit pixels, alpha in the top byte and colours multiplied by it, into the toolkit's R,
// G, B, A bytes with plain colours. The stride is in bytes and may exceed the row. The caller
// releases the result with ReleasePixbuf.
void* PixbufFromArgb(const uint32_t* pixels, int width, int height, int stride)
{
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4) return nullptr;
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    if (!pb) return nullptr;
    guchar* out = gdk_pixbuf_get_pixels(pb);
    const int outStride = gdk_pixbuf_get_rowstride(pb);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) + size_t(y) * stride);
        guchar* o = out + size_t(y) * outStride;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Divides the alpha back out, rounding to nearest: a colour of 64 at alpha 128 gives
            // (64 * 255 + 64) / 128 = 128. No colour may exceed its alpha, or the result would not
            // fit a byte. Alpha 0 gives 0 and avoids the division.
            auto un = [a](uint32_t c) { return a ? guchar((c * 255 + a / 2) / a) : guchar(0); };
            o[4 * x + 0] = un((p >> 16) & 0xFF);
            o[4 * x + 1] = un((p >> 8) & 0xFF);
            o[4 * x + 2] = un(p & 0xFF);
            o[4 * x + 3] = guchar(a);
        }
    }
    return pb;
}

void ReleasePixbuf(void* pixbuf)
{
    if (pixbuf) g_object_unref(G_OBJECT(pixbuf));
}

// Handles events for about ms milliseconds. The body runs before the clock is looked at, so even 0
// handles what is waiting once. The steady clock keeps the wait unaffected by changes of the
// system time.
void PumpEvents(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        // A pause of 2 ms between rounds keeps the wait from using a whole processor.
        g_usleep(2000);
    } while (std::chrono::steady_clock::now() < end);
}

}  // namespace os
