// The P.SHIFTER x2 page: the layout of both regions, the MODE radios, the
// link that lets region B edit A's parameters, the cursor links, the lock,
// a unit change on the shown page, and the reviewed picture at defaults.
#include <string>
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/screens/fx/pages/FxEditPagePitchShifterX2.h"
#include "console/screens/fx/pages/FxPageTable.h"
#include "console/screens/fx/pages/FxPageTestFixture.h"

using namespace fxpagetest;

namespace {

// Checks a page whose two regions show the same five parameters twice, for strips A and B. Most
// tests open it at its defaults, act on a radio or a dial and read back the stored value along
// with the captions and boxes of both regions, so that a write landing in the wrong region is
// noticed. Values are also loaded behind the page's back, after which some ticks pass before the
// panes are read.
constexpr int kPitchShifterAlgo = kFxAlgoPitchShifterX2;
// Added to a number of A to get B's: MODE is 0 and 5, COARSE 1 and 6, DRY 4 and 9.
constexpr int kPitchShifterSideB = 5;  // B's parameters follow A's five

class PitchShifterPage : public FxPageTest {
protected:
    void Open(int unit = 0) { OpenPage(unit, kPitchShifterAlgo); }
    // The captions of the selected radios of region `side` (0 A, 1 B).
    static std::vector<std::string> Selected(int side)
    {
        std::vector<std::string> on;
        const std::vector<CLCDCrsRadioBlue*> radios = Radios();
        for (size_t i = 3 * side; i < radios.size() && i < 3u * side + 3; ++i)
            if (radios[i]->GetImageIndex() != 0) on.push_back(radios[i]->GetText());
        return on;
    }
    // Both regions use the same captions, so the MODE number, 0 or 5, tells them apart. Null means
    // there is no such radio.
    static CLCDCrsRadioBlue* Radio(int side, const std::string& caption)
    {
        for (CLCDCrsRadioBlue* r : Radios())
            if (caption == r->GetText() && ParamOf(r) == side * kPitchShifterSideB) return r;
        return nullptr;
    }
};

TEST_F(PitchShifterPage, IsTheTablesPageOfAlgorithmTen)
{
    EXPECT_EQ(FxEditBuiltInPageScript(kPitchShifterAlgo, 0), &FxEditPagePitchShifterX2());
    EXPECT_EQ(FxEditBuiltInPageScript(kPitchShifterAlgo, 1), nullptr);
}

// Where each control lies (in the page block) and what it shows at the defaults.
TEST_F(PitchShifterPage, KnobsShowTheirParametersAtTheDefaults)
{
    struct Row {
        int n;
        int x;  // the dial's x; y 52 in its region
        const char* title;
        const char* shown;
    } const rows[] = {
        {1, 284, "COARSE", "0"},
        {2, 344, "FINE", "0"},
        {3, 404, "WET", " 0.0dB"},
        {4, 464, "DRY", " 0.0dB"},
    };
    Open();
    const CHMIPoint block = PageBlock()->GetOrigin();
    for (int side = 0; side < 2; ++side)
        for (const Row& row : rows) {
            const int n = row.n + side * kPitchShifterSideB;
            SCOPED_TRACE(n);
            CLCDCrsDialSP* dial = Dial(n);
            CLCDPaneValueBox* box = Box(n);
            ASSERT_NE(dial, nullptr);
            ASSERT_NE(box, nullptr);
            // Holder (3, 3), region (1, 3) or (1, 117).
            const CHMIPoint at(3 + 1 + row.x, 3 + (side ? 117 : 3) + 52);
            EXPECT_EQ(dial->GetOrigin().x - block.x, at.x);
            EXPECT_EQ(dial->GetOrigin().y - block.y, at.y);
            EXPECT_EQ(box->GetOrigin().x - block.x, at.x - 14);
            EXPECT_EQ(box->GetOrigin().y - block.y, at.y + 30);
            EXPECT_EQ(Title(box), row.title);
            EXPECT_EQ(Shown(box), row.shown);
        }
    EXPECT_EQ(Selected(0), std::vector<std::string>{"POLY MID"});
    EXPECT_EQ(Selected(1), std::vector<std::string>{"POLY MID"});
}

// The radios stand for 2, 3 and 4. A stored 0 or 1 matches none of them, and the region must then
// show no selection instead of keeping the last one.
TEST_F(PitchShifterPage, ModeSelectsOneRadioOrNoneOutsideItsRange)
{
    struct Row {
        int mode;
        std::vector<std::string> selected;
    } const rows[] = {
        {2, {"POLY FAST"}}, {3, {"POLY MID"}}, {4, {"POLY SLOW"}}, {0, {}}, {1, {}},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        Load(Fx(0, kUnitPrmValues, kPitchShifterSideB), row.mode);  // as the console may send it
        Ticks(2);
        EXPECT_EQ(Selected(1), row.selected);
        EXPECT_EQ(Selected(0), std::vector<std::string>{"POLY MID"}) << "A keeps its own";
    }
}

TEST_F(PitchShifterPage, RadiosWriteTheirValueWhenClicked)
{
    Open();
    const struct {
        const char* caption;
        int value;
    } rows[] = {{"POLY SLOW", 4}, {"POLY FAST", 2}, {"POLY MID", 3}};
    // POLY MID comes last because it is the default: clicked first, it would prove nothing, as the
    // value is 3 already.
    for (const auto& row : rows) {
        Click(Radio(0, row.caption));
        EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 0)), row.value) << row.caption;
        EXPECT_EQ(Selected(0), std::vector<std::string>{row.caption});
    }
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, kPitchShifterSideB)), 3) << "B untouched";
}

