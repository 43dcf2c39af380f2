/*
 * Runs the functions that can be assigned to the user buttons: scene steps, parameter switches,
 * windows, meters, tempo and per-channel switches. The base class holds the button number and
 * drives its LED; derived handlers override press, release and LED state around it. Window
 * handlers sit in one shared list, so that a press can close the windows of other buttons and a
 * status change can refresh every window LED. Channel switch handlers act only while held: a press
 * installs them as override for the channel select keys, each key then switches the channel on its
 * strip, and the release removes the override.
 */
#include "console/task/userbtn/UserBtnHandlers.h"

#include <cstdio>
#include <cstring>

#include "console/graph/LCDGraph.h"
#include "console/hmi/input/HMIKey.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/data/library/SceneManager.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/PrmWriteFlags.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/target/FxTarget.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/library/SceneMemoryWindow.h"
#include "console/screens/fx/rack/GeqEditWindow.h"
#include "console/screens/pmm/QuilloManagerWindow.h"
#include "console/screens/pmm/QuilloSetupWindow.h"
#include "console/panel/UIPanelChFader.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/TempoTask.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UISelectedCh.h"
#include "console/task/userbtn/UserBtnManager.h"

namespace {
constexpr PrmId Scene(int block, int index, int element, int prm) { return ScenePrmId::Make(block, index, element, prm); }
}  // namespace

// ---- base

void CUIUserBtnHandler::Init(int button, int level2, int level3)
{
    // A negative button number survives the narrowing to int8_t, and SetLed then ignores it.
    mButton = static_cast<int8_t>(button);
    mLevel2 = static_cast<uint8_t>(level2);
    mLevel3 = static_cast<uint8_t>(level3);
}

bool CUIUserBtnHandler::OnPress()
{
    UpdateLED();
    return false;
}

bool CUIUserBtnHandler::OnRelease()
{
    UpdateLED();
    return false;
}

// The state comes from the button manager, not from the event, so the manager must already have
// recorded the press or release when it calls the handler.
void CUIUserBtnHandler::UpdateLED() { SetLed(IsPressed() ? 1 : 0); }

bool CUIUserBtnHandler::IsShiftHeld()
{
    return gUIKeyManager && (gUIKeyManager->GetModifierBits() & kUIKeyShiftFlag) != 0;
}

bool CUIUserBtnHandler::IsPressed() const { return gUIUserBtnManager && gUIUserBtnManager->IsPressed(mButton); }

// LED kUserBtnFirstLed + mButton belongs to this button. While Shift is held nothing is written,
// so the LED keeps its last state and needs another UpdateLED after Shift is let go.
void CUIUserBtnHandler::SetLed(int state)
{
    if (IsShiftHeld() || mButton < 0 || mButton >= kUserButtons || !gHMILEDManager) return;
    gHMILEDManager->SetLED(kUserBtnFirstLed + mButton, state);
}

// ---- scenes

bool CUIUserBtnHndlScene::OnPress()
{
    UpdateLED();
    const int selected = GetSelectedSceneNumber();
    // Codes 0 and up are scene numbers; -6 to -1 are actions. With scene 10 selected, -6 recalls
    // 11 and -5 recalls 9, while -4 and -3 only move the selection. Codes below -6 do nothing.
    switch (mCode) {
    case -6: gSceneCtrl.RecallScene(selected + 1, nullptr, false, true); break;
    case -5: gSceneCtrl.RecallScene(selected - 1, nullptr, false, true); break;
    case -4: gSceneCtrl.SelectNextScene(); break;
    case -3: gSceneCtrl.SelectPrevScene(); break;
    case -2: gSceneCtrl.StoreCurrentScene(nullptr); break;
    case -1: gSceneCtrl.RecallCurrentScene(nullptr); break;
    default:
        if (mCode >= 0) gSceneCtrl.RecallScene(mCode, nullptr, false, true);
        break;
    }
    return true;
}

bool CUIUserBtnHndlSceneUndo::OnPress()
{
    gSceneCtrl.UndoRecall(false);
    return true;
}

void CUIUserBtnHndlSceneUndo::UpdateLED() { SetLed(gSceneManager && gSceneManager->IsUndoAvailable() ? 1 : 0); }

