/*
 * Remembers the last state of each LED and forwards it to the panel sink only when it differs, so
 * repeated flushes of unchanged LEDs cost the replica nothing.
 */
#include "console/widgets/ui/UILEDManager.h"

constinit Hook<CPanelLedSink*> gPanelLedSink;
CUILEDManager* gUILEDManager = nullptr;

CUILEDManager::CUILEDManager() : CHMILEDManager(kLedCount)
{
    SetPeriod(100);
    Start();
}

void CUILEDManager::SetHardwareLED(int index, int state)
{
    if (index < 0 || index >= kLedCount || mStates[index] == state) return;
    // Stored even when there is no sink, so that ShowAll can deliver it later.
    mStates[index] = static_cast<uint8_t>(state);
    if (gPanelLedSink) gPanelLedSink->SetPanelLED(index, state);
}

void CUILEDManager::ShowAll()
{
    if (!gPanelLedSink) return;
    for (int led = 0; led < kLedCount; ++led) gPanelLedSink->SetPanelLED(led, mStates[led]);
}

void CreateUILEDManager()
{
    if (!gUILEDManager) gUILEDManager = new CUILEDManager;
}

void DestroyUILEDManager()
{
    delete gUILEDManager;
    gUILEDManager = nullptr;
}
