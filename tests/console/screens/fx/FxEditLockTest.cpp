// FX EDIT without the user's right on the edited unit: no cursor of the
// popup (the header strip's and the page's) changes a value of the unit
// when the value encoder turns on it; the locked controls say "OPERATION
// DENIED".  The source buttons change their value only through their select
// popup: the encoder does nothing on them.
#include <string>
#include <typeinfo>
#include <vector>

#include "console/screens/fx/pages/FxPageTestFixture.h"
#include "console/screens/fx/rack/FxRackPanes.h"
#include "console/screens/fx/rack/FxSourceButtons.h"

using namespace fxpagetest;

namespace {

// Every value of effect unit `unit` that a control of FX EDIT may write.
std::vector<int> FxEditLockUnitValues(int unit)
{
    std::vector<int> values;
    for (int prm : {kUnitPrmAlgorithm, kUnitPrmValues, kFxPrmDualLink, kFxPrmHalfSw, kUnitPrmInsertPosition,
                    kUnitPrmPairLink})
        for (int sub = 0; sub < 64; ++sub) {
            SPrmHandle h;
            if (gCurSceneRW->Resolve(Fx(unit, prm, sub), &h)) values.push_back(gCurSceneRW->Get(Fx(unit, prm, sub)));
        }
    return values;
}

class FxEditLockTest : public FxPageTest {
protected:
    // The popup's cursors that can take the focus, in group order.
    static std::vector<CHMICursor*> Cursors()
    {
        std::vector<CHMICursor*> all;
        CObjAnchor<CHMICursor>& list = FxPopup()->GetOwnGroup()->GetCursors();
        for (CHMICursor* c = list.GetFirst(); c; c = list.GetNext())
            if (c->IsAvailable()) all.push_back(c);
        return all;
    }
    static std::string NameOf(CHMICursor* cursor)
    {
        CHMIPane* pane = cursor->GetPane();
        return pane ? typeid(*pane).name() : "?";
    }
};

TEST_F(FxEditLockTest, NoCursorEditsTheUnitWithoutTheRight)
{
    OpenPage(0, 0);  // the generic grid: twelve dials under the unit's lock
    Write(Fx(0, kUnitPrmInsertPosition, 0), 3);
    Write(Fx(0, kUnitPrmInsertPosition, 1), 5);
    const std::vector<CHMICursor*> cursors = Cursors();
    int sources = 0, denied = 0;
    FxRight(0, false);
    for (CHMICursor* cursor : cursors) {
        SCOPED_TRACE(NameOf(cursor));
        Focus(cursor);
        const std::vector<int> before = FxEditLockUnitValues(0);
        for (int detents : {1, -2, 3}) {
            subdisptest::ClearSubDisp();
            Turn(detents);
            EXPECT_EQ(FxEditLockUnitValues(0), before) << detents << " detents";
        }
        if (dynamic_cast<CLCDCrsBtnSelSrcEditFx*>(cursor->GetPane())) ++sources;
        if (dynamic_cast<CLCDCrsDialSP*>(cursor->GetPane())) {
            EXPECT_TRUE(subdisptest::ShowsOperationDenied());
            ++denied;
        }
    }
    EXPECT_EQ(sources, 2) << "INSERT/SOURCE L and R";
    EXPECT_EQ(denied, 12) << "the grid's dials";
}

TEST_F(FxEditLockTest, TheEncoderLeavesTheSourcesToTheirPopup)
{
    OpenPage(0, 0);
    Write(Fx(0, kUnitPrmInsertPosition, 0), 3);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        auto* button = Nth<CLCDCrsBtnSelSrcEditFx>(side);
        ASSERT_NE(button, nullptr);
        const int value = Get(Fx(0, kUnitPrmInsertPosition, side));
        Focus(button);
        Turn(2);
        Turn(-1);
        EXPECT_EQ(Get(Fx(0, kUnitPrmInsertPosition, side)), value) << "with the right too";
    }
}

}  // namespace
