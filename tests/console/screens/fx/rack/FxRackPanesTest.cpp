// The effect info, unit labels, meters, coloured buttons and the
// selected-effect and selected-GEQ strips, with their reviewed pictures.
#include <string>

#include "console/hmi/input/HMIKey.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/library/FxLibList.h"
#include "console/screens/fx/rack/FxRackPanes.h"
#include "console/screens/fx/rack/FxSourceButtons.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "support/GraphTestSupport.h"

using namespace vfxtest;

namespace {

constexpr int kInk = 10;  // the info's text and sketch colour

// Fixture for the strip and rack pane tests: the helpers open the strip, name a unit, or draw one
// info pane off screen, so a test can check ink by area as well as compare whole pictures.
class FxRackPanesTest : public VFxTest {
protected:
    ::testing::AssertionResult MatchesLcd(const std::string& name) override
    {
        return ConsoleTaskTest::MatchesLcd("screens/vfx/" + name);
    }
    // The painted background and the pane holding the strip's controls sit at the same point, (0,
    // 40), because the strip is laid out relative to its row. Move one without the other and the
    // controls no longer line up with the picture.
    void OpenSelFxStrip()
    {
        OpenPopup([](CHMIScriptBuilder& b) {
            b.Add<CHMIPaneScript>(HMIPt(0, 40), FxRowBackground());
            b.Add<CHMIPane>(HMIPt(0, 40)).Children([](CHMIScriptBuilder& s) { AddSelFxStrip(s); });
        });
    }
    // Writes exactly 12 characters. The pointer stops on the terminator, so a short name is filled
    // with spaces ("HALL" gives 4 letters and 8 spaces) and characters past the twelfth are
    // dropped. This also clears what a longer earlier name left behind.
    void Name(int unit, const char* name)
    {
        for (int i = 0; i < 12; ++i) Write(Fx(unit, kUnitPrmName, i), *name ? *name++ : ' ');
    }
    // The info pane's ink in three bands: name, sketch, algorithm.
    struct Ink {
        bool name, sketch, algorithm;
    };
    // Draws the pane by a direct call to DrawSelf on a canvas of its own, so the result does not
    // depend on what else is on the LCD. A band has ink as soon as one pixel in it has the colour
    // kInk. Other colours, such as the pane's background, do not count.
    static Ink InkOf(CLCDPaneRackFxInfo* info)
    {
        graphtest::LcdCanvas canvas;
        info->DrawSelf(canvas.port);
        auto any = [&](const CHMIRect& r) {
            for (const auto& row : graphtest::Indexes(canvas.device, r))
                for (int v : row)
                    if (v == kInk) return true;
            return false;
        };
        // The bands are given in the canvas's coordinates and leave small gaps (21 to 23 and 53 to
        // 56), so ink is credited to one band at most. They must move with the pane's layout.
        return Ink{any(CHMIRect(0, 0, 109, 21)), any(CHMIRect(0, 23, 109, 53)), any(CHMIRect(0, 56, 109, 71))};
    }
};

// Runs one info pane through algorithm values inside and outside the range, then through a name
// change, and last without the scene store.
TEST_F(FxRackPanesTest, InfoShowsNameSketchAndAlgorithm)
{
    GetTargetFxServer().Select(2, 0, true);
    OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsRackFxInfo>(HMIPt(20, 20), HMICtrl<CUICtrlPrmFxDummy>(Fx(2, kUnitPrmAlgorithm)));
    });
    auto* info = Nth<CLCDCrsRackFxInfo>(0);
    ASSERT_NE(info, nullptr);
    struct Case {
        int algorithm;
        bool raw;  // from a file or the console: past the parameter's range
        Ink ink;
    } const cases[] = {
        {-1, false, {true, false, false}},  // "NONE"
        {0, false, {true, true, true}},
        {3, false, {true, true, true}},
        {12, false, {true, true, true}},
        {25, true, {true, true, false}},  // no algorithm name: an empty line
    };
    for (const Case& c : cases) {
        if (c.raw) {
            // Value 25 is written through a resolved handle, straight into the store, to get a
            // number past the range in. The check of the control's value further down would fail
            // if it had been limited on the way.
            SPrmHandle h;
            ASSERT_TRUE(gCurSceneRW->Resolve(Fx(2, kUnitPrmAlgorithm), &h));
            gCurSceneRW->WriteValue(&h, c.algorithm);
        } else {
            Write(Fx(2, kUnitPrmAlgorithm), c.algorithm);
        }
        Ticks(2);
        // Makes sure the control has taken the new value before the ink is judged; otherwise a
        // picture of the previous algorithm could pass.
        ASSERT_EQ(info->GetControl()->GetValue(), c.algorithm);
        const Ink ink = InkOf(info);
        EXPECT_EQ(ink.name, c.ink.name) << c.algorithm;
        EXPECT_EQ(ink.sketch, c.ink.sketch) << c.algorithm;
        EXPECT_EQ(ink.algorithm, c.ink.algorithm) << c.algorithm;
    }
    Name(2, "HALL");
    Ticks(2);
    // The shown name keeps its padding, so the expected text is the full 12 characters.
    EXPECT_STREQ(info->GetShownName(), "HALL        ") << "the name listener follows the unit's name";
    // Without a current-scene store the name cannot be read: the sketch only.
    Write(Fx(2, kUnitPrmAlgorithm), kFxAlgoDelayX2);
    // The algorithm has to reach the pane while the store is still there. After the pointer is set
    // to null no more ticks run, and InkOf draws the pane directly. ScopedGlobal puts the store
    // back when the test ends.
    Ticks(2);
    test::ScopedGlobal<CCurSceneRW*> noStore(gCurSceneRW, nullptr);
    const Ink ink = InkOf(info);
    EXPECT_FALSE(ink.name);
    EXPECT_TRUE(ink.sketch);
    EXPECT_FALSE(ink.algorithm);
}

