#include "console/screens/fx/vintage/VFxPageDextal.h"

#include <algorithm>
#include <vector>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/input/HMICursor.h"
#include "console/params/id/PrmNames.h"
#include "console/runtime/RtmTask.h"
#include "console/screens/fx/pages/FxPageElements.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/screens/fx/vintage/VFxPageParts.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/values/UIValueFormatters.h"

constinit Hook<uint32_t (*)()> gVFxDextalLampClock{&RtmGetTickMs};

namespace {

// Elements of algorithm 15.
constexpr int kDextalModLink = 0;
constexpr int kDextalChBModRate = 27;
constexpr int kDextalChAModRate = 11;
// The distance from a channel A element to its channel B element.
constexpr int kDextalChannelStride = 16;

// ---- the panels

// A channel panel's draw script; positions relative to the panel.
std::vector<uint8_t> BuildDextalChannelPanel()
{
    CVFxDrawScriptWriter w;
    w.Picture(HMIPt(5, 17), kVFxImgDextalNamePlate);
    w.Framed(&VFxPainterFrontSink, CHMIRect(94, 14, 281, 82));
    w.Framed(&VFxPainterFrontSink, CHMIRect(289, 14, 532, 82));
    w.Framed(&VFxPainterFrontSink, CHMIRect(540, 14, 693, 82));
    w.Picture(HMIPt(395, 21), kVFxImgDextalDelay);
    w.Picture(HMIPt(582, 21), kVFxImgDextalModulation);
    return w.End();
}

// The lower panel's: the link switches' legends and the expansion windows' frames.
std::vector<uint8_t> BuildDextalLowerPanel()
{
    CVFxDrawScriptWriter w;
    w.Picture(HMIPt(112, 12), kVFxImgModLink);
    w.Picture(HMIPt(110, 37), kVFxImgOff).Picture(HMIPt(136, 37), kVFxImgOn);
    w.Picture(HMIPt(191, 12), kVFxImgChBMod);
    w.Picture(HMIPt(183, 37), kVFxImgNorm).Picture(HMIPt(219, 37), kVFxImgInv);
    w.Framed(&VFxPainterFrontSink, CHMIRect(499, 6, 592, 41));
    w.Framed(&VFxPainterFrontSink, CHMIRect(600, 6, 693, 41));
    return w.End();
}

// ---- the controls

using K = VFxPartKind;

// Channel A's element; channel B's is 16 further.
constexpr SVFxPartRow kDextalButtons[] = {
    {.kind = K::kDextalButton, .at = {0, 0}, .param = 14, .picture = kVFxImgDextalBtnEffect},
    {.kind = K::kDextalButton, .at = {46, 0}, .param = 2, .picture = kVFxImgDextalBtnFilter},
    {.kind = K::kDextalButton, .at = {92, 0}, .param = 3, .picture = kVFxImgDextalBtnTimeX2},
    {.kind = K::kDextalButton, .at = {138, 0}, .param = 4, .picture = kVFxImgDextalBtnDelayPhase},
    {.kind = K::kDextalButton, .at = {0, 32}, .param = 15, .picture = kVFxImgDextalBtnDirect},
    {.kind = K::kDextalButton, .at = {46, 32}, .param = 5, .picture = kVFxImgDextalBtnMod},
    {.kind = K::kDextalButton, .at = {92, 32}, .param = 6, .picture = kVFxImgDextalBtnFeedbackPhase},
    {.kind = K::kDextalButton, .at = {138, 32}, .param = 16, .picture = kVFxImgDextalBtnSync},
};

constexpr int kDextalTime = 7;
constexpr int kDextalSync = 16;
constexpr int kDextalNote = 17;

// The delay window, legend TIME, on parameter `param` with `inside` in it.
constexpr SVFxPartRow DextalDelayWindow(VFxPartKind kind, int param, const SVFxPartGroup& inside)
{
    return {
        .kind = kind, .at = {0, 2}, .param = static_cast<int8_t>(param), .picture = kVFxImgVfdTime, .inside = &inside};
}

// While SYNC is off: TIME in ms, its unit beside it ...
constexpr SVFxPartRow kDextalMsLegend[] = {{.kind = K::kPicture, .at = {64, 19}, .picture = kVFxImgDextalMs}};
constexpr SVFxPartGroup kDextalMsLegendRows{kDextalMsLegend};
constexpr SVFxPartRow kDextalTimeWindow[] = {DextalDelayWindow(K::kDextalTime, kDextalTime, kDextalMsLegendRows)};
// ... and while it is on: NOTE, with TIME in ms in small print under it.
constexpr SVFxPartRow kDextalMsReadout[] = {{.kind = K::kDextalMsReadout, .at = {29, 32}, .param = kDextalTime}};
constexpr SVFxPartGroup kDextalMsReadoutRows{kDextalMsReadout};
constexpr SVFxPartRow kDextalNoteWindow[] = {DextalDelayWindow(K::kDextalNote, kDextalNote, kDextalMsReadoutRows)};
constexpr SVFxPartGroup kDextalTimeRows{kDextalTimeWindow};
constexpr SVFxPartGroup kDextalNoteRows{kDextalNoteWindow};
constexpr SVFxPartGroup kDextalButtonRows{kDextalButtons};

// A channel panel: the buttons, the rate lamp over the delay window (on
// TIME), the delay window as SYNC switches it, then the narrow windows:
// three cells for 0 .. 100, four for the output level in dB with one
// decimal (-18.0 .. 6.0); the modulation's follow its link.
constexpr SVFxPartRow kDextalChannelRows[] = {
    {.kind = K::kGroup, .at = {96, 17}, .inside = &kDextalButtonRows},
    {.kind = K::kDextalLamp, .at = {380, 19}, .param = kDextalTime},
    {.kind = K::kToggle,
     .at = {300, 37},
     .param = kDextalSync,
     .inside = &kDextalTimeRows,
     .atMax = &kDextalNoteRows,
     .size = {81, 42}},
    {.kind = K::kWindow2x3, .at = {390, 39}, .param = 9, .picture = kVFxImgVfdFeedback},
    {.kind = K::kWindow2x4, .at = {460, 39}, .param = 10, .tenths = true, .picture = kVFxImgVfdOut},
    {.kind = K::kWindow2x3,
     .at = {551, 39},
     .param = 11,
     .control = VFxPartCtrl::kDextal,
     .picture = kVFxImgVfdModRate},
    {.kind = K::kWindow2x3,
     .at = {621, 39},
     .param = 12,
     .control = VFxPartCtrl::kDextal,
     .picture = kVFxImgVfdModDepth},
};
constexpr SVFxPartGroup kDextalChannelA{kDextalChannelRows};
constexpr SVFxPartGroup kDextalChannelB{kDextalChannelRows, kDextalChannelStride};

// The lower panel's control ids.
constexpr int16_t kDextalChBModId = 1;
constexpr int16_t kDextalExpAId = 13;

// The lower panel's formatter: the expression windows' two decimals.
CUIValueFormatter* DextalHundredths(int /*format*/)
{
    return gUIFormatters ? &gUIFormatters->decimal42 : nullptr;
}

constexpr SVFxPartRow kDextalLowerRows[] = {
    {.kind = K::kSlideH, .at = {117, 19}, .param = kDextalModLink},
    {.kind = K::kSlideH, .at = {197, 19}, .param = 1, .id = kDextalChBModId, .right = kDextalExpAId},
    {.kind = K::kWindow,
     .at = {505, 10},
     .param = 13,
     .format = 0,
     .picture = kVFxImgVfdExpA,
     .id = kDextalExpAId,
     .left = kDextalChBModId},
    {.kind = K::kWindow, .at = {606, 10}, .param = 13 + kDextalChannelStride, .format = 0, .picture = kVFxImgVfdExpB},
};
constexpr SVFxPartGroup kDextalLower{kDextalLowerRows};

constexpr SVFxPartRow kDextalPageRows[] = {
    {.kind = K::kPanel, .at = {0, 0}, .inside = &kDextalChannelA},
    {.kind = K::kPanel, .at = {0, 95}, .inside = &kDextalChannelB},
    {.kind = K::kUnderPanel,
     .at = {0, 189},
     .inside = &kDextalLower,
     .draw = &VFxDrawScriptOnce<&BuildDextalLowerPanel>},
};
constexpr SVFxPage kDextalPage{.algo = kFxAlgoDextalX2, .rows = kDextalPageRows, .formatter = &DextalHundredths};

// The byte of a requested id.
int DextalIdByte(PrmId id, int shift) { return static_cast<int>((static_cast<uint32_t>(id) >> shift) & 0xFF); }

}  // namespace

