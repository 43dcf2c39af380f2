// ALL CH SEND POINTS: OK writes every chosen send point into the input
// channels the user may edit, one choice per linked pair, nothing for
// Keep; every opening starts at Keep.
#include "console/screens/channel/ChEditSendPoints.h"

#include "console/screens/channel/SendsTestFixture.h"

namespace {

using sendstest::SendsTest;

// Opens the popup that sets send points for all input channels at once, clicks radios in its pair
// holders and reads the points back from all 32 channels. SetUp leaves the popup open, so a test
// can choose straight away; the linked pair test cancels, links and opens it again. The tests
// press F-key 7 before they read the channels, as that key applies the choices and returns to the
// sends popup.
class SendPoints : public SendsTest {
protected:
    void SetUp() override
    {
        SendsTest::SetUp();
        Open();
    }
    void Open()
    {
        // SENDS toggles its popup, so it is pressed just when that popup is not on top already, as
        // it is after OK or CANCEL.
        if (PopupTitle() != "AUX / MTX SENDS") SendsKey();
        FKey(5);
        ASSERT_EQ(PopupTitle(), "ALL CH SEND POINTS");
    }
    // The radio `value` (-1 Keep, 1..3) of the holder's row (0 upper, 1 lower).
    static CLCDCrsRadioBlue* Radio(int holder, int row, int value)
    {
        // Each row holds four radios, Keep first and then 1 to 3. Row 1 with value 3 skips 4 + 3 =
        // 7 radios, row 1 with Keep skips 4. A linked pair has row 0 alone.
        const int skip = 4 * row + (value < 0 ? 0 : value);
        return Find<CLCDCrsRadioBlue>(Find<CChEditPaneBusSendHolder>(Popup(), holder), skip);
    }
    void Choose(int holder, int row, int value)
    {
        Click(Radio(holder, row, value));
    }
    // The send point `prm` of bus on every input channel.
    static std::vector<int> OnAllChannels(int prm, int bus)
    {
        std::vector<int> v;
        for (int ch = 0; ch < 32; ++ch) v.push_back(Get(kTargetChCh, ch, prm, bus));
        return v;
    }
    const std::vector<int> kPostFader = std::vector<int>(32, kSendPointPostFader);
};

TEST_F(SendPoints, OkWithEveryChoiceAtKeepWritesNothing)
{
    // Four AUX pairs and two MTX pairs make six holders, and two rows in each make the twelve rows
    // of four radios.
    EXPECT_EQ(Count<CChEditPaneBusSendHolder>(Popup()), 6);
    EXPECT_EQ(Count<CLCDCrsRadioBlue>(Popup()), 4 * 12);
    FKey(7);
    EXPECT_EQ(PopupTitle(), "AUX / MTX SENDS") << "back on the sends popup";
    EXPECT_TRUE(sent.empty());
}

TEST_F(SendPoints, ALinkedPairTakesItsRowsChoiceForBothBuses)
{
    FKey(6);  // CANCEL
    Set(kTargetChAux, 0, kChPrmLink, 1);
    Open();
    EXPECT_EQ(Count<CLCDCrsRadioBlue>(Find<CChEditPaneBusSendHolder>(Popup(), 0)), 4) << "one row";
    Choose(0, 0, kSendPointPreFader);
    FKey(7);
    EXPECT_EQ(OnAllChannels(kChPrmAuxSendPoint, 0), std::vector<int>(32, kSendPointPreFader));
    EXPECT_EQ(OnAllChannels(kChPrmAuxSendPoint, 1), std::vector<int>(32, kSendPointPreFader));
    // AUX 3 lies just past the pair, so a write that ran on too far would show here.
    EXPECT_EQ(OnAllChannels(kChPrmAuxSendPoint, 2), kPostFader);
}

TEST_F(SendPoints, OnlyTheChosenMatrixBusAndTheChannelsTheUserMayEditChange)
{
    // CH 17 to 32 lose access while the popup is already open, and OK must still leave them out.
    for (int ch = 16; ch < 32; ++ch) SetUser(projtest::UserId(kUserPrmChannelAccess, ch), 0);
    Choose(4, 0, kSendPointPreFader);  // AUX holders 0-3, then MTX 1/2, MTX 3/4
    Choose(5, 0, kSendPointPreEq);     // MTX 3; MTX 4 stays at Keep
    FKey(7);
    std::vector<int> firstHalf(32, kSendPointPostFader);
    for (int ch = 0; ch < 16; ++ch) firstHalf[ch] = kSendPointPreEq;
    EXPECT_EQ(OnAllChannels(kChPrmMtxSendPoint, 2), firstHalf);
    EXPECT_EQ(OnAllChannels(kChPrmMtxSendPoint, 3), kPostFader);
    firstHalf.assign(32, kSendPointPostFader);
    for (int ch = 0; ch < 16; ++ch) firstHalf[ch] = kSendPointPreFader;
    EXPECT_EQ(OnAllChannels(kChPrmMtxSendPoint, 0), firstHalf);
    EXPECT_EQ(OnAllChannels(kChPrmMtxSendPoint, 1), kPostFader);
    EXPECT_EQ(OnAllChannels(kChPrmAuxSendPoint, 0), kPostFader);
}

TEST_F(SendPoints, EveryOpeningStartsAtKeep)
{
    // Holder 1, row 1 is bus 1 * 2 + 1 = 3, which is the index read back after OK.
    Choose(1, 1, kSendPointPreEq);
    EXPECT_EQ(Radio(1, 1, kSendPointPreEq)->GetImageIndex(), 1);
    EXPECT_EQ(Radio(1, 1, kSendPointKeep)->GetImageIndex(), 0) << "the mark moved";
    FKey(7);
    ASSERT_EQ(Get(kTargetChCh, 5, kChPrmAuxSendPoint, 3), kSendPointPreEq);
    Open();
    for (int holder = 0; holder < 6; ++holder)
        for (int row = 0; row < 2; ++row) {
            ASSERT_NE(Radio(holder, row, kSendPointKeep), nullptr);
            EXPECT_EQ(Radio(holder, row, kSendPointKeep)->GetImageIndex(), 1) << holder << " " << row;
        }
    // The choices sit in a global that can outlast a closed popup, so the stored values are
    // checked as well as the radios.
    for (const int8_t c : gAuxSendPointChoices) EXPECT_EQ(c, kSendPointKeep);
}

}  // namespace
