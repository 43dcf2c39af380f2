/*
 * Gives generic LCD widgets the look and behaviour of particular front panel parts. The widget
 * constructors pass fixed pictures and frame counts to their bases, which consume the common
 * script entry first; fields of a class's own are read after that, in the order WriteScript wrote
 * them. What a widget shows is then worked out from its control's current value by the
 * GetKnobIndex and GetImageIndex overrides, through one shared reader. Sizes are set as constants,
 * so layout does not depend on a picture being present.
 */
#include "console/screens/fx/vintage/VFxControls.h"

#include "console/graph/HMIGraphPort.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/screens/fx/vintage/VFxImages.h"

namespace {

// Sizes the pictures give, so that a pane has its size even where a
// picture is missing.
constexpr CHMIPoint kRetraFaceSize{54, 51};
constexpr CHMIPoint kTapellaFaceSize{56, 56};

// A control's value, 0 without control.
int VFxCtrlValue(CHMICtrlHolder& holder)
{
    // Without a control a pane behaves as if it held 0: a Dextal LED stays dark, but a FURTHER
    // lamp whose own value is 0 shows lit.
    CHMIControl* control = holder.GetControl();
    return control ? control->GetValue() : 0;
}

// The Dimmo strip's painter colours.
constexpr int kDimmoLeftColor = 72;
constexpr int kDimmoRightColor = 97;
constexpr int kDimmoTopColor = 2;
constexpr int kDimmoTopInnerColor = 1;
constexpr int kDimmoBottomColor = 6;
constexpr int kDimmoBottomInnerColor = 3;

}  // namespace

void VFxDialStateChanged(CLCDCursorFrame& frame)
{
    const int state = frame.GetState();
    if (state == CHMICursor::kFocused) {
        frame.UpdateFromControl();
    } else if (state == CHMICursor::kPlain && frame.GetDrawer() && frame.GetHolder()) {
        // Only the plain state puts the parameter layer away, and the manager may be null; the
        // frame below is redrawn in whatever state the cursor is.
        if (CLCDSubDispManager* subDisp = GetLCDSubDispManager()) subDisp->GetPrmLayer().SetMode(0);
    }
    frame.Draw();
}

int VFxWrapStep(int position, CHMIRange range)
{
    // Worked in 64 bits because max - min + 1 can overflow an int. For the range 0..11 the span is
    // 12, so position 12 becomes 0 and -1 becomes 11.
    const int64_t span = int64_t{range.max} - range.min + 1;
    // An inverted range has a span of 0 or less, which must not reach the remainder below.
    if (span <= 0) return position;
    int64_t offset = (int64_t{position} - range.min) % span;
    // The C++ remainder keeps the sign of the dividend, so positions below min need one span
    // added.
    if (offset < 0) offset += span;
    return static_cast<int>(range.min + offset);
}

// ---- Retra dials

