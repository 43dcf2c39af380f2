// The bus send rows: one row per bus or one per linked pair, rebuilt when
// the pair's link switch changes; the send bars' indicators, the send pans
// that follow the channel pan, and the rows' sub-display titles.
#include "console/screens/channel/ChEditSends.h"

#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/screens/channel/SendsTestFixture.h"

namespace {

using sendstest::SendsTest;

// Looks inside the pair holders of the open sends popup and checks which parameter each bar,
// switch, point and pan is bound to. A holder in state 1 has a row per bus, in state 2 a single
// row with a pan, and writing the pair's link switch moves it from one to the other. Because that
// replaces the rows, the tests fetch holders and controls again after a link change. The last
// tests cover sub-display titles and send point values out of range.
class SendRows : public SendsTest {
protected:
    void SetUp() override
    {
        // The base sets up the handler of the SENDS key, so it has to run before the key is
        // pressed.
        SendsTest::SetUp();
        SendsKey();
        ASSERT_NE(Popup(), nullptr);
    }
    // The pan control of the holder's linked row.
    static CUICtrlPrmSelChSendPan* PanControl(CChEditPaneBusSendHolder* holder)
    {
        // Null when the holder has no pan fader or the fader has a control of another type, so
        // callers assert before using it.
        auto* fader = Find<CLCDCrsFaderPanHM>(holder);
        return fader ? dynamic_cast<CUICtrlPrmSelChSendPan*>(fader->GetControl()) : nullptr;
    }
};

TEST_F(SendRows, AnUnlinkedPairHasARowPerBusAndLinkingRebuildsOneRowInPlace)
{
    CChEditPaneBusSendHolder* h = Holder(0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetState(), 1);
    ASSERT_NE(h->GetFirstRow(), nullptr);
    ASSERT_NE(h->GetSecondRow(), nullptr);
    EXPECT_EQ(BoundTo(h->GetFirstRow()->GetSwitchListener()), Prm(kTargetChCh, 0, kChPrmAuxSendOn, 0));
    EXPECT_EQ(BoundTo(h->GetFirstRow()->GetPointListener()), Prm(kTargetChCh, 0, kChPrmAuxSendPoint, 0));
    EXPECT_EQ(BoundTo(h->GetSecondRow()->GetSwitchListener()), Prm(kTargetChCh, 0, kChPrmAuxSendOn, 1));
    EXPECT_EQ(BoundTo(h->GetSecondRow()->GetPointListener()), Prm(kTargetChCh, 0, kChPrmAuxSendPoint, 1));
    auto* level = dynamic_cast<CUICtrlPrmSelChAux*>(h->GetSecondRow()->GetControl());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetPrmId(), Prm(kTargetChCh, 0, kChPrmAuxSendLevel, 1)) << "the lower bar edits AUX 2";
    // The stored level starts at -32768 while the reset gives 0, so the bar's default position is
    // not the value a send starts with.
    ASSERT_EQ(Get(kTargetChCh, 0, kChPrmAuxSendLevel, 1), -32768);
    EXPECT_TRUE(h->GetSecondRow()->ResetToDefault());
    EXPECT_EQ(Get(kTargetChCh, 0, kChPrmAuxSendLevel, 1), 0) << "the default position is 0.0 dB";

    Set(kTargetChAux, 0, kChPrmLink, 1);
    h = Holder(0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetState(), 2) << "rebuilt without a change of channel";
    ASSERT_NE(h->GetFirstRow(), nullptr);
    EXPECT_EQ(h->GetSecondRow(), nullptr);
    EXPECT_EQ(BoundTo(h->GetFirstRow()->GetSwitchListener()), Prm(kTargetChCh, 0, kChPrmAuxSendOn, 0));
    // 46 + 41 + 5 = 92. GetFirstRow returns this bar although it stands at the lower place.
    EXPECT_EQ(h->GetFirstRow()->GetRectInRoot().top, 46 + 41 + 5) << "the single row is the lower one";
    EXPECT_EQ(Count<CLCDCrsVBarSendHM>(h), 1);
    EXPECT_EQ(Count<CLCDCrsFaderPanHM>(h), 1) << "the pan row";
    // The other pair must keep both its bars, which shows that one link switch rebuilds one
    // holder.
    EXPECT_EQ(Count<CLCDCrsVBarSendHM>(Holder(1)), 2) << "AUX 3/4 untouched";
}