// ---- parameter switches

CUIUserBtnHndlPrmSw::CUIUserBtnHndlPrmSw(PrmId id, PrmId userLock) : mUserLock(userLock)
{
    // mLock points at a member of this object. Without a user lock it is left alone, and Toggle
    // skips the lock test if it is null.
    if (userLock != kNoPrmId) mLock = &mUserLock;
    InitPrm(id);
}

// True only if an id is set and the store can resolve it. Toggle and UpdateLED ask this first, so
// a handler without a parameter stays dark and writes nothing.
bool CUIUserBtnHndlPrmSw::Resolves()
{
    SPrmHandle handle;
    CPrmRW* store = GetPrmRW();
    return GetPrmId() != kNoPrmId && store && store->Resolve(GetPrmId(), &handle);
}

// Any nonzero value becomes 0, and 0 becomes 1. The result is false if the lock refused or the
// parameter does not resolve; nothing has been written then.
bool CUIUserBtnHndlPrmSw::Toggle()
{
    if (mLock && CUICtrlLock::CheckLocked(*mLock)) return false;
    if (!Resolves()) return false;
    SetValue(GetValue() == 0 ? 1 : 0);
    return true;
}

void CUIUserBtnHndlPrmSw::UpdateLED() { SetLed(Resolves() && GetValue() != 0 ? 1 : 0); }

CUIUserBtnHndlEffBypsFX::CUIUserBtnHndlEffBypsFX(int item)
    : CUIUserBtnHndlPrmSw(kNoPrmId, UserPrmId(7, item / 2)), mItem(item), mLink(static_cast<CPrmListener*>(this))
{
    // The link must be bound before Bind runs, because Bind reads its value to choose the bypass
    // parameter.
    mLink.InitPrm(Scene(kPrmBlockFx, item / 2, 0, 3));
    Bind();
}

// Two items share one effect unit: item 5 is unit 2, second half. The second half has its own
// bypass only while the link value is 0; otherwise both items use element 0. So item 5 binds to
// element 1 when unlinked and to element 0 when linked.
void CUIUserBtnHndlEffBypsFX::Bind()
{
    const int fx = mItem / 2;
    const int half = (mItem & 1) && mLink.GetValue() == 0 ? 1 : 0;
    InitPrm(Scene(kPrmBlockFx, fx, half, 4));
}

void CUIUserBtnHndlEffBypsFX::OnSubChange(CPrmListener* sub)
{
    if (sub != &mLink) return;
    // A link change can move an odd item to another element, so the handler rebinds before it
    // reads the value for the LED.
    Bind();
    UpdateLED();
}

CUIUserBtnHndlMute::CUIUserBtnHndlMute(int kind, int index)
    : CUIUserBtnHndlPrmSw(kNoPrmId), CLCDSubDispDrawSelCh(&mTarget), mMuteLock(&mTarget),
      mMainMuteLock(static_cast<CPrmListener*>(this))
{
    // The target must be selected before InitPrm below, which asks it for the mute parameter. The
    // lock and the sub display also work on mTarget.
    mTarget.SelectQuiet(kind, index);
    mLock = &mMuteLock;
    mName = "MUTE";
    mFormatter = gUIFormatters ? &gUIFormatters->offOn : nullptr;
    InitPrm(mTarget.GetPrmId(index, kChPrmMute, 0));
    // Watched as a member so that a change of the lock refreshes the LED.
    mMainMuteLock.InitPrm(SysPrmId(kSysPrmMainMuteLock));
}

bool CUIUserBtnHndlMute::OnPress()
{
    // A refused toggle ends here, so the sub display is shown only after a write.
    if (!Toggle()) return false;
    Show(GetValue());
    return true;
}

void CUIUserBtnHndlMute::OnSubChange(CPrmListener* sub)
{
    if (sub == &mMainMuteLock) UpdateLED();
}

void CUIUserBtnHndlMute::DrawTitle(CHMIGraphPort& port)
{
    char name[32] = {};
    // Index 0 of the main kind gets a fixed name; other targets supply their own. The title then
    // reads, for example, "MAIN L/R MUTE".
    if (mTarget.GetKind() == kTargetChMain && mTarget.GetIndex() == 0)
        std::snprintf(name, sizeof name, "MAIN L/R");
    else
        mTarget.GetName(name);
    char title[48];
    std::snprintf(title, sizeof title, "%s %s", name, mName);
    port.DrawString(title);
}

