// CHANNEL COPY from the channel display's COPY key: its two layouts, the
// buttons that follow the source's sections, and the pastes.
#include "console/kit/channel/ChCopyPopup.h"

#include <string>
#include <vector>

#include "console/graph/LCDTextFont.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"
#include "console/screens/channel/ChDispTestFixture.h"
#include "console/params/id/PrmNames.h"

namespace {

using chdisptest::ChDispTest;

constexpr int kFKeyCopy = 2;

class ChCopy : public ChDispTest {
protected:
    // The base fixture comes first, then the storage is opened and formatted before the libraries
    // and their managers are made. A failed ASSERT here makes the framework skip the test body,
    // but TearDown still runs.
    void SetUp() override
    {
        ChDispTest::SetUp();
        // The mask is a global that the popup's parameter buttons change and that outlives the
        // popup, so without this a test would inherit the choices of the one before.
        gChCopyMask = kChCopyInitialMask;
        // The channel library managers that capture and apply.
        CreateLibDataMemory();
        ASSERT_TRUE(GetLibDataMemory()->Open());
        ASSERT_TRUE(FormatLibraryStorage());
        CreateLibraries();
        CreateLibManagers();
    }
    // Closes the windows before the managers and libraries go, then undoes SetUp in reverse order.
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        DestroyLibManagers();
        DestroyLibraries();
        DestroyLibDataMemory();
        ChDispTest::TearDown();
    }
    // Null both when no popup is open and when the open one is of another type.
    static CLCDWinPopupChCopy* Win() { return dynamic_cast<CLCDWinPopupChCopy*>(Popup()); }
    // Indexes count from zero, so index 2 of the input channels is CH 3.
    void Open(int kind, int index)
    {
        Select(kind, index);
        FKey(kFKeyCopy);
        ASSERT_NE(Win(), nullptr);
    }
    // The parameter button captioned `caption`.
    static CLCDCrsSelBtnBlue* Button(const char* caption)
    {
        // Find returns null past the last button, which ends the search. Buttons without a text
        // are passed over, and a null result means that the current layout lacks the caption.
        for (int i = 0;; ++i) {
            CLCDCrsSelBtnBlue* b = Find<CLCDCrsSelBtnBlue>(Win(), i);
            if (!b) return nullptr;
            if (b->GetText() && std::string(b->GetText()) == caption) return b;
        }
    }
    static CChCopyCrsSelBtnSrc* SrcButton(const char* caption) { return dynamic_cast<CChCopyCrsSelBtnSrc*>(Button(caption)); }
    // Draws into a recording port to get the text as shown, which can differ from GetText: the
    // button found as "To MAIN" may draw "To MAIN(AUX ONLY)".
    static std::string Title(CLCDCrsSelBtnBlue* button)
    {
        graphtest::RecordingPort port;
        button->DrawTitle(port);
        return port.text;
    }
    // The destination button of a channel.
    static CLCDCrsSelBtnChName* Dest(int kind, int index)
    {
        for (int i = 0;; ++i) {
            CLCDCrsSelBtnChName* b = Find<CLCDCrsSelBtnChName>(Win(), i);
            if (!b) return nullptr;
            // Both values must match because indexes repeat between kinds: AUX 1 and MTX 1 are
            // both index 0.
            if (b->GetChName().GetKind() == kind && b->GetChName().GetIndex() == index) return b;
        }
    }
    // Goes the way a user does: F-key 2 brings up the question and F-key 7 confirms it. Source and
    // destinations must have been chosen before.
    void Paste()
    {
        FKey(2);
        auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Message());
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(box->GetText(), "Are you sure you want to paste?");
        FKey(7);
        Ticks(2);
    }
    // The channel index goes in as the pair, and the last number depends on the channel's kind.
    // These tests use 4 for inputs, 6 for AUX and 7 for MTX; the matching DCA numbers below are 6,
    // 8 and 9.
    static PrmId MuteGrp(int group, int pair, int prm) { return ScenePrmId::Make(kPrmBlockMuteGrp, group, pair, prm); }
    static PrmId DcaGrp(int group, int pair, int prm) { return ScenePrmId::Make(kPrmBlockDcaGrp, group, pair, prm); }
    static PrmId Patch(int ch) { return ScenePrmId::Make(kPrmBlockInPb, ch, 0, kPbPrmSource); }
};

