// The panel's current encoder handler and the turn entry of the panel
// encoders (the strip, fader and other current handlers are those of
// hmi/window/PanelHandlers.h, chosen by surface/ui/UIPanelHandlers.h).
#pragma once

#include "hmi/window/PanelHandlers.h"

// stand-in: the encoder handler's choice from the open LCD windows and its
// default are not built; it stays null in the program until something sets
// it.
extern CUIPanelEncoderHandler* gCurPanelEncoderHandler;

// A turn of panel encoder `encoder` by `steps` detents, for the current
// encoder handler; false when there is none or it did not take the turn.
bool PostEncoderTurn(int encoder, int steps);