// For the effects, a meter's index is its base plus two per unit: with unit 2 the four meters read
// 183, 184, 175 and 176. The units go 2, 0, 3, so the meters have to follow both downward and
// upward.
TEST_F(FxRackPanesTest, StripMetersFollowTheEditedEffect)
{
    OpenSelFxStrip();
    const int bases[4] = {179, 180, 171, 172};
    for (int unit : {2, 0, 3}) {
        GetTargetFxServer().Select(unit, 0, false);
        Ticks(2);
        for (int i = 0; i < 4; ++i) {
            auto* meter = Nth<CLCDPaneLvMeterVSFSelFx>(i);
            ASSERT_NE(meter, nullptr) << i;
            EXPECT_EQ(meter->GetMeterIndex(), bases[i] + 2 * unit) << "FX " << unit + 1 << " meter " << i;
        }
    }
    GetTargetGeqServer().Select(2, true);
    OpenPopup([](CHMIScriptBuilder& b) { AddSelGeqStrip(b); });
    // The GEQ meters step by one per unit, from 163 and 167: unit 2 gives 165 and 169, unit 0
    // gives 163 and 167. The second pair is read with no tick after the selection, so the index
    // must be current as soon as the unit changes.
    EXPECT_EQ(Nth<CLCDPaneLvMeterVSFSelGeq>(0)->GetMeterIndex(), 165);
    EXPECT_EQ(Nth<CLCDPaneLvMeterVSFSelGeq>(1)->GetMeterIndex(), 169);
    GetTargetGeqServer().Select(0, false);
    EXPECT_EQ(Nth<CLCDPaneLvMeterVSFSelGeq>(0)->GetMeterIndex(), 163);
    EXPECT_EQ(Nth<CLCDPaneLvMeterVSFSelGeq>(1)->GetMeterIndex(), 167);
}

