/*
 * Builds a strip pane whose id follows from the strip number.
 */
#include "surface/PanePanelChStrip.h"

CPanePanelChStrip::CPanePanelChStrip(LDataStream& stream, LPane* parent) : LPaneImage(stream, parent, kImage)
{
    // A byte of 0xFF reads as -1, giving id 2999.
    mStrip = int8_t(ReadPaneUInt8(stream));
    sBuildingContextValue = mStrip;
    mId = kPaneIdBase + mStrip;
}
