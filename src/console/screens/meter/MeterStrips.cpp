/*
 * Turns script records into meter strips and paints them. A strip's constructor sets up the fader,
 * focus frame and lock; ReadRest then takes its bytes in the order WriteScript wrote them and
 * creates the child panes. A mono strip is its own channel target, so a change of channel passes
 * through OnTargetChanged, which moves meter, lock, cursor id and number together. A stereo strip
 * has its parameter and meter pair fixed by the script instead. Backgrounds are drawn before the
 * fader, which they would otherwise cover.
 */
#include "console/screens/meter/MeterStrips.h"

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/params/id/PrmNames.h"
#include "console/params/system/ModelInfo.h"
#include "console/kit/groups/GrpAsgn.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/values/UIValueFormatters.h"

namespace {

// Where the meters sit in a strip, and the colours of its background.
constexpr int kMeterX = 4, kMeterY = 16, kSecondMeterX = 12;
constexpr int kStripWellColor = 0, kStripEdgeColor = 32;
constexpr int kChNumberTextColor = 34;
// The model code of the consoles whose monitor level the mouse may drag.
constexpr int kMonitorDragModelCode = 4;

// Packs a position into one word, x in the low 16 bits and y in the high 16: (4, 16) gives
// 0x00100004. x must not be negative, as its sign bits would overwrite y.
uint32_t StripMeterOffset(int x, int y)
{
    return static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 16;
}

CUIValueFormatter* LevelFormatter()
{
    return gUIFormatters ? &gUIFormatters->level : nullptr;
}

}  // namespace

// ---- the fader part

