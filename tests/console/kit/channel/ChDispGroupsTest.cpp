// DCA and mute group membership on the channel display: the lit numbers,
// GROUP ASSIGN opened from the blocks (focused on the group kind's first
// button) and from F-key 4, the membership switches it writes (pair element
// of linked channels), the selection of a group channel while it is open,
// and the assignment rights.
#include <vector>

#include "console/kit/channel/ChDispGroups.h"
#include "console/screens/channel/ChDispTestFixture.h"
#include "support/GraphTestSupport.h"

namespace {

using chdisptest::ChDispTest;

constexpr PrmId kDca(int group, int sub, int prm) { return 0x0B000000u | group << 16 | sub << 8 | prm; }
constexpr PrmId kMute(int group, int sub, int prm) { return 0x0A000000u | group << 16 | sub << 8 | prm; }

class ChDispGroups : public ChDispTest {
protected:
    // Whether (x, y) of a pane shows LCD colour `index` (colours may share a value).
    static bool Shows(CHMIPane* pane, int x, int y, int index)
    {
        const CHMIPoint o = pane->GetOrigin();
        return CHMIColor::FromWord(*GetLCDGraphDevice()->PixelWord(o.x + x, o.y + y)).Rgb() == kLCDPalette[index];
    }
    static CChDispCrsSelBtnAsgn* Button(bool dca, int group)
    {
        if (!Popup()) return nullptr;
        return dca ? static_cast<CChDispCrsSelBtnAsgn*>(Find<CChDispCrsSelBtnAsgnDCA>(Popup(), group))
                   : Find<CChDispCrsSelBtnAsgnMute>(Popup(), group);
    }
    // ENTER on a button of the popup.
    void Press(CChDispCrsSelBtnAsgn* button)
    {
        ASSERT_NE(button, nullptr);
        Popup()->GetOwnGroup()->SetCurrent(button);
        Key(kHMIKeyEnter);
    }
    static int PopupFocusId()
    {
        CHMICursor* c = Popup() ? Popup()->GetOwnGroup()->GetCurrent() : nullptr;
        return c ? c->GetId() : -1;
    }
};

TEST_F(ChDispGroups, TheBlocksLightTheGroupsTheChannelBelongsTo)
{
    Write(kDca(1, 2, 6), 1);
    Write(kDca(6, 2, 6), 1);
    Write(kMute(3, 2, 4), 1);
    Select(kTargetChCh, 2);
    auto* dca = Find<CChDispCrsGrpInfoDCA>(Screen());
    auto* mute = Find<CChDispCrsGrpInfoMute>(Screen());
    ASSERT_TRUE(dca && mute);
    EXPECT_EQ(dca->GetSize(), CHMIPoint(84, 16));
    EXPECT_EQ(mute->GetSize(), CHMIPoint(44, 16));
    EXPECT_EQ(dca->GetMembership(), 1 << 1 | 1 << 6);
    EXPECT_EQ(mute->GetMembership(), 1 << 3);
    FocusOn(2000);  // the fader, so that no focus frame covers the numbers
    // A stroke of each digit: "2" and "7" lit in 54, "1" in 6, mute "4" in 55.
    EXPECT_TRUE(Shows(dca, 3 + 10 + 1, 3, 54));
    EXPECT_TRUE(Shows(dca, 3 + 60, 3, 54));
    EXPECT_TRUE(Shows(dca, 3 + 3, 3, 6));
    EXPECT_TRUE(Shows(mute, 3 + 30 + 4, 3, 55));
    EXPECT_TRUE(Shows(mute, 3 + 3, 3, 6));
    EXPECT_FALSE(Shows(mute, 3 + 30 + 4, 3, 6));

    // Another channel and a change of membership redraw the numbers.
    Select(kTargetChCh, 3);
    EXPECT_EQ(dca->GetMembership(), 0);
    Write(kDca(0, 3, 6), 1);
    Ticks(2);
    EXPECT_EQ(dca->GetMembership(), 1);
}

TEST_F(ChDispGroups, TheInfoCursorsOpenGroupAssignOnTheirKindsFirstButton)
{
    struct Case {
        bool dca;
        int focus;
    };
    for (const Case c : {Case{false, kGrpAsgnFocusMute}, Case{true, kGrpAsgnFocusDca}}) {
        CChDispCrsGrpInfo* info = c.dca ? static_cast<CChDispCrsGrpInfo*>(Find<CChDispCrsGrpInfoDCA>(Screen()))
                                        : Find<CChDispCrsGrpInfoMute>(Screen());
        ASSERT_NE(info, nullptr);
        Screen()->GetOwnGroup()->SetCurrent(info);
        Ticks(2);
        Key(kHMIKeyEnter);
        ASSERT_NE(Popup(), nullptr);
        EXPECT_STREQ(Popup()->GetTitle(), "GROUP ASSIGN");
        EXPECT_EQ(PopupFocusId(), c.focus);
        EXPECT_EQ(gGrpAsgnFocusRequest, 0);
        FKey(7);
        EXPECT_EQ(Popup(), nullptr) << "CLOSE";
    }
}

TEST_F(ChDispGroups, AButtonSwitchesTheSelectedChannelsMembershipOnItsPair)
{
    Select(kTargetChCh, 2);
    FKey(4);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Count<CChDispCrsSelBtnAsgnDCA>(Popup()), 8);
    EXPECT_EQ(Count<CChDispCrsSelBtnAsgnMute>(Popup()), 4);
    Press(Button(true, 4));
    EXPECT_EQ(gCurSceneRW->Get(0x0B040206), 1);
    EXPECT_EQ(Find<CChDispCrsGrpInfoDCA>(Screen())->GetMembership(), 1 << 4) << "the block behind follows";
    Press(Button(true, 4));
    EXPECT_EQ(gCurSceneRW->Get(0x0B040206), 0);
    Press(Button(false, 1));
    EXPECT_EQ(gCurSceneRW->Get(kMute(1, 2, 4)), 1);

