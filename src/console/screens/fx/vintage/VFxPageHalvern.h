// The page of algorithm 14, "Halvern", the digital reverb: a front panel
// with the name plate, the REVERB / NON LNR mode keys, the main row of VFD
// windows and MIX BALANCE, and a lower panel with the three-band EQ, the
// FURTHER lamp and the row of reverb details.  Its only page, page 0.
//
// MODE (parameter 1) switches most of the panel: at 0 (reverb) the main
// row, the EQ (parameters 7-14) and the detail row; at 1 (non-linear, with
// a gate time) the gate row, the gate EQ (parameters 25-32) and five blank
// windows in place of the details.  Every window edits a parameter of the
// effect unit being edited under the effect lock.
#pragma once

#include <cstdint>

#include "console/widgets/values/UIValueFormatters.h"

class CHMIScript;

// The page script, made again whenever the controls' globals it points at
// (locks, steppers, formatters) were made again.
const CHMIScript& VFxHalvernPageScript();

// The draw script of the front panel (the background pane's).
const uint8_t* VFxHalvernPanelScript();

// A reverb time from the table of tenths of a second: below 0 "-.9" for
// -9, up to 9 "0.5", up to 99 "3.8", from 100 the whole seconds ("11",
// "99").
class CUIValueFormatterHalvernRevTime : public CUIValueFormatterTable<int16_t> {
public:
    using CUIValueFormatterTable<int16_t>::CUIValueFormatterTable;
    void Format(int value, char* text, int size) override;
};