// ---- talkback and monitor

namespace {
// Maps a destination number to its talkback parameter: 0..7 are elements 0..7 of parameter 8,
// 8..11 are elements 0..3 of parameter 9, 12 and 13 are elements 0 and 1 of parameter 7, and 14 is
// parameter 10. Destination 9 thus gives element 1 of parameter 9. Other numbers give kNoPrmId,
// which keeps the LED dark.
PrmId TalkbackDestination(int d)
{
    if (d >= 0 && d <= 7) return Scene(kPrmBlockTb, 0, d, 8);
    if (d >= 8 && d <= 11) return Scene(kPrmBlockTb, 0, d - 8, 9);
    switch (d) {
    case 12: return Scene(kPrmBlockTb, 0, 0, 7);
    case 13: return Scene(kPrmBlockTb, 0, 1, 7);
    case 14: return Scene(kPrmBlockTb, 0, 0, 10);
    default: return kNoPrmId;
    }
}
constexpr PrmId kMonitorSource = Scene(kPrmBlockMon, 0, 0, 1);
}  // namespace

CUIUserBtnHndlTbDst::CUIUserBtnHndlTbDst(int destination) { InitPrm(TalkbackDestination(destination)); }

bool CUIUserBtnHndlTbDst::OnPress()
{
    SetValue(GetValue() == 0 ? 1 : 0);
    return true;
}

void CUIUserBtnHndlTbDst::UpdateLED() { SetLed(GetPrmId() != kNoPrmId && GetValue() != 0 ? 1 : 0); }

// Maps the button's level 3 item to a value of the monitor source parameter. Items 0..11 are
// shifted by 7, so item 5 gives 12; items 12..16 have fixed values, and anything else gives -1.
int CUIUserBtnHndlMonSrc::SourceOf(int item)
{
    if (item >= 0 && item <= 11) return item + 7;
    switch (item) {
    case 12: return 0;
    case 13: return 2;
    case 14: return 6;
    case 15: return 3;
    case 16: return 19;
    default: return -1;
    }
}

CUIUserBtnHndlMonSrc::CUIUserBtnHndlMonSrc() { InitPrm(kMonitorSource); }

void CUIUserBtnHndlMonSrc::Init(int button, int level2, int level3)
{
    CUIUserBtnHandler::Init(button, level2, level3);
    mSource = SourceOf(level3);
}

bool CUIUserBtnHndlMonSrc::OnPress()
{
    // The press writes this button's source rather than toggling, so pressing again does not
    // deselect it. Buttons for other sources compare against the same parameter and go dark at
    // their next update.
    SetValue(mSource);
    return true;
}

void CUIUserBtnHndlMonSrc::UpdateLED() { SetLed(GetValue() == mSource ? 1 : 0); }

// ---- channel select, meters, tempo

bool CUIUserBtnHndlChSelect::OnPress()
{
    UpdateLED();
    if (gUISelectedCh) {
        // Level 2 picks the direction: 0 steps to the previous channel, any other value to the
        // next.
        if (mLevel2 == 0)
            gUISelectedCh->SelectPrevious(true);
        else
            gUISelectedCh->SelectNext(true);
    }
    return true;
}

bool CUIUserBtnHndlMeterClr::OnPress()
{
    UpdateLED();
    ClearPeaksAction(gLevelMeterManager, 0);
    return true;
}

namespace {
constexpr int kMeterCycleIn[3] = {0, 6, 7};
constexpr int kMeterCycleOut[3] = {1, 2, 4};
}  // namespace

// Steps through three values: in {0, 6, 7}, 0 gives 6, 6 gives 7 and 7 gives 0. A value outside
// the cycle, such as 3, also restarts at the first. The loop stops before the last entry so that i
// + 1 stays inside the array.
int CUIUserBtnHndlMeterPos::NextInCycle(const int (&cycle)[3], int value)
{
    for (int i = 0; i < 2; ++i)
        if (cycle[i] == value) return cycle[i + 1];
    return cycle[0];
}

