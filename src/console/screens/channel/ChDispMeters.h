// The channel display's main meter beside the fader: one column, or a left
// and a right column for a stereo pair, reading the selected channel's level
// at the metering point the system settings choose (input channels and
// outputs have their own setting), and the small name of that point.
#pragma once

#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIScript.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/kit/channel/ChEditPanes.h"

// The level meter of a meter position (1 PREAMP .. 5 POST LIM); -1 for none.
int ChDispMainMeterIndex(int position);
// "PREAMP", "PRE EQ", "PRE FD", "POST FD", "POST LIM"; null for none.
const char* ChDispMainMeterName(int position);

// A main meter on the level meter of the current position.
template <class Meter>
class CChDispPaneLvMeterMainOf : public Meter, public CChDispMainMeterPos {
public:
    CChDispPaneLvMeterMainOf(CDataStream& stream, CHMIPane* parent) : Meter(stream, parent) { FollowMeterPos(); }
    void OnMeterPosChanged() override
    {
        if (FollowMeterPos()) this->Draw();
    }

private:
    // Reads the level meter of the current position; true when it changed.
    bool FollowMeterPos()
    {
        const int index = ChDispMainMeterIndex(GetMeterPos());
        if (index < 0 || index == this->GetMeterIndex()) return false;
        this->SetMeterIndex(index);
        return true;
    }
};
using CChDispPaneLvMeterMain = CChDispPaneLvMeterMainOf<CLCDPaneLvMeterVMF>;
using CChDispPaneLvMeterMainL = CChDispPaneLvMeterMainOf<CLCDPaneLvMeterVMF_L>;
// The right column reads the level meter after the left one's.
class CChDispPaneLvMeterMainR : public CChDispPaneLvMeterMainOf<CLCDPaneLvMeterVMF_R> {
public:
    CChDispPaneLvMeterMainR(CDataStream& stream, CHMIPane* parent);
};

// The name of the current position in the 5 x 9 font.
class CChDispPaneMainMeterInfo : public CHMIPaneRect, public CChDispMainMeterPos {
public:
    using CHMIPaneRect::CHMIPaneRect;
    void DrawSelf(CHMIGraphPort& port) override;
    void OnMeterPosChanged() override { Draw(); }
};

// The mono and the linked layout of the main meter's link switcher, with
// their scale backgrounds.
const CHMIScript& ChDispMainMeterMonoScript();
const CHMIScript& ChDispMainMeterLinkedScript();
const uint8_t* ChDispMainMeterMonoDraw();
const uint8_t* ChDispMainMeterLinkedDraw();
