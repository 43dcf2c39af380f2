/*
 * Carries out the side effects of system parameters: each listener is bound to its parameter in
 * its constructor and acts when the value changes. A class that watches further parameters owns
 * member listeners, whose changes reach it through OnSubChange with the member as argument. The
 * effects go to the solo manager, the recorder transports, the panel lamps and the current scene
 * store. The solo and engineer's monitor effects stand back while the console is online.
 */
#include "console/task/SysPrmEffects.h"

#include <cstring>

#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/SceneRW.h"
#include "console/params/rules/PrmSoloManager.h"
#include "console/params/store/SysPrmRW.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/data/pmm/QuilloPrmSync.h"
#include "console/data/pmm/VeskSplitDevInfo.h"
#include "console/panel/PanelLeds.h"
#include "console/hmi/subdisp/TransportCtrl.h"
#include "console/panel/recorder/CorvanPrm.h"
#include "console/params/id/PrmNames.h"

namespace {

// Without a local system store every parameter reads as 0, which the callers below take as
// switched off.
int SysValue(int prm, int copy = 0, int element = 0)
{
    return gLocalSysPrmRW ? gLocalSysPrmRW->Get(SysPrmId(prm, copy, element)) : 0;
}

void MarkRecorderDisconnected(int unit)
{
    if (gCorvanPrmInfoManager)
        gCorvanPrmInfoManager->SetUnitPresent(unit, false);
}

constexpr PrmId kMonSoloOnFader = ScenePrm(kPrmBlockMon, 0, kMonPrmSoloOnFader);

}  // namespace

void RefreshRecorderTransport(int useTransport, int kind)
{
    // A zero useTransport overrides kind: (0, 2) refreshes the transport of kUITransportKind, (1,
    // 2) the one of kind 2. Nothing happens when the lookup is not set or finds no transport.
    if (CTransportCtrl* t = gTransportLookup ? gTransportLookup(useTransport == 0 ? kUITransportKind : kind) : nullptr)
        t->Refresh();
}

// ---------------------------------------------------------------------------

CSysPrmRemoteTxSw::CSysPrmRemoteTxSw(int port, int kind) : mPort(port), mKind(kind)
{
    // The port is the copy and the kind is the element of the parameter.
    InitPrm(SysPrmId(kSysPrmRemoteTxSw, port, kind));
}

// Does nothing by itself; a kind with a side effect overrides it, as the MIDI SysEx one does.
void CSysPrmRemoteTxSw::OnChange() {}

void CSysPrmRemoteTxSwMidiSysEx::OnChange()
{
    // Only switching off has an effect. Switching on does not mark the recorder present.
    if (GetCachedValue() == 0)
        MarkRecorderDisconnected(mPort);
}

CSysPrmRemoteRxSwMidiSysEx::CSysPrmRemoteRxSwMidiSysEx()
{
    InitPrm(SysPrmId(kSysPrmRemoteRxSw, 0, 2));
}

void CSysPrmRemoteRxSwMidiSysEx::OnChange()
{
    if (GetCachedValue() == 0)
        MarkRecorderDisconnected(0);
}

// ---------------------------------------------------------------------------

CSysPrmSendsOnFader::CSysPrmSendsOnFader()
{
    InitPrm(SysPrmId(kSysPrmSendsOnFader));
}

void CSysPrmSendsOnFader::OnChange()
{
    // Needs the scene's solo-on-fader setting as well; with it at 0 the solo state is left alone.
    if (IsConsoleOnline() || !gCurSceneRW || gCurSceneRW->Get(kMonSoloOnFader) == 0)
        return;
    CPrmSoloManager* solo = gCurSceneRW->GetSoloManager();
    if (!solo)
        return;
    const int v = GetCachedValue();
    // Values 0 to 7 are auxes and 8 to 11 matrices counted from 0, so 9 requests matrix 1. Any
    // other value, negative ones included, clears the current solo, but only when the solo mode is
    // 1.
    if (v >= 0 && v <= 7)
        solo->RequestAuxSolo(v, 1, 1);
    else if (v >= 8 && v <= 11)
        solo->RequestMtxSolo(v - 8, 1, 1);
    else if (gCurSceneRW->Get(kMonSoloModeId) == 1)
        solo->ClearCurrentSolo();
}

