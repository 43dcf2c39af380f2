// The VFD windows of the vintage panels: a dark glass between rounded end
// caps, a legend picture across its top edge and the value right-aligned in
// a fixed number of VFD cells.  Cursor boxes: keys, encoder and mouse edit
// them as any CLCDCrsValueBox.
//
// Pane-script fields: x, y; the control; the legend picture (null: none); the
// formatter (null: the plain decimal).
#pragma once

#include <string>

#include "console/widgets/values/LCDPaneValueBox.h"

class CVFxCrsValueBoxVFD : public CLCDCrsValueBox {
public:
    static constexpr int kCapWidth = 10;
    static constexpr int kGlassLineColor = 15;

    // The box of `size` with `cells` cells; the focus frame round the glass
    // by `margin` (left, top, right, bottom added to the local rectangle).
    CVFxCrsValueBoxVFD(CDataStream& stream, CHMIPane* parent, CHMIPoint size, const CHMIRect& margin, int cells);

    // The value box's layout, then the value rectangle: the focus frame's
    // rectangle narrowed by 4 on the left, 2 on the right, 3 at top and bottom.
    void ReadRest(CDataStream& stream) override;
    // Caps, glass, bottom line, legend, value (the focus frame follows).
    void DrawSelf(CHMIGraphPort& port) override;
    // Right-aligned into the cells: the front characters that do not fit are
    // dropped (and the points after them), missing cells are blank.
    void DrawValueText(CHMIGraphPort& port, const char* text) override;
    const CHMITextFont* GetValueFont() override;
    int GetEraseColor() const override { return 0; }

    // The text of `value` as DrawValue formats it, and as the window shows
    // it, cut to the cells as DrawValueText does.
    std::string FormatText(int value);
    std::string ShownText(int value);
    // The end of `text` that fits in `cells` VFD cells (a point takes none).
    static const char* FitToCells(const char* text, int cells);

    const CHMIBitmap* GetLegend() const { return mLegend; }
    int GetCells() const { return mCells; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control,
                            const CHMIBitmap* legend, const CUIValueFormatter* formatter)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, control);
        w.Ref(legend).Ref(formatter);
    }

private:
    const CHMIBitmap* mLegend = nullptr;
    int8_t mCells;
    uint8_t mRightAlign = 1;
};

// 61 x 28, two cells.
class CVFxCrsValueBoxVFD2 : public CVFxCrsValueBoxVFD {
public:
    CVFxCrsValueBoxVFD2(CDataStream& stream, CHMIPane* parent);
};

// 61 x 28, three cells (the narrow glass filled further).
class CVFxCrsValueBoxVFD2x3 : public CVFxCrsValueBoxVFD {
public:
    CVFxCrsValueBoxVFD2x3(CDataStream& stream, CHMIPane* parent);
};

// 61 x 28, four cells: the whole narrow glass.
class CVFxCrsValueBoxVFD2x4 : public CVFxCrsValueBoxVFD {
public:
    CVFxCrsValueBoxVFD2x4(CDataStream& stream, CHMIPane* parent);
};

// 81 x 28, three cells.
class CVFxCrsValueBoxVFD3 : public CVFxCrsValueBoxVFD {
public:
    CVFxCrsValueBoxVFD3(CDataStream& stream, CHMIPane* parent);
};

// 81 x 28, four cells.
class CVFxCrsValueBoxVFD4 : public CVFxCrsValueBoxVFD {
public:
    CVFxCrsValueBoxVFD4(CDataStream& stream, CHMIPane* parent);
};

// As VFD4, showing the control's stored value instead of its step.
class CVFxCrsValueBoxVFD4RV : public CVFxCrsValueBoxVFD4 {
public:
    using CVFxCrsValueBoxVFD4::CVFxCrsValueBoxVFD4;
    int GetDisplayValue() override;
};

// 81 x 28, five cells.
class CVFxCrsValueBoxVFD5 : public CVFxCrsValueBoxVFD {
public:
    CVFxCrsValueBoxVFD5(CDataStream& stream, CHMIPane* parent);
};
