// The scope of one pane's drawing into a graph port.
#pragma once

#include "host/draw/LGraphPort.h"

class LCGContext;
class LPane;

// The scope of one pane drawing: origin and clip set to the pane (or to a
// rectangle of it; nothing when it is hidden), and at Flush the clipped area
// reported as changed to the port.
class LGPFocusDraw : public LGraphPortFocus {
public:
    LGPFocusDraw(LGraphPort* port, LPane* pane, const LRect* rect = nullptr);
    ~LGPFocusDraw() override;
    void Flush();

private:
    LPoint mSavedOrigin;
    LCGContext* mContext = nullptr;
};
