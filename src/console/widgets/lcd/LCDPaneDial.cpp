/*
 * Turns a control's step value into a knob picture and turns mouse drags back into values. Drawing
 * passes the step value through the converter to get an index, which picks both the strip frame
 * and the table offset. A press stores the start value and drag span from which later moves are
 * scaled, so OnTrackBegin must run before OnTrackMove. A shared pointer to the dial built last
 * lets a script item set that dial's converter.
 */
#include "console/widgets/lcd/LCDPaneDial.h"

#include <algorithm>
#include <cstdint>

#include "console/hmi/script/HMIPaneStream.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

CLCDPaneDial* gLastDial = nullptr;

// The linear converter while the control globals are not built.
constinit const CUIDialValueConverter kLinear;

// Offsets per group of four positions, expanded to 24 entries.
constexpr int8_t kSSGroups[6][2] = {{2, 8}, {1, 5}, {2, 1}, {7, 1}, {8, 4}, {7, 8}};
constexpr int8_t kSGroups[6][2] = {{3, 14}, {1, 9}, {2, 1}, {12, 1}, {14, 6}, {13, 14}};

struct STable {
    int8_t pos[24][2];
};
// Position i takes the offsets of group i / 4: position 9 falls in group 2, which is (2, 1) in the
// SS table.
constexpr STable Expand(const int8_t (&groups)[6][2])
{
    STable t{};
    for (int i = 0; i < 24; ++i) {
        t.pos[i][0] = groups[i / 4][0];
        t.pos[i][1] = groups[i / 4][1];
    }
    return t;
}
constexpr STable kSSTable = Expand(kSSGroups);
constexpr STable kSTable = Expand(kSGroups);

constexpr int kPositions = 24;

bool ShiftDown()
{
    return gUIKeyManager && gUIKeyManager->IsShiftDown();
}

}  // namespace

const int8_t (*GetLCDDialSTable())[2]
{
    return kSTable.pos;
}

CLCDPaneDial::CLCDPaneDial(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* face, const CHMIBitmap* knob,
                           int positions)
    : CLCDPaneCtrlHolder(stream, parent), CLCDMouseTracker(this),
      mConverter(gUICtrl ? &gUICtrl->dialLinear : &kLinear), mFace(face), mKnob(knob), mPositions(positions)
{
    if (knob && positions > 0) mKnobFrameHeight = knob->Height() / positions;
    mPosMax = positions - 1;
    if (face) SetSize(face->Width(), face->Height());
    gLastDial = this;
}

CLCDPaneDial::~CLCDPaneDial()
{
    // A newer dial may have taken the pointer, so it is cleared only if it still names this one;
    // the dial before it is not restored.
    if (gLastDial == this) gLastDial = nullptr;
}

CLCDPaneDial* CLCDPaneDial::GetLastCreated()
{
    return gLastDial;
}

CHMIRange CLCDPaneDial::StepRange()
{
    CHMIControl* control = GetControl();
    return control ? control->GetStepRange() : CHMIRange{0, 0};
}

CHMIPoint CLCDPaneDial::GetPointerPos(int index)
{
    if (!mTable || index < 0 || index >= mPositions) return mKnobOrigin;
    return CHMIPoint(mKnobOrigin.x + mTable[index][0], mKnobOrigin.y + mTable[index][1]);
}

int CLCDPaneDial::GetKnobIndex()
{
    if (!mKnob || mPositions <= 0) return -1;
    const int index = mConverter->Convert(GetStepValue(), StepRange(), CHMIRange{mPosMin, mPosMax});
    // A value outside the control's range stays on the knob range and the strip.
    return std::clamp(std::clamp(index, std::min(mPosMin, mPosMax), std::max(mPosMin, mPosMax)), 0, mPositions - 1);
}

void CLCDPaneDial::DrawSelf(CHMIGraphPort& port)
{
    if (const CHMIBitmap* face = GetFaceImage()) {
        port.MoveTo(mKnobOrigin.x, mKnobOrigin.y);
        port.DrawImage(face);
    }
    const int index = GetKnobIndex();
    if (index < 0) return;
    const CHMIPoint at = GetPointerPos(index);
    port.MoveTo(at.x, at.y);
    // Frames are stacked down the strip: with a frame height of 10, index 5 draws rows 50 to 59.
    port.DrawImageRows(GetKnobImage(), index * mKnobFrameHeight, mKnobFrameHeight);
}

