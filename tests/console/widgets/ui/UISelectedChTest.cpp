// The selected channel: selections applied on the next tick and refused
// for the group kinds, stepping through the channels, the touch-select key,
// the channel display on a marked selection, and the controls bound to it.
#include "console/widgets/ui/UISelectedCh.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "support/PanelWindowsFixture.h"
#include "support/TargetChName.h"

namespace {

using test::TargetChName;

// Overrides the base fixture's two hooks, so that the windows work with the real selected channel.
// Every case begins on CH 1, which Start selects without waiting for a tick.
class SelectedCh : public offertest::PanelWindowsTest {
protected:
    void MakeSelectedChannel() override { CreateUISelectedCh(); }
    void DestroySelectedChannel() override { DestroyUISelectedCh(); }
    void SetUp() override
    {
        offertest::PanelWindowsTest::SetUp();
        // A failed assert here ends SetUp before Start is called on the wrong object.
        ASSERT_EQ(gSelTargetCh, gUISelectedCh);
        Sel().Start();
    }
    static CUISelectedCh& Sel() { return *gUISelectedCh; }
    // The next console tick.
    static void Tick() { GetHMIPeriodicalService()->TickAll(); }
    static std::string Selected() { return TargetChName(Sel()); }
};

TEST_F(SelectedCh, ASelectionHoldsFromTheNextTickAndGroupsAreRefused)
{
    EXPECT_EQ(Selected(), "CH1") << "Start selects CH 1 at once";
    // Indexes count from 0, so index 2 is AUX3. Select only notes the request, and the name
    // changes with the tick.
    EXPECT_TRUE(Sel().Select(kTargetChAux, 2));
    EXPECT_EQ(Selected(), "CH1");
    Tick();
    EXPECT_EQ(Selected(), "AUX3");
    struct Case {
        int kind, index;
    };
    // Two group kinds and a channel index past CH32. Select answers true for each, and the tick
    // then drops the request and keeps AUX3.
    for (const Case c : {Case{kTargetChDca, 0}, Case{kTargetChMute, 1}, Case{kTargetChCh, 40}}) {
        EXPECT_TRUE(Sel().Select(c.kind, c.index)) << "the refusal comes with the tick";
        Tick();
        EXPECT_EQ(Selected(), "AUX3") << c.kind << " " << c.index;
    }
    // Normalize takes both arguments by reference: an index of -1 is refused and the kind comes
    // back as none.
    int kind = kTargetChAux, index = -1;
    EXPECT_FALSE(Sel().Normalize(kind, index));
    EXPECT_EQ(kind, kTargetChNone);
    kind = kTargetChMainC, index = 0;
    EXPECT_TRUE(Sel().Normalize(kind, index));
}

TEST_F(SelectedCh, NextAndPreviousStepThroughTheKinds)
{
    struct Case {
        int kind, index;
        bool next;
        const char* expected;
    };
    // The ring runs CH1 to CH32, AUX1 to AUX8, MTX1 to MTX4, MAIN L, MAIN R and back to CH1. MAIN
    // C lies outside it: from there next goes to CH1, just as it does from MAIN R.
    const Case cases[] = {
        {kTargetChMain, 1, true, "CH1"},   {kTargetChCh, 0, false, "MAIN R"}, {kTargetChAux, 0, false, "CH32"},
        {kTargetChCh, 31, true, "AUX1"},   {kTargetChAux, 7, true, "MTX1"},   {kTargetChMtx, 3, true, "MAIN L"},
        {kTargetChMtx, 0, false, "AUX8"},  {kTargetChMain, 0, false, "MTX4"}, {kTargetChMainC, 0, true, "CH1"},
        {kTargetChCh, 4, true, "CH6"},
    };
    for (const Case& c : cases) {
        Sel().Select(c.kind, c.index);
        Tick();
        // Makes sure that the starting channel was accepted, since a refused one would leave the
        // step to begin at the previous case's result.
        ASSERT_EQ(Sel().GetKind(), c.kind);
        c.next ? Sel().SelectNext(false) : Sel().SelectPrevious(false);
        Tick();
        EXPECT_EQ(Selected(), c.expected) << c.kind << " " << c.index << (c.next ? " next" : " previous");
    }
}

class Leds : public CHMILEDManager {
public:
    Leds() : CHMILEDManager(76) {}
    void SetHardwareLED(int index, int state) override { states[index] = state; }
    std::map<int, int> states;
};

TEST_F(SelectedCh, TheTouchSelectKeyTogglesItsFlagAndLed)
{
    Leds leds;
    EXPECT_FALSE(Sel().IsTouchSelect());
    EXPECT_TRUE(Sel().OnKeyDown(1924));
    EXPECT_TRUE(Sel().IsTouchSelect());
    EXPECT_EQ(leds.states[72], 1);
    // 0x1000 is a modifier bit on top of the key code. The press is not handled and the flag stays
    // on, which is why the next plain press turns it off.
    EXPECT_FALSE(Sel().OnKeyDown(1924 | 0x1000)) << "with a modifier it is another code";
    EXPECT_TRUE(Sel().OnKeyDown(1924));
    EXPECT_FALSE(Sel().IsTouchSelect());
    EXPECT_EQ(leds.states[72], 0);
}

// Records the keys the channel-display request presses.
class Keys : public CHMIKeyManagerBase {
public:
    Keys() : CHMIKeyManagerBase(0) {}
    void OnKeyDown(int code) override { pressed.push_back(code); }
    std::vector<int> pressed;

private:
    // Makes this the current key manager while the object lives, so the requested key press lands
    // in the list.
    ScopedKeyManager mCurrent{this};
};

TEST_F(SelectedCh, AMarkedSelectionOpensTheChannelDisplayUnlessAWindowForbidsIt)
{
    Keys keys;
    SetUser(UserPrmId(kUserPrmChDisplayWithSelect), 1);
    Sel().SelectWithDisplay(kTargetChCh, 3, true);
    Tick();
    // One press of key code 0x101 asks for the display; the later checks expect the count to stay
    // at 1.
    EXPECT_EQ(keys.pressed, std::vector<int>{0x101});
    Sel().SelectWithDisplay(kTargetChCh, 4, false);
    Tick();
    EXPECT_EQ(keys.pressed.size(), 1u) << "an unmarked selection";
    // The tick refuses the DCA, and the mark must go with it. If it stayed, the next unmarked
    // selection would open the display.
    Sel().SelectWithDisplay(kTargetChDca, 0, true);
    Tick();
    EXPECT_EQ(keys.pressed.size(), 1u) << "a refused selection";
    EXPECT_FALSE(Sel().IsFollowDisplay());
    CHMIWindow* w = offertest::OpenOfferWindow(630, 0);
    w->SetOpenFlags(64);
    Sel().SelectWithDisplay(kTargetChCh, 5, true);
    Tick();
    EXPECT_EQ(keys.pressed.size(), 1u) << "flag 64";
    // The window's flag is taken away again, so the user's setting is the one thing left that can
    // stop the last selection.
    w->SetOpenFlags(0);
    SetUser(UserPrmId(kUserPrmChDisplayWithSelect), 0);
    Sel().SelectWithDisplay(kTargetChCh, 6, true);
    Tick();
    EXPECT_EQ(keys.pressed.size(), 1u) << "the user's setting is off";
}

class Patch : public CTargetChListener {
public:
    Patch() : CTargetChListener(gSelTargetCh) {}
    void OnTargetPatchChanged() override { ++changes; }
    int changes = 0;
};

TEST_F(SelectedCh, AnInputPatchChangeReachesTheTargetListeners)
{
    Patch patch;
    const int before = patch.changes;
    // Patches input 0, which belongs to CH 1, the channel selected since SetUp.
    ASSERT_TRUE(gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockInPb, 0, 0, kPbPrmSource), 5));
    Tick();
    EXPECT_GT(patch.changes, before);
    EXPECT_EQ(Sel().GetPatchedSource(), 5);
}

