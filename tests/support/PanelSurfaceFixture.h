// Fixture of the panel-surface tests: the stores, target servers, controls
// and LCD window group of the panel-handler tests, with the selected channel
// (CH 1), the key, UI and LED managers, the value formatters, the selected
// bus and EQ band, the panel layer on model 4 and the panel's current
// handlers, as the console task's start makes them.  What the replica shows
// is recorded.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "host/core/Hook.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "support/PanelWindowsFixture.h"
#include "support/WidgetTestKit.h"
#include "console/panel/UIPanelChFader.h"
#include "console/panel/UIPanelLayer.h"
#include "console/panel/UISelectedAux.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UISelectedCh.h"
#include "console/widgets/ui/UISelectedEqBand.h"

namespace surfacetest {

// What the console software shows on the replica.
class RecordingView : public CPanelReplicaView {
public:
    std::map<int, int> faders, sel, solo, mute;
    std::vector<int> faderSets;
    bool sof = false;
    int layerPanes = 0;
    void SetFader(int strip, int position) override
    {
        faders[strip] = position;
        faderSets.push_back(strip);
    }
    void SetChSelLED(int strip, int state) override { sel[strip] = state; }
    void SetChSoloLED(int strip, int state) override { solo[strip] = state; }
    void SetChMuteLED(int strip, int state) override { mute[strip] = state; }
    void ShowSendsOnFader(bool on) override { sof = on; }
    void UpdateStripPane(int) override {}
    void UpdateLayerPanes() override { ++layerPanes; }
};

// The console's current key manager while it lives, with the keyboard's
// Shift key held as the test says (`shift`).
class ShiftKey : public widgettest::ModifierKeys {
public:
private:
    ScopedKeyManager mCurrentKeys{this};
};

class PanelSurfaceTest : public offertest::PanelWindowsTest {
protected:
    void MakeSelectedChannel() override { CreateUISelectedCh(); }
    void DestroySelectedChannel() override { DestroyUISelectedCh(); }
    void SetUp() override
    {
        offertest::PanelWindowsTest::SetUp();
        CreateUIValueFormatters();
        CModelConfig::SelectModelConfig(4);
        gUISelectedCh->Start();
        viewHook.emplace(gPanelReplicaView, &view);
        CreateUIManagers();
        CreateUILEDManager();
        CreateUISelectedAux();
        keyOwners.emplace(gUIPanelKeyOwners, &SelectedAuxKeys());
        gUISelectedAux->Start();
        CreateUISelectedEqBand();
        gUISelectedEqBand->SelectHandler();
        CreateUIPanelLayer();
        SelectCurrentPanelHandlers(true);
        gUIPanelLayer->ResetLayer();
        Tick();
    }
    void TearDown() override
    {
        DestroyUIPanelLayer();
        DestroyUISelectedEqBand();
        keyOwners.reset();
        DestroyUISelectedAux();
        DestroyUILEDManager();
        DestroyUIManagers();
        viewHook.reset();
        DestroyUIValueFormatters();
        offertest::PanelWindowsTest::TearDown();
    }

public:
    // One console tick: the window group redraws (and runs the handler
    // scheme after a change of its windows), then the periodic service.
    static void Tick() { lcdtest::Tick(); }
    static void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) Tick();
    }
    static int Led(int led) { return gUILEDManager->GetState(led); }
    static void Press(int code) { gUIKeyManager->KeyDown(code); }
    static void Release(int code) { gUIKeyManager->KeyUp(code); }
    static void Key(int code)
    {
        Press(code);
        Release(code);
    }
    // Selects a channel (applied by the next tick).
    static void SelectCh(int kind, int index)
    {
        gUISelectedCh->Select(kind, index);
        Tick();
    }
    static int Get(PrmId id) { return gCurSceneRW->Get(id); }
    static void Set(PrmId id, int value)
    {
        ASSERT_TRUE(gCurSceneRW->Set(id, value)) << std::hex << id;
        Tick();  // the listeners hear of it
    }
    static constexpr PrmId ChId(int ch, int prm, int e = 0) { return ScenePrmId::Make(kPrmBlockCh, ch, e, prm); }
    static constexpr PrmId PortId(int port, int prm) { return ScenePrmId::Make(kPrmBlockInBrd, port, 0, prm); }
    // CH ch's input patched to input-board port `port` of a type.
    static void PatchCh(int ch, int port, int type)
    {
        Set(PortId(port, kInBrdPrmKind), type);
        Set(ScenePrmId::Make(kPrmBlockInPb, ch, 0, kPbPrmSource), port);
    }

protected:
    RecordingView view;
    std::optional<HookInstaller<CPanelReplicaView*>> viewHook;  // view from SetUp to TearDown
    std::optional<HookInstaller<CUIPanelKeyOwners*>> keyOwners;  // the selected bus's keys, likewise
};

}  // namespace surfacetest
