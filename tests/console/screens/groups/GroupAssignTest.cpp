// DCA GROUP and MUTE GROUP: the membership rule, the group chosen by the
// focused column (and the DCA screen's cursor following a DCA chosen
// elsewhere), the assignment popups with their pages, ALL/CLR and the SEL
// keys, the user locks, the master controls and F-keys, and the panel's
// hook that opens DCA GROUP on a DCA.
#include <map>
#include <string>
#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/input/HMIKey.h"
#include "console/panel/UIPanelLayer.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/channel/ChNameEditPopup.h"
#include "console/screens/groups/DcaGrpAsgn.h"
#include "console/screens/groups/MuteGrpAsgn.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "support/ConsoleTaskFixture.h"
#include "support/ScopedGlobal.h"
#include "support/SubDispChecks.h"
#include "console/kit/channel/GateTestKit.h"

namespace {

using projtest::UserId;

// User rights that SetUser writes, where 0 refuses. The access right covers the master MUTE and
// level, the assign right covers the memberships, and the lock test withdraws them separately.
constexpr PrmId kDcaAccess = 0x1800000B, kDcaAssign = 0x1800050C;
constexpr PrmId kMuteAccess = 0x1800000A, kMuteAssign = 0x1800000C;
// Read through gLocalSysPrmRW, unlike the group parameters, which Get and Write reach through
// gCurSceneRW.
constexpr PrmId kAllOutputsMute = 0x17000038;

// Packs group, sub index and parameter into one id, all zero-based: Dca(4, 2, 6) is 0x0B040206, CH
// 3's switch in DCA 5. With sub 0, parameters 3, 4 and 5 are the DCA's own MUTE, SOLO and level.
// Membership switches are 6 for CH, 7 for MAIN, 8 for AUX, 9 for MTX and 10 for MAIN C, with the
// channel index as sub.
constexpr PrmId Dca(int group, int sub, int prm) { return 0x0B000000u | group << 16 | sub << 8 | prm; }
// Same layout, but the member switches start at 4 because a mute group has only its MUTE (3)
// before them: 4 is CH, 5 MAIN, 6 AUX, 7 MTX, 8 MAIN C. A 6 therefore means CH in Dca() and AUX
// here.
constexpr PrmId Mute(int group, int sub, int prm) { return 0x0A000000u | group << 16 | sub << 8 | prm; }

// Counts the changes of a target server.
struct ChangeCounter : CTargetChListener {
    using CTargetChListener::CTargetChListener;
    void OnTargetChChanged() override { ++changes; }
    int changes = 0;
};

// The helpers look the open windows up again on every call, so they stay usable after a page
// change or a reopening. Pointers a test has taken to panes belong to the window that was open at
// that moment.
class GroupAssign : public consoletest::ConsoleTaskTest {
protected:
    // Null when no screen is open and also when the open one is not a group screen, so a test can
    // use it to check that the screen has closed.
    static CLCDScreenGrpAsgn* Screen() { return dynamic_cast<CLCDScreenGrpAsgn*>(Window(kWinIdScreen)); }
    static CHMIWindow* Popup() { return Window(kWinIdPopup); }
    static CLCDWinPopupDcaGrpAsgn* DcaPopup() { return dynamic_cast<CLCDWinPopupDcaGrpAsgn*>(Popup()); }
    static CLCDWinPopupMuteGrpAsgn* MutePopup() { return dynamic_cast<CLCDWinPopupMuteGrpAsgn*>(Popup()); }

    // The key toggles: pressed while the screen is shown, it closes it. Call this only when DCA
    // GROUP is not the open screen.
    void OpenDca()
    {
        Key(kKeyDcaGroup);
        ASSERT_NE(dynamic_cast<CLCDScrDcaGrpAsgn*>(Screen()), nullptr);
    }
    void OpenMute()
    {
        Key(kKeyMuteGroup);
        ASSERT_NE(dynamic_cast<CLCDScrMuteGrpAsgn*>(Screen()), nullptr);
    }
    // F-key 7 is ASSIGN on the screen but CLOSE in the popup, so this must not be called while a
    // popup is open.
    void Assign()
    {
        Key(7);
        ASSERT_NE(Popup(), nullptr);
    }

