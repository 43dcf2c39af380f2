#include "console/screens/fx/pages/FxEditPageChStrip.h"

#include <cstdint>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/pages/FxEditPageChStripBlock.h"
#include "console/screens/fx/pages/FxEditPageDelayX2.h"
#include "console/screens/fx/pages/FxPageElements.h"
#include "console/screens/fx/pages/FxPageReverbParts.h"
#include "host/core/RefRegistry.h"

namespace {

// Parameters of strip A; strip B's lie kChStripSideB above.
constexpr int kChStripEnhSw = 17;
constexpr int kChStripEqSw = 23;
constexpr int kChStripDelaySw = 41;
constexpr int kChStripDelayMSec = 42;
constexpr int kChStripDelayFb = 43;
// The delay-time parameters of strips A and B: UNIT; TIME, NOTE follow.
constexpr int kChStripDelayUnitA = 102;
constexpr int kChStripDelayUnitB = 106;

// ---- page 0: enhancers and de-essers

constexpr CHMIPoint kChStripEnhRegionA = HMIPt(9, 2);
constexpr CHMIPoint kChStripEnhRegionB = HMIPt(9, 117);
constexpr int kChStripEnhRegionRight = 681;
constexpr int kChStripEnhRegionBottom = 111;
constexpr CHMIPoint kChStripEnhTitle = HMIPt(264, 5);
constexpr CHMIPoint kChStripEnhSideTitle = HMIPt(408, 5);

// The region's title: "ENHANCER/DE-ESSER" and the strip's letter.
void DrawChStripEnhRegionTitle(CHMIPane* /*pane*/, CHMIGraphPort& port, int32_t side)
{
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(kFxEditLabelFore);
    port.SetBackColor(kFxEditRegionColor);
    port.SetFont(&gLCDTextFont14p);
    port.FillRect(0, 0, kChStripEnhRegionRight, kChStripEnhRegionBottom);
    port.MoveTo(kChStripEnhTitle.x, kChStripEnhTitle.y);
    port.DrawString("ENHANCER/DE-ESSER");
    if (const char* letter = side ? RefRegistry::Resolve<const char>(static_cast<RefIndex>(side)) : nullptr) {
        port.MoveTo(kChStripEnhSideTitle.x, kChStripEnhSideTitle.y);
        port.DrawString(letter);
    }
}

struct SChStripEnhRegion {
    CHMIPoint at;
    const char* letter;
    int channel;
};
constexpr SChStripEnhRegion kChStripEnhRegions[] = {
    {kChStripEnhRegionA, "A", 0},
    {kChStripEnhRegionB, "B", 1},
};

CHMIScript BuildChStripEnhancerPage()
{
    return FxPageSkeleton([](CHMIScriptBuilder& b) {
        for (const SChStripEnhRegion& g : kChStripEnhRegions) {
            const int side = kChStripSideB * g.channel;
            FxPageRegion(b, g.at, &DrawChStripEnhRegionTitle, g.letter, [&](CHMIScriptBuilder& r) {
                FxPageHolder(r, HMIPt(0, 0), [&](CHMIScriptBuilder& h) {
                    FxPageSwitch(h, {.at = HMIPt(10, 10), .caption = "ON", .n = side + kChStripEnhSw});
                    FxPageSelBox(h, {.at = HMIPt(113, 46), .size = HMISz(96, 46), .n = side + kChStripEnhSel},
                                 {{.at = HMIPt(5, 5), .title = "ENHANCER", .value = 0},
                                  {.at = HMIPt(5, 25), .title = "DE-ESSER", .value = 1}});
                });
                r.Add<CLCDPanePrmBlkFxChStripEnh>(HMIPt(272, 37), HMISz(182, 68), g.channel);
            });
        }
    });
}

// ---- pages 1 and 2: the EQ of strip A, of strip B

constexpr CHMIPoint kChStripEqRegion = HMIPt(9, 2);

CHMIScript BuildChStripEqPage(int sw)
{
    return FxPageSkeleton([sw](CHMIScriptBuilder& b) {
        FxPageEqRegion(b, {.at = kChStripEqRegion, .titles = FxEditChStripEqTitles(), .sw = sw, .shelfTypeAndQ = true});
    });
}

CHMIScript BuildChStripEqA() { return BuildChStripEqPage(kChStripEqSw); }
CHMIScript BuildChStripEqB() { return BuildChStripEqPage(kChStripSideB + kChStripEqSw); }

// ---- page 3: the delays

// The delay time of each strip (its box and dial share it).
int32_t gChStripDelayTimes[2];

// The ids of a strip's switch, high FREQ, PRE DAMP, POST DAMP and WET follow
// one another from the first id plus the switch's parameter: 1042-1046 on
// strip A, 1093-1097 on strip B.
constexpr int ChStripDelaySwitchId(int side) { return kFxFirstCtrlId + side + kChStripDelaySw; }
constexpr int kChStripDelayPostDampId = 3;  // POST DAMP after the switch
constexpr int kChStripDelayWetId = 4;       // WET after the switch

struct SChStripDelayRegion {
    CHMIPoint at;
    const char* title;
    int side;  // 0 or kChStripSideB
    int unit;  // UNIT; TIME is unit + 1, NOTE unit + 3
};
constexpr SChStripDelayRegion kChStripDelayRegions[] = {
    {kFxRegionA, "DELAY A", 0, kChStripDelayUnitA},
    {kFxRegionB, "DELAY B", kChStripSideB, kChStripDelayUnitB},
};

void ChStripDelayRegion(CHMIScriptBuilder& b, const SChStripDelayRegion& g, int32_t* time)
{
    const int sw = g.side + kChStripDelaySw;
    const int id = ChStripDelaySwitchId(g.side);
    // Strip A's POST DAMP leads down to strip B's switch, which leads up to it.
    const bool stripA = g.side == 0;
    const int switchB = ChStripDelaySwitchId(kChStripSideB);
    const int postDampA = ChStripDelaySwitchId(0) + kChStripDelayPostDampId;
    const SFxCrsLinks switchLinks{.up = stripA ? CHMICursor::kFindNeighbour : postDampA,
                                  .down = id + 2,  // PRE DAMP
                                  .left = id + 1,  // the high FREQ
                                  .right = id + kChStripDelayWetId};
    FxPageRegion(b, g.at, &DrawFxEditRegionTitleLeft, g.title, [&](CHMIScriptBuilder& r) {
        r.Add<CHMIPaneScript>(HMIPt(0, 0), FxEditDelaySectionTitles());
        FxPageHolder(r, HMIPt(0, 0), [&](CHMIScriptBuilder& c) {
            FxPageSwitch(c, {.at = HMIPt(480, 5), .caption = "ON", .n = sw, .id = id, .links = switchLinks});
            FxDelayX2KnobRow(c, {.n = g.side + kChStripDelayFb,
                                 .id = id + 1,
                                 .pre = {.up = id},
                                 .post = {.down = stripA ? switchB : CHMICursor::kFindNeighbour}});
        });
        FxPageDelayUnit(r, {.at = HMIPt(6, 78), .u = g.unit});
        FxPageDelayTime(r, {.at = HMIPt(85, 57),
                            .u = g.unit,
                            .t = g.unit + 1,
                            .m = g.unit + 3,
                            .s = g.side + kChStripDelayMSec,
                            .variable = time,
                            .msec = HMIPt(72, -31)});  // (157, 26) in the region
    });
}

CHMIScript BuildChStripDelayPage()
{
    return FxPageSkeleton([](CHMIScriptBuilder& b) {
        for (int i = 0; i < 2; ++i) ChStripDelayRegion(b, kChStripDelayRegions[i], &gChStripDelayTimes[i]);
    });
}

}  // namespace

const CHMIScript& FxEditPageChStrip1() { return FxPageScript(&BuildChStripEnhancerPage); }
const CHMIScript& FxEditPageChStrip2() { return FxPageScript(&BuildChStripEqA); }
const CHMIScript& FxEditPageChStrip3() { return FxPageScript(&BuildChStripEqB); }
const CHMIScript& FxEditPageChStrip4() { return FxPageScript(&BuildChStripDelayPage); }
