/*
 * Maps the current layer onto the panel strips and serves as their handler for SEL, solo, mute,
 * faders and meters. A layer key runs through the lock tests in SelectLayer to RequestLayer, which
 * only notes the wish; OnPeriodical then makes the switch, gives the strips their targets,
 * restores the selection, reassigns the faders and tells the listeners. A strip that gets a new
 * target rebinds its solo and mute listeners and refreshes its lamps, while its fader is bound
 * anew whenever GetFader is asked for it.
 */
#include "console/panel/UIPanelLayer.h"

#include <cstdio>
#include <cstring>

#include "console/widgets/values/UIValueFormatters.h"
#include "console/params/id/PrmNames.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UISelectedCh.h"

CUIPanelLayer* gUIPanelLayer = nullptr;

namespace {

// Channel parameters of a strip: (prm, sub).
constexpr int kPrmSolo = 7, kPrmMute = 6, kPrmFader = 8;
constexpr int kPrmAuxSend = 72, kPrmMtxSend = 86;

bool UserSettingOn(int group)
{
    // Without a user parameter store each setting counts as off.
    return gLocalUsrPrmRW && SPrmRef(UserPrmId(group)).Get(gLocalUsrPrmRW) != 0;
}

bool SendsOnFader() { return gUISelectedAux && gUISelectedAux->IsSendsOnFader(); }

CTargetCh Copy(const CTargetCh& t) { return CTargetCh(t.GetKind(), t.GetIndex()); }

// The result refers to the live selection and changes with it; use Copy to keep a value across a
// selection.
const CTargetCh& Selected()
{
    static const CTargetCh none;
    return gSelTargetCh ? static_cast<const CTargetCh&>(*gSelTargetCh) : none;
}

// Select with the stored pair normalised as a strip keeps it.
bool SelectOnStrip(CUIPanelChStrip& strip, const CTargetCh& target)
{
    return target.IsNone() ? strip.Select(kTargetChNone, 0) : strip.Select(target.GetKind(), target.GetIndex());
}

}  // namespace

// ---- solo and mute listeners

void CUIPrmListenerChSolo::OnChange()
{
    CPrmListener::OnChange();
    if (gCurPanelChSoloHandler && mStrip >= 0) gCurPanelChSoloHandler->UpdateLed(mStrip);
}

void CUIPrmListenerChMute::OnChange()
{
    CPrmListener::OnChange();
    if (gCurPanelChMuteHandler && mStrip >= 0) gCurPanelChMuteHandler->UpdateLed(mStrip);
}

// ---- the strip fader

CUIPanelChStripFader::CUIPanelChStripFader(CUIPanelChStrip* strip)
    : CLCDSubDispDrawSelCh(strip), mStripObject(strip)
{
    mLock.SetTarget(strip);
    Reset();
}

// Restores the title and stepper defaults. BindStripFader overwrites the title for a send, so
// without this a strip going back to its own level would keep the AUX or MTX title.
void CUIPanelChStripFader::Reset()
{
    SetStepper(gUICtrl ? &gUICtrl->level8 : nullptr);
    mHome = kHomePosition;
    mName = "FADER";
    mSuffix = nullptr;
    mFormatter = gUIFormatters ? &gUIFormatters->level : nullptr;
    mBusNumber = -1;
}

void CUIPanelChStripFader::Bind(int prm, int sub, int inputMask, int outputMask)
{
    mLock = CUICtrlLockTargetCh(mStripObject, inputMask, outputMask);
    // The parameter is worked out from the strip's target at this moment, so a strip with a new
    // target needs a new Bind.
    const SPrmRef ref = mStripObject->GetPrmRef(prm, sub);
    mListener.InitPrm(ref.mId, ref.mOffset);
    mListener.RefreshCache();
    mBound = true;
}

void CUIPanelChStripFader::Unbind()
{
    mListener.ClearPrm();
    // An unbound fader makes GetFader hand out the strip's zero fader instead.
    mBound = false;
}

void CUIPanelChStripFader::OnMoved(int value) { Show(value); }

