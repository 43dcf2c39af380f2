/*
 * Reads a scroll frame's title bar height and gap from its script and paints frame, body and title
 * bar in that order.
 */
#include "console/kit/panes/ScrollFrame.h"

#include "console/graph/LCDFrameDraw.h"
#include "console/hmi/script/HMIScript.h"

CLCDPaneScrollFrameTSH::CLCDPaneScrollFrameTSH(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneScrollFrameTS(stream, parent)
{
    // The cast restores the sign: byte 255 becomes -1.
    mTitleBarHeight = static_cast<int8_t>(HMIReadU8(stream));
    mInset = static_cast<int8_t>(HMIReadU8(stream));
}

void CLCDPaneScrollFrameTSH::DrawSelf(CHMIGraphPort& port)
{
    if (gLCDFrameDrawBlueS[1]) gLCDFrameDrawBlueS[1]->Draw(port, GetLocalBounds());
    DrawFrameBody(port);
    DrawTitleBar(port);
}
