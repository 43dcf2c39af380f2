// The COMPRESSOR popup: the COMP key, the panel encoders on the two
// columns, the GAIN box colour, a linked pair, the hand-over to and from the
// COMPRESSOR / LIMITER popup, and the compressor right.
#include "console/kit/channel/ChEditCompPopup.h"

#include <string>
#include <vector>

#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/kit/channel/ChEditKeyIn.h"
#include "console/kit/channel/ChEditLmtPopup.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "console/kit/channel/GateTestKit.h"
#include "console/panel/CurrentPanelHandlers.h"
#include "console/widgets/ui/UISelectedEqBand.h"

namespace {

using chedittest::ChEditTest;

// Runs the compressor popup from the COMP key through its encoders, F-keys and buttons, and checks
// the stored parameters along with what the popup shows. Compressor and limiter popups share one
// window id, so Comp and Lmt cast the same window and at most one of them is non-null. A change of
// selected channel may replace the window, which is why the tests ask for it again after each
// Select. Rights are withdrawn only once a popup is open.
class CompPopup : public ChEditTest {
protected:
    // Returns null if another popup or none is open afterwards. The key closes a popup that is
    // already open, so a call needs to start without one.
    CLCDWinPopupCOMP* Open(int ch)
    {
        Select(kTargetChCh, ch);
        Key(kKeyChEditComp);
        return Comp();
    }
    static CLCDWinPopupCOMP* Comp() { return dynamic_cast<CLCDWinPopupCOMP*>(Popup()); }
    static CLCDWinPopupLMT* Lmt() { return dynamic_cast<CLCDWinPopupLMT*>(Popup()); }
    // The foreground colour the GAIN box picks for its value.
    static int GainColor()
    {
        auto* box = Find<CChDetailPaneVBoxCompGain>(Popup());
        if (!box) return -1;
        // The box sets its colours on a recording port, so the choice is read directly and no LCD
        // pixel has to be found. A missing box gives -1.
        graphtest::RecordingPort port;
        box->SetValueColors(port);
        return port.GetForeColor();
    }
};

TEST_F(CompPopup, TheCompKeyOpensItOnTheSelectedInputChannel)
{
    ASSERT_NE(Open(2), nullptr);
    EXPECT_STREQ(Popup()->GetTitle(), "COMPRESSOR");
    EXPECT_TRUE(LedLit(kLedChEditComp));
    // The cast to the handler base is needed for the comparison, since the popup is reached here
    // through its window type.
    EXPECT_EQ(gCurPanelEncoderHandler, static_cast<CUIPanelEncoderHandler*>(Comp()));
    ASSERT_EQ(gUISelectedEqBand->GetHandler(), &gUISelectedEqBand->TwoBandHandler());

    auto* curve = Find<CChEditPaneGraphCompSelCh>(Popup());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetCurveColor(), 6) << "the compressor is off";
    FKey(1);  // COMP ON
    // The F-keys act on CH 3, the selected channel, and the curve pane fetched before them follows
    // without being looked up again.
    EXPECT_EQ(Get(kTargetChCh, 2, kCompPrmSw), 1);
    EXPECT_EQ(curve->GetCurveColor(), 22);
    FKey(2);  // AUTO GAIN
    EXPECT_EQ(Get(kTargetChCh, 2, kCompPrmAutoGain), 1);
    EXPECT_EQ(curve->GetPrms()->GetValue(CChEditGraphPrmsComp::kAutoGain), 1);

    Key(kKeyChEditComp);
    EXPECT_EQ(Popup(), nullptr) << "the key again closes it";
}

