// The panes of one rack row besides the source buttons: the effect info
// (name, algorithm and a sketch of the algorithm's channels), the unit
// labels, the unit meters and the coloured LINK and bypass buttons; their
// selected-unit variants, which follow the unit being edited; the row
// backgrounds; and the selected-effect and selected-GEQ strips that the
// edit popups include.
#pragma once

#include <cstdint>

#include "console/hmi/script/HMIScript.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/FxTarget.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDMouse.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDTextField.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"

// The effect info: 109 x 71, colour 10 on 0; the unit's name (or "NONE"
// without algorithm) at the top, the algorithm's name at the bottom and the
// sketch of its channels between.  Its control is a dummy of the unit's
// algorithm (prm 1).  Fields: x, y, control entry.
class CLCDPaneRackFxInfo : public CHMIPaneCtrlHolder {
public:
    static constexpr int kWidth = 109, kHeight = 71;

    CLCDPaneRackFxInfo(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;

    // The unit whose name is shown.
    virtual int GetUnit() const;
    // Binds the name listener to the unit.
    void BindName();
    const char* GetShownName() const { return mName.GetText(); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, const SHMICtrlFields& control)
    {
        CHMIPaneCtrlHolder::WriteScript(w, position, control);
    }

protected:
    CPrmListenerName mName;

private:
    CLCDTextField mField;  // the algorithm's name reaches a row below the box
};

// The sketch of an algorithm kind (0 summed inputs, 1 one block, 2 two
// blocks, 3 GEQ) in pane coordinates, in the port's colour.
void DrawFxAlgoSketch(CHMIGraphPort& port, int kind);

// The info as a cursor: ENTER or a click opens the effect library for the
// unit, which the focus selects.
class CLCDCrsRackFxInfo : public CLCDPaneRackFxInfo, public CLCDCursorFrame, public CLCDMouseCommander {
public:
    CLCDCrsRackFxInfo(CDataStream& stream, CHMIPane* parent);

    bool OnKeyEvent(int code) override;
    bool OnMouseDown(int button, CHMIPoint point) override;
    void Update(int /*position*/) override {}
    void OnStateChanged() override;
    // The unit of the info's control becomes the target, listeners told.
    virtual void SelectUnit();

    using CHMIPane::Draw;
    using CHMIPane::GetId;
};

// The info of the effect being edited.
class CLCDCrsRackSelFxInfo : public CLCDCrsRackFxInfo, public CTargetFxListener {
public:
    using CLCDCrsRackFxInfo::CLCDCrsRackFxInfo;
    int GetUnit() const override { return GetServer()->GetUnit(); }
    // The target's side from the control's parameter (none), quietly.
    void SelectUnit() override;
    void OnTargetFxChanged() override;
};

// The label of the unit being edited on its panel colour.  Fields: x, y.
class CLCDPaneSelFxNumber : public CHMIPane, public CTargetFxListener {
public:
    CLCDPaneSelFxNumber(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnTargetFxChanged() override { Draw(); }
};
class CLCDPaneSelGeqNumber : public CHMIPane, public CTargetGeqListener {
public:
    CLCDPaneSelGeqNumber(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnTargetGeqChanged() override { Draw(); }
};

// Unit labels (CHMIPaneGen procedures; the user value is the unit, below 0
// the one being edited): "FX1", "GEQ1", "EXT" over "FX1".
void DrawFxUnitLabel(CHMIPane* pane, CHMIGraphPort& port, int32_t unit);
void DrawGeqUnitLabel(CHMIPane* pane, CHMIGraphPort& port, int32_t unit);
void DrawExtFxUnitLabel(CHMIPane* pane, CHMIGraphPort& port, int32_t unit);

// Meters of the unit being edited: slot = base + 2 x effect, or base + GEQ.
// Fields: x, y, int16 slot (replaced), int16 base.
class CLCDPaneLvMeterVSFSelFx : public CLCDPaneLvMeterVSF, public CTargetFxListener {
public:
    CLCDPaneLvMeterVSFSelFx(CDataStream& stream, CHMIPane* parent);
    void OnTargetFxChanged() override;
    int GetBase() const { return mBase; }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int base)
    {
        CLCDPaneLvMeter::WriteScript(w, position, -1);
        w.I16(static_cast<int16_t>(base));
    }

private:
    int16_t mBase;
};
class CLCDPaneLvMeterVSFSelFx_L : public CLCDPaneLvMeterVSFSelFx {
public:
    CLCDPaneLvMeterVSFSelFx_L(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterVSFSelFx_R : public CLCDPaneLvMeterVSFSelFx {
public:
    CLCDPaneLvMeterVSFSelFx_R(CDataStream& stream, CHMIPane* parent);
};
class CLCDPaneLvMeterVSFSelGeq : public CLCDPaneLvMeterVSF, public CTargetGeqListener {
public:
    CLCDPaneLvMeterVSFSelGeq(CDataStream& stream, CHMIPane* parent);
    void OnTargetGeqChanged() override;

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, int base)
    {
        CLCDPaneLvMeterVSFSelFx::WriteScript(w, position, base);
    }

private:
    int16_t mBase;
};

// Coloured buttons that select their unit when focused.
class CLCDCrsColorBtnXwBFRackFx : public CLCDCrsColorBtnXwBF {
public:
    using CLCDCrsColorBtnXwBF::CLCDCrsColorBtnXwBF;
    void OnStateChanged() override;
    // The control's unit and side, listeners told.
    virtual void SelectTargetUnit();
};
// The side of the effect being edited, quietly.
class CLCDCrsColorBtnXwBFEditFx : public CLCDCrsColorBtnXwBFRackFx {
public:
    using CLCDCrsColorBtnXwBFRackFx::CLCDCrsColorBtnXwBFRackFx;
    void SelectTargetUnit() override;
};
class CLCDCrsColorBtnXwBFRackGeq : public CLCDCrsColorBtnXwBF {
public:
    using CLCDCrsColorBtnXwBF::CLCDCrsColorBtnXwBF;
    void OnStateChanged() override;
    virtual void SelectTargetUnit();
};
class CLCDCrsColorBtnXwBFEditGeq : public CLCDCrsColorBtnXwBFRackGeq {
public:
    using CLCDCrsColorBtnXwBFRackGeq::CLCDCrsColorBtnXwBFRackGeq;
    void SelectTargetUnit() override {}
};
class CLCDCrsColorBtnXwBFRackSelGeqLink : public CLCDCrsColorBtnXwBF {
public:
    using CLCDCrsColorBtnXwBF::CLCDCrsColorBtnXwBF;
    virtual void SelectTargetUnit() {}
};
class CLCDCrsColorBtnXwBFEditSelGeqLink : public CLCDCrsColorBtnXwBFRackSelGeqLink {
public:
    using CLCDCrsColorBtnXwBFRackSelGeqLink::CLCDCrsColorBtnXwBFRackSelGeqLink;
};

// The row backgrounds (draw scripts): label panel and body panel, with the
// row's captions and meter scales.
const uint8_t* FxRowBackground();
const uint8_t* GeqRowBackground();
const uint8_t* ExtFxRowBackground();
// The selected-GEQ strip's background: the GEQ row, a line under the strip
// and the LINK panel.
const uint8_t* SelGeqStripBackground();

// The strips of the unit being edited (the edit popups include them).
void AddSelFxStrip(CHMIScriptBuilder& b);
void AddSelGeqStrip(CHMIScriptBuilder& b);
