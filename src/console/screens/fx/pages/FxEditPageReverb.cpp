/*
 * Builds the scripts of five reverb pages from the shared page elements. Each builder nests a
 * skeleton, a region, and then frames and rows of dials, giving each control its effect parameter
 * number. The two EQ pages come from one builder that takes the number of the ON switch and counts
 * the rest from there. The public functions at the end pass a builder to FxPageScript, which runs
 * it when needed and keeps the result. The parameter numbers are written out page by page, so a
 * change to one page's numbering has to be carried through to the pages after it.
 */
#include "console/screens/fx/pages/FxEditPageReverb.h"

#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/pages/FxPageElements.h"
#include "console/screens/fx/pages/FxPageReverbParts.h"

namespace {

// Rows of knobs: the dial positions in the row's holder; a row's frames
// start where its holder does.
constexpr int kRevKnobY = 38;
// A row's holder sits at the corner of its leftmost frame, so one holder serves the dials of
// several frames. In row 2 the dial at 149 lies at region x 86 + 149 = 235, inside the frame that
// starts at 216.
constexpr CHMIPoint kRevRow1 = HMIPt(86, 22), kRevRow2 = HMIPt(86, 116);
constexpr CHMIPoint kGateRevRow1 = HMIPt(112, 22), kGateRevRow2 = HMIPt(112, 116);

// Takes x relative to the row's holder, not to the region as the frames do.
CHMIPoint RevDial(int x) { return HMIPt(x, kRevKnobY); }

// A frame of `width` at `at` whose heading is centred on x `headingX` of the region.
void RevFrame(CHMIScriptBuilder& r, CHMIPoint at, int width, const char* heading, int headingX)
{
    // The frame script wants the heading's centre relative to the frame, so the frame's x is taken
    // off. A heading at 280 over a frame at 216 gives 64, the middle of its 128 width; one at 341
    // over the frame at 86 gives 255.
    FxPageFrame(r, at, FxGroupFrameCentred(width, heading, headingX - at.x));
}

CHMIScript BuildStReverb1()
{
    return FxPageSkeleton([](CHMIScriptBuilder& b) {
        FxPageRegion(b, kFxLargeRegion, &DrawFxEditLargeRegionTitle, "STEREO REVERB", [](CHMIScriptBuilder& r) {
            // Frames are added straight to the region and the dials to holders beside them, so
            // moving a frame does not move its dials.
            RevFrame(r, kRevRow1, 518, "REVERB", 341);
            RevFrame(r, kRevRow2, 128, "LO FREQ DAMP", 150);
            RevFrame(r, HMIPt(216, 116), 128, "HI FREQ DAMP", 280);
            RevFrame(r, HMIPt(346, 116), 68, "HI CUT", 380);
            RevFrame(r, HMIPt(416, 116), 188, "MIX", 509);
            FxPageHolder(r, kRevRow1, [](CHMIScriptBuilder& h) {
                FxPageKnob(h, {.at = RevDial(19), .n = 0});  // TYPE
                FxPageKnob(h, {.at = RevDial(79), .n = 1});  // SIZE
                FxPageKnob(h, {.at = RevDial(149), .n = 2});  // TIME
                FxPageKnob(h, {.at = RevDial(209), .n = 3});  // Pre Dly
                FxPageKnob(h, {.at = RevDial(279), .n = 4});  // ER Lev
                FxPageKnob(h, {.at = RevDial(409), .n = 5});  // DIFFUS
                FxPageKnob(h, {.at = RevDial(469), .n = 6});  // DENSITY
            });
            // One holder spans the four frames of this row, and the numbering runs on from row 1,
            // from 7 to 14.
            FxPageHolder(r, kRevRow2, [](CHMIScriptBuilder& h) {
                FxPageKnob(h, {.at = RevDial(19), .n = 7});                               // LO GAIN
                FxPageKnob(h, {.at = RevDial(79), .n = 8});                               // LO FREQ
                FxPageKnob(h, {.at = RevDial(149), .n = 9});                              // HI GAIN
                FxPageKnob(h, {.at = RevDial(209), .n = 10});                              // HI FREQ
                FxPageKnob(h, {.at = RevDial(279), .n = 11});                              // HI CUT
                FxPageKnob(h, {.at = RevDial(349), .n = 12});                              // WET
                FxPageKnob(h, {.at = RevDial(409), .n = 13});                              // DRY
                FxPageKnob(h, {.at = RevDial(469), .n = 14});                              // BAL
            });
        });
    });
}

// Has no TYPE dial, so SIZE is parameter 0 and each dial shared with the stereo page has a number
// one lower there. It has no BAL either and ends at 12, where the stereo page ends at 14. Together
// these make the EQ switches differ by 2.
CHMIScript BuildReverbGate1()
{
    return FxPageSkeleton([](CHMIScriptBuilder& b) {
        FxPageRegion(b, kFxLargeRegion, &DrawFxEditLargeRegionTitle, "REVERB", [](CHMIScriptBuilder& r) {
            RevFrame(r, kGateRevRow1, 458, "REVERB", 341);
            RevFrame(r, kGateRevRow2, 128, "LO FREQ DAMP", 176);
            RevFrame(r, HMIPt(242, 116), 128, "HI FREQ DAMP", 306);
            RevFrame(r, HMIPt(372, 116), 68, "HI CUT", 406);
            RevFrame(r, HMIPt(442, 116), 128, "MIX", 506);
            FxPageHolder(r, kGateRevRow1, [](CHMIScriptBuilder& h) {
                FxPageKnob(h, {.at = RevDial(80), .n = 0});   // SIZE
                FxPageKnob(h, {.at = RevDial(150), .n = 1});  // TIME
                FxPageKnob(h, {.at = RevDial(210), .n = 2});  // Pre Dly
                FxPageKnob(h, {.at = RevDial(279), .n = 3});  // ER Lev
                FxPageKnob(h, {.at = RevDial(349), .n = 4});  // DIFFUS
                // Right from the end of this row hands the key to the popup instead of searching
                // for a neighbour; the other three directions stay automatic.
                FxPageKnob(h, {.at = RevDial(409), .n = 5, .links = {.right = kFxCrsToPopup}});  // DENSITY
            });
            FxPageHolder(r, kGateRevRow2, [](CHMIScriptBuilder& h) {
                FxPageKnob(h, {.at = RevDial(19), .n = 6});                               // LO GAIN
                FxPageKnob(h, {.at = RevDial(79), .n = 7});                               // LO FREQ
                FxPageKnob(h, {.at = RevDial(149), .n = 8});                              // HI GAIN
                FxPageKnob(h, {.at = RevDial(209), .n = 9});                               // HI FREQ
                FxPageKnob(h, {.at = RevDial(279), .n = 10});                              // HI CUT
                FxPageKnob(h, {.at = RevDial(349), .n = 11});                              // WET
                FxPageKnob(h, {.at = RevDial(409), .n = 12});                              // DRY
            });
        });
    });
}

// ---- EQ pages

constexpr CHMIPoint kEqRegion = HMIPt(1, 3);

// The EQ page whose ON switch is parameter `sw`; the shelf bands show no
// type and no Q.
CHMIScript BuildEqPage(int sw)
{
    // The switch number is captured by value because the page list takes no argument but the
    // builder.
    return FxPageSkeleton([sw](CHMIScriptBuilder& b) {
        FxPageEqRegion(b, {.at = kEqRegion, .titles = FxEditEqPageTitles(), .sw = sw, .shelfTypeAndQ = false});
    });
}

constexpr int kStReverbEqSw = 15;
// The EQ page uses the switch, ATT and four bands of four, 18 numbers in a row. From 13 that is 13
// to 30, so the gate page begins at 31.
constexpr int kReverbGateEqSw = 13;

// FxPageScript takes a builder without arguments and uses its address as the cache key, so each EQ
// page needs a function of its own to fix the switch number.
CHMIScript BuildStReverb2() { return BuildEqPage(kStReverbEqSw); }
CHMIScript BuildReverbGate2() { return BuildEqPage(kReverbGateEqSw); }

// ---- gate page

constexpr SFxRegion kGateRegion{.at = HMIPt(7, 64), .height = 99, .title = "GATE"};

CHMIScript BuildReverbGate3()
{
    return FxPageSkeleton([](CHMIScriptBuilder& b) {
        // The region is passed by reference and its address is registered for drawing, so it has
        // to be a constant that outlives the script, not a local.
        FxPageSizedRegion(b, kGateRegion, [](CHMIScriptBuilder& r) {
            FxPageSwitch(r, {.at = HMIPt(10, 9), .caption = "ON", .n = 31});
            // Both buttons set parameter 32: GATE writes 0 and DUCKING writes 1.
            FxPageSelBox(r, {.at = HMIPt(73, 26), .size = HMISz(95, 46), .n = 32},
                         {{.at = HMIPt(5, 5), .title = "GATE", .value = 0},
                          {.at = HMIPt(5, 25), .title = "DUCKING", .value = 1}});
            FxPageHolder(r, HMIPt(226, 42), [](CHMIScriptBuilder& h) {
                FxPageKnob(h, {.at = HMIPt(0, 0), .n = 33});     // THRE
                FxPageKnob(h, {.at = HMIPt(60, 0), .n = 34});    // RANGE
                // The attack time has its own value box; its dial is built as the other knobs'
                // are.
                FxPageAtkKnob(h, {.at = HMIPt(140, 0), .n = 35});  // ATK
                FxPageKnob(h, {.at = HMIPt(200, 0), .n = 36});   // REL
                FxPageKnob(h, {.at = HMIPt(260, 0), .n = 37, .links = {.right = kFxCrsToPopup}});  // HOLD
            });
        });
    });
}

}  // namespace

const CHMIScript& FxEditPageStReverb1() { return FxPageScript(&BuildStReverb1); }
const CHMIScript& FxEditPageStReverb2() { return FxPageScript(&BuildStReverb2); }
const CHMIScript& FxEditPageReverbGate1() { return FxPageScript(&BuildReverbGate1); }
const CHMIScript& FxEditPageReverbGate2() { return FxPageScript(&BuildReverbGate2); }
const CHMIScript& FxEditPageReverbGate3() { return FxPageScript(&BuildReverbGate3); }
