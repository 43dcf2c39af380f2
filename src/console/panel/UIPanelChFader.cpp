/*
 * Connects the strips of the panel to the faders and meters that the current handlers supply. A
 * table holds one fader per strip: moves, homes and touches from the panel go to the entry, and
 * positions go back to the replica through UpdatePanelFader. Assigning a strip replaces its entry
 * and then shows the new position, unless updates are suspended. Faders bound to a parameter
 * convert between panel positions and parameter values through a stepper, and the meters are
 * listeners that get a new source whenever they are refreshed.
 */
#include "console/panel/UIPanelChFader.h"

#include <memory>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/pane/HMIGeometryOps.h"
#include "console/panel/UIPanelLayer.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/UIPanelHandlers.h"

constinit Hook<CPanelReplicaView*> gPanelReplicaView;

namespace {

// The entries do not own their faders; a fader takes itself out when it is destroyed.
CUIPanelChFader* gPanelFaders[kPanelFaderCount] = {};
bool gUpdatesSuspended = false;

constexpr CHMIRange kPositions{0, 255};

// The zero faders are made on first use, and again when the periodic
// service they were made for has gone.
std::unique_ptr<CUIPanelChFaderZero> gZeroFaders[kPanelFaderCount];

}  // namespace

// ---- the table

CUIPanelChFader::~CUIPanelChFader()
{
    // The whole table is searched, since the same fader may stand at more than one strip. An entry
    // left behind would be used by the next update of its strip.
    for (CUIPanelChFader*& entry : gPanelFaders)
        if (entry == this) entry = nullptr;
}

void CUIPanelChFader::MoveToHome()
{
    // A negative home means the fader has none.
    if (mHome < 0) return;
    // The home position is applied like a move made on the panel, and the update afterwards brings
    // the shown fader to where the value ended up.
    OnPanelMove(mHome);
    UpdatePanelFader(mStrip, this);
}

void CUIPanelChFader::OnTouch(bool touched)
{
    // On release the fader shows the position that its value really has, which may differ from
    // where the hand left it, for instance after a locked move.
    if (!touched) UpdatePanelFader(mStrip, this);
}

void CUIPanelChFader::UpdatePanelFader(int strip, CUIPanelChFader* fader)
{
    if (gUpdatesSuspended || strip < 0 || strip >= ModelConfig().GetStripCount() || strip >= kPanelFaderCount)
        return;
    CUIPanelChFader* entry = gPanelFaders[strip];
    // A null fader means whichever one the strip has now. A given fader counts only while it is
    // the strip's entry, so a fader that was replaced cannot move the strip.
    if (!entry || (fader && entry != fader)) return;
    if (gPanelReplicaView) gPanelReplicaView->SetFader(strip, entry->GetPosition());
}

CUIPanelChFader* GetPanelFaderEntry(int strip)
{
    return strip >= 0 && strip < kPanelFaderCount ? gPanelFaders[strip] : nullptr;
}

void SetPanelFaderEntry(int strip, CUIPanelChFader* fader)
{
    if (strip >= 0 && strip < kPanelFaderCount) gPanelFaders[strip] = fader;
}

void SuspendPanelFaderUpdates(bool suspended) { gUpdatesSuspended = suspended; }

bool ArePanelFaderUpdatesSuspended() { return gUpdatesSuspended; }

void AssignPanelFader(int strip)
{
    const CModelConfig& model = ModelConfig();
    // Without a current handler the old entry stays in place.
    if (strip < 0 || strip >= model.GetStripCount() || strip >= kPanelFaderCount || !gCurPanelFaderHandler) return;
    CUIPanelChFader* fader = nullptr;
    // On the main strip the handler's own fader comes first and the layer's main fader is the
    // fallback.
    if (strip == model.GetMainStripIndex()) {
        fader = gCurPanelFaderHandler->GetMainFader();
        if (!fader && gUIPanelLayer) fader = gUIPanelLayer->GetLayerMainFader();
    } else {
        fader = gCurPanelFaderHandler->GetFader(strip);
    }
    // The entry is stored before the update at the end, which reads it from the table. A null
    // fader empties the strip, and that update then shows nothing.
    gPanelFaders[strip] = fader;
    // Ends a drop still pending from the earlier assignment. The lookup also makes the strip's
    // zero fader if there is none yet.
    if (CUIPanelChFaderZero* zero = GetPanelZeroFader(strip)) zero->StopDrop();
    if (fader) fader->SetStrip(strip);
    CUIPanelChFader::UpdatePanelFader(strip, nullptr);
}

