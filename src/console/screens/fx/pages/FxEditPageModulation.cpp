/*
 * Builds the pages of the stereo chorus, flanger and phaser from shared pieces. Each page is one
 * sized region with a knob holder and a DIR and EFF pair, and the flanger and phaser share the
 * same seven-knob row. Parameter numbers run on from the knobs to the switches, so an added
 * control shifts the numbers after it, as the phaser's MODE box does.
 */
#include "console/screens/fx/pages/FxEditPageModulation.h"

#include "console/screens/fx/pages/FxPageElements.h"
#include "console/screens/fx/pages/FxPageReverbParts.h"

namespace {

// The flanger and phaser dials: 60 px apart, 66 before and after PHASE.
constexpr int kModLfoDialX[] = {0, 60, 120, 186, 252, 312, 372};
// Must not exceed the number of entries in kModLfoDialX, which the knob loop indexes.
constexpr int kModLfoKnobs = 7;  // RATE, DEPTH, MANUAL, PHASE, FB, XFB, LEVEL
constexpr int kModSwitchDy = 30;  // EFF under DIR

// The chorus region is 20 px lower in height than the other two and starts 10 px further down, so
// all three are centred on the same y: 62 + 53.5 = 52 + 63.5 = 115.5.
constexpr SFxRegion kChorusRegion{.at = HMIPt(7, 62), .height = 107, .title = "STEREO CHORUS"};
constexpr SFxRegion kFlangerRegion{.at = HMIPt(7, 52), .height = 127, .title = "STEREO FLANGER", .lfoX = 311};
// The lfoX value follows the knob holder: 311 - 110 and 271 - 70 both give 201, so moving a holder
// means changing lfoX by the same amount.
constexpr SFxRegion kPhaserRegion{.at = HMIPt(7, 52), .height = 127, .title = "STEREO PHASER", .lfoX = 271};

// DIR (parameter dir) and EFF (dir + 1) at `at`, EFF 30 px under DIR.
void ModSwitches(CHMIScriptBuilder& r, CHMIPoint at, int dir, const SFxCrsLinks& links = {})
{
    // EFF takes the parameter after DIR, so the two must stay adjacent; both switches get the same
    // links.
    FxPageSwitch(r, {.at = at, .caption = "DIR", .n = dir, .links = links});
    FxPageSwitch(r, {.at = HMIPt(at.x, at.y + kModSwitchDy), .caption = "EFF", .n = dir + 1, .links = links});
}

// The LFO knobs 0-6 of the flanger and the phaser.
void ModLfoKnobs(CHMIScriptBuilder& h)
{
    // The loop index is both the parameter number and the place in the row, so n = 3 is PHASE at x
    // 186.
    for (int n = 0; n < kModLfoKnobs; ++n) FxPageKnob(h, {.at = HMIPt(kModLfoDialX[n], 0), .n = n});
}

CHMIScript BuildStChorus()
{
    return FxPageSkeleton([](CHMIScriptBuilder& b) {
        FxPageSizedRegion(b, kChorusRegion, [](CHMIScriptBuilder& r) {
            FxPageHolder(r, HMIPt(176, 48), [](CHMIScriptBuilder& h) {
                FxPageKnob(h, {.at = HMIPt(0, 0), .n = 0, .links = {.left = kFxCrsToPopup}});  // RATE
                FxPageKnob(h, {.at = HMIPt(60, 0), .n = 1});                                  // DEPTH
                FxPageKnob(h, {.at = HMIPt(120, 0), .n = 2});                                 // Pre Dly
                FxPageKnob(h, {.at = HMIPt(180, 0), .n = 3});                                 // XMIX
                FxPageKnob(h, {.at = HMIPt(240, 0), .n = 4});                                 // LEVEL
            });
            // Knobs use parameters 0 to 4, leaving 5 for DIR and 6 for EFF. The popup link is set
            // at both ends of the row, to the left of RATE and to the right of both switches.
            ModSwitches(r, HMIPt(478, 38), 5, {.right = kFxCrsToPopup});
        });
    });
}

CHMIScript BuildStFlanger()
{
    return FxPageSkeleton([](CHMIScriptBuilder& b) {
        FxPageSizedRegion(b, kFlangerRegion, [](CHMIScriptBuilder& r) {
            FxPageHolder(r, HMIPt(110, 68), &ModLfoKnobs);
            ModSwitches(r, HMIPt(544, 58), 7);
        });
    });
}

CHMIScript BuildStPhaser()
{
    return FxPageSkeleton([](CHMIScriptBuilder& b) {
        FxPageSizedRegion(b, kPhaserRegion, [](CHMIScriptBuilder& r) {
            FxPageHolder(r, HMIPt(70, 69), &ModLfoKnobs);
            FxPageLabelledSelBox(r, {.at = HMIPt(504, 53), .size = HMISz(79, 65), .n = 7, .label = "MODE"},
                                 {{.at = HMIPt(5, 24), .title = "4STAGE", .value = 0},
                                  {.at = HMIPt(5, 44), .title = "8STAGE", .value = 1}});
            // MODE uses parameter 7, so DIR and EFF are 8 and 9 here, where the flanger has 7 and
            // 8.
            ModSwitches(r, HMIPt(603, 58), 8);
        });
    });
}

}  // namespace

const CHMIScript& FxEditPageStChorus() { return FxPageScript(&BuildStChorus); }
const CHMIScript& FxEditPageStFlanger() { return FxPageScript(&BuildStFlanger); }
const CHMIScript& FxEditPageStPhaser() { return FxPageScript(&BuildStPhaser); }
