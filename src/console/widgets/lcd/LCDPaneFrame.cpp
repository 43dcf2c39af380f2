/*
 * Gives rectangular panes their border and ground. The coloured frames differ in the painter and
 * fill colour they hand to a shared constructor, and DrawFrame passes the local bounds to that
 * painter. The DSH box uses no painter: it outlines and fills itself, and a separate script item
 * sets its state once it has been built.
 */
#include "console/widgets/lcd/LCDPaneFrame.h"

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/hmi/script/HMIPaneStream.h"

CLCDPaneFrameScript::CLCDPaneFrameScript(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneFrameScript(stream, parent)
{
}

// The painter pointer is copied here, so the painter must exist before the pane is built; a pane
// built with null draws no frame.
CLCDPaneFrameScript::CLCDPaneFrameScript(CDataStream& stream, CHMIPane* parent, CLCDFrameDraw* painter,
                                         int fillColor)
    : CHMIPaneFrameScript(stream, parent), mPainter(painter), mFillColor(static_cast<uint8_t>(fillColor))
{
}

void CLCDPaneFrameScript::DrawFrame(CHMIGraphPort& port)
{
    if (mPainter) mPainter->Draw(port, GetLocalBounds());
}

CLCDPaneFrameBlueS::CLCDPaneFrameBlueS(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFrameScript(stream, parent, gLCDFrameDrawBlueS[0], 0)
{
}

CLCDPaneFrameBlueSi2::CLCDPaneFrameBlueSi2(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFrameScript(stream, parent, gLCDFrameDrawBlueS[1], 0)
{
}

// The index is the number of inner lines less one, so four lines take entry 3.
CLCDPaneFrameBlueSi4::CLCDPaneFrameBlueSi4(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFrameScript(stream, parent, gLCDFrameDrawBlueS[3], 0)
{
}

CLCDPaneFrameBlueQS::CLCDPaneFrameBlueQS(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFrameScript(stream, parent, gLCDFrameDrawBlueQS, 0)
{
}

CLCDPaneFrameBlueB::CLCDPaneFrameBlueB(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFrameScript(stream, parent, gLCDFrameDrawBlueB, 67)
{
}

CLCDPaneFrameDBlueB::CLCDPaneFrameDBlueB(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFrameScript(stream, parent, gLCDFrameDrawDBlueB, 66)
{
}

CLCDPaneFrameDBlueS::CLCDPaneFrameDBlueS(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFrameScript(stream, parent, gLCDFrameDrawDBlueS, 66)
{
}

void CLCDPaneFrameDBlueSwBBG::DrawFrame(CHMIGraphPort& port)
{
    {
        CHMIGraphPortColorSaver colors(port);
        port.SetBackColor(GetBackColor());
        port.FillRect(GetLocalBounds());
    }
    CLCDPaneFrameDBlueS::DrawFrame(port);
}

CLCDPaneFrameGrayB::CLCDPaneFrameGrayB(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFrameScript(stream, parent, gLCDFrameDrawGrayB, 96)
{
}

// ---- DSH box

int CLCDPaneFrameVBoxDSH::GetBackColor() const
{
    return GetContextValue() == 1 ? 5 : 67;
}

CHMIRect CLCDPaneFrameVBoxDSH::GetLocalRect() const
{
    CHMIRect r = GetLocalBounds();
    r.Inset(1, 1);
    return r;
}

void CLCDPaneFrameVBoxDSH::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(0);
    port.FrameRect(GetLocalBounds());
    port.SetForeColor(GetBackColor());
    // Painting stays one pixel inside the bounds so that the outline survives: a 20 by 10 box gets
    // an 18 by 8 filling.
    port.PaintRect(GetLocalRect());
}

CHMIPane* CLCDPaneFrameVBoxDSH::ScriptSetState(CDataStream& stream, CHMIPane* /*parent*/)
{
    // The byte is read before the type check, so the stream moves past it even when the last pane
    // is of another kind.
    const int state = HMIReadU8(stream);
    if (auto* box = dynamic_cast<CLCDPaneFrameVBoxDSH*>(gHMIBuild.pane)) box->SetState(state);
    return nullptr;
}
