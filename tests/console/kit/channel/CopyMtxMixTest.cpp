// COPY MTX MIX on the channel display of a matrix, and the MATRIX SOURCE
// SELECT pages for a parameter their caller names.
#include "console/kit/channel/CopyMtxMix.h"

#include <optional>

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/screens/channel/ChDispTestFixture.h"
#include "console/panel/UIPanelLayer.h"
#include "support/ScopedGlobal.h"

namespace {

using chdisptest::ChDispTest;

// These are parameters of the source channel, and the matrix is the element: Prm(s.kind, s.index,
// kSendOn, 2) is that source's switch towards MTX 3.
constexpr int kSendOn = 84, kSendPoint = 85, kSendLevel = 86;
// MAIN C's record keeps no matrix sends of its own.
constexpr int kStoredSources = kMtxMixSources - 1;
// The console keeps no matrix source of its own: the popup is tried on a
// channel parameter that holds -1 and channel numbers.
constexpr int kSourcePrm = 18;

struct Source {
    int kind, index;
};
// Numbers the sources in one row so that a single loop covers them: 0-31 are input channels, 32-39
// the AUX buses (n = 33 gives AUX index 1), 40 is MAIN and anything above it MAIN C. Loops that
// read or write sends stop at kStoredSources, short of MAIN C.
Source SourceAt(int n)
{
    if (n < 32) return {kTargetChCh, n};
    if (n < 40) return {kTargetChAux, n - 32};
    return n == 40 ? Source{kTargetChMain, 0} : Source{kTargetChMainC, 0};
}

// Win() and Box() look their window up afresh on each call and give null when nothing, or a window
// of another class, is open. The tests use that null as the sign that a popup has closed.
class CopyMtxMixPopup : public ChDispTest {
protected:
    static CLCDWinPopupCopyMtxMix* Win() { return dynamic_cast<CLCDWinPopupCopyMtxMix*>(Popup()); }
    static CLCDWindowPopupMsg* Box() { return dynamic_cast<CLCDWindowPopupMsg*>(Message()); }
    static CLCDCrsSelBtnChName* Dest(int mtx) { return Find<CLCDCrsSelBtnChName>(Win(), mtx); }
    void Open(int mtx)
    {
        Select(kTargetChMtx, mtx);
        FKey(6);
        ASSERT_NE(Win(), nullptr);
    }
    // Goes through the confirmation too: F-key 2 only raises the question, and F-key 7 answers it
    // with PASTE.
    void Paste()
    {
        FKey(2);
        ASSERT_NE(Box(), nullptr);
        EXPECT_STREQ(Box()->GetText(), "Are you sure you want to paste?");
        EXPECT_STREQ(Box()->GetBtnLabel(), "PASTE");
        FKey(7);
    }
    // Every source's send to matrix element `sub`: on (n + shift) & 1, level -10 - n - shift, point 1 + (shift & 1).
    void FillMix(int sub, int shift)
    {
        for (int n = 0; n < kStoredSources; ++n) {
            const Source s = SourceAt(n);
            Write(Prm(s.kind, s.index, kSendOn, sub), (n + shift) & 1);
            Write(Prm(s.kind, s.index, kSendLevel, sub), -10 - n - shift);
            Write(Prm(s.kind, s.index, kSendPoint, sub), 1 + (shift & 1));
        }
        Ticks(2);
    }
};

TEST_F(CopyMtxMixPopup, PasteCopiesTheLinkedPairsMixIntoTheTickedMatrix)
{
    Link(kTargetChMtx, 0);
    FillMix(0, 0);
    // The target gets its own pattern, shift 7, so that afterwards each value shows whether it was
    // copied or left alone.
    FillMix(2, 7);
    FillMix(3, 9);
    // Opened on the right half of the linked pair, whose own element was not filled: the values
    // expected below are those of element 0.
    Open(1);
    EXPECT_STREQ(Win()->GetTitle(), "COPY MTX MIX");
    ASSERT_NE(Dest(2), nullptr);
    Dest(2)->Push();
    EXPECT_EQ(gCopyMtxMixDest, 0x4);
    EXPECT_TRUE(MatchesLcd("copy_mtx_mix"));
    Paste();
    EXPECT_EQ(Win(), nullptr) << "the paste closes the popup";
    for (int n = 0; n < kStoredSources; ++n) {
        const Source s = SourceAt(n);
        // The left channel of a linked source pair carries the pair's send.
        const bool carried = (s.index & 1) && CTargetCh(s.kind, s.index).IsStereoLinked();
        // A carried source is skipped by the paste and keeps what FillMix(2, 7) wrote. For n = 1
        // the level is then -18, against -11 when copied.
        EXPECT_EQ(Get(s.kind, s.index, kSendOn, 2), carried ? (n + 7) & 1 : n & 1) << n;
        EXPECT_EQ(Get(s.kind, s.index, kSendLevel, 2), carried ? -17 - n : -10 - n) << n;
        // The source mix holds point 1 (shift 0) and the target 2 (shift 7), so a copied point
        // would show as 1.
        EXPECT_EQ(Get(s.kind, s.index, kSendPoint, 2), 2) << "the send point stays, source " << n;
        EXPECT_EQ(Get(s.kind, s.index, kSendLevel, 3), -19 - n) << "MTX 4 untouched, source " << n;
    }
}

TEST_F(CopyMtxMixPopup, NothingTickedWritesNothingAndCloses)
{
    FillMix(0, 0);
    Open(0);
    // Forgets the writes made by FillMix, leaving only those of the paste to be counted.
    sent.clear();
    Paste();
    EXPECT_EQ(Win(), nullptr);
    EXPECT_TRUE(sent.empty());
}

TEST_F(CopyMtxMixPopup, FollowsTheMatricesAndTicksAllOrNone)
{
    // Starts with all four bits set, one per matrix, to show that opening clears them.
    gCopyMtxMixDest = 0xF;
    Open(0);
    EXPECT_EQ(gCopyMtxMixDest, 0) << "cleared at each opening";
    Find<CLCDCrsSelBtnALL>(Win())->Push();
    EXPECT_EQ(gCopyMtxMixDest, 0xF);
    Find<CLCDCrsSelBtnCLR>(Win())->Push();
    EXPECT_EQ(gCopyMtxMixDest, 0);

    Select(kTargetChMtx, 3);
    ASSERT_NE(Win(), nullptr) << "another matrix keeps it";
    FillMix(3, 4);
    Dest(0)->Push();
    Paste();
    // Source 6 filled with shift 4 gives -10 - 6 - 4 = -20, so the mix was taken from the matrix
    // selected after opening.
    EXPECT_EQ(Get(kTargetChCh, 6, kSendLevel, 0), -20) << "MTX 4 was the source";

    Open(0);
    Select(kTargetChCh, 0);
    EXPECT_EQ(Win(), nullptr) << "an input channel closes it";
}

class MtxSourceSelect : public ChDispTest {
protected:
    void TearDown() override
    {
        // The override of gMtxSourcePrmRef ends before the base fixture is torn down.
        sourceRef.reset();
        ChDispTest::TearDown();
    }
    static CLCDWinPopupMtxSrcSel* Win()
    {
        return dynamic_cast<CLCDWinPopupMtxSrcSel*>(GetLCDWindowGroup()->FindWindow(kWinIdMtxSrcSel));
    }
    void OpenFor(int ch)
    {
        sourceRef.reset();
        sourceRef.emplace(gMtxSourcePrmRef, SPrmRef(Prm(kTargetChCh, ch, kSourcePrm)));
        ASSERT_NE(OpenWindowScriptWithArg(&MtxSrcSelPageScript(0), nullptr), nullptr);
        Ticks(3);
        ASSERT_NE(Win(), nullptr);
    }

