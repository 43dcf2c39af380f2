/*
 * Passes encoder turns to one replaceable handler and reports whether it took them.
 */
#include "surface/CurrentPanelHandlers.h"

CUIPanelEncoderHandler* gCurPanelEncoderHandler = nullptr;

bool PostEncoderTurn(int encoder, int steps)
{
    return gCurPanelEncoderHandler && gCurPanelEncoderHandler->OnEncoder(encoder, steps);
}
