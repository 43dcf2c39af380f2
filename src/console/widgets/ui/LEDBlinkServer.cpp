/*
 * Keeps one phase bit that the timer tick flips before it walks the listener list, so a listener
 * reading GetBlinkPhase in OnBlink gets the new value.
 */
#include "console/widgets/ui/LEDBlinkServer.h"

CLEDBlinkServer* gLEDBlinkServer = nullptr;

CLEDBlinkListener::CLEDBlinkListener()
{
    // A listener made before the server is not added here.
    if (gLEDBlinkServer) gLEDBlinkServer->GetListeners().AddTail(this);
}

CLEDBlinkServer::CLEDBlinkServer()
{
    SetPeriod(kPeriodMs);
    Start();
}

void CLEDBlinkServer::OnPeriodical(int32_t)
{
    mPhase ^= 1;
    for (CLEDBlinkListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnBlink();
}

void CreateLEDBlinkServer()
{
    if (!gLEDBlinkServer) gLEDBlinkServer = new CLEDBlinkServer;
}

void DestroyLEDBlinkServer()
{
    delete gLEDBlinkServer;
    gLEDBlinkServer = nullptr;
}

uint8_t GetBlinkPhase() { return gLEDBlinkServer ? gLEDBlinkServer->GetBlinkPhase() : 0; }
