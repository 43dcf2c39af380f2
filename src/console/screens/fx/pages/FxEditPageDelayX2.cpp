#include "console/screens/fx/pages/FxEditPageDelayX2.h"

#include <cstdint>

#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/pages/FxPageElements.h"

namespace {

// The delay time of each region (its box and dial share it).
int32_t gFxDelayX2Times[2];

// What differs between the regions: the title, the parameters of delay B
// lie 9 (the unit, time and note 4) above those of delay A, and the ids 9
// above.
struct SFxDelayX2Region {
    CHMIPoint at;
    const char* title;
    int n;   // FB; the knobs follow it, the delay time in ms is n - 1
    int u;   // UNIT; TIME is u + 1, NOTE u + 3
    int id;  // the high FREQ; PRE DAMP, POST DAMP and WET follow
};
constexpr SFxDelayX2Region kFxDelayX2Regions[] = {
    {kFxRegionA, "DELAY A", 1, 18, kFxFirstCtrlId},
    {kFxRegionB, "DELAY B", 10, 22, kFxFirstCtrlId + 9},
};

void FxDelayX2Region(CHMIScriptBuilder& b, const SFxDelayX2Region& g, int32_t* time)
{
    FxPageRegion(b, g.at, &DrawFxEditRegionTitleLeft, g.title, [&](CHMIScriptBuilder& r) {
        r.Add<CHMIPaneScript>(HMIPt(0, 0), FxEditDelaySectionTitles());
        FxDelayX2KnobRow(r, {.n = g.n, .id = g.id});
        FxPageHolder(r, HMIPt(0, 19), [&](CHMIScriptBuilder& d) {
            FxPageDelayUnit(d, {.at = HMIPt(9, 59), .u = g.u});
            FxPageDelayTime(d, {.at = HMIPt(88, 38),
                                .u = g.u,
                                .t = g.u + 1,
                                .m = g.u + 3,
                                .s = g.n - 1,
                                .variable = time,
                                .msec = HMIPt(69, -31)});
        });
    });
}

CHMIScript BuildFxEditPageDelayX2()
{
    return FxPageSkeleton([](CHMIScriptBuilder& b) {
        for (int i = 0; i < 2; ++i) FxDelayX2Region(b, kFxDelayX2Regions[i], &gFxDelayX2Times[i]);
    });
}

}  // namespace

void FxDelayX2KnobRow(CHMIScriptBuilder& b, const SFxDelayX2Row& row)
{
    const int n = row.n;
    const int id = row.id;
    SFxCrsLinks post = row.post;
    post.right = id + 3;
    FxPageHolder(b, HMIPt(83, 39), [&](CHMIScriptBuilder& k) {
        FxPageKnob(k, {.at = HMIPt(62, 18), .n = n});
        FxPageKnob(k, {.at = HMIPt(132, 18), .n = n + 1});
        FxPageKnob(k, {.at = HMIPt(192, 18), .n = n + 2});
        FxPageKnob(k, {.at = HMIPt(262, 18), .n = n + 3});
        FxPageKnob(k, {.at = HMIPt(322, 18), .n = n + 4, .id = id});
        FxPageSelBox(k, {.at = HMIPt(373, 3), .size = HMISz(105, 65), .n = n + 5, .label = "WET POSITION"},
                     {
                         {.at = HMIPt(5, 24), .title = "PRE DAMP", .value = 0, .id = id + 1, .links = row.pre},
                         {.at = HMIPt(5, 44), .title = "POST DAMP", .value = 1, .id = id + 2, .links = post},
                     });
        FxPageKnob(k, {.at = HMIPt(499, 18), .n = n + 6, .id = id + 3});
        FxPageKnob(k, {.at = HMIPt(559, 18), .n = n + 7});
    });
}

const CHMIScript& FxEditPageDelayX2()
{
    return FxPageScript(&BuildFxEditPageDelayX2);
}