bool CUIUserBtnHndlMeterPos::OnPress()
{
    UpdateLED();
    if (gRemoteSysPrmRW)
        gRemoteSysPrmRW->SetChecked(mId, NextInCycle(*mCycle, gRemoteSysPrmRW->Get(mId)), kPrmWriteSet);
    return true;
}

CUIUserBtnHndlMeterPosIn::CUIUserBtnHndlMeterPosIn()
    : CUIUserBtnHndlMeterPos(SysPrmId(kSysPrmMeterChPoint), kMeterCycleIn)
{
}
CUIUserBtnHndlMeterPosOut::CUIUserBtnHndlMeterPosOut()
    : CUIUserBtnHndlMeterPos(SysPrmId(kSysPrmMeterBusPoint), kMeterCycleOut)
{
}

// The tempo task knows the LED only by number and would go on driving it after the handler is
// gone.
CUIUserBtnHndlTapTempo::~CUIUserBtnHndlTapTempo() { TakeLedBack(); }

bool CUIUserBtnHndlTapTempo::OnPress()
{
    UpdateLED();
    if (gTempoTask) gTempoTask->Trigger(0);
    return true;
}

// Removes the LED from the tempo task before switching it off, so that no later beat lights it
// again. It writes to the LED manager directly because SetLed ignores calls while Shift is held,
// which is when UpdateLED calls this. mButton must not change while mLedWithTempo is set, since
// the LED number is worked out from it again here.
void CUIUserBtnHndlTapTempo::TakeLedBack()
{
    if (!mLedWithTempo) return;
    mLedWithTempo = false;
    const int led = kUserBtnFirstLed + mButton;
    if (gTempoTask) gTempoTask->RemoveIndicator(led);
    if (gHMILEDManager) gHMILEDManager->SetLED(led, 0);
}

void CUIUserBtnHndlTapTempo::UpdateLED()
{
    if (mButton < 0 || mButton >= kUserButtons) return;
    if (IsShiftHeld()) {
        TakeLedBack();
        return;
    }
    SetLed(0);
    // The flag keeps the LED from being added twice over repeated updates. Without a tempo task it
    // stays false, so the next update tries again.
    if (!mLedWithTempo && gTempoTask) {
        gTempoTask->AddBeatLed(kUserBtnFirstLed + mButton);
        mLedWithTempo = true;
    }
}

// ---- window buttons

CObjAnchor<CUIUserBtnHndlUniWin>& UserBtnWindowHandlers()
{
    // Built on first use, so the list exists before the first handler adds itself, whatever the
    // order of construction.
    static CObjAnchor<CUIUserBtnHndlUniWin> anchor;
    return anchor;
}

CUIUserBtnHndlUniWin::CUIUserBtnHndlUniWin(CLCDUniStatusWindow* window, int ledValue)
    : CUIWindowStatusListener(window), mWindow(window), mLedValue(ledValue)
{
    UserBtnWindowHandlers().AddTail(this);
}

CUIUserBtnHndlUniWin::~CUIUserBtnHndlUniWin() { UserBtnWindowHandlers().Remove(this); }

// One window's change can alter the LED state of other buttons, so all window handlers are
// refreshed. GetNext takes no position, so the list keeps the cursor itself and UpdateLED must not
// walk this list.
void CUIUserBtnHndlUniWin::OnWindowStatusChanged()
{
    CObjAnchor<CUIUserBtnHndlUniWin>& list = UserBtnWindowHandlers();
    for (CUIUserBtnHndlUniWin* h = list.GetFirst(); h; h = list.GetNext()) h->UpdateLED();
}

// Lit only if the window is both open and active. Derived handlers narrow this further by
// requiring that their own target is selected.
int CUIUserBtnHndlUniWin::GetLedState()
{
    CHMIWindow* w = mWindow ? mWindow->FindOpenWindow() : nullptr;
    return w && w->IsActive() ? mLedValue : 0;
}

bool CUIUserBtnHndlUniWin::OpenWindow()
{
    const bool opened = mWindow && mWindow->Open(nullptr, 0);
    // Called whether or not the window opened; CloseWindow does the same.
    OnWindowToggled();
    return opened;
}

