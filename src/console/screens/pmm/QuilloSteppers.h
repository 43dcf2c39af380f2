// The value steppers and dial converters of the personal-mixer screens: the
// 144-step level stepper of the group-mix and setup levels, and the converters
// that turn a level or a limiter threshold into a knob position.
#pragma once

#include "console/widgets/ui/UIDialValueConverter.h"
#include "console/widgets/ui/UIValueStepper.h"

inline constexpr int kQuilloLevelSteps = 144;
// Levels in tenths of a decibel: step 0 is minus infinity (-32768), then
// -80 dB to +20 dB in steps that narrow towards 0 dB.
inline constexpr int kQuilloLevelZeroDb = 97;  // the step of 0 dB, a level's default
inline constexpr int kQuilloPanCentre = 64;    // the pan stepper's centre, a pan's default
const short* GetQuilloLevelTable();
extern CUIValueStepperLevelTbl QuilloLevelStepper;

// The nearest position: a half step is added before the straight line.
class CUIDialValueCnvQuilloVol : public CUIDialValueConverter {
public:
    int Convert(int x, const CHMIRange& from, const CHMIRange& to) const override;
};

// The same mirrored: the lowest value turns the knob fully right.
class CUIDialValueCnvQuilloLmt : public CUIDialValueCnvQuilloVol {
public:
    int Convert(int x, const CHMIRange& from, const CHMIRange& to) const override;
};

extern const CUIDialValueCnvQuilloVol gUIDialValueCnvQuilloVol;
extern const CUIDialValueCnvQuilloLmt gUIDialValueCnvQuilloLmt;
