// The panel's fader-layer state: the layer shown on the strips, and the
// default handler of every strip item.
#pragma once

#include "hmi/window/PanelHandlers.h"

// stand-in: layers, strips and their channels are not built; SelectFirstLayer
// does nothing and no strip has a channel.  The program makes no panel
// layer yet (gUIPanelLayer stays null).
class CUIPanelLayer : public CUIPanelChStripHandler {
public:
    // Shows the first layer again (called once the panel exists).
    virtual void SelectFirstLayer() {}
};

// The current panel layer, or null.
extern CUIPanelLayer* gUIPanelLayer;