bool CUIUserBtnHndlUniWin::CloseWindow()
{
    const bool closed = mWindow && mWindow->Close();
    OnWindowToggled();
    return closed;
}

// A closed window gets this button's target and opens. An open one closes only if it already
// showed this target and no other button's window was in front; otherwise it is opened again. With
// the FX popup on unit 0, the button for unit 1 switches the popup to unit 1, and a second press
// closes it.
bool CUIUserBtnHndlUniWin::OnPress()
{
    CHMIWindow* open = mWindow ? mWindow->FindOpenWindow() : nullptr;
    if (!open) {
        SelectTarget();
        OpenWindow();
        return true;
    }
    // Windows of other window buttons standing in front of this one close.
    bool closedOther = false;
    CObjAnchor<CUIUserBtnHndlUniWin>& list = UserBtnWindowHandlers();
    for (CUIUserBtnHndlUniWin* h = list.GetFirst(); h; h = list.GetNext()) {
        // Several buttons can share one window, as the FX buttons do, so a handler with the same
        // window is skipped; closing it would close this button's own window.
        if (h == this || !h->mWindow || h->mWindow == mWindow) continue;
        CHMIWindow* other = h->mWindow->FindOpenWindow();
        // A lower window id counts as being in front: with this window at 5, one at 3 is asked to
        // close and one at 8 is left alone.
        if (other && other->GetWindowId() < open->GetWindowId()) {
            other->RequestClose();
            closedOther = true;
        }
    }
    // Done before the test and not inside it, so the target is selected even if another window was
    // closed.
    const bool changed = SelectTarget();
    if (!closedOther && !changed)
        CloseWindow();
    else
        OpenWindow();
    return true;
}

bool CUIUserBtnHndlUniWin::OnRelease()
{
    UpdateLED();
    return false;
}

namespace {
constexpr int kQuilloPort = 1;
bool QuilloPortSelected() { return gTargetQuilloServer && gTargetQuilloServer->GetPort() == kQuilloPort; }
}  // namespace

CUIUserBtnHndlQuilloMgr::CUIUserBtnHndlQuilloMgr() : CUIUserBtnHndlUniWin(&QuilloManagerWindow(), 1) {}

int CUIUserBtnHndlQuilloMgr::GetLedState() { return QuilloPortSelected() ? CUIUserBtnHndlUniWin::GetLedState() : 0; }

// Returns true only if the port had to be switched, which OnPress takes as a reason to keep the
// window open. The port is selected with unit -1.
bool CUIUserBtnHndlQuilloMgr::SelectTarget()
{
    if (!gTargetQuilloServer || QuilloPortSelected()) return false;
    gTargetQuilloServer->SetPortUnit(kQuilloPort, -1);
    return true;
}

CUIUserBtnHndlQuilloSetup::CUIUserBtnHndlQuilloSetup(int position)
    : CUIUserBtnHndlUniWin(&QuilloSetupWindow(), 1), mPosition(position)
{
}

bool CUIUserBtnHndlQuilloSetup::OnPress()
{
    // The unit is looked up by position on each press, so the button follows changes in the unit
    // list.
    if (CTargetQuilloList(kQuilloPort).GetUnit(mPosition) < 0) return true;  // nothing at that position
    return CUIUserBtnHndlUniWin::OnPress();
}

int CUIUserBtnHndlQuilloSetup::GetLedState()
{
    // The LED compares the position in the list, while SelectTarget compares the unit number found
    // at that position.
    const bool selected = QuilloPortSelected() && gTargetQuilloServer->GetListIndex() == mPosition;
    return selected ? CUIUserBtnHndlUniWin::GetLedState() : 0;
}

bool CUIUserBtnHndlQuilloSetup::SelectTarget()
{
    const int unit = CTargetQuilloList(kQuilloPort).GetUnit(mPosition);
    if (!gTargetQuilloServer || unit < 0) return false;
    if (QuilloPortSelected() && gTargetQuilloServer->GetUnit() == unit) return false;
    gTargetQuilloServer->SetPortUnit(kQuilloPort, unit);
    return true;
}

CUIUserBtnHndlEditFX::CUIUserBtnHndlEditFX(int fx) : CUIUserBtnHndlUniWin(&FxEditUniWindow(), 1), mFx(fx) {}

