/*
 * Turns encoder detents into steps of the control that the encoder edits at that moment. The base
 * OnEncoder asks the virtual GetControl on each unlocked turn; the selected-channel handlers
 * answer with themselves, or with null when the channel has no such parameter. NotifyChanged then
 * puts the resulting value on the sub-display. The selected channel, the EQ band selection and the
 * formatter and stepper tables are shared globals, and constructors read the two tables, so those
 * must exist before the handlers are built. The value dial replaces OnEncoder and works on the
 * focused cursor instead.
 */
#include "console/widgets/ui/UIEncoderHandler.h"

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/graphs/EQGraphCalc.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/ui/UISelectedEqBand.h"

namespace {

constexpr int kSectionHeadAmp = 1 << 3;
constexpr int kSectionPan = 1 << 11;
constexpr int kSectionBalance = 1 << 12;

constexpr const char* kFourBandNames[4] = {"LO", "LO-MID", "HI-MID", "HI"};
constexpr const char* kNBandNames[8] = {"BAND1", "BAND2", "BAND3", "BAND4", "BAND5", "BAND6", "BAND7", "BAND8"};

// Gives null until gUIFormatters is set. Constructors call this once, so a handler built earlier
// does not pick the formatter up later.
template <class F>
CUIValueFormatter* Formatter(F SUIValueFormatters::*member)
{
    return gUIFormatters ? &(gUIFormatters->*member) : nullptr;
}

template <class S>
CHMIValueStepper* Stepper(S SUICtrlGlobals::*member)
{
    return gUICtrl ? &(gUICtrl->*member) : nullptr;
}

int SysValue(PrmId id) { return gLocalSysPrmRW ? gLocalSysPrmRW->Get(id) : 0; }

}  // namespace

bool IsUIConsoleLocked() { return gUIManager && gUIManager->GetConsoleLock() != nullptr; }

// ---- one encoder

bool CUIEncoderHandler::OnEncoder(int detents)
{
    // Tested before GetControl, because that call may rebind the parameter, name and lock of the
    // handler; a locked turn leaves them as they were.
    if (IsUIConsoleLocked()) return false;
    CHMIControl* control = GetControl();
    if (!control) return false;
    if (CHMICtrlHolder* holder = control->GetHolder())
        holder->Step(detents, 0);
    else
        control->Step(detents, 0);
    return true;
}

// ---- a parameter of the selected channel

CUIEncoderHndlrSelChPrm::CUIEncoderHndlrSelChPrm(const char* title, const char* suffix, CUIValueFormatter* formatter,
                                                 CHMIValueStepper* stepper, int sectionMask, int inputMask,
                                                 int outputMask)
    : CUICtrlPrmTargetCh(nullptr, gSelTargetCh),
      CLCDSubDispDrawSelCh(gSelTargetCh),
      mChannelLock(inputMask, outputMask),
      mSectionMask(sectionMask)
{
    mName = title;
    mSuffix = suffix;
    mFormatter = formatter;
    if (stepper) SetStepper(stepper);
    // The default lock; the head amp handler swaps it for mSensLock while it edits a port.
    SetLock(&mChannelLock);
}

// One common bit is enough: a mask of 0x100 accepts a channel whose sections are 0x140. A mask of
// 0 passes even without a selected channel, so such handlers need their own test in GetControl.
bool CUIEncoderHndlrSelChPrm::MeetsSection() const
{
    if (!mSectionMask) return true;
    return gSelTargetCh && (gSelTargetCh->GetSectionMask() & mSectionMask) != 0;
}

CHMIControl* CUIEncoderHndlrSelChPrm::GetControl() { return MeetsSection() ? this : nullptr; }

void CUIEncoderHndlrSelChPrm::NotifyChanged(int position)
{
    // The base deals with the change first. The value is then read back through the virtual
    // GetShownValue, which lets the head amp apply its pad offset.
    CUICtrlPrmTargetCh::NotifyChanged(position);
    Show(GetShownValue());
}

// ---- head amp

CUIEncoderHndlrSelChPreAmp::CUIEncoderHndlrSelChPreAmp()
    : CUIEncoderHndlrSelChPrm("PREAMP", "SENS", nullptr, nullptr, 0, 2, 0), mSensLock(0, 255)
{
}

