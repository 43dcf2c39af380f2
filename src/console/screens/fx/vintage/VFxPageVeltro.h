// The page of algorithm 17, "Veltro x2", two phasers: a panel for each
// channel (two LFOs with depth and rate, centre frequency and resonance
// knobs, the stage, effect and direct switches, the LEVEL window) and a
// lower panel with MOD LINK and CH-B MOD.  Its only page, page 0.
//
// While MOD LINK is on, channel B's LFO knobs show and edit channel A's
// LFO parameters.
#pragma once

#include <cstdint>
#include "console/kit/fx/FxControls.h"

class CHMIScript;

// A parameter of the edited unit, where channel B's LFO depths and rates
// (12-15) become channel A's (2-5) while the unit's MOD LINK (parameter 0)
// is 1; it follows MOD LINK as it changes.
class CUICtrlPrmSelFxVeltro : public CUICtrlPrmSelFx {
public:
    static constexpr int kModLink = 0;
    static constexpr int kFirstLinked = 12;
    static constexpr int kLastLinked = 15;
    static constexpr int kLinkedOffset = 10;

    CUICtrlPrmSelFxVeltro(CDataStream& stream, CHMICtrlHolder* holder);

    void ResolveParam() override;
    // MOD LINK follows the unit before the parameter is bound again.
    void OnTargetFxChanged() override;
    void OnSubChange(CPrmListener* sub) override;

private:
    CPrmListener mModLink{this};
};

const CHMIScript& VFxVeltroPageScript();

// The draw script of a channel panel.
const uint8_t* VFxVeltroPanelScript();