int CUIUserBtnHndlEditFX::GetLedState()
{
    return GetTargetFxServer().GetUnit() == mFx ? CUIUserBtnHndlUniWin::GetLedState() : 0;
}

// The unit alone decides: FX EDIT's strip makes the side of its focused
// button the edited one, which must not keep the popup open.
bool CUIUserBtnHndlEditFX::SelectTarget()
{
    CTargetFxServer& server = GetTargetFxServer();
    // If the unit is already current, Select is not called and the result is false, which lets a
    // second press close the popup.
    return server.GetUnit() != mFx && server.Select(mFx, -1, false);
}

CUIUserBtnHndlEditGEQ::CUIUserBtnHndlEditGEQ(int geq) : CUIUserBtnHndlUniWin(&GeqEditWindow(), 1), mGeq(geq) {}

int CUIUserBtnHndlEditGEQ::GetLedState()
{
    return GetTargetGeqServer().GetUnit() == mGeq ? CUIUserBtnHndlUniWin::GetLedState() : 0;
}

// OnPress reads the result as "the target changed", so Select's return value decides whether an
// open window closes.
bool CUIUserBtnHndlEditGEQ::SelectTarget() { return GetTargetGeqServer().Select(mGeq, false); }

CUIUserBtnHndlEditFXGEQ::CUIUserBtnHndlEditFXGEQ(int fx) : CUIUserBtnHndlEditFX(fx)
{
    // Watches the unit's parameter 1, which IsGeq compares with the GEQ algorithm. While it holds
    // another algorithm, the press, the LED and the target selection all do nothing.
    InitPrm(Scene(kPrmBlockFx, fx, 0, 1));
}

bool CUIUserBtnHndlEditFXGEQ::IsGeq()
{
    return GetValue() == kFxAlgoGeq;
}

bool CUIUserBtnHndlEditFXGEQ::OnPress() { return IsGeq() && CUIUserBtnHndlEditFX::OnPress(); }

int CUIUserBtnHndlEditFXGEQ::GetLedState() { return IsGeq() ? CUIUserBtnHndlEditFX::GetLedState() : 0; }

bool CUIUserBtnHndlEditFXGEQ::SelectTarget() { return IsGeq() && CUIUserBtnHndlEditFX::SelectTarget(); }

// ---- channel switches

PrmId PatchedPortPrm(const CTargetCh& channel, int prm, int prmType3)
{
    // Only input channels have a patched port here; every other kind of channel gives kNoPrmId.
    if (channel.GetKind() != kTargetChCh || !gCurSceneRW) return kNoPrmId;
    const int port = gCurSceneRW->Get(Scene(kPrmBlockInPb, channel.GetIndex(), 0, kPbPrmSource));
    SPrmHandle handle;
    const PrmId kindId = Scene(kPrmBlockInBrd, port, 0, kInBrdPrmKind);
    // A negative port means there is nothing to look up. Resolve guards the Get below against a
    // port the store does not have.
    if (port < 0 || !gCurSceneRW->Resolve(kindId, &handle)) return kNoPrmId;
    // The port's kind decides which parameter number applies. The 48 V handler passes 3 and 13, so
    // a port of kind 1 gives parameter 3 and one of kind 3 gives 13. With any other kind the
    // strip's bit in the mask stays clear.
    switch (gCurSceneRW->Get(kindId)) {
    case 1: return Scene(kPrmBlockInBrd, port, 0, prm);
    case 3: return Scene(kPrmBlockInBrd, port, 0, prmType3);
    default: return kNoPrmId;
    }
}

CUIUserBtnHandlerChSw::CUIUserBtnHandlerChSw(const char* title, const char* message, int featureMask, int inputMask,
                                             int outputMask)
    : CLCDSubDispDrawSelChSW(&mTarget, featureMask), CUIPanelLayerListener(gUIPanelLayer),
      mChLock(&mTarget, inputMask, outputMask), mMessage(message)
{
    mName = title;
    // The lock and the display base both hold a pointer to mTarget, so selecting a channel there
    // moves both. It starts on no channel until a select key is pressed.
    mTarget.SelectQuiet(kTargetChNone, 0);
}

