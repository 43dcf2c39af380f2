// The panel layer with its strips, the strip faders and the selected bus,
// in-process on a fresh project: layer keys applied on the next tick, the
// strip keys and lamps, fader moves written to the parameters and shown
// back, the zero fader's drop, and sends on fader.
#include "console/panel/UIPanelLayer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "support/PanelSurfaceFixture.h"
#include "support/TargetChName.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UISelectedAux.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UISelectedCh.h"

namespace {

using ctrltest::UserId;
using test::TargetChName;

// Levels count tenths of a decibel: further down -100 stands for -10.0 dB and 0 for 0 dB. The
// first value is what the fader writes at its top position 255, the second what it writes at
// position 0.
constexpr int kLevelMax = 100, kLevelOff = -32768;

// Counts the change notices of the layer handed to the inherited constructor, so a test can tell
// one merged change from several.
class LayerCounter : public CUIPanelLayerListener {
public:
    using CUIPanelLayerListener::CUIPanelLayerListener;
    int changes = 0;
    void OnLayerChanged() override { ++changes; }
};

class PanelLayer : public surfacetest::PanelSurfaceTest {
protected:
    static CUIPanelLayer& Layer() { return *gUIPanelLayer; }
    // Turns the strip's target into its display name, which reads "none" when the strip has no
    // channel.
    static std::string Strip(int s) { return TargetChName(Layer().GetStripTarget(s)); }
    static std::string Selected() { return TargetChName(*gUISelectedCh); }
};

TEST_F(PanelLayer, TheFirstLayerShowsAndALayerKeyChangesTheStripsOnTheNextTick)
{
    // Strips and layers count from 0 while channel names count from 1, so strip 15 shows CH16;
    // strip 16 is the main strip.
    EXPECT_EQ(Layer().GetCurrentLayer(), 0);
    EXPECT_EQ(Strip(0), "CH1");
    EXPECT_EQ(Strip(15), "CH16");
    EXPECT_EQ(Strip(16), "MAIN L") << "the main strip";
    EXPECT_EQ(Strip(17), "none");
    EXPECT_EQ(Led(23), 1) << "the CH 1-16 lamp";

    LayerCounter counter(&Layer());
    // Layer keys start at code 1408, so 1409 asks for layer 1. The key only records the request,
    // which is why the strips still show CH1 until the tick.
    Key(1409);
    EXPECT_EQ(Strip(0), "CH1") << "not before the tick";
    Tick();
    EXPECT_EQ(Strip(0), "CH17");
    EXPECT_EQ(Strip(15), "CH32");
    EXPECT_EQ(Led(24), 1);
    EXPECT_EQ(Led(23), 0);
    EXPECT_FALSE(Layer().SelectLayer(1, 0)) << "the current layer again asks for nothing";

    // Leaves layer 1 for 2, then 0, then 2 again before any tick. Only the last request counts, so
    // the counter goes from 1 to 2 and the strips show layer 2.
    Key(1410);
    Key(1408);
    Key(1410);
    Tick();
    EXPECT_EQ(counter.changes, 2) << "three keys within one tick make one change";
    EXPECT_EQ(Strip(0), "AUX1");
    EXPECT_EQ(Strip(8), "MTX1");
    EXPECT_EQ(Strip(12), "DCA1");
}

TEST_F(PanelLayer, AUserChangeToldToTheUserListenersReassignsTheStripsAtOnce)
{
    Layer().SelectLayer(3, 0);  // the user layer
    Tick();
    const std::string before = Strip(1);
    // Slot values are channel indices from 0, so 5 means CH 6. The write alone leaves the strip as
    // it was until a tick.
    ASSERT_TRUE(gLocalUsrPrmRW->Set(UserPrmId(kUserPrmStripSlots, 1), 5));  // CH 6
    ASSERT_EQ(Strip(1), before) << "the parameter's listener hears it on the next tick";
    NotifyUserChanged();  // as after a user's record was loaded
    EXPECT_EQ(Strip(1), "CH6");
}

TEST_F(PanelLayer, ALockedLayerIsRefusedWithTheNotice)
{
    // Element 1 of the access setting belongs to layer 1, the layer that key 1409 asks for.
    SetUser(UserId(kUserPrmLayerAccess, 1), 0);
    // Emptied first, so that a notice found later can only come from this key press.
    ClearSubDisp();
    Key(1409);
    Tick();
    EXPECT_EQ(Layer().GetCurrentLayer(), 0);
    EXPECT_EQ(Strip(0), "CH1");
    EXPECT_TRUE(ShowsOperationDenied());
}

TEST_F(PanelLayer, SelSelectsTheStripsChannelAndTheLampsFollowTheSelection)
{
    // Strip keys come in blocks of codes, with the strip added to the base: 512 for SEL, 640 for
    // SOLO and 768 for MUTE. Here strip 2 selects CH3, and only on the tick.
    Key(512 + 2);
    EXPECT_EQ(Selected(), "CH1");
    Tick();
    EXPECT_EQ(Selected(), "CH3");
    EXPECT_EQ(view.sel[2], 1);
    EXPECT_EQ(view.sel[0], 0);
    Key(512 + 16);
    Tick();
    EXPECT_EQ(Selected(), "MAIN L") << "the main strip selects MAIN";
    EXPECT_EQ(view.sel[16], 1);
    EXPECT_EQ(view.sel[2], 0);

    // The layer remembers the strip when the setting asks for it.
    SetUser(UserId(kUserPrmSelectWithLayer), 1);
    // Strip 5 is selected on layer 0 before leaving it, which is what the layer has to remember.
    Key(512 + 5);
    Tick();
    Key(1409);
    Ticks(2);  // the layer, then the selection
    EXPECT_EQ(Selected(), "CH17") << "strip 0 of a layer without memory";
    Key(1408);
    Ticks(2);
    EXPECT_EQ(Selected(), "CH6") << "the strip that held it when the layer was left";
}

TEST_F(PanelLayer, SoloAndMuteToggleTheirParametersAndTheLampsFollow)
{
    ASSERT_EQ(ChValue(0, kChPrmSolo), 0);
    Key(640 + 0);
    // The parameter is written by the key press itself; only the lamp waits for the tick.
    EXPECT_EQ(ChValue(0, kChPrmSolo), 1);
    Tick();
    EXPECT_EQ(view.solo[0], 1);
    Key(640 + 0);
    Tick();
    EXPECT_EQ(ChValue(0, kChPrmSolo), 0);
    EXPECT_EQ(view.solo[0], 0);

    Key(768 + 3);
    Tick();
    EXPECT_EQ(ChValue(3, kChPrmMute), 1);
    EXPECT_EQ(view.mute[3], 1);
    // Written straight to the scene store with no key involved, so the lamp has to follow the
    // parameter and not the key.
    ASSERT_TRUE(gCurSceneRW->Set(ChId(3, kChPrmMute), 0)) << "the console changes it";
    Tick();
    EXPECT_EQ(view.mute[3], 0);

    // Solo with the select-with-solo setting selects the strip's channel.
    SetUser(UserId(kUserPrmSelectWithSolo), 1);
    Key(640 + 4);
    Tick();
    EXPECT_EQ(Selected(), "CH5");
}

TEST_F(PanelLayer, ARefusedMuteChangesNothingAndShowsTheNotice)
{
    // Element 0 covers CH1, whose mute key is pressed below.
    SetUser(UserId(kUserPrmChannelAccess, 0), 0);
    ClearSubDisp();
    Key(768 + 0);
    Tick();
    EXPECT_EQ(ChValue(0, kChPrmMute), 0);
    EXPECT_EQ(view.mute[0], 0);
    EXPECT_TRUE(ShowsOperationDenied());
}

TEST_F(PanelLayer, FaderMovesWriteLevelsAndLevelsMoveTheFaders)
{
    struct Case {
        int position, level;
    };
    // Position 194 comes last so that the loop leaves the fader at 0 dB.
    for (const Case c : {Case{255, kLevelMax}, Case{0, kLevelOff}, Case{194, 0}}) {
        PostPanelFaderMove(0, c.position);
        EXPECT_EQ(ChValue(0, kChPrmFader), c.level) << c.position;
    }
    // Drops the positions recorded so far, so that anything found after the tick would be an echo
    // of the moves above.
    view.faderSets.clear();
    Tick();
    EXPECT_TRUE(view.faderSets.empty()) << "a move makes no echo";

    // Moves away from 0 dB first, so that the home call has something to bring back.
    PostPanelFaderMove(0, 10);
    PostPanelFaderHome(0);
    EXPECT_EQ(ChValue(0, kChPrmFader), 0) << "home is 0 dB";
    EXPECT_EQ(view.faders[0], 194);

    ASSERT_TRUE(gCurSceneRW->Set(ChId(1, kChPrmFader), -100));
    Tick();
    EXPECT_EQ(view.faders[1], 132) << "-10.0 dB from elsewhere";

    // The main strip's fader is MAIN L's.
    PostPanelFaderMove(16, 255);
    EXPECT_EQ(gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockMain, 0, 0, kChPrmFader)), kLevelMax);
}

