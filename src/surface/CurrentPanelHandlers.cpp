#include "surface/CurrentPanelHandlers.h"

CUIPanelChStripHandler* gCurPanelChStripHandler = nullptr;
CUIPanelFaderHandler* gCurPanelFaderHandler = nullptr;
CUIPanelEncoderHandler* gCurPanelEncoderHandler = nullptr;

bool PostEncoderTurn(int encoder, int steps)
{
    return gCurPanelEncoderHandler && gCurPanelEncoderHandler->OnEncoder(encoder, steps);
}