TEST_F(CompPopup, EncodersTurnTheRowsOfTheSelectedColumn)
{
    ASSERT_NE(Open(2), nullptr);
    struct Case {
        // Band 0 is the left column with threshold, attack and release on encoders 1 to 3; band 1
        // holds ratio, knee and gain on the same encoders.
        int band, encoder, prm, step;  // step 0: moved, size not checked
    };
    static constexpr Case kCases[] = {
        {1, 3, kCompPrmGain, 10},  {0, 3, kCompPrmRelease, 0}, {0, 1, kCompPrmThreshold, 10},
        {0, 2, kCompPrmAttack, 0}, {1, 1, kCompPrmRatio, 1},   {1, 2, kCompPrmKnee, 1},
    };
    // The parameter numbers compared around each turn. A case is checked only if its own parameter
    // is among them, so a new case may need a new entry here.
    static constexpr int kWatched[] = {42, 43, 44, 45, 46, 47};
    Set(kTargetChCh, 2, kCompPrmThreshold, -200);
    for (const Case& c : kCases) {
        gUISelectedEqBand->GetHandler()->SelectBand(c.band);
        std::vector<int> before;
        // Read again for each case, because the earlier cases have already moved some of the
        // values.
        for (int prm : kWatched) before.push_back(Get(kTargetChCh, 2, prm));
        Turn(c.encoder, 1);
        for (size_t i = 0; i < before.size(); ++i) {
            const int now = Get(kTargetChCh, 2, kWatched[i]);
            // The selected column alone decides what an encoder turns, so the other watched
            // parameters, including the other column's, must stay where they were.
            if (kWatched[i] != c.prm)
                EXPECT_EQ(now, before[i]) << "prm " << kWatched[i] << " moved for " << c.band << "/" << c.encoder;
            else if (c.step)
                EXPECT_EQ(now, before[i] + c.step) << "prm " << c.prm;
            else
                EXPECT_GT(now, before[i]) << "prm " << c.prm;
        }
        // CH 3 is the one being turned. CH 1 and CH 2 are compared with each other, so a turn that
        // reached just one of them would show.
        EXPECT_EQ(Get(kTargetChCh, 0, c.prm), Get(kTargetChCh, 1, c.prm)) << "CH 1 and CH 2 stay alike";
    }
    // Attack and release walk the table: 30.0 ms to the next entry 31.5 ms.
    Set(kTargetChCh, 2, kCompPrmAttack, 300);
    gUISelectedEqBand->GetHandler()->SelectBand(0);
    Turn(2, 1);
    EXPECT_EQ(Get(kTargetChCh, 2, kCompPrmAttack), 315);
    // Encoder 4 is not the popup's.
    EXPECT_FALSE(Comp()->OnEncoder(4, 1));
}

TEST_F(CompPopup, TheGainBoxTurnsRedAboveSixDecibelsWithAutoGain)
{
    ASSERT_NE(Open(0), nullptr);
    struct Case {
        int gain, autoGain, color;
    };
    // Gain is in tenths of a decibel and the limit is exclusive: 60 with auto gain keeps colour
    // 34, 61 turns to 20. Without auto gain even 400 keeps 34.
    for (const Case c : {Case{60, 1, 34}, Case{61, 1, 20}, Case{61, 0, 34}, Case{400, 0, 34}, Case{400, 1, 20}}) {
        Set(kTargetChCh, 0, kCompPrmGain, c.gain);
        Set(kTargetChCh, 0, kCompPrmAutoGain, c.autoGain);
        EXPECT_EQ(GainColor(), c.color) << c.gain << " auto " << c.autoGain;
    }
}

TEST_F(CompPopup, ALinkedPairShowsLeftAndRightMetersAndKeyInButtons)
{
    // Linked before the popup opens, so the first build already has both sides: three meters for
    // each of CH 5 and CH 6 make six.
    Set(kTargetChCh, 4, kChPrmLink, 1);
    ASSERT_NE(Open(4), nullptr);
    EXPECT_EQ(Count<CLCDPaneLvMeterVMF>(Popup()), 6);
    ASSERT_EQ(Count<CChEditCrsBtnKeyIn>(Popup()), 2);
    // Depth-first order puts the button of CH 5 before that of CH 6.
    EXPECT_EQ(Bound(Find<CChEditCrsBtnKeyIn>(Popup(), 0)), Prm(kTargetChCh, 4, kCompPrmKeyIn));
    EXPECT_EQ(Bound(Find<CChEditCrsBtnKeyIn>(Popup(), 1)), Prm(kTargetChCh, 5, kCompPrmKeyIn));
    Set(kTargetChCh, 4, kChPrmLink, 0);
    // The open popup changes its panes when the link goes. The ticks let that happen, and the
    // remaining button is looked up afresh instead of through an older pointer.
    Ticks(2);
    EXPECT_EQ(Count<CLCDPaneLvMeterVMF>(Popup()), 3) << "unlinked: one meter each";
    ASSERT_EQ(Count<CChEditCrsBtnKeyIn>(Popup()), 1);
    EXPECT_EQ(Bound(Find<CChEditCrsBtnKeyIn>(Popup(), 0)), Prm(kTargetChCh, 4, kCompPrmKeyIn));
}