void CUIPanelChStripFader::OnTouch(bool touched)
{
    if (!touched) {
        CUIPanelChFader::OnTouch(false);
        return;
    }
    // With touch select on, the touch goes to the current fader handler, which in this layer
    // selects the strip's channel; otherwise the touch just shows the value.
    if (gUISelectedCh && gUISelectedCh->IsTouchSelect() && gCurPanelFaderHandler)
        gCurPanelFaderHandler->OnFaderTouched(this);
    else
        Show(mListener.GetValue());
}

void CUIPanelChStripFader::DrawTitle(CHMIGraphPort& port)
{
    char text[16] = "";
    if (mStripObject->GetKind() == kTargetChMain)
        std::snprintf(text, sizeof text, "%s", GetTargetChKindName(kTargetChMain));
    else
        mStripObject->GetLongName(text);
    port.DrawString(text);
    port.DrawString(" ");
    if (mName) port.DrawString(mName);
    // Bus numbers count from 0 but print from 1: bus 2 with name AUX and suffix SEND reads "AUX3
    // SEND".
    if (mBusNumber >= 0) {
        std::snprintf(text, sizeof text, "%d", mBusNumber + 1);
        port.DrawString(text);
    }
    if (mSuffix) {
        port.DrawString(" ");
        port.DrawString(mSuffix);
    }
}

// Asks the current fader handler for the fader again, so that the strip is bound anew and not
// merely redrawn.
void CUIPanelChStripFader::OnSubChanged() { AssignPanelFader(GetStrip()); }

// ---- strips

CUIPanelChStrip::CUIPanelChStrip() : mFader(this)
{
    mSolo.mLock.SetTarget(this);
    mMute.mLock.SetTarget(this);
    SelectQuiet(kTargetChNone, 0);
}

CUIPanelChStrip::~CUIPanelChStrip() = default;

bool CUIPanelChStrip::Normalize(int& kind, int& index) const
{
    // A kind outside the strip's range becomes (none, 0). The result is true only when the pair
    // was exactly that before, so a caller can tell that its input was altered.
    if (kind < 0 || kind >= GetKindCount()) {
        const bool exact = kind == kTargetChNone && index == 0;
        kind = kTargetChNone;
        index = 0;
        return exact;
    }
    return CTargetChServer::Normalize(kind, index);
}

void CUIPanelChStrip::SetStripIndex(int strip)
{
    mStrip = strip;
    mSolo.mStrip = strip;
    mMute.mStrip = strip;
    mFader.SetStrip(strip);
}

void CUIPanelChStrip::OnTargetChanged()
{
    // The old parameters go first, so a strip left without a channel keeps none of them. The new
    // ones follow once the base class has handled the change, and meters, lamps and pane come last
    // because they must find the new target in place.
    mSolo.ClearPrm();
    mMute.ClearPrm();
    CTargetChServer::OnTargetChanged();
    if (HasChannel()) {
        // A DCA strip takes its solo and mute from parameters of its own instead of the channel
        // ones.
        const bool dca = GetKind() == kTargetChDca;
        const SPrmRef solo = GetPrmRef(dca ? kDcaPrmSolo : kPrmSolo, 0);
        const SPrmRef mute = GetPrmRef(dca ? kGrpPrmMute : kPrmMute, 0);
        mSolo.InitPrm(solo.mId, solo.mOffset);
        mMute.InitPrm(mute.mId, mute.mOffset);
    }
    mSolo.RefreshCache();
    mMute.RefreshCache();
    RefreshPanelMeters(mStrip);
    // Goes through the current handler, since a popup may have taken over the SEL lamps.
    if (gCurPanelChSelHandler) gCurPanelChSelHandler->UpdateLed(mStrip);
    if (gUIPanelLayer) {
        gUIPanelLayer->UpdateSoloLed(mStrip);
        gUIPanelLayer->UpdateMuteLed(mStrip);
    }
    if (gPanelReplicaView) gPanelReplicaView->UpdateStripPane(mStrip);
}

bool CUIPanelChStrip::IsSelected() const { return Matches(Selected()); }

bool CUIPanelChStrip::Matches(const CTargetCh& target) const
{
    // An empty strip can match an empty target, which is why the lamp code tests HasChannel as
    // well.
    return target.GetKind() == GetKind() && target.GetIndex() == GetIndex();
}

