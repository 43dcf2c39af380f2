// The current-handler scheme: overrides, then the open windows in the
// group's order, then the panel layer's default; swaps with deactivation,
// activation and a full refresh; the fader kind's extra steps.
#include "host/core/Hook.h"
#include "console/widgets/ui/UIPanelHandlers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "support/PanelWindowsFixture.h"
#include "support/ScopedGlobal.h"
#include "console/widgets/ui/ModelConfig.h"

namespace {

// One log is shared by the handlers and the replica, so a case can compare the order of calls
// across objects as a single list.
std::vector<std::string> gLog;

// A strip handler that logs what the scheme asks of it under its name.
class Logged : public CUIPanelChStripHandler {
public:
    explicit Logged(std::string name) : mName(std::move(name)) {}
    void ActivateStrip() override { Log("strip+"); }
    void DeactivateStrip() override { Log("strip-"); }
    // Only strips 0 and 16 are logged, so a refresh of every strip shows as two entries for each
    // handler kind instead of one per strip.
    void UpdateLed(int strip) override
    {
        if (strip == 0 || strip == 16) Log("led" + std::to_string(strip));
    }
    bool IsMainCOnFader() override { return mainC; }
    void RefreshLayerLeds() override { Log("layers"); }
    // The default mode shows up in the logs as "frame4"; a case that sets another number can tell
    // the handler's own mode from the model's.
    int GetFrameMode() override { return frameMode; }
    bool mainC = false;
    int frameMode = kModelFrameMode;

private:
    void Log(const std::string& what) { gLog.push_back(mName + " " + what); }
    std::string mName;
};

// Mute handlers log their swaps under their names.
class LoggedMute : public CUIPanelChMuteHandler {
public:
    explicit LoggedMute(std::string name) : mName(std::move(name)) {}
    void Activate() override { gLog.push_back(mName + " on"); }
    void Deactivate() override { gLog.push_back(mName + " off"); }

private:
    std::string mName;
};

// The entries carry no name, unlike the handlers' ones. Cases that create no Replica see none of
// them: there an unchanged fader kind logs just "layer layers".
class Replica : public CUIPanelReplica {
public:
    // Installed as the replica for its lifetime.
    Replica() = default;
    void SuspendFaderUpdates(bool s) override { gLog.push_back(s ? "suspend" : "resume"); }
    void AssignAllFaders() override { gLog.push_back("faders"); }
    void SetStripFrameMode(int mode) override { gLog.push_back("frame" + std::to_string(mode)); }
    void RefreshMeters() override { gLog.push_back("meters"); }
    void RefreshStripLabels() override { gLog.push_back("labels"); }

private:
    HookInstaller<CUIPanelReplica*> mInstalled{gUIPanelReplica, this};
};

class PanelHandlers : public offertest::PanelWindowsTest {
protected:
    void SetUp() override
    {
        offertest::PanelWindowsTest::SetUp();
        gLog.clear();
    }
    void TearDown() override
    {
        // The layer handlers are locals of the cases and are gone by now, so the hook and the
        // override slots must be emptied before the base fixture takes its windows down.
        layerHook.reset();
        for (auto*& o : gSelKeyOverrides) o = nullptr;
        offertest::PanelWindowsTest::TearDown();
    }
    // The windows changed: the group runs the scheme at its next redraw.
    static void WindowsChanged()
    {
        // Cleared before the tick, so that the log holds what this one redraw caused.
        gLog.clear();
        lcdtest::Tick();
    }
    // A window opens (the group redraws at once).
    static CHMIWindow* Open(int id, int offer)
    {
        // Cleared before the window opens, not after, because opening already redraws and the swap
        // would be lost from the log.
        gLog.clear();
        CHMIWindow* w = offertest::OpenOfferWindow(id, offer);
        lcdtest::Tick();
        return w;
    }
    static int MainCOnFader() { return gLocalSysPrmRW->Get(SysPrmId(kSysPrmMainCFaderTouched)); }
    // The panel layer's strip handler until the case ends (or the hook is reset).
    void UseLayer(CUIPanelChStripHandler* layer) { layerHook.emplace(gPanelLayerStripHandler, layer); }
    // Optional, so that a case can end the hook early with reset() and see the scheme without a
    // panel layer.
    std::optional<HookInstaller<CUIPanelChStripHandler*>> layerHook;
};

TEST_F(PanelHandlers, OfTwoWindowsOfferingAMuteHandlerTheEarlierWins)
{
    Logged layer("layer");
    UseLayer(&layer);
    // These offers hold a mute handler and nothing else, so the other kinds stay with the layer
    // and the mute kind can move alone.
    LoggedMute a("A"), b("B");
    offertest::gOffers[0].mute = &a;
    offertest::gOffers[1].mute = &b;
    SelectCurrentPanelHandlers(false);
    // A strip handler also serves as a mute handler. The cast picks that base, so both sides
    // compare as the same pointer type.
    EXPECT_EQ(gCurPanelChMuteHandler, static_cast<CUIPanelChMuteHandler*>(&layer)) << "no window: the panel layer";
    // A's window opens before B's, yet B wins below: the place in the group's list decides, and
    // being opened first does not help.
    CHMIWindow* back = offertest::OpenOfferWindow(630, 0);
    CHMIWindow* front = offertest::OpenOfferWindow(620, 1);
    WindowsChanged();
    EXPECT_EQ(gCurPanelChMuteHandler, &b) << "620 comes first in the group's list";
    front->Close();
    WindowsChanged();
    EXPECT_EQ(gCurPanelChMuteHandler, &a);
    EXPECT_EQ(gLog, (std::vector<std::string>{"B off", "A on", "layer layers"}))
        << "only the mute kind changed; the fader kind refreshes its layer LEDs";
    back->Close();
    WindowsChanged();
    EXPECT_EQ(gCurPanelChMuteHandler, static_cast<CUIPanelChMuteHandler*>(&layer));
    EXPECT_EQ(gCurPanelChSelHandler, static_cast<CUIPanelChSelHandler*>(&layer));
}

TEST_F(PanelHandlers, ASelectKeyOverrideBeatsEveryWindow)
{
    Logged window("window"), layer("layer");
    UseLayer(&layer);
    offertest::gOffers[0].strip = &window;
    offertest::OpenOfferWindow(630, 0);
    WindowsChanged();
    EXPECT_EQ(gCurPanelChSelHandler, static_cast<CUIPanelChSelHandler*>(&window));
    // Declared outside the block, so that the handler outlives its time in the override slot.
    Logged button("button");
    {
        test::ScopedGlobal selOverride(gSelKeyOverrides[3], &button);
        gLog.clear();
        // Runs the choice for the SEL kind alone. The mute kind is therefore still with the window
        // afterwards, and the log shows one LED refresh, not three.
        SelectCurrentSelHandler();
        EXPECT_EQ(gCurPanelChSelHandler, static_cast<CUIPanelChSelHandler*>(&button));
        EXPECT_EQ(gLog, (std::vector<std::string>{"button led0", "button led16"})) << "only the SEL kind moved";
        EXPECT_EQ(gCurPanelChMuteHandler, static_cast<CUIPanelChMuteHandler*>(&window));
    }
    // Leaving the block only puts the slot back. The choice has to run again before the window's
    // handler is current.
    SelectCurrentSelHandler();
    EXPECT_EQ(gCurPanelChSelHandler, static_cast<CUIPanelChSelHandler*>(&window));
}

TEST_F(PanelHandlers, ASwapDeactivatesActivatesAndRefreshesEveryStrip)
{
    Logged layer("layer"), window("window");
    UseLayer(&layer);
    Replica replica;
    // Makes the layer current first, so that opening the window is a real swap and the log begins
    // by deactivating the layer.
    SelectCurrentPanelHandlers(false);
    offertest::gOffers[0].strip = &window;
    CHMIWindow* w = Open(630, 0);
    // The strip pair comes once, then SEL, SOLO and MUTE each refresh all strips, giving three
    // times led0 and led16. The fader kind wraps its swap in suspend and resume before it assigns
    // the faders, and "frame4" is the window's default frame mode.
    const std::vector<std::string> expected = {
        "layer strip-", "window strip+",                         // the strip as a whole
        "window led0", "window led16",                           // SEL
        "window led0", "window led16",                           // SOLO
        "window led0", "window led16",                           // MUTE
        "suspend", "resume", "faders", "window layers", "frame4", // fader
        "meters", "labels"};
    EXPECT_EQ(gLog, expected);
    gLog.clear();
    // With the same handlers chosen, the layer LEDs, the frame mode and the labels are still
    // refreshed, but nothing is activated, no strip LED is redrawn and no fader is assigned.
    SelectCurrentPanelHandlers(false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"window layers", "frame4", "labels"})) << "no change: no swap";
    gLog.clear();
    // Forcing assigns the faders although the handler is the same, without suspend and resume.
    // "labels" is missing because it belongs to the full selection, not to the fader kind.
    SelectCurrentFaderHandler(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"faders", "window layers", "frame4"})) << "force takes the faders again";
    w->Close();
    WindowsChanged();
    EXPECT_EQ(gLog.front(), "window strip-");
    EXPECT_EQ(gCurPanelFaderHandler, static_cast<CUIPanelFaderHandler*>(&layer));
}

