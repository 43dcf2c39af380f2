/*
 * Draws filled boxes whose colour comes from the script stream or is fixed by the subclass. The
 * derived DrawSelf methods paint the background first and then lay a draw script or the text of
 * DrawInfo over it.
 */
#include "console/widgets/lcd/LCDPaneColorBox.h"

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/script/HMIPaneStream.h"

namespace {
constexpr int kInfoBoxColor = 32;
}

// The base reads its fields first, so the colour byte must follow them in the stream, as
// WriteScript puts it.
CLCDPaneColorBox::CLCDPaneColorBox(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneRect(stream, parent), mColor(HMIReadU8(stream))
{
}

CLCDPaneColorBox::CLCDPaneColorBox(CDataStream& stream, CHMIPane* parent, int color)
    : CHMIPaneRect(stream, parent), mColor(static_cast<uint8_t>(color))
{
}

void CLCDPaneColorBox::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(mColor);
    port.FillRect(GetLocalBounds());
}

CLCDPaneColorBoxScript::CLCDPaneColorBoxScript(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneColorBox(stream, parent), mDrawScript(HMIReadRef<const uint8_t>(stream))
{
}

void CLCDPaneColorBoxScript::DrawSelf(CHMIGraphPort& port)
{
    CLCDPaneColorBox::DrawSelf(port);
    CHMIDrawScript::RunScript(gHMIDrawScript, port, mDrawScript);
}

CLCDPaneInfoBox::CLCDPaneInfoBox(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneColorBox(stream, parent, kInfoBoxColor)
{
}

void CLCDPaneInfoBox::DrawSelf(CHMIGraphPort& port)
{
    CLCDPaneColorBox::DrawSelf(port);
    SetLCDTextStyle(port);
    const CHMIPoint centre = HMIRectCenter(GetLocalBounds());
    port.MoveTo(centre.x, centre.y - 4);
    DrawInfo(port);
}

void CLCDPaneInfoBoxBFi2::DrawSelf(CHMIGraphPort& port)
{
    // The frame goes first because the fill then covers what lies 3 pixels or more inside it;
    // without a frame object this method leaves that border unpainted.
    if (gLCDFrameDrawBlueS[1]) gLCDFrameDrawBlueS[1]->Draw(port, GetLocalBounds());
    CHMIRect inside = GetLocalBounds();
    inside.Inset(3, 3);
    port.SetBackColor(mColor);
    port.FillRect(inside);
    SetLCDTextStyle(port);
    DrawInfo(port);
}
