// Elements of the reverb and modulation pages besides the knob and the
// selection box: the switch button, the EQ band cell and the EQ region, the
// knob whose value box shows attack times, and the region of a single-region
// page whose draw procedure fills the region's own height.
#pragma once

#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIScript.h"
#include "console/screens/fx/pages/FxPageElements.h"

// A switch button (CLCDCrsColorBtnSwBF, 42 x 22 with its frame, lit in
// colour 2) on the OFF/ON parameter n: lit while n is not 0; a press writes
// 1 when n is 0 and 0 otherwise.  No stepper; the lock and the links.
struct SFxSwitch {
    CHMIPoint at;
    const char* caption = nullptr;
    int n = 0;
    int id = 0;  // control id, 0 for none
    SFxCrsLinks links{};
};
void FxPageSwitch(CHMIScriptBuilder& b, const SFxSwitch& sw);

// An EQ band cell at `at`, three siblings in the parent: the DSH frame
// (120 x 42), the wide value box (80 x 30) at +(35, 6) showing parameter n
// with its display record, and the dial at +(5, 6) with cursor-frame shape 4
// (the focus frame encloses dial and box) stepping as the parameter's kind
// asks (as FxPageKnob's), and the lock.
struct SFxEqCell {
    CHMIPoint at;
    int n = 0;
};
void FxPageEqCell(CHMIScriptBuilder& b, const SFxEqCell& cell);

// The region of an EQ page at `at` (CLCDPaneBGC in the region colour): the
// titles (FxEditEqPageTitles, FxEditChStripEqTitles), the "ON" switch on
// parameter sw at (20, 10), the ATT cell (sw + 1) at (20, 171)
// and four band columns at (149 + 119 k, 48).  Band k's parameters follow
// from sw + 2 + 4 k as TYPE, GAIN, FREQ, Q; its cells stand TYPE, Q, FREQ,
// GAIN from the top, 41 apart.  Without `shelfTypeAndQ` the first and last
// band show no TYPE and no Q.
struct SFxEqRegion {
    CHMIPoint at;
    const uint8_t* titles = nullptr;
    int sw = 0;
    bool shelfTypeAndQ = false;
};
void FxPageEqRegion(CHMIScriptBuilder& b, const SFxEqRegion& eq);

// A knob whose value box is the attack-time box (CLCDPaneVBoxEditFxAtkTime):
// the table entry at the value, one decimal below 100 ms.
void FxPageAtkKnob(CHMIScriptBuilder& b, const SFxKnob& knob);

// The region of a single-region page at `at`: its draw pane fills
// (0, 0)-(682, height) in the region colour and centres `title` on (341, 5);
// with `lfoX` it writes "LFO" in colour 10 centred on (lfoX, 41).
struct SFxRegion {
    CHMIPoint at;
    int height = 0;
    const char* title = nullptr;
    int lfoX = 0;
};
void FxPageSizedRegion(CHMIScriptBuilder& b, const SFxRegion& region, const FxPageList& children);

// A selection box as FxPageSelBox makes it, but with its label left at the
// box's own label place (24, 5).
void FxPageLabelledSelBox(CHMIScriptBuilder& b, const SFxSelBox& box, std::initializer_list<SFxRadio> radios);
