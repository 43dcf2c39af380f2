// The channel display's blocks: the preamp by the unit at the patched port,
// PAD and the knob sets; the output attenuator and dynamics; the meters of
// linked channels; pan, balance and the switches; the main meter's point.
#include "console/kit/channel/ChDispBlocks.h"

#include "console/widgets/meters/LevelMeterManager.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/screens/channel/ChDispTestFixture.h"
#include "console/params/id/PrmNames.h"

namespace {

using chdisptest::ChDispTest;

// Two ports let a test tell moving the patch from changing the unit at a port that stays patched.
constexpr int kPortA = 80, kPortB = 84;

class ChDispBlocks : public ChDispTest {
protected:
    // Searches the screen afresh on each call, so a test need not hold a pointer while the area is
    // swapped.
    static CChDispPanePrmBlkIB* Gain() { return Find<CChDispPanePrmBlkIB>(Screen()); }
    template <class T>
    static int CountIn(CHMIPane* pane) { return Count<T>(pane); }
    static CLCDPaneLvMeter* MeterIn(CHMIPane* pane, int n) { return Find<CLCDPaneLvMeterBmp>(pane, n); }
    // A missing meter gives -99, which matches no expected index, so the check fails with a
    // readable number rather than on a null pointer.
    static int MeterIndexIn(CHMIPane* pane, int n)
    {
        CLCDPaneLvMeter* m = MeterIn(pane, n);
        return m ? m->GetMeterIndex() : -99;
    }
};

// Kinds 1, 3 and 5 each bring their own set of controls, and the other kinds tried leave the area
// empty. Cursor 2001 is there for kind 1 alone.
TEST_F(ChDispBlocks, TheGainAreaFollowsTheUnitAtThePatchedPort)
{
    struct Case {
        int kind;
        int state, buttons, dials;
        bool pad;
    };
    const Case cases[] = {{1, 1, 2, 1, true}, {3, 2, 1, 1, false}, {5, 3, 0, 1, false},
                          {2, 0, 0, 0, false}, {0, 0, 0, 0, false}, {128, 0, 0, 0, false}};
    for (const Case& c : cases) {
        PatchUnit(0, kPortA, c.kind);
        ASSERT_NE(Gain(), nullptr);
        EXPECT_EQ(Gain()->GetState(), c.state) << c.kind;
        EXPECT_EQ(CountIn<CLCDCrsColorBtnSwBF>(Gain()), c.buttons) << c.kind;
        EXPECT_EQ(CountIn<CChDispCrsDialGain>(Gain()), c.dials) << c.kind;
        EXPECT_EQ(CursorWithId(2001) != nullptr, c.pad) << c.kind;
        EXPECT_EQ(CountIn<CLCDPaneClipIndi1>(Preamp()), 1) << "the lamp stays";
        // The preamp block contains the gain area, so the area's buttons are taken off first: for
        // kind 1 that is three found less two, leaving the phase switch.
        EXPECT_EQ(CountIn<CLCDCrsColorBtnSwBF>(Preamp()) - c.buttons, 1) << "the phase switch stays";
    }
    // A source of -1 means that no port is patched to the channel.
    Write(ScenePrmId::Make(kPrmBlockInPb, 0, 0, kPbPrmSource), -1);
    Ticks(2);
    EXPECT_EQ(Gain()->GetState(), 0) << "nothing patched";

    // Re-patching and a new unit at the port swap the area on the open screen.
    PatchUnit(0, kPortA, 1);
    // The unit at the second port is set before the patch moves there, so the area goes straight
    // to state 3. The later change to kind 3 leaves the patch alone and must still bring state 2.
    SetPort(kPortB, 0, 5);
    Write(ScenePrmId::Make(kPrmBlockInPb, 0, 0, kPbPrmSource), kPortB);
    Ticks(2);
    EXPECT_EQ(Gain()->GetState(), 3);
    SetPort(kPortB, 0, 3);
    Ticks(2);
    EXPECT_EQ(Gain()->GetState(), 2);
}

// The port keeps its gain of 30 throughout. PAD changes what is shown, 30 less 20 giving 10, in
// the value box and on the sub display alike.
TEST_F(ChDispBlocks, PadShowsTheGainTwentyLowerInTheBoxAndOnTheSubDisplay)
{
    PatchUnit(0, kPortA, 1);
    SetPort(kPortA, 1, 30);
    Ticks(2);
    auto* box = Find<CChDispPaneVBoxGainIB>(Screen());
    auto* dial = Find<CChDispCrsDialGain>(Screen());
    ASSERT_NE(box, nullptr);
    ASSERT_NE(dial, nullptr);
    CLCDSubDispPrmDraw* drawer = dial->GetDrawer();
    ASSERT_NE(drawer, nullptr);
    // A second drawer with the same name, suffix and formatter draws the expected picture, so the
    // sub display can be checked by its pixels.
    CLCDSubDispDrawSelCh reference;
    reference.mName = "PREAMP";
    reference.mSuffix = "SENS";
    reference.mFormatter = &GetChDispTools().gainIB;
    // The dial's drawer is always handed the raw 30, while the reference gets the number expected
    // on the display. They match only if the dial's drawer takes PAD into account itself.
    auto shows = [&](int shownValue) {
        drawer->Show(30);
        // Copied before the reference draws, because both use the same layer.
        const std::vector<uint8_t> pixels = PrmLayerPixels();
        reference.Show(shownValue);
        return pixels == PrmLayerPixels();
    };
    EXPECT_EQ(box->GetDisplayValue(), 30);
    EXPECT_TRUE(shows(30));
    SetPort(kPortA, 2, 1);
    Ticks(2);
    EXPECT_EQ(box->GetDisplayValue(), 10);
    EXPECT_TRUE(shows(10));
    // Shows that the comparison can fail, so the match with 10 means something.
    EXPECT_FALSE(shows(30));
}

// Two knob images change places when the setting goes to 1. They are compared by address, so the
// dials must use the shared widget images themselves.
TEST_F(ChDispBlocks, ThePreampEncoderSettingSwapsTheKnobSets)
{
    PatchUnit(0, kPortA, 1);
    auto* gain = Find<CChDispCrsDialGain>(Screen());
    auto* att = Find<CChDispCrsDialATT>(Screen());
    ASSERT_NE(gain, nullptr);
    ASSERT_NE(att, nullptr) << "the input centre's attenuator";
    const CHMIBitmap* red = GetLCDWidgetImage(kImgDialSKnob + kDialR);
    const CHMIBitmap* other = GetLCDWidgetImage(kImgDialSKnob + kDialN);
    EXPECT_EQ(gain->GetKnobImage(), red);
    EXPECT_EQ(att->GetKnobImage(), other);
    SetSys(SysPrmId(kSysPrmPreampEncoder), 1);
    Ticks(2);
    EXPECT_EQ(gain->GetKnobImage(), other);
    EXPECT_EQ(att->GetKnobImage(), red);
}

// Changing parameter 62 must alter the caption and move both meters up by eight, from 11 and 13 to
// 19 and 21, while the controls stay the same objects.
TEST_F(ChDispBlocks, AnOutputShowsItsAttenuatorAndSwitchesItsDynamicsInPlace)
{
    Select(kTargetChAux, 0);
    EXPECT_NE(CursorWithId(2005), nullptr) << "the output attenuator";
    EXPECT_EQ(Gate()->GetState(), 0);
    ASSERT_EQ(Comp()->GetState(), 2);
    auto* button = Find<CChDispCrsLmtBtn>(Comp());
    auto* meters = Find<CChDispPaneLmtMeterSwitcher>(Comp());
    ASSERT_NE(button, nullptr);
    ASSERT_NE(meters, nullptr);
    EXPECT_STREQ(button->GetCaption(), "COMP");
    EXPECT_EQ(MeterIndexIn(meters, 0), 11);
    EXPECT_EQ(MeterIndexIn(meters, 1), 13);
    // Remembered, like the button, to compare addresses after the change; a rebuilt block would
    // give new ones.
    CHMICursor* threshold = CursorWithId(2011);

    Set(kTargetChAux, 0, 62, 0);
    Ticks(2);
    EXPECT_EQ(Find<CChDispCrsLmtBtn>(Comp()), button) << "the switch is not rebuilt";
    EXPECT_EQ(CursorWithId(2011), threshold) << "nor the threshold dial";
    EXPECT_STREQ(button->GetCaption(), "LIM");
    EXPECT_EQ(MeterIndexIn(meters, 0), 19);
    EXPECT_EQ(MeterIndexIn(meters, 1), 21);

    FocusOn(2011);
    Key(kHMIKeyCursorUp);
    EXPECT_EQ(FocusId(), 2005) << "up from the threshold passes the empty gate block";
}

// Linking puts the partner's meter one index after the channel's own. The unlinked output above
// shows 11 and 13 as its first two meters; here 12 stands between them.
TEST_F(ChDispBlocks, ALinkedInputShowsMeterPairsInTheDynamicsBlocks)
{
    Link(kTargetChCh, 0);
    EXPECT_EQ(MeterIndexIn(Gate(), 0), 5);
    EXPECT_EQ(MeterIndexIn(Gate(), 1), 6);
    EXPECT_EQ(MeterIndexIn(Gate(), 2), 7);
    EXPECT_EQ(MeterIndexIn(Comp(), 0), 11);
    EXPECT_EQ(MeterIndexIn(Comp(), 1), 12);
    EXPECT_EQ(MeterIndexIn(Comp(), 2), 13);
}

TEST_F(ChDispBlocks, PanOrBalanceByKindAndLink)
{
    // Looks the box up each time, since the block may change with the selection. A missing box or
    // title gives an empty string, which fails the comparison without touching a null pointer.
    auto title = [] {
        auto* box = Find<CLCDPaneValueBox>(PanBal());
        return std::string(box && box->GetTitle() ? box->GetTitle() : "");
    };
    EXPECT_EQ(title(), "PAN");
    Select(kTargetChAux, 0);
    // An unlinked AUX has neither pan nor balance, so the block is empty. MAIN shows its balance
    // without a link having been made.
    EXPECT_EQ(PanBal()->GetState(), 0);
    Link(kTargetChAux, 0);
    EXPECT_EQ(title(), "BALANCE");
    Select(kTargetChMain, 0);
    EXPECT_EQ(title(), "BALANCE");
}

// The same switch works on another parameter depending on LCR: 95 while it is off and 10 while it
// is on.
TEST_F(ChDispBlocks, TheMainSwitchFollowsTheLcrSetting)
{
    ASSERT_EQ(Get(kTargetChCh, 0, kChPrmLcrSw), 0);
    const int before = Get(kTargetChCh, 0, kChPrmMainSendA);
    FocusOn(2003);
    Key(kHMIKeyEnter);
    // The switch holds 0 or 1, so one less the old value is the toggled one whichever way it
    // stood.
    EXPECT_EQ(Get(kTargetChCh, 0, kChPrmMainSendA), 1 - before) << "LCR off: prm 95";
    // This console refuses LCR on; a loaded project may hold it.
    Loaded(0, kChPrmLcrSw, 1);
    // The block has a state for each setting, 1 with LCR on and 2 with it off, and must follow a
    // load in both directions.
    EXPECT_EQ(Switches()->GetState(), 1);
    auto* main = dynamic_cast<CHMICtrlPrm*>(Find<CLCDCrsColorBtnSwBF>(Switches())->GetControl());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetPrmId(), Prm(kTargetChCh, 0, 10)) << "LCR on: prm 10";
    Loaded(0, kChPrmLcrSw, 0);
    EXPECT_EQ(Switches()->GetState(), 2);
}

