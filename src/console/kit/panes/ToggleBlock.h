// A parameter block that shows one of two child scripts: one while its
// control is at the bottom of its range, the other at the top; nothing in
// between.  It follows the control whoever changes it.
#pragma once

#include "console/hmi/control/HMIControl.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"

// The script at the top, read between the block's fields and the control's.
struct SToggleBlockTop {
    explicit SToggleBlockTop(CDataStream& stream);
    const CHMIScript* mAtMax;
};

// Fields: those of the block (position, size, the script at the bottom, no
// draw script), the script at the top, then the held control's.
class CLCDPaneToggleCtrlPrmBlk : public CLCDPanePrmBlk, private SToggleBlockTop, public CHMICtrlHolder {
public:
    enum : int { kStateNone = 0, kStateMin = 1, kStateMax = 2 };

    CLCDPaneToggleCtrlPrmBlk(CDataStream& stream, CHMIPane* parent);
    const CHMIScript* GetChildScript() const override;
    int GetBlockState() const override;
    const uint8_t* GetBlockDrawScript() const override { return nullptr; }
    void OnValueChanged(int position) override;
    // The parameter changed elsewhere (the console, another screen).
    void OnSourceChanged() override { UpdateBlock(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, const CHMIScript* atMin,
                            const CHMIScript* atMax, const SHMICtrlFields& control)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, atMin, nullptr);
        w.Ref(atMax).Raw(control.bytes);
    }
};