// A CH is decided by the system setting alone, without a look at its section mask; other kinds
// need the head-amp bit. Without system parameters the setting reads 0, so a CH gives kSens.
int CUIEncoderHndlrSelChPreAmp::GetMode()
{
    if (!gSelTargetCh) return kNoMode;
    if (gSelTargetCh->GetKind() == kTargetChCh) return SysValue(SysPrmId(kSysPrmPreampEncoder)) != 0 ? kChAtt : kSens;
    return (gSelTargetCh->GetSectionMask() & kSectionHeadAmp) ? kBusAtt : kNoMode;
}

// Rebinds on each call, since the selected channel, its patched port and the setting can all
// change between two turns. Both branches set name, suffix, formatter, stepper and lock, because
// the previous call may have left those of the other mode.
CHMIControl* CUIEncoderHndlrSelChPreAmp::GetControl()
{
    const int mode = GetMode();
    // Cleared before the early returns, so that GetShownValue never applies the pad of a port
    // bound earlier.
    mPortType = 0;
    if (mode == kNoMode || !Server()) return nullptr;
    if (mode == kSens) {
        const int type = Server()->GetInputPortPrm();
        const int prm = type == 1 ? 1 : type == 3 ? 11 : type == 5 ? 17 : -1;
        if (prm < 0) return nullptr;
        mPortType = type;
        // Addressed by the number of the input port source, not by the channel as BindParam does
        // for the attenuator.
        SetPrm(prm, Server()->GetSource(CTargetChServer::kSrcInputPort));
        mName = "PREAMP";
        mSuffix = "SENS";
        mFormatter = type == 1 ? Formatter(&SUIValueFormatters::gainIB) : Formatter(&SUIValueFormatters::gainStIn);
        SetStepper(gUICtrl ? &gUICtrl->normal[0] : nullptr);
        SetLock(&mSensLock);
        return this;
    }
    // Shared by kChAtt and kBusAtt, which edit the same parameter.
    BindParam(5, 0);
    mName = "ATT";
    mSuffix = nullptr;
    mFormatter = Formatter(&SUIValueFormatters::db01);
    SetStepper(Stepper(&SUICtrlGlobals::gain));
    SetLock(&mChannelLock);
    return this;
}

// Relies on the port type left by the last GetControl. With the pad on, a stored 30 shows as 10;
// the stored value itself is not changed. In the attenuator modes the type is 0 and the value
// passes through.
int CUIEncoderHndlrSelChPreAmp::GetShownValue()
{
    const int value = GetValue();
    if ((mPortType != 1 && mPortType != 3) || !Server()) return value;
    const SPrmRef pad(mPortType == 1 ? 2 : 12, Server()->GetSource(CTargetChServer::kSrcInputPort));
    return pad.Get(GetPrmRW()) != 0 ? value - 20 : value;
}

// ---- EQ

CUIEncoderHndlrSelChPrmEq::CUIEncoderHndlrSelChPrmEq(int basePrm, const char* suffix, CUIValueFormatter* formatter,
                                                     CHMIValueStepper* stepper)
    : CUIEncoderHndlrSelChPrm(nullptr, suffix, formatter, stepper, 1 << 8, 6, 1), mBasePrm(basePrm)
{
}

int CUIEncoderHndlrSelChPrmEq::GetBandType(int band)
{
    if (!gSelTargetCh || !gCurPrmRW) return -1;
    return gSelTargetCh->GetPrmRef(kChPrmEqBandType, band).Get(gCurPrmRW);
}

// Looks up the band on each call, so the encoder follows the selection without being told of it. A
// null handler fails both casts and ends in the last branch.
CHMIControl* CUIEncoderHndlrSelChPrmEq::GetControl()
{
    if (!MeetsSection() || !gUISelectedEqBand) return nullptr;
    CUIEqBandHandler* handler = gUISelectedEqBand->GetHandler();
    int band = -1;
    if (dynamic_cast<CUIEqBandHandler4Band*>(handler)) {
        band = handler->GetBand();
        // The band indexes the name table, so this bound must match its four entries, as the 7
        // below matches the eight of the other.
        if (band < 0 || band > 3) return nullptr;
        mName = kFourBandNames[band];
    } else if (dynamic_cast<CUIEqBandHandlerNBand*>(handler)) {
        band = handler->GetBand();
        if (band < 0 || band > 7) return nullptr;
        mName = kNBandNames[band];
    } else {
        return nullptr;
    }
    // Asked before BindParam, so a band whose type lacks the parameter leaves the earlier binding
    // in place.
    if (!IsBandAvailable(band)) return nullptr;
    BindParam(mBasePrm, band);
    return this;
}

