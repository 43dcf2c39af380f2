/*
 * Turns console state into control values and pane updates on the panel's root pane. The three
 * adapter classes near the top forward the console's output interfaces to free functions, mostly
 * those below, and the accessors at the end hand out one object of each. Key lamps pass through
 * the blackout on their way to a control, while the LED table's states are also kept unfiltered,
 * so they can be asked for while the lamps are dark.
 */
#include "console/panel/PanelOutput.h"

#include "host/ui/pane/LPaneRoot.h"
#include "console/panel/PanelLeds.h"
#include "console/panel/UIPanelChFader.h"
#include "console/params/system/OnlineState.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UIPanelHandlers.h"

namespace {

LPaneRoot* gPanelRoot = nullptr;

LPane* PanelPane(int id)
{
    return gPanelRoot ? gPanelRoot->FindPaneById(id) : nullptr;
}

void UpdatePane(int id)
{
    if (LPane* pane = PanelPane(id)) pane->Update();
}

void SetCtrl(int id, int value)
{
    if (gPanelRoot) gPanelRoot->SetCtrlValue(id, value);
}

// The LED table in runs: LEDs first..first + count - 1 have the values
// value..value + count - 1.
struct LedRun {
    int first, count, value;
};
// The runs do not overlap, so their order does not matter. LEDs between them, such as 18 to 22,
// have no table value.
constexpr LedRun kLedRuns[] = {
    {0, 13, 400}, {13, 5, 413}, {71, 1, 418}, {23, 8, 0}, {31, 8, 600}, {39, 4, 700}, {43, 8, 500}, {67, 4, 800},
};

// The layer keys' LEDs.
constexpr int kLayerLedFirst = 23, kLayerLedLast = 30;

// The user-defined keys' key codes.
constexpr int kUserKeyFirstCode = 1792;

// Each LED's state as last set, whatever the blackout shows.
int gLedStates[CUILEDManager::kLedCount] = {};

// What a lamp of that group shows of its state.
int Shown(int group, int state)
{
    return IsPanelLampDark(group) ? 0 : state;
}

// The console's LED states reach the replica's LED table.
class CPanelLedOutput : public CPanelLedSink {
public:
    // The leading :: picks the free function; without it the member would find its own name first
    // and call itself without end.
    void SetPanelLED(int led, int state) override { ::SetPanelLED(led, state); }
};

// What a swap of the panel's current handlers shows on the replica.
class CPanelReplicaOutput : public CUIPanelReplica {
public:
    void SuspendFaderUpdates(bool suspended) override { SuspendPanelFaderUpdates(suspended); }
    void AssignAllFaders() override { AssignAllPanelFaders(); }
    void RefreshMeters() override { RefreshPanelMeters(-1); }
    void SetStripFrameMode(int mode) override { SetPanelStripFrameMode(mode); }
    // The group titles, the SEL key panes and the AUX layer key.
    void RefreshStripLabels() override { UpdatePanelLayerPanes(); }
};

// What the panel layer, its strips and the selected bus show on the replica.
class CPanelReplicaViewOutput : public CPanelReplicaView {
public:
    void SetFader(int strip, int position) override { SetPanelFader(strip, position); }
    void SetChSelLED(int strip, int state) override { SetPanelChSelLED(strip, state); }
    void SetChSoloLED(int strip, int state) override { SetPanelChSoloLED(strip, state); }
    void SetChMuteLED(int strip, int state) override { SetPanelChMuteLED(strip, state); }
    void ShowSendsOnFader(bool on) override { SetPanelSendsOnFader(on); }
    void UpdateStripPane(int strip) override { UpdatePanelStripPane(strip); }
    void UpdateLayerPanes() override { UpdatePanelLayerPanes(); }
};

}  // namespace

void SetPanelRoot(LPaneRoot* root)
{
    gPanelRoot = root;
}

LPaneRoot* GetPanelRoot()
{
    return gPanelRoot;
}

int PanelLedTableValue(int led)
{
    // LED 45 lies in the run {43, 8, 500} and gives 500 + 45 - 43 = 502.
    for (const LedRun& run : kLedRuns)
        if (led >= run.first && led < run.first + run.count) return run.value + led - run.first;
    return -1;
}

void SetPanelFader(int strip, int position)
{
    SetCtrl(kPanelCtrlFader + strip, position);
}