bool CUIPanelChStrip::SelectIn(const CTargetCh& target, bool mark)
{
    if (target.IsNone()) return false;
    // The mark request only has an effect on this path; the fallback below selects without it.
    if (gUISelectedCh) return gUISelectedCh->SelectWithDisplay(target.GetKind(), target.GetIndex(), mark);
    return gSelTargetCh && gSelTargetCh->Select(target.GetKind(), target.GetIndex());
}

void CUIPanelChStrip::SelectChannel(bool mark) { SelectIn(GetSelectTarget(), mark); }

bool CUIPanelChStrip::SelectFromTarget(const CTargetCh& target)
{
    // The remembered channel wins while the strip still stands for it; otherwise the strip's
    // present channel is selected. False means that the strip had nothing to select.
    if (Matches(target)) {
        SelectIn(target, false);
        return true;
    }
    if (!HasChannel()) return false;
    SelectIn(*this, false);
    return true;
}

CTargetCh CUIPanelChStrip::GetSelectTarget()
{
    bool exact = false;
    return ConvertTarget(Selected(), exact);
}

CTargetCh CUIPanelChStrip::ConvertTarget(const CTargetCh& target, bool& exact)
{
    // The target only decides the flag here; an ordinary strip answers with its own channel
    // whatever is selected.
    exact = Matches(target);
    return Copy(*this);
}

void CUIPanelChStrip::ToggleSolo()
{
    const int was = mSolo.GetValue();
    mSolo.SetValue(was == 0 ? 1 : 0);
    // Uses the value read before the write, so that switching solo on can pull the selection to
    // this strip but switching it off cannot.
    if (was == 0 && !IsSelected() && UserSettingOn(kUserPrmSelectWithSolo)) SelectChannel(true);
}

void CUIPanelChStrip::ToggleMute()
{
    if (CUICtrlLock::CheckLocked(mMute.mLock)) return;
    mMute.SetValue(mMute.GetValue() == 0 ? 1 : 0);
}

// ---- the main strip

bool CUIPanelChStripMain::IsSelected() const
{
    if (SendsOnFader()) return CUIPanelChStrip::Matches(Selected());
    // Only the kind is compared, so either main channel lights the strip. Matches is wider: it
    // also accepts kTargetChMainC while the strip stands on kTargetChMain.
    return Selected().GetKind() == GetKind();
}

bool CUIPanelChStripMain::Matches(const CTargetCh& target) const
{
    if (SendsOnFader()) return CUIPanelChStrip::Matches(target);
    return target.GetKind() == kTargetChMain || target.GetKind() == kTargetChMainC;
}

CTargetCh CUIPanelChStripMain::GetSelectTarget()
{
    CTargetCh target = CUIPanelChStrip::GetSelectTarget();
    if (target.GetKind() == kTargetChMainC && target.GetIndex() == 0) mMainCShown = true;
    return target;
}

CTargetCh CUIPanelChStripMain::ConvertTarget(const CTargetCh& target, bool& exact)
{
    exact = false;
    if (gUISelectedAux && gUISelectedAux->IsMainFaderSofMaster()) return Copy(gUISelectedAux->GetBus());
    // Repeated presses alternate: main 0 selected gives main 1, and anything else, main 1
    // included, gives main 0. As sends-on-fader master the strip answers with the bus instead.
    if (target.GetKind() == kTargetChMain && target.GetIndex() == 0) return CTargetCh(kTargetChMain, 1);
    return CTargetCh(kTargetChMain, 0);
}

bool CUIPanelChStripMain::SelectFromTarget(const CTargetCh& target)
{
    if (Matches(target)) {
        SelectIn(target, false);
        if (target.GetKind() == kTargetChMainC) {
            // The flag lets later Assign calls keep the strip on kTargetChMainC; with it clear
            // they would put the strip back on the main channel.
            mMainCShown = true;
            Select(kTargetChMainC, 0);
        }
        return true;
    }
    if (!HasChannel()) return false;
    SelectIn(*this, false);
    return true;
}

void CUIPanelChStripMain::Assign()
{
    // The cases are in order of precedence: the sends-on-fader master bus, then kTargetChMainC
    // while it is both selected and flagged, then main 0. The last case clears the flag, so
    // selecting kTargetChMainC later does not by itself move the strip there.
    if (gUISelectedAux && gUISelectedAux->IsMainFaderSofMaster()) {
        SelectOnStrip(*this, gUISelectedAux->GetBus());
        return;
    }
    if (Selected().GetKind() == kTargetChMainC && mMainCShown) {
        Select(kTargetChMainC, 0);
        return;
    }
    mMainCShown = false;
    Select(kTargetChMain, 0);
}