CVFxCrsDialRetra::CVFxCrsDialRetra(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneDial(stream, parent, GetVFxImage(kVFxImgRetraFace), GetVFxImage(kVFxImgRetraKnob), kVFxDialFrames),
      CLCDCursorFrame(this, this)
{
    SetSize(kRetraFaceSize.x, kRetraFaceSize.y);
    SetPositionRange(kVFxDialFirstIndex, kVFxDialLastIndex);
    // One object is both the dial pane and its cursor; this links the two parts.
    SetLinkedCursor(this);
}

// The offset depends on the quadrant of the index: index 7 falls in group 1, so the knob is drawn
// at the origin plus (6, 7).
CHMIPoint CVFxCrsDialRetra::GetPointerPos(int index) { return mKnobOrigin.Add(kKnob.Of(index)); }

int CVFxSweepoCrsDialEM::GetKnobIndex()
{
    const int value = VFxCtrlValue(*this);
    // Value 3 gives frame 8. Negative values and those from 4 up share frame 10, so the result
    // stays inside the strip.
    return value >= 0 && value <= 3 ? 2 + 2 * value : 10;
}

// ---- Tapella dials

CVFxTapellaCrsDial::CVFxTapellaCrsDial(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneDial(stream, parent, GetVFxImage(kVFxImgTapellaFace), GetVFxImage(kVFxImgTapellaKnob),
                   kVFxDialFrames),
      CLCDCursorFrame(this, this)
{
    SetSize(kTapellaFaceSize.x, kTapellaFaceSize.y);
    SetPositionRange(kVFxDialFirstIndex, kVFxDialLastIndex);
    SetLinkedCursor(this);
}

CHMIPoint CVFxTapellaCrsDial::GetPointerPos(int index) { return mKnobOrigin.Add(kKnob.Of(index)); }

void CVFxTapellaCrsDialRot::OnRequest(int& position)
{
    // The step is rewritten in place for the caller; without a control there is no range to wrap
    // into and it stays as requested.
    if (CHMIControl* control = GetControl()) position = VFxWrapStep(position, control->GetStepRange());
}

CVFxTapellaCrsDialMS::CVFxTapellaCrsDialMS(CDataStream& stream, CHMIPane* parent)
    : CVFxTapellaCrsDialRot(stream, parent)
{
    // Replaces the 2..22 range set by the base constructor, since the frames used here start at 0
    // and end at 22.
    SetPositionRange(0, kVFxDialFrames - 1);
}

int CVFxTapellaCrsDialMS::GetKnobIndex()
{
    constexpr int kModes = kVFxDialFrames / 2;
    const int mode = VFxCtrlValue(*this) % kModes;
    // Value 13 is mode 1 and shows frame 2; value -1 gives remainder -1, becomes mode 11 and shows
    // frame 22.
    return 2 * (mode < 0 ? mode + kModes : mode);
}

// ---- switches

CVFxCrsSwitch::CVFxCrsSwitch(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, CHMIPoint frame)
    : CLCDCrsVImgBtn2S(stream, parent, image)
{
    SetSize(frame.x, frame.y);
}

CVFxCrsSlideSwV::CVFxCrsSlideSwV(CDataStream& stream, CHMIPane* parent)
    : CVFxCrsSwitch(stream, parent, GetVFxImage(kVFxImgSlideSwV), CHMIPoint(16, 30))
{
}

CVFxCrsSlideSwH::CVFxCrsSlideSwH(CDataStream& stream, CHMIPane* parent)
    : CVFxCrsSwitch(stream, parent, GetVFxImage(kVFxImgSlideSwH), CHMIPoint(30, 16))
{
}

CVFxTapellaCrsSeesawSwV::CVFxTapellaCrsSeesawSwV(CDataStream& stream, CHMIPane* parent)
    : CVFxCrsSwitch(stream, parent, GetVFxImage(kVFxImgSeesawSwV), CHMIPoint(25, 25))
{
}

// ---- buttons

CVFxDextalCrsBtn::CVFxDextalCrsBtn(CDataStream& stream, CHMIPane* parent)
    : CLCDCrsVImgBtn(stream, parent, GetVFxImage(kVFxImgDextalBtn), 1),
      mLegend(HMIReadRef<const CHMIBitmap>(stream))
{
    SetSize(44, 30);
}

void CVFxDextalCrsBtn::DrawSelf(CHMIGraphPort& port)
{
    if (mImage) {
        port.MoveTo(0, 0);
        port.DrawImage(mImage);
    }
    const CHMIBitmap* led = GetVFxImage(kVFxImgDextalLed);
    if (led && VFxCtrlValue(*this) != 0) {
        port.MoveTo(kLedAt.x, kLedAt.y);
        port.DrawImage(led);
    }
    if (mLegend) {
        // A 20 x 9 legend lands at (12, 16). It is drawn last, over the face and the LED.
        const CHMIPoint at = LegendAt(mLegend->Width(), mLegend->Height());
        port.MoveTo(at.x, at.y);
        port.DrawImage(mLegend);
    }
}

// Members are initialised in declaration order, so mValue must stay declared before mLitMask or
// the two stream fields would be swapped. The cast to unsigned keeps a mask with bit 15 set from
// being sign-extended.
CVFxDimmoCrsBtn::CVFxDimmoCrsBtn(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, int count)
    : CLCDCrsVImgBtn(stream, parent, image, count), mValue(HMIReadU8(stream)),
      mLitMask(static_cast<uint16_t>(HMIReadI16(stream)))
{
    SetSize(34, 24);
}

int CVFxDimmoCrsBtn::GetImageIndex()
{
    // A negative mode (a file's value) lights no button.
    const int value = VFxCtrlValue(*this);
    if (value < 0) return 0;
    // The remainder keeps the shift below 32, beyond which it would be undefined. Value 33 tests
    // bit 1; remainders 16 to 31 find no bit in a 16-bit mask.
    return (uint32_t{mLitMask} >> (value % 32)) & 1;
}

bool CVFxDimmoCrsBtn::Push()
{
    // The check goes through the virtual image index, so the all-off button, whose index is fixed
    // at 0, writes its value on every press.
    if (GetImageIndex() == 1) return false;
    SetStep(mValue);
    return true;
}

CVFxDimmoCrsBtnGray::CVFxDimmoCrsBtnGray(CDataStream& stream, CHMIPane* parent)
    : CVFxDimmoCrsBtn(stream, parent, GetVFxImage(kVFxImgDimmoGray), 2)
{
}

CVFxDimmoCrsBtnBlack::CVFxDimmoCrsBtnBlack(CDataStream& stream, CHMIPane* parent)
    : CVFxDimmoCrsBtn(stream, parent, GetVFxImage(kVFxImgDimmoBlack), 2)
{
}

CVFxDimmoCrsBtnAllOff::CVFxDimmoCrsBtnAllOff(CDataStream& stream, CHMIPane* parent)
    : CVFxDimmoCrsBtn(stream, parent, GetVFxImage(kVFxImgDimmoAllOff), 1)
{
}

CVFxDimmoFrmDraw::CVFxDimmoFrmDraw() : CLCDFrameDraw4p(GetVFxImage(kVFxImgDimmoFrmCorners))
{
    // Without the corner picture the edges still need a corner size to start and stop at.
    if (!mImage) {
        mCornerW = 4;
        mCornerH = 4;
    }
    mLeftColor = kDimmoLeftColor;
    mRightColor = kDimmoRightColor;
    mTopColor = kDimmoTopColor;
    mBottomColor = kDimmoBottomColor;
    mInnerColor = 0;
}

void CVFxDimmoFrmDraw::DrawTopEdge(CHMIGraphPort& port, const CHMIRect& r)
{
    // The right side of the rectangle is exclusive: with r from 1 to 188 and 4-pixel corners the
    // lines run from x 5 to 183, just short of the right corner.
    const int x1 = r.left + mCornerW, x2 = r.right - mCornerW - 1;
    HLine(port, r, kDimmoTopColor, x1, r.top, x2);
    HLine(port, r, kDimmoTopInnerColor, x1, r.top + 1, x2);
}

void CVFxDimmoFrmDraw::DrawBottomEdge(CHMIGraphPort& port, const CHMIRect& r)
{
    const int x1 = r.left + mCornerW, x2 = r.right - mCornerW - 1;
    HLine(port, r, kDimmoBottomColor, x1, r.bottom - 1, x2);
    HLine(port, r, kDimmoBottomInnerColor, x1, r.bottom - 2, x2);
}

CVFxDimmoPaneBtnFrm::CVFxDimmoPaneBtnFrm(CDataStream& stream, CHMIPane* parent) : CLCDPaneSelBtnGroup(stream, parent)
{
    SetSize(kWidth, kHeight);
}

CHMIRect CVFxDimmoPaneBtnFrm::GetLocalRect() const
{
    CHMIRect rect = GetLocalBounds();
    rect.Inset(1, 2);
    return rect;
}

void CVFxDimmoPaneBtnFrm::DrawSelf(CHMIGraphPort& port)
{
    // Restores the port's colours on leaving, so the painter's colours do not carry over into
    // later drawing.
    CHMIGraphPortColorSaver colors(port);
    mPainter.DrawFilled(port, GetLocalRect());
}

// ---- lamp

CVFxHalvernPaneFURTHER::CVFxHalvernPaneFURTHER(CDataStream& stream, CHMIPane* parent)
    : CLCDPaneVImg(stream, parent, GetVFxImage(kVFxImgHalvernFurther), 2), mValue(HMIReadU8(stream))
{
    SetSize(58, 13);
}

// Compares for equality, unlike the mask test of the Dimmo buttons, so exactly one value lights
// the lamp.
int CVFxHalvernPaneFURTHER::GetImageIndex() { return VFxCtrlValue(*this) == mValue ? 1 : 0; }