const uint8_t* VFxDextalPanelScript()
{
    return VFxDrawScriptOnce<&BuildDextalChannelPanel>();
}

const CHMIScript& VFxDextalPageScript()
{
    return FxPageScript(&BuildVFxPageOf<kDextalPage>);
}

// ---- CUICtrlPrmSelFxDextal

CUICtrlPrmSelFxDextal::CUICtrlPrmSelFxDextal(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmSelFx(stream, holder)
{
    mModLink.InitPrm(GetServer()->GetPrmId(kUnitPrmValues, kDextalModLink));
}

void CUICtrlPrmSelFxDextal::ResolveParam()
{
    PrmId requested = mRequested;
    if (DextalIdByte(requested, 0) == kUnitPrmValues && DextalIdByte(requested, 8) == kDextalChBModRate &&
        mModLink.GetValue() == 1)
        requested = static_cast<PrmId>((static_cast<uint32_t>(requested) & ~0xFF00u) |
                                       static_cast<uint32_t>(kDextalChAModRate) << 8);
    SetPrm(ResolveFxPrmId(requested));
}

void CUICtrlPrmSelFxDextal::OnTargetFxChanged()
{
    mModLink.InitPrm(GetServer()->GetPrmId(kUnitPrmValues, kDextalModLink));
    CUICtrlPrmSelFx::OnTargetFxChanged();
}

void CUICtrlPrmSelFxDextal::OnSubChange(CPrmListener* sub)
{
    if (sub == &mModLink)
        ResolveParam();
    else
        CUICtrlPrmSelFx::OnSubChange(sub);
}

// ---- CUICtrlPrmSelFxDextalDlyUSec

CUICtrlPrmSelFxDextalDlyUSec::CUICtrlPrmSelFxDextalDlyUSec(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmSelFx(stream, holder)
{
}

CUICtrlPrmSelFxDextalDlyUSec::~CUICtrlPrmSelFxDextalDlyUSec() { SetStepper(nullptr); }

void CUICtrlPrmSelFxDextalDlyUSec::ResolveParam()
{
    CUICtrlPrmSelFx::ResolveParam();
    Reload();
}

void CUICtrlPrmSelFxDextalDlyUSec::Reload()
{
    int lo = 0, hi = 0;
    const int us = CPrmListener::GetRange(&lo, &hi);
    mMs = VFxDextalMs(us);
    mMsRange = CHMIRange{VFxDextalMs(lo), VFxDextalMs(hi)};
    // From the entry 0 ms to the first entry at or above the longest time.
    const int16_t* table = GetFreqTable();
    int first = 0;
    while (first < kFreqTableSize - 1 && table[first] < 0) ++first;
    int last = first;
    while (last < kFreqTableSize - 1 && table[last] < mMsRange.max) ++last;
    // Made again only when its entries change, so that a stepper never goes
    // while it steps.
    if (!mTableStepper || mTableStepper->GetFirst() != first || mTableStepper->GetLast() != last) {
        SetStepper(nullptr);
        mTableStepper = std::make_unique<CUIValueStepperTableValue<short>>(table, first, last, true, INT32_MAX);
        SetStepper(mTableStepper.get());
    }
}

void CUICtrlPrmSelFxDextalDlyUSec::PutValue(int value)
{
    int lo = 0, hi = 0;
    CPrmListener::GetRange(&lo, &hi);
    const int64_t us = std::clamp<int64_t>(int64_t{value} * 1000, lo, hi);
    CPrmListener::SetValue(static_cast<int>(us));
    // The delay rule may have kept TIME where it was (no change is heard then).
    mMs = VFxDextalMs(CPrmListener::GetValue());
}

bool CUICtrlPrmSelFxDextalDlyUSec::RefreshCache()
{
    const int old = mCache;
    mCache = CPrmListener::GetValue();
    return mCache != old;
}

int CUICtrlPrmSelFxDextalDlyUSec::GetDefault() const
{
    if (CHMIControl::HasDefault()) return CHMIControl::GetDefault();
    CPrmRW* store = const_cast<CUICtrlPrmSelFxDextalDlyUSec*>(this)->GetPrmRW();
    SPrmHandle handle;
    handle.mId = GetPrmId();
    if (!store->Resolve(handle.mId, &handle)) return 0;
    return mStepper->ValueToStep(VFxDextalMs(store->ReadDefault(&handle)));
}

void CUICtrlPrmSelFxDextalDlyUSec::OnChange()
{
    Reload();
    CUICtrlPrmSelFx::OnChange();
}

// ---- CLCDPaneDextalDlyIndicator

CLCDPaneDextalDlyIndicator::CLCDPaneDextalDlyIndicator(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneCtrlHolder(stream, parent), CHMIPeriodical(true), mPeriodStart(gVFxDextalLampClock())
{
    SetSize(kSize, kSize);
    SetPeriodAndRestart(1.0);  // every tick of the service
}

int CLCDPaneDextalDlyIndicator::ReadPeriod()
{
    CHMIControl* control = GetControl();
    return control ? std::max(0, VFxDextalMs(control->GetValue())) : 0;
}

void CLCDPaneDextalDlyIndicator::ReadRest(CDataStream& stream)
{
    CHMIPaneCtrlHolder::ReadRest(stream);
    mPeriodMs = ReadPeriod();
}

void CLCDPaneDextalDlyIndicator::OnSourceChanged()
{
    mPeriodMs = ReadPeriod();
    mLampMs = kLitMs;
    mPeriodStart = gVFxDextalLampClock();
    CHMIPane::Draw();
}

void CLCDPaneDextalDlyIndicator::OnPeriodical()
{
    const uint32_t now = gVFxDextalLampClock();
    if (now < mPeriodStart) mPeriodStart = 0;  // the clock wrapped
    const uint32_t elapsed = now - mPeriodStart;
    const bool wasLit = IsLit();
    if (elapsed >= static_cast<uint32_t>(mPeriodMs)) {
        // Whole periods passed since the start (more than one after a stall):
        // the lamp lights once, in step with the period.
        if (mPeriodMs > 0) mPeriodStart += elapsed - elapsed % static_cast<uint32_t>(mPeriodMs);
        mLampMs = kLitMs;
        if (!wasLit) CHMIPane::Draw();
    } else if (wasLit && elapsed >= static_cast<uint32_t>(mLampMs)) {
        mLampMs = 0;
        CHMIPane::Draw();
    }
}

void CLCDPaneDextalDlyIndicator::DrawSelf(CHMIGraphPort& port)
{
    port.MoveTo(0, 0);
    port.DrawImageRows(GetVFxImage(kVFxImgDextalRateLamp), IsLit() ? kSize : 0, kSize);
}

// ---- CLCDPaneDextalDlyMSec

CLCDPaneDextalDlyMSec::CLCDPaneDextalDlyMSec(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneCtrlHolder(stream, parent)
{
    SetSize(31, 7);
}

void CLCDPaneDextalDlyMSec::DrawSelf(CHMIGraphPort& port)
{
    constexpr int kDextalMsColor = 70;
    CHMIGraphPortTextStateSaver saved(port);
    port.SetFont(&gLCDTextFont5x9pl);
    port.SetForeColor(kDextalMsColor);
    port.SetBackColor(GetBackColor());
    port.FillRect(GetLocalRect());
    // Glyphs without their background: the number's last gap column would
    // cut into the "m".
    port.SetBackTransparent();
    port.MoveTo(kUnitX, 0);
    port.DrawString("ms");
    CHMIControl* control = GetControl();
    const int64_t us = control ? control->GetValue() : 0;
    port.MoveTo(kUnitX, 0);
    port.DrawNumberRight(static_cast<int>((us + 500) / 1000));
}
