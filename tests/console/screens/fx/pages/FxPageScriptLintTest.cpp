// Every page of the effect page table, built as FX EDIT shows it: each
// control edits a parameter the algorithm has within that parameter's range
// (a list's control over exactly its values), each dial of FX EDIT's own
// pages steps as its parameter's kind asks, each cursor carries the unit's
// lock, each named neighbour is a cursor of the page (or the popup's 1000),
// control ids are not shared, and no two cursors overlap.
#include <set>
#include <typeinfo>
#include <string>
#include <vector>

#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/pages/FxPageElements.h"
#include "console/screens/fx/pages/FxPageTable.h"
#include "console/screens/fx/pages/FxPageTestFixture.h"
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

class FxPageScriptLint : public FxPageTest {
protected:
    // The problems of the page shown, one line each.
    std::vector<std::string> Lint(int algorithm)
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
            }
            CHMICursor* cursor = p->GetCursor();
            if (!cursor) return;
            // The dials of FX EDIT's own pages (the vintage panels step their own way).
            const SFxAlgoRecord* record = GetFxAlgoRecord(algorithm);
            const SFxPrmDesc* desc = system ? nullptr : GetFxAlgoPrmDesc(algorithm, n, 0);
            if (desc && record && record->panel < 0 && dynamic_cast<CLCDCrsDialSP*>(p) &&
                !dynamic_cast<CUICtrlPrmSelFxDelayUSec*>(holder->GetControl()) &&
                holder->GetControl()->GetStepper() != KindStepper(*desc))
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

TEST_F(FxPageScriptLint, EveryPageOfTheTableHoldsTogether)
{
    int pages = 0;
    for (int algorithm = 0; algorithm < kFxAlgoCount; ++algorithm)
        for (int page = 0; page < kFxEditPageCount; ++page) {
            if (!FxEditBuiltInPageScript(algorithm, page)) continue;
            SCOPED_TRACE("algorithm " + std::to_string(algorithm) + " page " + std::to_string(page));
            ++pages;
            OpenPage(0, algorithm, page);
            EXPECT_EQ(Lint(algorithm), std::vector<std::string>{});
        }
    EXPECT_GE(pages, 1);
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
        });
    });
}
const CHMIScript* FaultyPages(int algorithm, int page)
{
    return algorithm == 10 && page == 0 ? &FxPageScript(&BuildFaultyPage) : nullptr;
}

TEST_F(FxPageScriptLint, NamesEachBrokenRule)
{
    HookInstaller<FxPageScriptLookup> faulty{gFxPageScripts, &FaultyPages};
    OpenPage(0, 10);
    const std::vector<std::string> problems = Lint(10);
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
    EXPECT_EQ(problems.size(), 7u) << ::testing::PrintToString(problems);
}

}  // namespace
