// Reviewed pictures of the whole LCD with the channel display: CH 1 as it
// starts, CH 1 with a unit of the first kind and PAD on, AUX 1 alone and
// linked, MAIN L, MTX 1, and the GROUP ASSIGN and NAME EDIT popups.
#include "console/screens/channel/ChDispTestFixture.h"

namespace {

using chdisptest::ChDispTest;

class ChDispImages : public ChDispTest {};

TEST_F(ChDispImages, InputChannelAtStart)
{
    ASSERT_TRUE(ChDispShown());
    EXPECT_TRUE(MatchesLcd("chdisp_ch1"));
}

TEST_F(ChDispImages, InputChannelWithAPreampAndPad)
{
    PatchUnit(0, 80, 1);
    SetPort(80, 1, 30);
    SetPort(80, 2, 1);
    SetPort(80, 3, 1);
    EXPECT_TRUE(MatchesLcd("chdisp_ch1_pad"));
}

TEST_F(ChDispImages, AuxAloneAndLinked)
{
    Select(kTargetChAux, 0);
    EXPECT_TRUE(MatchesLcd("chdisp_aux1"));
    Link(kTargetChAux, 0);
    EXPECT_TRUE(MatchesLcd("chdisp_aux1_linked"));
}

TEST_F(ChDispImages, MainL)
{
    Select(kTargetChMain, 0);
    EXPECT_TRUE(MatchesLcd("chdisp_main_l"));
}

TEST_F(ChDispImages, Mtx1WithItsSources)
{
    Select(kTargetChMtx, 0);
    EXPECT_TRUE(MatchesLcd("chdisp_mtx1"));
}

TEST_F(ChDispImages, GroupAssignOnCh3)
{
    Write(0x0B010206, 1);
    Write(0x0A030204, 1);
    Select(kTargetChCh, 2);
    FKey(4);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(MatchesLcd("chdisp_group_assign"));
}

TEST_F(ChDispImages, NameEditOnCh1)
{
    FKey(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(MatchesLcd("chdisp_name_edit"));
}

}  // namespace