// Checks the plain rule functions without a popup. In a filter a set item means that the
// destination keeps its own value, so it works the opposite way to the copy mask.
TEST(ChCopyRules, TheMaskLosesWhatTheSourceLacksAndTheFiltersKeepWhatIsNotCopied)
{
    // Copy bit, section bit that carries it.
    const int needs[][2] = {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 9}, {8, 8}, {9, 10},
                            {10, 17}, {11, 15}, {12, 16}, {15, 11}, {16, 12}};
    for (const auto& n : needs) {
        // Each pair is tried both ways: with every section but its own the copy bit is lost, with
        // its own section alone it survives. The two numberings differ, as for copy bit 7, which
        // hangs on section bit 9.
        EXPECT_FALSE(ChCopyMaskFor(0xFFFFFFFFu, ~(1u << n[1])) & (1u << n[0])) << "bit " << n[0];
        EXPECT_TRUE(ChCopyMaskFor(0xFFFFFFFFu, 1u << n[1]) & (1u << n[0])) << "bit " << n[0];
    }
    // The value has bits 0, 13, 14 and 17 set, and they must come through although the source
    // offers no section at all.
    EXPECT_EQ(ChCopyMaskFor(0x26001u, 0), 0x26001u) << "patch, fader, direct, group need no section";

    const int layouts[][2] = {{kTargetChCh, kChCopyLayoutInput},     {kTargetChAux, kChCopyLayoutOutput},
                              {kTargetChMain, kChCopyLayoutOutput},  {kTargetChMtx, kChCopyLayoutOutput},
                              {kTargetChMainC, kChCopyLayoutOutput}, {kTargetChDca, kChCopyLayoutNone},
                              {kTargetChMute, kChCopyLayoutNone},    {kTargetChNone, kChCopyLayoutNone}};
    for (const auto& l : layouts) EXPECT_EQ(ChCopyLayoutOf(l[0]), l[1]) << "kind " << l[0];

    CChLibManagerBase::CFilter in, out;
    ChCopyInputFilter(kChCopyInitialMask, in);
    for (int item = 0; item < 17; ++item) EXPECT_EQ(in.Test(item), item == 15) << "input item " << item;
    // Mask bits and filter items are numbered separately: clearing bit 5 sets item 6 here, and in
    // the output filter bit 19 answers to item 16.
    ChCopyInputFilter(kChCopyInitialMask & ~(1u << 5), in);
    EXPECT_TRUE(in.Test(6)) << "no gate bit keeps the gate";
    ChCopyOutputFilter(kChCopyInitialMask, out);
    for (int item = 0; item < 17; ++item) EXPECT_EQ(out.Test(item), item == 15) << "output item " << item;
    ChCopyOutputFilter(kChCopyInitialMask & ~(1u << 19), out);
    EXPECT_TRUE(out.Test(16)) << "without Delay the delay is kept";
    ChCopyOutputFilter(kChCopyInitialMask & ~(1u << 7), out);
    EXPECT_TRUE(out.Test(7) && out.Test(9)) << "the limiter items go together";
}

// The popup stays open while the selection moves. Going from an input to an AUX changes the
// layout, while going from an AUX to a MTX keeps it and changes just what the buttons offer, so
// the To MAIN pointer is still used after the move.
TEST_F(ChCopy, TheLayoutFollowsTheSelectedChannel)
{
    Open(kTargetChCh, 2);
    EXPECT_STREQ(Win()->GetTitle(), "CHANNEL COPY");
    EXPECT_EQ(Count<CLCDCrsSelBtnChName>(Win()), 32);
    ASSERT_NE(Button("Gate"), nullptr);
    EXPECT_TRUE(SrcButton("Gate")->IsOffered());
    EXPECT_TRUE(MatchesLcd("chcopy_input"));

    Select(kTargetChAux, 2);
    ASSERT_NE(Win(), nullptr);
    EXPECT_STREQ(Win()->GetTitle(), "AUX/MTX/MAIN COPY");
    EXPECT_EQ(Button("Gate"), nullptr);
    EXPECT_EQ(Count<CLCDCrsSelBtnChName>(Win()), 14) << "AUX 1-8, MTX 1-4, MAIN L and R";
    CChCopyCrsSelBtnSrc* toMain = SrcButton("To MAIN");
    ASSERT_NE(toMain, nullptr);
    EXPECT_TRUE(toMain->IsOffered());
    EXPECT_EQ(Title(toMain), "To MAIN(AUX ONLY)");
    EXPECT_TRUE(MatchesLcd("chcopy_output_aux3"));

    Select(kTargetChMtx, 0);
    EXPECT_FALSE(toMain->IsOffered()) << "a MTX has no send to MAIN";
    EXPECT_FALSE(static_cast<CHMICursor*>(toMain)->IsAvailable());
    // Parameter 62 picks the caption of the dynamics button: 0 draws Limiter and 1 draws Comp,
    // while GetText still finds it as Limiter.
    Set(kTargetChMtx, 0, 62, 0);
    Ticks(2);
    EXPECT_EQ(Title(SrcButton("Limiter")), "Limiter");
    Set(kTargetChMtx, 0, 62, 1);
    Ticks(2);
    EXPECT_EQ(Title(SrcButton("Limiter")), "Comp");
}

