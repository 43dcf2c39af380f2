/*
 * Fills the LCD value boxes of effect parameters from descriptor records and keeps delay times
 * readable in several units. A box reads its parameter number in ReadRest, binds a
 * CFxEditBoxRecord to get title and formatter, and checks that record again at each draw. The
 * delay box adds listeners for link, unit, time and note, and works out title, formatter and
 * number from the unit whenever one of them calls back. The delay control does the same for
 * editing: it rebuilds its range when the unit moves and copies the shown value to a shared
 * variable.
 */
#include "console/screens/fx/FxEditValueBoxes.h"

#include <algorithm>
#include <cstdio>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/FxUnitPrmDesc.h"
#include "console/params/store/SceneRW.h"

namespace {

constexpr int kFxDelayOverColor = 20;
constexpr int kFxDelayTitleBand = 11;
constexpr int kFxDelayUnitBackColor = 0;
constexpr const char* kFxFrameRateLabels[] = {"(24)", "(25)", "(29.97)", "(30)"};

int FxEditUnit() { return GetTargetFxServer().GetUnit(); }

}  // namespace

bool FillFxPrmInfo(SFxPrmInfo& info, const SFxPrmDesc* desc)
{
    // Leaves before info is touched, so a failed bind keeps the earlier record intact.
    if (!desc) return false;
    info = SFxPrmInfo{};
    info.mMaxIndex = desc->mMax;
    info.mUnit = desc->mUnit;
    info.mKind = static_cast<uint8_t>(FxFormatShow(desc->mFormat));
    info.mExponent = static_cast<int8_t>(FxFormatExponent(desc->mFormat));
    if (const SFxValueTable* table = desc->mValues) {
        // The table can be shorter than the descriptor's maximum: mMax 10 with 8 entries gives 7,
        // the last index that still has an entry.
        info.mMaxIndex = std::min(desc->mMax, table->mCount - 1);
        // Relies on mKind set above: mTable points to names or to numbers, and only the kind tells
        // a reader which.
        if (info.mKind == kFxShowNames)
            info.mTable = table->mNames;
        else
            info.mTable = table->mNumbers;
    }
    return true;
}

// ---- the record of a box

CFxEditBoxRecord::CFxEditBoxRecord() : mAlgorithm(GetTargetFxServer().GetAlgorithm()) {}

// mFormatter points at mInfo for good, so refilling mInfo in place is enough to change what it
// prints. The box is handed the address of a member here, so the record must live as long as the
// box. The null result tells a caller not to install a formatter of its own.
const SFxPrmDesc* CFxEditBoxRecord::Bind(CLCDPaneValueBox& box, int unit, int n)
{
    const SFxPrmDesc* desc = GetFxUnitPrmDesc(unit, n);
    if (!FillFxPrmInfo(mInfo, desc)) return nullptr;
    mDesc = desc;
    box.SetTitle(desc->mName);
    box.SetFormatter(&mFormatter);
    return desc;
}

bool CFxEditBoxRecord::IsCurrent() const { return GetTargetFxServer().GetAlgorithm() == mAlgorithm; }

// ---- plain boxes

CLCDPaneVBoxEditFx::CLCDPaneVBoxEditFx(CDataStream& stream, CHMIPane* parent) : CLCDPaneValueBoxDSV(stream, parent) {}

void CLCDPaneVBoxEditFx::DrawSelf(CHMIGraphPort& port)
{
    if (mRecord.IsCurrent()) CLCDPaneValueBoxDSV::DrawSelf(port);
}

void CLCDPaneVBoxEditFxWS::ReadRest(CDataStream& stream)
{
    CLCDPaneVBoxEditFx::ReadRest(stream);
    mParam = HMIReadI16(stream);
    // A virtual call: CLCDPaneVBoxEditFxAtkTime puts in its own formatter here. It comes before
    // ArrangeBox so that title and formatter are already in place.
    BindFxPrmInfo(FxEditUnit(), mParam);
    ArrangeBox();
}