TEST_F(SendRows, AnInputChannelsSendPanFollowsItsOwnPanWhileThePanLinkIsOn)
{
    // The pair is linked first, since the pan control belongs to the linked row.
    Set(kTargetChAux, 2, kChPrmLink, 1);
    CUICtrlPrmSelChSendPan* pan = PanControl(Holder(1));
    ASSERT_NE(pan, nullptr);
    ASSERT_EQ(Get(kTargetChCh, 0, kChPrmAuxSendPanLink, 2), 1) << "the pan link is on by default";
    EXPECT_EQ(pan->GetPrmId(), Prm(kTargetChCh, 0, kChPrmPan));

    Set(kTargetChCh, 0, kChPrmAuxSendPanLink, 0, 2);
    // The same control is asked again without a new lookup: switching the pan link changes its
    // binding and does not replace it.
    EXPECT_EQ(pan->GetPrmId(), Prm(kTargetChCh, 0, kChPrmAuxSendPan, 2)) << "re-bound at once";
    Set(kTargetChCh, 0, kChPrmAuxSendPanLink, 1, 2);
    EXPECT_EQ(pan->GetPrmId(), Prm(kTargetChCh, 0, kChPrmPan));
}

TEST_F(SendRows, AMatrixPanOnAnAuxChannelAlwaysEditsTheSendPan)
{
    Select(kTargetChAux, 0);
    ASSERT_EQ(PopupTitle(), "MTX SENDS");
    Set(kTargetChMtx, 0, kChPrmLink, 1);
    CUICtrlPrmSelChSendPan* pan = PanControl(Holder(0));
    ASSERT_NE(pan, nullptr);
    // The pan link is set to 1, the value that ties an input channel's send pan to the channel
    // pan; on an AUX the control must stay on the send pan.
    Set(kTargetChAux, 0, kChPrmMtxSendPanLink, 1, 0);
    EXPECT_EQ(pan->GetPrmId(), Prm(kTargetChAux, 0, kChPrmMtxSendPan, 0));
    EXPECT_EQ(Find<CChDetailCrsBtnPanLink>(Holder(0)), nullptr) << "no PAN LINK for an output channel";
}

TEST_F(SendRows, TheSubDisplayTitlesNameChannelBusAndSource)
{
    // Holder 1's first row is bus index 2, and titles count from 1, hence SEND3.
    auto* bar = dynamic_cast<CLCDCrsVBarSendH*>(Holder(1)->GetFirstRow());
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetDrawer(), nullptr);
    graphtest::RecordingPort port;
    bar->GetDrawer()->DrawTitle(port);
    EXPECT_EQ(port.text, "CH1 AUX SEND3");

    // The matrix-from row of the channel display: a source without a number.
    gCurrentSendPairBus = 1;
    // This drawer takes its number from the current send bus: index 1 with the suffix SEND reads
    // SEND2. A source title replaces both suffix and number.
    CChEditSubDispDrawMtxFrom from;
    from.mSuffix = "SEND";
    graphtest::RecordingPort numbered;
    from.DrawTitle(numbered);
    EXPECT_EQ(numbered.text, "CH1 FROM SEND2");
    from.SetSourceTitle("MAIN L/R");
    graphtest::RecordingPort main;
    from.DrawTitle(main);
    EXPECT_EQ(main.text, "CH1 FROM MAIN L/R");
}

TEST_F(SendRows, BadSendPointsFromALoadedProjectSelectNoRadioAndAPlainBar)
{
    // Valid points run from 1 to 3, so 0 and 4 are the nearest values on either side of the range.
    for (const int bad : {0, 4}) {
        Loaded(0, kChPrmAuxSendPoint, bad, 0);
        // Looked up anew for each value, so the checks do not depend on the holder surviving the
        // load.
        CChEditPaneBusSendHolder* h = Holder(0);
        ASSERT_NE(h, nullptr);
        for (int i = 0; i < 3; ++i) {
            auto* radio = Find<CLCDCrsRadioBlue>(h, i);
            ASSERT_NE(radio, nullptr);
            EXPECT_EQ(radio->GetImageIndex(), 0) << "value " << bad << ", radio " << i;
        }
        // The bar falls back to style 0, and the ticks after it let the rows be drawn with the bad
        // value still in place.
        EXPECT_EQ(h->GetFirstRow()->GetBarStyle(), 0) << bad;
        Ticks(4);  // drawn without failing
    }
}

}  // namespace