TEST_F(PanelHandlers, MainCOnTheFaderIsWrittenOnlyWhenItChanges)
{
    Logged layer("layer");
    // A mode other than the model's 4, so that "frame2" can only come from this handler.
    layer.frameMode = 2;
    UseLayer(&layer);
    Replica replica;
    SelectCurrentFaderHandler(false);
    EXPECT_EQ(MainCOnFader(), 0);
    layer.mainC = true;
    SelectCurrentFaderHandler(false);
    EXPECT_EQ(MainCOnFader(), 1);
    EXPECT_EQ(gLog.back(), "frame2") << "the handler's own frame mode";
    // Changes the parameter behind the scheme's back. The scheme compares with the value it wrote
    // last, which is 1, and not with the store, so the 0 stays.
    gLocalSysPrmRW->Set(SysPrmId(kSysPrmMainCFaderTouched), 0);
    SelectCurrentFaderHandler(false);
    EXPECT_EQ(MainCOnFader(), 0) << "the same value as last written is not written again";
    layerHook.reset();
    SelectCurrentFaderHandler(false);
    EXPECT_EQ(gCurPanelFaderHandler, nullptr);
    EXPECT_EQ(MainCOnFader(), 0);
    EXPECT_EQ(gLog.back(), "frame4") << "no handler: the model's frame mode";
}

TEST_F(PanelHandlers, ADestroyedCurrentHandlerLeavesItsKindEmpty)
{
    // On the heap, so that the case can destroy the handler while it is still the current one.
    auto* layer = new Logged("layer");
    UseLayer(layer);
    SelectCurrentPanelHandlers(false);
    EXPECT_EQ(gCurPanelChStripHandler, layer);
    // The hook goes first. Otherwise the layer would still offer the deleted handler, and the
    // selection at the end would pick a dangling pointer.
    layerHook.reset();
    delete layer;
    // No selection has run since the delete, so the destruction itself must have emptied every
    // kind the handler held.
    EXPECT_EQ(gCurPanelChStripHandler, nullptr);
    EXPECT_EQ(gCurPanelChSelHandler, nullptr);
    EXPECT_EQ(gCurPanelChSoloHandler, nullptr);
    EXPECT_EQ(gCurPanelChMuteHandler, nullptr);
    EXPECT_EQ(gCurPanelFaderHandler, nullptr);
    EXPECT_EQ(gCurPanelChMeterHandler, nullptr);
    // Choosing again from nothing must work too: there is no old handler left to deactivate and no
    // new one to activate.
    SelectCurrentPanelHandlers(false);
}

}  // namespace
