// The Tapella page in FX EDIT: the sixteen controls bound to the right
// parameters, the neighbours around the mode selector, the pan windows'
// texts, the sub-display of the direct-level knob, the mode selector's
// wrap, the effect lock's refusal, and the reviewed picture.
#include <string>
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxPageFixture.h"
#include "console/screens/fx/vintage/VFxPageTapella.h"

using namespace vfxpagetest;

namespace {

constexpr int kPageTestTapella = kFxAlgoTapella;
constexpr int kTapellaControlCount = 16;

// The base class's SetUp loads the algorithm into FX 1 before each test body, so a test may load
// parameter values either before or after it opens the page.
class VFxPageTapellaTest : public VFxPageTest {
protected:
    VFxPageTapellaTest() : VFxPageTest(kPageTestTapella) {}
    // Hides the base's template of the same name, hence the qualified call. A failed ASSERT in
    // there ends only the helper, not the calling test.
    void Open() { VFxPageTest::Open<CVFxTapellaPaneBg>(); }
    // A value window is focused through the cursor it holds, whereas the dials are cursors
    // themselves and are passed to Focus directly.
    static CHMICursor* CursorOf(CHMIPane* pane) { return pane->GetCursor(); }
};

TEST_F(VFxPageTapellaTest, ControlsEditTheirParametersOfTheEditedUnit)
{
    Open();
    const std::vector<CHMIPaneCtrlHolder*> controls = Controls();
    // Has to stop the test on a mismatch, as the loop below indexes both the controls and the
    // names up to this count.
    ASSERT_EQ(static_cast<int>(controls.size()), kTapellaControlCount);
    // Script order, by the algorithm's own names.
    const char* const names[] = {"SW",      "REV ST",    "DIR VOL",  "MODE",    "BASS",   "TREBLE",
                                 "REV VOL", "REPEAT",    "INTENSITY", "ECHO VOL", "PAN HS", "PAN HM",
                                 "PAN HL",  "TAPE DST", "WF RATE",  "WF DEPTH"};
    for (int i = 0; i < kTapellaControlCount; ++i) {
        const PrmId id = Bound(controls[i]);
        // Bits 8 to 15 of the id carry the parameter number. Rebuilding the whole id from it makes
        // a control on another unit or field fail too.
        const int n = (id >> 8) & 0xFF;
        ASSERT_EQ(id, Fx(0, kUnitPrmValues, n)) << i;
        const SFxPrmDesc* desc = GetFxAlgoPrmDesc(kPageTestTapella, n, 0);
        ASSERT_NE(desc, nullptr);
        // Position and parameter number differ, so the name is compared: DIR VOL stands third in
        // the script but is parameter 8.
        EXPECT_STREQ(desc->mName, names[i]) << "control " << i;
        EXPECT_EQ(controls[i]->GetControl()->GetLock(), &gFxCtrlLocks->selFx) << names[i];
    }
    // Another unit edited: every control follows it.
    Load(Fx(2, kUnitPrmAlgorithm), kPageTestTapella);
    // The algorithm is loaded into unit 2 first, so the unit selected here has the same page to
    // show.
    GetTargetFxServer().Select(2, -1, false);
    Ticks(3);
    // The page is walked again instead of relying on the panes collected before the switch. Bits
    // 16 to 23 of the id hold the unit, counted from 0.
    for (CHMIPaneCtrlHolder* c : Controls()) EXPECT_EQ((Bound(c) >> 16) & 0xFF, 2u);
}

TEST_F(VFxPageTapellaTest, NeighboursLeadToTheModeSelectorOrNowhere)
{
    Open();
    auto* direct = Nth<CVFxTapellaCrsDialDS>(0);
    // Nth counts from 0 among panes of the one type: DIR VOL, BASS, TREBLE, REV VOL, then REPEAT
    // as 4. The selector between them is of another type.
    auto* repeat = Nth<CVFxTapellaCrsDialDS>(4);
    auto* selector = Nth<CVFxTapellaCrsDialMS>(0);
    auto* shortPan = Nth<CVFxCrsValueBoxVFD3>(0);
    auto* depth = Nth<CVFxCrsValueBoxVFD3>(5);
    ASSERT_TRUE(direct && repeat && selector && shortPan && depth);
    ASSERT_EQ(selector->GetControl()->GetId(), 1);
    struct Case {
        const char* from;
        CHMICursor* cursor;
        int key;
        // A row that lands on its own starting cursor is a dead end: the key must leave the focus
        // where it was.
        CHMICursor* lands;
    } const cases[] = {
        {"DIRECT right", direct, kHMIKeyCursorRight, selector},
        {"REPEAT RATE left", repeat, kHMIKeyCursorLeft, selector},
        {"SHORT left", CursorOf(shortPan), kHMIKeyCursorLeft, CursorOf(shortPan)},
        {"DEPTH right", CursorOf(depth), kHMIKeyCursorRight, CursorOf(depth)},
    };
    for (const Case& c : cases) {
        Focus(c.cursor);
        Key(c.key);
        EXPECT_EQ(Focused(), c.lands) << c.from;
    }
}

TEST_F(VFxPageTapellaTest, PanWindowsShowTheSideAndItsAmount)
{
    Open();
    auto* pan = Nth<CVFxCrsValueBoxVFD3>(0);
    ASSERT_NE(pan, nullptr);
    struct Case {
        int value;
        const char* cells;
    } const cases[] = {{1, "L63"}, {127, "R63"}, {64, "  C"}, {40, "L24"}, {70, " R6"}};
    for (const Case& c : cases) {
        Load(Fx(0, kUnitPrmValues, 9), c.value);
        Ticks(2);
        EXPECT_EQ(vfxvintagetest::VfdShown(*pan), c.cells) << "PAN HS " << c.value;
    }
}

TEST_F(VFxPageTapellaTest, FocusingDirectShowsItsNameAndValueOnTheSubDisplay)
{
    Load(Fx(0, kUnitPrmValues, 8), 73);
    // The reference is drawn and cleared before the page opens, so its pixels cannot be mistaken
    // for what focusing the knob draws.
    CLCDSubDispPrmDraw("DIRECT", nullptr, nullptr).Show(73);
    const std::vector<uint8_t> expected = subdisptest::PrmLayerPixels();
    subdisptest::ClearSubDisp();
    Open();
    Focus(Nth<CVFxTapellaCrsDialDS>(0));
    EXPECT_NE(GetLCDSubDispManager()->GetPrmLayer().GetMode(), 0);
    EXPECT_EQ(subdisptest::PrmLayerPixels(), expected);
    // The encoder steps through the normal stepper (10 a click with Shift).
    EXPECT_EQ(Nth<CVFxTapellaCrsDialDS>(0)->GetControl()->GetStepper(), &gUICtrl->normal[1]);
    Key(kHMIKeyStepUp);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 8)), 74);
    CLCDSubDispPrmDraw("DIRECT", nullptr, nullptr).Show(74);
    const std::vector<uint8_t> stepped = subdisptest::PrmLayerPixels();
    // The layer now holds the reference drawn for 74, so the knob goes down to 73 and back up to
    // 74 before the comparison.
    Key(kHMIKeyStepDown);
    Key(kHMIKeyStepUp);
    EXPECT_EQ(subdisptest::PrmLayerPixels(), stepped) << "the new value shown";
}