bool CLCDPaneDial::HitTest(CHMIPoint point) const
{
    CHMICursor* cursor = GetLinkedCursor();
    if (!cursor) return CLCDMouseTracker::HitTest(point);
    if (!IsVisible()) return false;
    CHMIRect rect = cursor->GetRect();
    CHMIPane* root = const_cast<CLCDPaneDial*>(this)->GetRoot();
    // The cursor's rectangle is relative to the root pane, so the root's origin is added to
    // compare it with a global point.
    return rect.OffsetBy(root->GetOrigin()).Contains(point);
}

void CLCDPaneDial::OnTrackBegin()
{
    // Shift resets the value instead of dragging; if the reset reports failure, the press goes on
    // as a normal drag.
    if (ShiftDown() && ResetToDefault()) {
        EndTracking();
        FocusCursor();
        return;
    }
    // With a linked cursor the hit area is its frame, so a press can land outside the pane; that
    // only focuses the cursor.
    if (GetLocalBounds().Contains(gHMIMouse.startLocal)) {
        mStart = GetStepValue();
        const CHMIRange range = StepRange();
        const int64_t span = int64_t{range.max} - range.min;
        // A range of 0..10 takes 32 pixels, 0..100 takes 100 and 0..1000 takes 256.
        mDragSpan = span < 32 ? 32 : static_cast<int32_t>(std::min<int64_t>(span, 256));
    } else {
        EndTracking();
    }
    FocusCursor();
}

bool CLCDPaneDial::OnTrackMove(CHMIPoint point)
{
    const CHMIPoint press = gHMIMouse.startLocal;
    // Measured from the press, not from the last move, so rounding does not add up: 64 pixels
    // right on 0..1000 with a span of 256 adds 250 to the start value.
    int64_t delta = (int64_t{point.x} - press.x) + (int64_t{press.y} - point.y);
    if (mDragSpan != 0) {
        const CHMIRange range = StepRange();
        delta = delta * (int64_t{range.max} - range.min) / mDragSpan;
    }
    SetValue(static_cast<int>(std::clamp<int64_t>(mStart + delta, INT32_MIN, INT32_MAX)));
    return true;
}

CHMIPane* CLCDPaneDial::ScriptSetConverter(CDataStream& stream, CHMIPane* /*parent*/)
{
    // Read before the test for a dial, so the stream moves past the reference either way.
    const CUIDialValueConverter* converter = HMIReadRef<const CUIDialValueConverter>(stream);
    if (gLastDial && converter) gLastDial->SetConverter(converter);
    return nullptr;
}

// ---- the two families

CLCDPaneDialSS::CLCDPaneDialSS(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* face,
                               const CHMIBitmap* knob)
    : CLCDPaneDial(stream, parent, face, knob, kPositions)
{
    SetPositionRange(2, 22);
    SetPositionTable(kSSTable.pos);
    SetSize(19, 19);
}

const CHMIBitmap* CLCDPaneDialSS::GetFaceImage()
{
    return GetContextValue() == 1 ? GetLCDWidgetImage(kImgDialSSFace + kDialGrey) : mFace;
}

const CHMIBitmap* CLCDPaneDialSS::GetKnobImage()
{
    return GetContextValue() == 1 ? GetLCDWidgetImage(kImgDialSSKnob + kDialGrey) : mKnob;
}

// No position table is set here, so the knob stays at its origin and only the strip frame shows
// the value, unless a subclass sets a table.
CLCDPaneDialS::CLCDPaneDialS(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* face, const CHMIBitmap* knob)
    : CLCDPaneDial(stream, parent, face, knob, kPositions)
{
}

const CHMIBitmap* CLCDPaneDialS::GetFaceImage()
{
    return GetContextValue() == 1 ? GetLCDWidgetImage(kImgDialSFace + kDialGrey) : mFace;
}

const CHMIBitmap* CLCDPaneDialS::GetKnobImage()
{
    return GetContextValue() == 1 ? GetLCDWidgetImage(kImgDialSKnob + kDialGrey) : mKnob;
}