TEST_F(PanelLayer, AStripWithoutChannelDropsItsFaderHalfASecondAfterTheLastMove)
{
    // The strip has to lose its channel before the fader moves, since a strip with a channel would
    // write a level instead.
    ASSERT_TRUE(gLocalUsrPrmRW->Set(UserId(15, 0), 33)) << "the first user layer's element 0: no channel";
    Tick();
    Layer().SelectLayer(3, 0);
    Tick();
    ASSERT_EQ(Strip(0), "none");
    const int before = ChValue(0, kChPrmFader);
    view.faders.clear();
    PostPanelFaderMove(0, 200);
    Ticks(30);
    // By the final check 80 ticks have passed since the first move but only 50 since this one.
    // Without the restart the drop would come 20 ticks after this move, inside the 49 that must
    // stay quiet.
    PostPanelFaderMove(0, 220);  // restarts the countdown
    Ticks(49);
    EXPECT_EQ(view.faders.count(0), 0u);
    Tick();
    EXPECT_EQ(view.faders[0], 0);
    EXPECT_EQ(ChValue(0, kChPrmFader), before);

    // A change of the shown user layer's element re-targets the strip.
    ASSERT_TRUE(gLocalUsrPrmRW->Set(UserId(15, 0), 4));
    Tick();
    EXPECT_EQ(Strip(0), "CH5");
}

