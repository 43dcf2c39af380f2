// The vintage panel controls: the knob frame each dial shows for a value,
// the endless mode selector, the Dimmo buttons' lit mask and press, the
// Dextal legend's place, the DS dials' sub-display hand-over, and the
// controls worked through the key manager, the encoder and the LCD mouse.
#include <cstdint>

#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "support/CaseName.h"

using namespace vfxtest;

namespace {

// The fixture loads this algorithm into FX 1 before each test, and the parameter numbers and
// ranges below hold only while it is there.
constexpr int kCtrlTestTapella = kFxAlgoTapella;
// Tapella's parameters: SW (0..1), MODE (0..11), DIR VOL and BASS (0..100).
constexpr int kCtrlTestSw = 0;
// The number is used in two ways that must agree: as the sub index in Fx(0, kUnitPrmValues, n)
// when a test loads or reads the scene, and as the selector given to Bind when a control is built.
constexpr int kCtrlTestMode = 1;
constexpr int kCtrlTestBass = 4;
constexpr int kCtrlTestDirVol = 8;

// A plain function, because the cursor frame entry takes its address. The drawer is built without
// a name here; the name stands in the script entry beside it.
CLCDSubDispPrmDraw* NewVFxTestDrawer() { return new CLCDSubDispPrmDraw; }

// Controls get their value in one of two ways. FxValue with Bind ties a control to a parameter of
// the selected FX unit, so changes go through the scene and Load or Get sees them. Byte ties it to
// a variable of the test, which can be set directly and read back without the scene.
class VFxControlsTest : public VFxTest {
protected:
    void SetUp() override
    {
        // Must come first: it brings up the console task, builds the locks that Bind points to and
        // selects FX 1, the unit the next line loads.
        VFxTest::SetUp();
        Load(Fx(0, kUnitPrmAlgorithm), kCtrlTestTapella);
        subdisptest::ClearSubDisp();
    }
    // A control on parameter n of the edited unit.
    static SHMICtrlFields FxValue() { return HMICtrl<CUICtrlPrmSelFx>(static_cast<PrmId>(kUnitPrmValues)); }
    // Call this straight after adding a control made with FxValue. FxValue names only the base of
    // the unit's values; the selector added here picks parameter n.
    static void Bind(CHMIScriptBuilder& b, int n)
    {
        b.Add<CtrlPrmSelector>(n);
        // The control is given the address of the shared lock, so the popup has to go before the
        // locks do. The base TearDown keeps that order by closing all popups before it destroys
        // them.
        if (gFxCtrlLocks) b.Add<CtrlLock>(&gFxCtrlLocks->selFx);
    }
    // A control on a byte of the test.
    static SHMICtrlFields Byte(int8_t* variable, int min, int max)
    {
        // The control works on the variable itself, so a test that changes it sees the new state
        // at the next query, with no notification.
        return HMICtrl<CHMICtrlChar>(variable, min, max);
    }

    int8_t byte = 0;
};

// ---- dials

TEST_F(VFxControlsTest, ModeSelectorWrapsRoundItsTwelveModes)
{
    // Starting on the last mode makes the very next click cross the end of the range.
    Load(Fx(0, kUnitPrmValues, kCtrlTestMode), 11);
    OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CVFxTapellaCrsDialMS>(HMIPt(20, 20), FxValue());
        Bind(b, kCtrlTestMode);
    });
    auto* dial = Nth<CVFxTapellaCrsDialMS>(0);
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->GetKnobIndex(), 22);
    // Keys go to the focused cursor, so the dial needs the focus before the encoder can turn it.
    Focus(dial);
    Key(kHMIKeyStepUp);  // the encoder, one click
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, kCtrlTestMode)), 0) << "one step past MODE 11";
    EXPECT_EQ(dial->GetKnobIndex(), 0);
    Key(kHMIKeyStepDown);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, kCtrlTestMode)), 11) << "one step back from MODE 0";
    for (int mode = 0; mode <= 11; ++mode) {
        // Each mode advances the knob by two frames, so modes 0 to 11 use the even frames 0 to 22.
        Load(Fx(0, kUnitPrmValues, kCtrlTestMode), mode);
        EXPECT_EQ(dial->GetKnobIndex(), 2 * mode) << "MODE " << mode;
    }
}

