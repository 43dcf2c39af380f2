/*
 * Draws sliders for a control's step value and lets the mouse drag the knob. The member
 * constructors set the track and line rectangles, ReadRest derives the knob's travel from them,
 * and both drawing and dragging scale by that travel. Painting goes from back to front: track,
 * value line, knob. The V and H classes differ in how a value maps to a knob position and in the
 * line they draw below or left of the knob; the pan faders draw it from the centre instead.
 */
#include "console/widgets/lcd/LCDPaneFader.h"

#include <algorithm>
#include <cstdint>

#include "console/graph/LCDGraph.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

bool FaderShiftDown()
{
    return gUIKeyManager && gUIKeyManager->IsShiftDown();
}

void Paint(CHMIGraphPort& port, int color, const CHMIRect& rect)
{
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(color);
    port.PaintRect(rect);
}

const CHMIBitmap* Img(int which)
{
    return GetLCDWidgetImage(which);
}

}  // namespace

CLCDPaneFader::CLCDPaneFader(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* knob, const CHMIBitmap* track)
    : CLCDPaneCtrlHolder(stream, parent), CLCDMouseTracker(this), mKnob(knob), mTrack(track)
{
}

void CLCDPaneFader::SetGeometry(const CHMIRect& track, const CHMIRect& line)
{
    // Only a track image sets the pane size here; a fader without one must call SetSize itself.
    if (mTrack) SetSize(mTrack->Width(), mTrack->Height());
    mTrackRect = track;
    mLineRect = line;
}

void CLCDPaneFader::ReadRest(CDataStream& stream)
{
    CLCDPaneCtrlHolder::ReadRest(stream);
    // Horizontal faders have their knob size along x; the travel follows the axis.
    const bool vertical = dynamic_cast<CLCDPaneFaderV*>(this) != nullptr;
    // The rectangle and knob size must be set by now. A track 85 pixels high with a knob of 15
    // leaves a travel of 70.
    const int length = vertical ? mTrackRect.Height() : mTrackRect.Width();
    mTravel = length - mKnobSize;
}

CHMIRange CLCDPaneFader::StepRange()
{
    CHMIControl* control = GetControl();
    return control ? control->GetStepRange() : CHMIRange{0, 0};
}

int CLCDPaneFader::ScaleToTravel(int value, const CHMIRange& range, int travel)
{
    // A range with a single value would divide by zero below; the knob rests at the start of the
    // travel.
    if (range.min == range.max) return 0;
    // With a travel of 70 and a range of 0..127, value 64 gives 70 * 64 / 127 = 35. The product is
    // 64 bits wide, and the clamp keeps values outside the range on the track; a negative travel
    // gives 0.
    const int64_t p = int64_t{travel} * (int64_t{value} - range.min) / (int64_t{range.max} - range.min);
    return static_cast<int>(std::clamp<int64_t>(p, 0, std::max(travel, 0)));
}

CHMIPoint CLCDPaneFader::GetKnobPos()
{
    return ValueToKnobPos(GetStepValue(), StepRange());
}

void CLCDPaneFader::DrawSelf(CHMIGraphPort& port)
{
    DrawTrack(port);
    DrawKnobAtValue(port);
}

void CLCDPaneFader::OnValueChanged(int position)
{
    // The focus frame shows the value on the sub-display; the pane itself is
    // not drawn again as a whole.
    if (auto* frame = dynamic_cast<CLCDCursorFrame*>(CHMICtrlHolder::GetCursor()))
        frame->UpdateFromControl();
    else
        CHMICtrlHolder::OnValueChanged(position);
    Redraw();
}

bool CLCDPaneFader::HitTest(CHMIPoint point) const
{
    // Only the track rectangle takes the mouse, so the pane's margins and the L and R labels
    // beside a pan track do not.
    return IsVisible() && mTrackRect.OffsetBy(GetOrigin()).Contains(point);
}

