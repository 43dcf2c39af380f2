/*
 * Builds the page script for two pitch shifters laid out alike, one region above the other. One
 * helper fills a region from a base parameter number, so both halves share their positions and
 * differ in region, title, base and COARSE id. FxPageScript calls the builder when its cache needs
 * a script, and the public function hands out a reference to that cached script.
 */
#include "console/screens/fx/pages/FxEditPagePitchShifterX2.h"

#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/pages/FxPageElements.h"

namespace {

// The COARSE dials, the radios' right neighbours.
constexpr int kPitchShifterCoarseA = 1008;
// Both regions are on one page, so each COARSE dial needs its own control id for its radios to
// link to.
constexpr int kPitchShifterCoarseB = 1013;
// Parameters of a region: B's lie this far after A's.
constexpr int kPitchShifterSideB = 5;

// One shifter: base 0 (A) or 5 (B).
void PitchShifterRegion(CHMIScriptBuilder& b, CHMIPoint at, const char* title, int base, int coarse)
{
    FxPageRegion(b, at, &DrawFxEditRegionTitle, title, [&](CHMIScriptBuilder& r) {
        FxPageHolder(r, HMIPt(0, 0), [&](CHMIScriptBuilder& h) {
            // Sets the right link alone; up, down and left keep their automatic search.
            const SFxCrsLinks toCoarse{.right = coarse};
            FxPageSelBox(h, {.at = HMIPt(79, 36), .size = HMISz(108, 66), .n = base + 0},
                         {
                             {.at = HMIPt(5, 5), .title = "POLY FAST", .value = 2, .links = toCoarse},
                             {.at = HMIPt(5, 25), .title = "POLY MID", .value = 3, .links = toCoarse},
                             {.at = HMIPt(5, 45), .title = "POLY SLOW", .value = 4, .links = toCoarse},
                         });
            // With base 5 this dial edits parameter 6, and the region runs from 5 (the radios) to
            // 9 (DRY).
            FxPageKnob(h, {.at = HMIPt(284, 52), .n = base + 1, .id = coarse});                    // COARSE
            FxPageKnob(h, {.at = HMIPt(344, 52), .n = base + 2});                                  // FINE
            FxPageKnob(h, {.at = HMIPt(404, 52), .n = base + 3});                                  // WET
            FxPageKnob(h, {.at = HMIPt(464, 52), .n = base + 4, .links = {.right = kFxCrsNone}});  // DRY
        });
    });
}

CHMIScript BuildFxEditPagePitchShifterX2()
{
    return FxPageSkeleton([](CHMIScriptBuilder& b) {
        PitchShifterRegion(b, kFxRegionA, "PITCH SHIFTER A", 0, kPitchShifterCoarseA);
        PitchShifterRegion(b, kFxRegionB, "PITCH SHIFTER B", kPitchShifterSideB, kPitchShifterCoarseB);
    });
}

}  // namespace

const CHMIScript& FxEditPagePitchShifterX2()
{
    return FxPageScript(&BuildFxEditPagePitchShifterX2);
}
