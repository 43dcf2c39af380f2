// The elements the effect pages are made of, as script-builder helpers, so
// that a page's script reads like the table of its controls:
//
//   FxPageSkeleton([](CHMIScriptBuilder& b) {
//       FxPageRegion(b, kFxRegionA, &DrawFxEditRegionTitle, "PITCH SHIFTER A", [](CHMIScriptBuilder& r) {
//           FxPageFrame(r, HMIPt(196, 19), FxEditLoFreqDampLabel());
//           FxPageKnob(r, {.at = HMIPt(284, 52), .n = 1, .id = 1008});
//           FxPageKnob(r, {.at = HMIPt(464, 52), .n = 4, .links = {.right = kFxCrsNone}});
//       });
//   });
//
// Every control is bound to effect parameter n of the unit being edited
// (CUICtrlPrmSelFx on parameter byte 2, a selector item with n), follows
// that unit and its link switch, and every cursor carries the unit's lock
// (CUICtrlLockSelFx).  Positions are relative to the parent pane.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/script/HMIScript.h"

// The children of a region, a holder or a frame.
using FxPageList = std::function<void(CHMIScriptBuilder&)>;

// ---- cursor links

// A neighbour id that names no cursor of a page: the focus stays and the key
// goes on to the popup's own key handling.
constexpr int kFxCrsToPopup = 1000;
// Control ids of a page's cursors start here.
constexpr int kFxFirstCtrlId = 1001;
// No neighbour in that direction: the focus stays.
constexpr int kFxCrsNone = CHMICursor::kNoNeighbour;

// A cursor's neighbours: automatic (the nearest cursor in that direction),
// kFxCrsNone, kFxCrsToPopup or the control id of a cursor of the page.
struct SFxCrsLinks {
    int up = CHMICursor::kFindNeighbour;
    int down = CHMICursor::kFindNeighbour;
    int left = CHMICursor::kFindNeighbour;
    int right = CHMICursor::kFindNeighbour;

    bool IsAutomatic() const
    {
        return up == CHMICursor::kFindNeighbour && down == CHMICursor::kFindNeighbour &&
               left == CHMICursor::kFindNeighbour && right == CHMICursor::kFindNeighbour;
    }
};

// ---- skeleton and regions

// Region positions in the holder: the two regions of a dual page, the one
// region of a single page.
constexpr CHMIPoint kFxRegionA = HMIPt(1, 3);
constexpr CHMIPoint kFxRegionB = HMIPt(1, 117);
constexpr CHMIPoint kFxLargeRegion = HMIPt(7, 10);

// The page background at (0, 0), then the holder at (3, 3) with `regions`.
CHMIScript FxPageSkeleton(const FxPageList& regions);
// A region (CLCDPaneBGC in the region colour) whose first child runs `title`
// (DrawFxEditRegionTitle, DrawFxEditRegionTitleLeft, DrawFxEditLargeRegionTitle)
// with `text`; `children` follow.
void FxPageRegion(CHMIScriptBuilder& b, CHMIPoint at, HMIPaneDrawProc* title, const char* text,
                  const FxPageList& children);
// A plain holder pane (CHMIPane) with children.
void FxPageHolder(CHMIScriptBuilder& b, CHMIPoint at, const FxPageList& children);

// ---- group frames

// Frame widths in use; every frame is 92 high.
constexpr int kFxFrameHeight = 92;
constexpr int kFxFrameNarrow = 68;
constexpr int kFxFrameLabel = 128;
constexpr int kFxFrameWide = 188;
constexpr int kFxFrameWidest = 258;

// The draw script of a frame of `width` (34 on 63): the title band, the
// bottom, left and right lines, and `title` in the band, left-aligned with the
// pen at (x, 4), or centred on x.  Made once for each frame and kept for the run.
const uint8_t* FxGroupFrame(int width, const char* title, int x);
const uint8_t* FxGroupFrameCentred(int width, const char* title, int x);
// A pane at `at` running a frame's draw script (FxGroupFrame, or the shared
// ones: FxEditLabelBox, FxEditFeedbackLabel, FxEditDelayUnitLabel, ...).
void FxPageFrame(CHMIScriptBuilder& b, CHMIPoint at, const uint8_t* draw);
// The same with children (controls placed relative to the frame).
void FxPageFrame(CHMIScriptBuilder& b, CHMIPoint at, const uint8_t* draw, const FxPageList& children);

// ---- knobs

struct SFxKnob {
    CHMIPoint at;  // the dial's position
    int n = 0;     // the effect parameter
    int id = 0;  // control id, 0 for none
    SFxCrsLinks links{};
};
// The value box (CLCDPaneVBoxEditFxWS, 56 x 30) at (x - 14, y + 30), showing
// the parameter with its display record, then the dial (CLCDCrsDialSP) at
// (x, y) with cursor-frame shape 0, the id, the lock and the links.  The
// dial steps as its parameter's kind asks (CUICtrlPrmSelFxByKind: a gain in
// dB by the GAIN rule, 1.0 dB a detent, 0.1 dB with Shift; any other
// parameter one value a detent).
void FxPageKnob(CHMIScriptBuilder& b, const SFxKnob& knob);
// The control of such a dial: the parameter of the unit being edited,
// stepping as its kind asks.
SHMICtrlFields FxPageDialCtrl();

// ---- delay times

// The UNIT box (CLCDCrsVBoxSqrEditFxDelayUnit, 54 x 28) of unit parameter u,
// with the lock and the controls' own stepper.
struct SFxDelayUnit {
    CHMIPoint at;
    int u = 0;
    int id = 0;
    SFxCrsLinks links{};
};
void FxPageDelayUnit(CHMIScriptBuilder& b, const SFxDelayUnit& unit);

// One delay time: t its time in microseconds, m its NOTE parameter, s its
// time in milliseconds, u the algorithm's UNIT parameter, and the page's
// static variable of that delay (shared by its value box and dial).
struct SFxDelayTime {
    CHMIPoint at;  // the dial's position
    int u = 0, t = 0, m = 0, s = 0;
    int32_t* variable = nullptr;
    CHMIPoint msec;  // the millisecond readout, relative to the dial
    int id = 0;
    SFxCrsLinks links{};
};
// The time value box (CLCDPaneVBoxEditFxDelayTime) at (x - 14, y + 30), the
// time dial (CLCDCrsDialSP on CUICtrlPrmSelFxDelayUSecWS) at (x, y) with
// shape 0 and the lock, and its only child, the millisecond readout.
void FxPageDelayTime(CHMIScriptBuilder& b, const SFxDelayTime& time);

// ---- selection boxes

struct SFxRadio {
    CHMIPoint at;  // in the box, normally (5, y)
    const char* title = nullptr;
    int value = 0;  // written to the parameter when pressed
    int id = 0;
    SFxCrsLinks links{};
};
struct SFxSelBox {
    CHMIPoint at;
    CHMIPoint size;
    int n = 0;                    // the parameter every button sets
    const char* label = nullptr;  // none: no label; else moved to (4, 5)
};
// A CLCDPaneSelBtnBox with a CLCDCrsRadioBlue for each radio, each bound to n
// and carrying the lock.
void FxPageSelBox(CHMIScriptBuilder& b, const SFxSelBox& box, std::initializer_list<SFxRadio> radios);

// ---- page scripts

using FxPageBuild = CHMIScript();
// The script `build` makes, made on first use once the controls' globals
// exist, and made again when those were made again (the steppers, locks,
// formatters and the vintage windows' blank formatter are referred to by
// address).  The one cache of every FX EDIT page, the vintage pages' too.
const CHMIScript& FxPageScript(FxPageBuild* build);