    // The popup's button of a channel (null when it has none).
    template <class Button = CGrpAsgnCrsSelBtn>
    static Button* ButtonOf(int kind, int index, int skip = 0)
    {
        // The && chain lowers skip only for buttons that match kind and index, so skip = 1 returns
        // the second match, not the second button of the popup.
        for (Button* b : test::AllPanesOfType<Button>(Popup()))
            if (b->GetChName().GetKind() == kind && b->GetChName().GetIndex() == index && skip-- == 0) return b;
        return nullptr;
    }
    static int Buttons() { return static_cast<int>(test::AllPanesOfType<CGrpAsgnCrsSelBtn>(Popup()).size()); }
    void Push(CHMIPane* pane)
    {
        // A button missing from the shown page arrives here as null, stays null through the cast
        // and fails the ASSERT before any key is sent.
        auto* cursor = dynamic_cast<CHMICursor*>(pane);
        ASSERT_NE(cursor, nullptr);
        // Moves the cursor first and then sends ENTER, so the push takes the same route as one
        // from the keys, locks included, instead of writing the parameter.
        Popup()->GetOwnGroup()->SetCurrent(cursor);
        Key(kHMIKeyEnter);
    }
    void PushAll() { Push(test::FindPaneOfType<CLCDCrsSelBtnALL>(Popup())); }
    void PushClr() { Push(test::FindPaneOfType<CLCDCrsSelBtnCLR>(Popup())); }

    // The screen's cursors of a kind in column order, and the focused one.
    template <class T>
    static std::vector<T*> Column() { return test::AllPanesOfType<T>(Screen()); }
    static CHMICursor* Focused() { return Screen()->GetOwnGroup()->GetCurrent(); }
    void Focus(CHMIPane* pane)
    {
        auto* cursor = dynamic_cast<CHMICursor*>(pane);
        ASSERT_NE(cursor, nullptr);
        Screen()->GetOwnGroup()->SetCurrent(cursor);
        // The chosen group follows the focused cursor, so two ticks run before the caller reads
        // the target server.
        Ticks(2);
    }
    // Works from the cursor's rectangle, so a fader, a SOLO and a MUTE of one DCA give the same
    // column. It is -1 when nothing is focused.
    static int FocusedColumn() { return Focused() ? Screen()->GetColumnOfRect(Focused()->GetRect()) : -1; }

