// Reviewed pictures of the whole LCD: the EQUALIZER popup on an input
// channel, on an output channel, on a linked pair and with a shelf band,
// and the link confirmation.
#include "console/kit/channel/ChEditFKeys.h"
#include "console/kit/channel/ChEditTestFixture.h"

namespace {

using chedittest::ChEditTest;

class ChEditImages : public ChEditTest {
protected:
    void OpenEq(int kind, int index)
    {
        Select(kind, index);
        Key(kKeyChEditEq);
        ASSERT_NE(Popup(), nullptr);
    }
};

TEST_F(ChEditImages, EqPopupOnAnInputChannel)
{
    OpenEq(kTargetChCh, 0);
    EXPECT_TRUE(MatchesLcd("eq_popup_ch1"));
}

TEST_F(ChEditImages, EqPopupOnAnOutputChannel)
{
    OpenEq(kTargetChAux, 0);
    EXPECT_TRUE(MatchesLcd("eq_popup_aux1"));
}

TEST_F(ChEditImages, EqPopupOnALinkedPairWithBandsSet)
{
    Set(kTargetChCh, 2, kChPrmLink, 1);
    Set(kTargetChCh, 2, kChPrmEqBandGain, 90, 1);
    Set(kTargetChCh, 2, kChPrmEqBandGain, -60, 2);
    Set(kTargetChCh, 2, kChPrmEqSw, 1);
    OpenEq(kTargetChCh, 2);
    EXPECT_TRUE(MatchesLcd("eq_popup_linked"));
}

TEST_F(ChEditImages, EqPopupWithTheLowBandAShelf)
{
    Set(kTargetChCh, 0, kChPrmEqBandType, 1, 0);
    Set(kTargetChCh, 0, kChPrmEqBandGain, 120, 0);
    Set(kTargetChCh, 0, kChPrmEqSw, 1);
    OpenEq(kTargetChCh, 0);
    EXPECT_TRUE(MatchesLcd("eq_popup_lo_shelf"));
}

TEST_F(ChEditImages, LinkConfirmation)
{
    Select(kTargetChCh, 2);
    ASSERT_TRUE(ConfirmLink(GetChEditLinkConfirm(), gSelTargetCh, nullptr));
    EXPECT_TRUE(MatchesLcd("link_confirmation"));
}

}  // namespace