// The position is reduced by whole spans of hi - lo + 1 values. In 0..11 the span is 12, so 25
// becomes 1 and -13 becomes 11; in 2..22 it is 21, so 23 becomes 2. With lo = hi + 1 the span is 0
// and there is nothing to divide by, so the position comes back as it was. INT32_MAX leaves 7.
TEST(VFxWrapStep, LandsInsideTheRange)
{
    struct Case {
        int position, lo, hi, expected;
    } const cases[] = {
        {12, 0, 11, 0},  {-1, 0, 11, 11}, {5, 0, 11, 5},   {25, 0, 11, 1}, {-13, 0, 11, 11},
        {23, 2, 22, 2},  {1, 2, 22, 22},  {7, 7, 7, 7},    {9, 7, 7, 7},
        {9, 8, 7, 9},  // lo = hi + 1: untouched
        {9, 8, 3, 9},  // an upside-down range: untouched
        {INT32_MAX, 0, 11, INT32_MAX % 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VFxWrapStep(c.position, CHMIRange{c.lo, c.hi}), c.expected)
            << c.position << " in " << c.lo << ".." << c.hi;
}

TEST_F(VFxControlsTest, DialsShowTheKnobFrameOfTheirValue)
{
    // The Tapella and Retra dials share one parameter, so a single Load moves both. The EM dial
    // runs on the byte, whose range of -5..20 lets the test reach values beyond the five that have
    // frames of their own.
    OpenPopup([&](CHMIScriptBuilder& b) {
        b.Add<CVFxSweepoCrsDialEM>(HMIPt(20, 20), Byte(&byte, -5, 20));
        b.Add<CVFxTapellaCrsDial>(HMIPt(100, 20), FxValue());
        Bind(b, kCtrlTestBass);
        b.Add<CVFxCrsDialRetra>(HMIPt(200, 20), FxValue());
        Bind(b, kCtrlTestBass);
    });
    auto* em = Nth<CVFxSweepoCrsDialEM>(0);
    auto* tapella = Nth<CVFxTapellaCrsDial>(0);
    // Nth matches by dynamic_cast, so an object of a derived class counts too. The EM dial is also
    // a CVFxCrsDialRetra and takes index 0.
    auto* retra = Nth<CVFxCrsDialRetra>(1);  // the first is the EM dial
    ASSERT_TRUE(em && tapella && retra);
    struct EmCase {
        int value, frame;
    } const emCases[] = {{0, 2}, {1, 4}, {2, 6}, {3, 8}, {4, 10}, {-1, 10}, {17, 10}};
    // Values 0 to 4 give frame 2 + 2 * value, so 3 gives 8. The values outside that span, -1 as
    // well as 17, show frame 10, the same as 4.
    for (const EmCase& c : emCases) {
        byte = static_cast<int8_t>(c.value);
        EXPECT_EQ(em->GetKnobIndex(), c.frame) << "EM at " << c.value;
    }
    // Each group of six knob frames has its place over the face.
    struct KnobCase {
        int frame;
        CHMIPoint tapellaAt, retraAt;
    } const knobCases[] = {
        {0, {6, 27}, {6, 24}},  {5, {6, 27}, {6, 24}},   {6, {6, 6}, {6, 7}},     {11, {6, 6}, {6, 7}},
        {12, {27, 6}, {23, 7}}, {17, {27, 6}, {23, 7}}, {18, {27, 27}, {23, 24}}, {23, {27, 27}, {23, 24}},
    };
    // Both ends of each group are checked, so a boundary off by one shows up: frame 5 still has
    // the place of frame 0, while frame 6 has the next one.
    for (const KnobCase& c : knobCases) {
        EXPECT_EQ(tapella->GetPointerPos(c.frame), c.tapellaAt) << c.frame;
        EXPECT_EQ(retra->GetPointerPos(c.frame), c.retraAt) << c.frame;
    }
    // Over 0..100 the knob takes frames 2..22.
    for (const int value : {0, 50, 100}) {
        Load(Fx(0, kUnitPrmValues, kCtrlTestBass), value);
        // Five steps of the value make one frame: 0 gives 2, 50 gives 12 and 100 gives 22.
        EXPECT_EQ(tapella->GetKnobIndex(), 2 + value / 5) << value;
        EXPECT_EQ(retra->GetKnobIndex(), 2 + value / 5) << value;
    }
    EXPECT_EQ(tapella->GetSize(), CHMIPoint(56, 56));
    EXPECT_EQ(retra->GetSize(), CHMIPoint(54, 51));
}

// ---- DS dials and the sub-display

class VFxDialHandOverTest : public VFxControlsTest {
protected:
    // The three controls stand side by side, so cursor right visits them in order. The first two
    // carry a drawer for the sub-display; the switch has none and serves as the place to leave the
    // dials for.
    void OpenDials()
    {
        // The two dials get different values as well as different names, so their sub-display
        // pictures can be told apart.
        Load(Fx(0, kUnitPrmValues, kCtrlTestDirVol), 37);
        Load(Fx(0, kUnitPrmValues, kCtrlTestBass), 81);
        OpenPopup([](CHMIScriptBuilder& b) {
            b.Add<CVFxTapellaCrsDialDS>(HMIPt(20, 20), FxValue());
            Bind(b, kCtrlTestDirVol);
            b.Add<CursorFramePrmDraw>(&NewVFxTestDrawer, "DIRECT", nullptr);
            b.Add<CVFxCrsDialRetraDS>(HMIPt(100, 20), FxValue());
            Bind(b, kCtrlTestBass);
            b.Add<CursorFramePrmDraw>(&NewVFxTestDrawer, "BASS", nullptr);
            b.Add<CVFxTapellaCrsSeesawSwV>(HMIPt(200, 20), FxValue());
            Bind(b, kCtrlTestSw);
        });
    }
    // What a drawer of that name shows for the value.
    static std::vector<uint8_t> Expected(const char* name, int value)
    {
        // Draws on the real sub-display, copies the pixels and then clears it. Call it before a
        // dial is focused, or it wipes what that dial is showing.
        CLCDSubDispPrmDraw(name, nullptr, nullptr).Show(value);
        std::vector<uint8_t> pixels = subdisptest::PrmLayerPixels();
        subdisptest::ClearSubDisp();
        return pixels;
    }
    static bool PrmLayerShown() { return GetLCDSubDispManager()->GetPrmLayer().GetMode() != 0; }
};

// The expected pictures are taken first because Expected draws on the same layer the dials use.
TEST_F(VFxDialHandOverTest, FocusMovingBetweenDialsShowsTheNewOneAndLeavingHidesTheLayer)
{
    const std::vector<uint8_t> direct = Expected("DIRECT", 37);
    const std::vector<uint8_t> bass = Expected("BASS", 81);
    OpenDials();
    auto* first = Nth<CVFxTapellaCrsDialDS>(0);
    auto* second = Nth<CVFxCrsDialRetraDS>(0);
    auto* plain = Nth<CVFxTapellaCrsSeesawSwV>(0);
    ASSERT_TRUE(first && second && plain);

    Focus(first);
    EXPECT_TRUE(PrmLayerShown());
    EXPECT_EQ(subdisptest::PrmLayerPixels(), direct);
    Key(kHMIKeyCursorRight);
    ASSERT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(second));
    // A focus change makes one dial let go of the layer and the other take it. Mode and pixels are
    // both checked: the mode alone would pass with the old dial's picture still up.
    EXPECT_TRUE(PrmLayerShown()) << "the dial left hid the layer before the new one showed";
    EXPECT_EQ(subdisptest::PrmLayerPixels(), bass);
    Key(kHMIKeyCursorRight);
    ASSERT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(plain));
    EXPECT_FALSE(PrmLayerShown()) << "no DS dial focused";
}

