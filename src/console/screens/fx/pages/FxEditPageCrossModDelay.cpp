/*
 * Builds the one page of the cross modulation delay as a pane script. An upper pane holds the UNIT
 * box, the modulation knobs, both delay times and the feedback knobs, and a holder below it
 * carries damping, wet position and mix. The frames of both rows belong to the upper pane, so the
 * lower controls must be placed to match them. Both delay times refer to one UNIT parameter, but
 * each has its own static variable.
 */
#include "console/screens/fx/pages/FxEditPageCrossModDelay.h"

#include <cstdint>

#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/pages/FxDelayPageFrames.h"
#include "console/screens/fx/pages/FxPageElements.h"

namespace {

// The left and right delay times (each one's box and dial share it).
int32_t gFxCrossModTimes[2];

constexpr int kFxCrossModUnit = 15;
constexpr const char* kFxCrossModTitle = "CROSS MODULATION DELAY";
// PRE DAMP, where the cursor goes down from the right delay time.
constexpr int kFxCrossModPreDampId = kFxFirstCtrlId + 2;

// Frame titles are centred on these x of the upper pane.
constexpr int kFxCrossModFrameX = 64, kFxCrossModTitleX = 193;
// A title's centre is passed relative to its frame's left edge: 193 - 64 = 129 for MODULATION and
// 528 - 464 = 64 for FEEDBACK. If only the frame's x is changed, the title stays where it was.
constexpr int kFxCrossModFeedbackX = 464, kFxCrossModFeedbackTitleX = 528;

const uint8_t* FxCrossModFrames()
{
    // The vector is static because the function hands out a bare pointer to its bytes, which would
    // dangle if the set were local to the call.
    static const std::vector<uint8_t> frames = FxDelayFrameSet({
        {HMIPt(0, 0), FxEditDelayUnitLabel()},
        {HMIPt(kFxCrossModFrameX, 0),
         FxGroupFrameCentred(kFxFrameWidest, "MODULATION", kFxCrossModTitleX - kFxCrossModFrameX)},
        {HMIPt(324, 0), FxGroupFrame(kFxFrameNarrow, "L", 9)},
        {HMIPt(394, 0), FxGroupFrame(kFxFrameNarrow, "R", 9)},
        {HMIPt(kFxCrossModFeedbackX, 0),
         FxGroupFrameCentred(kFxFrameLabel, "FEEDBACK", kFxCrossModFeedbackTitleX - kFxCrossModFeedbackX)},
        {HMIPt(64, 94), FxEditLoFreqDampLabel()},
        {HMIPt(194, 94), FxEditHiFreqDampLabel()},
        {HMIPt(464, 94), FxEditMixLabel()},
    });
    return frames.data();
}

// Delay time i (0 left, 1 right) on the page's UNIT; its time in ms is 4 + i.
SFxDelayTime FxCrossModTime(int i, int x, int t, int m, SFxCrsLinks links = {})
{
    // The index i must be 0 or 1, as it also picks the static variable; i = 1 gives parameter 5
    // for the ms value and gFxCrossModTimes[1].
    return {.at = HMIPt(x, 38),
            .u = kFxCrossModUnit,
            .t = t,
            .m = m,
            .s = 4 + i,
            .variable = &gFxCrossModTimes[i],
            .msec = HMIPt(14, -31),
            .links = links};
}

CHMIScript BuildFxEditPageCrossModDelay()
{
    return FxPageSkeleton([](CHMIScriptBuilder& b) {
        FxPageRegion(b, kFxLargeRegion, &DrawFxEditLargeRegionTitle, kFxCrossModTitle, [](CHMIScriptBuilder& r) {
            r.Add<CHMIPaneScript>(HMIPt(23, 22), FxCrossModFrames()).Children([](CHMIScriptBuilder& u) {
                FxPageDelayUnit(u, {.at = HMIPt(4, 59), .u = kFxCrossModUnit});
                FxPageKnob(u, {.at = HMIPt(83, 38), .n = 0});
                FxPageKnob(u, {.at = HMIPt(143, 38), .n = 1});
                FxPageKnob(u, {.at = HMIPt(213, 38), .n = 2});
                FxPageKnob(u, {.at = HMIPt(273, 38), .n = 3});
                FxPageDelayTime(u, FxCrossModTime(0, 343, 16, 20));
                // Knob numbers jump from 3 to 6 around the two times because parameters 4 and 5
                // are their ms values. The down link must carry the same id that the PRE DAMP
                // radio below is given.
                FxPageDelayTime(u, FxCrossModTime(1, 413, 18, 21, {.down = kFxCrossModPreDampId}));
                FxPageKnob(u, {.at = HMIPt(483, 38), .n = 6});
                FxPageKnob(u, {.at = HMIPt(543, 38), .n = 7});
            });
            // The second row of frames starts at y 94 inside a pane at y 22, so this holder sits
            // at 22 + 94 = 116 and its dials use the same y of 38 as the upper row.
            FxPageHolder(r, HMIPt(23, 116), [](CHMIScriptBuilder& l) {
                FxPageKnob(l, {.at = HMIPt(83, 38), .n = 8});
                FxPageKnob(l, {.at = HMIPt(143, 38), .n = 9});
                FxPageKnob(l, {.at = HMIPt(213, 38), .n = 10});
                FxPageKnob(l, {.at = HMIPt(273, 38), .n = 11});
                FxPageSelBox(l, {.at = HMIPt(341, 23), .size = HMISz(105, 65), .n = 12, .label = "WET POSITION"},
                             {
                                 {.at = HMIPt(5, 24), .title = "PRE DAMP", .value = 0, .id = kFxCrossModPreDampId},
                                 {.at = HMIPt(5, 44), .title = "POST DAMP", .value = 1},
                             });
                FxPageKnob(l, {.at = HMIPt(483, 38), .n = 13});
                FxPageKnob(l, {.at = HMIPt(543, 38), .n = 14});
            });
        });
    });
}

}  // namespace

const CHMIScript& FxEditPageCrossModDelay()
{
    return FxPageScript(&BuildFxEditPageCrossModDelay);
}
