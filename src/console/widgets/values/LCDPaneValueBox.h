// Value boxes: small framed fields that show one control's value as text on
// the LCD, usually under a short title, printed through a value formatter (a
// plain decimal number without one).  The plain boxes only display; the
// cursor boxes are also cursors (their focus frame, keys and encoder step the
// value) and follow mouse drags.
//
// Pane-script fields, in order: x, y; the control (factory reference and its
// fields); the title reference (the square boxes: int16 width and height
// instead); the formatter reference (0 = none).
#pragma once

#include <cstdint>
#include <memory>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/control/UIValueFormatter.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDMouse.h"

class CHMITextFont;

// ---- the frame painters of the boxes

// Sunken value frame with rounded corners and a marker on its left edge.
class CLCDFrameDrawVBoxDSH : public CLCDFrameDraw4p {
public:
    CLCDFrameDrawVBoxDSH();
    // The left edge, then the marker at (0, 4) of the rectangle.
    void DrawLeftEdge(CHMIGraphPort& port, const CHMIRect& rect) override;

protected:
    CLCDFrameDrawVBoxDSH(const CHMIBitmap* corners, const CHMIBitmap* marker);
    const CHMIBitmap* mMarker;
};
// The same in the dark grey of a box inside a context of 1.
class CLCDFrameDrawVBoxDSHD : public CLCDFrameDrawVBoxDSH {
public:
    CLCDFrameDrawVBoxDSHD();
};

// A filled field between two 2-pixel side images: the upper half of the
// image at the top-left corner, the lower half at (right - 2, top).
class CLCDFrameDrawVBoxDSSH : public CLCDFrameDraw {
public:
    CLCDFrameDrawVBoxDSSH();
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;

protected:
    CLCDFrameDrawVBoxDSSH(const CHMIBitmap* sides, int fill);
};
class CLCDFrameDrawVBoxDSSHD : public CLCDFrameDrawVBoxDSSH {
public:
    CLCDFrameDrawVBoxDSSHD();
};

// Built by the start-up with the formatters; null outside
// CreateValueBoxPainters .. DestroyValueBoxPainters.
extern CLCDFrameDrawVBoxDSH* gLCDFrameDrawVBoxDSH;
extern CLCDFrameDrawVBoxDSHD* gLCDFrameDrawVBoxDSHD;
extern CLCDFrameDrawVBoxDSSH* gLCDFrameDrawVBoxDSSH;
extern CLCDFrameDrawVBoxDSSHD* gLCDFrameDrawVBoxDSSHD;
// The 58 x 20 box image of the DSV boxes: 0 normal, 1 in a context of 1
// (null before the painters are built).
const CHMIBitmap* GetValueBoxDSVImage(int which);
void CreateValueBoxPainters();
void DestroyValueBoxPainters();

// ---- plain boxes

class CLCDPaneValueBox : public CHMIPaneCtrlHolder {
public:
    static constexpr int kTitleColor = 35;
    static constexpr int kValueColor = 34;
    static constexpr int kValueBackColor = 0;

    CLCDPaneValueBox(CDataStream& stream, CHMIPane* parent);

    // Lays the box out (ArrangeBox).
    void ReadRest(CDataStream& stream) override;
    // A box whose size came from an item after it (the plain and the cursor
    // box have none of their own) is laid out again at that size.
    void OnBuilt() override;
    // LayoutBox, then, with a formatter, the text field narrowed to the
    // formatter's widest sample and centred.
    virtual void ArrangeBox();
    // The frame filled round the pane, the title, the value.
    void DrawSelf(CHMIGraphPort& port) override;
    // The parameter behind the control changed: only the value is drawn again.
    void OnSourceChanged() override { OnLockChanged(); }
    virtual void OnLockChanged();

    virtual CLCDFrameDraw* GetFrameDraw();
    virtual void LayoutBox();
    // The control's value as its stepper's step (what the formatter expects).
    virtual int GetDisplayValue();
    virtual void DrawBoxTitle(CHMIGraphPort& port);
    // Formats the value, fills the value rectangle and draws the text.
    virtual void DrawValue(CHMIGraphPort& port);
    // Right-aligned, ending at right - 1, top at the rectangle's top.
    virtual void DrawValueText(CHMIGraphPort& port, const char* text);
    virtual void SetValueColors(CHMIGraphPort& port);
    virtual const CHMITextFont* GetValueFont();

    const char* GetTitle() const { return mTitle; }
    void SetTitle(const char* title) { mTitle = title; }
    CUIValueFormatter* GetFormatter() const { return mFormatter; }
    void SetFormatter(CUIValueFormatter* formatter) { mFormatter = formatter; }
    CHMIPoint GetTitleAnchor() const { return mTitleAt; }
    const CHMIRect& GetValueRect() const { return mValueRect; }
    void SetValueRect(const CHMIRect& rect) { mValueRect = rect; }
    void SetTitleAnchor(CHMIPoint at) { mTitleAt = at; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, const char* title,
                            const CUIValueFormatter* formatter)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, control);
        w.Ref(title).Ref(formatter);
    }

protected:
    struct SizedFromScript {};
    // The square boxes: width and height in place of the title.
    CLCDPaneValueBox(CDataStream& stream, CHMIPane* parent, SizedFromScript);
    // The text field of width w (0: the whole field) centred in the box.
    virtual void FitValueField(int w);

    const char* mTitle = nullptr;
    RefIndex mTitleRef = 0;  // the title field as read (a box may hold another kind there)
    CUIValueFormatter* mFormatter = nullptr;
    CHMIPoint mArrangedSize;  // the size ArrangeBox saw last
    CHMIPoint mTitleAt;
    CHMIRect mValueRect;
};