TEST_F(VFxDialHandOverTest, AFocusedDialShowsEachNewValue)
{
    // OpenDials loads 81, so one click up must show 82.
    const std::vector<uint8_t> bass = Expected("BASS", 82);
    OpenDials();
    Focus(Nth<CVFxCrsDialRetraDS>(0));
    Key(kHMIKeyStepUp);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, kCtrlTestBass)), 82);
    EXPECT_EQ(subdisptest::PrmLayerPixels(), bass);
}

// ---- switches and buttons

TEST_F(VFxControlsTest, SwitchesToggleByEnterAndClick)
{
    Load(Fx(0, kUnitPrmValues, kCtrlTestSw), 0);
    // All three switches sit on the same parameter, so working one must also change the image of
    // the others.
    OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CVFxTapellaCrsSeesawSwV>(HMIPt(20, 20), FxValue());
        Bind(b, kCtrlTestSw);
        b.Add<CVFxCrsSlideSwV>(HMIPt(100, 20), FxValue());
        Bind(b, kCtrlTestSw);
        b.Add<CVFxCrsSlideSwH>(HMIPt(200, 20), FxValue());
        Bind(b, kCtrlTestSw);
    });
    auto* seesaw = Nth<CVFxTapellaCrsSeesawSwV>(0);
    auto* slideV = Nth<CVFxCrsSlideSwV>(0);
    auto* slideH = Nth<CVFxCrsSlideSwH>(0);
    ASSERT_TRUE(seesaw && slideV && slideH);
    EXPECT_EQ(seesaw->GetSize(), CHMIPoint(25, 25));
    EXPECT_EQ(slideV->GetSize(), CHMIPoint(16, 30));
    EXPECT_EQ(slideH->GetSize(), CHMIPoint(30, 16));
    EXPECT_EQ(seesaw->GetEraseColor(), 0);
    Focus(seesaw);
    Key(kHMIKeyEnter);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, kCtrlTestSw)), 1);
    EXPECT_EQ(seesaw->GetImageIndex(), 1);
    EXPECT_EQ(slideH->GetImageIndex(), 1);
    // The value is 1 here, so the click toggles it back to 0. It lands on a switch that does not
    // have the focus, which shows that one click both moves the focus and toggles.
    Click(slideV);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, kCtrlTestSw)), 0);
    EXPECT_EQ(GetFocusedCursor(), static_cast<CHMICursor*>(slideV)) << "the click focuses the switch";
    EXPECT_EQ(slideV->GetImageIndex(), 0);
}

