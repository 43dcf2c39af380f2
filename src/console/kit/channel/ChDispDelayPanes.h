// The delay panes of the output channels: the time line, the value box
// titled by the delay unit and the dial, on the channel display and the
// monitor screens.  Main thread only.
#pragma once

#include <cstdint>

#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/values/UIValueStepperDlyTime.h"

// The delay as a time: in the sample unit the samples at the sampling rate
// (microseconds below 1 ms, then milliseconds), in every other unit the
// stored microseconds as milliseconds.  Right-aligned in colour 10.
// Script: position, control, size, formatter (unused).
class CChDispPaneDlyTimeInfo : public CLCDPaneValueBoxSqr, public CUIValueFormatterDlyTime {
public:
    CChDispPaneDlyTimeInfo(CDataStream& stream, CHMIPane* parent);
    void DrawValueText(CHMIGraphPort& port, const char* text) override;
    void SetValueColors(CHMIGraphPort& port) override;
    void Format(int value, char* text, int size) override;
    int GetDelayUnit() override { return kDelayUnitMs; }

    // The text for `value` in unit `unit` at 44.1 kHz (`fs441`) or 48 kHz.
    static void FormatTime(int value, int unit, bool fs441, char* text, int size);
};

// The delay in the chosen unit, titled "SAMPLE", "DISTANCE", "FRAME" or
// "TIME".  Script: the box's fields (the formatter is its own).
class CChDispPaneVBoxDlyTime : public CLCDPaneValueBoxDSH {
public:
    CChDispPaneVBoxDlyTime(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;

private:
    CUIValueFormatterDlyTime mFormat;
};

// Delay dials: each detent steps by the step of the current unit.
template <class Dial>
class CChDispCrsDialDlyTimeOf : public Dial {
public:
    CChDispCrsDialDlyTimeOf(CDataStream& stream, CHMIPane* parent) : Dial(stream, parent)
    {
        if (CHMIControl* control = this->GetControl()) {
            mStepper.AttachControl(control);
            control->SetStepper(&mStepper);
        }
    }
    CUIValueStepperDlyTime& GetDelayStepper() { return mStepper; }

private:
    CUIValueStepperDlyTime mStepper;
};
using CChDispCrsDialDlyTime = CChDispCrsDialDlyTimeOf<CLCDCrsDialSP>;
using CChDispCrsDialDlyTimeS = CChDispCrsDialDlyTimeOf<CLCDCrsDialSSP>;