void AssignAllPanelFaders()
{
    const int strips = ModelConfig().GetStripCount();
    for (int strip = 0; strip < strips; ++strip) AssignPanelFader(strip);
    CObjAnchor<CUIPanelFaderListener>& list = UIPanelFaderListeners();
    // Listeners are told after the last strip is assigned, so they find the whole table filled.
    // They are told while position updates are suspended too.
    for (CUIPanelFaderListener* l = list.GetFirst(); l; l = list.GetNext()) l->OnFadersAssigned();
}

void PostPanelFaderMove(int strip, int position)
{
    if (CUIPanelChFader* fader = GetPanelFaderEntry(strip)) fader->OnPanelMove(position);
}

void PostPanelFaderHome(int strip)
{
    if (CUIPanelChFader* fader = GetPanelFaderEntry(strip)) fader->MoveToHome();
}

// ---- the zero faders

CUIPanelChFaderZero::CUIPanelChFaderZero() : CHMIPeriodical(false) { SetPeriod(kDropMs); }

void CUIPanelChFaderZero::OnPanelMove(int)
{
    // Each further move starts the delay again, so the drop comes kDropMs after the last move and
    // not after the first.
    if (mRunning) {
        Restart();
        return;
    }
    mRunning = true;
    Register();
    SetPeriodAndRestart(kDropMs);
}

void CUIPanelChFaderZero::SetTouch(int strip, bool touched)
{
    // A release shows the position at once instead of waiting for the drop. The timer is left
    // running.
    if (!touched) UpdatePanelFader(strip, this);
}

void CUIPanelChFaderZero::OnPeriodical()
{
    // Cleared before the update, so the timer fires once and the next move starts a new drop.
    StopDrop();
    UpdatePanelFader(mStrip, this);
}

void CUIPanelChFaderZero::StopDrop()
{
    if (!mRunning) return;
    mRunning = false;
    Stop();
    Unregister();
}

CUIPanelChFaderZero* GetPanelZeroFader(int strip)
{
    if (strip < 0 || strip >= kPanelFaderCount) return nullptr;
    std::unique_ptr<CUIPanelChFaderZero>& zero = gZeroFaders[strip];
    // A replacement destroys the earlier object, whose destructor also empties its table entry, so
    // the returned pointer should not be kept.
    if (!zero || zero->GetService() != GetHMIPeriodicalService()) {
        zero = std::make_unique<CUIPanelChFaderZero>();
        zero->SetStrip(strip);
    }
    return zero.get();
}

// ---- faders bound to a parameter

CUIPanelChFaderPrm::CUIPanelChFaderPrm() : mListener(this), mStepper(&HMIDefaultStepper()) {}

void CUIPanelChFaderPrm::SetStepper(const CHMIValueStepper* stepper)
{
    // Null selects the default stepper, so mStepper can be used without a check.
    mStepper = stepper ? stepper : &HMIDefaultStepper();
}

int CUIPanelChFaderPrm::GetPosition()
{
    int min = 0, max = 127;
    const int value = mListener.GetRange(&min, &max);
    // The mapping runs over steps and not raw values, so fader travel follows the stepper's scale.
    // The lowest step lands on 0 and the highest on 255, and the clamp holds a value outside its
    // range at the nearer end.
    const CHMIRange steps = mStepper->RangeToSteps(CHMIRange{min, max});
    return HMIRangeClamp(kPositions, HMIRangeMapTo(steps, 0, 255, mStepper->ValueToStep(value)));
}