CLCDPaneVBoxEditFxWideWS::CLCDPaneVBoxEditFxWideWS(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneVBoxEditFxWS(stream, parent)
{
    SetSize(80, 30);
}

void CLCDPaneVBoxEditFxWideWS::ReadRest(CDataStream& stream)
{
    CLCDPaneVBoxEditFxWS::ReadRest(stream);
    // Resets the value rectangle to the full width, which is what stays if there is no formatter
    // to measure.
    LayoutBox();
    if (!mFormatter) return;
    const int width = GetSize().x;
    // Centres the widest text in the box so that the value does not shift as it changes. At width
    // 80 a 40 wide text gives left (72 - 40) / 2 + 6 = 22 and right 62; a width of 0 counts as 72
    // and gives 6 to 78.
    int w = mFormatter->GetMaxWidth(*GetValueFont());
    if (w == 0) w = width - 8;
    mValueRect.left = static_cast<int16_t>(((width - 8) - w) / 2 + 6);
    mValueRect.right = static_cast<int16_t>(mValueRect.left + w);
}

void CLCDPaneVBoxEditFxWideWS::DrawSelf(CHMIGraphPort& port)
{
    // Goes past the DSV drawing of the base class to the plain value box, so the algorithm check
    // has to be repeated here.
    if (mRecord.IsCurrent()) CLCDPaneValueBox::DrawSelf(port);
}

CLCDFrameDraw* CLCDPaneVBoxEditFxWideWS::GetFrameDraw()
{
    return GetContextValue() == 1 ? static_cast<CLCDFrameDraw*>(gLCDFrameDrawVBoxDSHD) : gLCDFrameDrawVBoxDSH;
}

void CLCDPaneVBoxEditFxWideWS::LayoutBox()
{
    const int width = GetSize().x;
    mTitleAt = CHMIPoint(width / 2 + 2, 3);
    mValueRect = CHMIRect(6, 16, width - 6, 28);
}

// ---- attack times

void CLCDPaneVBoxEditFxAtkTime::BindFxPrmInfo(int unit, int n)
{
    // Bind has just installed the record's formatter; this replaces it. Without a descriptor both
    // steps are skipped.
    if (mRecord.Bind(*this, unit, n)) SetFormatter(&mAtk);
}

void CLCDPaneVBoxEditFxAtkTime::CAtkFormatter::Format(int value, char* text, int size)
{
    int number = 0;
    // The value is an index into the descriptor's table, not a time. The descriptor is fetched at
    // each call, so a box bound again needs no new formatter.
    if (!gUIFormatters || !GetFxPrmTableNumber(mBox.mRecord.GetDesc(), value, &number)) {
        UIFormatCopy(text, size, "---");
        return;
    }
    gUIFormatters->delayMs.Format(number, text, size);
}

int CLCDPaneVBoxEditFxAtkTime::CAtkFormatter::GetMaxWidth(const CHMITextFont& font)
{
    return gUIFormatters ? gUIFormatters->delayMs.GetMaxWidth(font) : 0;
}

// ---- delay times

const char* FxDelayUnitTitle(int unit)
{
    // The cases here, in FxDelayUnitFormatter and in FxDelayShownValue must agree, or a number
    // appears under the wrong title or format.
    switch (unit) {
    case kDelayUnitNote: return "NOTE";
    case kDelayUnitMetre:
    case kDelayUnitFeet: return "DIST";
    default: break;
    }
    return DelayUnitFrameRate(unit) ? "FRAME" : "TIME";
}

CUIValueFormatter* FxDelayUnitFormatter(int unit)
{
    if (!gUIFormatters) return nullptr;
    switch (unit) {
    case kDelayUnitMs: return &gUIFormatters->delayMs;
    case kDelayUnitNote: return &gUIFormatters->noteLength;
    case kDelayUnitMetre: return &gUIFormatters->delayM;
    case kDelayUnitFeet: return &gUIFormatters->delayFt;
    default: break;
    }
    // Null means no formatter, both for an unknown unit and before gUIFormatters exists.
    return DelayUnitFrameRate(unit) ? &gUIFormatters->delayF : nullptr;
}

int FxDelayShownValue(int unit, int time, int note)
{
    switch (unit) {
    case kDelayUnitMs: return DlyTimeToMs(time);
    case kDelayUnitNote: return note;
    case kDelayUnitMetre: return DlyTimeToMetres(time);
    case kDelayUnitFeet: return DlyTimeToFeet(time);
    default: break;
    }
    // A rate of 0 marks a unit that is not frames, so the conversion never runs with it.
    if (const int rate = DelayUnitFrameRate(unit)) return DlyTimeToFrames(time, rate);
    return time;
}

CLCDPaneVBoxEditFxDelayTime::CLCDPaneVBoxEditFxDelayTime(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneVBoxEditFxWS(stream, parent)
{
}

void CLCDPaneVBoxEditFxDelayTime::ReadRest(CDataStream& stream)
{
    CLCDPaneVBoxEditFxWS::ReadRest(stream);
    // Same order as WriteScript puts them. All three numbers must be in before BindListeners,
    // which looks up their ids.
    mUnitPrm = HMIReadI16(stream);
    mTimePrm = HMIReadI16(stream);
    mNotePrm = HMIReadI16(stream);
    BindListeners();
}

void CLCDPaneVBoxEditFxDelayTime::BindListeners()
{
    CTargetFxServer* server = CTargetFxListener::GetServer();
    // This object itself listens to the link, so its OnChange means a link change; unit, time and
    // note arrive through OnSubChange. Ids are looked up again on each bind because they belong to
    // the target unit.
    InitPrm(server->GetLinkPrmId());
    mUnitListener.InitPrm(server->GetPrmId(kUnitPrmValues, mUnitPrm));
    mTimeListener.InitPrm(server->GetPrmId(kUnitPrmValues, mTimePrm));
    mNoteListener.InitPrm(server->GetPrmId(kUnitPrmValues, mNotePrm));
    // Last, since it reads the unit through the listener bound above; it overrides the title and
    // formatter set from the record.
    ApplyUnit();
}

void CLCDPaneVBoxEditFxDelayTime::ApplyUnit()
{
    const int unit = GetUnit();
    SetTitle(FxDelayUnitTitle(unit));
    SetFormatter(FxDelayUnitFormatter(unit));
}

int CLCDPaneVBoxEditFxDelayTime::GetDisplayValue()
{
    return FxDelayShownValue(GetUnit(), mTimeListener.GetValue(), mNoteListener.GetValue());
}

void CLCDPaneVBoxEditFxDelayTime::DrawBoxTitle(CHMIGraphPort& port)
{
    {
        // The saver's scope closes before the title is drawn, so the title gets the caller's
        // colours and not the fill's.
        CHMIGraphPortColorSaver colors(port);
        port.SetBackColor(GetBackColor());
        port.FillRect(0, mTitleAt.y, GetSize().x, mTitleAt.y + kFxDelayTitleBand);
    }
    port.MoveTo(mTitleAt.x, mTitleAt.y);
    CLCDPaneVBoxEditFxWS::DrawBoxTitle(port);
}

bool CLCDPaneVBoxEditFxDelayTime::IsNoteOverRange()
{
    const int note = mNoteListener.GetValue();
    // Only a non-zero note shown as a note can be over range, and without a scene there is no
    // tempo to convert it with.
    if (GetUnit() != kDelayUnitNote || note == 0 || !gCurSceneRW) return false;
    int min = 0, max = 0;
    mTimeListener.GetRange(&min, &max);
    // Strictly greater: a note that lasts exactly the maximum still has the normal colour.
    return FxNoteToDelayTime(note, gCurSceneRW->Get(kTempoBpmId)) > max;
}

void CLCDPaneVBoxEditFxDelayTime::SetValueColors(CHMIGraphPort& port)
{
    port.SetForeColor(IsNoteOverRange() ? kFxDelayOverColor : kValueColor);
    port.SetBackColor(kValueBackColor);
}

void CLCDPaneVBoxEditFxDelayTime::Rebind()
{
    BindListeners();
    Invalidate();
}

void CLCDPaneVBoxEditFxDelayTime::OnSubChange(CPrmListener* sub)
{
    if (sub == &mUnitListener) {
        ApplyUnit();
        // The note matters to the display only in note units, so in others its changes cause no
        // redraw.
        Invalidate();
    } else if (sub == &mTimeListener || (sub == &mNoteListener && GetUnit() == kDelayUnitNote)) {
        Invalidate();
    }
}

// ---- wide box

CLCDPaneVBoxEditFxWide::CLCDPaneVBoxEditFxWide(CDataStream& stream, CHMIPane* parent) : CLCDPaneValueBox(stream, parent)
{
    SetSize(78, 30);
}

void CLCDPaneVBoxEditFxWide::DrawSelf(CHMIGraphPort& port)
{
    if (mRecord.IsCurrent()) CLCDPaneValueBox::DrawSelf(port);
}

// ---- square cursor boxes

CLCDCrsVBoxSqrEditFx::CLCDCrsVBoxSqrEditFx(CDataStream& stream, CHMIPane* parent) : CLCDCrsValueBoxSqr(stream, parent)
{
}

void CLCDCrsVBoxSqrEditFx::ReadRest(CDataStream& stream)
{
    CLCDCrsValueBoxSqr::ReadRest(stream);
    BindFxPrmInfo(FxEditUnit(), HMIReadI16(stream));
    ArrangeBox();
}

void CLCDCrsVBoxSqrEditFx::DrawSelf(CHMIGraphPort& port)
{
    if (mRecord.IsCurrent()) CLCDCrsValueBoxSqr::DrawSelf(port);
}

void CLCDCrsVBoxSqrEditFxDelayUnit::DrawValue(CHMIGraphPort& port)
{
    const int value = GetDisplayValue();
    // Units without a frame rate are drawn by the base class.
    if (!DelayUnitFrameRate(value)) {
        CLCDCrsVBoxSqrEditFx::DrawValue(port);
        return;
    }
    {
        CHMIGraphPortColorSaver colors(port);
        port.SetBackColor(kFxDelayUnitBackColor);
        port.FillRect(GetLocalBounds());
    }
    SetValueColors(port);
    // Follows SetValueColors so that the two text lines lie on the fill without a background of
    // their own.
    port.SetBackTransparent();
    const int x = (mValueRect.left + mValueRect.right) / 2;
    const int y = (mValueRect.top + mValueRect.bottom) / 2;
    port.SetFont(&gLCDTextFont14p);
    port.MoveTo(x, y - 9);
    port.DrawStringCentered("Frame");
    port.SetFont(&gLCDTextFont5x9pl);
    port.MoveTo(x, y + 3);
    // The labels stand in unit order from kDelayUnitFrame24 (4): unit 6 takes index 2, "(29.97)".
    // A new frame unit needs a label too.
    port.DrawStringCentered(kFxFrameRateLabels[value - kDelayUnitFrame24]);
}

// ---- delay controls

CUICtrlPrmSelFxDelayUSec::CUICtrlPrmSelFxDelayUSec(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrmSelFx(stream, holder),
      CUIValueEditorUnitTime(this, static_cast<CPrmListener*>(this)),
      mUnitPrm(HMIReadI16(stream)),
      mNotePrm(HMIReadI16(stream)),
      mVariable(HMIReadRef<int32_t>(stream))
{
}

void CUICtrlPrmSelFxDelayUSec::BindParam(PrmId prm, int sub)
{
    CUICtrlPrmSelFx::BindParam(prm, sub);
    BindUnitListeners();
}

void CUICtrlPrmSelFxDelayUSec::BindUnitListeners() { UpdateRange(); }

void CUICtrlPrmSelFxDelayUSec::UpdateRange()
{
    CTargetFxServer* server = CTargetFxListener::GetServer();
    // Unit and note are bound before the range is made, as the range depends on the unit;
    // mRangeUnit then records which unit that was, for OnChange to compare.
    BindUnitAndNote(server->GetPrmId(kUnitPrmValues, mUnitPrm), server->GetPrmId(kUnitPrmValues, mNotePrm));
    CUIValueEditorUnitTime::UpdateRange();
    mRangeUnit = GetUnitListener().GetValue();
    StoreShown();
}

void CUICtrlPrmSelFxDelayUSec::StoreShown()
{
    if (mVariable) *mVariable = GetUnitValue();
}

int CUICtrlPrmSelFxDelayUSec::GetValue()
{
    CheckRefresh();
    // Reading also writes the variable, so it matches the number returned.
    StoreShown();
    return GetUnitValue();
}

void CUICtrlPrmSelFxDelayUSec::OnChange()
{
    // A unit change may move the time first (its listener can be told
    // before the unit's): the range follows the unit before anyone hears.
    if (GetUnitListener().GetValue() != mRangeUnit) UpdateRange();
    Refresh();
    // Written before the base class handles the change, so whatever that sets off finds the new
    // value in the variable.
    StoreShown();
    CUICtrlPrmSelFx::OnChange();
}

void CUICtrlPrmSelFxDelayUSec::OnSubChange(CPrmListener* sub)
{
    // A result of 0 needs nothing more; otherwise the base goes first and UpdateRange then binds
    // unit and note again.
    if (HandleSubChange(sub) == 0) return;
    CUICtrlPrmSelFx::OnSubChange(sub);
    UpdateRange();
}

// ---- millisecond readout

CLCDPaneEditFxDelayMSec::CLCDPaneEditFxDelayMSec(CDataStream& stream, CHMIPane* parent)
    : CHMIPaneCtrlHolder(stream, parent)
{
    SetSize(32, 7);
}

void CLCDPaneEditFxDelayMSec::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortColorSaver colors(port);
    port.SetBackColor(63);
    // Clears the old digits, so that going from 100 to 99 leaves no trace of the first.
    port.FillRect(GetLocalBounds());
    port.SetForeColor(CLCDPaneValueBox::kValueColor);
    port.SetFont(&gLCDTextFont5x9pl);
    char text[16];
    // Shows 0 while no control is attached; 16 characters hold any 32-bit number with its sign.
    std::snprintf(text, sizeof text, "%d", GetControl() ? GetControl()->GetValue() : 0);
    port.MoveTo(20, 0);
    port.DrawStringRight(text);
    port.MoveTo(21, 0);
    port.DrawString("ms");
}
