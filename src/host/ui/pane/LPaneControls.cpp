/*
 * Builds panes around a value control read from the pane table, and turns mouse tracking into
 * value changes and redraws. A button follows whether the pointer is inside it while held, and its
 * state selects one picture of a sprite image. A slider converts values to knob positions and
 * back, and remembers the knob rectangle it last drew so that the next draw knows the old place.
 * Image buttons need AdjustSize before the first draw, because it computes the picture offsets.
 */
#include "host/ui/pane/LPaneControls.h"

#include "host/core/RefRegistry.h"

// --- value-control pane ------------------------------------------------------------------------

LPaneValueCtrl::LPaneValueCtrl(LDataStream& stream, LPane* parent) : LPane(stream, parent), LValueCtrlOwner(this)
{
    const RefIndex index = RefIndex(ReadPaneInt32(stream));
    if (index == RefRegistry::kNone) return;
    // The factory reads the control from this same stream, so an index without a factory leaves
    // the stream just after the four index bytes.
    if (ValueCtrlFactory* factory = RefRegistry::ResolveFunction<ValueCtrlFactory>(index))
        BindOwnedControl(stream, factory(stream));
}

LValueCtrl* LPaneValueCtrl::FindValueCtrl(int controlId)
{
    if (mControl && mControl != DummyValueCtrl() && mControl->mId == controlId) return mControl;
    return LPane::FindValueCtrl(controlId);
}

bool LPaneValueCtrl::SetCtrlValue(int controlId, int value)
{
    if (mControl && mControl != DummyValueCtrl() && mControl->mId == controlId) {
        mControl->SetValueDirect(value);
        // The base version still runs for the same id after a match here; its answer is dropped
        // because the result is already true.
        LPane::SetCtrlValue(controlId, value);
        return true;
    }
    return LPane::SetCtrlValue(controlId, value);
}

void LPaneValueCtrl::OnValueChanged(int value)
{
    LValueCtrlOwner::OnValueChanged(value);
    ShowValue();
}

// --- buttons --------------------------------------------------------------------------------------

LPaneButton::LPaneButton(LDataStream& stream, LPane* parent) : LPaneValueCtrl(stream, parent), LMouseHandler(this) {}

void LPaneButton::OnMouseDown(int, const LPoint& p)
{
    if (!HitInside(p)) return;
    mPressed = true;
    OnPress();
    Update();
}

void LPaneButton::OnMouseDrag(int, const LPoint& p)
{
    const bool inside = HitInside(p);
    // Crossing the edge changes only the pressed look; OnPress and OnRelease are not called, and
    // moves that stay on one side cause no redraw.
    if (inside == mPressed) return;
    mPressed = inside;
    Update();
}

void LPaneButton::OnMouseUp(int, const LPoint&)
{
    // Letting go outside is no release, since the last drag has cleared mPressed. The flag is
    // reset before OnRelease so that a toggle there picks the unpressed picture: index 2 when a
    // four-picture button turns on, not 3.
    if (mPressed) {
        mPressed = false;
        OnRelease();
    }
    Update();
}

void LPaneButton::OnTrackingCancel()
{
    mPressed = false;
    Update();
}

void LPaneButton::OnPress()
{
    if (mPressCallback) mPressCallback(this, mCallbackValue);
}

void LPaneButton::OnRelease()
{
    if (mReleaseCallback) mReleaseCallback(this, mCallbackValue);
}

void LPaneButton::OnDraw(LGraphPort* port)
{
    LPoint offset = mSourceOffset;
    LImageData* image = GetSpriteImage(offset);
    if (!image || !port) return;
    port->DrawImagePart(image->GetImage(), mLocal.Moved(offset), mLocal);
}

LPaneImgBtn::LPaneImgBtn(LDataStream& stream, LPane* parent) : LPaneButton(stream, parent), mImage(stream) {}

void LPaneImgBtn::AdjustSize(LDataStream& stream)
{
    // A layout sets just the offsets it uses, and those left at zero show the first picture. It
    // runs before the base call because it also sets mInitialSize.
    for (LPoint& p : mStateOffsets) p = LPoint{};
    LayoutSprites();
    LPane::AdjustSize(stream);
}

void LPaneImgBtn::LayoutSprites()
{
    const LSize s = mImage->GetSize();
    mInitialSize = LSize{s.width, s.height / 2};
    mStateOffsets[1] = LPoint{0, s.height / 2};
}

LImageData* LPaneImgBtn::GetSpriteImage(LPoint& offset)
{
    int index = GetImageIndex();
    if (index < 0 || index > 5) index = 0;
    mPictureIndex = int8_t(index);
    offset.x += mStateOffsets[index].x;
    offset.y += mStateOffsets[index].y;
    return mImage.Get();
}

