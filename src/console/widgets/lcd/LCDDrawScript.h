// The LCD's draw-script interpreter: the framework's operations 1 to 40 and
// seven of the LCD's own for the frame painters and the label fonts.
//
//   41 painter, rect          the painter's frame over the rectangle
//   42 painter, rect, byte    the parts the byte names (DrawParts)
//   43 painter, rect          the inside filled, then the frame
//   44 painter, point, int16  vertical stretch from y down to the int16 (end y)
//   45 painter, point, int16  horizontal stretch from x to the int16 (end x)
//   46                        LCD text style: 14-pixel font, colour 34, no background
//   47                        5 x 9 font, colour 8, no background
//
// A painter operand is a 32-bit RefRegistry index: of a function answering
// the painter (LCDFramePainterProc, for the global painters that start-up
// makes and shut-down deletes), or of a CLCDFrameDraw that lives as long as
// the program.  An index that names neither draws nothing; the operands are
// read all the same.  Any operation above 47 ends the script.
#pragma once

#include "console/graph/HMIDrawScript.h"
#include "host/core/RefRegistry.h"

class CLCDFrameDraw;

class CLCDDrawScript : public CHMIDrawScript {
public:
    constexpr CLCDDrawScript() = default;
    bool HandleOp(int op, CHMIGraphPort& port, CDataStream& stream) override;

    static constexpr int kLastOp = 47;
};

enum : int {
    kLCDOpFrame = 41,
    kLCDOpFrameParts = 42,
    kLCDOpFrameFilled = 43,
    kLCDOpVStretch = 44,
    kLCDOpHStretch = 45,
    kLCDOpTextStyle = 46,
    kLCDOpSmallText = 47,
};

// A painter reference of the LCD operations.
using LCDFramePainterProc = CLCDFrameDraw*();
RefIndex LCDScriptRefPainter(LCDFramePainterProc* painter);
RefIndex LCDScriptRefPainter(const CLCDFrameDraw* painter);
// The painter an operand names now (null when none).
CLCDFrameDraw* LCDResolvePainter(RefIndex index);

// The global painters as painter references.
CLCDFrameDraw* LCDPainterBlueB();
CLCDFrameDraw* LCDPainterBlueS1();
CLCDFrameDraw* LCDPainterBlueS2();
CLCDFrameDraw* LCDPainterBlueS3();
CLCDFrameDraw* LCDPainterBlueS4();
CLCDFrameDraw* LCDPainterGrayB();
CLCDFrameDraw* LCDPainterGrayS();
CLCDFrameDraw* LCDPainterDBlueB();
CLCDFrameDraw* LCDPainterDBlueS();
CLCDFrameDraw* LCDPainterBlueQB();
CLCDFrameDraw* LCDPainterDBlueQS();
CLCDFrameDraw* LCDPainterBlueQS();
CLCDFrameDraw* LCDPainterLBlueQS();
CLCDFrameDraw* LCDPainterBlueSB();

// The one LCD interpreter; start-up installs it in gHMIDrawScript, the
// interpreter every pane uses, before any pane is built.
CLCDDrawScript& LCDDrawScript();