void SetPanelLED(int led, int state)
{
    // The state is stored before the blackout is applied, and also without a root or a table
    // value, so PanelLedState returns what was asked for and not what is shown. The bounds check
    // guards the array.
    if (led >= 0 && led < CUILEDManager::kLedCount) gLedStates[led] = state;
    const int value = PanelLedTableValue(led);
    // LEDs 23 to 30 follow the layer group's exclude option; the rest of the table belongs to the
    // group that no option keeps lit.
    const int group = led >= kLayerLedFirst && led <= kLayerLedLast ? kPanelLampLayer : kPanelLampOther;
    if (value >= 0) SetCtrl(kPanelCtrlLed + value, Shown(group, state));
}

int PanelLedState(int led)
{
    return led >= 0 && led < CUILEDManager::kLedCount ? gLedStates[led] : 0;
}

void SetPanelChSelLED(int strip, int state)
{
    // Returning here also spares reading the blackout parameters, which Shown would do before
    // SetCtrl finds that there is no root.
    if (!gPanelRoot) return;
    SetCtrl(kPanelCtrlSel + strip, Shown(kPanelLampSel, state));
    UpdatePane(CPanePanelChNumber::kPaneIdBase + strip);
}

void SetPanelChSoloLED(int strip, int state)
{
    // Unlike the table LEDs, a strip's lamp state is not kept here. After a blackout change the
    // current handler has to set it again, which RefreshAllPanelStrips asks for.
    SetCtrl(kPanelCtrlSolo + strip, Shown(kPanelLampSolo, state));
}

void SetPanelChMuteLED(int strip, int state)
{
    SetCtrl(kPanelCtrlMute + strip, Shown(kPanelLampMute, state));
}

void SetPanelStripFrameMode(int mode)
{
    // The cast yields null both for a missing pane and for a pane of another class under that id,
    // and either way the mode is dropped.
    if (auto* frame = dynamic_cast<CPaneEmuChStripFrame*>(PanelPane(CPaneEmuChStripFrame::kPaneId)))
        frame->SetFrameMode(mode);
}

void SetPanelSendsOnFader(bool on)
{
    if (gPanelRoot) ShowPanelSendsOnFader(*gPanelRoot, on);
}

void ShowPanelSendsOnFader(LPaneRoot& root, bool on)
{
    LPane* normal = root.FindPaneById(kPaneButtonsFrame);
    LPane* sof = root.FindPaneById(kPaneButtonsFrameSOF);
    LPane* hide = on ? normal : sof;
    LPane* show = on ? sof : normal;
    // This must be worked out before the Show calls, which alter the visibility it tests. A second
    // call with the same `on` finds nothing to change and does not draw again.
    const bool change = (hide && hide->IsVisible()) || (show && !show->IsVisible());
    if (hide) hide->Show(false);
    if (show) show->Show(true);
    if (change) root.DrawNow();
}

void UpdatePanelLayerPanes()
{
    for (int id = CPanePanelChGrpTitle::kPaneIdBase; id <= CPanePanelChGrpTitle::kPaneIdBase + 2; ++id) UpdatePane(id);
    for (int id = CPanePanelChSelSwLED::kPaneIdBase; id <= CPanePanelChSelSwLED::kPaneIdBase + 24; ++id) UpdatePane(id);
    UpdatePane(kPanePanelAuxLayerKey);
}

void UpdatePanelStripPane(int strip)
{
    UpdatePane(CPanePanelChStrip::kPaneIdBase + strip);
}

void ShowOnlineKeyState()
{
    // The value goes straight to the key's control and not through SetPanelLED, so it is not
    // entered in gLedStates.
    SetCtrl(CPanePanelSwOnline::kCtrlId, CPanePanelSwOnline::LedStateFor(GetOnlineState()));
}

void ShowUserKeyBeatLamp(int key, bool on)
{
    // Key 1794 lights LED 43 + 1794 - 1792 = 45. Going through SetPanelLED means the beat lamp is
    // remembered and obeys the blackout.
    if (key >= kUserKeyFirstCode && key < kUserKeyFirstCode + kUserButtons)
        SetPanelLED(kUserBtnFirstLed + key - kUserKeyFirstCode, on ? 1 : 0);
}

CPanelLedSink& PanelLedOutput()
{
    // Made on the first call and kept until the program ends, so an installed reference stays
    // valid while the program runs.
    static CPanelLedOutput output;
    return output;
}

CUIPanelReplica& PanelReplicaOutput()
{
    static CPanelReplicaOutput output;
    return output;
}

CPanelReplicaView& PanelReplicaViewOutput()
{
    static CPanelReplicaViewOutput output;
    return output;
}
