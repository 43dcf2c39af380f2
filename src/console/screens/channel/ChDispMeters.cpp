/*
 * Draws the main meter's scale and point name, and supplies its one-column and two-column layouts.
 * A meter position from 1 to 5 is looked up in two parallel tables, one for the level meter to
 * read and one for the text. When the position changes, a meter pane redraws only if the lookup
 * gives another valid meter.
 */
#include "console/screens/channel/ChDispMeters.h"

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/widgets/meters/LevelMeter.h"
#include "console/kit/channel/ChDispBlocks.h"

namespace {

// dB marks of the main meter's scale: the row of each mark in the 134-pixel
// column (the bar's 121 pixels start 11 below the top).
void DrawMainScale(CHMIGraphPort& port, int left, int right)
{
    port.SetForeColor(34);
    // Eleven marks, 12 pixels apart: the first and last, at 11 and 131, sit on the bar's first and
    // last pixel.
    for (int y = 11; y <= 131; y += 12) {
        port.DrawLine(left, y, left + 1, y);
        port.DrawLine(right, y, right + 1, y);
    }
}
void DrawMonoScale(CHMIGraphPort& port, CDataStream& /*stream*/) { DrawMainScale(port, 3, 20); }
void DrawLinkedScale(CHMIGraphPort& port, CDataStream& /*stream*/) { DrawMainScale(port, 0, 24); }

}  // namespace

// Positions count from 1, so 4 gives 29. On -1 the meter panes keep the meter they already have.
int ChDispMainMeterIndex(int position)
{
    static const int kIndex[] = {1, 25, 27, 29, 23};
    return position >= 1 && position <= 5 ? kIndex[position - 1] : -1;
}

const char* ChDispMainMeterName(int position)
{
    static const char* const kNames[] = {"PREAMP", "PRE EQ", "PRE FD", "POST FD", "POST LIM"};
    return position >= 1 && position <= 5 ? kNames[position - 1] : nullptr;
}

CChDispPaneLvMeterMainR::CChDispPaneLvMeterMainR(CDataStream& stream, CHMIPane* parent)
    : CChDispPaneLvMeterMainOf<CLCDPaneLvMeterVMF_R>(stream, parent)
{
    // The shared template gives this column its index from the same position table; the attached
    // offset moves it on to the right channel.
    CLvMeterOfstListener::AttachOffset(&gLvMeterOffset1);
}

void CChDispPaneMainMeterInfo::DrawSelf(CHMIGraphPort& port)
{
    port.SetBackColor(GetBackColor());
    // Clears the previous name first, as a shorter one would not cover it. Without a name the pane
    // stays blank.
    port.FillRect(GetLocalRect());
    SetLCDTextStyle(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(0, 0);
    if (const char* name = ChDispMainMeterName(GetMeterPos())) port.DrawString(name);
}

const CHMIScript& ChDispMainMeterMonoScript()
{
    static const CHMIScript script = CHMIScriptBuilder().Add<CChDispPaneLvMeterMain>(HMIPt(7, 0), -1).Build();
    return script;
}

const CHMIScript& ChDispMainMeterLinkedScript()
{
    static const CHMIScript script = CHMIScriptBuilder()
                                         .Add<CChDispPaneLvMeterMainL>(HMIPt(3, 0), -1)
                                         .Add<CChDispPaneLvMeterMainR>(HMIPt(13, 0), -1)
                                         .Build();
    return script;
}

// Use each background with its own layout: the mono ticks at x 3 would fall on the linked layout's
// left column.
const uint8_t* ChDispMainMeterMonoDraw() { return HMINativeDrawScript<&DrawMonoScale>(); }
const uint8_t* ChDispMainMeterLinkedDraw() { return HMINativeDrawScript<&DrawLinkedScale>(); }