void CLCDPaneFader::DrawTrack(CHMIGraphPort& port)
{
    if (mTrack) {
        port.MoveTo(0, 0);
        port.DrawImage(mTrack);
        return;
    }
    // Without an image the track is a plain fill in the pane's back colour, which also wipes the
    // old knob within the track.
    CHMIGraphPortColorSaver colors(port);
    port.SetBackColor(GetBackColor());
    port.FillRect(mTrackRect);
}

void CLCDPaneFader::DrawKnob(CHMIGraphPort& port, CHMIPoint knob)
{
    if (!mKnob) return;
    port.MoveTo(knob.x, knob.y);
    port.DrawImage(mKnob);
}

void CLCDPaneFader::DrawKnobAtValue(CHMIGraphPort& port)
{
    const CHMIPoint knob = GetKnobPos();
    // The line comes before the knob, which covers the part that runs beneath it.
    DrawUnderKnob(port, knob);
    DrawKnob(port, knob);
}

void CLCDPaneFader::Redraw()
{
    // Paints at once rather than in a DrawSelf pass, so visibility and the port have to be checked
    // here.
    if (!IsVisible() || !mPort) return;
    // The saver has to come before PreparePort to put back the origin that the port had on entry.
    CHMIGraphPortOriginSaver origin(*mPort);
    CHMIGraphPort& port = PreparePort();
    DrawTrackArea(port);
    DrawKnobAtValue(port);
}

void CLCDPaneFader::BeginDrag(bool vertical)
{
    // A successful shift reset ends the drag before a start value is taken; a failed one falls
    // through to normal dragging.
    if (FaderShiftDown() && ResetToDefault()) {
        EndTracking();
        FocusCursor();
        return;
    }
    const CHMIPoint press = gHMIMouse.startLocal;
    const CHMIPoint knob = GetKnobPos();
    const int at = vertical ? press.y : press.x;
    const int from = vertical ? knob.y : knob.x;
    // Only a press on the knob, measured along the fader's axis, starts a drag. Elsewhere on the
    // track the value stays, but the cursor is still focused.
    if (at < from || at > from + mKnobSize) EndTracking();
    mStart = GetStepValue();
    FocusCursor();
}

