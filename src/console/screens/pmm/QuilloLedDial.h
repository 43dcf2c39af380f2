// The LED-ring knobs of the personal-mixer screens: a knob face ringed by 13
// LEDs, one lit at the value's position, with the LEDs up to it (level) or
// towards the centre (pan) lit as a fill, and a centre mark under the knob.
#pragma once

#include <memory>
#include <vector>

#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"

class CLCDCrsQuilloLedDial : public CLCDPaneDial, public CLCDCursorFrame {
public:
    static constexpr int kPositions = 13;
    static constexpr int kRow = 15;  // one position is one 15-pixel row of the strip

    CLCDCrsQuilloLedDial(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* face, const CHMIBitmap* strip);
    using CHMIPane::Draw;
    using CHMIPane::GetId;

    void DrawSelf(CHMIGraphPort& port) override;
    // Positions 0-2 at (0, 13), 3-5 at (0, 0), 6-9 at (13, 0), 10-12 at (13, 13).
    CHMIPoint GetPointerPos(int position) override;
    int GetEraseColor() const override { return 0; }
    virtual void DrawLedFill(CHMIGraphPort& /*port*/, int /*position*/) {}
    // The mark at (12, 24) while the value is the centre value.
    virtual void DrawCentreMark(CHMIGraphPort& port);
    virtual bool IsLedLit() { return true; }

    // The control's raw value (0 without a control).
    int GetRawValue();
    int GetCentreValue() const { return mCentre; }

protected:
    // The number of thresholds (12, ascending) that v is not below.
    static int PositionOf(int v, const int (&thresholds)[12]);

    int mCentre = 0;
};

// A dial of one group: its LEDs light only while some source of the selected
// unit is assigned to the group (the index field of the control's id).
class CLCDCrsQuilloLedGrpDial : public CLCDCrsQuilloLedDial, public CTargetQuilloListener, public CPrmListener {
public:
    CLCDCrsQuilloLedGrpDial(CDataStream& stream, CHMIPane* parent, const CHMIBitmap* face, const CHMIBitmap* strip);
    ~CLCDCrsQuilloLedGrpDial() override;
    using CLCDCrsQuilloLedDial::Draw;

    bool IsLedLit() override;
    void OnUnitChanged() override;
    // An assignment changed: redraw.
    void OnChange() override { CHMIPane::Draw(); }

private:
    void BindSources();

    std::vector<std::unique_ptr<CPrmListenerQuillo>> mSources;
};

class CLCDCrsQuilloLedDialLevel : public CLCDCrsQuilloLedGrpDial {
public:
    using CLCDCrsQuilloLedGrpDial::CLCDCrsQuilloLedGrpDial;
    // Lower-left from 3, upper-left from 6, upper-right from 9.
    void DrawLedFill(CHMIGraphPort& port, int position) override;
};

class CLCDCrsQuilloLedDialGrpLevel : public CLCDCrsQuilloLedDialLevel {
public:
    CLCDCrsQuilloLedDialGrpLevel(CDataStream& stream, CHMIPane* parent);
    int GetKnobIndex() override;
};

class CLCDCrsQuilloLedDialRevSend : public CLCDCrsQuilloLedDialLevel {
public:
    CLCDCrsQuilloLedDialRevSend(CDataStream& stream, CHMIPane* parent);
    int GetKnobIndex() override;
};

class CLCDCrsQuilloLedDialPan : public CLCDCrsQuilloLedGrpDial {
public:
    CLCDCrsQuilloLedDialPan(CDataStream& stream, CHMIPane* parent);
    // On value - centre value.
    int GetKnobIndex() override;
    // Upper-left up to 2, upper-right from 10.
    void DrawLedFill(CHMIGraphPort& port, int position) override;
};

class CLCDCrsQuilloLedDialEqGain : public CLCDCrsQuilloLedDialPan {
public:
    using CLCDCrsQuilloLedDialPan::CLCDCrsQuilloLedDialPan;
    int GetKnobIndex() override;
};

class CLCDCrsQuilloLedDialEqFreq : public CLCDCrsQuilloLedGrpDial {
public:
    CLCDCrsQuilloLedDialEqFreq(CDataStream& stream, CHMIPane* parent);
    int GetKnobIndex() override;
    void DrawCentreMark(CHMIGraphPort& /*port*/) override {}
};

// The value under an LED knob, right-aligned 4 pixels left of the value
// rectangle's right edge, its top 5 pixels above the middle.
class CLCDPaneQuilloLedValueBox : public CLCDPaneValueBoxSqr {
public:
    using CLCDPaneValueBoxSqr::CLCDPaneValueBoxSqr;
    void DrawValueText(CHMIGraphPort& port, const char* text) override { DrawRightOf(port, text, 4); }

protected:
    void DrawRightOf(CHMIGraphPort& port, const char* text, int inset);
};

// The same 2 pixels left of the edge.
class CLCDPaneQuilloLedValueBoxR : public CLCDPaneQuilloLedValueBox {
public:
    using CLCDPaneQuilloLedValueBox::CLCDPaneQuilloLedValueBox;
    void DrawValueText(CHMIGraphPort& port, const char* text) override { DrawRightOf(port, text, 2); }
};
