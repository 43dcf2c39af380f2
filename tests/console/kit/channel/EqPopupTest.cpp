// The EQUALIZER popup's keys: FLAT with its confirmation, HPF ON only where
// there is a high-pass filter, EQ ON, LIBRARY and CLOSE; the layout by
// channel kind.
#include "console/kit/channel/EqPopup.h"

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/meters/LevelMeter.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "support/ScopedGlobal.h"

namespace {

using chedittest::ChEditTest;

// Every test starts with the EQUALIZER popup already open on CH 1. The lookups run anew at each
// call, so they follow the popup when it changes channel or closes.
class EqPopup : public ChEditTest {
protected:
    void SetUp() override
    {
        ChEditTest::SetUp();
        Key(kKeyChEditEq);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // popup without checking it first.
        ASSERT_NE(Popup(), nullptr);
    }
    // Gains, frequencies, Q and types of CH 1's four bands.
    static std::vector<int> Bands(int prm)
    {
        std::vector<int> v;
        for (int b = 0; b < 4; ++b) v.push_back(Get(kTargetChCh, 0, prm, b));
        return v;
    }
    // Searches inside the switcher and not the whole popup, so that another block of the same
    // class cannot be taken for the HPF block.
    static CLCDPanePrmBlkSelCh* HpfBlock() { return Find<CLCDPanePrmBlkSelCh>(Find<CChEditPaneEqBlkSwitcher>(Popup())); }
    static CLCDWindowPopupMsg* Box() { return dynamic_cast<CLCDWindowPopupMsg*>(Message()); }
};

TEST_F(EqPopup, FlatAsksThenSetsOnlyTheFourGainsToZero)
{
    // Four different gains, 30, 40, 50 and 60, show that each band is reset.
    for (int b = 0; b < 4; ++b) Set(kTargetChCh, 0, kChPrmEqBandGain, 30 + 10 * b, b);
    // Taken before FLAT, to compare with the same parameters after it.
    const std::vector<int> freqs = Bands(kChPrmEqBandFreq), qs = Bands(kChPrmEqBandQ), types = Bands(kChPrmEqBandType);
    FKey(5);
    ASSERT_NE(Box(), nullptr);
    EXPECT_STREQ(Box()->GetText(), "Are you sure you want to make EQ flat?");
    EXPECT_STREQ(Box()->GetBtnLabel(), "FLAT");
    EXPECT_EQ(Bands(kChPrmEqBandGain), (std::vector<int>{30, 40, 50, 60})) << "nothing before OK";
    sent.clear();
    // The question takes F-key 7 while it is up. On the popup itself the same key is CLOSE, hence
    // the check at the end that the popup is still there.
    FKey(7);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(Bands(kChPrmEqBandGain), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Bands(kChPrmEqBandFreq), freqs);
    EXPECT_EQ(Bands(kChPrmEqBandQ), qs);
    EXPECT_EQ(Bands(kChPrmEqBandType), types);
    EXPECT_EQ(sent.size(), 4u) << "four writes sent to the console";
    EXPECT_NE(Popup(), nullptr) << "the popup stays";
}

TEST_F(EqPopup, TheFlatQuestionClosesOnANewSelectionAndNeedsTheEqRight)
{
    Set(kTargetChCh, 0, kChPrmEqBandGain, 30, 0);
    FKey(5);
    ASSERT_NE(Box(), nullptr);
    Select(kTargetChCh, 1);
    EXPECT_EQ(Box(), nullptr);
    // The question went away unanswered, so CH 1 keeps its gain.
    EXPECT_EQ(Get(kTargetChCh, 0, kChPrmEqBandGain, 0), 30);

    // CH 2 is selected by now, so the right taken away is the one for an input channel.
    SetUser(projtest::UserId(kUserPrmInputSections, 6), 0);
    FKey(5);
    EXPECT_EQ(Box(), nullptr) << "the lock refuses: no question";
}

TEST_F(EqPopup, TheHighPassKeyWorksOnlyWhereThereIsAFilter)
{
    ASSERT_EQ(Get(kTargetChCh, 0, kChPrmHpfSw), 0);
    FKey(0);
    EXPECT_EQ(Get(kTargetChCh, 0, kChPrmHpfSw), 1);
    // The EQ switch is read first, so the check holds whichever way it starts.
    const int eqOn = Get(kTargetChCh, 0, kChPrmEqSw);
    FKey(1);
    EXPECT_EQ(Get(kTargetChCh, 0, kChPrmEqSw), 1 - eqOn) << "EQ ON toggles the EQ";
    ASSERT_NE(HpfBlock(), nullptr);
    EXPECT_EQ(HpfBlock()->GetState(), 1);

    Select(kTargetChAux, 0);
    ASSERT_NE(Popup(), nullptr) << "AUX 1 has an EQ";
    EXPECT_EQ(HpfBlock()->GetState(), 0) << "no HPF block";
    // Drops what the earlier keys sent, so that anything found afterwards comes from this press.
    sent.clear();
    FKey(0);
    EXPECT_TRUE(sent.empty()) << "HPF ON does nothing on AUX 1";
}

TEST_F(EqPopup, LibraryOpensItsPopupAndPeakClearClearsTheMeters)
{
    FKey(3);
    CHMIWindow* library = GetLCDWindowGroup()->FindWindow(kWinIdPopup2);
    ASSERT_NE(library, nullptr);
    EXPECT_STREQ(library->GetTitle(), "EQ LIBRARY");
    // The library lies over the EQ popup and takes this key; the EQ popup closes only with the
    // second F-key 7 below.
    FKey(7);
    EXPECT_EQ(GetLCDWindowGroup()->FindWindow(kWinIdPopup2), nullptr);
    ASSERT_NE(Popup(), nullptr);

    CLevelMeter* meter = gLevelMeterManager->GetMeter(25);
    ASSERT_NE(meter, nullptr);
    {
        // Peak hold is switched on for this block only.
        test::ScopedGlobal peakHold(gLevelMeterSettings.mPeakHold, true);
        meter->SetLevel(120);
        // The peak must be above zero here, or the zero after PEAK CLEAR would prove nothing.
        ASSERT_GT(meter->GetPeak(), 0) << "the popup's input meter is live";
        FKey(4);
        EXPECT_EQ(meter->GetPeak(), 0) << "PEAK CLEAR";
    }

    FKey(7);
    EXPECT_EQ(Popup(), nullptr) << "CLOSE";
}

}  // namespace
