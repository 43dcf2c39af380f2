// The personal-mixer group mix screen: its two pages and two views, the
// F-keys (view, reverb, solo clear, reset), group selection by focus and the
// curves following the selected unit.
#include "console/screens/pmm/QuilloGroupMixWindows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/screens/pmm/QuilloLedDial.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "support/PaneSearch.h"
#include "support/QuilloWidgetFixture.h"
#include "support/ScopedGlobal.h"
#include "support/golden.h"

namespace {

// Runs the group mix screen over a live parameter store and LCD window group, with unit 2 of port
// 0 as the unit under test. A test writes parameters with Set, opens a page through the tab set,
// presses F-keys or moves the focus, ticks so the panes catch up, and then reads the store, the
// view flag and the dials found in the focus window. The view flag and the remembered tab are
// globals that outlive a window, so the fixture holds both for the length of a test.
class QuilloGroupMix : public quillotest::QuilloScreenTest {
protected:
    void SetUp() override
    {
        QuilloScreenTest::SetUp();
        CreateLCDWidgetImages();
        eqView.emplace(QuilloGrpMixEqView, 0);
        // Only the view flag is given a value here; the tab is left to the page each test passes
        // to Open.
        tab.emplace(QuilloGrpMixTabs().mCurrent);
    }
    void TearDown() override
    {
        // The windows go first, with a tick after the close, while the globals, the base fixture
        // and the images they draw with still stand.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick();
        tab.reset();
        eqView.reset();
        QuilloScreenTest::TearDown();
        DestroyLCDWidgetImages();
    }
    static const CTargetQuillo& Unit()
    {
        static const CTargetQuillo unit(0, 2);
        return unit;
    }
    static PrmId Group(int g, int prm) { return Unit().GetGroupPrmId(g, prm); }
    static int Get(PrmId id) { return gQuilloCurStore->Get(id); }
    static void Set(PrmId id, int value) { gQuilloCurStore->Set(id, value); }
    static void Name(int g, const char* name)
    {
        // Writes all six characters, with blanks after the end of a short name, so nothing of a
        // longer earlier name remains: "OH" becomes O, H and four blanks.
        for (int i = 0; i < 6; ++i) Set(Unit().GetGroupPrmId(g, 0, i), i < static_cast<int>(std::strlen(name)) ? name[i] : ' ');
    }

    static CHMIWindow* Open(int page)
    {
        EXPECT_TRUE(QuilloGrpMixTabs().OpenTab(page, nullptr));
        lcdtest::Tick(2);
        return FocusWindow();
    }
    // Needs an open screen: at(0) throws when the focus window holds no such block.
    static CLCDPanePrmBlkGrpMix* Block() { return test::AllPanesOfType<CLCDPanePrmBlkGrpMix>(FocusWindow()).at(0); }
    // The groups that the open view's dials of a kind edit.
    template <class Dial>
    static std::vector<int> DialGroups()
    {
        // The index part of a dial's parameter id is its group number. The list keeps the order in
        // which the panes are found, and it is empty for a kind the open view does not show. Dial
        // must be a kind whose control is a CHMICtrlPrm.
        std::vector<int> groups;
        for (Dial* d : test::AllPanesOfType<Dial>(FocusWindow()))
            groups.push_back(QuilloPrmId::Index(dynamic_cast<CHMICtrlPrm*>(d->GetControl())->GetPrmId()));
        return groups;
    }
    static CLCDFKeyCmdrCtrl* KeyCtrl(int key)
    {
        CHMIWindow* w = FocusWindow();
        // Null covers three cases alike: no focus window, no commander on that key, or a commander
        // of another class.
        return w ? dynamic_cast<CLCDFKeyCmdrCtrl*>(w->FindCmdr(key, -1)) : nullptr;
    }
    static std::string BoxText(CHMIWindow* w)
    {
        auto* box = dynamic_cast<CLCDWindowPopupMsg*>(w);
        // A missing box has a text of its own, so tests can compare for it too. Null texts count
        // as empty, which keeps the separators in place.
        if (!box) return "no box";
        return std::string(box->GetText() ? box->GetText() : "") + " | " + (box->GetText2() ? box->GetText2() : "") +
               " | " + box->GetBtnLabel();
    }
    static void Focus(CHMICursor* cursor)
    {
        // The ticks let the screen react to the new cursor before a test reads the selected group.
        FocusWindow()->GetCrsGroup()->SetCurrent(cursor);
        lcdtest::Tick(2);
    }

