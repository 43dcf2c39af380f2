// Interactive panes: a pane owning a value control, buttons drawn from sprite
// images of the image bank (one picture per state, stacked vertically) and
// sliders whose knob follows the value.  Main thread only.
#pragma once

#include "host/draw/LImageData.h"
#include "host/ui/pane/LPane.h"
#include "host/ui/pane/LValueCtrl.h"

using ValueCtrlFactory = LValueCtrl*(LDataStream& stream);

// Joins a pane to the control it shows. A lookup by id tries this pane's own control before the
// base search, and both value notifications end in ShowValue, which subclasses override to redraw
// less than the whole pane.
class LPaneValueCtrl : public LPane, public LValueCtrlOwner {
public:
    // After the pane rectangle: a 4-byte control factory reference (0 = none),
    // then the control's stream form.
    LPaneValueCtrl(LDataStream& stream, LPane* parent);

    LValueCtrl* FindValueCtrl(int controlId) override;
    bool SetCtrlValue(int controlId, int value) override;
    void OnValueChanged(int value) override;
    void OnValueStored() override { ShowValue(); }
    virtual void ShowValue() { Update(); }
};

// Press tracking without a picture: subclasses supply GetSpriteImage and may narrow HitInside. The
// pane base must come before LMouseHandler, whose constructor joins the handler list of the pane's
// coordinate bridge.
class LPaneButton : public LPaneValueCtrl, public LMouseHandler {
public:
    using Callback = void (*)(LPaneButton* button, int userValue);

    LPaneButton(LDataStream& stream, LPane* parent);

    bool AcceptsMouseDown(int flags, const LPoint& local) override { (void)flags; return HitInside(local); }
    void OnMouseDown(int flags, const LPoint& local) override;
    void OnMouseDrag(int flags, const LPoint& local) override;
    void OnMouseUp(int flags, const LPoint& local) override;
    void OnTrackingCancel() override;
    // Runs after a release as well as after a cancel, so both endings bring the button back in
    // step through Sync.
    void OnTrackingEnd() override { Sync(); }

    virtual void OnPress();
    virtual void OnRelease();
    virtual bool HitInside(const LPoint& p) { return mLocal.Contains(p); }
    // Adds the current state's position in the image to `offset`; a null result makes OnDraw draw
    // nothing.
    virtual LImageData* GetSpriteImage(LPoint& offset) { (void)offset; return nullptr; }
    virtual int GetImageIndex() { return 0; }

    void OnDraw(LGraphPort* port) override;
    void SetCallbacks(Callback press, Callback release, int userValue)
    {
        mPressCallback = press;
        mReleaseCallback = release;
        mCallbackValue = userValue;
    }
    bool IsPressed() const { return mPressed; }
    int PictureIndex() const { return mPictureIndex; }

protected:
    // Base position in the sprite image, to which GetSpriteImage adds the state's offset.
    LPoint mSourceOffset;
    // True while the button is held with the pointer inside; it goes false when a drag leaves the
    // button and true again on return.
    bool mPressed = false;
    // The index last used by GetSpriteImage, after its range check, so it lies from 0 to 5.
    int8_t mPictureIndex = 0;
    Callback mPressCallback = nullptr;
    Callback mReleaseCallback = nullptr;
    int mCallbackValue = 0;
};

// Draws one of the pictures in a single image. The default layout has two halves, normal above
// pressed: an image 40 by 60 makes a button 40 by 30.
class LPaneImgBtn : public LPaneButton {
public:
    // After the value-control parameters: the image id (4 bytes).
    LPaneImgBtn(LDataStream& stream, LPane* parent);

    void AdjustSize(LDataStream& stream) override;
    LImageData* GetSpriteImage(LPoint& offset) override;
    int GetImageIndex() override { return mPressed ? 1 : 0; }
    virtual LImageDataRef& GetImageRef() { return mImage; }
    // Must set mInitialSize and the offsets of the indices GetImageIndex can return; AdjustSize
    // has zeroed them all beforehand.
    virtual void LayoutSprites();

protected:
    LImageDataRef mImage;
    LPoint mStateOffsets[6];
};