// Compares two kinds of button: those of the strip change the side without telling listeners,
// while those of the rack choose a unit and do tell them.
TEST_F(FxRackPanesTest, FocusSelectsTheButtonsUnit)
{
    // Side 0 is chosen first, so the later checks for side 1 and side -1 can pass only if the
    // focus really changed it.
    GetTargetFxServer().Select(3, 0, true);
    OpenSelFxStrip();
    // Created after the strip is open, so selections made while it opens are not counted.
    CountingFxListener listener;
    // The strip's bypass R: the side of the edited effect, quietly.
    Focus(Nth<CLCDCrsColorBtnXwBFEditFx>(2));
    EXPECT_EQ(GetTargetFxServer().GetUnit(), 3);
    EXPECT_EQ(GetTargetFxServer().GetSub(), 1);
    EXPECT_EQ(listener.calls, 0);
    // The strip's info: no side.
    Focus(Nth<CLCDCrsRackSelFxInfo>(0));
    EXPECT_EQ(GetTargetFxServer().GetSub(), -1);
    EXPECT_EQ(listener.calls, 0);
    CloseAll();
    // The rack's FX 2 bypass R: FX 2, side R, listeners told.
    OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsColorBtnXwBFRackFx>(HMIPt(20, 20), HMICtrl<CUICtrlPrmFx>(Fx(1, kFxPrmHalfSw, 1)), "R", 2,
                                         HMISz(42, 22));
        b.Add<CLCDCrsColorBtnXwBFRackGeq>(HMIPt(80, 20), HMICtrl<CUICtrlPrmGeq>(Geq(3, kGeqPrmSw)), "BYPASS", 2,
                                          HMISz(62, 35));
    });
    Focus(Nth<CLCDCrsColorBtnXwBFRackFx>(0));
    EXPECT_EQ(GetTargetFxServer().GetUnit(), 1);
    EXPECT_EQ(GetTargetFxServer().GetSub(), 1);
    // One call in total, counted since before the rack popup opened. Focus taken during opening
    // and the Focus call above must not add up to two notices.
    EXPECT_EQ(listener.calls, 1);
    Focus(Nth<CLCDCrsColorBtnXwBFRackGeq>(0));
    EXPECT_EQ(GetTargetGeqServer().GetUnit(), 3);
}

// The second pane is focused before the first, so each check needs a real change of the selected
// effect and cannot pass on the state left by opening the popup.
TEST_F(FxRackPanesTest, InfoFocusSelectsItsEffect)
{
    OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsRackFxInfo>(HMIPt(20, 20), HMICtrl<CUICtrlPrmFxDummy>(Fx(0, kUnitPrmAlgorithm)));
        b.Add<CLCDCrsRackFxInfo>(HMIPt(200, 20), HMICtrl<CUICtrlPrmFxDummy>(Fx(2, kUnitPrmAlgorithm)));
    });
    Focus(Nth<CLCDCrsRackFxInfo>(1));
    EXPECT_EQ(GetTargetFxServer().GetUnit(), 2);
    Focus(Nth<CLCDCrsRackFxInfo>(0));
    EXPECT_EQ(GetTargetFxServer().GetUnit(), 0);
}

// ENTER on the info opens the effect library for the unit the focus selected.
TEST_F(FxRackPanesTest, EnterOnInfoOpensTheEffectLibrary)
{
    OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CLCDCrsRackFxInfo>(HMIPt(20, 20), HMICtrl<CUICtrlPrmFxDummy>(Fx(0, kUnitPrmAlgorithm)));
        b.Add<CLCDCrsRackFxInfo>(HMIPt(200, 20), HMICtrl<CUICtrlPrmFxDummy>(Fx(2, kUnitPrmAlgorithm)));
    });
    // Looks through the whole window list by type instead of taking the front window, because here
    // the library opens behind the test's popup.
    auto library = [] {
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows())
            if (dynamic_cast<CLCDWinPopupFxLib*>(w)) return true;
        return false;
    };
    Focus(Nth<CLCDCrsRackFxInfo>(1));
    // Focus alone must not open the library; without this check the one after ENTER would prove
    // little.
    EXPECT_FALSE(library());
    Key(kHMIKeyEnter);
    EXPECT_EQ(GetTargetFxServer().GetUnit(), 2);
    // The test's rack is a popup in front of the library's layer; on the
    // effects screen the library opens in front.
    EXPECT_TRUE(library()) << "the effect library opened";
}

