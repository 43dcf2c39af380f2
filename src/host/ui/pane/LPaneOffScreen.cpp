#include "host/ui/pane/LPaneOffScreen.h"
#include "host/ui/pane/LGPFocusDraw.h"

LPaneOffScreen::LPaneOffScreen(LDataStream& stream, LPane* parent)
    : LPane(stream, parent), LCoodinateBridge(this), LMouseHandler(this), mOffPort(this)
{
}

LPaneOffScreen::LPaneOffScreen(const LRect& rect)
    : LPane(rect), LCoodinateBridge(this), LMouseHandler(this), mOffPort(this)
{
}

LPaneOffScreen::~LPaneOffScreen() = default;

void LPaneOffScreen::AdjustSize(LDataStream& stream)
{
    LPane::AdjustSize(stream);
    mDirty = true;
    CacheImageSize();
    mOffPort.SetImageSize(GetImageSize());
}

void LPaneOffScreen::CacheImageSize()
{
    if (mImageSize.width < 0 || mImageSize.height < 0) mImageSize = GetSize();
}

void LPaneOffScreen::BroadcastToChildren(LSize)
{
    if (IsVisible())
        DrawNow();
    else
        mDirty = true;  // drawn when shown
}

LPoint LPaneOffScreen::OriginInPort(LGraphPort* port) { return port == &mOffPort ? LPoint{} : mOrigin; }

void LPaneOffScreen::ConvertPoint(LPoint& p)
{
    if (LPane::mBridge) LPane::mBridge->ConvertPoint(p);
    p.x += mOffPort.mOffset.x - mBridgeRect.left;
    p.y += mOffPort.mOffset.y - mBridgeRect.top;
}

void LPaneOffScreen::DrawNow()
{
    mDirty = false;  // drawn whole below
    mOffPort.BeginWholeDraw();
    LCGImageARGB* image = mOffPort.Image();
    const LRect all{0, 0, image->IntWidth(), image->IntHeight()};
    {
        LGPFocusDraw focus(&mOffPort, this, &all);
        OnDraw(&mOffPort);
        focus.Flush();
    }
    for (LPane* c = mChildren.GetTop(); c; c = c->LPane::GetNextObject()) c->Refresh();
}

void LPaneOffScreen::Refresh()
{
    // A hidden pane's picture waits for its showing, which draws it whole.
    if (!IsVisible()) return;
    if (mDirty) {
        mDirty = false;
        LBuildPanesNestSaver saver;
        LGraphPort* parentPort = mPort;
        mPort = nullptr;  // the redraw's invalidations stop at this pane
        DrawNow();
        mPort = parentPort;
    }
    Blit(LRect{0, 0, mLocal.Width(), mLocal.Height()});
}

// A change inside the image is copied into the parent port for exactly the
// changed rectangle, so one change costs one blit per enclosing off-screen
// pane and reaches the root as one rectangle.
void LPaneOffScreen::Invalidate(const LRect& r, bool)
{
    if (!mPort) return;
    if (mDirty) {
        Refresh();
        return;
    }
    LRect part = r;
    part.Intersect(mLocal);
    if (part.IsEmpty()) return;
    Blit(part);
}

void LPaneOffScreen::RedrawUnder(const LRect& r)
{
    if (mDirty) {
        Refresh();
        return;
    }
    LGPFocusDraw focus(&mOffPort, this, &r);
    OnDraw(&mOffPort);
    focus.Flush();
}

void LPaneOffScreen::Blit(const LRect& part)
{
    if (!mPort) return;
    const LPoint off = mOffPort.mOffset;
    const LRect r = part.Moved(off);
    LGPFocusDraw focus(mPort, this, &r);
    mPort->DrawImageAt(mOffPort.Image(), off);
    focus.Flush();
}
