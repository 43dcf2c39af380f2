/*
 * Turns key events into operations on the active manager and works out the names of a recorder
 * unit's tracks. A handler matches the key code, asks its manager whether it is active and calls
 * Press or Release; the manager's virtual operations follow, and those of a recorder unit end in a
 * command posted to its transport. PREV and NEXT each run a timer whose press state tells a tap
 * from a wind. Track names come from the unit's track sources and the current scene's patch.
 * Managers keep plain transport pointers, so the transports must exist first and outlive them.
 */
#include "console/panel/recorder/TransportKeys.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstring>

#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/SceneRW.h"
#include "console/widgets/patchbay/PBPortBank.h"
#include "console/panel/recorder/CorvanPrm.h"
#include "console/panel/recorder/Transport.h"

namespace {

// System settings of the transport keys.
constexpr int kSysPrmRecAltInvert = 47;       // SHIFT's meaning inverted
constexpr int kSysPrmRecWriteTrackNames = 48; // REC from stop names the tracks first

int SysValue(int prm) { return gLocalSysPrmRW->Get(SysPrmId(prm)); }

bool ShiftHeld() { return gHMIKeyManager && (gHMIKeyManager->GetModifierBits() & kUIKeyShiftFlag) != 0; }

}  // namespace

// ---- handlers

bool CUITransKeyHandler::OnKeyDown(int code) { return code == mCode && OnKeyAction(code); }

bool CUITransKeyHandler::OnKeyAction(int) { return mManager->IsActive() && Press(mManager->IsAltMode()); }

// The modifier flags are masked off so that a release still matches when SHIFT went up or down
// while the key was held.
bool CUITransKeyHandler::OnKeyUp(int code) { return (code & ~kUIKeyModifierFlags) == mCode && OnKeyUpAction(code); }

bool CUITransKeyHandler::OnKeyUpAction(int) { return mManager->IsActive() && Release(mManager->IsAltMode()); }

bool CUITransKeyHandler::Press(bool) { return false; }
bool CUITransKeyHandler::Release(bool) { return false; }

bool CUITransPlayKeyHandler::Press(bool) { return mManager->Play(); }
bool CUITransRecKeyHandler::Press(bool) { return mManager->Rec(); }

CUITransPrevNextKeyHandler::CUITransPrevNextKeyHandler(int code, CUITransportKeyManager* manager)
    : CUITransKeyHandler(code, manager), CHMIPeriodical(true)
{
    // Keeps the timer idle until Press sets its period.
    CHMIPeriodical::Stop();
}

bool CUITransPrevNextKeyHandler::OnKeyDown(int code)
{
    // PREV and NEXT have a second action under SHIFT, so the shifted code must match too; a code
    // with another modifier flag does not.
    return (code == mCode || code == (mCode | kUIKeyShiftFlag)) && OnKeyAction(code);
}

bool CUITransPrevNextKeyHandler::OnWindStart() { return mManager->WindStart(); }
bool CUITransPrevNextKeyHandler::OnWindEnd() { return mManager->WindEnd(); }

bool CUITransPrevNextKeyHandler::Press(bool alt)
{
    // An alternate action that was taken leaves the press state at kNotPressed, so the later
    // release neither taps nor ends a wind.
    if (alt && OnAltPress()) return true;
    if (!CanPress()) return false;
    mPressState = kTapPending;
    // Without winding the timer never starts, so the press stays a pending tap and its release
    // counts as a tap however long the key was held.
    if (mManager->CanWind()) SetPeriodAndRestart(200);
    return true;
}

// The first tick turns the pending tap into a wind and falls through to the first step in the same
// call. A key held for 450 ms steps at 200, 300 and 400 ms, then ends the wind on release.
void CUITransPrevNextKeyHandler::OnPeriodical()
{
    if (mPressState == kTapPending) {
        OnWindStart();
        SetPeriod(100);
        mPressState = kWinding;
    }
    // A step that answers false ends the wind here; clearing the state keeps the release from
    // ending it a second time.
    if (mPressState == kWinding && !OnWindStep()) {
        CHMIPeriodical::Stop();
        OnWindEnd();
        mPressState = kNotPressed;
    }
}

