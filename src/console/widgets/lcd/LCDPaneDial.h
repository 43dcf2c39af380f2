// Dials: a round face with a knob pointer whose frame and place follow the
// held control's value.  The SS family is 19 x 19, the S family 30 x 30,
// each in five colours (P, G, N, B, R) with grey images under a pane whose
// context value is 1.  A drag from the dial changes the value: moving right
// or up increases it, the whole step range over 32 to 256 pixels.
#pragma once

#include <cstdint>

#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "console/widgets/ui/UIDialValueConverter.h"

class CLCDPaneDial : public CLCDPaneCtrlHolder, public CLCDMouseTracker {
public:
    // The holder's fields; the size from the face when it is given; becomes
    // the dial built last.
    CLCDPaneDial(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* face, const CHMIBitmap* knob,
                 int positions);
    ~CLCDPaneDial() override;

    void DrawSelf(CHMIGraphPort& port) override;

    // The knob origin plus the table's offset of the position.
    virtual CHMIPoint GetPointerPos(int index);
    // Global point: with a linked cursor its frame rectangle, else the pane.
    bool HitTest(CHMIPoint point) const override;
    void OnTrackBegin() override;
    bool OnTrackMove(CHMIPoint point) override;
    virtual const CHMIBitmap* GetFaceImage() { return mFace; }
    virtual const CHMIBitmap* GetKnobImage() { return mKnob; }
    // -1 without knob strip; else the converter's position of the step value.
    virtual int GetKnobIndex();

    void SetConverter(const CUIDialValueConverter* converter) { mConverter = converter; }
    const CUIDialValueConverter* GetConverter() const { return mConverter; }
    void SetPositionRange(int min, int max)
    {
        mPosMin = min;
        mPosMax = max;
    }
    // Pairs of signed bytes (dx, dy), one per knob position.
    void SetPositionTable(const int8_t (*table)[2]) { mTable = table; }
    int GetDragSpan() const { return mDragSpan; }

    // The item that gives the dial built last a converter (4-byte reference).
    static CHMIPane* ScriptSetConverter(CDataStream& stream, CHMIPane* parent);
    static CLCDPaneDial* GetLastCreated();

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, control);
    }

protected:
    CHMIRange StepRange();

    const CUIDialValueConverter* mConverter;
    const CHMIBitmap* mFace;
    const CHMIBitmap* mKnob;
    int32_t mPositions;
    int32_t mKnobFrameHeight = 0;
    int32_t mPosMin = 0;
    int32_t mPosMax = 0;
    const int8_t (*mTable)[2] = nullptr;
    CHMIPoint mKnobOrigin;
    int32_t mDragSpan = 64;
    int32_t mStart = 0;
};

// Script form: Add<DialConverter>(&converter) straight after the dial.
struct DialConverter {
    static constexpr HMIItemProc* kItem = &CLCDPaneDial::ScriptSetConverter;
    static void WriteScript(CHMIScriptWriter& w, const CUIDialValueConverter* converter) { w.Ref(converter); }
};

// 19 x 19, positions 2..22 with the SS table; grey in a context of 1.
class CLCDPaneDialSS : public CLCDPaneDial {
public:
    CLCDPaneDialSS(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* face, const CHMIBitmap* knob);
    const CHMIBitmap* GetFaceImage() override;
    const CHMIBitmap* GetKnobImage() override;
};

// Sized by the face, positions 0..23; grey in a context of 1.
class CLCDPaneDialS : public CLCDPaneDial {
public:
    CLCDPaneDialS(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* face, const CHMIBitmap* knob);
    const CHMIBitmap* GetFaceImage() override;
    const CHMIBitmap* GetKnobImage() override;
};