TEST_F(ChCopy, EveryCaptionEndsBeforeTheNextButtonOfItsRow)
{
    // The caption starts 19 pixels right of its button's left edge, in the
    // LCD's default font; AUX 3 shows "To MAIN" with "(AUX ONLY)".  The
    // popup follows the selected channel into the output layout.
    Open(kTargetChCh, 2);
    for (int kind : {kTargetChCh, kTargetChAux}) {
        Select(kind, 2);
        ASSERT_NE(Win(), nullptr) << kind;
        std::vector<CLCDCrsSelBtnBlue*> buttons;
        for (int i = 0; CLCDCrsSelBtnBlue* b = Find<CLCDCrsSelBtnBlue>(Win(), i); ++i)
            if (b->GetText()) buttons.push_back(b);
        // Makes sure there are captions to measure, since the loops below would pass on an empty
        // list.
        ASSERT_GE(buttons.size(), 8u) << kind;
        for (CLCDCrsSelBtnBlue* b : buttons) {
            const CHMIRect r = b->GetGlobalRect();
            // With a left edge of 10 and a caption 60 pixels wide the end is 89, so the next
            // button of the row must start at 90 or later.
            const int end = r.left + 19 + gLCDTextFont14pl.GetStringWidth(Title(b).c_str());
            for (CLCDCrsSelBtnBlue* next : buttons) {
                const CHMIRect n = next->GetGlobalRect();
                // Buttons with the same top edge form a row, and just those further right can be
                // run into.
                if (n.top == r.top && n.left > r.left) {
                    EXPECT_LT(end, n.left) << '"' << Title(b) << "\" runs into \"" << Title(next) << '"';
                }
            }
        }
    }
}