void LPaneImgBtn2s::OnPress()
{
    // The callback runs before the toggle, so it still reads the old value.
    LPaneImgBtn::OnPress();
    if (!mToggleOnRelease) Toggle();
}

void LPaneImgBtn2s::OnRelease()
{
    LPaneImgBtn::OnRelease();
    if (mToggleOnRelease) Toggle();
}

int LPaneImgBtn2s::GetImageIndex()
{
    // Pressed counts 1 and on counts 2, so pressed while on gives 3. With two pictures the index
    // is 0 or 2, whether pressed or not.
    const int on = GetValue(0) != 0 ? 2 : 0;
    return mFourPictures ? (mPressed ? 1 : 0) + on : on;
}

LPaneImgBtn2sV::LPaneImgBtn2sV(LDataStream& stream, LPane* parent) : LPaneImgBtn2s(stream, parent)
{
    mToggleOnRelease = true;
    mFourPictures = true;
}

void LPaneImgBtn2sV::LayoutSprites()
{
    const LSize s = mImage->GetSize();
    if (mFourPictures) {
        // An image 40 by 120 gives a button 40 by 30, and index 3 then starts at y 90.
        const int h4 = s.height / 4;
        mStateOffsets[1] = LPoint{0, h4};
        mStateOffsets[2] = LPoint{0, 2 * h4};
        mStateOffsets[3] = LPoint{0, 3 * h4};
        mInitialSize = LSize{s.width, h4};
    } else {
        const int h2 = s.height / 2;
        mStateOffsets[2] = mStateOffsets[3] = LPoint{0, h2};
        mInitialSize = LSize{s.width, h2};
    }
    mSourceOffset = LPoint{};
}

// --- sliders ----------------------------------------------------------------------------------------

LPaneSlider::LPaneSlider(LDataStream& stream, LPane* parent) : LPaneValueCtrl(stream, parent), LMouseHandler(this) {}

void LPaneSlider::OnDraw(LGraphPort* port)
{
    DrawTrack(port);
    // DrawUnderKnob needs the rectangle of the previous draw, so mKnobRect may change only after
    // it.
    DrawUnderKnob(port, mKnobRect);
    const int v = GetValue(0);
    mKnobRect = GetKnobRect(v);
    DrawKnob(port, mKnobRect, v);
}

void LPaneSlider::ShowValue()
{
    // The last drawn place goes first, then the place for the current value.
    Invalidate(mKnobRect, true);
    Invalidate(GetKnobRect(GetValue(0)), false);
}

void LPaneSlider::SyncUnlessTracking()
{
    if (LMouseHandler::Capture() != static_cast<LMouseHandler*>(this)) LValueCtrlOwner::Sync();
}

void LPaneSlider::OnMouseDown(int flags, const LPoint& p)
{
    mDragStartValue = GetValue(0);
    mDragStart = p;
    // GrabKnob turns mDragStart from the press point into an offset inside the knob. A press on
    // the knob leaves the value alone; a press beside it moves the knob at once through
    // OnMouseDrag.
    if (GrabKnob(mDragStart)) OnMouseDrag(flags, p);
}

void LPaneSlider::OnMouseDrag(int, const LPoint& p) { SetValue(ValueFromKnobTop(p.x - mDragStart.x, p.y - mDragStart.y)); }

LRect LPaneSliderV::GetKnobRect(int v)
{
    const auto [lo, hi] = mControl->GetStepRange();
    const int travel = GetTravel();
    const int position = mReversed ? v - lo : hi - v;
    // With range 0 to 10, travel 80 and no reversal, value 7 gives 3 * 80 / 10 = 24. A range of
    // one value has no span to divide by and stays at the top.
    const int top = hi == lo ? 0 : position * travel / (hi - lo);
    return LRect{mLocal.left, top, mLocal.right, top + GetKnobHeight()};
}

bool LPaneSliderV::GrabKnob(LPoint& p)
{
    p.x = 0;
    // For a knob from y 40 to 60, a press at 45 stores 5, and dragging to 29 then asks for top 24.
    if (mKnobRect.Contains(LPoint{0, p.y})) {
        p.y -= mKnobRect.top;
        return false;
    }
    p.y = GetKnobGrabOffset();
    return true;
}

int LPaneSliderV::ValueFromKnobTop(int, int top)
{
    const auto [lo, hi] = mControl->GetStepRange();
    const int travel = GetTravel();
    // Inverse of GetKnobRect: with range 0 to 10 and travel 80, top 24 gives p = 56 and value 56 *
    // 10 / 80 = 7.
    const int p = mReversed ? top : travel - top;
    if (travel == 0) return lo;
    return lo + p * (hi - lo) / travel;
}