// ---- the user's layer assignments

bool CPrmListenerUserFader::RefreshCache()
{
    // Reads all elements even after a difference is found, so that mValues is complete when the
    // function returns. Without a parameter store the values become 0.
    bool changed = false;
    for (int i = 0; i < kElements; ++i) {
        const PrmId id = i < CModelConfig::kUserStripSlots ? UserPrmId(kUserPrmStripSlots, i) : UserPrmId(kUserPrmAuxLayerMtx);
        const int value = GetPrmRW() ? SPrmRef(id).Get(GetPrmRW()) : 0;
        changed |= value != mValues[i];
        mValues[i] = value;
    }
    return changed;
}

void CPrmListenerUserFader::OnChange()
{
    CPrmListenerUser::OnChange();
    if (gUIPanelLayer) gUIPanelLayer->OnUserChanged();
}

// ---- layer listeners

CUIPanelLayerListener::CUIPanelLayerListener(CUIPanelLayer* layer) : mLayer(layer)
{
    if (mLayer) mLayer->GetListeners().AddTail(this);
}

CUIPanelLayerListener::~CUIPanelLayerListener()
{
    // The layer must outlive its listeners, because each goes back to the layer's list to leave
    // it.
    if (mLayer) mLayer->GetListeners().Remove(this);
}

// ---- the layer

CUIPanelLayer::CUIPanelLayer() : CTargetChListener(gSelTargetCh), CUICenterBusListener(true), CHMIPeriodical(false)
{
    for (int i = 0; i < kStrips; ++i) mStrips[i].SetStripIndex(i);
    mMain.SetStripIndex(ModelConfig().GetMainStripIndex());
    SetPeriod(1);
    // Set before the user listener is attached below, because its OnChange reaches the layer
    // through this pointer.
    gUIPanelLayer = this;
    mStripHandlerHook.emplace(gPanelLayerStripHandler, this);
    mLayerStateHook.emplace(gModelLayerState, this);
    mUserFader.InitPrm(UserPrmId(kUserPrmStripSlots));
    mUserFader.AttachToAnchor(gPrmNotifierUser);
    mUserFader.RefreshCache();
}

CUIPanelLayer::~CUIPanelLayer()
{
    // Detached first, so that no user change arrives while the layer is being taken down; the
    // hooks then go in the reverse order of their installation.
    mUserFader.DetachAnchor();
    if (gUIPanelLayer == this) gUIPanelLayer = nullptr;
    mLayerStateHook.reset();
    mStripHandlerHook.reset();
}

int CUIPanelLayer::CheckLayer(int layer) const
{
    const CModelConfig& model = ModelConfig();
    CUICtrlLockUserLayer lock;
    const bool user = model.IsUserLayer(layer);
    // The search for a substitute only runs when the change crosses between user and normal layers
    // and the wanted one is locked. Within the same type the layer comes back even if locked, and
    // SelectLayer tests it afterwards.
    if (user == model.IsUserLayer(mCurrent) || !lock.IsLockedForLayer(layer)) return layer;
    // Takes the first unlocked layer of the wanted type: if user layer 4 is locked and user layer
    // 5 is not, a change from a normal layer to 4 ends on 5.
    for (int l = 0; l < model.GetLayerCount(); ++l)
        if (model.IsUserLayer(l) == user && !lock.IsLockedForLayer(l)) return l;
    return -1;
}

bool CUIPanelLayer::SelectLayer(int layer, int value)
{
    CUICtrlLockUserLayer lock;
    const int allowed = CheckLayer(layer);
    if (allowed < 0) {
        lock.ShowLocked();
        return false;
    }
    // Catches a locked layer of the current type, which CheckLayer above lets through.
    if (lock.CheckLayer(allowed)) return false;
    return RequestLayer(allowed, value);
}

