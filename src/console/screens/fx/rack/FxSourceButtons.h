// The buttons that show which point feeds an effect, GEQ or external insert
// (INSERT/SOURCE) or which input channel takes an effect's return
// (DESTINATION), and open the select popup that changes it (through
// gUnitSelectPopup, kit/ScreenOpeners.h).  Pressing or
// focusing a button first makes its unit the one the popups and editors
// work on.
//
// Script fields of a source button: int16 x, int16 y, then its control
// entry (the unit's source parameter); the button is 102 x 35.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/params/notify/PrmListener.h"
#include "console/params/target/CenterBus.h"
#include "console/params/target/FxTarget.h"
#include "console/kit/fx/UnitSources.h"
#include "console/kit/panes/ChNameBoxes.h"
#include "console/widgets/lcd/LCDPanePrmBlk.h"
#include "console/widgets/lcd/LCDPaneVImg.h"

// The text of a source value (an insert point; with `auxOut`, AUX 1-8
// outputs 42..49 too) and the channel of its second line; false for none.
bool FormatUnitSource(int value, bool auxOut, char* text, size_t size, int* kind, int* index);

class CLCDCrsBtnSelSrc : public CLCDCrsPUWinBtnLF, public CUICenterBusListener {
public:
    CLCDCrsBtnSelSrc(CDataStream& stream, CHMIPane* parent);

    // The first line; the second line's channel in kind and index.  None here.
    virtual bool GetSourceText(char* text, size_t size, int* kind, int* index);
    void OnCenterBusChanged() override { CHMIPane::Draw(); }
    // The text in colour 15 at (4, 5) and the channel's name at (4, 19), or "NONE".
    void DrawTitle(CHMIGraphPort& port) override;
    // Selects the unit, then opens the popup.
    bool Push() override;
    // Focused: selects the unit.
    void OnStateChanged() override;
    // Makes the button's unit the one being edited; nothing here.
    virtual void SelectUnit() {}

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CLCDPaneVImg::WriteScript(w, position, control);
    }

protected:
    // The held control's value (-1 without control).
    int SourceValue();
};

// An effect unit's L or R source (a fixed effect's prm 5).
class CLCDCrsBtnSelSrcRackFx : public CLCDCrsBtnSelSrc {
public:
    using CLCDCrsBtnSelSrc::CLCDCrsBtnSelSrc;
    bool GetSourceText(char* text, size_t size, int* kind, int* index) override;
    const CHMIScript* GetPopupScript() override;
    void SelectUnit() override;
};

// The same for the effect being edited: only its side is set, quietly.
class CLCDCrsBtnSelSrcEditFx : public CLCDCrsBtnSelSrcRackFx {
public:
    using CLCDCrsBtnSelSrcRackFx::CLCDCrsBtnSelSrcRackFx;
    void SelectUnit() override;
};

// A GEQ's insert point.
class CLCDCrsBtnSelSrcRackGeq : public CLCDCrsBtnSelSrc {
public:
    using CLCDCrsBtnSelSrc::CLCDCrsBtnSelSrc;
    bool GetSourceText(char* text, size_t size, int* kind, int* index) override;
    const CHMIScript* GetPopupScript() override;
    void SelectUnit() override;
};

// The GEQ being edited: nothing is selected.
class CLCDCrsBtnSelSrcEditGeq : public CLCDCrsBtnSelSrcRackGeq {
public:
    using CLCDCrsBtnSelSrcRackGeq::CLCDCrsBtnSelSrcRackGeq;
    void SelectUnit() override {}
};

// An external insert's insert point or source.
class CLCDCrsBtnSelSrcRackExtIns : public CLCDCrsBtnSelSrcRackFx {
public:
    using CLCDCrsBtnSelSrcRackFx::CLCDCrsBtnSelSrcRackFx;
    const CHMIScript* GetPopupScript() override;
    void SelectUnit() override;
};

// The input channel that takes one of an effect's returns: the lowest
// channel patched from it.  Built by its block.
class CLCDCrsBtnSelDstFx : public CLCDCrsBtnSelSrc, public CPrmListenerInPbChSrc {
public:
    CLCDCrsBtnSelDstFx(CDataStream& stream, CHMIPane* parent);

    bool GetSourceText(char* text, size_t size, int* kind, int* index) override;
    const CHMIScript* GetPopupScript() override;
    // The effect and side of the return, quietly.
    void SelectUnit() override;

    void SetReturnSource(int source) { mReturn = source; }
    int GetReturnSource() const { return mReturn; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position);

    using CHMIPane::Draw;

private:
    int mReturn = -2;
};

// The DESTINATION block of one effect (unit -1: the effect being edited):
// shown while a side is fed from an AUX output, with a destination button
// for each such side.  Fields: x, y, width, height, child script, draw
// script, then the unit (one byte).
class CLCDPanePrmBlkRackFxDst : public CLCDPanePrmBlk, public CTargetFxListener, public CPrmListener {
public:
    CLCDPanePrmBlkRackFxDst(CDataStream& stream, CHMIPane* parent);

    // Bit 0: the L source is an AUX output; bit 1: the R source.
    int GetBlockState() const override;
    void BuildChildren() override;
    void UpdateBlock() override;
    void OnTargetFxChanged() override;
    // A source changed.
    void OnChange() override { UpdateBlock(); }
    void DrawSelf(CHMIGraphPort& port) override;
    int GetBackColor() const override { return 67; }

    // The unit shown now.
    int GetUnit() const;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int unit)
    {
        CLCDPanePrmBlk::WriteScript(w, position, size, nullptr, nullptr);
        w.I8(static_cast<int8_t>(unit));
    }

    using CHMIPane::Draw;

private:
    void BindSources();

    int8_t mUnit;
    CPrmListener mRight{static_cast<CPrmListener*>(this)};
    bool mForceRebuild = false;
};