TEST_F(ChCopy, TheInitialMaskCopiesAllButThePatchAndGroupsUseTheirOwnNumbers)
{
    // Source CH 3 (pair 2): patch, fader, gate, EQ, name, one mute and one DCA group.
    Write(Patch(2), 5);
    // The destination CH 10 gets a patch, a name and a membership in DCA group 0 of its own, so
    // the test can tell what a paste replaces from what it leaves.
    Write(Patch(9), 7);
    Write(Prm(kTargetChCh, 2, kChPrmFader), -120);
    Write(Prm(kTargetChCh, 2, kChPrmGateSw), 1);
    Write(Prm(kTargetChCh, 2, kChPrmEqBandGain, 1), 45);
    Write(Prm(kTargetChCh, 9, kChPrmName), 'Q');
    Write(MuteGrp(1, 2, 4), 1);
    Write(DcaGrp(5, 2, 6), 1);
    Write(DcaGrp(0, 9, 6), 1);
    Ticks(2);

    Open(kTargetChCh, 2);
    Dest(kTargetChCh, 9)->Push();
    Dest(kTargetChCh, 12)->Push();
    Paste();
    ASSERT_NE(Win(), nullptr) << "the popup stays for the next paste";
    for (int ch : {9, 12}) {
        EXPECT_EQ(Get(kTargetChCh, ch, kChPrmFader), -120) << ch;
        EXPECT_EQ(Get(kTargetChCh, ch, kChPrmGateSw), 1) << ch;
        EXPECT_EQ(Get(kTargetChCh, ch, kChPrmEqBandGain, 1), 45) << ch;
        EXPECT_EQ(gCurSceneRW->Get(MuteGrp(1, ch, 4)), 1) << ch;
        EXPECT_EQ(gCurSceneRW->Get(DcaGrp(5, ch, 6)), 1) << ch;
        EXPECT_EQ(gCurSceneRW->Get(DcaGrp(0, ch, 6)), 0) << "the source's memberships replace the own, " << ch;
    }
    EXPECT_EQ(gCurSceneRW->Get(Patch(9)), 7) << "Patch starts off";
    EXPECT_EQ(Get(kTargetChCh, 9, kChPrmName), 'Q') << "the name is never copied";
    // Compares two channels that were not chosen; a paste that strayed into CH 5 would leave it at
    // -120 and apart from CH 6.
    EXPECT_EQ(Get(kTargetChCh, 4, kChPrmFader), Get(kTargetChCh, 5, kChPrmFader)) << "CH 5 not chosen";
    for (int i = 0; i < kInputChannelCount; ++i) EXPECT_EQ(gChCopyDestIn[i], 0) << "destination " << i << " cleared";
    EXPECT_EQ(gChCopyMask, kChCopyInitialMask) << "the parameter buttons keep their states";

    // With Patch on and Gate off.
    Button("Patch")->Push();
    Button("Gate")->Push();
    // CH 10 has its gate on from the first paste. With the source's now off, a copied gate would
    // read 0, and the new fader value proves that the second paste took place.
    Write(Prm(kTargetChCh, 2, kChPrmGateSw), 0);
    Write(Prm(kTargetChCh, 2, kChPrmFader), -60);
    // Must be chosen again, because the first paste cleared the destinations.
    Dest(kTargetChCh, 9)->Push();
    Paste();
    EXPECT_EQ(gCurSceneRW->Get(Patch(9)), 5);
    EXPECT_EQ(Get(kTargetChCh, 9, kChPrmGateSw), 1) << "the gate stays";
    EXPECT_EQ(Get(kTargetChCh, 9, kChPrmFader), -60);
}

// AUX 3 is not linked and has a pan of 100, AUX 1 is linked and has 20. Pasting from each in turn
// onto AUX 5 shows that the value travels with the linked source alone.
TEST_F(ChCopy, BalanceComesOnlyFromALinkedOutputAndGroupsTakeTheKindsNumbers)
{
    Link(kTargetChAux, 0);
    Write(Prm(kTargetChAux, 0, kChPrmPan), 20);
    Write(Prm(kTargetChAux, 2, kChPrmPan), 100);
    Write(Prm(kTargetChAux, 2, kChPrmFader), -250);
    Write(MuteGrp(3, 2, 6), 1);
    Write(DcaGrp(2, 2, 8), 1);
    // Read before the paste, so the check does not depend on what the default is.
    const int balance = Get(kTargetChAux, 4, kChPrmPan);

    Open(kTargetChAux, 2);
    Dest(kTargetChAux, 4)->Push();
    // Mixing kinds in one paste shows that a group membership is written under the number of the
    // destination's kind: 6 at the source becomes 7 for the MTX.
    Dest(kTargetChMtx, 1)->Push();
    Paste();
    EXPECT_EQ(Get(kTargetChAux, 4, kChPrmFader), -250);
    EXPECT_EQ(Get(kTargetChAux, 4, kChPrmPan), balance) << "AUX 3 is not linked";
    EXPECT_EQ(Get(kTargetChMtx, 1, kChPrmFader), -250);
    EXPECT_EQ(gCurSceneRW->Get(MuteGrp(3, 4, 6)), 1);
    EXPECT_EQ(gCurSceneRW->Get(DcaGrp(2, 4, 8)), 1);
    EXPECT_EQ(gCurSceneRW->Get(MuteGrp(3, 1, 7)), 1) << "MTX 2 with the MTX numbers";
    EXPECT_EQ(gCurSceneRW->Get(DcaGrp(2, 1, 9)), 1);
    for (int i = 0; i < kChCopyOutputs; ++i) EXPECT_EQ(gChCopyDestOut[i], 0) << i;

    Select(kTargetChAux, 0);
    Dest(kTargetChAux, 4)->Push();
    Paste();
    EXPECT_EQ(Get(kTargetChAux, 4, kChPrmPan), 20) << "from the linked AUX 1/2";
}

}  // namespace
