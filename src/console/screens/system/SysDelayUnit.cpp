/*
 * Offers the choice of the system's delay unit, with four frame rates gathered behind one "Frame"
 * button. The buttons and the rate box share a single parameter and hold no copy of it. The
 * "Frame" button treats the four frame units as one choice, the box steps among them, and a
 * listener in the box enables it only while one of them is set.
 */
#include "console/screens/system/SysDelayUnit.h"

#include <cstdio>

#include "console/params/id/PrmNames.h"

namespace {

constexpr PrmId kDelayUnitPrm = SysPrmId(kSysPrmDelayUnit);

// The frame rates' texts, by unit 4..7.
constexpr const char* kFpsTexts[] = {"24fps", "25fps", "29.97fps", "30fps"};
// Used to measure the box; a longer entry in the list above must be copied here.
constexpr const char* kWidestFpsText = "29.97fps";

}  // namespace

CSysCrsVBoxDelayUnitFps::CSysCrsVBoxDelayUnitFps(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsValueBoxSqr(stream, parent), mUnit(this)
{
    SetFormatter(this);
}

void CSysCrsVBoxDelayUnitFps::ReadRest(CDataStream& stream)
{
    CLCDCrsValueBoxSqr::ReadRest(stream);
    mUnit.SetPrm(kDelayUnitPrm);
    // Called once by hand so that the box starts in the right state without waiting for a change.
    OnUnitChanged();
}

void CSysCrsVBoxDelayUnitFps::OnUnitChanged()
{
    SetEnabled(IsFrameDelayUnit(mUnit.GetValue()));
    Invalidate();
}

bool CSysCrsVBoxDelayUnitFps::OnMouseDown(int /*button*/, CHMIPoint /*point*/)
{
    FocusCursor();
    return true;
}

void CSysCrsVBoxDelayUnitFps::Format(int value, char* text, int size)
{
    if (size <= 0) return;
    // The unit test also guards the index: unit 6 gives 6 - 4 = 2, "29.97fps", while other units
    // give an empty text.
    const char* shown = IsFrameDelayUnit(value) ? kFpsTexts[value - kDelayUnitFrame24] : "";
    std::snprintf(text, static_cast<size_t>(size), "%s", shown);
}

int CSysCrsVBoxDelayUnitFps::GetMaxWidth(const CHMITextFont& font) { return SampleWidth(font, kWidestFpsText); }

int CSysCrsRadioDelayUnitFps::GetImageIndex()
{
    CHMIControl* control = GetControl();
    return control && IsFrameDelayUnit(control->GetValue()) ? 1 : 0;
}

bool CSysCrsRadioDelayUnitFps::Push()
{
    CHMIControl* control = GetControl();
    // Without this, pressing "Frame" at 29.97 would fall back to the button's own value, 24.
    if (control && IsFrameDelayUnit(control->GetValue())) return true;
    return CLCDCrsRadioBlue::Push();
}

void AddDelayUnitControls(CHMIScriptBuilder& b, const CHMICtrlLock* lock)
{
    const auto unit = [] { return HMICtrl<CUICtrlPrmSys>(kDelayUnitPrm); };
    // The lock entry belongs to the control before it, so each control needs its own.
    b.Add<CLCDCrsRadioBlue>(HMIPt(5, 24), unit(), "ms", kDelayUnitMs).Add<CtrlLock>(lock);
    b.Add<CLCDCrsRadioBlue>(HMIPt(5, 44), unit(), "Feet", kDelayUnitFeet).Add<CtrlLock>(lock);
    b.Add<CLCDCrsRadioBlue>(HMIPt(5, 64), unit(), "Meter", kDelayUnitMetre).Add<CtrlLock>(lock);
    b.Add<CSysCrsRadioDelayUnitFps>(HMIPt(5, 84), unit(), "Frame", kDelayUnitFrame24).Add<CtrlLock>(lock);
    b.Add<CSysCrsVBoxDelayUnitFps>(HMIPt(72, 83), HMICtrl<CSysCtrlDelayUnitFps>(kDelayUnitPrm), HMIPt(65, 18))
        .Add<CtrlLock>(lock);
    b.Add<CLCDCrsRadioBlue>(HMIPt(5, 104), unit(), "Sample", kDelayUnitSample).Add<CtrlLock>(lock);
}