TEST_F(PitchShifterPage, LinkedRegionBEditsTheAParameters)
{
    Open();
    Write(Fx(0, kFxPrmDualLink), 1);
    Ticks(2);
    Click(Radio(1, "POLY SLOW"));
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 0)), 4) << "B's radio wrote A's MODE";
    EXPECT_EQ(Selected(0), std::vector<std::string>{"POLY SLOW"});
    EXPECT_EQ(Selected(1), std::vector<std::string>{"POLY SLOW"});
    // B's COARSE dial is number 6, but under the link its three detents must arrive in parameter
    // 1, and both boxes must show the result.
    Focus(Dial(kPitchShifterSideB + 1));
    Turn(3);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 1)), 3) << "B's COARSE turned A's";
    EXPECT_EQ(Shown(Box(1)), "3");
    EXPECT_EQ(Shown(Box(kPitchShifterSideB + 1)), "3");

    Write(Fx(0, kFxPrmDualLink), 0);
    Ticks(2);
    for (int k = 1; k <= 4; ++k) {
        // Both values are read after the link is off, so the check holds whatever B's parameters
        // contain at that point. Only the step of -1 in B and the unchanged A matter.
        const int a = Get(Fx(0, kUnitPrmValues, k));
        const int b = Get(Fx(0, kUnitPrmValues, kPitchShifterSideB + k));
        Focus(Dial(kPitchShifterSideB + k));
        Turn(-1);
        EXPECT_EQ(Get(Fx(0, kUnitPrmValues, kPitchShifterSideB + k)), b - 1) << "unlinked, B edits " << 5 + k;
        EXPECT_EQ(Get(Fx(0, kUnitPrmValues, k)), a) << "and A keeps " << k;
    }
    Click(Radio(1, "POLY FAST"));
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, kPitchShifterSideB)), 2);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 0)), 4);
}

TEST_F(PitchShifterPage, RightFromARadioGoesToItsRegionsCoarseAndDryKeepsTheFocus)
{
    Open();
    for (int side = 0; side < 2; ++side)
        for (const char* caption : {"POLY FAST", "POLY MID", "POLY SLOW"}) {
            SCOPED_TRACE(caption);
            Focus(Radio(side, caption));
            Right();
            EXPECT_EQ(Focused(), static_cast<CHMICursor*>(Dial(side * kPitchShifterSideB + 1)));
        }
    Focus(Dial(4));
    Right();
    EXPECT_EQ(Focused(), static_cast<CHMICursor*>(Dial(4))) << "DRY";
    Left();
    EXPECT_EQ(Focused(), static_cast<CHMICursor*>(Dial(3))) << "automatic links elsewhere";
}

