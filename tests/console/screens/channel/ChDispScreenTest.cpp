// The channel display as the home screen: its key, its focus memo, which
// blocks each kind of channel fills, that a new selection rebuilds only the
// blocks whose state changed, and F-key 6's copy of the MAIN mix into an
// AUX's sends.
#include "console/screens/channel/ChDispScreen.h"

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/screens/channel/ChDispTestFixture.h"
#include "console/widgets/ui/UISelectedCh.h"

namespace {

using chdisptest::ChDispTest;

// Drives the channel display through panel keys and channel selections, then reads the outcome
// from its panes, the message window and the scene parameters. One group of tests covers the
// screen itself: what the home key leaves open, which state each block takes and whether panes
// survive a selection. The other follows F-key 6, whose press opens a question and whose OK on
// F-key 7 does the copy.
class ChDispScreen : public ChDispTest {};

TEST_F(ChDispScreen, TheHomeKeyKeepsItOrClosesItToTheMeterScreenAndTheFocusComesBack)
{
    ASSERT_TRUE(ChDispShown()) << "the start screen";
    EXPECT_EQ(gSelTargetCh->GetKind(), kTargetChCh);
    EXPECT_EQ(gSelTargetCh->GetIndex(), 0);
    EXPECT_TRUE(LedLit(kChDispLed));
    Key(kKeyHomeChannel);
    Key(kKeyEsc);
    EXPECT_TRUE(ChDispShown()) << "the home screen stays on its key and Esc";

    FocusOn(2000);
    // The home screen preference decides what the key does while the display is open: with the
    // starting value it stayed above, with 1 the same key goes on to METER.
    SetUser(UserPrmId(kUserPrmHomeScreen), 1);
    Key(kKeyHomeChannel);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_STREQ(Screen()->GetTitle(), "METER");
    EXPECT_FALSE(LedLit(kChDispLed));
    Key(kKeyHomeChannel);
    ASSERT_TRUE(ChDispShown()) << "the key opens it again";
    EXPECT_EQ(FocusId(), 2000) << "the fader has the focus again";
}

TEST_F(ChDispScreen, BlocksFollowTheKindOfTheSelectedChannel)
{
    // MAIN C is switched on before the table reaches its row. SetSys also demands that the store
    // accepts the write, so the setting must not be 1 already.
    SetSys(SysPrmId(kSysPrmMainC), 1);
    struct Case {
        int kind, index;
        int preamp, gate, comp, centre, pan, switches;
    };
    // Each row gives kind, index and the six states in field order. MAIN and MAIN C differ in one
    // place, the pan block with 2 against 0, and the gate block leaves 0 for the input channel
    // alone.
    const Case cases[] = {
        {kTargetChCh, 0, 1, 1, 1, 1, 1, 2},   {kTargetChAux, 0, 2, 0, 2, 2, 0, 0},
        {kTargetChMain, 0, 2, 0, 2, 3, 2, 0}, {kTargetChMainC, 0, 2, 0, 2, 3, 0, 0},
        {kTargetChMtx, 0, 2, 0, 2, 4, 0, 0},
    };
    for (const Case& c : cases) {
        Select(c.kind, c.index);
        ASSERT_EQ(gSelTargetCh->GetKind(), c.kind) << c.kind;
        EXPECT_EQ(Preamp()->GetState(), c.preamp) << c.kind;
        EXPECT_EQ(Gate()->GetState(), c.gate) << c.kind;
        EXPECT_EQ(Comp()->GetState(), c.comp) << c.kind;
        EXPECT_EQ(Centre()->GetState(), c.centre) << c.kind;
        EXPECT_EQ(PanBal()->GetState(), c.pan) << c.kind;
        EXPECT_EQ(Switches()->GetState(), c.switches) << c.kind;
        EXPECT_NE(CursorWithId(2000), nullptr) << "the fader stays for every kind";
    }

    Select(kTargetChCh, 0);
    gUISelectedCh->Select(kTargetChDca, 0);
    Ticks(2);
    EXPECT_EQ(gSelTargetCh->GetKind(), kTargetChCh) << "a DCA is never selected";
    EXPECT_EQ(Preamp()->GetState(), 1);
}

TEST_F(ChDispScreen, ANewChannelOfTheSameKindRebuildsNoBlock)
{
    // Every control pane of the screen, marked.
    std::vector<CHMIPane*> before;
    // The id is a brand: a pane built after this pass would not carry 4321. The lambda calls
    // itself by name, hence std::function.
    std::function<void(CHMIPane*)> mark = [&](CHMIPane* p) {
        for (CHMIPane* c = p->GetFirstChild(); c; c = c->GetNextSibling()) {
            c->SetId(4321);
            before.push_back(c);
            mark(c);
        }
    };
    mark(Screen());
    // Without this floor an empty tree would pass, as both lists would be empty and equal.
    ASSERT_GT(before.size(), 40u);
    Select(kTargetChCh, 1);
    std::vector<CHMIPane*> after;
    std::function<void(CHMIPane*)> walk = [&](CHMIPane* p) {
        for (CHMIPane* c = p->GetFirstChild(); c; c = c->GetNextSibling()) {
            EXPECT_EQ(c->GetId(), 4321) << "a pane built anew";
            after.push_back(c);
            walk(c);
        }
    };
    walk(Screen());
    // The ids cannot reveal a pane that vanished, since the walk simply does not meet it;
    // comparing the pointers in tree order does.
    EXPECT_EQ(after, before);
}

class CopyMix : public ChDispTest {
protected:
    // Null both without a message and for a message window of another type.
    static CLCDWindowPopupMsg* Box() { return dynamic_cast<CLCDWindowPopupMsg*>(Message()); }
    // Faders 100 - i of every CH, pans 10 + i.
    void SetFaders()
    {
        for (int i = 0; i < 32; ++i) {
            gCurSceneRW->Set(Prm(kTargetChCh, i, kChPrmFader), -10 * i);
            gCurSceneRW->Set(Prm(kTargetChCh, i, kChPrmPan), 10 + i);
            ASSERT_EQ(Get(kTargetChCh, i, kChPrmPan), 10 + i);
        }
        Ticks(2);
    }
    static int Send(int ch, int sub) { return Get(kTargetChCh, ch, 72, sub); }
    static int SendPan(int ch, int sub) { return Get(kTargetChCh, ch, 73, sub); }
    static CChDispFKeyCmdrAux* Key6() { return dynamic_cast<CChDispFKeyCmdrAux*>(gHMIFKeyManager->GetShown(6)); }
};

TEST_F(CopyMix, KeySixHasNoUseOnAnInputChannel)
{
    ASSERT_NE(Key6(), nullptr);
    EXPECT_EQ(Key6()->GetCaption(), nullptr);
    sent.clear();
    FKey(6);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(sent.empty());
    Select(kTargetChMtx, 0);
    EXPECT_STREQ(Key6()->GetCaption(), "COPY\rMTX MIX");
}

TEST_F(CopyMix, TheQuestionFollowsTheSelectedAuxAndOkFillsItsSends)
{
    SetFaders();
    // This is AUX 4's send of CH 4, yet it is compared with AUX 3's below, so the test needs both
    // to start equal.
    const int before = Send(3, 3);
    Select(kTargetChAux, 2);
    EXPECT_STREQ(Key6()->GetCaption(), "COPY\rMAIN MIX");
    FKey(6);
    ASSERT_NE(Box(), nullptr);
    EXPECT_STREQ(Box()->GetText(), "Copy MAIN mix levels to all AUX3 send levels?");
    Select(kTargetChCh, 4);
    EXPECT_EQ(Box(), nullptr) << "an input channel closes the question";
    EXPECT_EQ(Send(3, 2), before);

    Select(kTargetChAux, 2);
    FKey(6);
    ASSERT_NE(Box(), nullptr);
    // The target is the AUX selected when OK comes, not the one that opened the question: CH 18,
    // index 17, must end at -170 on AUX 4.
    Select(kTargetChAux, 3);
    ASSERT_NE(Box(), nullptr) << "another AUX keeps it";
    FKey(7);
    EXPECT_EQ(Box(), nullptr);
    for (int i : {0, 1, 17, 30}) EXPECT_EQ(Send(i, 3), -10 * i) << "AUX 4's send of CH " << i + 1;
    EXPECT_EQ(Send(3, 2), before) << "AUX 3 untouched";
}

TEST_F(CopyMix, ALinkedAuxTakesThePairsSendsAndPansAndSkipsRightChannels)
{
    SetFaders();
    Link(kTargetChAux, 0);
    Link(kTargetChCh, 4);
    // Read after linking, so that a change made by the link itself is not taken for the copy's.
    const int right = Send(5, 0), rightPan = SendPan(5, 0);
    // Index 1 is the right bus of the linked AUX 1/2, while the sends checked below are those of
    // its left bus, index 0.
    Select(kTargetChAux, 1);
    FKey(6);
    ASSERT_NE(Box(), nullptr);
    FKey(7);
    EXPECT_EQ(Send(0, 0), 0);
    EXPECT_EQ(SendPan(0, 0), 10);
    EXPECT_EQ(Send(3, 0), -30);
    EXPECT_EQ(SendPan(3, 0), 13);
    EXPECT_EQ(Send(4, 0), -40) << "the left channel of the linked CH 5/6";
    EXPECT_EQ(Send(5, 0), right) << "CH 6 is not written";
    EXPECT_EQ(SendPan(5, 0), rightPan);
}

TEST_F(CopyMix, AUserWithoutFaderRightsMovesNothing)
{
    SetFaders();
    const int before = Send(2, 0);
    // The right is gone before F-key 6 is pressed; the question still appears, and the refusal
    // comes with OK.
    SetUser(projtest::UserId(kUserPrmInputSections, 7), 0);
    Select(kTargetChAux, 0);
    FKey(6);
    ASSERT_NE(Box(), nullptr);
    FKey(7);
    EXPECT_EQ(Send(2, 0), before);
    EXPECT_TRUE(ShowsOperationDenied());
}

}  // namespace