// The last two arguments are the value the button writes and its lit mask, in which bit n stands
// for value n. Mask 0x22 has bits 1 and 5 set, so the gray button lights at 1 and 5 but not at 3,
// the value it writes itself.
TEST_F(VFxControlsTest, DimmoButtonLitByItsMaskRefusesAPressWhileLit)
{
    OpenPopup([&](CHMIScriptBuilder& b) {
        b.Add<CVFxDimmoPaneBtnFrm>(HMIPt(10, 10)).Children([&](CHMIScriptBuilder& c) {
            c.Add<CVFxDimmoCrsBtnGray>(HMIPt(4, 2), Byte(&byte, 0, 31), 3, 0x22);
            c.Add<CVFxDimmoCrsBtnAllOff>(HMIPt(44, 2), Byte(&byte, 0, 31), 0, 0xFFFF);
        });
    });
    auto* button = Nth<CVFxDimmoCrsBtnGray>(0);
    auto* allOff = Nth<CVFxDimmoCrsBtnAllOff>(0);
    ASSERT_TRUE(button && allOff);
    for (int value = 0; value < 32; ++value) {
        byte = static_cast<int8_t>(value);
        EXPECT_EQ(button->GetImageIndex(), value == 1 || value == 5 ? 1 : 0) << value;
        // The all-off button keeps image 0 even for values 0 to 15, which its mask 0xFFFF covers.
        EXPECT_EQ(allOff->GetImageIndex(), 0) << value;
    }
    byte = 5;
    // Push reports the refusal by returning false. The click below takes the path through the
    // mouse and must leave the byte alone as well.
    EXPECT_FALSE(button->Push());
    EXPECT_EQ(byte, 5) << "a lit button writes nothing";
    Click(button);
    EXPECT_EQ(byte, 5);
    byte = 3;
    Click(button);
    EXPECT_EQ(byte, 3) << "the button's own value: unlit, so it is written";
    // 7 is neither in the mask nor the button's own value, so a change to 3 can come only from the
    // key press.
    byte = 7;
    Focus(button);
    Key(kHMIKeyEnter);
    EXPECT_EQ(byte, 3);
}

