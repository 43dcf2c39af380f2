// Off-screen panes own an ARGB image that their descendants draw into and blit
// it into their parent's port; the root pane (LPaneRoot) is the off-screen pane
// at the top of a window's tree, whose image its view shows.
// Main thread only.
#pragma once

#include "host/ui/pane/LPane.h"
#include "host/ui/pane/LGraphPortOffScr.h"

class LPaneOffScreen : public LPane, public LCoodinateBridge, public LMouseHandler {
public:
    LPaneOffScreen(LDataStream& stream, LPane* parent);
    explicit LPaneOffScreen(const LRect& rect);
    ~LPaneOffScreen() override;

    void AdjustSize(LDataStream& stream) override;
    void BroadcastToChildren(LSize oldSize) override;
    LPoint GetOrigin() override { return LPoint{}; }
    LPoint OriginInPort(LGraphPort* port) override;
    // A change drawn into the image: copies that part into the parent port.
    void Invalidate(const LRect& r, bool withParent) override;
    // Draws this pane's own picture into its image in `r` (then copied up).
    void RedrawUnder(const LRect& r) override;
    LGraphPort* GetGraphPort() override { return &mOffPort; }
    void Refresh() override;
    void DrawNow() override;
    LCoodinateBridge* GetCoordinateBridge() override { return this; }
    LCoodinateBridge* GetOuterBridge() override { return LPane::mBridge; }
    void ConvertPoint(LPoint& p) override;
    virtual void CacheImageSize();
    virtual LSize GetImageSize() { return mImageSize; }

    LCGImageARGB* Image() { return mOffPort.Image(); }
    LGraphPortOffScr& OffPort() { return mOffPort; }
    bool IsDirty() const { return mDirty; }

protected:
    // Blits the part `r` (image coordinates) of the image into the parent port.
    void Blit(const LRect& r);

    LGraphPortOffScr mOffPort;
    LSize mImageSize{-1, -1};
    bool mDirty = false;
};