    static int Get(PrmId id) { return gCurSceneRW->Get(id); }
    static void Write(PrmId id, int value)
    {
        gCurSceneRW->Set(id, value);
        // Reads the value back so that a refused or limited write fails in the setup, not later as
        // a puzzling result.
        ASSERT_EQ(gCurSceneRW->Get(id), value) << std::hex << id;
    }
    void Link(int kind, int left, int on)
    {
        // The link is written on the pair's first channel, counted from zero: Link(kTargetChCh, 2,
        // 1) joins CH 3 and CH 4.
        Write(CTargetCh(kind, left).GetPrmId(left, kChPrmLink, 0), on);
        Ticks(2);
    }
    // The panel's strips on the AUX/MTX/DCA layer: AUX 1-8, MTX 1-4, DCA 1-4.
    void DcaLayer()
    {
        gUIPanelLayer->SelectLayer(2, 0);
        Ticks(3);
        // The eight AUX and four MTX strips put DCA 1 on strip 12 (8 + 4). The SEL key numbers in
        // the tests rest on this.
        ASSERT_EQ(gUIPanelLayer->GetStripTarget(12), CTargetCh(kTargetChDca, 0));
    }
};

// ---- the membership rule

TEST_F(GroupAssign, TheMembershipRuleNamesTheSwitchOfTheChannelsPair)
{
    // CH 3/4 is the only pair linked here. The groups chosen next, DCA 5 and mute group 2, supply
    // the 04 and 01 in the expected ids.
    Link(kTargetChCh, 2, 1);
    sDcaGrpTarget->Select(kTargetChDca, 4);
    sMuteGrpTarget->Select(kTargetChMute, 1);
    struct Case {
        bool dca;
        CTargetCh channel;
        PrmId prm;  // kNoPrmId: none
    };
    // CH 3 and CH 4 both give 0x0B040206, the switch of the pair's first channel. MAIN L and R
    // share 0x0B040007 without any link set here, while the unlinked CH 8 keeps its own index in
    // 0x0A010704. DCAs, mute groups and the empty target have no switch.
    const Case cases[] = {
        {true, CTargetCh(kTargetChCh, 2), 0x0B040206},   {true, CTargetCh(kTargetChCh, 3), 0x0B040206},
        {true, CTargetCh(kTargetChMain, 0), 0x0B040007}, {true, CTargetCh(kTargetChMain, 1), 0x0B040007},
        {true, CTargetCh(kTargetChMtx, 1), 0x0B040109},  {true, CTargetCh(kTargetChMainC, 0), 0x0B04000A},
        {false, CTargetCh(kTargetChAux, 2), 0x0A010206}, {false, CTargetCh(kTargetChCh, 7), 0x0A010704},
        {true, CTargetCh(kTargetChDca, 1), kNoPrmId},    {true, CTargetCh(kTargetChMute, 0), kNoPrmId},
        {false, CTargetCh(), kNoPrmId},                  {false, CTargetCh(kTargetChDca, 0), kNoPrmId},
    };
    for (const Case& c : cases) {
        // A marker value: when the function returns false it must leave the output untouched,
        // which the second EXPECT checks.
        PrmId prm = 0x12345678;
        const bool has = c.dca ? GetDcaAsgnPrmRef(c.channel, prm) : GetMuteAsgnPrmRef(c.channel, prm);
        EXPECT_EQ(has, c.prm != kNoPrmId) << c.channel.GetKind() << "/" << c.channel.GetIndex();
        EXPECT_EQ(prm, has ? c.prm : 0x12345678) << c.channel.GetKind() << "/" << c.channel.GetIndex();
    }
}

TEST_F(GroupAssign, AButtonFollowsItsPairsLinkAndAGroupKindBindsNothing)
{
    Link(kTargetChCh, 2, 1);
    OpenDca();
    sDcaGrpTarget->Select(kTargetChDca, 4);
    Assign();
    // CH 4 is the second of the pair, so its binding shows the link: sub index 2 while linked, its
    // own 3 afterwards.
    CGrpAsgnCrsSelBtn* ch4 = ButtonOf(kTargetChCh, 3);
    ASSERT_NE(ch4, nullptr);
    EXPECT_EQ(ch4->GetBoundPrm(), 0x0B040206u) << "linked: the pair's switch";
    Link(kTargetChCh, 2, 0);
    EXPECT_EQ(ch4->GetBoundPrm(), 0x0B040306u) << "unlinked: its own, without reopening";

    // A group channel has no membership: the button keeps PrmId 0.
    auto* plain = ButtonOf(kTargetChAux, 0) ? ButtonOf(kTargetChAux, 0) : ButtonOf(kTargetChCh, 0);
    ASSERT_NE(plain, nullptr);
    const PrmId before = plain->GetBoundPrm();
    plain->BindAssignPrm(kTargetChDca, 1);
    plain->BindAssignPrm(kTargetChMute, 0);
    plain->BindAssignPrm(kTargetChNone, 0);
    // Compared with the binding read before the three calls: a kind without membership must leave
    // the bound parameter as it was.
    EXPECT_EQ(plain->GetBoundPrm(), before);
}

// ---- choosing the group by column

TEST_F(GroupAssign, TheDcaColumnOfTheFocusedCursorIsTheChosenDca)
{
    // DCA 5 is chosen beforehand so that index 0 after opening can only come from the opening
    // itself.
    sDcaGrpTarget->Select(kTargetChDca, 4);
    OpenDca();
    EXPECT_EQ(sDcaGrpTarget->GetIndex(), 0) << "opening chooses DCA 1, then the focused column";
    EXPECT_EQ(FocusedColumn(), 0);

    // Left of the first column and right of the last one.
    struct Edge {
        int left, column;
    };
    // The results fit columns 80 pixels wide, counted from x = 40 by the left edge: (679 - 40) /
    // 80 = 7 and (700 - 40) / 80 = 8. Positions left of 40 give 0, but the right side is not
    // limited, so 8 and 9 come back although the screen has eight DCAs.
    for (const Edge e : {Edge{-30, 0}, Edge{10, 0}, Edge{39, 0}, Edge{40, 0}, Edge{120, 1}, Edge{679, 7},
                         Edge{700, 8}, Edge{760, 9}})
        EXPECT_EQ(Screen()->GetColumnOfRect(CHMIRect(e.left, 100, e.left + 20, 120)), e.column) << e.left;

    // Created after the opening, so the changes made while the screen opened are not counted.
    ChangeCounter counter(sDcaGrpTarget);
    const auto faders = Column<CLCDCrsFaderVM>();
    // Two buttons per column, SOLO at 2 * column and MUTE at 2 * column + 1: DCA 3 has 4 and 5,
    // DCA 6 has 10 and 11.
    const auto mutes = Column<CLCDCrsColorBtnSwBF>();  // SOLO and MUTE of each column
    ASSERT_EQ(faders.size(), 8u);
    ASSERT_EQ(mutes.size(), 16u);
    Focus(faders[2]);
    EXPECT_EQ(sDcaGrpTarget->GetIndex(), 2);
    EXPECT_EQ(counter.changes, 1);
    Focus(mutes[5]);  // DCA 3's MUTE
    Focus(mutes[4]);  // DCA 3's SOLO
    EXPECT_EQ(counter.changes, 1) << "moving within a column notifies nobody";

    // A DCA chosen elsewhere: the nearest cursor of its column, on the same row.
    sDcaGrpTarget->Select(kTargetChDca, 5);
    Ticks(2);
    EXPECT_EQ(Focused(), static_cast<CHMICursor*>(mutes[10])) << "DCA 6's SOLO";
    // Null also means that no move is needed, because the focused cursor already stands in that
    // column.
    EXPECT_EQ(Screen()->FindCursorInColumn(5), nullptr) << "already there";

    // The cursor is remembered; reopening chooses DCA 1 first, then its column.
    Key(kKeyDcaGroup);
    EXPECT_EQ(Screen(), nullptr) << "its own key closes it";
    // A different DCA is chosen while the screen is closed, so the 5 below must come from the
    // remembered cursor and not from the server's last value.
    sDcaGrpTarget->Select(kTargetChDca, 1);
    OpenDca();
    EXPECT_EQ(sDcaGrpTarget->GetIndex(), 5);
}

TEST_F(GroupAssign, TheMuteScreenChoosesFourGroupsAndDoesNotFollowItsServer)
{
    OpenMute();
    EXPECT_EQ(sMuteGrpTarget->GetIndex(), 0);
    const auto buttons = Column<CLCDCrsColorBtnMwBF>();
    ASSERT_EQ(buttons.size(), 4u);
    Focus(buttons[3]);
    EXPECT_EQ(sMuteGrpTarget->GetIndex(), 3);
    EXPECT_EQ(Screen()->GetColumnOfRect(static_cast<CHMICursor*>(buttons[2])->GetRect()), 2);
    EXPECT_EQ(Screen()->GetColumnOfRect(CHMIRect(600, 0, 620, 20)), 5);
    // The column lookup can return more than 3, as the 5 above shows. Select refuses such an index
    // and keeps the group, so a cursor there cannot choose a group that does not exist.
    EXPECT_FALSE(sMuteGrpTarget->Select(kTargetChMute, 5)) << "a column beyond 3 changes nothing";
    EXPECT_EQ(sMuteGrpTarget->GetIndex(), 3);

    sMuteGrpTarget->Select(kTargetChMute, 1);
    Ticks(2);
    EXPECT_EQ(Focused(), static_cast<CHMICursor*>(buttons[3])) << "the cursor stays";
    // The unmoved cursor does not choose its own group 4 again during the ticks, so group 2 stays
    // chosen.
    EXPECT_EQ(sMuteGrpTarget->GetIndex(), 1);
}

// ---- the popups

TEST_F(GroupAssign, AssignReopensThePageUsedLastAndAllClrActOnTheirPage)
{
    // Links CH 5/6 before ALL is pushed, so that the page holds one pair sharing a switch.
    Link(kTargetChCh, 4, 1);
    OpenDca();
    Focus(Column<CLCDCrsFaderVM>()[1]);
    Assign();
    EXPECT_STREQ(Popup()->GetTitle(), "DCA GROUP ASSIGN");
    EXPECT_EQ(Buttons(), 32);
    EXPECT_EQ(dynamic_cast<CGrpAsgnPaneTargetInfo*>(test::FindPaneOfType<CGrpAsgnPaneTargetInfo>(Popup()))
                  ->GetGroup(), CTargetCh(kTargetChDca, 1));

    PushAll();
    // Every channel's switch is on, a linked pair's (CH 5/6) on its first channel only.
    for (int ch = 0; ch < 32; ++ch) EXPECT_EQ(Get(Dca(1, CTargetCh(kTargetChCh, ch).GetPairIndex(), 6)), 1) << ch + 1;
    EXPECT_EQ(Get(Dca(1, 5, 6)), 0) << "CH 6 of the pair";
    EXPECT_EQ(Get(Dca(1, 0, 8)), 0) << "the other page stays";
    EXPECT_EQ(Get(Dca(0, 0, 6)), 0) << "another DCA stays";

    Key(1);  // the AUX/MTX/MAIN page
    ASSERT_NE(DcaPopup(), nullptr);
    EXPECT_EQ(Buttons(), 14) << "AUX 1-8, MTX 1-4, MAIN L and R";
    EXPECT_EQ(ButtonOf(kTargetChMainC, 0), nullptr);
    // Pushes MAIN R and then reads the switch at sub index 0, which MAIN L shows too.
    Push(ButtonOf(kTargetChMain, 1));
    EXPECT_EQ(Get(Dca(1, 0, 7)), 1);
    Ticks(2);
    EXPECT_EQ(ButtonOf(kTargetChMain, 0)->GetControl()->GetValue(), 1) << "both MAIN buttons show one switch";
    PushClr();
    EXPECT_EQ(Get(Dca(1, 0, 7)), 0);
    EXPECT_EQ(Get(Dca(1, 3, 6)), 1) << "the CH page stays";
    Key(7);  // CLOSE
    EXPECT_EQ(Popup(), nullptr);

    Assign();
    EXPECT_EQ(Buttons(), 14) << "ASSIGN reopens the page used last";
    Key(0);
    ASSERT_NE(DcaPopup(), nullptr);
    PushClr();
    // Reads every index directly, without GetPairIndex, since after CLR the second channel of the
    // pair must be 0 as well.
    for (int ch = 0; ch < 32; ++ch) EXPECT_EQ(Get(Dca(1, ch, 6)), 0) << "CH " << ch + 1;
}

TEST_F(GroupAssign, SelKeysSwitchTheChosenDcasMembersAndItsOwnStripCloses)
{
    // Declared before the installer, so the view is destroyed after it and outlives the hook that
    // points to it.
    gatetest::SelLampView view;
    HookInstaller lamps(gPanelReplicaView, &view);
    OpenDca();
    Assign();
    Ticks(2);
    ASSERT_EQ(gCurPanelChSelHandler, static_cast<CUIPanelChSelHandler*>(&DcaPopup()->GetSelHandler()));

    // SEL keys are 512 plus the strip. What the strip stands for depends on the layer: strip 4 is
    // CH 5 here, and strip 2 becomes AUX 3 after DcaLayer().
    Key(512 + 4);  // CH 5's strip
    EXPECT_EQ(Get(Dca(0, 4, 6)), 1);
    EXPECT_EQ(gUISelectedCh->GetIndex(), 0) << "SEL assigns instead of selecting";
    Ticks(2);
    // The lamp states used here are 0 for dark, 1 for lit and 2 for blinking.
    EXPECT_EQ(view.sel[4], 2) << "a member's lamp blinks";
    EXPECT_EQ(ButtonOf(kTargetChCh, 4)->GetControl()->GetValue(), 1) << "the button follows";
    Key(512 + 4);
    EXPECT_EQ(Get(Dca(0, 4, 6)), 0);

    DcaLayer();
    Ticks(2);
    EXPECT_EQ(view.sel[12], 1) << "the chosen DCA's own strip is lit";
    EXPECT_EQ(view.sel[13], 0);
    Key(512 + 2);  // AUX 3
    EXPECT_EQ(Get(Dca(0, 2, 8)), 1);
    Key(512 + 13);  // DCA 2: no membership
    EXPECT_NE(Popup(), nullptr);
    Key(512 + 12);  // DCA 1, the chosen one
    EXPECT_EQ(Popup(), nullptr) << "its own SEL key closes the popup";
    // Closing by the SEL key keeps the memberships set so far; nothing is rolled back.
    EXPECT_EQ(Get(Dca(0, 2, 8)), 1);
}

TEST_F(GroupAssign, TheMutePopupSwitchesTheChosenGroupsMembers)
{
    gatetest::SelLampView view;
    HookInstaller lamps(gPanelReplicaView, &view);
    OpenMute();
    Focus(Column<CLCDCrsColorBtnMwBF>()[2]);
    Assign();
    EXPECT_STREQ(Popup()->GetTitle(), "MUTE GROUP ASSIGN");
    ASSERT_NE(MutePopup(), nullptr);
    Push(ButtonOf(kTargetChCh, 6));
    EXPECT_EQ(Get(Mute(2, 6, 4)), 1);
    Key(512 + 7);
    EXPECT_EQ(Get(Mute(2, 7, 4)), 1);
    Ticks(2);
    EXPECT_EQ(view.sel[6], 2);
    Key(1);
    PushAll();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Get(Mute(2, i, 6)), 1) << "AUX " << i + 1;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Get(Mute(2, i, 7)), 1) << "MTX " << i + 1;
    EXPECT_EQ(Get(Mute(2, 0, 5)), 1) << "MAIN";
    // ALL reaches the switches of AUX, MTX and MAIN on this page, but not the one of MAIN C.
    EXPECT_EQ(Get(Mute(2, 0, 8)), 0) << "MAIN C is not touched";
}