CLCDCrsMeterHolder::CLCDCrsMeterHolder(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFaderVSS(stream, parent),
      CLCDCursorFrame(this, this),
      CLCDSubDispPrmDraw("FADER", nullptr, LevelFormatter())
{
    SetLinkedCursor(this);
    AttachDrawer(this, false);
    if (CHMIControl* control = GetControl()) {
        control->SetLock(&mLock);
        if (gUICtrl) control->SetStepper(&gUICtrl->levelTable[SUICtrlGlobals::kLevel128]);
        control->SetDefault(kLevelTable128ZeroDb);
    }
}

// The rectangles move relative to where they already are, so calls add up along a chain of
// constructors, while the size is simply replaced.
void CLCDCrsMeterHolder::PlaceFader(CHMIPoint offset, int width, int height)
{
    mTrackRect = mTrackRect.OffsetBy(offset);
    mLineRect = mLineRect.OffsetBy(offset);
    SetSize(width, height);
}

void CLCDCrsMeterHolder::DrawTrack(CHMIGraphPort& port)
{
    if (!mTrack) return;
    port.MoveTo(mTrackRect.left, mTrackRect.top);
    port.DrawImage(mTrack);
}

void CLCDCrsMeterHolder::DrawTitle(CHMIGraphPort& port)
{
    CLCDSubDispPrmDraw::DrawTitle(port);
}

// The height leaves out the number, so callers pass 113 - 14 = 99 and the fill runs from y 14 to
// 113. The well follows the width: x 3 to 16 on a 19-pixel strip, 3 to 24 on a 27-pixel one.
void CLCDCrsMeterHolder::DrawStripBackground(CHMIGraphPort& port, int width, int height)
{
    // The meter's well and a thin edge on each side, on the strip's colour.
    CHMIGraphPortColorSaver colors(port);
    port.SetBackColor(GetBackColor());
    port.FillRect(0, kMeterChNumberHeight, width, kMeterChNumberHeight + height);
    port.SetForeColor(kStripEdgeColor);
    port.PaintRect(CHMIRect(0, kMeterChNumberHeight, 1, kMeterChNumberHeight + height));
    port.PaintRect(CHMIRect(width - 1, kMeterChNumberHeight, width, kMeterChNumberHeight + height));
    port.SetForeColor(kStripWellColor);
    port.PaintRect(CHMIRect(kMeterX - 1, kMeterY - 1, width - kMeterX + 1, kMeterY + 50));
}

// ---- mono strips

CLCDCrsMeterHolderCh::CLCDCrsMeterHolderCh(CDataStream& stream, CHMIPane* parent) : CLCDCrsMeterHolder(stream, parent)
{
    PlaceFader(CHMIPoint(2, 70), kMeterStripWidth, kMeterStripHeight);
}

void CLCDCrsMeterHolderCh::WriteScript(CHMIScriptWriter& w, CHMIPoint position, int kind, int index)
{
    // The control is written without a parameter because the fader's id depends on the channel;
    // ReadRest fills it in once kind and index are known. Both are stored as one byte, so 0 to 255
    // survive.
    CLCDPaneFaderVSS::WriteScript(w, position, HMICtrl<CUICtrlPrm>(PrmId{kNoPrmId}));
    w.U8(static_cast<uint8_t>(kind)).U8(static_cast<uint8_t>(index));
}

// The fader's bytes precede the channel's in the stream, so the order of the two reads is fixed.
// ReadRest calls this first, as parameter, meter and number all derive from the channel.
void CLCDCrsMeterHolderCh::ReadChannel(CDataStream& stream)
{
    CLCDPaneFaderVSS::ReadRest(stream);
    CTargetCh::Read(stream);
}

void CLCDCrsMeterHolderCh::CreateChNumber()
{
    mChNumber = new CLCDPaneMeterChNumber(this);
    mChNumber->Select(CTargetCh::GetKind(), CTargetCh::GetIndex());
}

void CLCDCrsMeterHolderCh::ReadRest(CDataStream& stream)
{
    ReadChannel(stream);
    if (auto* control = dynamic_cast<CPrmListener*>(GetControl())) {
        const SPrmRef ref = GetPrmRef(kChPrmFader);
        control->SetPrm(ref.mId, ref.mOffset);
    }
    // Set once from the channel read here, for example 1005 for index 5. A later change of target
    // updates the cursor id but leaves this pane id alone.
    CHMIPane::SetId(kMeterStripPaneIdBase + CTargetCh::GetIndex());
    mMeter = new CLCDPaneLvMeterVS(this, StripMeterOffset(kMeterX, kMeterY), CTargetCh::GetMeterNumber());
    CreateChNumber();
}

void CLCDCrsMeterHolderCh::OnTargetChanged()
{
    CTargetChServer::OnTargetChanged();
    const int kind = CTargetCh::GetKind(), index = CTargetCh::GetIndex();
    // The meter may be missing: a DCA strip never creates one, and the target can change before
    // ReadRest has made the child panes.
    if (mMeter) mMeter->SetMeterIndex(CTargetCh::GetMeterNumber());
    mLock.Select(kind, index);
    CHMICursor::SetControlId(MeterStripId(kind, index));
    if (mChNumber) mChNumber->Select(kind, index);
    CHMIPane::Draw();
}

void CLCDCrsMeterHolderCh::DrawSelf(CHMIGraphPort& port)
{
    DrawStripBackground(port, kMeterStripWidth, kMeterStripHeight - kMeterChNumberHeight);
    CLCDPaneFaderVSS::DrawSelf(port);
}

void CLCDCrsMeterHolderCh::DrawTitle(CHMIGraphPort& port)
{
    mLock.DrawLongName(port);
    port.DrawString(" ");
    CLCDCrsMeterHolder::DrawTitle(port);
}

CLCDCrsMeterHolderAux::CLCDCrsMeterHolderAux(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsMeterHolderCh(stream, parent), mCenterBusSwitcher(this, -1, true)
{
}

void CLCDCrsMeterHolderAux::ReadRest(CDataStream& stream)
{
    CLCDCrsMeterHolderCh::ReadRest(stream);
    mCenterBusSwitcher.SetAux(CTargetCh::GetIndex(), false);
}

CLCDCrsMeterHolderDCA::CLCDCrsMeterHolderDCA(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsMeterHolderCh(stream, parent)
{
    // Adds to the (2, 70) shift made by the base constructor, so the track ends up moved by (2,
    // 55), 15 pixels higher to suit a strip 98 instead of 113 high.
    PlaceFader(CHMIPoint(0, -15), kMeterStripWidth, kMeterDcaStripHeight);
}

// Goes to ReadChannel directly and not through the mono strip's ReadRest, which would add a meter
// and bind the channel fader parameter.
void CLCDCrsMeterHolderDCA::ReadRest(CDataStream& stream)
{
    ReadChannel(stream);
    if (auto* control = dynamic_cast<CPrmListener*>(GetControl())) {
        const int index = CTargetCh::GetKind() == kTargetChDca ? CTargetCh::GetIndex() : -1;
        control->SetPrm(index >= 0 ? ScenePrmId::Make(kPrmBlockDcaGrp, index, 0, kDcaPrmLevel) : kNoPrmId);
    }
    CreateChNumber();
}

void CLCDCrsMeterHolderDCA::DrawSelf(CHMIGraphPort& port)
{
    CHMIGraphPortColorSaver colors(port);
    port.SetBackColor(GetBackColor());
    port.FillRect(0, kMeterChNumberHeight, kMeterStripWidth, kMeterDcaStripHeight);
    CLCDPaneFaderVSS::DrawSelf(port);
}

// ---- stereo strips

CLCDCrsMeterHolderLR::CLCDCrsMeterHolderLR(CDataStream& stream, CHMIPane* parent) : CLCDCrsMeterHolder(stream, parent)
{
    PlaceFader(CHMIPoint(6, 70), kMeterStereoStripWidth, kMeterStripHeight);
}

void CLCDCrsMeterHolderLR::WriteScript(CHMIScriptWriter& w, CHMIPoint position, PrmId prm, int firstMeter)
{
    CLCDPaneFaderVSS::WriteScript(w, position, HMICtrl<CUICtrlPrm>(prm));
    w.I16(static_cast<int16_t>(firstMeter));
}

void CLCDCrsMeterHolderLR::ReadRest(CDataStream& stream)
{
    CLCDPaneFaderVSS::ReadRest(stream);
    const int first = HMIReadI16(stream);
    // The script gives the first meter alone and the second is the next number: 10 puts meter 10
    // at x 4 and meter 11 at x 12.
    mMeters[0] = new CLCDPaneLvMeterVS(this, StripMeterOffset(kMeterX, kMeterY), first);
    mMeters[1] = new CLCDPaneLvMeterVS(this, StripMeterOffset(kSecondMeterX, kMeterY), first + 1);
}

void CLCDCrsMeterHolderLR::DrawSelf(CHMIGraphPort& port)
{
    DrawStripBackground(port, kMeterStereoStripWidth, kMeterStripHeight - kMeterChNumberHeight);
    CLCDPaneFaderVSS::DrawSelf(port);
}

void CLCDCrsMeterHolderLR::DrawTitle(CHMIGraphPort& port)
{
    port.DrawString(GetTargetChKindName(kTargetChMain));
    port.DrawString(" ");
    CLCDCrsMeterHolder::DrawTitle(port);
}

CLCDCrsMeterHolderMain::CLCDCrsMeterHolderMain(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsMeterHolderLR(stream, parent)
{
    mLock.Select(kTargetChMain, 0);
    CHMICursor::SetControlId(kMeterMainStripId);
}

CLCDCrsMeterHolderMon::CLCDCrsMeterHolderMon(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsMeterHolderLR(stream, parent)
{
    SetEnabled(false);
    mName = "MONITOR";
    mSuffix = "LEVEL";
}

bool CLCDCrsMeterHolderMon::OnMouseDown(int button, CHMIPoint point)
{
    // Without model information the drag is refused as on a different model: false comes back
    // before the fader sees the press.
    if (!gModelInfoServer || gModelInfoServer->GetModelIndex() != kMonitorDragModelCode) return false;
    return CLCDCrsMeterHolderLR::OnMouseDown(button, point);
}

void CLCDCrsMeterHolderMon::DrawTitle(CHMIGraphPort& port)
{
    // Bypasses the stereo strip's title, which would put the MAIN name in front of the monitor
    // level.
    CLCDCrsMeterHolder::DrawTitle(port);
}

// ---- the channel number

CLCDPaneMeterChNumber::CLCDPaneMeterChNumber(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CPrmListener(static_cast<CPrmDrawTarget*>(this))
{
    SetSize(kMeterStripWidth, kMeterChNumberHeight);
}

CLCDPaneMeterChNumber::CLCDPaneMeterChNumber(CHMIPane* parent)
    : CHMIPane(parent), CPrmListener(static_cast<CPrmDrawTarget*>(this))
{
    SetSize(kMeterStripWidth, kMeterChNumberHeight);
}

void CLCDPaneMeterChNumber::ReadRest(CDataStream& stream)
{
    CTargetCh::Read(stream);
}

void CLCDPaneMeterChNumber::OnTargetChanged()
{
    // Moves the listener to the new channel's colour. The redraw is needed even when both channels
    // share a colour, since the number differs.
    InitPrm(CTargetCh::GetPrmId(CTargetCh::GetIndex(), kChPrmColour, 0));
    CHMIPane::Draw();
}

void CLCDPaneMeterChNumber::DrawSelf(CHMIGraphPort& port)
{
    CHMIRect rect = GetLocalBounds();
    rect.bottom = kMeterChNumberHeight;
    CHMIGraphPortTextStateSaver saved(port);
    port.SetForeColor(kChNumberTextColor);
    port.SetBackColor(GetColorGlyph());
    port.FillRect(rect);
    port.SetFont(&gLCDTextFont14pl);
    char text[16];
    GetNumberText(text);
    port.MoveTo((rect.left + rect.right) / 2, 1);
    port.DrawStringCentered(text);
}