// One picture per algorithm kind, all on FX 2 with the same name and patching, so the pictures
// differ by what the algorithm changes.
TEST_F(FxRackPanesTest, SelectedEffectStripPictures)
{
    Name(1, "ROOM 2");
    // By the source numbering, 36 is AUX3 INS and 42 is AUX1 OUT. The left side is thus an insert
    // and the right side is fed by an AUX output, which gives the strip a destination for the
    // right return.
    Write(Fx(1, kUnitPrmInsertPosition, 0), 36);
    Write(Fx(1, kUnitPrmInsertPosition, 1), 42);
    // Patches that right return, source 109, to CH5, so its destination has a channel to show.
    Write(ScenePrmId::Make(kPrmBlockInPb, 4, 0, kPbPrmSource), FxReturnSource(1, 1));
    GetTargetFxServer().Select(1, 0, true);
    OpenSelFxStrip();
    struct Case {
        int algorithm;
        const char* picture;
    } const cases[] = {{2, "sel_fx_strip_kind0"},
                       {6, "sel_fx_strip_kind1"},
                       {3, "sel_fx_strip_kind2"},
                       {0, "sel_fx_strip_kind3"}};
    for (const Case& c : cases) {
        Write(Fx(1, kUnitPrmAlgorithm), c.algorithm);
        Ticks(2);
        // The row's position in the table must equal the algorithm's kind: 2, 6, 3 and 0 stand for
        // kinds 0 to 3. Keep that order when editing the table, or the picture names no longer
        // match.
        ASSERT_EQ(GetFxAlgoKind(c.algorithm), static_cast<int>(&c - cases));
        EXPECT_TRUE(MatchesLcd(c.picture));
    }
}

TEST_F(FxRackPanesTest, SelectedGeqStripPicture)
{
    Write(Geq(2, kUnitPrmInsertPosition), 50);
    // Makes a repeating ramp: band 0 gets -90, band 3 gets 0, band 6 gets 90, and band 7 starts
    // again at -90. The 31 band values begin at element 2, hence the offset.
    for (int band = 0; band < 31; ++band) Write(Geq(2, kUnitPrmValues, band + 2), (band % 7 - 3) * 30);
    GetTargetGeqServer().Select(2, true);
    OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CHMIPaneScript>(HMIPt(0, 40), SelGeqStripBackground());
        b.Add<CHMIPane>(HMIPt(0, 40)).Children([](CHMIScriptBuilder& s) { AddSelGeqStrip(s); });
    });
    EXPECT_TRUE(MatchesLcd("sel_geq_strip"));
}

// Each label is drawn at the origin of its row's background, so a row's two entries must move
// together. The labels use different unit numbers (0, 1 and 3), so a painter that ignores its
// argument would show in the picture.
TEST_F(FxRackPanesTest, RowBackgroundPictures)
{
    OpenPopup(
        [](CHMIScriptBuilder& b) {
        b.Add<CHMIPaneScript>(HMIPt(0, 0), FxRowBackground());
        b.Add<CHMIPaneGen>(HMIPt(0, 0), &DrawFxUnitLabel, 0);
        b.Add<CHMIPaneScript>(HMIPt(0, 92), GeqRowBackground());
        b.Add<CHMIPaneGen>(HMIPt(0, 92), &DrawGeqUnitLabel, 1);
        b.Add<CHMIPaneScript>(HMIPt(0, 184), ExtFxRowBackground());
        b.Add<CHMIPaneGen>(HMIPt(0, 184), &DrawExtFxUnitLabel, 3);
        },
        400);
    EXPECT_TRUE(MatchesLcd("row_backgrounds"));
}

}  // namespace
