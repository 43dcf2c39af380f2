/*
 * Runs the LCD's own draw-script operations on top of the framework's. HandleOp offers an
 * operation to the framework first, then reads the operands of its own ones and resolves the
 * painter reference to a live object at that moment. Scripts therefore hold registry indexes
 * instead of painter pointers, and the small painter functions at the end give those indexes
 * something to name.
 */
#include "console/widgets/lcd/LCDDrawScript.h"

#include <cstdint>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIScript.h"

namespace {

// Constant-initialised, so other static initialisers can already use it.
constinit CLCDDrawScript gLCDDrawScript;

// Operands of the LCD operations, little-endian like the framework's.
CHMIRect ReadRect(CDataStream& s)
{
    // Separate declarators fix the read order; as plain constructor arguments the four reads could
    // run in any order.
    const int l = HMIReadI16(s), t = HMIReadI16(s), r = HMIReadI16(s);
    return CHMIRect(l, t, r, HMIReadI16(s));
}
CLCDFrameDraw* ReadPainter(CDataStream& s)
{
    return LCDResolvePainter(static_cast<RefIndex>(HMIReadI32(s)));
}

}  // namespace

bool CLCDDrawScript::HandleOp(int op, CHMIGraphPort& port, CDataStream& stream)
{
    if (op > kLastOp) return false;
    // The framework goes first; only what it declines reaches the switch.
    if (CHMIDrawScript::HandleOp(op, port, stream)) return true;
    switch (op) {
    case kLCDOpFrame:
    case kLCDOpFrameFilled: {
        CLCDFrameDraw* painter = ReadPainter(stream);
        const CHMIRect rect = ReadRect(stream);
        // Tested after both reads, so a missing painter still leaves the stream at the next
        // operation and the script goes on.
        if (!painter) break;
        if (op == kLCDOpFrame)
            painter->Draw(port, rect);
        else
            painter->DrawFilled(port, rect);
        break;
    }
    case kLCDOpFrameParts: {
        CLCDFrameDraw* painter = ReadPainter(stream);
        const CHMIRect rect = ReadRect(stream);
        const int parts = HMIReadU8(stream);
        if (painter) painter->DrawParts(port, rect, parts);
        break;
    }
    case kLCDOpVStretch:
    case kLCDOpHStretch: {
        CLCDFrameDraw* painter = ReadPainter(stream);
        const int x = HMIReadI16(stream), y = HMIReadI16(stream), end = HMIReadI16(stream);
        if (!painter) break;
        if (op == kLCDOpVStretch)
            painter->DrawVStretch(port, x, y, end);
        else
            painter->DrawHStretch(port, x, y, end);
        break;
    }
    case kLCDOpTextStyle: SetLCDTextStyle(port); break;
    case kLCDOpSmallText:
        port.SetFont(&gLCDTextFont5x9pl);
        port.SetForeColor(8);
        port.SetBackTransparent();
        break;
    default: return false;  // 0 and below: nothing the interpreter knows
    }
    return true;
}

RefIndex LCDScriptRefPainter(LCDFramePainterProc* painter)
{
    return RefRegistry::RegisterFunction(painter);
}

RefIndex LCDScriptRefPainter(const CLCDFrameDraw* painter)
{
    return RefRegistry::Register(painter);
}

CLCDFrameDraw* LCDResolvePainter(RefIndex index)
{
    // A function reference is called at each use, so it follows the global painter as it is now.
    if (LCDFramePainterProc* proc = RefRegistry::ResolveFunction<LCDFramePainterProc>(index)) return proc();
    // Painters are registered as const, but their drawing methods are called through a plain
    // pointer.
    return const_cast<CLCDFrameDraw*>(RefRegistry::Resolve<const CLCDFrameDraw>(index));
}

CLCDFrameDraw* LCDPainterBlueB() { return gLCDFrameDrawBlueB; }
CLCDFrameDraw* LCDPainterBlueS1() { return gLCDFrameDrawBlueS[0]; }
// Names count from 1, the array from 0: S2 is element 1.
CLCDFrameDraw* LCDPainterBlueS2() { return gLCDFrameDrawBlueS[1]; }
CLCDFrameDraw* LCDPainterBlueS3() { return gLCDFrameDrawBlueS[2]; }
CLCDFrameDraw* LCDPainterBlueS4() { return gLCDFrameDrawBlueS[3]; }
CLCDFrameDraw* LCDPainterGrayB() { return gLCDFrameDrawGrayB; }
CLCDFrameDraw* LCDPainterGrayS() { return gLCDFrameDrawGrayS; }
CLCDFrameDraw* LCDPainterDBlueB() { return gLCDFrameDrawDBlueB; }
CLCDFrameDraw* LCDPainterDBlueS() { return gLCDFrameDrawDBlueS; }
CLCDFrameDraw* LCDPainterBlueQB() { return gLCDFrameDrawBlueQB; }
CLCDFrameDraw* LCDPainterDBlueQS() { return gLCDFrameDrawDBlueQS; }
CLCDFrameDraw* LCDPainterBlueQS() { return gLCDFrameDrawBlueQS; }
CLCDFrameDraw* LCDPainterLBlueQS() { return gLCDFrameDrawLBlueQS; }
CLCDFrameDraw* LCDPainterBlueSB() { return gLCDFrameDrawBlueSB; }

CLCDDrawScript& LCDDrawScript()
{
    return gLCDDrawScript;
}