void CUIPanelChFaderPrm::OnPanelMove(int position)
{
    // A locked move writes nothing and leaves the shown fader alone; the release in OnTouch brings
    // it back.
    if (CUICtrlLock::CheckLocked(mLock)) return;
    int min = 0, max = 127;
    mListener.GetRange(&min, &max);
    const CHMIRange steps = mStepper->RangeToSteps(CHMIRange{min, max});
    // The reverse of GetPosition: the position is clamped to 0 to 255, mapped to a step and only
    // then turned into a value.
    const int step = HMIRangeMapTo(kPositions, steps.min, steps.max, HMIRangeClamp(kPositions, position));
    const int value = mStepper->StepToValue(step);
    mListener.SetValue(value);
    // Called after the write. The cached value is then taken from the parameter and not from
    // `value`, since the two may differ.
    OnMoved(value);
    // What this fader wrote makes no echo.
    mListener.SetCachedValue(mListener.GetValue());
}

void CUIPanelChFaderPrm::CListener::OnChange()
{
    CPrmListener::OnChange();
    // Passing the fader itself limits the update to the strip where it is still the entry.
    UpdatePanelFader(mFader->GetStrip(), mFader);
}

void CUIPanelChFaderPrm::CListener::OnSubChange(CPrmListener* sub)
{
    CPrmListener::OnSubChange(sub);
    mFader->OnSubChanged();
}

// ---- panel meters

namespace {
std::unique_ptr<CLevelMeterListener> gPanelMeters[kPanelMeterCount];
}

void CreatePanelMeters()
{
    const CModelConfig& model = ModelConfig();
    const int strips = model.GetMeterStripCount();
    // All slots are emptied before new listeners are made, so slots past the new count stay null.
    for (int i = 0; i < kPanelMeterCount; ++i) gPanelMeters[i].reset();
    for (int i = 0; i < strips && i < kPanelMeterCount; ++i) gPanelMeters[i] = std::make_unique<CLevelMeterListenerPM>(i);
    // The extra meters follow the strip meters directly: with 16 meter strips, extra meter 0 takes
    // slot 16. Whatever does not fit in the table is left out.
    for (int j = 0; j < model.GetExtraMeterCount() && strips + j < kPanelMeterCount; ++j)
        gPanelMeters[strips + j] = std::make_unique<CLevelMeterListenerPL>(j);
}

void DestroyPanelMeters()
{
    for (std::unique_ptr<CLevelMeterListener>& meter : gPanelMeters) meter.reset();
}

CLevelMeterListener* GetPanelMeter(int index)
{
    return index >= 0 && index < kPanelMeterCount ? gPanelMeters[index].get() : nullptr;
}

namespace {

void BindPanelMeter(int index, int source)
{
    // An index outside the table or an empty slot is passed over, so callers need not check that
    // the meters exist.
    if (CLevelMeterListener* meter = GetPanelMeter(index)) meter->SetMeterIndex(source);
}

void RefreshMainMeters()
{
    const CModelConfig& model = ModelConfig();
    const int main = model.GetMainStripIndex();
    for (int i = 0; i < model.GetExtraMeterCount(); ++i) {
        // The current meter handler is used unchecked, so the caller must have made sure there is
        // one.
        int source = gCurPanelChMeterHandler->GetMainMeterSource(i);
        // The handler can answer kPanelMainMeter to leave the choice to the panel layer; without a
        // layer the source becomes -1.
        if (source == CUIPanelChMeterHandler::kPanelMainMeter)
            source = gUIPanelLayer ? gUIPanelLayer->GetLayerMainMeterSource(i) : -1;
        BindPanelMeter(main + i, source);
    }
}

}  // namespace

void RefreshPanelMeters(int strip)
{
    if (!gCurPanelChMeterHandler) return;
    const CModelConfig& model = ModelConfig();
    const int strips = model.GetMeterStripCount();
    if (strip >= 0 && strip < kPanelMeterCount) {
        // The main strip stands for all extra meters, which are bound together from its index on.
        if (strip == model.GetMainStripIndex())
            RefreshMainMeters();
        else if (strip < strips)
            BindPanelMeter(strip, gCurPanelChMeterHandler->GetMeterSource(strip));
        return;
    }
    // A negative strip refreshes the strip meters first and the main meters last, so the main
    // sources win where the two ranges share a slot.
    for (int i = 0; i < strips && i < kPanelMeterCount; ++i) BindPanelMeter(i, gCurPanelChMeterHandler->GetMeterSource(i));
    RefreshMainMeters();
}