TEST_F(ChDispBlocks, AnAuxHasOnlySoloAndMuteAndLeftFromSoloIsTheFader)
{
    Select(kTargetChAux, 0);
    EXPECT_EQ(Count<CLCDCrsVImgBtn>(Switches()), 2);
    FocusOn(2002);
    Key(kHMIKeyCursorDown);
    EXPECT_EQ(FocusId(), 2002) << "down from MUTE goes nowhere";
    auto* solo = Find<CLCDCrsColorBtnSS>(Switches());
    ASSERT_NE(solo, nullptr);
    // Made current through the cursor group by its pointer, where the other steps use an id.
    Screen()->GetOwnGroup()->SetCurrent(solo);
    Key(kHMIKeyCursorLeft);
    EXPECT_EQ(FocusId(), 2000);
}

// A channel reads the channel point and an AUX the bus point. Values 3 and 7 both lead a channel
// to POST FD and meter 29, while 0 leads it to the preamp's meter 1.
TEST_F(ChDispBlocks, TheMainMeterFollowsTheMeteringPoints)
{
    auto* info = Find<CChDispPaneMainMeterInfo>(Screen());
    ASSERT_NE(info, nullptr);
    struct Case {
        int kind;
        PrmId setting;
        int value;
        const char* name;
        int meter;
    };
    const PrmId chPoint = SysPrmId(kSysPrmMeterChPoint), busPoint = SysPrmId(kSysPrmMeterBusPoint);
    const Case cases[] = {
        {kTargetChCh, chPoint, 6, "PRE FD", 27},  {kTargetChCh, chPoint, 7, "POST FD", 29},
        {kTargetChCh, chPoint, 3, "POST FD", 29}, {kTargetChCh, chPoint, 0, "PREAMP", 1},
        {kTargetChAux, busPoint, 4, "POST LIM", 23},
    };
    for (const Case& c : cases) {
        Select(c.kind, 0);
        SetSys(c.setting, c.value);
        Ticks(2);
        EXPECT_STREQ(ChDispMainMeterName(info->GetMeterPos()), c.name) << c.value;
        // Searched for in each round, because selecting a channel of another kind may replace the
        // meter.
        auto* meter = Find<CChDispPaneLvMeterMain>(Screen());
        ASSERT_NE(meter, nullptr);
        EXPECT_EQ(meter->GetMeterIndex(), c.meter) << c.value;
    }
    // Carries on from the last case, AUX 1 at POST LIM with meter 23. The link replaces the single
    // meter by a left and a right one, reading 23 and 24.
    Link(kTargetChAux, 0);
    auto* left = Find<CChDispPaneLvMeterMainL>(Screen());
    auto* right = Find<CChDispPaneLvMeterMainR>(Screen());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->GetMeter(), gLevelMeterManager->GetMeter(23));
    EXPECT_EQ(right->GetMeter(), gLevelMeterManager->GetMeter(24)) << "the right meter reads one higher";
}

}  // namespace