CSysPrmMainCFaderTouched::CSysPrmMainCFaderTouched()
{
    InitPrm(SysPrmId(kSysPrmMainCFaderTouched));
}

void CSysPrmMainCFaderTouched::OnChange()
{
    // Acts on release, when the value returns to 0, and only while the scene's follow setting is
    // on. The fader's position is then final and can be taken as the new reference.
    if (GetCachedValue() != 0 || !gCurSceneRW || gCurSceneRW->Get(kMainCFollowsId) == 0)
        return;
    gCurSceneRW->SetChecked(0x08000062, gCurSceneRW->Get(0x08000008), kPrmWriteEdit);
    // MAIN C refuses every checked write, so its reference is stored as a
    // follow-up write; a checked one would never land.
    gCurSceneRW->SetChecked(0x13000062, gCurSceneRW->Get(0x13000008), kPrmWriteFollowUp);
}

// ---------------------------------------------------------------------------

CSysPrmEngMonDevID::CSysPrmEngMonDevID()
    : CUIVeskStatusListener(nullptr),
      mMac{CPrmListenerSys(this), CPrmListenerSys(this), CPrmListenerSys(this),
           CPrmListenerSys(this), CPrmListenerSys(this), CPrmListenerSys(this)}
{
    InitPrm(SysPrmId(kSysPrmEngMonDevId));
    // Each of the six address bytes is an element of its own and gets its own listener, so a
    // change to any one of them is noticed.
    for (int i = 0; i < 6; ++i)
        mMac[i].InitPrm(SysPrmId(kSysPrmEngMonMac, 0, i));
    mMirror = std::make_unique<CQuilloEngMonPrmManager>();
}

namespace {

// The MAC address a unit of the personal-mixer list answers to: the vendor
// prefix, then the three bytes of its device id, most significant first.
// false when the unit is not listed.
bool UnitMacAddress(const CVeskSplitUnitInfo& list, int unit, uint8_t mac[6])
{
    const SVeskSplitDevInfo* record = list.FindRecord(unit);
    if (!record)
        return false;
    const uint32_t id = static_cast<uint32_t>(record->mId);
    for (int i = 0; i < 3; ++i)
        mac[i] = kEngMonMacPrefix[i];
    // The id is unsigned before the shifts, and its top byte is dropped: 0x123456 gives 0x12,
    // 0x34, 0x56.
    mac[3] = static_cast<uint8_t>(id >> 16);
    mac[4] = static_cast<uint8_t>(id >> 8);
    mac[5] = static_cast<uint8_t>(id);
    return true;
}

// The personal mixers of port 1; null before the snake devices exist.
CVeskSplitUnitInfo* EngMonUnits()
{
    CVeskSplitDevInfoManager* manager = GetVeskSplitDevInfoManager(1);
    return manager ? &manager->GetQuilloUnits() : nullptr;
}

}  // namespace

void CSysPrmEngMonDevID::SetMac(const uint8_t mac[6])
{
    for (int i = 0; i < 6; ++i) {
        mMac[i].SetValue(mac[i]);
        // Without this the write would come back through OnSubChange, which drops the chosen unit
        // to -1 and starts a new search.
        mMac[i].RefreshCache();  // not heard back as a member change
    }
}

