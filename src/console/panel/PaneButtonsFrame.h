// The panel's two buttons frames right of the LCD: the screen, popup, scene,
// sends-on-fader and layer keys (pane 1003), and in the same place the
// sends-on-fader bus keys (pane 1004), of which one is shown at a time.
#pragma once

#include "host/draw/LImageData.h"
#include "host/ui/pane/LPaneOffScreen.h"

class CPaneButtonsFrame : public LPaneOffScreen {
public:
    // After the pane's rectangle: the image id (32 bits) of its background.
    CPaneButtonsFrame(LDataStream& stream, LPane* parent);
    // The background, at the frame's top-left; the keys draw over it.
    void OnDraw(LGraphPort* port) override;

private:
    LImageDataRef mBackground;
};

// Starts hidden.
class CPaneButtonsFrameSOF : public CPaneButtonsFrame {
public:
    CPaneButtonsFrameSOF(LDataStream& stream, LPane* parent);
};
