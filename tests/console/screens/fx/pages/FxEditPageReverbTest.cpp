// The St.REVERB and REVERB+GATE pages in FX EDIT: the parameters each EQ
// page edits, the cursor keys that the DENSITY and HOLD dials leave to the
// popup, the switch and radios under the mouse, the unit's lock, a unit
// change that re-binds the page without building it again, and the
// reviewed pictures.
#include <set>
#include <string>

#include "FxPageShowFixture.h"
#include "console/hmi/input/HMIKey.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"

using namespace fxpagetest;

namespace {

class FxEditPageReverb : public FxPageShowTest {
protected:
    // The parameters of the page's cursors (dials, switches, radios).
    static std::set<int> CursorParams()
    {
        std::set<int> params;
        Walk(PageBlock(), [&](CHMIPane* p) {
            if (dynamic_cast<CHMICursor*>(p) && ParamOf(p) >= 0) params.insert(ParamOf(p));
        });
        return params;
    }
};

TEST_F(FxEditPageReverb, EqPagesEditTheirBandsWithoutShelfTypeOrQ)
{
    struct Case {
        int algorithm, sw;  // the EQ's ON switch; ATT and the bands follow
    } const cases[] = {{2, 13}, {1, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.algorithm);
        OpenPage(0, c.algorithm, 1);
        std::set<int> expected;
        for (int n = c.sw; n <= c.sw + 17; ++n) expected.insert(n);
        for (int shelfTypeOrQ : {2, 5, 14, 17}) expected.erase(c.sw + shelfTypeOrQ);
        EXPECT_EQ(CursorParams(), expected);
        // Each dial writes its own parameter, which its box shows.
        for (int n : expected) {
            if (n == c.sw) continue;
            SCOPED_TRACE(n);
            CLCDCrsDialSP* dial = Dial(n);
            ASSERT_NE(dial, nullptr);
            const int before = Value(n);
            Click(dial);
            ASSERT_EQ(Focused(), static_cast<CHMICursor*>(dial)) << "a click focuses the cell's dial";
            const std::string shown = Labelled(Box(n));
            Turn(Value(n) == GetFxUnitPrmDesc(0, n)->mMax ? -1 : 1);
            EXPECT_NE(Value(n), before);
            EXPECT_NE(Labelled(Box(n)), shown);
            SetValue(n, before);
        }
        // The ON switch: a click turns it off and on again.
        ASSERT_NE(Switch(c.sw), nullptr);
        EXPECT_EQ(Value(c.sw), 1);
        Click(Switch(c.sw));
        EXPECT_EQ(Value(c.sw), 0);
        Click(Switch(c.sw));
        EXPECT_EQ(Value(c.sw), 1);
        Key(kFxEditFirstKey);  // closes
    }
}

TEST_F(FxEditPageReverb, DensityAndHoldLeaveTheRightKeyToThePopup)
{
    struct Case {
        int page, n, other;  // other: a dial left of it, whose right key moves on
    } const cases[] = {{0, 5, 4}, {2, 37, 36}};
    int passed = 0;
    CUIActionKeyHandler after(kHMIKeyCursorRight, [&](int) {
        ++passed;
        return false;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        OpenPage(0, 2, c.page);
        Focus(Dial(c.other));
        Key(kHMIKeyCursorRight);
        EXPECT_EQ(Focused(), static_cast<CHMICursor*>(Dial(c.n))) << "the neighbour on the right";
        const int before = passed;
        Key(kHMIKeyCursorRight);
        EXPECT_EQ(Focused(), static_cast<CHMICursor*>(Dial(c.n))) << "the focus stays";
        EXPECT_EQ(passed, before + 1) << "the key went on past the cursor";
    }
}

TEST_F(FxEditPageReverb, GateModeRadiosWriteTheirValue)
{
    OpenPage(0, 2, 2);
    ASSERT_NE(Radio("GATE"), nullptr);
    ASSERT_NE(Radio("DUCKING"), nullptr);
    EXPECT_TRUE(Radio("GATE")->GetImageIndex() != 0);
    Click(Radio("DUCKING"));
    EXPECT_EQ(Value(32), 1);
    EXPECT_TRUE(Radio("DUCKING")->GetImageIndex() != 0);
    EXPECT_FALSE(Radio("GATE")->GetImageIndex() != 0);
    SetValue(32, 0);
    Ticks(2);
    EXPECT_TRUE(Radio("GATE")->GetImageIndex() != 0) << "a write elsewhere moves the selection";
}

TEST_F(FxEditPageReverb, TheUnitsLockRefusesEveryControlWhileTheBoxesShow)
{
    OpenPage(0, 2, 2);
    FxRight(0, false);
    Ticks(2);
    const std::string thre = Labelled(Box(33));
    struct Try {
        const char* what;
        int n;
        std::function<void()> act;
    } const tries[] = {
        {"dial", 33, [&] { Focus(Dial(33)); Turn(1); }},
        {"switch", 31, [&] { Click(Switch(31)); }},
        {"radio", 32, [&] { Click(Radio("DUCKING")); }},
    };
    for (const Try& t : tries) {
        SCOPED_TRACE(t.what);
        subdisptest::ClearSubDisp();
        const int before = Value(t.n);
        t.act();
        EXPECT_EQ(Value(t.n), before) << "refused";
        EXPECT_TRUE(subdisptest::ShowsOperationDenied());
    }
    EXPECT_EQ(Labelled(Box(33)), thre) << "the value box keeps showing";
}

TEST_F(FxEditPageReverb, AnotherUnitOnTheSamePageRebindsWithoutARebuild)
{
    // FX 2 on REVERB+GATE's GATE page too, with other values.
    GetTargetFxServer().Select(1, -1, true);
    Load(Fx(1, kUnitPrmAlgorithm), kFxAlgoReverbGate);
    FxEditPageServer().SelectPage(2, true);
    Load(Fx(1, kUnitPrmValues, 33), 70);
    Load(Fx(1, kUnitPrmValues, 31), 1);
    GetTargetFxServer().Select(0, -1, true);
    OpenPage(0, 2, 2);
    CLCDPanePrmBlkEditFxPrms* block = PageBlock();
    ASSERT_NE(block, nullptr);
    const int builds = block->GetBuildCount();
    const std::string unit0 = Labelled(Box(33));

    Key(kFxEditFirstKey + 1);  // EDIT FX2
    ASSERT_EQ(GetTargetFxServer().GetUnit(), 1);
    EXPECT_EQ(block->GetBuildCount(), builds) << "nothing rebuilt";
    int controls = 0;
    Walk(PageBlock(), [&](CHMIPane* p) {
        auto* holder = dynamic_cast<CHMICtrlHolder*>(p);
        auto* control = holder ? dynamic_cast<CUICtrlPrmSelFx*>(holder->GetControl()) : nullptr;
        if (!control) return;
        ++controls;
        EXPECT_EQ((static_cast<uint32_t>(control->GetRequestedId()) >> 16) & 0xFF, 1u) << ParamOf(p);
    });
    EXPECT_EQ(controls, 13) << "switch, two radios, five dials and five boxes";
    EXPECT_NE(Labelled(Box(33)), unit0) << "FX 2's threshold";
    EXPECT_TRUE(Switch(31)->GetControl()->GetValue());
    Focus(Dial(33));
    Turn(1);
    EXPECT_EQ(Get(Fx(1, kUnitPrmValues, 33)), 71);
    EXPECT_NE(Get(Fx(0, kUnitPrmValues, 33)), 71);
}

TEST_F(FxEditPageReverb, Pictures)
{
    // The focus on the page's first cursor (each unit keeps its cursor).
    OpenPage(0, 1, 0);
    Focus(Dial(0));
    EXPECT_TRUE(MatchesLcd("st_reverb_reverb"));
    OpenPage(0, 1, 1);
    Focus(Switch(15));
    EXPECT_TRUE(MatchesLcd("st_reverb_eq"));
    Focus(Dial(23));  // LO-MID FREQ: the frame round the cell
    EXPECT_TRUE(MatchesLcd("st_reverb_eq_focus"));
    OpenPage(0, 2, 0);
    Focus(Dial(0));
    EXPECT_TRUE(MatchesLcd("reverb_gate_reverb"));
    OpenPage(0, 2, 1);
    Focus(Switch(13));
    EXPECT_TRUE(MatchesLcd("reverb_gate_eq"));
    OpenPage(0, 2, 2);
    Focus(Switch(31));
    EXPECT_TRUE(MatchesLcd("reverb_gate_gate"));
}

}  // namespace
