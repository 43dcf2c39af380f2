// The SENDS key and its popups: the page that fits the selected send bus
// and channel, the focus on the bus's row, the pages following the panel's
// bus keys; ALL ON, ALL OFF and UNITY with the edit target under the
// cursor and the lock; the link switches and their confirmation.
#include "console/screens/channel/ChEditSendsPopup.h"

#include "console/widgets/message/LCDMsgWindow.h"
#include "console/screens/channel/SendsTestFixture.h"

namespace {

using sendstest::SendsTest;

// Works the sends popup from the panel: the SENDS key toggles it, bus keys and channel selections
// change its page, and F-keys act on all sends or on the focused row. The tests read the page from
// the title and the first holder's bus kind, and the focus by comparing the current cursor with a
// row's bar. Results of ALL ON, ALL OFF and UNITY are read from the first channel's parameters.
// The link tests go through the message window, whose F-key 7 confirms.
class SendsPopup : public SendsTest {
protected:
    // Reads the first `count` elements of a parameter on channel index 0 of the kind, so CH 1
    // unless another kind is given.
    static std::vector<int> Elements(int prm, int count, int kind = kTargetChCh)
    {
        std::vector<int> v;
        for (int i = 0; i < count; ++i) v.push_back(Get(kind, 0, prm, i));
        return v;
    }
    // Gives -1 when there is no holder, so a test on the kind fails instead of reading through
    // null.
    static int HolderKind() { return Holder(0) ? Holder(0)->GetBusKind() : -1; }
    // The current cursor is the send bar of the holder's upper (0) or lower (1) row.
    static bool FocusOnRow(int holder, int row)
    {
        // A missing holder, or the missing lower row of a linked pair, counts as not focused. The
        // cast makes both sides pointers to the cursor base.
        CChEditPaneBusSendHolder* h = Holder(holder);
        CLCDCrsVBarSendH* bar = h ? (row == 0 ? h->GetFirstRow() : h->GetSecondRow()) : nullptr;
        return bar && Current() == static_cast<CHMICursor*>(bar);
    }
};

TEST_F(SendsPopup, TheKeyOpensThePageOfTheSelectedSendBusWithTheFocusOnItsRow)
{
    // Buses map to rows two by two: index 2 is holder 2 / 2 = 1, row 0, and MTX index 1 below is
    // holder 0, row 1.
    BusKey(kTargetChAux, 2);
    SendsKey();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PopupTitle(), "AUX / MTX SENDS");
    EXPECT_EQ(HolderKind(), kTargetChAux);
    EXPECT_EQ(Count<CChEditPaneBusSendHolder>(Popup()), 4);
    EXPECT_TRUE(FocusOnRow(1, 0)) << "AUX 3's level bar";
    EXPECT_TRUE(LedLit(kLedChEditSends));
    SendsKey();
    EXPECT_EQ(Popup(), nullptr) << "a second press closes it";

    BusKey(kTargetChMtx, 1);
    SendsKey();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PopupTitle(), "AUX / MTX SENDS");
    EXPECT_EQ(HolderKind(), kTargetChMtx);
    EXPECT_EQ(Count<CChEditPaneBusSendHolder>(Popup()), 2);
    EXPECT_TRUE(FocusOnRow(0, 1)) << "MTX 2's level bar";
}

TEST_F(SendsPopup, AnOpenPageFollowsThePanelsBusKeysAndTheSelectedChannel)
{
    SendsKey();
    ASSERT_EQ(HolderKind(), kTargetChAux);
    BusKey(kTargetChAux, 5);
    EXPECT_EQ(HolderKind(), kTargetChAux);
    EXPECT_TRUE(FocusOnRow(2, 1)) << "AUX 6's row takes the focus";
    BusKey(kTargetChMtx, 2);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(HolderKind(), kTargetChMtx) << "the matrix page";
    EXPECT_TRUE(FocusOnRow(1, 0)) << "MTX 3";

    // The matrix page had its focus on holder 1, row 0; coming back to holder 2, row 1 shows that
    // the tab change does not carry that over.
    FKey(0);  // the AUX tab
    EXPECT_EQ(HolderKind(), kTargetChAux);
    EXPECT_TRUE(FocusOnRow(2, 1)) << "the aux page's own memo";

    Select(kTargetChAux, 0);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PopupTitle(), "MTX SENDS") << "an AUX channel has matrix sends only";
    Select(kTargetChMtx, 0);
    EXPECT_EQ(Popup(), nullptr) << "a matrix has no sends";
}

