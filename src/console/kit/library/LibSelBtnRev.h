// The select buttons of the library popups' RECALL PARAMETERS boxes: lit
// while their bit is clear, so that a cleared mask bit shows as chosen, and
// stepped the other way by the value dial; and the ALL and CLR buttons
// beside them, whose value comes from the script.
#pragma once

#include "console/widgets/lcd/LCDPaneVImg.h"

// A select button with the reversed logic.
template <class Button>
class TSelBtnRev : public Button {
public:
    using Button::Button;
    // Lit at the bottom of the step range.
    int GetImageIndex() override { return this->StepValue() == this->StepRange().min ? 1 : 0; }
    // A dial step up moves the control down, and the other way round.
    void Step(int delta, int extra) override { Button::Step(-delta, extra); }
};

class CLCDCrsSelBtnBlueRev : public TSelBtnRev<CLCDCrsSelBtnBlue> {
public:
    using TSelBtnRev::TSelBtnRev;
};

// Entry: the position, the value (1 selects every member of the box, 0
// deselects) and the caption.
class CLCDCrsSelBtnAllRev : public CLCDCrsSelBtnALL {
public:
    CLCDCrsSelBtnAllRev(CDataStream& stream, CHMIPane* parent);

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int value, const char* caption)
    {
        w.Point(position).I8(static_cast<int8_t>(value)).Ref(caption);
    }
};

// The "(AUX ONLY)" tag after a caption: 4 right and 3 down from the pen, in
// the small proportional font.
void DrawAuxOnlyTag(CHMIGraphPort& port);