CUIUserBtnHandlerChSw::~CUIUserBtnHandlerChSw()
{
    // The slot is cleared only if it still holds this handler, and the select handler is then
    // chosen again, so no pointer to the destroyed object stays behind.
    if (mButton >= 0 && mButton < kSelKeyOverrides && gSelKeyOverrides[mButton] == this) {
        gSelKeyOverrides[mButton] = nullptr;
        SelectCurrentSelHandler();
    }
    if (gCurPanelChSelHandler == this) gCurPanelChSelHandler = nullptr;
}

CTargetCh CUIUserBtnHandlerChSw::StripChannel(int strip)
{
    const CTargetCh* ch = gCurPanelFaderHandler ? gCurPanelFaderHandler->GetAssignedStrip(strip) : nullptr;
    return ch ? *ch : CTargetCh();
}

// Builds one bit per strip whose switch is on: strips 0 and 3 give 1 + 8 = 9. Strips beyond 32 do
// not fit the mask and are left out. The LEDs are redrawn only if the mask changed, and nothing
// happens unless the button is held.
void CUIUserBtnHandlerChSw::RecomputeMask()
{
    if (!mHeld) return;
    uint32_t mask = 0;
    const int strips = gModelConfig ? gModelConfig->GetChannelStripCount() : 0;
    for (int i = 0; i < strips && i < 32; ++i) {
        const CTargetCh ch = StripChannel(i);
        if (ch.IsNone()) continue;
        const PrmId id = GetSwitchPrm(ch);
        if (id != kNoPrmId && gCurSceneRW && gCurSceneRW->Get(id) != 0) mask |= 1u << i;
    }
    if (mask == mStripMask) return;
    mStripMask = mask;
    RefreshLeds(-1);
}

bool CUIUserBtnHandlerChSw::OnPress()
{
    UpdateLED();
    // Must be set before RecomputeMask, which returns at once otherwise. The handler listens to
    // the scene notifier only from here until the release.
    mHeld = true;
    if (gPrmNotifierScene) AttachToAnchor(gPrmNotifierScene);
    mStripMask = 0;
    RecomputeMask();
    if (mButton >= 0 && mButton < kSelKeyOverrides) {
        // Installed after the mask is filled, so the select keys are taken over with current
        // switch states.
        gSelKeyOverrides[mButton] = this;
        SelectCurrentSelHandler();
    }
    return false;
}

bool CUIUserBtnHandlerChSw::OnRelease()
{
    UpdateLED();
    mHeld = false;
    // Another handler may have taken the slot meanwhile; in that case it is left in place.
    if (mButton >= 0 && mButton < kSelKeyOverrides && gSelKeyOverrides[mButton] == this) {
        gSelKeyOverrides[mButton] = nullptr;
        SelectCurrentSelHandler();
    }
    DetachAnchor();
    return false;
}

void CUIUserBtnHandlerChSw::DrawMessage()
{
    CLCDSubDispManager* manager = GetLCDSubDispManager();
    if (manager && mMessage) DrawSubDispSelText(*manager->GetLayer(kSubDispUbChEd), mMessage);
}

void CUIUserBtnHandlerChSw::Activate()
{
    DrawMessage();
    RefreshLeds(-1);
}

void CUIUserBtnHandlerChSw::Deactivate()
{
    if (CLCDSubDispManager* manager = GetLCDSubDispManager()) manager->GetLayer(kSubDispUbChEd)->SetMode(0);
}

void CUIUserBtnHandlerChSw::UpdateLed(int strip)
{
    // The limit of 32 keeps the shift below within the width of the mask. Only the current select
    // handler may write these LEDs.
    if (!IsCurrent() || !gPanelReplicaView || strip < 0 || strip >= 32) return;
    gPanelReplicaView->SetChSelLED(strip, (mStripMask >> strip) & 1 ? 2 : 0);
}

// A negative strip refreshes all of them.
void CUIUserBtnHandlerChSw::RefreshLeds(int strip)
{
    if (!IsCurrent()) return;
    if (strip >= 0) {
        UpdateLed(strip);
        return;
    }
    const int strips = gModelConfig ? gModelConfig->GetChannelStripCount() : 0;
    for (int i = 0; i < strips; ++i) UpdateLed(i);
}