TEST_F(SendsPopup, AnAuxChannelGetsMtxSendsWithoutTabsAndWithoutAllChannelPoints)
{
    Select(kTargetChAux, 0);
    SendsKey();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PopupTitle(), "MTX SENDS");
    EXPECT_EQ(Count<CLCDPaneTabCurLineG>(Popup()), 0);
    // Neither key may change the window: F-key 5 opens the send points and F-key 0 the AUX tab
    // when an input channel is selected.
    FKey(5);
    EXPECT_EQ(PopupTitle(), "MTX SENDS") << "ALL CH POINTS does nothing";
    FKey(0);
    EXPECT_EQ(PopupTitle(), "MTX SENDS") << "no tabs";

    Select(kTargetChCh, 3);
    Ticks(6);  // the windows redrawn, the F-key row with them
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PopupTitle(), "AUX / MTX SENDS") << "an input channel: the page the key chose last";
    EXPECT_EQ(HolderKind(), kTargetChAux);
    FKey(5);
    EXPECT_EQ(PopupTitle(), "ALL CH SEND POINTS");
}

TEST_F(SendsPopup, AllOnAndAllOffWriteEveryAuxSendIncludingLinkedPairs)
{
    // AUX 3/4 now share one row, so a write per visible row would miss one of the eight elements.
    Set(kTargetChAux, 2, kChPrmLink, 1);
    SendsKey();
    FKey(3);
    EXPECT_EQ(Elements(kChPrmAuxSendOn, 8), std::vector<int>(8, 0));
    // A lower bound, because other messages may go out along with the eight writes.
    EXPECT_GE(sent.size(), 8u) << "each write sent";
    FKey(2);
    EXPECT_EQ(Elements(kChPrmAuxSendOn, 8), std::vector<int>(8, 1));

    FKey(1);  // the matrix page
    ASSERT_EQ(HolderKind(), kTargetChMtx);
    FKey(3);
    EXPECT_EQ(Elements(kChPrmMtxSendOn, 4), std::vector<int>(4, 0));
    // ALL OFF on the matrix page must leave the AUX switches as ALL ON set them.
    EXPECT_EQ(Elements(kChPrmAuxSendOn, 8), std::vector<int>(8, 1));
}

TEST_F(SendsPopup, UnityActsOnTheRowUnderTheCursorAndOnTheLeftBusOfALinkedPair)
{
    struct Case {
        int kind, holder, link, level, target;
    };
    // `holder` and its lower row lead to `target`; `link` is the left bus of the same pair. For
    // AUX that is holder 2, target 2 * 2 + 1 = 5 and link 4.
    const Case cases[] = {
        {kTargetChAux, 2, 4, kChPrmAuxSendLevel, 5},  // AUX 6; AUX 5 when AUX 5/6 are linked
        {kTargetChMtx, 1, 2, kChPrmMtxSendLevel, 3},  // MTX 4; MTX 3 when linked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BusKey(c.kind, 0);
        SendsKey();
        ASSERT_EQ(HolderKind(), c.kind);
        Focus(Holder(c.holder)->GetSecondRow());
        const int count = c.kind == kTargetChAux ? 8 : 4;
        // The whole row of levels is copied before the key, so a write to a neighbouring bus fails
        // the comparison too.
        std::vector<int> expected = Elements(c.level, count);
        FKey(4);
        expected[c.target] = 0;
        EXPECT_EQ(Elements(c.level, count), expected) << "0.0 dB on the lower row's bus";

        Set(c.kind, c.link, kChPrmLink, 1);
        // The first press left the right bus at 0, which would hide a second write to it; at -200
        // it shows that UNITY now touches the left bus alone.
        Set(kTargetChCh, 0, c.level, -200, c.target);
        FKey(4);
        expected[c.target] = -200;
        expected[c.link] = 0;
        EXPECT_EQ(Elements(c.level, count), expected) << "the pair's left bus";
        // The second press closes the popup, so that the next case's SENDS opens its own page
        // instead of closing this one.
        SendsKey();
    }
}