// 56 x 30.
class CLCDPaneValueBoxStd : public CLCDPaneValueBox {
public:
    CLCDPaneValueBoxStd(CDataStream& stream, CHMIPane* parent);
};

// 60 x 16 in the light-blue frame, without title.
class CLCDPaneValueBoxLow : public CLCDPaneValueBox {
public:
    CLCDPaneValueBoxLow(CDataStream& stream, CHMIPane* parent);
    void ArrangeBox() override;
    CLCDFrameDraw* GetFrameDraw() override;
};

// 80 x 30 in the DSH frame (DSHD in a context of 1).
class CLCDPaneValueBoxDSH : public CLCDPaneValueBox {
public:
    CLCDPaneValueBoxDSH(CDataStream& stream, CHMIPane* parent);
    CLCDFrameDraw* GetFrameDraw() override;
    void LayoutBox() override;

protected:
    void FitValueField(int w) override;
};

// 57 x 17 in the DSSH frame (DSSHD in a context of 1); the value right-aligned
// in (3, 3)-(54, 15), clipped to the pane.
class CLCDPaneValueBoxDSSH : public CLCDPaneValueBoxDSH {
public:
    CLCDPaneValueBoxDSSH(CDataStream& stream, CHMIPane* parent);
    // Only the value rectangle: no layout step, no formatter width.
    void ArrangeBox() override;
    CLCDFrameDraw* GetFrameDraw() override;
    void DrawValueText(CHMIGraphPort& port, const char* text) override;
};

// 58 x 20: a box image (the second in a context of 1), the title 45 pixels
// above it in colour 10 without background.
class CLCDPaneValueBoxDSV : public CLCDPaneValueBox {
public:
    CLCDPaneValueBoxDSV(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    CLCDFrameDraw* GetFrameDraw() override { return nullptr; }
    void LayoutBox() override;
    void DrawBoxTitle(CHMIGraphPort& port) override;
    virtual const CHMIBitmap* GetBoxImage();
};

// The value alone over the whole pane, centred; size from the script.
class CLCDPaneValueBoxSqr : public CLCDPaneValueBox {
public:
    CLCDPaneValueBoxSqr(CDataStream& stream, CHMIPane* parent);
    void ArrangeBox() override;
    void DrawSelf(CHMIGraphPort& port) override;
    CLCDFrameDraw* GetFrameDraw() override { return nullptr; }
    void DrawValueText(CHMIGraphPort& port, const char* text) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, CHMIPoint size,
                            const CUIValueFormatter* formatter)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, control);
        w.Point(size).Ref(formatter);
    }
};

// ---- cursor boxes

// A mouse drag over a cursor box: the step value where it began, and the
// pixels moved since the press (right and up count positive).
struct SValueBoxDrag {
    int start = 0;
    void Begin(CHMICtrlHolder& holder) { start = holder.GetStepValue(); }
    static int Pixels(CHMIPoint point);
    // The control goes to the start value plus `steps` (clamped by the control).
    void MoveBy(CHMICtrlHolder& holder, int steps) const;
};

// A box whose drag over the span (64 pixels) sweeps the whole step range.
class CLCDCrsValueBox : public CLCDPaneValueBox, public CLCDCursorFrame, public CLCDMouseTracker {
public:
    CLCDCrsValueBox(CDataStream& stream, CHMIPane* parent);
    // Remembers the step value, then focuses the cursor.
    void OnTrackBegin() override;
    bool OnTrackMove(CHMIPoint point) override;
    // The steps of a drag of `pixels`: pixels x (range maximum - minimum) /
    // span, truncated (the pixels themselves with a span of 0).
    int DragSteps(int pixels);
    void SetDragSpan(int span) { mDragSpan = span; }
    int GetDragSpan() const { return mDragSpan; }

private:
    int mDragSpan = 64;
    SValueBoxDrag mDrag;
};

// Square cursor boxes: 30 pixels of drag a step.
class CLCDCrsValueBoxSqr : public CLCDPaneValueBoxSqr, public CLCDCursorFrame, public CLCDMouseTracker {
public:
    static constexpr int kPixelsPerStep = 30;
    CLCDCrsValueBoxSqr(CDataStream& stream, CHMIPane* parent);
    void OnTrackBegin() override;
    bool OnTrackMove(CHMIPoint point) override;
    // pixels / 30 rounded to the nearest step, halves away from zero.
    static int DragSteps(int pixels);

private:
    SValueBoxDrag mDrag;
};

// In the blue Q-S frame; the value right-aligned in the pane inset by 5 and 3.
class CLCDCrsValueBoxLow : public CLCDCrsValueBoxSqr {
public:
    using CLCDCrsValueBoxSqr::CLCDCrsValueBoxSqr;
    void ArrangeBox() override;
    void DrawSelf(CHMIGraphPort& port) override;
    CLCDFrameDraw* GetFrameDraw() override;
    void DrawValueText(CHMIGraphPort& port, const char* text) override;
};

// The 13-pixel font; the value ends 13 pixels left of the right edge (room
// for a unit the screen draws).
class CLCDCrsValueBoxSqr13p : public CLCDCrsValueBoxSqr {
public:
    using CLCDCrsValueBoxSqr::CLCDCrsValueBoxSqr;
    const CHMITextFont* GetValueFont() override;
    void DrawValueText(CHMIGraphPort& port, const char* text) override;
};

// Shows the control's stored value instead of its step.
class CLCDCrsValueBoxSqr13pRV : public CLCDCrsValueBoxSqr13p {
public:
    using CLCDCrsValueBoxSqr13p::CLCDCrsValueBoxSqr13p;
    int GetDisplayValue() override;
};