TEST_F(PitchShifterPage, WithoutTheRightEveryCursorRefusesAndTheBoxesKeepShowing)
{
    Open();
    FxRight(0, false);
    subdisptest::ClearSubDisp();
    for (int n = 1; n < 10; ++n) {
        // Parameter 5 is B's MODE, which has radios and no dial to turn.
        if (n == kPitchShifterSideB) continue;
        SCOPED_TRACE(n);
        const int before = Get(Fx(0, kUnitPrmValues, n));
        Focus(Dial(n));
        Turn(2);
        EXPECT_EQ(Get(Fx(0, kUnitPrmValues, n)), before);
        EXPECT_TRUE(subdisptest::ShowsOperationDenied());
        // Cleared after each dial, so that the next one has to bring up the message itself.
        subdisptest::ClearSubDisp();
    }
    Click(Radio(0, "POLY SLOW"));
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 0)), 3);
    EXPECT_TRUE(subdisptest::ShowsOperationDenied());
    EXPECT_EQ(Shown(Box(3)), " 0.0dB") << "the boxes still show";
    EXPECT_EQ(Title(Box(3)), "WET");
    // Giving the right back while the page stays open must be enough for the dials to work again.
    FxRight(0, true);
    Focus(Dial(1));
    Turn(2);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 1)), 2);
}

TEST_F(PitchShifterPage, AnotherUnitOnTheSamePageRebindsEveryControl)
{
    LoadAlgorithm(1, kPitchShifterAlgo);
    // Gives unit 1 values that differ from unit 0's defaults, so a pane still bound to the old
    // unit would show up. The remainder picks out both COARSE parameters: 1 becomes -1 and 6
    // becomes -6, while the others take their own number.
    for (int n = 1; n < 10; ++n)
        if (n != kPitchShifterSideB) Load(Fx(1, kUnitPrmValues, n), n % 5 == 1 ? -n : n);  // COARSE -1, -6
    Load(Fx(1, kUnitPrmValues, 0), 2);
    Open(0);
    const int builds = PageBlock()->GetBuildCount();
    GetTargetFxServer().Select(1, -1, false);
    Ticks(3);
    EXPECT_EQ(PageBlock()->GetBuildCount(), builds) << "no rebuild";
    int controls = 0;
    Walk(PageBlock(), [&](CHMIPane* p) {
        auto* holder = dynamic_cast<CHMICtrlHolder*>(p);
        auto* control = holder ? dynamic_cast<CUICtrlPrmSelFx*>(holder->GetControl()) : nullptr;
        if (!control) return;
        ++controls;
        EXPECT_EQ(control->GetRef().GetId(), Fx(1, kUnitPrmValues, ParamOf(p))) << ParamOf(p);
    });
    // Each region has three radios, four dials and four boxes, so 22 controls in all. The count
    // also makes sure that the walk above did not pass by finding nothing.
    EXPECT_EQ(controls, 2 * (3 + 4 * 2));
    EXPECT_EQ(Shown(Box(1)), "-1");
    EXPECT_EQ(Shown(Box(kPitchShifterSideB + 1)), "-6");
    EXPECT_EQ(Selected(0), std::vector<std::string>{"POLY FAST"});
    Focus(Dial(2));
    Turn(1);
    // Parameter 2 was loaded with 2 in unit 1, so one detent gives 3, while unit 0 keeps its
    // default of 0.
    EXPECT_EQ(Get(Fx(1, kUnitPrmValues, 2)), 3) << "the turn edits unit 1";
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 2)), 0);
}

TEST_F(PitchShifterPage, Picture)
{
    Open();
    // The focus belongs to the picture, so it is set to COARSE of region A first.
    Focus(Dial(1));
    EXPECT_TRUE(MatchesLcd("pitch_shifter_x2"));
}

}  // namespace