TEST_F(SendsPopup, ARefusedLockWritesNothingAndSaysSo)
{
    SendsKey();
    // The right is withdrawn with the popup already open, so the refusal has to come at the key
    // press. F-keys 2, 3 and 4 are ALL ON, ALL OFF and UNITY.
    SetUser(projtest::UserId(kUserPrmInputSections, 10), 0);
    sent.clear();
    for (const int key : {2, 3, 4}) {
        FKey(key);
        EXPECT_TRUE(ShowsOperationDenied()) << key;
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Elements(kChPrmAuxSendOn, 8), std::vector<int>(8, 1));
}

TEST_F(SendsPopup, AuxLinkAsksBeforeLinkingAndUnlinksAtOnce)
{
    SetTargetChName("Drums", kTargetChAux, 2);
    SetTargetChName("Keys", kTargetChAux, 3);
    SendsKey();
    auto* link = Find<CChDetailCrsBtnAuxLink>(Holder(1));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetPair(), CTargetCh(kTargetChAux, 2));
    Click(link);
    EXPECT_EQ(GetLCDWindowGroup()->GetFocusWindow(), Message());
    auto* box = dynamic_cast<CLCDWindowPopupMsg*>(Message());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetText(), "LINK AUX3 (Drums) and AUX4 (Keys)?");
    EXPECT_EQ(Get(kTargetChAux, 2, kChPrmLink), 0) << "not before the answer";
    FKey(7);  // LINK (L -> R)
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(Get(kTargetChAux, 2, kChPrmLink), 1);

    // Fetched again because the link change rebuilds the rows; pointers into the old ones must not
    // be used.
    CChEditPaneBusSendHolder* h = Holder(1);
    ASSERT_EQ(h->GetState(), 2);
    // The expected top is 46 + 82 + 41 + 5 = 174, which is 82 below the same row of the first
    // holder.
    EXPECT_EQ(h->GetFirstRow()->GetRectInRoot().top - 46 - 82, 41 + 5) << "one level row at (126, 41)";
    EXPECT_EQ(BoundTo(h->GetFirstRow()->GetSwitchListener()), Prm(kTargetChCh, 0, kChPrmAuxSendOn, 2));
    EXPECT_NE(Find<CChDetailCrsBtnPanLink>(h), nullptr) << "PAN LINK on an input channel";

    link = Find<CChDetailCrsBtnAuxLink>(Holder(1));
    ASSERT_NE(link, nullptr);
    Click(link);
    EXPECT_EQ(Message(), nullptr) << "unlinking does not ask";
    EXPECT_EQ(Get(kTargetChAux, 2, kChPrmLink), 0);
    EXPECT_EQ(Holder(1)->GetState(), 1);

    // The dial on the focused switch asks as well.
    link = Find<CChDetailCrsBtnAuxLink>(Holder(1));
    Focus(link);
    // The step handler is called directly, so ticks follow to let the question open; the link must
    // still read 0 while it waits.
    EXPECT_TRUE(link->OnValueStep(1, 0));
    Ticks(6);
    EXPECT_NE(Message(), nullptr);
    EXPECT_EQ(Get(kTargetChAux, 2, kChPrmLink), 0);
}

}  // namespace
