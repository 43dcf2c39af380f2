/*
 * Passes toolkit events into the pane tree and drawing requests to the pane's holder. CreateNative
 * gives the widget its callbacks; mouse and wheel events go on to the coordinate bridge, and draw
 * requests to DrawView. AttachView makes the view, which the holder then owns. A view without a
 * widget still exists, but its redraw requests do nothing.
 */
#include "host/ui/window/LCocoaViewHolder.h"

#include "host/os/os_view.h"
#include "host/ui/pane/LPane.h"

MyViewForPane::MyViewForPane(LCocoaViewHolder* holder) : mOwnerHolder(holder), mBridge(nullptr)
{
    if (holder && holder->GetPane()) {
        mFrame = holder->GetPane()->GetFrame();
        // A pane that is no bridge leaves this null, and mouse and wheel events are then dropped.
        mBridge = dynamic_cast<LCoodinateBridge*>(holder->GetPane());
    }
}

MyViewForPane::~MyViewForPane() = default;

bool MyViewForPane::CreateNative()
{
    if (mNative) return true;
    os::PaneViewEvents e;
    // The callbacks hold a bare `this`, so the view must stay at its address while it owns
    // mNative; copying is disabled for it. Sizes become edges: x 10 and w 30 give right 40.
    e.draw = [this](void* cr, int x, int y, int w, int h) { DrawRect(cr, LRect{x, y, x + w, y + h}); };
    e.opaque = [this](int x, int y, int w, int h) {
        return mOwnerHolder && mOwnerHolder->ShowsOpaque(LRect{x, y, x + w, y + h});
    };
    e.press = [this](double x, double y, int count) { MouseDown(x, y, count); };
    e.drag = [this](double x, double y) { MouseDragged(x, y); };
    e.release = [this](double x, double y) { MouseUp(x, y); };
    e.scroll = [this](double x, double y, double dy) { ScrollWheel(x, y, dy); };
    mNative = os::PaneView::Create(mFrame.Width(), mFrame.Height(), std::move(e));
    return mNative != nullptr;
}

void* MyViewForPane::NativeWidget() const { return mNative ? mNative->Widget() : nullptr; }

void MyViewForPane::SetNeedsDisplayInRect(const LRect& r)
{
    if (mNative) mNative->QueueDraw(r.left, r.top, r.Width(), r.Height());
}

// Adding 0.1 lifts a coordinate just short of a whole pixel: 19.95 gives 20, while 19.5 still
// gives 19.
LPoint MyViewForPane::ToPane(double x, double y) const { return LPoint{int(x + 0.1), int(y + 0.1)}; }

void MyViewForPane::MouseDown(double x, double y, int clickCount)
{
    if (!mBridge) return;
    // Clicks 1 and 3 count as presses, 2 and 4 as repeats.
    if (clickCount % 2 == 1)
        mBridge->MouseDown(0, ToPane(x, y));
    else
        mBridge->MouseDownRepeat(0, ToPane(x, y));
}

void MyViewForPane::MouseDragged(double x, double y)
{
    if (mBridge) mBridge->MouseDragged(0, ToPane(x, y));
}

void MyViewForPane::MouseUp(double x, double y)
{
    if (mBridge) mBridge->MouseUp(0, ToPane(x, y));
}

void MyViewForPane::ScrollWheel(double x, double y, double deltaY)
{
    if (mBridge) mBridge->ScrollWheel(0, deltaY, ToPane(x, y));
}

void MyViewForPane::DrawRect(void* nativeContext, const LRect& area)
{
    if (!mOwnerHolder) return;
    // The context ends with this call, so DrawView must not keep the pointer.
    LCGContextView context(nativeContext, mFrame.Width(), mFrame.Height());
    mOwnerHolder->DrawView(&context, area);
}

// --- holders ------------------------------------------------------------------------------------

LCocoaViewHolder::~LCocoaViewHolder() = default;

void LCocoaViewHolder::AttachView()
{
    if (!mPane) return;
    LRect frame = mPane->GetFrame();
    if (LPane* parent = mPane->Parent()) {
        if (LCocoaViewHolder* outer = parent->GetViewHolder(); outer && outer->GetPane()) {
            const LRect mine = mPane->GetRootRect(), theirs = outer->GetPane()->GetRootRect();
            // With this pane at 120 and the outer holder's pane at 100, the frame moves right by
            // 20.
            frame.Offset(mine.left - theirs.left, mine.top - theirs.top);
        }
    }
    mView.reset(CreateView(frame));
}

void LCocoaViewHolder::SetView(MyViewForPane* view) { mView.reset(view); }

MyViewForPane* LCocoaViewHolderPane::CreateView(const LRect&)
{
    auto* view = new MyViewForPane(this);
    view->CreateNative();
    return view;
}