void CUIUserBtnHandlerChSw::OnPress(int strip)
{
    const CTargetCh ch = StripChannel(strip);
    if (ch.IsNone()) {
        // An empty strip clears the target, so that the lock and the display do not stay on the
        // channel pressed before.
        mTarget.SelectQuiet(kTargetChNone, 0);
        return;
    }
    // Must come before the lock test, because mChLock judges the channel held in mTarget.
    mTarget.SelectQuiet(ch.GetKind(), ch.GetIndex());
    if (CUICtrlLock::CheckLocked(mChLock)) return;
    SwitchTarget();
}

void CUIUserBtnHandlerChSw::SwitchTarget()
{
    SPrmRef ref;
    ref.mId = GetSwitchPrm(mTarget);
    Toggle(ref, nullptr);
}

PrmId CUIUserBtnHndlChP48V::GetSwitchPrm(const CTargetCh& channel) { return PatchedPortPrm(channel, 3, 13); }
PrmId CUIUserBtnHndlChPadSw::GetSwitchPrm(const CTargetCh& channel) { return PatchedPortPrm(channel, 2, 12); }

CUIUserBtnHndlChPhase::CUIUserBtnHndlChPhase() : CUIUserBtnHandlerChSw("POLARITY", "POLARITY SW", 0, 1, 255)
{
    if (gUIFormatters) mFormatter = &gUIFormatters->normalInvert;
}

PrmId CUIUserBtnHndlChPhase::GetSwitchPrm(const CTargetCh& channel)
{
    return channel.IsNone() ? kNoPrmId : channel.GetPrmId(channel.GetIndex(), 4, 0);
}

PrmId CUIUserBtnHndlChGateSw::GetSwitchPrm(const CTargetCh& channel)
{
    return channel.IsNone() ? kNoPrmId : channel.GetPrmId(channel.GetIndex(), kChPrmGateSw, 0);
}

PrmId CUIUserBtnHndlChCompSw::GetSwitchPrm(const CTargetCh& channel)
{
    if (channel.IsNone()) return kNoPrmId;
    // Output channels use parameter 61 in place of the compressor switch.
    return channel.GetPrmId(channel.GetIndex(), channel.IsOutputCh() ? 61 : kChPrmCompSw, 0);
}

void CUIUserBtnHndlChCompSw::SwitchTarget()
{
    const bool output = mTarget.IsOutputCh();
    // Title and feature mask depend on the channel just pressed, so they are set before the base
    // class toggles the switch.
    mName = output ? "LIMITER" : "COMP";
    mFeatureMask = output ? 512 : 64;
    CUIUserBtnHandlerChSw::SwitchTarget();
}

CUIUserBtnHndlChUnity::CUIUserBtnHndlChUnity() : CUIUserBtnHandlerChSw("FADER", "SET UNITY", 0, 7, 2)
{
    mSuffix = nullptr;
    if (gUIFormatters) mFormatter = &gUIFormatters->level;
}

// Replaces the mask display: the LED shows whether the strip's fader stands at its home position.
// A negative home, an empty strip or a missing fader leaves it dark.
void CUIUserBtnHndlChUnity::UpdateLed(int strip)
{
    if (!IsCurrent() || !gPanelReplicaView || strip < 0) return;
    CUIPanelChFader* fader = gCurPanelFaderHandler ? gCurPanelFaderHandler->GetFader(strip) : nullptr;
    const bool unity = !StripChannel(strip).IsNone() && fader && fader->GetHome() >= 0 &&
                       fader->GetPosition() == fader->GetHome();
    gPanelReplicaView->SetChSelLED(strip, unity ? 1 : 0);
}

void CUIUserBtnHndlChUnity::OnPress(int strip)
{
    const CTargetCh ch = StripChannel(strip);
    if (ch.IsNone()) return;
    mTarget.SelectQuiet(ch.GetKind(), ch.GetIndex());
    if (CUICtrlLock::CheckLocked(mChLock)) return;
    if (CUIPanelChFader* fader = gCurPanelFaderHandler ? gCurPanelFaderHandler->GetFader(strip) : nullptr)
        fader->MoveToHome();
    // The LED depends on the fader position and not on the mask, so it is refreshed here after the
    // move.
    RefreshLeds(strip);
}