TEST_F(PanelLayer, SendsOnFaderPutsTheSelectedBusOnTheFaders)
{
    // Sends on fader switches on with the key itself, so no tick is needed before the checks.
    Key(CUISelectedAux::kSofKey);
    EXPECT_TRUE(view.sof);
    EXPECT_EQ(Led(CUISelectedAux::kSofLed), 1);
    EXPECT_EQ(gLocalSysPrmRW->Get(SysPrmId(kSysPrmSendsOnFader)), 0) << "AUX 1";

    struct Case {
        int code;
        int state;
    };
    // The parameter holds the bus index, with the MTX buses after the eight AUX buses: AUX 3 gives
    // 2 and MTX 2 gives 8 + 1 = 9. When the mode is off it holds -1.
    for (const Case c : {Case{896 + 2, 2}, Case{1024 + 1, 9}}) {
        Key(c.code);
        Ticks(2);
        EXPECT_EQ(gLocalSysPrmRW->Get(SysPrmId(kSysPrmSendsOnFader)), c.state) << c.code;
    }
    // Returns to AUX 3, so the fader move below must land in element 2 of the send level.
    Key(896 + 2);
    Ticks(2);
    EXPECT_EQ(Led(CUISelectedAux::kFirstAuxLed + 2), 2) << "the bus lamp blinks";
    EXPECT_EQ(Led(CUISelectedAux::kFirstMtxLed + 1), 0);

    // Kept to show that the move goes to the send and leaves the channel's own fader level alone.
    const int fader = ChValue(0, kChPrmFader);
    PostPanelFaderMove(0, 194);
    EXPECT_EQ(ChValue(0, 72, 2), 0) << "CH 1's send to AUX 3 at 0 dB";
    EXPECT_EQ(ChValue(0, kChPrmFader), fader);

    Key(CUISelectedAux::kSofKey);
    EXPECT_FALSE(view.sof);
    EXPECT_EQ(gLocalSysPrmRW->Get(SysPrmId(kSysPrmSendsOnFader)), -1);
    Ticks(2);
    EXPECT_EQ(Led(CUISelectedAux::kFirstAuxLed + 2), 1) << "steady again";
}