// ---- locks

TEST_F(GroupAssign, EachLockRefusesItsControlsAndMuteAllOutHasNone)
{
    OpenDca();
    SetUser(kDcaAssign, 0);
    Assign();
    // Empties the sub display first, so the message found afterwards comes from this push.
    subdisptest::ClearSubDisp();
    Push(ButtonOf(kTargetChCh, 0));
    EXPECT_TRUE(subdisptest::ShowsOperationDenied());
    PushAll();
    Key(512 + 1);
    // One loop covers all three refused ways in: the button of CH 1, ALL, and the SEL key of CH 2.
    for (int ch = 0; ch < 32; ++ch) EXPECT_EQ(Get(Dca(0, ch, 6)), 0) << "CH " << ch + 1;
    Key(7);

    // With the popup closed, the other right is withdrawn. It refuses the DCA's MUTE and fader,
    // while SOLO still switches.
    SetUser(kDcaAccess, 0);
    const auto mutes = Column<CLCDCrsColorBtnSwBF>();
    Focus(mutes[1]);  // DCA 1's MUTE
    Key(kHMIKeyEnter);
    EXPECT_EQ(Get(Dca(0, 0, 3)), 0);
    Focus(Column<CLCDCrsFaderVM>()[0]);
    Key(kHMIKeyStepUp);
    EXPECT_EQ(Get(Dca(0, 0, 5)), 0);
    Focus(mutes[0]);  // SOLO has no lock
    Key(kHMIKeyEnter);
    EXPECT_EQ(Get(Dca(0, 0, 4)), 1);

    OpenMute();
    SetUser(kMuteAccess, 0);
    Focus(Column<CLCDCrsColorBtnMwBF>()[0]);
    Key(kHMIKeyEnter);
    Key(1);  // MUTE 2
    EXPECT_EQ(Get(Mute(0, 0, 3)), 0);
    EXPECT_EQ(Get(Mute(1, 0, 3)), 0);
    // Toggles the mute of all outputs although the access right is gone. The second press at the
    // end, with the assign right withdrawn too, brings it back to 0.
    Key(5);  // MUTE ALL OUT
    EXPECT_EQ(gLocalSysPrmRW->Get(kAllOutputsMute), 1);
    SetUser(kMuteAssign, 0);
    Assign();
    Push(ButtonOf(kTargetChCh, 0));
    Key(512 + 1);
    EXPECT_EQ(Get(Mute(0, 0, 4)), 0);
    EXPECT_EQ(Get(Mute(0, 1, 4)), 0);
    Key(7);
    Key(5);
    EXPECT_EQ(gLocalSysPrmRW->Get(kAllOutputsMute), 0);
}

