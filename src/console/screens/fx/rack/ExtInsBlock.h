// The body of an EXT FX row of the rack: while the external insert is
// enabled, its INSERT/SOURCE button, the SEND and RETURN ports with their
// levels and meters; and the ENABLE button, which asks before it takes the
// insert's ports away from a channel patch or an output assignment.
#pragma once

#include <cstdint>

#include "console/hmi/control/HMIControl.h"
#include "console/params/notify/PrmListener.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/widgets/lcd/LCDPaneVImg.h"

// The levels of an external insert, after kExtInsPrmPosition.
enum : int { kExtInsPrmReturnLevel = 4, kExtInsPrmSendLevel = 5 };

// Shows the insert script of its unit while the insert's ENABLE is on; its
// listener hears ENABLE.  The rectangle is the script's, 3 pixels in on
// every side.  Fields: x, y, width, height, child script and draw script
// (both unused: the unit gives the script), the unit (one byte).
class CLCDPanePrmBlkRackExtIns : public CLCDPanePrmBlk, public CPrmListener {
public:
    static constexpr int kInset = 3;

    CLCDPanePrmBlkRackExtIns(CDataStream& stream, CHMIPane* parent);

    int GetBlockState() const override;
    const CHMIScript* GetChildScript() const override;
    void OnChange() override { UpdateBlock(); }

    int GetUnit() const { return mUnit; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int unit)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, nullptr, nullptr);
        w.U8(static_cast<uint8_t>(unit));
    }

    using CHMIPane::Draw;

private:
    uint8_t mUnit;
};

// The controls of one enabled insert (n = 0..3).
const CHMIScript& ExtInsInsertScript(int unit);

// A port of the insert: its title at (60, -32) and the port's label at
// (60, -16), both centred, in colour 34.  Fields: x, y, control entry.
class CLCDPaneRackExtInsInfo : public CHMIPaneCtrlHolder {
public:
    CLCDPaneRackExtInsInfo(CDataStream& stream, CHMIPane* parent, const char* title);
    void DrawSelf(CHMIGraphPort& port) override;
    // The label of the control's port with the pen where it goes; nothing
    // for a value without label.
    virtual void DrawPortLabel(CHMIGraphPort& port) = 0;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, control);
    }

private:
    const char* mTitle;
};
class CLCDPaneRackExtInsSendInfo : public CLCDPaneRackExtInsInfo {
public:
    CLCDPaneRackExtInsSendInfo(CDataStream& stream, CHMIPane* parent);
    void DrawPortLabel(CHMIGraphPort& port) override;
};
class CLCDPaneRackExtInsRtnInfo : public CLCDPaneRackExtInsInfo {
public:
    CLCDPaneRackExtInsRtnInfo(CDataStream& stream, CHMIPane* parent);
    void DrawPortLabel(CHMIGraphPort& port) override;
};

// The level dial and the coloured buttons of an insert: focused, they make
// their insert the one being edited, listeners told.
class CLCDCrsDialSPRackExtIns : public CLCDCrsDialSP {
public:
    using CLCDCrsDialSP::CLCDCrsDialSP;
    void OnStateChanged() override;
};
class CLCDCrsColorBtnXwBFRackExtIns : public CLCDCrsColorBtnXwBF {
public:
    using CLCDCrsColorBtnXwBF::CLCDCrsColorBtnXwBF;
    void OnStateChanged() override;
    // The parameter whose insert the focus selects: the control's.
    virtual const SPrmRef* GetSelectRef();
};

// The ENABLE button: its own byte control (0..1) mirrors ENABLE through the
// listener part; a press asks for the other value through the enable
// request, and a dial step does nothing.  Fields: the coloured button's,
// then ENABLE's 4-byte parameter id.
class CLCDCrsColorBtnXwBFRackExtInsDummy : public CLCDCrsColorBtnXwBFRackExtIns, public CPrmListener {
public:
    CLCDCrsColorBtnXwBFRackExtInsDummy(CDataStream& stream, CHMIPane* parent);

    bool Push() override;
    bool OnValueStep(int /*step*/, int /*flag*/) override { return true; }
    void OnChange() override;
    const SPrmRef* GetSelectRef() override { return &GetRef(); }

    template <class C>
    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const C* caption, int color, CHMIPoint size,
                            PrmId enable)
    {
        CLCDCrsColorBtnXwBF::WriteScript(w, position, HMICtrlCharInline(nullptr, 0, 1), caption, color, size);
        w.I32(enable);
    }

    using CHMIPane::Draw;
};

// The enable request of insert `unit` for `requested` (limited to the
// control's step range), asked by `button`: refused by the control's lock;
// disabling at once; enabling at once while neither an input channel takes
// the insert's return nor the send port has an output assignment, else
// after the CONFIRMATION box's "ENABLE".  True when something was written
// or asked.
bool RequestExtInsEnable(CHMIPane* asker, CHMIControl& control, int unit, int requested);