TEST_F(PanelLayer, ARefusedSendsOnFaderKeyChangesNothing)
{
    SetUser(UserId(14), 0);
    ClearSubDisp();
    Key(CUISelectedAux::kSofKey);
    EXPECT_FALSE(gUISelectedAux->IsSendsOnFader());
    EXPECT_FALSE(view.sof);
    EXPECT_TRUE(ShowsOperationDenied());
}

TEST_F(PanelLayer, WithShiftTheBusKeysSwitchTheSelectedChannelsSends)
{
    // Shift stays down until the KeyUp below, so the bus key in between acts on the send switch
    // and does not choose a bus.
    gUIKeyManager->KeyDown(kUIKeyShift);
    Ticks(2);
    // The expected values are derived from this reading, so the test holds whichever way the
    // switch starts.
    const int before = ChValue(0, 70, 4);
    Key(896 + 4);
    EXPECT_EQ(ChValue(0, 70, 4), before ? 0 : 1);
    Ticks(2);
    EXPECT_EQ(Led(CUISelectedAux::kFirstAuxLed + 4), before ? 0 : 1) << "the lamps show the send switches";
    EXPECT_EQ(gUISelectedAux->GetPending().GetIndex(), 0) << "the bus stays";
    gUIKeyManager->KeyUp(kUIKeyShift);
    Ticks(2);
    EXPECT_EQ(Led(CUISelectedAux::kFirstAuxLed + 0), 1) << "the selected bus again";
}

TEST_F(PanelLayer, TheSendRuleFollowsTheBusTheChannelAndTheLink)
{
    struct Case {
        int kind, index;    // selected channel
        int busKey;         // AUX or MTX bus key
        bool linkAux12;
        int mode;
    };
    // With AUX 1 and 2 linked, the rule gives 2 for AUX 1 but still 1 for AUX 2; MAIN as the
    // selected channel gives 0 for an AUX bus.
    const Case cases[] = {
        {kTargetChCh, 0, 896 + 0, false, 1}, {kTargetChCh, 0, 896 + 0, true, 2}, {kTargetChCh, 0, 896 + 1, true, 1},
        {kTargetChCh, 0, 1024 + 0, false, 3}, {kTargetChMtx, 0, 896 + 0, false, 6}, {kTargetChMain, 0, 896 + 0, false, 0},
    };
    for (const Case& c : cases) {
        // Written for every row, on or off, so that a link set by one row does not reach the next.
        ASSERT_TRUE(gCurSceneRW->Set(PrmId(0x07000003), c.linkAux12 ? 1 : 0));
        gUISelectedCh->Select(c.kind, c.index);
        Key(c.busKey);
        Ticks(2);
        EXPECT_EQ(gUISelectedAux->GetSendMode(), c.mode) << c.kind << " " << c.busKey << " " << c.linkAux12;
    }
}

TEST_F(PanelLayer, WithTheMainFaderAsMasterTheMainStripShowsTheSelectedBus)
{
    SetUser(UserId(kUserPrmMainFaderSofMaster), 1);
    Key(896 + 3);
    Ticks(2);
    // The setting alone changes nothing; the main strip turns to the bus only once sends on fader
    // is on as well.
    EXPECT_EQ(Strip(16), "MAIN L");
    Key(CUISelectedAux::kSofKey);
    EXPECT_TRUE(gUISelectedAux->IsMainFaderSofMaster());
    EXPECT_EQ(Strip(16), "AUX4");
    // The main strip now stands for AUX 4, so its fader writes the level of AUX index 3 instead of
    // MAIN's.
    PostPanelFaderMove(16, 255);
    EXPECT_EQ(gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockAux, 3, 0, kChPrmFader)), kLevelMax) << "the bus master";
    Key(CUISelectedAux::kSofKey);
    EXPECT_EQ(Strip(16), "MAIN L");
}

}  // namespace
