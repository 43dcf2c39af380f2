#include "console/panel/CurrentPanelHandlers.h"

bool PostEncoderTurn(int encoder, int detents)
{
    // The console task's packet runs at once on the caller's thread.
    if (gCurPanelEncoderHandler && gCurPanelEncoderHandler->OnEncoder(encoder, detents)) return true;
    CUIPanelEncoderHandler* fallback = gDefaultPanelEncoderHandler;
    return fallback && fallback != gCurPanelEncoderHandler && fallback->OnEncoder(encoder, detents);
}