void CSysPrmEngMonDevID::OnChange()
{
    if (IsConsoleOnline())
        return;
    const int v = GetCachedValue();
    if (v == -2) {
        const uint8_t unset[6] = {255, 255, 255, 255, 255, 255};
        SetMac(unset);
        return;
    }
    // A value of -1 ends here with the stored address untouched, which lets OnVeskUnitChanged find
    // the same unit again later.
    if (v < 0 || v > 127)
        return;
    CVeskSplitUnitInfo* units = EngMonUnits();
    if (!units)
        return;
    CVeskSplitUnitInfo& list = *units;
    uint8_t mac[6];
    // A unit that is not listed leaves the old address in place.
    if (UnitMacAddress(list, v, mac))
        SetMac(mac);
    // The engineer's monitor is not edited as a personal mixer.
    CTargetQuilloServer* target = gTargetQuilloServer;
    if (target && target->GetPort() == 1 && target->GetUnit() == v) {
        // The next unit is preferred and the previous one is the fallback. When the list has no
        // other unit, the target stays where it is.
        int other = list.GetNextUnit(v);
        if (other < 0)
            other = list.GetPrevUnit(v);
        if (other >= 0)
            target->SetUnit(other);
    }
}

void CSysPrmEngMonDevID::OnSubChange(CPrmListener*)
{
    if (IsConsoleOnline())
        return;
    // Has to come before the call below, because the search by address runs only while the stored
    // unit is negative.
    SetValue(-1);
    OnVeskUnitChanged(kEngMonPort);
}

void CSysPrmEngMonDevID::OnVeskUnitChanged(int port)
{
    // Also called directly by OnSubChange, with the one port that passes this test.
    if (IsConsoleOnline() || port != kEngMonPort)
        return;
    CVeskSplitUnitInfo* units = EngMonUnits();
    if (!units)
        return;
    CVeskSplitUnitInfo& list = *units;
    const int stored = GetValue();
    // No unit is chosen but some are listed: the unit whose address equals the stored one is
    // looked for. Otherwise the code further down checks that the chosen unit still exists.
    if (stored < 0 && list.GetCount() > 0) {
        uint8_t storedMac[6];
        for (int i = 0; i < 6; ++i)
            storedMac[i] = static_cast<uint8_t>(mMac[i].GetValue());
        for (int u = list.GetUnitAt(0); u >= 0; u = list.GetNextUnit(u)) {
            uint8_t mac[6];
            if (!UnitMacAddress(list, u, mac) || std::memcmp(mac, storedMac, 6) != 0)
                continue;
            const uint8_t* image = gQuilloCurStore ? gQuilloCurStore->GetUnitImage(1, u) : nullptr;
            if (image) {
                uint16_t version = 0;
                // Copied bytewise, since the offset into the image need not be aligned for a
                // 16-bit read.
                std::memcpy(&version, image + kQuilloImageVersionOffset, sizeof version);
                // A unit at or below the last old version is not taken, and neither is one without
                // an image.
                if (version > kQuilloLastOldVersion)
                    SetValue(u);
            }
            // The first matching address ends the search, even when its unit was not taken.
            break;
        }
        return;
    }
    // The chosen unit has left the list. Only the number is given up; the address bytes remain for
    // the search above.
    if (list.GetCount() == 0 || list.IndexOfUnit(stored) < 0)
        SetValue(-1);
}

// ---------------------------------------------------------------------------

CSysPrmMidiTransport::CSysPrmMidiTransport()
    : mStatus{CPrmListenerCorvan(this), CPrmListenerCorvan(this), CPrmListenerCorvan(this), CPrmListenerCorvan(this)},
      mTransport{CPrmListenerCorvan(this), CPrmListenerCorvan(this), CPrmListenerCorvan(this), CPrmListenerCorvan(this)}
{
    for (int unit = 0; unit < 4; ++unit) {
        // The recorder unit sits in the top four bits of the parameter id: unit 2 adds 0x20000000.
        const uint32_t u = static_cast<uint32_t>(unit) << 28;
        mStatus[unit].InitPrm(static_cast<PrmId>(kRecorderStatusPrm | u));
        mTransport[unit].InitPrm(static_cast<PrmId>(kRecorderTransportPrm | u));
    }
}