TEST_F(VFxControlsTest, DimmoStripKeepsItsChildrenInsideItsFrame)
{
    OpenPopup([&](CHMIScriptBuilder& b) {
        b.Add<CVFxDimmoPaneBtnFrm>(HMIPt(10, 10)).Children([&](CHMIScriptBuilder& c) {
            c.Add<CVFxDimmoCrsBtnBlack>(HMIPt(0, 0), Byte(&byte, 0, 31), 1, 0x02);
        });
    });
    auto* strip = Nth<CVFxDimmoPaneBtnFrm>(0);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetSize(), CHMIPoint(189, 32));
    EXPECT_EQ(strip->GetLocalRect(), CHMIRect(1, 2, 188, 30));
    EXPECT_EQ(strip->GetId(), -255);
    // The child is placed at 0,0 but lands one pixel in, on the left edge of the local rectangle.
    EXPECT_EQ(Nth<CVFxDimmoCrsBtnBlack>(0)->GetGlobalRect().left, strip->GetGlobalRect().left + 1);
}

// The cases fit x = (44 - w) / 2 and y = (42 - h) / 2, both rounded down: 21 x 7 gives 11 and 17.
TEST(VFxDextalLegend, SitsCentredBelowTheLed)
{
    struct Case {
        int w, h;
        CHMIPoint at;
    } const cases[] = {{20, 15, {12, 13}}, {20, 6, {12, 18}}, {21, 7, {11, 17}}, {44, 1, {0, 20}}};
    for (const Case& c : cases)
        EXPECT_EQ(CVFxDextalCrsBtn::LegendAt(c.w, c.h), c.at) << c.w << " x " << c.h;
}

TEST_F(VFxControlsTest, LampFollowsItsValue)
{
    OpenPopup([&](CHMIScriptBuilder& b) { b.Add<CVFxHalvernPaneFURTHER>(HMIPt(20, 20), Byte(&byte, 0, 3), 2); });
    auto* lamp = Nth<CVFxHalvernPaneFURTHER>(0);
    ASSERT_NE(lamp, nullptr);
    // The lamp only displays its value; with no cursor to offer, it cannot take the focus.
    EXPECT_EQ(static_cast<CHMIPane*>(lamp)->GetCursor(), nullptr) << "not a cursor";
    for (int value = 0; value <= 3; ++value) {
        byte = static_cast<int8_t>(value);
        // The last argument is compared as a plain value, not used as a mask: with 2 given, value
        // 3 leaves the lamp dark.
        EXPECT_EQ(lamp->GetImageIndex(), value == 2 ? 1 : 0) << value;
    }
}

