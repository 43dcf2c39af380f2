/*
 * Drives one GEQ band from a panel fader and keeps the bank choice for the GEQ screens. A move
 * only stores mWanted, which the fader shows, and mToWrite, which the 50 ms timer writes when it
 * differs from the cached value. A change of the parameter overwrites both and redraws the fader
 * and the MUTE lamp.
 */
#include "console/panel/UIPanelGeqFader.h"

#include "console/hmi/pane/HMIGeometryOps.h"
#include "console/hmi/window/PanelHandlers.h"
#include "console/params/id/PrmNames.h"
#include "console/widgets/ui/ModelConfig.h"
#include "console/widgets/ui/UIValueStepper.h"

namespace {

int gGeqBank = 0;

}  // namespace

// ---- band fader

CUIPanelGeqFader::CUIPanelGeqFader() : mStepper(&HMIDefaultStepper()), mQuantiseListener(this)
{
    SetPeriod(kWriteMs);
    Stop();
}

CUIPanelGeqFader::CQuantiseListener::CQuantiseListener(CUIPanelGeqFader* owner) : mOwner(owner)
{
    InitPrm(SysPrmId(kSysPrmGeqHalfStep));
    mOwner->mQuantise = GetCachedValue() != 0;
}

void CUIPanelGeqFader::CQuantiseListener::OnChange()
{
    CPrmListenerSys::OnChange();
    mOwner->mQuantise = GetCachedValue() != 0;
}

void CUIPanelGeqFader::BindParam(const SPrmRef& ref)
{
    InitPrm(ref.mId, ref.mOffset);
    mWanted = mToWrite = GetValue();
    SetPeriodAndRestart(kWriteMs);
}

CHMIRange CUIPanelGeqFader::StepRange()
{
    int min = 0, max = 0;
    GetRange(&min, &max);
    return mStepper->RangeToSteps(CHMIRange{min, max});
}

void CUIPanelGeqFader::OnPanelMove(int position)
{
    if (mLock && CUICtrlLock::CheckLocked(*mLock)) return;
    const CHMIRange steps = StepRange();
    // Each half is mapped on its own, so flat sits at the centre even when the cut and boost
    // ranges differ; position 127 takes the second branch and gives step 0.
    const int step = position < kCentre ? HMIRangeMapTo(CHMIRange{0, kCentre}, steps.min, 0, position)
                                        : HMIRangeMapTo(CHMIRange{kCentre, 255}, 0, steps.max, position);
    mWanted = mToWrite = mStepper->StepToValue(step);
    // Integer division cuts towards zero: 13 is written as 10 and -13 as -10. mWanted keeps the
    // uncut value.
    if (mQuantise && !UIShiftHeld()) mToWrite = mToWrite / kGeqQuantisationStep * kGeqQuantisationStep;
}

int CUIPanelGeqFader::GetPosition()
{
    const CHMIRange steps = StepRange();
    const int step = mStepper->ValueToStep(mWanted);
    if (step < 0) return HMIRangeMapTo(CHMIRange{steps.min, 0}, 0, kCentre, step);
    return HMIRangeMapTo(CHMIRange{0, steps.max}, kCentre, 255, step);
}

void CUIPanelGeqFader::SetBandValue(int value, bool now)
{
    mToWrite = value;
    SetValue(value);
    if (now) {
        // Once the cache holds the written value, the next timer tick finds no difference and does
        // not write again.
        RefreshCache();
        ShowMuteLed();
    } else {
        mWanted = value;
    }
}

void CUIPanelGeqFader::OnTouch(bool touched)
{
    if (!touched) UpdatePanelFader(mStrip, this);
}

bool CUIPanelGeqFader::Flatten()
{
    if (mLock && CUICtrlLock::CheckLocked(*mLock)) return false;
    if (GetValue() == 0) return true;
    // Set here because SetBandValue leaves mWanted alone when now is true.
    mWanted = 0;
    SetBandValue(0, true);
    UpdatePanelFader(mStrip, this);
    return true;
}

void CUIPanelGeqFader::OnChange()
{
    CPrmListener::OnChange();
    // A change from elsewhere wins over a move still waiting for the timer, which is dropped.
    mWanted = mToWrite = GetCachedValue();
    UpdatePanelFader(mStrip, this);
    ShowMuteLed();
}

void CUIPanelGeqFader::OnPeriodical()
{
    if (mToWrite != GetCachedValue()) SetBandValue(mToWrite, true);
}

void CUIPanelGeqFader::ShowMuteLed()
{
    if (gCurPanelChMuteHandler) gCurPanelChMuteHandler->UpdateLed(mStrip);
}

// ---- bank and listeners

CObjAnchor<CUIGeqOnFaderListener>& UIGeqOnFaderListeners()
{
    static CObjAnchor<CUIGeqOnFaderListener> list;
    return list;
}

CUIGeqOnFaderListener::CUIGeqOnFaderListener() { UIGeqOnFaderListeners().AddTail(this); }

CUIGeqOnFaderListener::~CUIGeqOnFaderListener() { UIGeqOnFaderListeners().Remove(this); }

void NotifyGeqOnFaderListeners()
{
    CObjAnchor<CUIGeqOnFaderListener>& list = UIGeqOnFaderListeners();
    // The list itself holds the walk's position, so a listener must not start another walk of it
    // from its callback.
    for (CUIGeqOnFaderListener* l = list.GetFirst(); l; l = list.GetNext()) l->OnGeqOnFaderChanged();
}

bool SelectGeqBank(int bank, bool quiet)
{
    if (bank < 0 || bank >= GetGeqBankCount() || bank == gGeqBank) return false;
    // Stored before the notification, so that listeners calling GetGeqBank read the new bank.
    gGeqBank = bank;
    if (!quiet) NotifyGeqOnFaderListeners();
    return true;
}

int GetGeqBank() { return gGeqBank; }

int GetGeqBankCount() { return ModelConfig().GetGeqBankCount(); }

int GetGeqBankStart(int bank) { return ModelConfig().GetGeqBankStart(bank); }