    // Linked CH 1/2 with CH 2 selected: the pair's first channel.
    Link(kTargetChCh, 0);
    Select(kTargetChCh, 1);
    Press(Button(true, 4));
    EXPECT_EQ(gCurSceneRW->Get(0x0B040006), 1);
    EXPECT_EQ(gCurSceneRW->Get(0x0B040106), 0);

    // Output kinds use their own column.
    struct Out {
        int kind, index;
        PrmId dca5;
    };
    for (const Out o : {Out{kTargetChAux, 3, kDca(4, 3, 8)}, Out{kTargetChMtx, 1, kDca(4, 1, 9)},
                        Out{kTargetChMain, 0, kDca(4, 0, 7)}}) {
        Select(o.kind, o.index);
        Press(Button(true, 4));
        EXPECT_EQ(gCurSceneRW->Get(o.dca5), 1) << o.kind;
    }
}

// The selection refuses group channels; a cleared selection is the one
// state without membership it reaches.
TEST_F(ChDispGroups, WithoutAChannelThatHasMembershipTheButtonsKeepTheirLookButChangeNothing)
{
    Select(kTargetChCh, 2);
    Write(kDca(0, 2, 6), 1);
    FKey(4);
    ASSERT_NE(Popup(), nullptr);
    gSelTargetCh->Select(kTargetChDca, 0);
    EXPECT_EQ(gSelTargetCh->GetKind(), kTargetChCh) << "never a DCA";
    gSelTargetCh->Clear();
    Ticks(2);
    ASSERT_EQ(gSelTargetCh->GetKind(), kTargetChNone);
    ASSERT_NE(Popup(), nullptr);
    CChDispCrsSelBtnAsgn* dca1 = Button(true, 0);
    ASSERT_NE(dca1, nullptr);
    EXPECT_EQ(dca1->GetControl()->GetValue(), 1) << "still CH 3's membership";
    const std::vector<int> before = {gCurSceneRW->Get(kDca(0, 2, 6)), gCurSceneRW->Get(kDca(0, 0, 6))};
    Press(dca1);
    Press(Button(false, 0));
    Key(kHMIKeyStepUp);
    EXPECT_EQ((std::vector<int>{gCurSceneRW->Get(kDca(0, 2, 6)), gCurSceneRW->Get(kDca(0, 0, 6))}), before);
    EXPECT_EQ(gCurSceneRW->Get(kMute(0, 2, 4)), 0);
    EXPECT_EQ(gCurSceneRW->Get(kMute(0, 0, 4)), 0);

    Select(kTargetChCh, 5);
    Press(Button(true, 0));
    EXPECT_EQ(gCurSceneRW->Get(kDca(0, 5, 6)), 1) << "a channel again: the buttons work";
}

TEST_F(ChDispGroups, WithoutDcaAssignRightsTheDcaButtonsAreDeniedAndMuteButtonsStillWork)
{
    SetUser(kUserPrmDcaAssign, 0);
    SetUser(kUserPrmMuteAssign, 1);
    FKey(4);
    ASSERT_NE(Popup(), nullptr);
    Press(Button(true, 2));
    EXPECT_TRUE(ShowsOperationDenied());
    EXPECT_EQ(gCurSceneRW->Get(kDca(2, 0, 6)), 0);
    Press(Button(false, 2));
    EXPECT_EQ(gCurSceneRW->Get(kMute(2, 0, 4)), 1);
}

TEST_F(ChDispGroups, TheInfoBoxAndTheButtonNamesFollowTheirChannels)
{
    FKey(4);
    auto* info = Find<CChDispPaneAsgnInfoCurCh>(Popup());
    ASSERT_NE(info, nullptr);
    CChDispCrsSelBtnAsgn* mute3 = Button(false, 2);
    ASSERT_NE(mute3, nullptr);
    EXPECT_EQ(mute3->GetGroupName().GetKind(), kTargetChMute);
    EXPECT_EQ(mute3->GetGroupName().GetIndex(), 2);
    EXPECT_EQ(Button(true, 7)->GetGroupName().GetKind(), kTargetChDca);
    Select(kTargetChAux, 1);
    Press(mute3);
    EXPECT_EQ(gCurSceneRW->Get(kMute(2, 1, 6)), 1);
}

}  // namespace
