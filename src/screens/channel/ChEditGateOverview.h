// The GATE / EXPANDER OVERVIEW: one strip per input channel with its
// number, name, gate switch, mode, small transfer curve, gain-reduction
// meter and threshold dial, each strip following its own channel.
#pragma once

#include <cstdint>

#include "hmi/control/HMIControl.h"
#include "hmi/pane/PrmListenerChName.h"
#include "lcd/widgets/LCDPaneVImg.h"
#include "params/notify/PrmListener.h"
#include "params/target/TargetCh.h"

class CHMIScript;

// One channel's strip, 37 x 153, placed at its cell of the overview.
// Script: position, the channel byte (0..31).
class CLCDPaneGateOvChStrip : public CHMIPane {
public:
    static constexpr int kWidth = 37, kHeight = 153;
    static constexpr int kBackColor = 68;

    CLCDPaneGateOvChStrip(CDataStream& stream, CHMIPane* parent);

    // Builds the strip's controls on its own channel.
    void ReadRest(CDataStream& stream) override;
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return kBackColor; }

    CTargetChServer& GetServer() { return mServer; }
    int GetChannel() const { return mChannel; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int channel)
    {
        w.Point(position).U8(static_cast<uint8_t>(channel));
    }

private:
    CTargetChServer mServer;
    CPrmListenerChName mName;
    CPrmListener mColor;
    int mChannel = 0;
};

// The gate mode of the strip's channel: "GATE", "DUCK", "EXP" or nothing.
class CGateOvPaneGateType : public CHMIPaneCtrlHolder {
public:
    CGateOvPaneGateType(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    // The text of a type value (empty outside the table).
    static const char* TypeText(int value);
};

// The strip's gate switch: a two-state button with the radio image.
class CGateOvPaneGateSw : public CLCDCrsVImgBtn2S {
public:
    CGateOvPaneGateSw(CDataStream& stream, CHMIPane* parent);
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
    }
};

const CHMIScript& GateOverviewScript();
