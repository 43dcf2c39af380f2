// The transport keys pressed through the UI manager: which manager takes
// them, taps and winding on the console tick, the alternate mode, and the
// track names written before recording.
#include "host/core/Hook.h"
#include "console/panel/recorder/TransportKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/TargetCh.h"
#include "support/ProjectFixture.h"
#include "console/panel/recorder/CorvanPrm.h"
#include "console/panel/recorder/Transport.h"

namespace {

// Nothing here advances it, so a time code moves only when a test sets it or a key locates or
// winds.
uint32_t gFrozenMs = 1000;
uint32_t FrozenClock() { return gFrozenMs; }

// Unit 2, block 9, item 22. It reads -1 until something is written; the keys write 1 for play and
// 4 for record standby.
constexpr PrmId kUnit2Command = 0x29000016;

// Takes the shift state from a plain flag and reports control as up. After changing the flag a
// test calls UpdateModifiers, as the fixture does at the start.
class ShiftKeys : public CUIKeyManager {
public:
    bool IsShiftDown() override { return shift; }
    bool IsControlDown() override { return false; }
    bool shift = false;
};

class TransportKeys : public projtest::ProjectTest {
protected:
    void SetUp() override
    {
        projtest::ProjectTest::SetUp();
        CreateHMIPeriodicalService();
        CreateCorvanPrm();
        // Installed before the transports are created and removed after they are destroyed, so
        // they run on the frozen clock for their whole life.
        clock.emplace(gTransportClock, &FrozenClock);  // the counters stand still
        CreateTransports();
        CreateTransportKeyManagers();
        keys = std::make_unique<ShiftKeys>();
        currentKeys.emplace(keys.get());
        keys->UpdateModifiers();
    }
    void TearDown() override
    {
        // The scoped manager was given the raw pointer of the keys object, so it has to end before
        // that object is deleted.
        currentKeys.reset();
        keys.reset();
        DestroyTransportKeyManagers();
        DestroyTransports();
        clock.reset();
        DestroyCorvanPrm();
        DestroyHMIPeriodicalService();
        projtest::ProjectTest::TearDown();
    }
    static void SetSys(int prm, int value) { gLocalSysPrmRW->Set(SysPrmId(prm), value); }
    // Recorder unit 2 on snake port A drives the keys.
    static void ChooseUnit2()
    {
        SetSys(kSysPrmRecCtrlUseTransport, 1);
        SetSys(kSysPrmRecCtrlKind, 2);
    }
    // True when a global key handler took the code.
    static bool Down(int code)
    {
        // Handlers are asked in list order and the first to accept ends the walk, so those behind
        // it do not see the code.
        CObjAnchor<CUIGlobalKeyHandler>& list = UIGlobalKeyHandlers();
        for (CUIGlobalKeyHandler* h = list.GetFirst(); h; h = list.GetNext())
            if (h->OnKeyDown(code)) return true;
        return false;
    }
    void Up(int code) { manager.OnKeyUp(code); }
    static void Ticks(int n)
    {
        // One round is a 10 ms tick, so 20 rounds make the 200 ms at which a held key starts to
        // wind.
        for (int i = 0; i < n; ++i) GetHMIPeriodicalService()->TickAll();
    }
    static CCorvanTransport& Unit2() { return *GetTransportByKind(2); }
    static STimeCode Shown() { return UnpackTimeCode(Unit2().GetTimeCode()); }
    // Plays the part of the unit: puts a status in its memory and lets the transport read it at
    // once.
    static void Report(int status)
    {
        gCurCorvanPrmRW->Set(kUnit2Command, status);
        Unit2().Refresh();
    }