bool CLCDPaneFader::Drag(CHMIPoint point, bool vertical)
{
    // A knob that fills its track cannot move; this also keeps the division below from a zero
    // travel.
    if (mTravel <= 0) return true;
    const CHMIPoint press = gHMIMouse.startLocal;
    const int64_t pixels = vertical ? int64_t{press.y} - point.y : int64_t{point.x} - press.x;
    const CHMIRange range = StepRange();
    // Scaled from the value at the press, so rounding does not build up: 35 pixels up with a
    // travel of 70 on 0..127 adds 35 * 127 / 70 = 63.
    const int64_t value = mStart + pixels * (int64_t{range.max} - range.min) / mTravel;
    SetValue(static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
    return true;
}

// ---- vertical and horizontal

CLCDPaneFaderV::CLCDPaneFaderV(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* knob,
                               const CHMIBitmap* track)
    : CLCDPaneFader(stream, parent, knob, track)
{
    mKnobSize = knob ? knob->Height() : 0;
    // A knob of 15 pixels gives 7; with no knob, -1 / 2 truncates to 0.
    mHalfKnob = (mKnobSize - 1) / 2;
}

CHMIPoint CLCDPaneFaderV::ValueToKnobPos(int value, const CHMIRange& range)
{
    // The value is mirrored because y grows downwards: on 0..127, value 127 becomes 0 and puts the
    // knob at the top, while 0 becomes 127 and puts it at the bottom.
    const int p = ScaleToTravel(range.min + range.max - value, range, mTravel);
    return CHMIPoint(mTrackRect.left, mTrackRect.top + p);
}

void CLCDPaneFaderV::DrawUnderKnob(CHMIGraphPort& port, CHMIPoint knob)
{
    const int y0 = knob.y + mKnobSize;
    // An empty line rectangle, as the GEq faders pass, turns the value line off; so does a knob
    // that already reaches the line's end.
    if (mLineRect.Width() <= 0 || mLineRect.bottom <= y0) return;
    CHMIGraphPortColorSaver colors(port);
    port.SetForeColor(mLineColor);
    // Runs from just below the knob to the last row of the line, so it grows as the value rises.
    port.DrawLine(mLineRect.left, y0, mLineRect.left, mLineRect.bottom - 1);
}

CLCDPaneFaderH::CLCDPaneFaderH(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* knob,
                               const CHMIBitmap* track)
    : CLCDPaneFader(stream, parent, knob, track)
{
    mKnobSize = knob ? knob->Width() : 0;
    mHalfKnob = (mKnobSize - 1) / 2;
}

CHMIPoint CLCDPaneFaderH::ValueToKnobPos(int value, const CHMIRange& range)
{
    const int p = ScaleToTravel(value, range, mTravel);
    return CHMIPoint(mTrackRect.left + p, mTrackRect.top);
}

void CLCDPaneFaderH::DrawUnderKnob(CHMIGraphPort& port, CHMIPoint knob)
{
    const int right = knob.x + mKnobSize;
    if (right <= mLineRect.left || mLineRect.Height() <= 0) return;
    // Reaches the knob's right edge; the knob is then drawn over the end of the line.
    Paint(port, mLineColor, CHMIRect(mLineRect.left, mLineRect.top, right, mLineRect.bottom));
}

// ---- the members

CLCDPaneFaderVS::CLCDPaneFaderVS(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFaderV(stream, parent, Img(kImgFaderKnobV), Img(kImgFaderTrackVS))
{
    SetGeometry(CHMIRect(3, 0, 18, 85), CHMIRect(10, 10, 11, 74));
}

CLCDPaneFaderVM::CLCDPaneFaderVM(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFaderV(stream, parent, Img(kImgFaderKnobV), Img(kImgFaderTrackVM))
{
    // The track starts 5 pixels down, so the highest value puts the knob's top at y = 5, not at
    // the pane's edge.
    SetGeometry(CHMIRect(8, 5, 23, 154), CHMIRect(15, 15, 16, 143));
}

CLCDPaneFaderVSS::CLCDPaneFaderVSS(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFaderV(stream, parent, Img(kImgFaderKnobVSS), Img(kImgFaderTrackVSS))
{
    SetGeometry(CHMIRect(0, 0, 15, 41), CHMIRect(7, 4, 8, 36));
}

CLCDPaneFaderGEqVM::CLCDPaneFaderGEqVM(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFaderV(stream, parent, Img(kImgFaderKnobV), Img(kImgFaderTrackGEqVM))
{
    SetGeometry(CHMIRect(2, 4, 17, 86), CHMIRect());
}

CLCDPaneFaderGEqVS::CLCDPaneFaderGEqVS(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFaderV(stream, parent, Img(kImgFaderKnobGEqVS), Img(kImgFaderTrackGEqVS))
{
    SetGeometry(CHMIRect(0, 0, 9, 38), CHMIRect());
}

// ---- pan faders

CLCDCrsFaderPanH::CLCDCrsFaderPanH(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* knob,
                                   const CHMIBitmap* track)
    : CLCDPaneFaderH(stream, parent, knob, track), CLCDCursorFrame(this, this)
{
    // Lets FocusCursor in BeginDrag reach this fader's own frame.
    SetLinkedCursor(this);
}

void CLCDCrsFaderPanH::DrawUnderKnob(CHMIGraphPort& port, CHMIPoint knob)
{
    // For PanHM this is (16 + 143) / 2 = 79, the column of the centre mark. The fill spans from
    // there to the knob's left edge on either side, and is empty when the two meet.
    const int centre = (mLineRect.left + mLineRect.right) / 2;
    const CHMIRect fill(std::min<int>(knob.x, centre), mLineRect.top, std::max<int>(knob.x, centre), mLineRect.bottom);
    if (!fill.IsEmpty()) Paint(port, mLineColor, fill);
}

CLCDCrsFaderPanHM::CLCDCrsFaderPanHM(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsFaderPanH(stream, parent, Img(kImgFaderKnobPanHM), nullptr)
{
    // There is no track image to take the size from, and DrawTrack places the R label by this
    // width.
    SetSize(160, 19);
    SetGeometry(CHMIRect(11, 1, 150, 18), CHMIRect(16, 9, 143, 10));
}

void CLCDCrsFaderPanHM::DrawTrack(CHMIGraphPort& port)
{
    CHMIGraphPortTextStateSaver saved(port);
    SetLCDTextStyle(port);
    port.MoveTo(-1, 4);
    port.DrawString("L");
    port.MoveTo(GetSize().x - 8, 4);
    port.DrawString("R");
    // With no image this fills the track rectangle, so the centre mark, caps and groove must be
    // drawn after it.
    CLCDPaneFader::DrawTrack(port);
    port.SetForeColor(34);
    port.DrawLine(79, 0, 79, 18);
    // One image holds both end caps: rows 0 to 2 are the left one, rows 3 to 5 the right one.
    if (const CHMIBitmap* caps = Img(kImgFaderPanHMCaps)) {
        port.MoveTo(15, 8);
        port.DrawImageRows(caps, 0, 3);
        port.MoveTo(142, 8);
        port.DrawImageRows(caps, 3, 3);
    }
    const int colors[3] = {64, 0, 71};
    // The groove's three rows are y = 8, 9 and 10; the middle one is the row that DrawUnderKnob
    // later fills.
    for (int i = 0; i < 3; ++i) {
        port.SetForeColor(colors[i]);
        port.DrawLine(17, 8 + i, 141, 8 + i);
    }
}

CLCDCrsFaderPanHS::CLCDCrsFaderPanHS(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsFaderPanH(stream, parent, Img(kImgFaderKnobPanHS), Img(kImgFaderTrackPanHS))
{
    SetGeometry(CHMIRect(7, 1, 43, 13), CHMIRect(9, 6, 40, 7));
    // Must follow SetGeometry, which would otherwise replace this size with the track image's.
    SetSize(54, 14);
}

void CLCDCrsFaderPanHS::DrawTrack(CHMIGraphPort& port)
{
    const CHMIBitmap* image = GetBackColor() == 71 ? Img(kImgFaderTrackPanHS71) : mTrack;
    port.MoveTo(0, 0);
    port.DrawImage(image);
}

// ---- the graphic-EQ band fader

CLCDCrsFaderGEqVM::CLCDCrsFaderGEqVM(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneFaderGEqVM(stream, parent), CLCDCursorFrame(this, this),
      CLCDSubDispPrmDraw(nullptr, nullptr, gUIFormatters ? &gUIFormatters->db01 : nullptr)
{
    SetLinkedCursor(this);
}

void CLCDCrsFaderGEqVM::DrawTitle(CHMIGraphPort& port)
{
    // A band of "100" gives "100Hz GAIN"; without a band the title is "Hz GAIN".
    if (mBand) port.DrawString(mBand);
    port.DrawString("Hz ");
    port.DrawString("GAIN");
}

void CLCDCrsFaderGEqVM::AttachPrmDraw(const char* band)
{
    // Keeps the pointer, not a copy of the text, so the string must stay alive as long as the
    // title can be drawn.
    mBand = band;
    // Fills in the formatter if the formatters did not exist yet when the fader was built; one
    // already set is kept.
    if (!mFormatter && gUIFormatters) mFormatter = &gUIFormatters->db01;
    AttachDrawer(this, false);
}
