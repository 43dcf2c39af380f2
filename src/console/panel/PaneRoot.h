// The root pane of the panel in the main window: the panel's background and
// the entry of the computer keyboard's keys, which it hands to the host's
// glue, and of the scroll wheel.  Main thread only.
#pragma once

#include "host/draw/LImageData.h"
#include "host/ui/pane/LPaneRoot.h"
#include "host/ui/window/LWindow.h"

// It listens to its window from its construction on (the window detaches it
// when its contents go); the window's events ask nothing of it.
class CPaneRoot : public LPaneRoot, public LWindowListener {
public:
    CPaneRoot(LWindow* window, const LRect& rect);
    // The panel's root (SetPanelRoot) no more when it was.
    ~CPaneRoot() override;

    // The four background images, each at its own size: the left edge at
    // (0, 0), the top edge right of it, the right part right of the top
    // edge, the centre right of the left edge, its bottom level with the
    // left edge's bottom.
    void OnDraw(LGraphPort* port) override;
    // The low 16 bits of the host key code go to the glue's key press and
    // release; every key is taken.
    bool OnKeyDown(int code) override;
    bool OnKeyUp(int code) override;
    // delta x 120, truncated, to the panel's wheel (PanelWheel).
    bool ScrollWheel(int flags, double delta, const LPoint& p) override;

private:
    LImageDataRef mLeft, mTop, mRight, mCentre;
};