    std::optional<test::ScopedGlobal<SPrmRef>> sourceRef;  // the popup's parameter from OpenFor to TearDown
};

TEST_F(MtxSourceSelect, SelKeysAssignAndTheSecondPressGivesNone)
{
    Write(Prm(kTargetChCh, 0, kSourcePrm), -1);
    OpenFor(0);
    ASSERT_EQ(gCurPanelChSelHandler, static_cast<CUIPanelChSelHandler*>(Win()));
    gUIPanelLayer->ResetLayer();
    Ticks(3);
    // SEL key codes here are 512 plus the channel index, so this is CH 5 and the parameter becomes
    // 4.
    Key(512 + 4);
    EXPECT_EQ(Get(kTargetChCh, 0, kSourcePrm), 4);
    EXPECT_EQ(gUISelectedCh->GetIndex(), 0) << "SEL assigns instead of selecting";
    Key(512 + 4);
    EXPECT_EQ(Get(kTargetChCh, 0, kSourcePrm), -1);

    Win()->AssignCh(CTargetCh(kTargetChAux, 1));
    EXPECT_EQ(Get(kTargetChCh, 0, kSourcePrm), -1) << "only input channels";
    // Puts a real source back first, since the parameter already holds -1 and SELECT NONE would
    // otherwise change nothing.
    Write(Prm(kTargetChCh, 0, kSourcePrm), 6);
    FKey(5);
    EXPECT_EQ(Get(kTargetChCh, 0, kSourcePrm), -1) << "SELECT NONE";
}

TEST_F(MtxSourceSelect, PagesHoldTheChannelsThatExist)
{
    OpenFor(1);
    EXPECT_EQ(Count<CLCDCrsRadioChName>(Win()), 24);
    EXPECT_EQ(Find<CLCDCrsRadioChName>(Win(), 23)->GetRadioValue(), 23);
    FKey(1);
    ASSERT_NE(Win(), nullptr);
    EXPECT_EQ(Count<CLCDCrsRadioChName>(Win()), 8) << "CH 25-32";
    // Radio numbers restart at 0 on each page while the values run on, so number 0 here stands for
    // channel index 24.
    CLCDCrsRadioChName* ch25 = Find<CLCDCrsRadioChName>(Win(), 0);
    EXPECT_EQ(ch25->GetRadioValue(), 24);
    ch25->Push();
    Ticks(2);
    EXPECT_EQ(Get(kTargetChCh, 1, kSourcePrm), 24);
    EXPECT_TRUE(MatchesLcd("mtx_source_select_page2"));
}

}  // namespace