    // The EQ view off and the remembered tab, from SetUp to TearDown.
    std::optional<test::ScopedGlobal<int8_t>> eqView;
    std::optional<test::ScopedGlobal<int>> tab;
};

// Groups count from 0 here, so what the screen calls groups 1-8 is 0 to 7. The order matters,
// since the vectors are compared element by element.
const std::vector<int> kPageA = {0, 1, 2, 3, 4, 5, 6, 7};
const std::vector<int> kPageB = {8, 9, 10, 11, 12, 13, 14, 15};

TEST_F(QuilloGroupMix, EditEqThenTheOtherLayerOpensThatPageInTheEqView)
{
    Open(0);
    // The block's state is 1 in the mix view and 2 in the EQ view; the dial checks show that the
    // matching set of dials came with it.
    ASSERT_EQ(Block()->GetState(), 1);
    EXPECT_EQ(DialGroups<CLCDCrsQuilloLedDialRevSend>(), kPageA) << "the mix view of groups 1-8";
    EXPECT_TRUE(DialGroups<CLCDCrsQuilloLedDialEqFreq>().empty());
    ASSERT_NE(KeyCtrl(2), nullptr);
    EXPECT_FALSE(KeyCtrl(2)->IsOn());

    ASSERT_TRUE(PressFKey(2));
    EXPECT_EQ(QuilloGrpMixEqView, 1);
    EXPECT_EQ(Block()->GetState(), 2);
    EXPECT_EQ(DialGroups<CLCDCrsQuilloLedDialEqFreq>(), kPageA);
    EXPECT_TRUE(DialGroups<CLCDCrsQuilloLedDialRevSend>().empty());
    EXPECT_TRUE(KeyCtrl(2)->IsOn()) << "lit in the EQ view";

    ASSERT_TRUE(PressFKey(1));
    EXPECT_EQ(GetLCDWindowGroup()->GetWindows().size(), 1u) << "in place of page A";
    EXPECT_EQ(Block()->GetState(), 2);
    EXPECT_EQ(DialGroups<CLCDCrsQuilloLedDialEqFreq>(), kPageB);
    // Eight groups with three gain dials each make 24, while the frequency dial appears once per
    // group.
    EXPECT_EQ(DialGroups<CLCDCrsQuilloLedDialEqGain>().size(), 24u);
    EXPECT_EQ(QuilloGrpMixTabs().mCurrent, 1);

    // Closed, the screen opens again on page B; EDIT EQ goes back to the mix view.
    ASSERT_TRUE(PressFKey(7));
    EXPECT_EQ(FocusWindow(), nullptr);
    // Asking for page -1 means the remembered one: mCurrent is 1 since the layer change, so page B
    // comes up. It is still in the EQ view, because the view flag outlived the closed window.
    ASSERT_TRUE(QuilloGrpMixTabs().OpenTab(-1, nullptr));
    lcdtest::Tick(2);
    EXPECT_EQ(DialGroups<CLCDCrsQuilloLedDialEqFreq>(), kPageB);
    ASSERT_TRUE(PressFKey(2));
    EXPECT_EQ(DialGroups<CLCDCrsQuilloLedDialGrpLevel>(), kPageB);
    EXPECT_EQ(DialGroups<CLCDCrsQuilloLedDialPan>(), kPageB);
}

// Groups on both pages are moved off their defaults first, then all groups are checked, so a reset
// limited to the open page would fail on group 0.
TEST_F(QuilloGroupMix, ResetAsksThenResetsEveryGroupButItsNameInOneTransfer)
{
    for (int g : {0, 9, 15}) {
        Set(Group(g, 1), 1);
        Set(Group(g, 2), -40);
        Set(Group(g, 3), 90);
        Set(Group(g, 4), 2500);
        Set(Group(g, 5), 30);
        Set(Group(g, 6), -120);
        Set(Group(g, 7), 20);
        Set(Group(g, 8), -60);
    }
    Name(9, "DRUMS");
    const PrmId reverbOn = QuilloPrmId::Make(QuilloPrmId::kMixFx, 2, 0, 0, 0, 0);
    Set(reverbOn, 1);
    const PrmId sourceLevel = Unit().GetSourcePrmId(5, 14), assign = Unit().GetAssignPrmId(5);
    // Source 5 is assigned to group 9, one of the groups being reset, so its kept values show that
    // the reset stops at the groups and the reverb.
    Set(sourceLevel, 50);
    Set(assign, 9);
    Open(1);
    // Emptied after the preparing writes and the opening, so the recorder holds just what the
    // reset sends.
    units->Clear();

    ASSERT_TRUE(PressFKey(6));
    EXPECT_EQ(BoxText(FocusWindow()), "This resets Group Mix (Group Names not changed) | Are you sure you want to Reset? | RESET");
    EXPECT_TRUE(units->libs.empty()) << "nothing before the answer";
    ASSERT_TRUE(PressFKey(7));
    EXPECT_EQ(BoxText(FocusWindow()), "no box");
    // The expected values are written out instead of being asked from the store: in group 9,
    // parameter 4 goes from 2500 to 1000 and parameter 8 from -60 to -32768.
    for (int g = 0; g < kQuilloGroupCount; ++g) {
        EXPECT_EQ(Get(Group(g, 1)), 0) << g;
        for (int prm : {2, 3, 5}) EXPECT_EQ(Get(Group(g, prm)), 0) << g << " " << prm;
        EXPECT_EQ(Get(Group(g, 4)), 1000) << g;
        EXPECT_EQ(Get(Group(g, 6)), 0) << g;
        EXPECT_EQ(Get(Group(g, 7)), 64) << g;
        EXPECT_EQ(Get(Group(g, 8)), -32768) << g;
    }
    char name[8] = {};
    // The name comes back without its padding: "DRUMS" was stored with one blank after it.
    gTargetQuilloServer->GetGroupName(9, name);
    EXPECT_STREQ(name, "DRUMS");
    EXPECT_EQ(Get(reverbOn), 0) << "the reverb block at its defaults";
    EXPECT_EQ(Get(sourceLevel), 50) << "sources stay";
    EXPECT_EQ(Get(assign), 9) << "assignments stay";
    // The recorded tuple begins with port, unit and transfer kind, so this is a single memory
    // transfer to unit 2 of port 0.
    ASSERT_EQ(units->libs.size(), 1u);
    EXPECT_EQ(std::get<0>(units->libs[0]), 0);
    EXPECT_EQ(std::get<1>(units->libs[0]), 2);
    EXPECT_EQ(std::get<2>(units->libs[0]), kQuilloTransferMemory);
    EXPECT_TRUE(units->params.empty()) << "no single parameters";

    // No unit selected yet: the box closes and nothing is written or sent.
    units->Clear();
    // Declared outside the block so that it outlives the time the global points at it.
    CTargetQuilloServer none;
    {
        test::ScopedGlobal noUnit(gTargetQuilloServer, &none);
        EXPECT_EQ(ApplyResetQuilloGroupMix(0, nullptr), 1);
    }
    EXPECT_TRUE(units->libs.empty());
}

TEST_F(QuilloGroupMix, SoloClearAndReverbKeys)
{
    Open(0);
    ASSERT_NE(KeyCtrl(5), nullptr);
    EXPECT_FALSE(KeyCtrl(5)->IsOn()) << "dark without a solo";
    // One solo on the open page A and one on page B: the key has to light for, and clear, groups
    // that are not on screen as well.
    Set(Group(2, 1), 1);
    Set(Group(13, 1), 1);  // on the other page
    // The solos were written straight into the store, so the key gets two ticks to follow.
    lcdtest::Tick(2);
    EXPECT_TRUE(KeyCtrl(5)->IsOn());
    units->Clear();
    ASSERT_TRUE(PressFKey(5));
    for (int g = 0; g < kQuilloGroupCount; ++g) EXPECT_EQ(Get(Group(g, 1)), 0) << g;
    EXPECT_FALSE(KeyCtrl(5)->IsOn());
    EXPECT_FALSE(units->params.empty()) << "sent to the unit";

    const PrmId reverbOn = QuilloPrmId::Make(QuilloPrmId::kMixFx, 2, 0, 0, 0, 0);
    EXPECT_FALSE(KeyCtrl(4)->IsOn());
    units->Clear();
    ASSERT_TRUE(PressFKey(4));
    EXPECT_EQ(Get(reverbOn), 1);
    EXPECT_TRUE(KeyCtrl(4)->IsOn());
    ASSERT_EQ(units->params.size(), 1u);
    // A recorded parameter is its raw id with the value sent, so the key sends one message and
    // nothing else.
    EXPECT_EQ(units->params[0], std::make_pair(static_cast<uint32_t>(reverbOn), 1));
    ASSERT_TRUE(PressFKey(4));
    EXPECT_EQ(Get(reverbOn), 0);
}

TEST_F(QuilloGroupMix, FocusSelectsTheGroupAndEnterOnACurveSwitchesTheView)
{
    Open(1);
    auto solos = test::AllPanesOfType<CLCDCrsVImgBtnQuilloGrp>(FocusWindow());
    auto curves = test::AllPanesOfType<CLCDCrsEQGraphQuilloGrp>(FocusWindow());
    ASSERT_EQ(solos.size(), 8u);
    ASSERT_EQ(curves.size(), 8u);
    // On page B the group is 8 plus the position in the list: solo key 3 selects group 11 and
    // curve 5 selects group 13.
    Focus(solos[3]);
    EXPECT_EQ(gTargetQuilloServer->GetGroup(), 11);
    Focus(curves[5]);
    EXPECT_EQ(gTargetQuilloServer->GetGroup(), 13);

    // A click on a solo key focuses it and switches the solo.
    ClickPane(solos[1], 4, 4);
    EXPECT_EQ(Get(Group(9, 1)), 1);
    EXPECT_EQ(gTargetQuilloServer->GetGroup(), 9);

    Focus(curves[5]);
    EXPECT_TRUE(Key(kHMIKeyEnter));
    lcdtest::Tick(2);
    EXPECT_EQ(QuilloGrpMixEqView, 1);
    EXPECT_EQ(Block()->GetState(), 2);
    // The view has changed, so the curves are looked up again instead of reusing the mix view's
    // pointers.
    curves = test::AllPanesOfType<CLCDCrsEQGraphQuilloGrp>(FocusWindow());
    ASSERT_EQ(curves.size(), 8u);
    Focus(curves[0]);
    EXPECT_EQ(gTargetQuilloServer->GetGroup(), 8);
    EXPECT_TRUE(Key(kHMIKeyEnter));
    lcdtest::Tick(2);
    EXPECT_EQ(QuilloGrpMixEqView, 0);
    EXPECT_EQ(DialGroups<CLCDCrsQuilloLedDialRevSend>(), kPageB);
}

TEST_F(QuilloGroupMix, EveryCurveFollowsTheSelectedUnit)
{
    // Unit 3 gets a different value in each group, 10 for group 0 up to 80 for group 7, so a curve
    // that followed the wrong group or stayed on unit 2 would show.
    for (int g = 0; g < 8; ++g) Set(CTargetQuillo(0, 3).GetGroupPrmId(g, 3), 10 * g + 10);
    Open(0);
    auto curves = test::AllPanesOfType<CLCDCrsEQGraphQuilloGrp>(FocusWindow());
    ASSERT_EQ(curves.size(), 8u);
    gTargetQuilloServer->SetPortUnit(0, 3);
    // Checked before any tick: the change of unit only starts a delay, and the curves take the new
    // values once it has run out.
    for (auto* c : curves) EXPECT_TRUE(c->GetDelay().IsPending()) << c->GetGroupNo();
    lcdtest::Tick(4);
    for (auto* c : curves) {
        EXPECT_FALSE(c->GetDelay().IsPending()) << c->GetGroupNo();
        EXPECT_EQ(c->GetMid().GetGainListener().GetCachedValue(), 10 * c->GetGroupNo() + 10);
    }
}

TEST_F(QuilloGroupMix, PicturesOfBothViewsAndPageB)
{
    const char* names[] = {"KICK", "SNARE", "TOMS", "OH", "BASS", "GTR", "KEYS", "VOX"};
    // The values are spread so that neighbouring strips look different: parameter 4 runs from 200
    // to 1950 across each page and parameter 7 from 4 to 124 over all groups. Groups 0 and 1 each
    // put one parameter at -32768, so page A also shows that extreme.
    for (int g = 0; g < kQuilloGroupCount; ++g) {
        Name(g, names[g % 8]);
        Set(Group(g, 1), g % 3 == 0 ? 1 : 0);
        Set(Group(g, 2), -150 + 20 * (g % 8));
        Set(Group(g, 3), 150 - 40 * (g % 8));
        Set(Group(g, 4), 250 * (g % 8) + 200);
        Set(Group(g, 5), 10 * g);
        Set(Group(g, 6), g == 0 ? -32768 : -300 + 30 * g);
        Set(Group(g, 7), 4 + 8 * g);
        Set(Group(g, 8), g == 1 ? -32768 : -200 + 20 * g);
        Set(Unit().GetAssignPrmId(g), g);  // every group has a source: its knobs light
    }
    Open(0);
    // A fixed focus decides which group is drawn as selected; the third solo key selects group 2.
    Focus(test::AllPanesOfType<CLCDCrsVImgBtnQuilloGrp>(FocusWindow()).at(2));
    lcdtest::Tick(4);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/group_mix_a"));
    ASSERT_TRUE(PressFKey(2));
    lcdtest::Tick(4);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/group_mix_a_eq"));
    // Back to the mix view before changing page, since the view carries over and the last picture
    // is of page B's mix view.
    ASSERT_TRUE(PressFKey(2));
    ASSERT_TRUE(PressFKey(1));
    lcdtest::Tick(4);
    EXPECT_TRUE(test::MatchesGolden(graphtest::ToImage(*lcd->device), "pmm/screens/group_mix_b"));
}

}  // namespace
