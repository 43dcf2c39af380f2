/*
 * Lets panel keys change switch parameters directly. Key handlers write the parameter, while lamps
 * are redrawn from its value in OnChange, so the lamp does not depend on which control made the
 * change.
 */
#include "console/widgets/ui/UISelChDirSwHandler.h"

#include "console/hmi/input/HMIKey.h"

void SetUILed(int led, int state)
{
    if (gHMILEDManager && led >= 0) gHMILEDManager->SetLED(led, state);
}

void ShowSwitchLed(int led, CPrmListener& listener)
{
    // The binding is tested first, so an unbound listener is never asked for a value.
    const bool on = listener.GetPrmId() != kNoPrmId && listener.GetValue() != 0;
    SetUILed(led, on ? CHMILEDManager::kOn : CHMILEDManager::kOff);
}

// ---- switches of the selected channel

CUISelChDirSwHandler::CUISelChDirSwHandler(int code, int led, int prm, const char* title, int sectionMask,
                                           int inputMask, int outputMask)
    : CUIGlobalKeyHandler(code),
      CLCDSubDispDrawSelChSW(gSelTargetCh, sectionMask),
      mLed(led),
      mLock(inputMask, outputMask)
{
    mName = title;
    // Stays unbound, with the lamp off, when prm is negative or no channel server exists yet.
    if (prm >= 0 && gSelTargetCh) {
        const SPrmRef ref = gSelTargetCh->GetPrmRef(prm);
        InitPrm(ref.mId, ref.mOffset);
    }
    RefreshLed();
}

bool CUISelChDirSwHandler::OnKeyDown(int code)
{
    if (code != mCode) return false;
    if (CUICtrlLock::CheckLocked(mLock)) return false;
    return Toggle(GetRef(), nullptr);
}

void CUISelChDirSwHandler::OnChange()
{
    CPrmListener::OnChange();
    RefreshLed();
}

void CUISelChDirSwHandler::RefreshLed() { ShowSwitchLed(mLed, *this); }

// ---- switches of the patched input port

CUISelChDirSwHandlerIB::CUISelChDirSwHandlerIB(int code, int led, const char* title)
    : CUISelChDirSwHandler(code, led, -1, title, 0, 0, 255), CTargetChListener(gSelTargetCh)
{
}

void CUISelChDirSwHandlerIB::Rebind()
{
    CTargetChServer* server = GetServer();
    // The concrete classes' constructors call this, since GetPortPrm is pure virtual here. For
    // +48V, port type 1 gives parameter 3; type 2 gives -1, which unbinds the switch and darkens
    // the lamp.
    const int prm = server ? GetPortPrm(server->GetInputPortPrm()) : -1;
    if (prm < 0)
        ClearPrm();
    else
        InitPrm(prm, server->GetSource(CTargetChServer::kSrcInputPort));
    RefreshLed();
}

// ---- talkback

CUIGrabKeyHandler::CUIGrabKeyHandler(int code, int led, PrmId id) : CUIGlobalKeyHandler(code), mLed(led)
{
    SetPeriod(kHoldMs);
    Stop();
    InitPrm(id);
    RefreshLed();
}

bool CUIGrabKeyHandler::OnKeyDown(int code)
{
    if (code != mCode) return false;
    // A press while off switches on and starts the 200 ms timer. Released after 120 ms, the state
    // is still kPressed and the switch stays on; after 500 ms it is kHeld and OnKeyUp switches
    // off. A press while on switches off only from kIdle, so a repeated key-down during a hold
    // changes nothing.
    if (GetValue() == 0) {
        SetValue(1);
        mState = kPressed;
        SetPeriodAndRestart(kHoldMs);
    } else if (mState == kIdle) {
        SetValue(0);
    }
    return true;
}

void CUIGrabKeyHandler::OnPeriodical()
{
    if (mState == kPressed) mState = kHeld;
    Stop();
}

bool CUIGrabKeyHandler::OnKeyUp(int code)
{
    if (code != mCode) return false;
    if (mState == kHeld) SetValue(0);
    mState = kIdle;
    Stop();
    return true;
}

void CUIGrabKeyHandler::OnChange()
{
    CPrmListener::OnChange();
    RefreshLed();
}

void CUIGrabKeyHandler::RefreshLed() { ShowSwitchLed(mLed, *this); }
