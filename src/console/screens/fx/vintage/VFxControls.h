// The knobs, switches, buttons and lamp of the vintage front panels.  Each
// fixes the pictures, the knob geometry and the frame a value shows of a
// generic LCD widget; some change what a press or a requested step does.
// All but the lamp are cursors, edited by keys, encoder and mouse like
// their bases.
//
// Script entries are those of the bases (position, control factory and the
// control's fields), followed by the fields each class lists.
#pragma once

#include <cstdint>

#include "console/graph/LCDFrameDraw.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"

// Knob frames of every vintage dial strip, and the index range they use.
constexpr int kVFxDialFrames = 24;
constexpr int kVFxDialFirstIndex = 2;
constexpr int kVFxDialLastIndex = 22;

// Where a knob frame of an index is drawn over a face: the strip's 24
// frames fall in four groups of six, each with one position.
struct SVFxKnobQuadrants {
    CHMIPoint at[4];
    CHMIPoint Of(int index) const { return at[index < 0 ? 0 : index >= kVFxDialFrames ? 3 : index / 6]; }
};

// The sub-display hand-over of the DS dials, run when the cursor's state
// changes: focused, the drawer shows the control's value; plain, with a
// drawer and a holder, the parameter layer is hidden; then the frame.
void VFxDialStateChanged(CLCDCursorFrame& frame);

// ---- Retra dials: 54 x 51 face, 25 x 576 strip.

class CVFxCrsDialRetra : public CLCDPaneDial, public CLCDCursorFrame {
public:
    static constexpr SVFxKnobQuadrants kKnob{{{6, 24}, {6, 7}, {23, 7}, {23, 24}}};

    CVFxCrsDialRetra(CDataStream& stream, CHMIPane* parent);
    CHMIPoint GetPointerPos(int index) override;

    using CHMIPane::Draw;
    using CHMIPane::GetId;
};

// Shows its parameter on the sub-display while focused.
class CVFxCrsDialRetraDS : public CVFxCrsDialRetra {
public:
    using CVFxCrsDialRetra::CVFxCrsDialRetra;
    void OnStateChanged() override { VFxDialStateChanged(*this); }
};

// The flanger's mode knob: values 0-3 give frames 2, 4, 6, 8, any other 10.
class CVFxSweepoCrsDialEM : public CVFxCrsDialRetra {
public:
    using CVFxCrsDialRetra::CVFxCrsDialRetra;
    int GetKnobIndex() override;
};

// ---- Tapella dials: 56 x 56 face, 23 x 552 strip; the focus frame erased in 105.

class CVFxTapellaCrsDial : public CLCDPaneDial, public CLCDCursorFrame {
public:
    static constexpr SVFxKnobQuadrants kKnob{{{6, 27}, {6, 6}, {27, 6}, {27, 27}}};
    static constexpr int kEraseColor = 105;

    CVFxTapellaCrsDial(CDataStream& stream, CHMIPane* parent);
    CHMIPoint GetPointerPos(int index) override;
    int GetEraseColor() const override { return kEraseColor; }

    using CHMIPane::Draw;
    using CHMIPane::GetId;
};

class CVFxTapellaCrsDialDS : public CVFxTapellaCrsDial {
public:
    using CVFxTapellaCrsDial::CVFxTapellaCrsDial;
    void OnStateChanged() override { VFxDialStateChanged(*this); }
};

// Turns endlessly: a requested step past one end of the range lands that
// far from the other end.
class CVFxTapellaCrsDialRot : public CVFxTapellaCrsDial {
public:
    using CVFxTapellaCrsDial::CVFxTapellaCrsDial;
    void OnRequest(int& position) override;
};

// The tape echo's mode selector: twelve positions, knob frame (value mod
// 12) x 2 over the index range 0..23.
class CVFxTapellaCrsDialMS : public CVFxTapellaCrsDialRot {
public:
    CVFxTapellaCrsDialMS(CDataStream& stream, CHMIPane* parent);
    int GetKnobIndex() override;
};

// A step position wrapped into [lo, hi] (a range with lo > hi leaves it).
int VFxWrapStep(int position, CHMIRange range);

// ---- switches: two frames, the second while the control is not 0; the
// picture is the class's own, so the entry is only the holder's.

class CVFxCrsSwitch : public CLCDCrsVImgBtn2S {
public:
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
    }

protected:
    // The picture and the size of one frame.
    CVFxCrsSwitch(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, CHMIPoint frame);
};