CUIEncoderHndlrSelChPrmEqQ::CUIEncoderHndlrSelChPrmEqQ()
    : CUIEncoderHndlrSelChPrmEq(kChPrmEqBandQ, "Q", Formatter(&SUIValueFormatters::q),
                                Stepper(&SUICtrlGlobals::freqTableQ))
{
}

bool CUIEncoderHndlrSelChPrmEqQ::IsBandAvailable(int band) { return IsEQTypeWithQ(GetBandType(band)); }

// Has no IsBandAvailable override: frequency is offered for a band of any type, unlike Q and gain.
CUIEncoderHndlrSelChPrmEqFreq::CUIEncoderHndlrSelChPrmEqFreq()
    : CUIEncoderHndlrSelChPrmEq(kChPrmEqBandFreq, "FREQ", Formatter(&SUIValueFormatters::freq),
                                gUICtrl ? &gUICtrl->freqValue[SUICtrlGlobals::kFreq20To20k] : nullptr)
{
}

CUIEncoderHndlrSelChPrmEqGain::CUIEncoderHndlrSelChPrmEqGain()
    : CUIEncoderHndlrSelChPrmEq(kChPrmEqBandGain, "GAIN", Formatter(&SUIValueFormatters::db01),
                                Stepper(&SUICtrlGlobals::gain))
{
}

bool CUIEncoderHndlrSelChPrmEqGain::IsBandAvailable(int band) { return IsEQTypeWithGain(GetBandType(band)); }

// ---- pan

CUIEncoderHndlrSelChPrmPan::CUIEncoderHndlrSelChPrmPan()
    : CUIEncoderHndlrSelChPrm("PAN", nullptr, Formatter(&SUIValueFormatters::pan), Stepper(&SUICtrlGlobals::pan), 0,
                              8, 3)
{
}

// The pan bit wins when a channel has both. The name is set on each call, as the channel before
// may have used the other one.
CHMIControl* CUIEncoderHndlrSelChPrmPan::GetControl()
{
    const int sections = gSelTargetCh ? gSelTargetCh->GetSectionMask() : 0;
    if (sections & kSectionPan)
        mName = "PAN";
    else if (sections & kSectionBalance)
        mName = "BALANCE";
    else
        return nullptr;
    BindParam(kChPrmPan, 0);
    return this;
}

// ---- dynamics

CUIEncoderHndlrSelChGate::CUIEncoderHndlrSelChGate(int prm, const char* suffix, CUIValueFormatter* formatter,
                                                   CHMIValueStepper* stepper)
    : CUIEncoderHndlrSelChPrm("GATE", suffix, formatter, stepper, 1 << 5, 4, 255)
{
    // Bound once, as the parameter is fixed; the inherited GetControl then only tests the section.
    BindParam(prm, 0);
}

CUIEncoderHndlrSelChComp::CUIEncoderHndlrSelChComp(int prm, const char* suffix, CUIValueFormatter* formatter,
                                                   CHMIValueStepper* stepper)
    : CUIEncoderHndlrSelChPrm("COMP", suffix, formatter, stepper, 1 << 6, 5, 5)
{
    BindParam(prm, 0);
}

CUIEncoderHndlrSelChLmt::CUIEncoderHndlrSelChLmt(int prm, const char* suffix, CUIValueFormatter* formatter,
                                                 CHMIValueStepper* stepper)
    : CUIEncoderHndlrSelChPrm("LIMITER", suffix, formatter, stepper, 1 << 9, 255, 5)
{
    BindParam(prm, 0);
}

// ---- value dial

bool CUIEncoderHndlrAlpha::OnEncoder(int detents)
{
    // The cursor is asked first; a turn it declines, or one without a cursor, goes to the windows,
    // and their answer is returned.
    if (CHMICursor* cursor = GetFocusedCursor(); cursor && cursor->OnValueStep(detents, 0)) return true;
    return HMIActiveWindowGroup().RouteValueDial(detents, 0);
}

CHMIControl* CUIEncoderHndlrAlpha::GetControl()
{
    CHMICursor* cursor = GetFocusedCursor();
    CHMICtrlHolder* holder = cursor ? cursor->GetHolder() : nullptr;
    return holder ? holder->GetControl() : nullptr;
}