TEST_F(CompPopup, OutputChannelsHandOverToTheLimiterPopupAndBack)
{
    ASSERT_NE(Open(0), nullptr);
    // No key is pressed here: the change of channel alone swaps the popups, within the ticks that
    // Select runs.
    Select(kTargetChMtx, 1);
    ASSERT_NE(Lmt(), nullptr) << "MTX 2 has the output dynamics";
    EXPECT_STREQ(Popup()->GetTitle(), "COMPRESSOR / LIMITER");
    EXPECT_EQ(gSelTargetCh->GetKind(), kTargetChMtx);
    EXPECT_EQ(gCurPanelEncoderHandler, static_cast<CUIPanelEncoderHandler*>(Lmt()));

    // The selection is refused, so both the selected channel and the popup remain those of MTX 2.
    Select(kTargetChDca, 0);
    EXPECT_EQ(gSelTargetCh->GetKind(), kTargetChMtx) << "a DCA is never the selected channel";
    EXPECT_NE(Lmt(), nullptr);

    Select(kTargetChAux, 2);
    ASSERT_NE(Lmt(), nullptr) << "AUX 3 keeps it";
    Select(kTargetChCh, 6);
    ASSERT_NE(Comp(), nullptr) << "CH 7 hands back to the compressor";
    EXPECT_EQ(gSelTargetCh->GetIndex(), 6);
    // Counts the windows with the popup id, which shows that the hand-over closed the old popup
    // and did not just cover it.
    EXPECT_EQ(GetLCDWindowGroup()->CountWindows(kWinIdPopup, kWinIdPopup), 1) << "one popup open";

    // Closing first makes the next part start from the key, so the limiter popup is opened
    // directly and not by a hand-over.
    Key(kKeyChEditComp);
    ASSERT_EQ(Popup(), nullptr);
    Select(kTargetChAux, 0);
    Key(kKeyChEditComp);
    EXPECT_NE(Lmt(), nullptr) << "the key opens the limiter popup for AUX 1";
    Key(kKeyChEditComp);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(CompPopup, ShiftWithTheKeySwitchesTheDynamicsOfEitherKind)
{
    Select(kTargetChMtx, 1);
    // The handler's title follows the limiter's type, so the type is set first for the title to
    // read "COMP".
    Set(kTargetChMtx, 1, kLmtPrmType, kLmtTypeComp);
    // The shift flag is combined with the key code. The press then switches the dynamics on and
    // leaves the popup closed.
    Key(static_cast<int>(kKeyChEditComp) | kUIKeyShiftFlag);
    EXPECT_EQ(Get(kTargetChMtx, 1, kLmtPrmSw), 1);
    EXPECT_EQ(Popup(), nullptr);
    ASSERT_NE(GetLmtKeyHandler(), nullptr);
    EXPECT_STREQ(GetLmtKeyHandler()->GetTitle(), "COMP");
    Select(kTargetChCh, 3);
    Key(static_cast<int>(kKeyChEditComp) | kUIKeyShiftFlag);
    EXPECT_EQ(Get(kTargetChCh, 3, kCompPrmSw), 1);
    // The second press went to CH 4 only: had it reached MTX 2 as well, its switch would be back
    // at 0.
    EXPECT_EQ(Get(kTargetChMtx, 1, kLmtPrmSw), 1);
}

TEST_F(CompPopup, WithoutTheCompressorRightNothingChanges)
{
    ASSERT_NE(Open(0), nullptr);
    SetUser(projtest::UserId(kUserPrmInputSections, 5), 0);
    const int threshold = Get(kTargetChCh, 0, kCompPrmThreshold);
    gatetest::ClearSubDisp();
    // Steps the first dial of the popup. Only the threshold is compared, together with the message
    // that the operation was denied.
    Find<CLCDCrsDialSB>(Popup())->Step(1, 0);
    Ticks(1);
    EXPECT_EQ(Get(kTargetChCh, 0, kCompPrmThreshold), threshold);
    EXPECT_TRUE(gatetest::ShowsOperationDenied());
    // These are COMP ON and AUTO GAIN. The sub-display is emptied before each key, so a message
    // left by the one before cannot pass for its own.
    for (int key : {1, 2}) {
        gatetest::ClearSubDisp();
        FKey(key);
        EXPECT_TRUE(gatetest::ShowsOperationDenied()) << "F-key " << key;
    }
    EXPECT_EQ(Get(kTargetChCh, 0, kCompPrmSw), 0);
    EXPECT_EQ(Get(kTargetChCh, 0, kCompPrmAutoGain), 0);
    gUISelectedEqBand->GetHandler()->SelectBand(0);
    // Encoder 1 in column 0 is the threshold, which has to refuse the encoder as it refused the
    // dial.
    Turn(1, 1);
    EXPECT_EQ(Get(kTargetChCh, 0, kCompPrmThreshold), threshold);
    Find<CChEditCrsBtnKeyIn>(Popup())->Push();
    Ticks(2);
    EXPECT_EQ(dynamic_cast<CLCDWinPopupCOMP*>(Popup()), Comp()) << "no key-in popup";

    // The output channels ask for the output right only.
    Select(kTargetChMtx, 0);
    ASSERT_NE(Lmt(), nullptr);
    FKey(0);
    // The input right is still withdrawn, yet the key switches the limiter on.
    EXPECT_EQ(Get(kTargetChMtx, 0, kLmtPrmSw), 1);
    SetUser(projtest::UserId(kUserPrmOutputSections, 5), 0);
    FKey(0);
    // The second press would have switched it back to 0, so a value still at 1 shows that the
    // press was refused.
    EXPECT_EQ(Get(kTargetChMtx, 0, kLmtPrmSw), 1);
}

}  // namespace
