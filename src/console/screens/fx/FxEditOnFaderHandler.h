// The handler that lays the bands of the GEQ being edited on the panel's
// strips: it joins the on-fader list of its popup for its lifetime.
#pragma once

#include "console/hmi/window/PanelHandlers.h"
#include "console/runtime/ObjList.h"

class CLCDWinPopupGeqFader;

// stand-in: until the GEQ band panes put their bands on the faders, the
// handler only joins its popup's list and is never active.
class CFxEditOnFaderHandler : public CUIPanelChStripHandler, public CObjLinker<CFxEditOnFaderHandler> {
public:
    explicit CFxEditOnFaderHandler(CLCDWinPopupGeqFader* popup);
    ~CFxEditOnFaderHandler() override;
    CFxEditOnFaderHandler(const CFxEditOnFaderHandler&) = delete;
    CFxEditOnFaderHandler& operator=(const CFxEditOnFaderHandler&) = delete;

    virtual bool IsActive() { return false; }
    // Leaves the popup's list (the popup goes first).
    void Leave();
    CLCDWinPopupGeqFader* GetPopup() const { return mPopup; }

private:
    CLCDWinPopupGeqFader* mPopup;
};
