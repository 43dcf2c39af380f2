// What the vintage pages share: a row form of their controls (each on a
// parameter of the effect unit being edited, under the effect lock) and the
// scale marks round a knob.  Their page scripts are kept by FxPageScript
// (FxPageElements.h) as every FX EDIT page's.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "console/graph/HMIGeometry.h"
#include "console/hmi/script/HMIScript.h"

class CVFxDrawScriptWriter;

enum class VFxPartKind : uint8_t {
    kDialDS,       // Retra knob with the sub-display, normal stepper
    kSlideV,       // vertical slide switch
    kSlideH,       // horizontal slide switch
    kLevel,        // three-cell VFD window with the LEVEL legend, normal stepper
    kLevelDb,      // as kLevel, four cells in dB with one decimal (-18.0 .. 6.0)
    kDimmoAllOff,  // the chorus mode buttons
    kDimmoGray,
    kDimmoBlack,
    kSweepoMode,     // the flanger's mode selector with its own stepper
    kTapellaSeesaw,  // the tape echo's seesaw switch
    kTapellaDialDS,  // its knob with the sub-display, normal stepper
    kTapellaMode,    // its mode selector
    kWindow,         // three-cell VFD window with the row's own legend, normal stepper
    kWindow4,        // the same with four cells
    kWindow2,        // the narrow glass: two cells
    kWindow2x3,      // the narrow glass: three cells
    kWindow2x4,      // the narrow glass: four cells
    kDextalButton,   // the delay's lit push button with the row's legend
    kModeKey,        // a radio key with the row's picture, lit while the parameter is buttonValue
    // Shown, never edited (no cursor, no lock):
    kDextalLamp,      // the delay's rate lamp
    kHalvernFurther,  // the reverb's FURTHER lamp, lit while the parameter is buttonValue
};

// Which control class edits the parameter.
enum class VFxPartCtrl : uint8_t { kPlain, kVeltro, kDextal };

struct SVFxPartRow {
    VFxPartKind kind;
    CHMIPoint at;
    int8_t param;
    VFxPartCtrl control = VFxPartCtrl::kPlain;
    const char* name = nullptr;    // sub-display name (DS knobs)
    const char* suffix = nullptr;  // its second word, or none
    bool tenths = false;           // one decimal place, else plain
    bool pan = false;              // a pan position (L/C/R), else as tenths says
    int8_t format = -1;            // the page's own formatter (SVFxPartRowsOptions), -1 none
    int16_t picture = -1;          // the legend of a kWindow (VFxImageId)
    int16_t id = -1;               // control id, -1 none
    // Neighbours given by id (CHMICursor::kNoNeighbour: none that way).
    int16_t left = kNoPartNeighbour;
    int16_t right = kNoPartNeighbour;
    int16_t down = kNoPartNeighbour;
    uint8_t buttonValue = 0;  // chorus buttons and mode keys: the value set; chorus: the lit mask
    uint16_t litMask = 0;

    static constexpr int16_t kNoPartNeighbour = -32768;
};

class CUIValueFormatter;

// What one call adds to all its rows.
struct SVFxPartRowsOptions {
    int paramOffset = 0;  // added to every row's parameter
    bool blank = false;   // every window over no parameter, showing nothing
    // The page's own formatters by a row's format.
    CUIValueFormatter* (*formatter)(int format) = nullptr;
};

// The rows' controls and lamps, in order, as children of the builder's
// current parent.  A window whose parameter is below 0 (or every window, with
// `blank`) stands over no parameter and shows nothing.
void AddVFxPartRows(CHMIScriptBuilder& b, std::span<const SVFxPartRow> rows, const SVFxPartRowsOptions& options = {});

// The frame of a dark panel over (0, 0, 702, height), then the colour of
// its rules and legend lines (15).
void VFxRetraPanel(CVFxDrawScriptWriter& w, int height);

// The three shared scale pictures (0, 5, 10) at the lower left, the top and
// the lower right of a knob.
void VFxScaleMarks(CVFxDrawScriptWriter& w, CHMIPoint low, CHMIPoint mid, CHMIPoint high);

// A draw script, built on first use and kept.
template <std::vector<uint8_t> (*Build)()>
const uint8_t* VFxDrawScriptOnce()
{
    static const std::vector<uint8_t> script = Build();
    return script.data();
}
