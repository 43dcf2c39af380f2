/*
 * Moves a port's origin to a pane and narrows the canvas clip while the object lives, then reports
 * the clipped area as changed and puts the origin back. A null mContext means there is nothing to
 * report or restore, so the destructor does no more work after an explicit Flush.
 */
#include "host/ui/pane/LGPFocusDraw.h"

#include "host/draw/LCGContext.h"
#include "host/ui/pane/LPane.h"

LGPFocusDraw::LGPFocusDraw(LGraphPort* port, LPane* pane, const LRect* rect) : LGraphPortFocus(port)
{
    LCGContext* ctx = port ? port->GetContext() : nullptr;
    if (!ctx || !ctx->HasContext() || !pane) return;
    mContext = ctx;
    mSavedOrigin = port->mOrigin;
    const LPoint o = pane->OriginInPort(port);
    if (pane->IsVisible()) {
        const LRect r = rect ? *rect : pane->GetFrame();
        ctx->Canvas()->ClipTo(os::RectF{double(o.x + r.left), double(o.y + r.top), double(r.Width()),
                                        double(r.Height())});
    } else {
        ctx->Canvas()->ClipTo(os::RectF{});
    }
    port->mOrigin = o;
    port->mPen = LPoint{};
}

LGPFocusDraw::~LGPFocusDraw()
{
    if (mContext) Flush();
}

void LGPFocusDraw::Flush()
{
    if (mContext && mPort) {
        const os::RectF b = mContext->Canvas()->ClipBounds();
        // The 0.1 guards the truncation to int: a bound of 19.9999 becomes 20, not 19.
        const int x = int(b.x + 0.1), y = int(b.y + 0.1), w = int(b.w + 0.1), h = int(b.h + 0.1);
        LGraphPort* port = mPort;
        port->InvalidateRect(LRect{x, y, x + w, y + h});
        port->mOrigin = mSavedOrigin;
    }
    mContext = nullptr;
    End();
}
