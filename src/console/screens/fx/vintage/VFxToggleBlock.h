// The switching block of the vintage pages: one of two child scripts chosen
// by an effect parameter of the unit being edited.  Script A is built while
// the parameter is at its minimum, script B at its maximum, nothing in
// between.  The block follows the edited unit and its link switch, and
// rebuilds its children whenever the parameter crosses to the other end,
// whoever changed it.
#pragma once

#include <cstdint>

#include "console/params/notify/PrmListener.h"
#include "console/params/target/FxTarget.h"
#include "console/kit/panes/ToggleBlock.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"

// Fields: those of the block (int16 x, y, width, height, script A, no draw
// script), script B, int16 toggle parameter number, byte back colour.  The block itself is the listener of
// the unit's link switch; it owns the listener of the toggle parameter.
class CLCDPaneSelFxToggleCtrlPrmBlk : public CLCDPanePrmBlk, public CTargetFxListener, public CPrmListener {
public:
    CLCDPaneSelFxToggleCtrlPrmBlk(CDataStream& stream, CHMIPane* parent);

    int GetBackColor() const override { return mBackColor; }
    const CHMIScript* GetChildScript() const override;
    // The states of the control-bound toggle block: at the parameter's
    // minimum, at its maximum, else none.
    int GetBlockState() const override;
    const uint8_t* GetBlockDrawScript() const override { return nullptr; }
    // Both listeners on the new unit, then the state.
    void OnTargetFxChanged() override;
    // The link switch changed: the parameter is looked up again.
    void OnChange() override;
    // The toggle parameter changed.
    void OnSubChange(CPrmListener* sub) override;

    int GetToggleParam() const { return mToggleParam; }
    PrmId GetTogglePrmId() const { return mToggle.GetPrmId(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const CHMIScript* atMin,
                            const CHMIScript* atMax, int param, int backColor)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, atMin, nullptr);
        w.Ref(atMax).I16(static_cast<int16_t>(param)).U8(static_cast<uint8_t>(backColor));
    }

private:
    // The toggle listener on parameter (2, n) of the unit as its link makes it.
    void BindToggle();

    const CHMIScript* mAtMax;
    int16_t mToggleParam;
    uint8_t mBackColor;
    mutable CPrmListener mToggle{static_cast<CPrmListener*>(this)};
};