bool CUITransPrevNextKeyHandler::Release(bool)
{
    (void)OnAltRelease();
    CHMIPeriodical::Stop();
    // The state is copied and cleared before the callbacks run, so they already see the key as not
    // pressed.
    const uint8_t state = mPressState;
    mPressState = kNotPressed;
    if (state == kTapPending) return OnTap();
    if (state == kWinding) return OnWindEnd();
    return false;
}

bool CUITransPrevKeyHandler::OnTap() { return mManager->PrevTap(); }
bool CUITransPrevKeyHandler::OnWindStep() { return mManager->WindBackward(); }
bool CUITransPrevKeyHandler::OnAltPress() { return mManager->PrevAlt(); }
bool CUITransNextKeyHandler::OnTap() { return mManager->NextTap(); }
bool CUITransNextKeyHandler::OnWindStep() { return mManager->WindForward(); }
bool CUITransNextKeyHandler::OnAltPress() { return mManager->NextAlt(); }

// ---- managers

CUITransportKeyManager::CUITransportKeyManager()
    : mPlay(kTransKeyPlay, this), mRec(kTransKeyRec, this), mPrev(this), mNext(this)
{
}

// PREV and NEXT go through the same handlers as the panel keys, so tap and wind timing are shared;
// passing false keeps the alternate action out. IsActive is not asked on this path.
bool CUITransportKeyManager::KeyDown(int type)
{
    switch (type) {
    case 0: return Play();
    case 1: return Rec();
    case 2: return mPrev.Press(false);
    case 3: return mNext.Press(false);
    default: return false;
    }
}

bool CUITransportKeyManager::KeyUp(int type)
{
    switch (type) {
    case 2: return mPrev.Release(false);
    case 3: return mNext.Release(false);
    default: return false;
    }
}

bool CMemRecTransportKeyManager::IsActive() { return SysValue(kSysPrmRecCtrlUseTransport) == 0; }

int CMidiTransportKeyManager::GetTransportState() { return mTransport ? mTransport->GetState() : 0; }

bool CMidiTransportKeyManager::IsActive()
{
    // Demands the opposite of the song player's test on the same setting, so the two are never
    // active together.
    return mTransport && SysValue(kSysPrmRecCtrlUseTransport) != 0 && mTransport->GetKind() == SysValue(kSysPrmRecCtrlKind);
}

// Refuses to wind in record standby and while recording, where a held key therefore ends as a tap.
bool CMidiTransportKeyManager::CanWind()
{
    const int state = GetTransportState();
    return state != kTransportRecStandby && state != kTransportRec;
}

bool CMidiTransportKeyManager::Execute(int code, int value)
{
    // The transport's answer is dropped and a null transport also yields true, so a wind driven
    // through here ends only on release.
    if (mTransport) mTransport->PostExecute(code, value);
    return true;
}

bool CCorvanTransportKeyManager::IsUnitPresent()
{
    return mTransport && gCorvanPrmInfoManager && gCorvanPrmInfoManager->IsUnitPresent(mTransport->GetKind());
}

bool CCorvanTransportKeyManager::IsActive() { return CMidiTransportKeyManager::IsActive() && IsUnitPresent(); }

// The comparison works as an exclusive or: SHIFT with the inversion on gives the normal mode, and
// no SHIFT with it on gives the alternate one.
bool CCorvanTransportKeyManager::IsAltMode() { return ShiftHeld() != (SysValue(kSysPrmRecAltInvert) != 0); }

bool CCorvanTransportKeyManager::Rec()
{
    // The names must go out before the record command, while the state still reads as stop.
    if (mTransport && mTransport->GetState() == kTransportStop && SysValue(kSysPrmRecWriteTrackNames) != 0)
        WriteTrackNames(mTransport->GetKind());
    return Execute(0);
}

