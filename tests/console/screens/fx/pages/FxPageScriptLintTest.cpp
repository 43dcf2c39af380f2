// Every page of every effect algorithm, built as FX EDIT shows it (the
// pages of their own, the generic grid's, the vintage panels with each
// switching block at either end): each control edits a parameter the
// algorithm has within that parameter's range (a list's control over exactly
// its values, a two-way switch over a parameter of two values), each dial
// steps as its page asks, each cursor carries the unit's lock, each named
// neighbour is a cursor of the page (or the popup's 1000), control ids are
// not shared, and no two cursors overlap.
#include <algorithm>
#include <iterator>
#include <set>
#include <typeinfo>
#include <string>
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/pages/FxPageElements.h"
#include "console/screens/fx/pages/FxPageTable.h"
#include "console/screens/fx/pages/FxPageTestFixture.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxToggleBlock.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrm.h"

using namespace fxpagetest;

namespace {

// The stepper a dial of an FX EDIT page has on a parameter: a gain or cut
// in tenths of a decibel steps by the gain rule (a decibel a detent, a
// tenth with Shift), any other parameter one value a detent.
const CHMIValueStepper* KindStepper(const SFxPrmDesc& d)
{
    const bool gain = d.mUnit && std::string(d.mUnit) == "dB" && FxFormatShow(d.mFormat) == kFxShowNumber &&
                      FxFormatExponent(d.mFormat) == -1 && d.mMin < 0;
    return gain ? static_cast<const CHMIValueStepper*>(&gUICtrl->gain) : &gUICtrl->normal[0];
}

// How the dials of a page step: FX EDIT's own pages by their parameter's
// kind, the generic grid all in mode 1, the vintage panels by the kind of
// their control (each panel's rows say which), not checked here.
enum class Steps { kByParamKind, kGrid, kByControl };

class FxPageScriptLint : public FxPageTest {
protected:
    // The problems of the page shown, one line each.
    std::vector<std::string> Lint(int algorithm, Steps steps)
    {
        std::vector<std::string> problems;
        const int count = GetFxAlgoPrmCount(algorithm);
        struct Cursor {
            CHMICursor* cursor;
            CHMIRect rect;
            std::string name;
        };
        std::vector<Cursor> cursors;
        std::set<int> ids;
        Walk(PageBlock(), [&](CHMIPane* p) {
            auto* holder = dynamic_cast<CHMICtrlHolder*>(p);
            if (!holder || !holder->GetControl()) return;
            const int n = ParamOf(p);
            const std::string name = std::string(typeid(*p).name()) + " on " + std::to_string(n);
            // A system setting a page shows (the GEQ's "0.5dB STEP") belongs
            // to no unit: it has no parameter of the algorithm and no unit lock.
            const bool system = dynamic_cast<CUICtrlPrmSys*>(holder->GetControl()) != nullptr;
            // A blank window (the reverb's detail row in its gate version)
            // holds a value of its own over 0..0, without the unit's lock.
            const CHMIRange range = holder->GetControl()->GetRange();
            if (n < 0 && !system && range.min == 0 && range.max == 0 &&
                holder->GetControl()->GetLock() == &HMIDefaultLock())
                return;
            if (!system && (n < 0 || n >= count)) problems.push_back(name + ": no parameter of the algorithm");
            // A control on a switch or a list steps through the parameter's
            // own values; any other stays inside the parameter's range (a
            // delay time in its display unit, a reverb time in its selection's).
            if (const SFxPrmDesc* d = system ? nullptr : GetFxAlgoPrmDesc(algorithm, n, 0)) {
                const CHMIRange r = holder->GetControl()->GetRange();
                const bool names = FxFormatShow(d->mFormat) == kFxShowNames;
                if (names ? (r.min != d->mMin || r.max != d->mMax) : (r.min < d->mMin || r.max > d->mMax))
                    problems.push_back(name + ": range " + std::to_string(r.min) + ".." + std::to_string(r.max) +
                                       " against the parameter's " + std::to_string(d->mMin) + ".." +
                                       std::to_string(d->mMax));
                if (dynamic_cast<CLCDCrsVImgBtn2S*>(p) && d->mMax - d->mMin != 1)
                    problems.push_back(name + ": a two-way switch on " + std::to_string(d->mMax - d->mMin + 1) +
                                       " values");
            }
            CHMICursor* cursor = p->GetCursor();
            if (!cursor) return;
            const SFxPrmDesc* desc = system ? nullptr : GetFxAlgoPrmDesc(algorithm, n, 0);
            if (desc && steps != Steps::kByControl && dynamic_cast<CLCDCrsDialSP*>(p) &&
                !dynamic_cast<CUICtrlPrmSelFxDelayUSec*>(holder->GetControl()) &&
                holder->GetControl()->GetStepper() !=
                    (steps == Steps::kGrid ? &gUICtrl->normal[1] : KindStepper(*desc)))
                problems.push_back(name + ": not the stepper of its kind");
            if (!system && holder->GetControl()->GetLock() != &gFxCtrlLocks->selFx) problems.push_back(name + ": no lock");
            const int id = holder->GetControl()->GetId();
            if (id != -1 && !ids.insert(id).second) problems.push_back(name + ": id " + std::to_string(id) + " again");
            cursors.push_back({cursor, p->GetRectInRoot(), name});
        });
        for (size_t i = 0; i < cursors.size(); ++i) {
            for (int d = 0; d < 4; ++d) {
                const int id = cursors[i].cursor->GetNeighbourId(d);
                if (id == CHMICursor::kFindNeighbour || id == kFxCrsNone || id == kFxCrsToPopup) continue;
                if (!ids.count(id))
                    problems.push_back(cursors[i].name + ": neighbour " + std::to_string(id) + " is not on the page");
            }
            for (size_t j = i + 1; j < cursors.size(); ++j) {
                const CHMIRect& a = cursors[i].rect;
                const CHMIRect& b = cursors[j].rect;
                if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                    problems.push_back(cursors[i].name + " overlaps " + cursors[j].name);
            }
        }
        if (cursors.empty()) problems.push_back("no cursor");
        return problems;
    }
};

// The pages of each algorithm, in algorithm order, and the parameters that
// switch a block of its page.
struct PagesCase {
    FxAlgo algorithm;
    int pages;
    Steps steps;
    size_t switching = 0;
};
constexpr PagesCase kPagesCases[] = {
    {kFxAlgoDualGeqV1, 8, Steps::kGrid},  // 92 parameters, twelve a page
    {kFxAlgoStReverb, 2, Steps::kByParamKind},
    {kFxAlgoReverbGate, 3, Steps::kByParamKind},
    {kFxAlgoDelayX2, 1, Steps::kByParamKind},
    {kFxAlgoLongDelay, 1, Steps::kByParamKind},
    {kFxAlgoMultiTapDelay, 3, Steps::kByParamKind},
    {kFxAlgoCrossModDelay, 1, Steps::kByParamKind},
    {kFxAlgoStChorus, 1, Steps::kByParamKind},
    {kFxAlgoStFlanger, 1, Steps::kByParamKind},
    {kFxAlgoStPhaser, 1, Steps::kByParamKind},
    {kFxAlgoPitchShifterX2, 1, Steps::kByParamKind},
    {kFxAlgoChStripX2, 4, Steps::kByParamKind},
    {kFxAlgoGeq, 1, Steps::kByParamKind},
    {kFxAlgoTapella, 1, Steps::kByControl},
    {kFxAlgoHalvern, 1, Steps::kByControl, 1},   // REVERB / GATE
    {kFxAlgoDextalX2, 1, Steps::kByControl, 2},  // SYNC of each channel
    {kFxAlgoDimmo, 1, Steps::kByControl},
    {kFxAlgoVeltroX2, 1, Steps::kByControl},
    {kFxAlgoSweepo, 1, Steps::kByControl},
};
static_assert(std::size(kPagesCases) == kFxAlgoCount);

TEST_F(FxPageScriptLint, EveryPageOfEveryAlgorithmHoldsTogether)
{
    for (const PagesCase& c : kPagesCases) {
        SCOPED_TRACE(GetFxAlgoName(c.algorithm));
        for (int page = 0; page <= std::max(c.pages, kFxEditPageCount); ++page)
            EXPECT_EQ(IsFxEditPage(c.algorithm, page), page < c.pages) << "page " << page;
        for (int page = 0; page < c.pages; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            OpenPage(0, c.algorithm, page);
            EXPECT_EQ(Lint(c.algorithm, c.steps), std::vector<std::string>{});
            // Each switching block at either end of its parameter, the
            // others where the algorithm's defaults leave them.
            std::set<int> toggles;
            Walk(PageBlock(), [&](CHMIPane* p) {
                if (auto* block = dynamic_cast<CLCDPaneSelFxToggleCtrlPrmBlk*>(p))
                    toggles.insert(block->GetToggleParam());
            });
            EXPECT_EQ(toggles.size(), page == 0 ? c.switching : 0u);
            for (const int n : toggles) {
                const SFxPrmDesc* d = GetFxAlgoPrmDesc(c.algorithm, n, 0);
                ASSERT_NE(d, nullptr) << "switching parameter " << n;
                for (const int value : {d->mMin, d->mMax}) {
                    SCOPED_TRACE("parameter " + std::to_string(n) + " at " + std::to_string(value));
                    Load(Fx(0, kUnitPrmValues, n), value);
                    Ticks(3);
                    int state = -1;
                    Walk(PageBlock(), [&](CHMIPane* p) {
                        auto* block = dynamic_cast<CLCDPaneSelFxToggleCtrlPrmBlk*>(p);
                        if (block && block->GetToggleParam() == n) state = block->GetState();
                    });
                    EXPECT_EQ(state, value == d->mMin ? CLCDPaneToggleCtrlPrmBlk::kStateMin
                                                      : CLCDPaneToggleCtrlPrmBlk::kStateMax);
                    EXPECT_EQ(Lint(c.algorithm, c.steps), std::vector<std::string>{});
                }
                Load(Fx(0, kUnitPrmValues, n), d->mDefault);
                Ticks(3);
            }
        }
    }
}

// The lint itself: a page that breaks each rule once.
CHMIScript BuildFaultyPage()
{
    return FxPageSkeleton([](CHMIScriptBuilder& b) {
        FxPageRegion(b, kFxLargeRegion, &DrawFxEditLargeRegionTitle, "FAULTY", [](CHMIScriptBuilder& r) {
            FxPageKnob(r, {.at = HMIPt(40, 40), .n = 10});  // P.SHIFTER x2 has 10 parameters
            FxPageKnob(r, {.at = HMIPt(100, 40), .n = 1, .id = 1001, .links = {.right = 1005}});
            FxPageKnob(r, {.at = HMIPt(120, 40), .n = 2, .id = 1001});  // overlaps, id again
            r.Add<CLCDCrsDialSP>(HMIPt(200, 40), HMICtrl<CUICtrlPrmSelFx>(static_cast<PrmId>(kUnitPrmValues)));
            r.Add<CtrlPrmSelector>(3);  // no lock, the parameter controls' stepper
            r.Add<CVFxCrsSlideSwV>(HMIPt(300, 40), HMICtrl<CUICtrlPrmSelFx>(static_cast<PrmId>(kUnitPrmValues)));
            r.Add<CtrlPrmSelector>(1);  // COARSE: a switch over 25 values
            r.Add<CtrlLock>(&gFxCtrlLocks->selFx);
        });
    });
}
const CHMIScript* FaultyPages(int algorithm, int page)
{
    return algorithm == kFxAlgoPitchShifterX2 && page == 0 ? &FxPageScript(&BuildFaultyPage) : nullptr;
}

TEST_F(FxPageScriptLint, NamesEachBrokenRule)
{
    HookInstaller<FxPageScriptLookup> faulty{gFxPageScripts, &FaultyPages};
    OpenPage(0, kFxAlgoPitchShifterX2);
    const std::vector<std::string> problems = Lint(kFxAlgoPitchShifterX2, Steps::kByParamKind);
    auto has = [&](const std::string& text) {
        for (const std::string& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("on 10: no parameter"));
    EXPECT_TRUE(has("id 1001 again"));
    EXPECT_TRUE(has("neighbour 1005 is not on the page"));
    EXPECT_TRUE(has("on 1 overlaps"));
    EXPECT_TRUE(has("on 3: no lock"));
    EXPECT_TRUE(has("on 3: not the stepper of its kind"));
    EXPECT_TRUE(has("on 1: a two-way switch on"));
    EXPECT_EQ(problems.size(), 8u) << ::testing::PrintToString(problems);
}

}  // namespace