// An S dial of one colour.
template <int Color>
class CLCDPaneDialSOf : public CLCDPaneDialS {
public:
    CLCDPaneDialSOf(CDataStream& stream, CHMIPane* parent)
        : CLCDPaneDialS(stream, parent, GetLCDWidgetImage(kImgDialSFace + Color),
                        GetLCDWidgetImage(kImgDialSKnob + Color))
    {
    }
};
class CLCDPaneDialSP : public CLCDPaneDialSOf<kDialP> {
public:
    using CLCDPaneDialSOf::CLCDPaneDialSOf;
};
class CLCDPaneDialSR : public CLCDPaneDialSOf<kDialR> {
public:
    using CLCDPaneDialSOf::CLCDPaneDialSOf;
};
class CLCDPaneDialSG : public CLCDPaneDialSOf<kDialG> {
public:
    using CLCDPaneDialSOf::CLCDPaneDialSOf;
};
class CLCDPaneDialSB : public CLCDPaneDialSOf<kDialB> {
public:
    using CLCDPaneDialSOf::CLCDPaneDialSOf;
};
class CLCDPaneDialSN : public CLCDPaneDialSOf<kDialN> {
public:
    using CLCDPaneDialSOf::CLCDPaneDialSOf;
};

// The S table of knob offsets (24 pairs).
const int8_t (*GetLCDDialSTable())[2];

// A cursor SS dial of one colour.
template <int Color>
class CLCDCrsDialSSOf : public CLCDPaneDialSS, public CLCDCursorFrame {
public:
    CLCDCrsDialSSOf(CDataStream& stream, CHMIPane* parent)
        : CLCDPaneDialSS(stream, parent, GetLCDWidgetImage(kImgDialSSFace + Color),
                         GetLCDWidgetImage(kImgDialSSKnob + Color)),
          CLCDCursorFrame(this, this)
    {
        SetLinkedCursor(this);
    }
    using CHMIPane::Draw;
    using CHMIPane::GetId;
};
class CLCDCrsDialSSP : public CLCDCrsDialSSOf<kDialP> {
public:
    using CLCDCrsDialSSOf::CLCDCrsDialSSOf;
};
class CLCDCrsDialSSG : public CLCDCrsDialSSOf<kDialG> {
public:
    using CLCDCrsDialSSOf::CLCDCrsDialSSOf;
};
class CLCDCrsDialSSN : public CLCDCrsDialSSOf<kDialN> {
public:
    using CLCDCrsDialSSOf::CLCDCrsDialSSOf;
};
class CLCDCrsDialSSB : public CLCDCrsDialSSOf<kDialB> {
public:
    using CLCDCrsDialSSOf::CLCDCrsDialSSOf;
};
class CLCDCrsDialSSR : public CLCDCrsDialSSOf<kDialR> {
public:
    using CLCDCrsDialSSOf::CLCDCrsDialSSOf;
};

// A cursor S dial: positions 2..22 with the S table.
template <class Pane>
class CLCDCrsDialSOf : public Pane, public CLCDCursorFrame {
public:
    CLCDCrsDialSOf(CDataStream& stream, CHMIPane* parent) : Pane(stream, parent), CLCDCursorFrame(this, this)
    {
        this->SetPositionRange(2, 22);
        this->SetPositionTable(GetLCDDialSTable());
        this->SetLinkedCursor(this);
    }
    using CHMIPane::Draw;
    using CHMIPane::GetId;
};
class CLCDCrsDialSP : public CLCDCrsDialSOf<CLCDPaneDialSP> {
public:
    using CLCDCrsDialSOf::CLCDCrsDialSOf;
};
class CLCDCrsDialSR : public CLCDCrsDialSOf<CLCDPaneDialSR> {
public:
    using CLCDCrsDialSOf::CLCDCrsDialSOf;
};
class CLCDCrsDialSG : public CLCDCrsDialSOf<CLCDPaneDialSG> {
public:
    using CLCDCrsDialSOf::CLCDCrsDialSOf;
};
class CLCDCrsDialSB : public CLCDCrsDialSOf<CLCDPaneDialSB> {
public:
    using CLCDCrsDialSOf::CLCDCrsDialSOf;
};
class CLCDCrsDialSN : public CLCDCrsDialSOf<CLCDPaneDialSN> {
public:
    using CLCDCrsDialSOf::CLCDCrsDialSOf;
};