bool CCorvanTransportKeyManager::KeyDown(int type)
{
    if (!IsUnitPresent()) return false;
    switch (type) {
    case 4: return Execute(9);
    case 5: return Execute(10);
    case 6: return Execute(11, -1);
    case 7: return Execute(11, 1);
    case 8: return Execute(12, -1);
    case 9: return Execute(13, -1);
    default: return CMidiTransportKeyManager::KeyDown(type);
    }
}

bool CCorvanTransportKeyManager::KeyUp(int type) { return IsUnitPresent() && CMidiTransportKeyManager::KeyUp(type); }

// ---- track names

const char* GetFixedOutputName(int port)
{
    switch (port) {
    case 6: return "MAIN M";
    case 21: return "MON L";
    case 22: return "MON R";
    case 55: return "TB/OSC";
    default: return nullptr;
    }
}

bool WriteTextParams(CEveryCorvanPrmRW* store, PrmId first, int step, const char* text, int length)
{
    bool changed = false;
    bool ended = !text;
    // A null store skips the loop, so changed stays false and the notice below is not reached.
    for (int i = 0; i < length && store; ++i) {
        // Once the text ends, the flag stays set and nothing past the terminator is read; the rest
        // is filled with spaces, so "AB" at length 4 writes A, B and two spaces. The cast keeps
        // characters above 127 from turning negative before the clamp.
        const int c = ended || !text[i] ? (ended = true, ' ') : static_cast<uint8_t>(text[i]);
        SPrmHandle h;
        const PrmId id = static_cast<PrmId>(first + i * step);
        h.mId = id;
        if (!store->Resolve(id, &h)) continue;
        int min = 0, max = 0;
        store->ReadRange(&h, &min, &max);
        const int v = std::clamp(c, min, max);
        if (store->ReadValue(&h) == v) continue;
        store->WriteValue(&h, v);
        changed = true;
    }
    if (changed) store->OnRangeWritten(first, step, length);
    return true;
}

namespace {

// The name of channel-input port n: the first CH patched to it that has a
// name, else "A IN n", "B IN n" or "C IN n".
void InputName(int n, char* name, size_t size)
{
    name[0] = 0;
    for (int ch = 0; ch < 32 && gCurSceneRW; ++ch) {
        if (gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockInPb, ch, 0, kPbPrmSource)) != n) continue;
        char chName[16] = {};
        if (GetTargetChName(kTargetChCh, ch, chName) && chName[0]) {
            std::snprintf(name, size, "%s", chName);
            return;
        }
        // The first CH patched to the port settles the search; if it yields no name, the port
        // label is used.
        break;
    }
    // The ports run 0-39, 40-79 and 80-103, each group counted from 1: port 45 gives "B IN 6".
    if (n >= 0 && n < 40)
        std::snprintf(name, size, "%s IN%2d", "A", n + 1);
    else if (n >= 40 && n < 80)
        std::snprintf(name, size, "%s IN%2d", "B", n - 39);
    else if (n >= 80 && n < 104)
        std::snprintf(name, size, "%s IN%2d", "C", n - 79);
}

// The name of output source code l.
void OutputName(int l, char* name, size_t size)
{
    name[0] = 0;
    const char* side = l % 2 == 0 ? "L" : "R";
    // Codes go in left and right pairs, even being left: 59 gives (59 - 56) / 2 + 1 = 2 and is
    // odd, so "FX2 R".
    if (l >= 56 && l <= 63)
        std::snprintf(name, size, "%s%d %s", "FX", (l - 56) / 2 + 1, side);
    else if (l >= 64 && l <= 65)
        std::snprintf(name, size, "%s %s", "PLAY", side);
    else if (l >= 66 && l <= 67)
        std::snprintf(name, size, "%s %s", "USB", side);
    else if (l >= 68 && l <= 171)
        InputName(l - 68, name, size);
    if (name[0]) return;
    if (const char* fixed = GetFixedOutputName(l))
        std::snprintf(name, size, "%s", fixed);
    else if (!GetPBOutputSourceLabel(FindPBOutputIndex(l), name, size))
        name[0] = 0;
}

}  // namespace