TEST_F(VFxControlsTest, SheetOfEveryControlInItsStates)
{
    // One byte per control, each showing a state.
    int8_t v[24] = {0, 50, 100, 75, 0, 4, 0, 50, 100, 25, 80, 0, 7, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2, 1};
    OpenPopup(
        [&](CHMIScriptBuilder& b) {
            // Inside this script the name hides the fixture's byte. The index picks an entry of v,
            // so an entry and the control that uses it must be moved together.
            const auto byte = [&](int i, int max) { return Byte(&v[i], 0, static_cast<int8_t>(max)); };
            // Over 0..100 the entries 0, 50 and 100 put the knob at its first, middle and last
            // frames, 2, 12 and 22.
            for (int i = 0; i < 3; ++i) b.Add<CVFxCrsDialRetra>(HMIPt(10 + 60 * i, 10), byte(i, 100));
            b.Add<CVFxCrsDialRetraDS>(HMIPt(190, 10), byte(3, 100));
            b.Add<CVFxSweepoCrsDialEM>(HMIPt(250, 10), byte(4, 5));
            b.Add<CVFxSweepoCrsDialEM>(HMIPt(310, 10), byte(5, 5));
            for (int i = 0; i < 3; ++i) b.Add<CVFxTapellaCrsDial>(HMIPt(10 + 62 * i, 70), byte(6 + i, 100));
            b.Add<CVFxTapellaCrsDialDS>(HMIPt(196, 70), byte(9, 100));
            b.Add<CVFxTapellaCrsDialRot>(HMIPt(258, 70), byte(10, 100));
            b.Add<CVFxTapellaCrsDialMS>(HMIPt(320, 70), byte(11, 11));
            b.Add<CVFxTapellaCrsDialMS>(HMIPt(382, 70), byte(12, 11));
            b.Add<CVFxCrsSlideSwV>(HMIPt(10, 140), byte(13, 1));
            b.Add<CVFxCrsSlideSwV>(HMIPt(34, 140), byte(14, 1));
            b.Add<CVFxCrsSlideSwH>(HMIPt(60, 140), byte(15, 1));
            b.Add<CVFxCrsSlideSwH>(HMIPt(100, 140), byte(16, 1));
            b.Add<CVFxTapellaCrsSeesawSwV>(HMIPt(140, 140), byte(17, 1));
            b.Add<CVFxTapellaCrsSeesawSwV>(HMIPt(172, 140), byte(18, 1));
            b.Add<CVFxDextalCrsBtn>(HMIPt(210, 140), byte(19, 1), GetVFxImage(kVFxImgDextalBtnEffect));
            b.Add<CVFxDextalCrsBtn>(HMIPt(262, 140), byte(20, 1), GetVFxImage(kVFxImgDextalBtnDelayPhase));
            b.Add<CVFxHalvernPaneFURTHER>(HMIPt(320, 140), byte(21, 3), 2);
            b.Add<CVFxHalvernPaneFURTHER>(HMIPt(384, 140), byte(22, 3), 2);
            // All five buttons share v[23], which is 1, so the masks with bit 1 set, 0x02, show
            // the lit image and the others do not.
            b.Add<CVFxDimmoPaneBtnFrm>(HMIPt(10, 195)).Children([&](CHMIScriptBuilder& c) {
                c.Add<CVFxDimmoCrsBtnGray>(HMIPt(4, 2), byte(23, 4), 1, 0x02);  // lit
                c.Add<CVFxDimmoCrsBtnGray>(HMIPt(40, 2), byte(23, 4), 2, 0x04);
                c.Add<CVFxDimmoCrsBtnBlack>(HMIPt(76, 2), byte(23, 4), 1, 0x02);  // lit
                c.Add<CVFxDimmoCrsBtnBlack>(HMIPt(112, 2), byte(23, 4), 3, 0x08);
                c.Add<CVFxDimmoCrsBtnAllOff>(HMIPt(148, 2), byte(23, 4), 0, 0x01);
            });
        },
        300);
    // The focus is put on a known dial before the comparison, since the picture depends on which
    // control has it.
    Focus(Nth<CVFxCrsDialRetraDS>(0));
    EXPECT_TRUE(MatchesLcd("screens/vfx/vintage/controls_sheet"));
}

}  // namespace