    std::unique_ptr<ShiftKeys> keys;
    std::optional<ScopedKeyManager> currentKeys;  // `keys`, from SetUp to TearDown
    std::optional<HookInstaller<uint32_t (*)()>> clock;  // FrozenClock, from SetUp to TearDown
    CUIManager manager;
};

TEST_F(TransportKeys, TheChosenTargetsManagerTakesTheKeys)
{
    // No recorder is chosen yet, so the song player's manager answers. Each key is released before
    // the next goes down.
    for (int code : {kTransKeyPrev, kTransKeyNext, kTransKeyPlay, kTransKeyRec}) {
        EXPECT_TRUE(Down(code)) << "the song player takes " << code;
        Up(code);
    }
    EXPECT_EQ(gCurCorvanPrmRW->Get(kUnit2Command), -1) << "and nothing happens";

    ChooseUnit2();
    // The unit stays chosen while absent, and the keys must not fall back to the song player.
    gCorvanPrmInfoManager->SetUnitPresent(2, false);
    for (int code : {kTransKeyPrev, kTransKeyNext, kTransKeyPlay, kTransKeyRec})
        EXPECT_FALSE(Down(code)) << "unit 2 absent: nobody takes " << code;
    EXPECT_FALSE(GetTransportKeyManager(2)->KeyDown(0)) << "nor the function tree's PLAY";

    gCorvanPrmInfoManager->SetUnitPresent(2, true);
    EXPECT_TRUE(Down(kTransKeyPlay));
    EXPECT_EQ(gCurCorvanPrmRW->Get(kUnit2Command), 1) << "play written to the unit";
    EXPECT_FALSE(Down(kTransKeyPlay | kUIKeyShiftFlag)) << "PLAY answers to its exact code";
    // Only the choice changes here; unit 3 is present by default, so REC reaches its own command
    // cell at 0x39000016.
    SetSys(kSysPrmRecCtrlKind, 3);
    EXPECT_TRUE(Down(kTransKeyRec)) << "unit 3 is chosen: its manager takes the key";
    EXPECT_EQ(gCurCorvanPrmRW->Get(0x39000016), 4);
}

TEST_F(TransportKeys, PrevTapsWhenShortAndWindsWhenHeld)
{
    ChooseUnit2();
    Unit2().SetTimeCode(PackTimeCode({0, 0, 5, 0}));
    ASSERT_TRUE(Down(kTransKeyPrev));
    // Stays below the 20 ticks at which winding starts, so the release counts as a tap.
    Ticks(15);  // 150 ms
    Up(kTransKeyPrev);
    EXPECT_EQ(Shown(), (STimeCode{0, 0, 0, 0})) << "a tap locates to the song start";

    Report(1);  // playing
    Unit2().SetTimeCode(PackTimeCode({0, 0, 5, 0}));
    // Clears the cell after the transport has taken over the play status. A 1 found there later
    // can then only have been written by the release of the key.
    gCurCorvanPrmRW->Set(kUnit2Command, 0);  // the unit forgets; the transport still plays
    ASSERT_TRUE(Down(kTransKeyPrev));
    Ticks(19);
    EXPECT_EQ(Shown(), (STimeCode{0, 0, 5, 0}));
    // The twentieth tick takes the first step, one frame back: 5 seconds and 0 frames becomes 4
    // seconds and 29 frames, at 30 frames a second.
    Ticks(1);  // 200 ms: wind start and the first step
    EXPECT_EQ(Shown(), (STimeCode{0, 0, 4, 29}));
    EXPECT_EQ(Unit2().GetState(), kTransportPlay) << "winding writes no command";
    EXPECT_EQ(gCurCorvanPrmRW->Get(kUnit2Command), 0);
    // After the first step one frame goes by every 10 ticks, which gives frame 28 at tick 30 and
    // 27 at tick 40.
    Ticks(10);
    EXPECT_EQ(Shown(), (STimeCode{0, 0, 4, 28}));
    Ticks(10);
    EXPECT_EQ(Shown(), (STimeCode{0, 0, 4, 27}));
    // Stops at tick 45, before the step due at tick 50, so the shown time must still be frame 27.
    Ticks(5);  // 450 ms
    Up(kTransKeyPrev);
    EXPECT_EQ(Shown(), (STimeCode{0, 0, 4, 27})) << "no tap";
    EXPECT_EQ(gCurCorvanPrmRW->Get(kUnit2Command), 1) << "play written again on release";
    // Were the winding still active, these 500 ms would move the time by several more frames.
    Ticks(50);
    EXPECT_EQ(Shown(), (STimeCode{0, 0, 4, 27})) << "the winding has stopped";
}

TEST_F(TransportKeys, ShiftSwitchesPrevAndNextToTheAlternateMode)
{
    ChooseUnit2();
    CUITransPrevNextKeyHandler& next = GetTransportKeyManager(2)->GetNextHandler();
    // The flag alone is not enough; the call after it makes the key manager take over the new
    // state.
    keys->shift = true;
    keys->UpdateModifiers();
    EXPECT_TRUE(Down(kTransKeyNext | kUIKeyShiftFlag));
    EXPECT_EQ(next.GetPressState(), CUITransPrevNextKeyHandler::kNotPressed) << "taken by the alternate press";
    EXPECT_FALSE(next.Release(true)) << "no tap on release";
    // With the inversion on, the same shifted code is an ordinary press again and waits to be told
    // apart as tap or hold.
    SetSys(47, 1);  // the setting inverts SHIFT
    EXPECT_TRUE(Down(kTransKeyNext | kUIKeyShiftFlag));
    EXPECT_EQ(next.GetPressState(), CUITransPrevNextKeyHandler::kTapPending);
    Up(kTransKeyNext | kUIKeyShiftFlag);
    EXPECT_EQ(next.GetPressState(), CUITransPrevNextKeyHandler::kNotPressed);
}

std::string TrackName(int unit, int track)
{
    std::string name;
    // A name is six parameters of one character each. Elements not yet written come back as zero
    // characters, not blanks.
    for (int e = 0; e < 6; ++e)
        name += static_cast<char>(gCurCorvanPrmRW->Get(CorvanPrmId::Make(unit, kCorvanBlockTrack, track, e, kCorvanTrackName)));
    return name;
}

TEST_F(TransportKeys, RecordingFromStopNamesTheTracksAfterTheirSources)
{
    const auto source = [](int track, int s) {
        gCurCorvanPrmRW->Set(CorvanPrmId::Make(2, kCorvanBlockTrack, track, 0, kCorvanTrackSource), s);
    };
    // Set before the sources are named, as the names begin with the letter of the unit whose ports
    // are used.
    gCurCorvanPrmRW->Set(CorvanPrmId::Make(2, kCorvanBlockStatus, 0, 0, kCorvanStatusPort), 0);  // unit A's ports
    source(1, 8);    // console input 0 of group 0: "A IN 1"
    source(2, 0);    // output patch 0
    source(3, 80);   // group a + 2: input 0 again, named by CH 1
    source(4, 40);   // group 1 of a route without a unit: nothing
    source(5, 33);   // 32-39: no name
    // Gives output patch 0 the source that is named "MAIN M", the name expected for the second
    // track.
    gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockOutPb, 0, 0, kPbPrmSource), 6, kPrmWriteEdit);
    ChooseUnit2();
    // Turns on the naming of tracks when recording starts.
    SetSys(48, 1);
    EXPECT_TRUE(Down(kTransKeyRec));
    EXPECT_EQ(gCurCorvanPrmRW->Get(kUnit2Command), 4) << "record standby after the names";
    // Tracks whose source yields no name get "Tr" with their number from 1, padded to six
    // characters. The fourth falls back to its input's name, as CH 1 is not yet patched to that
    // input.
    const char* expected[] = {"Tr01  ", "A IN 1", "MAIN M", "A IN 1", "Tr05  ", "Tr06  "};
    for (int t = 0; t < 6; ++t) EXPECT_EQ(TrackName(2, t), expected[t]) << t;
    EXPECT_EQ(TrackName(2, 47), "Tr48  ");
    EXPECT_EQ(TrackName(3, 0), std::string(6, '\0')) << "other units keep theirs";

    // Patches CH 1 to input 0, so the fourth track can now take the channel's name. The names are
    // then written directly, without the REC key.
    gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockInPb, 0, 0, kPbPrmSource), 0, kPrmWriteEdit);
    SetTargetChName("Kick", kTargetChCh, 0);
    WriteTrackNames(2);
    EXPECT_EQ(TrackName(2, 3), "Kick  ");
    EXPECT_STREQ(GetFixedOutputName(55), "TB/OSC");
    EXPECT_EQ(GetFixedOutputName(7), nullptr);
}

TEST_F(TransportKeys, WriteTextParamsClampsAndNotifiesOnce)
{
    struct Counter : CPrmListenerCorvan {
        void OnChange() override { ++changes; }
        int changes = 0;
    } first, last;
    // The listeners sit on elements 0 and 5, the two ends of the range that is written.
    first.SetPrm(0x05000000);
    last.SetPrm(0x05000500);
    const PrmId base = 0x05000000;
    // Three characters go into six elements: 0xC8 is above the maximum and becomes 0x7F, and the
    // other three elements are filled with blanks.
    EXPECT_TRUE(WriteTextParams(gCurCorvanPrmRW, base, 256, "AB\xC8", 6));
    EXPECT_EQ(TrackName(0, 0), std::string("AB\x7F   "));
    gCorvanPrmNotifier->FlushAll();
    EXPECT_EQ(first.changes, 1);
    EXPECT_EQ(last.changes, 1);
}

}  // namespace