// ---- the masters

TEST_F(GroupAssign, MuteKeysAndButtonsShowTheMastersAndNameEditTakesTheGroup)
{
    // Written before the screen opens, so the F-key and the button must take up an existing state
    // and not only follow later changes.
    Write(Mute(2, 0, 3), 1);
    OpenMute();
    auto* f2 = dynamic_cast<CLCDFKeyCmdrCtrl*>(GetLCDFKeyManager()->GetShown(2));
    ASSERT_NE(f2, nullptr);
    EXPECT_TRUE(f2->IsOn()) << "F2 lit: mute group 3 is muted";
    const auto buttons = Column<CLCDCrsColorBtnMwBF>();
    EXPECT_EQ(buttons[2]->GetControl()->GetValue(), 1);
    Key(2);
    EXPECT_EQ(Get(Mute(2, 0, 3)), 0);
    EXPECT_FALSE(f2->IsOn());
    EXPECT_EQ(buttons[2]->GetControl()->GetValue(), 0) << "column 3's button clears too";

    Focus(buttons[1]);
    Key(6);  // NAME EDIT
    ASSERT_NE(Popup(), nullptr);
    EXPECT_STREQ(Popup()->GetTitle(), "NAME EDIT");
    // Compares pointers: the name popup works on the screen's own target server. The next line
    // then checks which group that server holds.
    EXPECT_EQ(gChNameTarget, sMuteGrpTarget);
    EXPECT_EQ(*gChNameTarget, CTargetCh(kTargetChMute, 1));
}