void CSysPrmMidiTransport::OnSubChange(CPrmListener* sub)
{
    for (int unit = 0; unit < 4; ++unit) {
        // The member is recognised by its address, and its place in the array gives the recorder
        // unit.
        if (sub == &mStatus[unit])
            OnRecorderStatus(unit, mStatus[unit].GetCachedValue());
        else if (sub == &mTransport[unit])
            OnRecorderTransport(unit);
    }
}

// The system parameter counts the other way round and has one value fewer: 0 becomes 3, 1 and 2
// both become 2, 3 becomes 1 and 4 becomes 0. An unknown status gives -1, which OnRecorderStatus
// drops without writing.
int CSysPrmMidiTransport::StatusToSysValue(int status)
{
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
        gRemoteSysPrmRW->SetChecked(SysPrmId(kSysPrmRecorderStatus, 0, unit), w, kPrmWriteSet);
    else if (gLocalSysPrmRW)
        gLocalSysPrmRW->Set(SysPrmId(kSysPrmRecorderStatus, 0, unit), w);
}

void CSysPrmMidiTransport::OnRecorderTransport(int unit)
{
    // The unit equal to kUITransportKind is left out, as that number stands for the UI's own
    // transport in the lookup.
    if (CTransportCtrl* t = gTransportLookup && unit != kUITransportKind ? gTransportLookup(unit) : nullptr)
        t->Refresh();
}

// ---------------------------------------------------------------------------

CSysPrmLedBlackout::CSysPrmLedBlackout()
    : mPrm49(this), mPrm50{CPrmListenerSys(this), CPrmListenerSys(this), CPrmListenerSys(this), CPrmListenerSys(this)}
{
    InitPrm(SysPrmId(kSysPrmLedBlackout));
    mPrm49.InitPrm(SysPrmId(kSysPrmLedBlackoutEnable));
    for (int i = 0; i < 4; ++i)
        mPrm50[i].InitPrm(SysPrmId(kSysPrmLedBlackoutParts, 0, i));
}

void CSysPrmLedBlackout::OnSubChange(CPrmListener* sub)
{
    // While the blackout is off, changes to its settings have nothing to show.
    if (SysValue(kSysPrmLedBlackout) == 0)
        return;
    // The enable parameter itself must pass even at 0, since switching it off has to bring the
    // lamps back. A change to one of the parts counts only while the enable is on.
    if (sub != &mPrm49 && SysValue(kSysPrmLedBlackoutEnable) == 0)
        return;
    OnChange();
}

void CSysPrmLedBlackout::OnChange()
{
    RefreshAllPanelLamps();
    // The lamps are refreshed either way, but the transport only when the blackout is not in
    // force, that is when either of the two parameters is 0.
    if (!(SysValue(kSysPrmLedBlackout) != 0 && SysValue(kSysPrmLedBlackoutEnable) != 0))
        RefreshRecorderTransport(SysValue(kSysPrmRecCtrlUseTransport), SysValue(kSysPrmRecCtrlKind));
}

CSysPrmRecCtrlTarg::CSysPrmRecCtrlTarg() : mPrm45(this)
{
    InitPrm(SysPrmId(kSysPrmRecCtrlUseTransport));
    mPrm45.InitPrm(SysPrmId(kSysPrmRecCtrlKind));
}

void CSysPrmRecCtrlTarg::OnChange()
{
    // Both values are read from the store, because the two parameters together decide which
    // transport is meant.
    RefreshRecorderTransport(SysValue(kSysPrmRecCtrlUseTransport), SysValue(kSysPrmRecCtrlKind));
}

CSysPrmNotifyMixFxTask::CSysPrmNotifyMixFxTask()
    : mMembers{CPrmListenerSys(this), CPrmListenerSys(this), CPrmListenerSys(this), CPrmListenerSys(this)}
{
    // Parameters 2 and 3 and the two test output sources.
    const int prms[4] = {2, 3, kSysPrmTestOutSource1, kSysPrmTestOutSource2};
    // The constructor binds only these members, so a change to any of the four parameters arrives
    // as a member change.
    for (int i = 0; i < 4; ++i)
        mMembers[i].InitPrm(SysPrmId(prms[i]));
}
