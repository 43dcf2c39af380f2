// The turn entry of the panel encoders (the current handlers of every kind
// are those of console/hmi/window/PanelHandlers.h, chosen by
// console/widgets/ui/UIPanelHandlers.h).
#pragma once

#include "console/hmi/window/PanelHandlers.h"

// A turn of panel encoder `encoder` by `detents`: the current encoder
// handler first, then, when there is none or it did not take the turn, the
// default handler; false when neither took it.
bool PostEncoderTurn(int encoder, int detents);
