// The page of algorithm 18, "Sweepo", the stereo flanger: feedback, centre
// frequency, rate and depth knobs, the five-position mode selector, the
// CH-B MOD and phase switches, the effect and direct switches and the
// LEVEL window.  Its only page, page 0.
//
// The mode selector counts the other way round: its positions from left
// to right are MODE 4, 3, 2, 1, 0.
#pragma once

#include <cstdint>
#include "console/hmi/control/HMIControl.h"
#include "console/screens/fx/vintage/VFxControls.h"

class CHMIScript;

// Steps through the modes in the selector's order (4, 3, 2, 1, 0): a step
// of +1 from 4 gives 3, from 0 it stays 0.
class CUIValueStepperSweepoMode : public CHMIValueStepper {
public:
    static constexpr int kModes = 5;
    static constexpr int8_t kOrder[kModes] = {4, 3, 2, 1, 0};

    void Step(CHMIControl& control, int delta, int extra) override;
};

// The mode selector: knob frame order[MODE] x 2 + 2 (MODE 0 frame 10 ..
// MODE 4 frame 2; a MODE outside 0..4 frame 10), stepped by its own
// stepper, and a drag turns it the opposite way from the other knobs.
class CVFxSweepoModeCrsDial : public CVFxSweepoCrsDialEM {
public:
    using CVFxSweepoCrsDialEM::CVFxSweepoCrsDialEM;

    // The control steps through the dial's own stepper; the drag reversed.
    void ReadRest(CDataStream& stream) override;
    void OnTrackBegin() override;
    int GetKnobIndex() override;

private:
    CUIValueStepperSweepoMode mStepper;
};

const CHMIScript& VFxSweepoPageScript();

// The draw script of the panel.
const uint8_t* VFxSweepoPanelScript();
