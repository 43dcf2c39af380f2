// The steppers, formatters and dial converter of the EQ columns, kept for the
// whole run because the column scripts refer to them, and the writer of one
// column dial with its stepper, lock, focus frame and sub-display drawer.
#pragma once

#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/values/UIValueStepperTable.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/kit/channel/EqBandParts.h"
#include "console/widgets/ui/UIDialValueConverter.h"
#include "console/widgets/ui/UIValueStepper.h"

// The control ids of the LO-MID and HI-MID Q dials, which the LO and HI type
// boxes name as their right and left neighbours.
enum : int { kEqColumnQDialLM = 9000, kEqColumnQDialHM = 9001 };

struct EqColumnTools {
    EqColumnTools();
    CUIValueStepperTable<short> q;          // frequency-table entries 30..96
    CUIValueStepperTableValue<short> freq;  // 20 Hz .. 20 kHz
    CUIValueStepperGain gain{true};
    CUIDialValueCnvPan pan;
    CUIValueFormatterQ qFormat;
    CUIValueFormatterFreq freqFormat;
    CUIValueFormatterLevel level;
    CUIValueFormatterBlank blank;
};
EqColumnTools& GetEqColumnTools();

// A dial of a band column on prm of the band: its stepper, the EQ lock, the
// focus frame style, the "<band> <title>" sub-display, the converter.
template <class Dial>
void AddColumnDial(CHMIScriptBuilder& b, CHMIPoint at, int band, int prm, const CHMIValueStepper* stepper,
                   const char* title, const CUIValueFormatter* formatter, const CUIDialValueConverter* converter,
                   int style)
{
    b.Add<Dial>(at, eqcolumn::BandPrm(prm, band));
    b.Add<CtrlStepper>(stepper);
    eqcolumn::AddEqLock(b);
    b.Add<CursorFrameMarginPreset>(style);
    eqcolumn::AddDialDrawer(b, band, title, formatter);
    if (converter) b.Add<DialConverter>(converter);
}