void WriteTrackNames(int unit)
{
    const int a = gCorvanPrmRW->Get(CorvanPrmId::Make(2, kCorvanBlockStatus, 0, 0, kCorvanStatusPort));
    const int b = gCorvanPrmRW->Get(CorvanPrmId::Make(3, kCorvanBlockStatus, 0, 0, kCorvanStatusPort));
    // With neither route reporting a port, no track source can be matched, so the existing names
    // stay as they are.
    if (a < 0 && b < 0) return;
    for (int t = 0; t < kCorvanTracks; ++t) {
        char name[32] = {};
        const int s = gCorvanPrmRW->Get(CorvanPrmId::Make(unit, kCorvanBlockTrack, t, 0, kCorvanTrackSource));
        if (s >= 0) {
            const int g = s / 40, p = s % 40;
            // A port group of a route without a unit (-1) matches nothing.
            if ((a >= 0 && g == a) || (b >= 0 && g == b)) {
                // Ports of the second route follow the 40 of the first. With a = 0, source 10
                // gives x = 10 and so input port 2, "A IN 3" if no named CH is patched there;
                // source 85 is group 2, which takes input port 5 directly.
                const int x = g == a ? p : p + 40;
                if (x >= 8 && x <= 23)
                    InputName(x - 8, name, sizeof name);
                else if (x >= 24 && x <= 31)
                    InputName(x + 16, name, sizeof name);
                else if (x < 8 || x >= 40) {
                    const int l = gCurSceneRW ? gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockOutPb, x, 0, kPbPrmSource)) : -1;
                    if (l >= 0) OutputName(l, name, sizeof name);
                }
            } else if (a >= 0 && g == a + 2) {
                InputName(p, name, sizeof name);
            } else if (b >= 0 && g == b + 2) {
                InputName(p + 40, name, sizeof name);
            }
        }
        if (!name[0]) std::snprintf(name, sizeof name, "Tr%02d", t + 1);
        char six[7];
        // Pads or cuts to exactly six characters, so a shorter name such as "Tr01" also overwrites
        // the tail of the old one.
        std::snprintf(six, sizeof six, "%-6.6s", name);
        WriteTextParams(gCurCorvanPrmRW, CorvanPrmId::Make(unit, kCorvanBlockTrack, t, 0, kCorvanTrackName), 256, six, 6);
    }
}

// ---- target server

bool CTargetCorvanServer::Select(int unit)
{
    if (unit < 0 || unit > 3) return false;
    mUnit = static_cast<uint8_t>(unit);
    // The unit is stored first, so a listener that calls GetUnit already gets the new one.
    for (CTargetCorvanListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnCorvanSelected(unit);
    return true;
}

CTargetCorvanServer& GetTargetCorvanServer()
{
    static CTargetCorvanServer server;
    return server;
}

// ---- start-up

namespace {
std::unique_ptr<CUITransportKeyManager> gManagers[4];
}

void CreateTransportKeyManagers()
{
    if (gManagers[0]) return;
    gManagers[0] = std::make_unique<CMemRecTransportKeyManager>();
    int i = 1;
    // The transport is looked up once and kept, so CreateTransports must have run before;
    // otherwise the manager holds null and stays inactive.
    for (int kind : {0, 2, 3}) gManagers[i++] = std::make_unique<CCorvanTransportKeyManager>(GetTransportByKind(kind));
}

void DestroyTransportKeyManagers()
{
    for (int i = 3; i >= 0; --i) gManagers[i].reset();
}

CUITransportKeyManager* GetTransportKeyManager(int which) { return which >= 0 && which < 4 ? gManagers[which].get() : nullptr; }
