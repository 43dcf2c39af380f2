// The view side of a pane tree: a holder owns the on-screen view that shows a
// pane, and the view (MyViewForPane) turns mouse and wheel events into pane
// coordinates for the pane's coordinate bridge and copies the pane's image to
// the screen when the toolkit asks it to draw.  Main thread only.
#pragma once

#include <memory>

#include "host/draw/LCGContext.h"
#include "host/draw/LGeometry.h"

class LPane;
class LCoodinateBridge;
class LCocoaViewHolder;

namespace os {
class PaneView;
}

class MyViewForPane {
public:
    // Frame = the holder pane's local rectangle; no on-screen widget yet.
    explicit MyViewForPane(LCocoaViewHolder* holder);
    virtual ~MyViewForPane();
    MyViewForPane(const MyViewForPane&) = delete;
    MyViewForPane& operator=(const MyViewForPane&) = delete;

    // Creates the toolkit widget (false without a display).
    bool CreateNative();
    // The toolkit widget, null when there is none.
    void* NativeWidget() const;
    virtual void SetNeedsDisplayInRect(const LRect& r);

    // Entry points of the toolkit's events, in view coordinates (pixels, y down).
    // `clickCount` is the press's click count (1 single, 2 double, ...).
    void MouseDown(double x, double y, int clickCount);
    void MouseDragged(double x, double y);
    void MouseUp(double x, double y);
    void ScrollWheel(double x, double y, double deltaY);
    // Draws the area (view coordinates) through a toolkit drawing context.
    void DrawRect(void* nativeContext, const LRect& area);

    const LRect& Frame() const { return mFrame; }

private:
    LPoint ToPane(double x, double y) const;

    LCocoaViewHolder* mOwnerHolder;
    LCoodinateBridge* mBridge;
    LRect mFrame;
    std::unique_ptr<os::PaneView> mNative;
};

class LCocoaViewHolder {
public:
    explicit LCocoaViewHolder(LPane* pane) : mPane(pane) {}
    virtual ~LCocoaViewHolder();
    LCocoaViewHolder(const LCocoaViewHolder&) = delete;
    LCocoaViewHolder& operator=(const LCocoaViewHolder&) = delete;

    virtual MyViewForPane* CreateView(const LRect& frame)
    {
        (void)frame;
        return nullptr;
    }
    virtual void DrawView(LCGContext* context, const LRect& r)
    {
        (void)context, (void)r;
    }
    // True when DrawView covers every pixel of r with an opaque one: the view
    // may then show r without what lies under it in the window.
    virtual bool ShowsOpaque(const LRect& r)
    {
        (void)r;
        return false;
    }

    // Computes the frame and creates the view.
    void AttachView();
    // Installs a view made elsewhere (a test's recording view).
    void SetView(MyViewForPane* view);
    MyViewForPane* GetView() const { return mView.get(); }
    LPane* GetPane() const { return mPane; }

protected:
    LPane* mPane;
    std::unique_ptr<MyViewForPane> mView;
};

// A holder whose view is a MyViewForPane of its own.
class LCocoaViewHolderPane : public LCocoaViewHolder {
public:
    using LCocoaViewHolder::LCocoaViewHolder;
    MyViewForPane* CreateView(const LRect& frame) override;
};
