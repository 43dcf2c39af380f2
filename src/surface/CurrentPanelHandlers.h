// The panel's current handlers: the strip handler, the fader handler and the
// encoder handler in use, and the turn entry of the panel encoders.
#pragma once

#include "hmi/window/PanelHandlers.h"

// stand-in: the current-handler scheme (choosing each handler from the open
// LCD windows, else the panel layer's default, with activation and
// deactivation) and the default handlers are not built; the current
// handlers stay null in the program until something sets them.
extern CUIPanelChStripHandler* gCurPanelChStripHandler;
extern CUIPanelFaderHandler* gCurPanelFaderHandler;
extern CUIPanelEncoderHandler* gCurPanelEncoderHandler;

// A turn of panel encoder `encoder` by `steps` detents, for the current
// encoder handler; false when there is none or it did not take the turn.
bool PostEncoderTurn(int encoder, int steps);