class CVFxCrsSlideSwV : public CVFxCrsSwitch {
public:
    CVFxCrsSlideSwV(CDataStream& stream, CHMIPane* parent);
};

class CVFxCrsSlideSwH : public CVFxCrsSwitch {
public:
    CVFxCrsSlideSwH(CDataStream& stream, CHMIPane* parent);
};

class CVFxTapellaCrsSeesawSwV : public CVFxCrsSwitch {
public:
    CVFxTapellaCrsSeesawSwV(CDataStream& stream, CHMIPane* parent);
    int GetEraseColor() const override { return 0; }
};

// ---- buttons

// The delay's 44 x 30 button: its LED (10 x 4 at (7, 4)) lit while the
// control is not 0, and a legend picture centred under it.  Field: the
// legend picture (0: none).
class CVFxDextalCrsBtn : public CLCDCrsVImgBtn {
public:
    static constexpr CHMIPoint kLedAt{7, 4};

    CVFxDextalCrsBtn(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;

    const CHMIBitmap* GetLegend() const { return mLegend; }
    // Where a legend of w x h pixels is drawn.
    static CHMIPoint LegendAt(int w, int h) { return CHMIPoint((46 - w) / 2 - 1, 21 - (h + 1) / 2); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control,
                            const CHMIBitmap* legend)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
        w.Ref(legend);
    }

private:
    const CHMIBitmap* mLegend;
};

// A chorus mode button: lit while bit (value mod 32) of its mask is set
// (never for a negative value); a press on an unlit button sets the control
// to the button's value, a press on a lit one does nothing.  Fields: the value (byte), the lit mask (16 bits).
class CVFxDimmoCrsBtn : public CLCDCrsVImgBtn {
public:
    int GetImageIndex() override;
    // False, writing nothing, while lit; else the value is set.
    bool Push() override;

    int GetButtonValue() const { return mValue; }
    int GetLitMask() const { return mLitMask; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, int value,
                            int litMask)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
        w.U8(static_cast<uint8_t>(value)).I16(static_cast<int16_t>(litMask));
    }

protected:
    CVFxDimmoCrsBtn(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* image, int count);

    uint8_t mValue;
    uint16_t mLitMask;
};

class CVFxDimmoCrsBtnGray : public CVFxDimmoCrsBtn {
public:
    CVFxDimmoCrsBtnGray(CDataStream& stream, CHMIPane* parent);
};

class CVFxDimmoCrsBtnBlack : public CVFxDimmoCrsBtn {
public:
    CVFxDimmoCrsBtnBlack(CDataStream& stream, CHMIPane* parent);
};

// One frame, never lit.
class CVFxDimmoCrsBtnAllOff : public CVFxDimmoCrsBtn {
public:
    CVFxDimmoCrsBtnAllOff(CDataStream& stream, CHMIPane* parent);
    int GetImageIndex() override { return 0; }
};

// The painter of the Dimmo button strip: corners from a 4 x 16 picture,
// left edge 72, right 97, a two-line top (2 over 1) and bottom (3 over 6),
// fill 0.
class CVFxDimmoFrmDraw : public CLCDFrameDraw4p {
public:
    CVFxDimmoFrmDraw();
    void DrawTopEdge(CHMIGraphPort& port, const CHMIRect& rect) override;
    void DrawBottomEdge(CHMIGraphPort& port, const CHMIRect& rect) override;
};

// The 189 x 32 framed strip that holds the Dimmo buttons, a select-button
// group; its children sit inside the frame.  Fields: int16 x, y.
class CVFxDimmoPaneBtnFrm : public CLCDPaneSelBtnGroup {
public:
    static constexpr int kWidth = 189;
    static constexpr int kHeight = 32;

    CVFxDimmoPaneBtnFrm(CDataStream& stream, CHMIPane* parent);
    int GetBackColor() const override { return 0; }
    // The local rectangle inset by 1 horizontally and 2 vertically.
    CHMIRect GetLocalRect() const override;
    void DrawSelf(CHMIGraphPort& port) override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position) { w.Point(position); }

private:
    CVFxDimmoFrmDraw mPainter;
};

// ---- lamp

// The reverb's FURTHER lamp, 58 x 13: lit while the control holds the
// lamp's value.  Not a cursor.  Field: the value (byte).
class CVFxHalvernPaneFURTHER : public CLCDPaneVImg {
public:
    CVFxHalvernPaneFURTHER(CDataStream& stream, CHMIPane* parent);
    int GetImageIndex() override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control, int value)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
        w.U8(static_cast<uint8_t>(value));
    }

private:
    uint8_t mValue;
};
