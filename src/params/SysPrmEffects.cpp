/*
 * Carries out the side effects of system parameter changes. Each constructor binds its listeners
 * to parameter ids through InitPrm; a change is then handled in OnChange, or in OnSubChange where
 * a class overrides it for its member listeners, and leads to solo requests, LED and transport
 * refreshes or further parameter writes. Recorder status runs the other way: a report from a unit
 * is translated and stored as a system parameter.
 */
#include "params/SysPrmEffects.h"

#include "params/PrmCheckerRules.h"
#include "params/SceneRW.h"
#include "params/SoloManager.h"
#include "params/SysPrmRW.h"
#include "surface/PanelLeds_standin.h"
#include "surface/RecorderTransport_standin.h"

namespace {

constexpr PrmId SysId(int prm, int copy = 0, int element = 0)
{
    return ScenePrmId::Make(kPrmBlockSystem, copy, element, prm);
}

int SysValue(int prm, int copy = 0, int element = 0)
{
    // Without a local store a parameter reads as 0, which the LED handlers take as off.
    return gLocalSysPrmRW ? gLocalSysPrmRW->Get(SysId(prm, copy, element)) : 0;
}

void MarkRecorderDisconnected(int unit)
{
    if (gCorvanPrmInfoManager)
        gCorvanPrmInfoManager->SetConnected(unit, false);
}

constexpr PrmId kMonSoloOnFader = 0x09000007;
constexpr PrmId kMonSoloMode = 0x09000003;
constexpr PrmId kMainCFollowsMain = 0x13000061;

}  // namespace

void RefreshRecorderTransport(int useTransport, int kind)
{
    // With useTransport 0 the kind is ignored; otherwise a kind that has no transport is passed
    // over.
    if (useTransport == 0) {
        GetUITransport().Refresh();
        return;
    }
    if (CMidiTransport* t = GetTransportByKind(kind))
        t->Refresh();
}

// ---------------------------------------------------------------------------

CSysPrmRemoteTxSw::CSysPrmRemoteTxSw(int port, int kind) : mPort(port), mKind(kind)
{
    // Parameter 26 is addressed with the port as copy and the kind as element.
    InitPrm(SysId(26, port, kind));
}

void CSysPrmRemoteTxSw::OnChange() {}

void CSysPrmRemoteTxSwMidiSysEx::OnChange()
{
    // Only switching off has an effect; switching on does not mark the recorder as connected.
    if (GetCachedValue() == 0)
        MarkRecorderDisconnected(mPort);
}

CSysPrmRemoteRxSwMidiSysEx::CSysPrmRemoteRxSwMidiSysEx()
{
    InitPrm(SysId(27, 0, 2));
}

void CSysPrmRemoteRxSwMidiSysEx::OnChange()
{
    // The receive switch is bound to copy 0 alone, so unit 0 is the one marked.
    if (GetCachedValue() == 0)
        MarkRecorderDisconnected(0);
}

// ---------------------------------------------------------------------------

CSysPrmSendsOnFader::CSysPrmSendsOnFader()
{
    InitPrm(SysId(57));
}

void CSysPrmSendsOnFader::OnChange()
{
    if (IsConsoleOnline() || !gCurSceneRW || gCurSceneRW->Get(kMonSoloOnFader) == 0)
        return;
    CPrmSoloManagerRules* solo = GetSoloRules(gCurSceneRW);
    if (!solo)
        return;
    const int v = GetCachedValue();
    // Values 0 to 7 select an aux and 8 to 11 a matrix, so 9 requests matrix 1, counted from 0.
    // Other values clear the current solo, but only in solo mode 1.
    if (v >= 0 && v <= 7)
        solo->RequestAuxSolo(v, 1, 1);
    else if (v >= 8 && v <= 11)
        solo->RequestMtxSolo(v - 8, 1, 1);
    else if (gCurSceneRW->Get(kMonSoloMode) == 1)
        solo->ClearCurrentSolo();
}

CSysPrmMainCFaderTouched::CSysPrmMainCFaderTouched()
{
    InitPrm(SysId(58));
}

void CSysPrmMainCFaderTouched::OnChange()
{
    // Nothing is copied while the value is nonzero; once it is 0, both references take the values
    // held at that moment.
    if (GetCachedValue() != 0 || !gCurSceneRW || gCurSceneRW->Get(kMainCFollowsMain) == 0)
        return;
    gCurSceneRW->SetChecked(0x08000062, gCurSceneRW->Get(0x08000008), kPrmWriteEdit);
    // MAIN C refuses every checked write, so its reference is stored as a
    // follow-up write; a checked one would never land.
    gCurSceneRW->SetChecked(0x13000062, gCurSceneRW->Get(0x13000008), kPrmWriteFollowUp);
}

// ---------------------------------------------------------------------------