TEST_F(GroupAssign, ADcaFaderResetsToZeroAndTheBoxReadsIt)
{
    // Starts away from the default, so that the 0 read after the reset is a real change.
    Write(Dca(3, 0, 5), -200);
    OpenDca();
    auto* fader = Column<CLCDCrsFaderVM>()[3];
    Focus(fader);
    EXPECT_EQ(sDcaGrpTarget->GetIndex(), 3);
    EXPECT_TRUE(fader->GetControl()->ResetToDefault());
    Ticks(2);
    EXPECT_EQ(Get(Dca(3, 0, 5)), 0);
    auto boxes = test::AllPanesOfType<CLCDPaneValueBoxStd>(Screen());
    ASSERT_EQ(boxes.size(), 8u);
    char text[16] = {};
    boxes[3]->GetFormatter()->Format(boxes[3]->GetControl()->GetValue(), text, sizeof text);
    EXPECT_STREQ(text, " 0.0dB");

    Key(6);  // NAME EDIT of DCA 4
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(*gChNameTarget, CTargetCh(kTargetChDca, 3));
}

// The hook takes a zero-based DCA and works whether or not the screen is open. Unlike the DCA
// GROUP key, a second call does not close the screen but moves the choice and the cursor.
TEST_F(GroupAssign, ThePanelsHookOpensTheScreenOnItsDca)
{
    HookInstaller open(gOpenDcaGroupScreen, &OpenDcaGroupScreen);
    gOpenDcaGroupScreen(4);
    Ticks(3);
    ASSERT_NE(dynamic_cast<CLCDScrDcaGrpAsgn*>(Screen()), nullptr);
    EXPECT_EQ(sDcaGrpTarget->GetIndex(), 4);
    EXPECT_EQ(FocusedColumn(), 4);
    Ticks(11);
    EXPECT_EQ(Led(kDcaGrpLed), 1);

    gOpenDcaGroupScreen(6);  // already shown
    Ticks(3);
    EXPECT_EQ(sDcaGrpTarget->GetIndex(), 6);
    EXPECT_EQ(FocusedColumn(), 6);
}