// Counts the offset changes it is told of.
class OffsetWatch : public CLvMeterOfstListener {
public:
    explicit OffsetWatch(CLvMeterOffset& offset) { AttachOffset(&offset); }
    void OnOffsetChanged() override { ++calls; }
    int calls = 0;
};

TEST_F(SelectedCh, TheMeterOffsetsFollowTheChannelAndItsLink)
{
    OffsetWatch odd(Sel().GetOddOffset()), right(Sel().GetRightOfPairOffset()),
        linkedOrOdd(Sel().GetLinkedOrOddOffset());
    OffsetWatch* watches[] = {&odd, &right, &linkedOrOdd};
    // Calls made while the watches were attached are dropped, so the totals below start at 0.
    for (OffsetWatch* w : watches) w->calls = 0;
    struct Case {
        const char* what;
        int index;
        bool linked;
        int odd, right, linkedOrOdd;  // offsets
        // The call counts are running totals over the cases, not counts for each case.
        int oddCalls, rightCalls, linkedCalls;
    };
    // From CH 1 (all 0) onwards; a listener hears only a changed value.
    const Case cases[] = {
        {"CH 3 after CH 1", 2, false, 0, 0, 0, 0, 0, 0},
        {"CH 4", 3, false, 1, 1, 1, 1, 1, 1},
        {"CH 4 of the linked pair 3/4", 3, true, 1, 0, 1, 1, 2, 1},
        {"CH 3 of the linked pair", 2, true, 0, 0, 1, 2, 2, 1},
    };
    for (const Case& c : cases) {
        // The link is written on CH 3, the left channel of the pair, and the tick delivers it
        // before the next selection.
        ASSERT_TRUE(gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockCh, 2, 0, kChPrmLink), c.linked ? 1 : 0));
        Tick();
        ASSERT_TRUE(Sel().Select(kTargetChCh, c.index));
        Tick();
        ASSERT_EQ(Sel().IsStereoLinked(), c.linked) << c.what;
        EXPECT_EQ(Sel().GetOddOffset().GetOffset(), c.odd) << c.what;
        EXPECT_EQ(Sel().GetRightOfPairOffset().GetOffset(), c.right) << c.what;
        EXPECT_EQ(Sel().GetLinkedOrOddOffset().GetOffset(), c.linkedOrOdd) << c.what;
        EXPECT_EQ(odd.calls, c.oddCalls) << c.what;
        EXPECT_EQ(right.calls, c.rightCalls) << c.what;
        EXPECT_EQ(linkedOrOdd.calls, c.linkedCalls) << c.what;
    }
}

}  // namespace