CSysPrmEngMonDevID::CSysPrmEngMonDevID()
    : mMac{CPrmListenerSys(this), CPrmListenerSys(this), CPrmListenerSys(this),
           CPrmListenerSys(this), CPrmListenerSys(this), CPrmListenerSys(this)}
{
    InitPrm(SysId(63));
    // The six elements of parameter 51 are the bytes of the MAC address, and a change to one of
    // them arrives in OnSubChange.
    for (int i = 0; i < 6; ++i)
        mMac[i].InitPrm(SysId(51, 0, i));
}

void CSysPrmEngMonDevID::OnChange()
{
    if (IsConsoleOnline())
        return;
    const int v = GetCachedValue();
    // The value -2 fills the six bytes with 255. The -1 that OnSubChange stores does not match, so
    // it leaves an edited address as it is.
    if (v == -2) {
        for (CPrmListenerSys& byte : mMac) {
            byte.SetValue(255);
            byte.RefreshCache();
        }
    }
    // stand-in: the snake unit list and the personal-mixer selection are not
    // built yet, so a unit number 0..127 neither fetches a MAC address nor
    // moves the selection.
}

void CSysPrmEngMonDevID::OnSubChange(CPrmListener*)
{
    if (IsConsoleOnline())
        return;
    // An address byte changed on its own, so the stored unit number is given up.
    SetValue(-1);
    OnVeskUnitChanged(1);
}

void CSysPrmEngMonDevID::OnVeskUnitChanged(int status)
{
    // stand-in: without the snake unit list there is no unit to compare the
    // stored MAC address with.
    (void)status;
}

// ---------------------------------------------------------------------------

int CSysPrmMidiTransport::StatusToSysValue(int status)
{
    // States 1 and 2 both become 2; an unlisted state gives -1, which OnRecorderStatus drops
    // without writing.
    switch (status) {
    case 0: return 3;
    case 1: case 2: return 2;
    case 3: return 1;
    case 4: return 0;
    default: return -1;
    }
}

void CSysPrmMidiTransport::OnRecorderStatus(int unit, int value)
{
    const int w = StatusToSysValue(value);
    if (w < 0 || unit < 0 || unit > 3)
        return;
    // Through the system store that transmits: the console learns of it.
    if (gRemoteSysPrmRW)
        gRemoteSysPrmRW->SetChecked(SysId(82, 0, unit), w, 13);
    else if (gLocalSysPrmRW)
        gLocalSysPrmRW->Set(SysId(82, 0, unit), w);
}

void CSysPrmMidiTransport::OnRecorderTransport(int unit)
{
    if (CMidiTransport* t = GetTransportByKind(unit))
        t->Update();
}

// ---------------------------------------------------------------------------

CSysPrmLedBlackout::CSysPrmLedBlackout()
    : mPrm49(this), mPrm50{CPrmListenerSys(this), CPrmListenerSys(this), CPrmListenerSys(this), CPrmListenerSys(this)}
{
    InitPrm(SysId(64));
    mPrm49.InitPrm(SysId(49));
    for (int i = 0; i < 4; ++i)
        mPrm50[i].InitPrm(SysId(50, 0, i));
}

void CSysPrmLedBlackout::OnSubChange(CPrmListener* sub)
{
    if (SysValue(64) == 0)
        return;
    // A change to parameter 50 matters only while 49 is on. A change to 49 itself has to pass even
    // when it goes to 0, since the LEDs must then be redrawn.
    if (sub != &mPrm49 && SysValue(49) == 0)
        return;
    OnChange();
}

void CSysPrmLedBlackout::OnChange()
{
    UpdatePanelSelLeds(-1);
    RefreshPanelSoloLeds(-1);
    RefreshPanelMuteLeds(-1);
    // The transport is refreshed unless 64 and 49 are both on: with 64 = 1 and 49 = 0 it runs,
    // with both 1 it does not.
    if (!(SysValue(64) != 0 && SysValue(49) != 0))
        RefreshRecorderTransport(SysValue(46), SysValue(45));
}

CSysPrmRecCtrlTarg::CSysPrmRecCtrlTarg() : mPrm45(this)
{
    InitPrm(SysId(46));
    mPrm45.InitPrm(SysId(45));
}

void CSysPrmRecCtrlTarg::OnChange()
{
    RefreshRecorderTransport(SysValue(46), SysValue(45));
}

CSysPrmNotifyMixFxTask::CSysPrmNotifyMixFxTask()
    : mMembers{CPrmListenerSys(this), CPrmListenerSys(this), CPrmListenerSys(this), CPrmListenerSys(this)}
{
    // No parameter is bound to the object itself here; it listens through its four members alone.
    const int prms[4] = {2, 3, 78, 79};
    for (int i = 0; i < 4; ++i)
        mMembers[i].InitPrm(SysId(prms[i]));
}