// A two-state (toggle) image button; the layout of its pictures is the subclass's.
class LPaneImgBtn2s : public LPaneImgBtn {
public:
    using LPaneImgBtn::LPaneImgBtn;
    void OnPress() override;
    void OnRelease() override;
    int GetImageIndex() override;
    void LayoutSprites() override = 0;
    virtual void Toggle() { SetValue(GetValue(0) == 0 ? 1 : 0); }

protected:
    // Selects the moment of the toggle: false on the press, true on a release inside the button,
    // so that dragging out leaves the value unchanged.
    bool mToggleOnRelease = false;
    bool mFourPictures = false;
};

// Pictures stacked vertically: off, off pressed, on, on pressed.
class LPaneImgBtn2sV : public LPaneImgBtn2s {
public:
    // The flags set here take effect in AdjustSize, which calls LayoutSprites after construction.
    LPaneImgBtn2sV(LDataStream& stream, LPane* parent);
    void LayoutSprites() override;
};

// Tracks a knob without fixing its geometry. Subclasses supply GetKnobRect, GrabKnob and
// ValueFromKnobTop, which must agree with each other or the knob jumps during a drag.
class LPaneSlider : public LPaneValueCtrl, public LMouseHandler {
public:
    LPaneSlider(LDataStream& stream, LPane* parent);

    void OnDraw(LGraphPort* port) override;
    void ShowValue() override;
    // Does nothing while this slider holds the mouse capture, so a Sync call cannot interfere with
    // a drag.
    void Sync() override { SyncUnlessTracking(); }
    bool AcceptsMouseDown(int, const LPoint&) override { return true; }
    void OnMouseDown(int flags, const LPoint& local) override;
    void OnMouseDrag(int flags, const LPoint& local) override;
    void OnTrackingEnd() override { SyncUnlessTracking(); }

    virtual void DrawTrack(LGraphPort* port) { (void)port; }
    virtual void DrawUnderKnob(LGraphPort* port, const LRect& oldKnob) { (void)port, (void)oldKnob; }
    virtual void DrawKnob(LGraphPort* port, const LRect& knob, int value) { (void)port, (void)knob, (void)value; }
    virtual int GetKnobHeight() { return mKnobHeight; }
    virtual LRect GetKnobRect(int value) { (void)value; return mLocal; }
    virtual void SyncUnlessTracking();
    // Replaces the press point by the offset that later drags subtract from the pointer; true asks
    // for an immediate move to the press.
    virtual bool GrabKnob(LPoint& p) { (void)p; return false; }
    virtual int ValueFromKnobTop(int dx, int top) { (void)dx, (void)top; return 0; }

    void SetKnobHeight(int h) { mKnobHeight = h; }
    const LRect& KnobRect() const { return mKnobRect; }

protected:
    int mKnobHeight = 0;
    // Where the knob was last drawn, which can lag behind the value until the next OnDraw.
    LRect mKnobRect;
    LPoint mDragStart;
    int mDragStartValue = 0;
};

class LPaneSliderV : public LPaneSlider {
public:
    using LPaneSlider::LPaneSlider;
    LRect GetKnobRect(int value) override;
    bool GrabKnob(LPoint& p) override;
    int ValueFromKnobTop(int dx, int top) override;
    // Half the knob height centres the knob on a press beside it: with height 20, a press at y 70
    // puts the top at 60.
    virtual int GetKnobGrabOffset() { return GetKnobHeight() / 2; }
    // The distance the knob's top can move: a pane 100 high with a knob of 20 gives 80.
    virtual int GetTravel() { return mLocal.Height() - GetKnobHeight(); }

    // False puts the highest value at the top, true the lowest.
    bool mReversed = false;
};
