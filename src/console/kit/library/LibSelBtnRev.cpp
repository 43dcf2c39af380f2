/*
 * Reads the ALL and CLR buttons from the script and draws the tag for captions.
 */
#include "console/kit/library/LibSelBtnRev.h"

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"

namespace {

constexpr int kAuxOnlyColor = 10;

}  // namespace

CLCDCrsSelBtnAllRev::CLCDCrsSelBtnAllRev(CDataStream& stream, CHMIPane* parent) : CLCDCrsSelBtnALL(stream, parent)
{
    // Value, then caption: the order in which WriteScript puts them after the position.
    mSelectValue = static_cast<int8_t>(HMIReadU8(stream));
    SetText(HMIReadRef<const char>(stream));
}

void DrawAuxOnlyTag(CHMIGraphPort& port)
{
    // Saved so the offset counts from the caption's end.
    const CHMIPoint pen = port.GetPen();
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetForeColor(kAuxOnlyColor);
    port.MoveTo(pen.x + 4, pen.y + 3);
    port.DrawString("(AUX ONLY)");
}
