// Reviewed pictures of the whole LCD: the aux page on CH 1 with its
// defaults and with AUX 3/4 linked, the matrix page, "MTX SENDS" on AUX 1
// and ALL CH SEND POINTS.
#include "console/screens/channel/ChEditSendsPopup.h"
#include "console/screens/channel/SendsTestFixture.h"

namespace {

using sendstest::SendsTest;

class SendsImages : public SendsTest {};

TEST_F(SendsImages, AuxPageOnChannelOne)
{
    SetTargetChName("Drums", kTargetChAux, 0);
    SendsKey();
    EXPECT_TRUE(MatchesLcd("sends_aux_page"));
}

TEST_F(SendsImages, AuxPageWithAPairLinkedAndSendsSet)
{
    Set(kTargetChAux, 2, kChPrmLink, 1);
    Set(kTargetChCh, 0, kChPrmAuxSendLevel, 0, 2);
    Set(kTargetChCh, 0, kChPrmAuxSendLevel, -100, 4);
    Set(kTargetChCh, 0, kChPrmAuxSendPoint, kSendPointPreEq, 4);
    Set(kTargetChCh, 0, kChPrmAuxSendOn, 0, 5);
    SendsKey();
    EXPECT_TRUE(MatchesLcd("sends_aux_page_linked"));
}

TEST_F(SendsImages, MatrixPage)
{
    Set(kTargetChMtx, 2, kChPrmLink, 1);
    BusKey(kTargetChMtx, 1);
    SendsKey();
    EXPECT_TRUE(MatchesLcd("sends_mtx_page"));
}

TEST_F(SendsImages, MtxSendsOnAnAuxChannel)
{
    Select(kTargetChAux, 0);
    SendsKey();
    EXPECT_TRUE(MatchesLcd("sends_mtx_sends_aux1"));
}

TEST_F(SendsImages, AllChannelSendPoints)
{
    Set(kTargetChAux, 4, kChPrmLink, 1);
    SendsKey();
    FKey(5);
    EXPECT_TRUE(MatchesLcd("sends_all_ch_points"));
}

}  // namespace