bool CUIPanelLayer::RequestLayer(int layer, int value)
{
    // Compared with the pending request and not with mCurrent, so a key pressed back in time
    // cancels the switch: on layer 0, requests for 3 and then 0 leave OnPeriodical with nothing to
    // do. A repeated request is dropped along with its value.
    if (layer == mRequested) return false;
    mRequested = layer;
    mRequestValue = value;
    Register();
    SetPeriodAndRestart(1);
    return true;
}

void CUIPanelLayer::ResetLayer()
{
    // Goes straight to RequestLayer, without the lock tests of SelectLayer.
    RequestLayer(0, 0);
    mUserFader.RefreshCache();
}

bool CUIPanelLayer::AssignStripTargets()
{
    bool changed = false;
    const CModelConfig& model = ModelConfig();
    const int strips = model.GetChannelStripCount();
    // Uses |= so that each strip gets its target even after one has changed; a short-circuiting ||
    // would stop there. The result does not cover the main strip.
    for (int s = 0; s < strips && s < kStrips; ++s) changed |= SelectOnStrip(mStrips[s], model.GetStripTarget(mCurrent, s));
    AssignMainStrip();
    return changed;
}

void CUIPanelLayer::AssignMainStrip() { mMain.Assign(); }

void CUIPanelLayer::OnPeriodical()
{
    // Runs once per request; RequestLayer registers and starts the timer again.
    Stop();
    Unregister();
    // Taken and cleared before the listeners run, so that a request made from one of them keeps
    // its own value.
    const int value = mRequestValue;
    mRequestValue = 0;
    if (mRequested == mCurrent) return;

    // While the strips change targets their faders are still bound to the old layer's parameters,
    // so nothing may be sent to the on-screen faders yet.
    SuspendPanelFaderUpdates(true);
    const CModelConfig& model = ModelConfig();
    const int strips = model.GetChannelStripCount();
    if (mCurrent >= 0 && mCurrent < kLayerMemories) {
        // The selection is remembered for the layer being left, so this has to happen before
        // mCurrent and the strip targets change. Clearing the entry first drops an older memory
        // when no strip is selected now.
        SMemory& memory = mMemory[mCurrent];
        memory = SMemory{};
        for (int s = 0; s < strips && s < kStrips; ++s)
            if (mStrips[s].HasChannel() && mStrips[s].IsSelected()) {
                memory.strip = s;
                memory.channel = Copy(Selected());
                break;
            }
    }
    mCurrent = mRequested;
    (model.IsUserLayer(mCurrent) ? mLastUser : mLastNormal) = model.GetLayerIndexInType(mCurrent);
    AssignStripTargets();
    // Needs the new strip targets in place, because SelectFromTarget checks the remembered channel
    // against what the strip shows now.
    if (UserSettingOn(kUserPrmSelectWithLayer) && mCurrent >= 0 && mCurrent < kLayerMemories) {
        const SMemory& memory = mMemory[mCurrent];
        CUIPanelChStrip* strip = GetStrip(memory.strip);
        if (strip && strip->HasChannel()) strip->SelectFromTarget(memory.channel);
    }
    // Has to be lifted before the faders are assigned, or their positions would not be sent.
    SuspendPanelFaderUpdates(false);
    AssignAllPanelFaders();
    if (gCurPanelFaderHandler) gCurPanelFaderHandler->RefreshLayerLeds();
    ShowFaderHandlerFrameMode();
    for (CUIPanelLayerListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnLayerChanged();
    NotifyModelLayerWatchers();
    RefreshReplica();
    // A second round, with the request's value, for listeners that need the watchers and the
    // replica to be up to date already.
    for (CUIPanelLayerListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext()) l->OnLayerChangedWith(value);
}

void CUIPanelLayer::RefreshReplica()
{
    if (gPanelReplicaView) gPanelReplicaView->UpdateLayerPanes();
}

CUIPanelChStrip* CUIPanelLayer::GetStrip(int strip)
{
    const CModelConfig& model = ModelConfig();
    // The main strip lives outside mStrips, so its index is tested before the range check can
    // reject it.
    if (strip == model.GetMainStripIndex()) return &mMain;
    if (strip < 0 || strip >= model.GetStripCount() || strip >= kStrips) return nullptr;
    return &mStrips[strip];
}

CTargetCh CUIPanelLayer::GetStripTarget(int strip)
{
    CUIPanelChStrip* s = GetStrip(strip);
    return s && s->HasChannel() ? Copy(*s) : CTargetCh();
}

void CUIPanelLayer::BindStripFader(CUIPanelChStrip& strip)
{
    CUIPanelChStripFader& fader = strip.GetFader();
    // Starting from an unbound fader means that each early return and unhandled kind below leaves
    // the strip to its zero fader.
    fader.Reset();
    fader.Unbind();
    if (!strip.HasChannel()) return;
    const int kind = strip.GetKind();
    const int mask = strip.GetBusSendMask();
    const int bus = gUISelectedAux ? gUISelectedAux->GetSofBusIndex() : -1;
    const int busKind = gUISelectedAux ? gUISelectedAux->GetBus().GetKind() : kTargetChNone;
    if (bus >= 0 && kind != kTargetChMute) {
        // A linked pair shares the even bus's send: bus 5 uses send 4, while the title still shows
        // the selected bus as 6.
        const int send = gUISelectedAux->IsLinked() ? bus & ~1 : bus;
        // Bit 1 of the strip's mask admits AUX sends and bit 2 MTX sends. A strip without the
        // needed bit falls through to its own level.
        if (busKind == kTargetChAux && bus <= 7 && (mask & (1 << 1))) {
            fader.mName = "AUX";
            fader.mSuffix = "SEND";
            fader.mBusNumber = bus;
            fader.Bind(kPrmAuxSend, send, 10, 8);
            return;
        }
        if (busKind == kTargetChMtx && bus <= 3 && (mask & (1 << 2))) {
            fader.mName = "MTX";
            fader.mSuffix = "SEND";
            fader.mBusNumber = bus;
            fader.Bind(kPrmMtxSend, send, 10, 8);
            return;
        }
    }
    switch (kind) {
    case kTargetChCh:
    case kTargetChAux:
    case kTargetChMain:
    case kTargetChMtx:
    case kTargetChMainC: fader.Bind(kPrmFader, 0, 7, 2); break;
    case kTargetChDca: fader.Bind(kDcaPrmLevel, 0, 7, 2); break;
    default: break;
    }
}

CUIPanelChFader* CUIPanelLayer::GetFader(int strip)
{
    CUIPanelChStrip* s = GetStrip(strip);
    // The main strip is left out here and gets the zero fader; its real fader comes from
    // GetLayerMainFader.
    if (s && s != &mMain) {
        BindStripFader(*s);
        if (s->GetFader().IsBound()) return &s->GetFader();
    }
    return GetPanelZeroFader(strip);
}

CUIPanelChFader* CUIPanelLayer::GetLayerMainFader()
{
    CUIPanelChStripFader& fader = mMain.GetFader();
    fader.Reset();
    fader.Unbind();
    // No send case is needed: as sends-on-fader master the main strip already has the bus as its
    // target, so this is the bus's own level.
    if (mMain.HasChannel()) fader.Bind(kPrmFader, 0, 7, 2);
    return &fader;
}

int CUIPanelLayer::GetLayerMainMeterSource(int i)
{
    const int source = mMain.HasChannel() ? GetPanelMeterNumber(mMain.GetKind(), mMain.GetIndex()) : -1;
    // A missing source stays -1 instead of being offset; otherwise i = 1 would turn it into source
    // 0.
    return source < 0 ? -1 : source + i;
}

const CTargetCh* CUIPanelLayer::GetAssignedStrip(int strip)
{
    CUIPanelChStrip* s = GetStrip(strip);
    // Points at the strip itself, so its content changes with the layer; GetStripTarget gives a
    // copy.
    return s && s->HasChannel() ? s : nullptr;
}

void CUIPanelLayer::UpdateSelLed(int strip)
{
    CUIPanelChStrip* s = GetStrip(strip);
    if (gPanelReplicaView) gPanelReplicaView->SetChSelLED(strip, s && s->HasChannel() && s->IsSelected() ? 1 : 0);
}

void CUIPanelLayer::OnSelPress(int strip)
{
    CUIPanelChStrip* s = GetStrip(strip);
    if (!s || !s->HasChannel()) return;
    // A DCA is never selected by its key: the press opens its group screen if the user setting
    // asks for it, and otherwise does nothing.
    if (s->GetKind() == kTargetChDca) {
        if (UserSettingOn(kUserPrmDcaSelectOpens) && gOpenDcaGroupScreen) gOpenDcaGroupScreen(s->GetIndex());
        return;
    }
    s->SelectChannel(true);
}

void CUIPanelLayer::RefreshLeds(int strip)
{
    if (strip >= 0) {
        UpdateSelLed(strip);
        return;
    }
    const int strips = ModelConfig().GetStripCount();
    for (int s = 0; s < strips; ++s) UpdateSelLed(s);
}

void CUIPanelLayer::UpdateSoloLed(int strip)
{
    // OnTargetChanged calls this whichever handler is current, so the test keeps the layer from
    // overwriting lamps that another solo handler has taken over.
    if (gCurPanelChSoloHandler != static_cast<CUIPanelChSoloHandler*>(this)) return;
    CUIPanelChStrip* s = GetStrip(strip);
    if (gPanelReplicaView) gPanelReplicaView->SetChSoloLED(strip, s && s->HasChannel() && s->IsSoloOn() ? 1 : 0);
}

void CUIPanelLayer::UpdateMuteLed(int strip)
{
    if (gCurPanelChMuteHandler != static_cast<CUIPanelChMuteHandler*>(this)) return;
    CUIPanelChStrip* s = GetStrip(strip);
    if (gPanelReplicaView) gPanelReplicaView->SetChMuteLED(strip, s && s->HasChannel() && s->IsMuteOn() ? 1 : 0);
}

void CUIPanelLayer::OnSoloPress(int strip)
{
    CUIPanelChStrip* s = GetStrip(strip);
    if (s && s->HasChannel()) s->ToggleSolo();
}

void CUIPanelLayer::OnMutePress(int strip)
{
    CUIPanelChStrip* s = GetStrip(strip);
    if (s && s->HasChannel()) s->ToggleMute();
}

void CUIPanelLayer::OnFaderTouched(CUIPanelChFader* fader)
{
    if (!fader) return;
    if (CUIPanelChStrip* s = GetStrip(fader->GetStrip()); s && s->HasChannel()) s->SelectChannel(true);
}

bool CUIPanelLayer::OnLayerKey(int code)
{
    const int layer = ModelConfig().GetLayerForKey(code);
    if (layer < 0) return false;
    // The result is ignored: a layer key counts as handled even when a lock refuses it.
    SelectLayer(layer, 0);
    return true;
}

void CUIPanelLayer::RefreshLayerLeds() { ModelConfig().RefreshLayerLeds(mCurrent); }

int CUIPanelLayer::GetFrameMode() { return ModelConfig().GetFrameMode(mCurrent); }

void CUIPanelLayer::GetGroupTitle(int group, char* text, size_t size)
{
    ModelConfig().GetGroupTitle(mCurrent, group, text, size);
}

int CUIPanelLayer::GetMeterSource(int strip)
{
    CUIPanelChStrip* s = GetStrip(strip);
    return s && s->HasChannel() ? GetPanelMeterNumber(s->GetKind(), s->GetIndex()) : -1;
}

void CUIPanelLayer::OnTargetChChanged()
{
    // The selection decides whether the main strip may stay on kTargetChMainC, so the strip is
    // settled before the lamps compare against it.
    AssignMainStrip();
    if (gCurPanelChSelHandler) gCurPanelChSelHandler->RefreshLeds(-1);
}

void CUIPanelLayer::OnSelAuxChanged()
{
    AssignMainStrip();
    // Not conditional on a changed strip: another bus changes what the faders drive while the
    // strip targets stay the same.
    AssignAllPanelFaders();
}

void CUIPanelLayer::OnCenterBusChanged()
{
    if (AssignStripTargets()) AssignAllPanelFaders();
}

void CUIPanelLayer::OnUserChanged()
{
    if (AssignStripTargets()) AssignAllPanelFaders();
    RefreshReplica();
}

void CreateUIPanelLayer()
{
    // The constructor stores the pointer in gUIPanelLayer and the destructor clears it, so a
    // second call creates nothing.
    if (!gUIPanelLayer) new CUIPanelLayer;
}

void DestroyUIPanelLayer() { delete gUIPanelLayer; }

constinit Hook<OpenDcaGroupScreenProc> gOpenDcaGroupScreen;
