/*
 * Turns what the console shows into control values and pane updates on the main frame. Lamp states
 * pass through Shown, which replaces them with 0 while their group is dark; gLedStates keeps the
 * LEDs' real states beside that. Panes are looked up by id on each call, so a missing one is
 * skipped.
 */
#include "app/glue/PanelOutput.h"

#include "app/frame/MainFrame.h"
#include "app/frame/PanelLayout.h"
#include "host/ui/pane/LPaneRoot.h"
#include "console/panel/PaneEmuChStripFrame.h"
#include "console/panel/PanelLeds.h"
#include "console/widgets/ui/UILEDManager.h"

namespace {

constexpr int kPaneChSelBase = 4000;
constexpr int kPaneStripBase = 3000;

LPane* PanelPane(int id)
{
    LPaneRoot* root = gMainFrame ? gMainFrame->GetRoot() : nullptr;
    return root ? root->FindPaneById(id) : nullptr;
}

void UpdatePane(int id)
{
    if (LPane* pane = PanelPane(id)) pane->Update();
}

// The LED table in runs: LEDs first..first + count - 1 have the values
// value..value + count - 1.
struct LedRun {
    int first, count, value;
};
// The runs do not overlap, so their order does not matter and the first match is the only one. LED
// 25 gives 0 + 25 - 23 = 2, and LED 45 gives 502. LEDs between the runs, such as 18 to 22, have no
// value.
constexpr LedRun kLedRuns[] = {
    {0, 13, 400}, {13, 5, 413}, {71, 1, 418}, {23, 8, 0}, {31, 8, 600}, {39, 4, 700}, {43, 8, 500}, {67, 4, 800},
};

// The layer keys' LEDs.
constexpr int kLayerLedFirst = 23, kLayerLedLast = 30;

// Each LED's state as last set, whatever the blackout shows.
int gLedStates[CUILEDManager::kLedCount] = {};

// What a lamp of that group shows of its state.
int Shown(int group, int state)
{
    return IsPanelLampDark(group) ? 0 : state;
}

}  // namespace

int PanelLedTableValue(int led)
{
    for (const LedRun& run : kLedRuns)
        if (led >= run.first && led < run.first + run.count) return run.value + led - run.first;
    return -1;
}

void SetPanelFader(int strip, int position) { SetMainPanelCtrlValue(CMainFrame::kCtrlIdFader + strip, position); }

void SetPanelLED(int led, int state)
{
    // Stored before the table and the blackout are consulted, so PanelLedState also answers for an
    // LED that is dark or has no control. A number outside the array is not stored and has no
    // table value either, so it changes nothing.
    if (led >= 0 && led < CUILEDManager::kLedCount) gLedStates[led] = state;
    const int value = PanelLedTableValue(led);
    // LEDs 23 to 30 darken with the layer keys; 31 already belongs to the other lamps.
    const int group = led >= kLayerLedFirst && led <= kLayerLedLast ? kPanelLampLayer : kPanelLampOther;
    if (value >= 0) SetMainPanelCtrlValue(CMainFrame::kCtrlIdLed + value, Shown(group, state));
}

int PanelLedState(int led)
{
    return led >= 0 && led < CUILEDManager::kLedCount ? gLedStates[led] : 0;
}

void SetPanelChSelLED(int strip, int state)
{
    if (!gMainFrame) return;
    // The control gets its value before the pane is updated, so the update follows the new state.
    SetMainPanelCtrlValue(CMainFrame::kCtrlIdSel + strip, Shown(kPanelLampSel, state));
    UpdatePane(kPaneChSelBase + strip);
}

void SetPanelChSoloLED(int strip, int state)
{
    SetMainPanelCtrlValue(CMainFrame::kCtrlIdSolo + strip, Shown(kPanelLampSolo, state));
}

void SetPanelChMuteLED(int strip, int state)
{
    SetMainPanelCtrlValue(CMainFrame::kCtrlIdMute + strip, Shown(kPanelLampMute, state));
}

void SetPanelStripFrameMode(int mode)
{
    // The cast gives null when the pane is missing or of another class, and the mode is then
    // dropped.
    if (auto* frame = dynamic_cast<CPaneEmuChStripFrame*>(PanelPane(CPaneEmuChStripFrame::kPaneId)))
        frame->SetFrameMode(mode);
}

void SetPanelSendsOnFader(bool on)
{
    if (gMainFrame) gMainFrame->ShowSofPanes(on);
}

void UpdatePanelPane(int paneId) { UpdatePane(paneId); }

void UpdatePanelLayerPanes()
{
    // Both ends are included, which makes 3 + 25 panes before the last one.
    for (int id = 2000; id <= 2002; ++id) UpdatePane(id);
    for (int id = 5000; id <= 5024; ++id) UpdatePane(id);
    UpdatePane(kPanePanelAuxLayerKey);
}

void UpdatePanelStripPane(int strip) { UpdatePane(kPaneStripBase + strip); }

void InvalidateLCDRect(int paneId, const LRect& rect)
{
    if (LPane* pane = PanelPane(paneId)) pane->Invalidate(rect, false);
}
