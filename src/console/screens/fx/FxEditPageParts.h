// Pieces the effect pages share: the page background, the label boxes of
// the delay, damping, mix and EQ sections, the region titles, and the
// generic parameter grid that a page without a script of its own shows
// (twelve dial-and-value cells a page).
#pragma once

#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/id/PrmId.h"

// Section labels and group frames: texts in 34, fills in 63; regions and
// their titles 34 on 67.
constexpr int kFxEditLabelFore = 34;
constexpr int kFxEditLabelBack = 63;
constexpr int kFxEditRegionColor = 67;

// Draw scripts (coordinates relative to the pane that runs them).
const uint8_t* FxEditPageBackground();
const uint8_t* FxEditLabelBox();
const uint8_t* FxEditDelayUnitLabel();
const uint8_t* FxEditLoFreqDampLabel();
const uint8_t* FxEditHiFreqDampLabel();
const uint8_t* FxEditMixLabel();
const uint8_t* FxEditFeedbackLabel();
const uint8_t* FxEditDelaySectionTitles();
const uint8_t* FxEditChStripEqTitles();
const uint8_t* FxEditEqPageTitles();

// Region titles of CHMIPaneGen panes; the user value is the title text as a
// script reference (HMIFxEditTitleValue), 0 for none.
void DrawFxEditRegionTitle(CHMIPane* pane, CHMIGraphPort& port, int32_t title);
void DrawFxEditRegionTitleLeft(CHMIPane* pane, CHMIGraphPort& port, int32_t title);
void DrawFxEditLargeRegionTitle(CHMIPane* pane, CHMIGraphPort& port, int32_t title);
int32_t HMIFxEditTitleValue(const char* title);

// A cell of the generic grid, 120 x 42: a dial and a wide value box of
// one algorithm parameter of the target unit.  Fields: x, y, the 32-bit id
// (its low 16 bits n << 8 | 2).  The children come from the grid script.
class CLCDPaneRackEditFx : public CHMIPane {
public:
    static constexpr int kWidth = 120, kHeight = 42;

    CLCDPaneRackEditFx(CDataStream& stream, CHMIPane* parent);
    // The value box takes the parameter's display record.
    void OnBuilt() override;
    void DrawSelf(CHMIGraphPort& port) override;

    PrmId GetParamId() const { return mId; }
    int GetParamNumber() const { return static_cast<int>((static_cast<uint32_t>(mId) >> 8) & 0xFF); }

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, PrmId id) { w.Point(position).I32(id); }

private:
    PrmId mId;
};

// Cell i of the grid lies at (50 + 155 (i mod 4), 27 + 70 (i div 4)).
constexpr int kFxEditGridCells = 12;
CHMIPoint FxEditGridCellPosition(int i);
// The grid of page p of an algorithm: the page background, then a cell for
// each parameter 12 p + i below the algorithm's count.
CHMIScript BuildFxEditGridScript(int algorithm, int page);