TEST_F(VFxPageTapellaTest, ModeSelectorTurnsPastElevenToZero)
{
    Load(Fx(0, kUnitPrmValues, 1), 11);
    Open();
    auto* selector = Nth<CVFxTapellaCrsDialMS>(0);
    ASSERT_NE(selector, nullptr);
    // The knob has two frames per mode, so mode 11 shows frame 22 and the wrap to mode 0 shows
    // frame 0.
    EXPECT_EQ(selector->GetKnobIndex(), 22);
    Focus(selector);
    Key(kHMIKeyStepUp);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 1)), 0);
    EXPECT_EQ(selector->GetKnobIndex(), 0);
}

TEST_F(VFxPageTapellaTest, WithoutTheRightEveryControlRefuses)
{
    Open();
    SetUser(UserPrmId(kUserPrmFxAccess, 0), 0);
    const std::vector<CHMIPaneCtrlHolder*> controls = Controls();
    ASSERT_EQ(static_cast<int>(controls.size()), kTapellaControlCount);
    for (CHMIPaneCtrlHolder* c : controls) {
        const PrmId id = Bound(c);
        const int before = Get(id);
        Focus(CursorOf(c));
        // The encoder, the enter key and the LCD mouse, each refused.
        for (int way = 0; way < 3; ++way) {
            // Cleared before each way, so a message left by an earlier refusal cannot count for
            // this one.
            subdisptest::ClearSubDisp();
            if (way == 0) Key(kHMIKeyStepUp);
            if (way == 1) Key(kHMIKeyEnter);
            if (way == 2) Click(c);
            EXPECT_EQ(Get(id), before) << std::hex << id << " way " << way;
            if (way == 0) {
                // An unchanged value alone could also mean a parameter already at the end of its
                // range; the message shows that the step was refused.
                EXPECT_TRUE(subdisptest::ShowsOperationDenied()) << std::hex << id;
            }
        }
    }
}

TEST_F(VFxPageTapellaTest, LooksLikeTheTapeEcho)
{
    // Pairs of parameter and value. The three pans are set to 1, 64 and 127, so the picture holds
    // L63, C and R63 together.
    const int values[][2] = {{0, 1}, {1, 4}, {2, 35}, {3, 60}, {4, 50}, {5, 70}, {6, 80}, {7, 20},
                             {8, 100}, {9, 1}, {10, 64}, {11, 127}, {12, 30}, {13, 55}, {14, 9}, {15, 0}};
    for (const auto& v : values) Load(Fx(0, kUnitPrmValues, v[0]), v[1]);
    Open();
    Focus(Nth<CVFxTapellaCrsDialDS>(0));
    EXPECT_TRUE(MatchesLcd("tapella_page"));
}

}  // namespace