// ---- the DCA masters on the panel strips

// Every strip lamp the panel shows.
struct StripLampView : gatetest::SelLampView {
    // Reading a strip that was never reported creates an entry of 0, so such a strip compares
    // equal to a dark lamp.
    std::map<int, int> solo, mute;
    void SetChSoloLED(int strip, int state) override { solo[strip] = state; }
    void SetChMuteLED(int strip, int state) override { mute[strip] = state; }
};

TEST_F(GroupAssign, TheStripSwitchPutsTheDcaMastersOnTheStripsOutsideThePopup)
{
    StripLampView view;
    HookInstaller lamps(gPanelReplicaView, &view);
    test::ScopedGlobal<int8_t> keep(sDcaGrpStripSwitch);
    CPrmListenerVarChar strips;
    strips.BindVar(&sDcaGrpStripSwitch);
    OpenDca();
    Ticks(2);
    EXPECT_EQ(gCurPanelChStripHandler, static_cast<CUIPanelChStripHandler*>(gUIPanelLayer))
        << "the panel keeps its layer while the switch is off";

    strips.SetValue(1);
    Ticks(2);
    // Kept to compare with later: after the popup closes, the same handler object must be back in
    // charge.
    CUIPanelChStripHandler* masters = gCurPanelChStripHandler;
    ASSERT_NE(masters, static_cast<CUIPanelChStripHandler*>(gUIPanelLayer));
    // One object serves both roles, so the keys and the faders of the strips change hands
    // together.
    EXPECT_EQ(gCurPanelFaderHandler, static_cast<CUIPanelFaderHandler*>(masters));
    ASSERT_NE(masters->GetAssignedStrip(2), nullptr);
    EXPECT_EQ(*masters->GetAssignedStrip(2), CTargetCh(kTargetChDca, 2));
    // Strips 0 to 7 carry the eight DCAs; a strip beyond them has no target.
    EXPECT_EQ(masters->GetAssignedStrip(8), nullptr);
    char title[16] = "x";
    masters->GetGroupTitle(0, title, sizeof title);
    EXPECT_STREQ(title, "DCA");

    // Strip 3's fader is DCA 3's master level.
    CUIPanelChFader* fader = gCurPanelFaderHandler->GetFader(2);
    ASSERT_NE(fader, nullptr);
    // Position 0 drives the level below zero and 255 above it. DCA 2's level stays at 0, so the
    // move reaches only its own strip's DCA.
    fader->OnPanelMove(0);
    EXPECT_LT(Get(Dca(2, 0, 5)), 0);
    fader->OnPanelMove(255);
    EXPECT_GT(Get(Dca(2, 0, 5)), 0);
    EXPECT_EQ(Get(Dca(1, 0, 5)), 0);

    // SOLO keys are 640 plus the strip and MUTE keys 768 plus the strip, beside the 512 of the SEL
    // keys.
    Key(640 + 1);  // SOLO of strip 2: DCA 2
    Key(768 + 4);  // MUTE of strip 5: DCA 5
    Ticks(2);
    EXPECT_EQ(Get(Dca(1, 0, 4)), 1);
    EXPECT_EQ(Get(Dca(4, 0, 3)), 1);
    EXPECT_EQ(view.solo[1], 1);
    EXPECT_EQ(view.mute[4], 1);
    EXPECT_EQ(view.mute[3], 0);
    EXPECT_EQ(view.sel[0], 0) << "SEL lamps are dark";

    // DCA 5 is muted and DCA 3's level is above zero at this point, so an accepted key or fader
    // move would turn both values round.
    SetUser(kDcaAccess, 0);
    Key(768 + 4);
    fader->OnPanelMove(0);
    EXPECT_EQ(Get(Dca(4, 0, 3)), 1) << "the DCA lock holds the MUTE keys";
    EXPECT_GT(Get(Dca(2, 0, 5)), 0) << "and the faders";
    SetUser(kDcaAccess, 1);

    // The popup needs the channel strips for its SEL keys, so the masters step aside while it is
    // open even though the switch stays on.
    Assign();
    Ticks(2);
    EXPECT_EQ(gCurPanelChStripHandler, static_cast<CUIPanelChStripHandler*>(gUIPanelLayer))
        << "the assignment popup gives the strips back";
    Key(7);
    Ticks(2);
    EXPECT_EQ(gCurPanelChStripHandler, masters);
    strips.SetValue(0);
    Ticks(2);
    EXPECT_EQ(gCurPanelChStripHandler, static_cast<CUIPanelChStripHandler*>(gUIPanelLayer));
}

}  // namespace
