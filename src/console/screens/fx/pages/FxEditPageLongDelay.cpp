/*
 * Builds the one page of the long delay as a pane script: a single region with a pane that draws
 * the frames and two holders with the controls. Unlike the holders, the frame pane starts at the
 * region's origin, so frame and control positions have different origins and must be moved
 * together. The three delay times share one UNIT parameter, and each keeps its value in its own
 * static variable.
 */
#include "console/screens/fx/pages/FxEditPageLongDelay.h"

#include <cstdint>

#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/pages/FxDelayPageFrames.h"
#include "console/screens/fx/pages/FxPageElements.h"

namespace {

// The left, right and feedback delay times (each one's box and dial share it).
int32_t gFxLongDelayTimes[3];

constexpr int kFxLongDelayUnit = 10;

const uint8_t* FxLongDelayFrames()
{
    // Positions here are those of the region. The L frame at x 269 belongs to the dial at 153 +
    // 135 = 288, which is 19 px inside it; the R and feedback dials keep the same distance.
    static const std::vector<uint8_t> frames = FxDelayFrameSet({
        {HMIPt(149, 22), FxEditDelayUnitLabel()},
        {HMIPt(269, 22), FxGroupFrame(kFxFrameNarrow, "L", 9)},
        {HMIPt(339, 22), FxGroupFrame(kFxFrameNarrow, "R", 9)},
        {HMIPt(409, 22), FxEditFeedbackLabel()},
        {HMIPt(149, 116), FxEditLoFreqDampLabel()},
        {HMIPt(279, 116), FxEditHiFreqDampLabel()},
        {HMIPt(409, 116), FxEditMixLabel()},
    });
    // The pointer stays valid because the vector is static and is not changed after it is built.
    return frames.data();
}

// One of the three delay times on the page's UNIT.
SFxDelayTime FxLongDelayTime(int x, int t, int m, int s, int msecX)
{
    // The argument s serves both as the ms parameter and as the array index. This works only
    // because the page's ms parameters are 0, 1 and 2; a larger s would reach past the array.
    return {.at = HMIPt(x, 38),
            .u = kFxLongDelayUnit,
            .t = t,
            .m = m,
            .s = s,
            .variable = &gFxLongDelayTimes[s],
            .msec = HMIPt(msecX, -31)};
}

CHMIScript BuildFxEditPageLongDelay()
{
    return FxPageSkeleton([](CHMIScriptBuilder& b) {
        FxPageRegion(b, kFxLargeRegion, &DrawFxEditLargeRegionTitle, "LONG DELAY", [](CHMIScriptBuilder& r) {
            r.Add<CHMIPaneScript>(HMIPt(0, 0), FxLongDelayFrames());
            FxPageHolder(r, HMIPt(153, 22), [](CHMIScriptBuilder& u) {
                // The first and last controls of each row have their outer link set to none, here
                // and in the lower holder.
                FxPageDelayUnit(u, {.at = HMIPt(0, 59), .u = kFxLongDelayUnit, .links = {.left = kFxCrsNone}});
                FxPageDelayTime(u, FxLongDelayTime(135, 11, 15, 0, 14));
                FxPageDelayTime(u, FxLongDelayTime(205, 13, 16, 1, 14));
                FxPageDelayTime(u, FxLongDelayTime(275, 17, 19, 2, 74));
                // Parameter 3 follows the three ms values 0 to 2, and the lower row continues with
                // 4 to 9.
                FxPageKnob(u, {.at = HMIPt(335, 38), .n = 3, .links = {.right = kFxCrsNone}});
            });
            FxPageHolder(r, HMIPt(153, 116), [](CHMIScriptBuilder& l) {
                FxPageKnob(l, {.at = HMIPt(15, 38), .n = 4, .links = {.left = kFxCrsNone}});
                FxPageKnob(l, {.at = HMIPt(75, 38), .n = 5});
                FxPageKnob(l, {.at = HMIPt(145, 38), .n = 6});
                FxPageKnob(l, {.at = HMIPt(205, 38), .n = 7});
                FxPageKnob(l, {.at = HMIPt(275, 38), .n = 8});
                FxPageKnob(l, {.at = HMIPt(335, 38), .n = 9, .links = {.right = kFxCrsNone}});
            });
        });
    });
}

}  // namespace

const CHMIScript& FxEditPageLongDelay()
{
    return FxPageScript(&BuildFxEditPageLongDelay);
}
