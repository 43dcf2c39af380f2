// What the vintage pages share: one form for everything a page places, its
// panels, their controls (each on a parameter of the effect unit being
// edited, under the effect lock), the switching blocks and what they switch,
// so that a page is a table of rows; and the scale marks round a knob.
// Their page scripts are kept by FxPageScript (FxPageElements.h) as every
// FX EDIT page's.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "console/graph/HMIGeometry.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/id/FxAlgorithm.h"

class CVFxDrawScriptWriter;
struct SVFxPartGroup;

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
    kDextalTime,     // the delay's TIME window in ms (its own stepper), the row's legend
    kDextalNote,     // its NOTE window, five cells of note length, the row's legend
    // Shown, never edited (no cursor, no lock):
    kDextalLamp,       // the delay's rate lamp
    kHalvernFurther,   // the reverb's FURTHER lamp, lit while the parameter is buttonValue
    kDextalMsReadout,  // TIME in ms in small print under the NOTE window
    // Panes without a control of their own: a picture, or rows (`inside`).
    kPicture,     // the row's picture
    kPanel,       // the panel of the page's unit (its algorithm record's)
    kUnderPanel,  // the lower panel, with the row's draw script
    kGroup,       // a plain pane: rows placed relative to a point
    kDimmoStrip,  // the frame of the chorus mode buttons
    // A block over `size` that shows `inside` while the parameter is at its
    // minimum and `atMax` at its maximum (CLCDPaneSelFxToggleCtrlPrmBlk).
    kToggle,
};

// Which control class edits the parameter.
enum class VFxPartCtrl : uint8_t { kPlain, kVeltro, kDextal };

struct SVFxPartRow {
    VFxPartKind kind;
    CHMIPoint at;
    int8_t param = -1;  // the effect parameter; -1 none (a blank window, a frame)
    VFxPartCtrl control = VFxPartCtrl::kPlain;
    const char* name = nullptr;    // sub-display name (DS knobs)
    const char* suffix = nullptr;  // its second word, or none
    bool tenths = false;           // one decimal place, else plain
    bool pan = false;              // a pan position (L/C/R), else as tenths says
    int8_t format = -1;            // the page's own formatter (SVFxPage), -1 none
    int16_t picture = -1;          // the legend (VFxImageId) of a window, button or key; a kPicture's picture
    int16_t id = -1;               // control id, -1 none
    // Neighbours given by id (CHMICursor::kNoNeighbour: none that way).
    int16_t left = kNoPartNeighbour;
    int16_t right = kNoPartNeighbour;
    int16_t down = kNoPartNeighbour;
    uint8_t buttonValue = 0;  // chorus buttons and mode keys: the value set; chorus: the lit mask
    uint16_t litMask = 0;
    // The rows placed inside this pane (a panel's controls, a window's
    // legend), or a toggle block's at the minimum.
    const SVFxPartGroup* inside = nullptr;
    const SVFxPartGroup* atMax = nullptr;  // a toggle block's at the maximum
    CHMIPoint size{};                      // a toggle block's size
    const uint8_t* (*draw)() = nullptr;    // the lower panel's draw script, null none

    static constexpr int16_t kNoPartNeighbour = -32768;
};

// Rows, with what is added to each of them and to the rows inside them.
struct SVFxPartGroup {
    std::span<const SVFxPartRow> rows;
    int paramOffset = 0;  // added to every parameter (a second channel's)
    bool blank = false;   // every window over no parameter, showing nothing
};

class CUIValueFormatter;

// A vintage page: the rows on its base, in script order.
struct SVFxPage {
    FxAlgo algo;  // whose record names the panel of the kPanel rows
    std::span<const SVFxPartRow> rows;
    // The page's own formatters by a row's format.
    CUIValueFormatter* (*formatter)(int format) = nullptr;
};

// The page script: the page base (CLCDPaneVFxBase) with the page's rows.  A
// window whose parameter is below 0 (or in a blank group) stands over no
// parameter and shows nothing.  The toggle blocks' scripts are kept for the
// run: a page built again makes them again in the same places.
CHMIScript BuildVFxPage(const SVFxPage& page);

// BuildVFxPage of one page, as a page builder of FxPageScript.
template <const SVFxPage& Page>
CHMIScript BuildVFxPageOf()
{
    return BuildVFxPage(Page);
}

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
