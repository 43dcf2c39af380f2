/*
 * Builds the flanger's page: a draw script for the printed panel and a table of rows for the
 * controls on it, joined by the page base of VFxPageParts. The two are matched only by
 * coordinates, so a knob moved in the table needs its legend and scale marks moved in
 * BuildSweepoPanel. The mode selector is the one control with behaviour of its own. Its stepper
 * and its knob picture both go through kOrder, which keeps the direction of stepping and the turn
 * of the knob in agreement.
 */
#include "console/screens/fx/vintage/VFxPageSweepo.h"

#include <algorithm>
#include <vector>

#include "console/hmi/script/HMIScript.h"
#include "console/screens/fx/pages/FxPageElements.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/screens/fx/vintage/VFxPageParts.h"
#include "console/screens/fx/vintage/VFxPanels.h"

// ---- the mode selector

void CUIValueStepperSweepoMode::Step(CHMIControl& control, int delta, int /*extra*/)
{
    // Steps are taken on positions in kOrder, not on modes: mode 1 is at position 3, a delta of -2
    // leads to position 1, and kOrder[1] sets mode 3.
    const int value = control.GetStepValue();
    const int8_t* found = std::find(std::begin(kOrder), std::end(kOrder), value);
    // A mode missing from the table is used as a position itself and pulled in by the clamps: 7
    // with +1 gives 8, then 4, which sets mode 0. The 64-bit type keeps position + delta from
    // overflowing.
    const int64_t position = found != std::end(kOrder) ? found - std::begin(kOrder) : value;
    const CHMIRange range = control.GetStepRange();
    // std::clamp needs its lower bound first, so the ends are sorted in case the range is reported
    // reversed.
    int64_t to = std::clamp<int64_t>(position + delta, std::min(range.min, range.max), std::max(range.min, range.max));
    // The table's own ends too, whatever range the parameter reports.
    to = std::clamp<int64_t>(to, 0, kModes - 1);
    // The index is within 0 to 4 here thanks to the second clamp.
    control.SetValue(kOrder[to]);
}

// The base reads its part first; the stepper and the reversed span are then put on top of what it
// leaves. The control is given a pointer to the dial's member mStepper, so it must not step after
// the dial is gone.
void CVFxSweepoModeCrsDial::ReadRest(CDataStream& stream)
{
    CVFxSweepoCrsDialEM::ReadRest(stream);
    if (CHMIControl* control = GetControl()) control->SetStepper(&mStepper);
    mDragSpan = -mDragSpan;
}

void CVFxSweepoModeCrsDial::OnTrackBegin()
{
    // The base call has to come before the sign change, so that the change applies to the span it
    // leaves for this drag.
    CVFxSweepoCrsDialEM::OnTrackBegin();
    mDragSpan = -mDragSpan;
}

// Takes every second frame: mode 3 is at position 1 and shows frame 4. Without a control the mode
// counts as 0, which gives frame 10.
int CVFxSweepoModeCrsDial::GetKnobIndex()
{
    constexpr int kOutside = 10;
    CHMIControl* control = GetControl();
    const int mode = control ? control->GetValue() : 0;
    // A mode outside the table (a file's value) shows the OFF position.
    using Stepper = CUIValueStepperSweepoMode;
    // Guards the array access below.
    if (mode < 0 || mode >= Stepper::kModes) return kOutside;
    return Stepper::kOrder[mode] * 2 + 2;
}

namespace {

// ---- the panel

constexpr int kSweepoFlowEnd = 526;
constexpr int kSweepoRuleEnd = 693;

// The frame comes first, since the rest is drawn over it and in the colour it leaves set. Its
// height of 177 is also where the kUnderPanel row starts.
std::vector<uint8_t> BuildSweepoPanel()
{
    CVFxDrawScriptWriter w;
    VFxRetraPanel(w, 177);
    w.Bar(CHMIRect(17, 15, 19, 160));
    // These dividers stop at 117, above the signal flow lines at 122 and 142; the two outer ones
    // run on to 160.
    for (int x : {97, 305, 445, 505}) w.Bar(CHMIRect(x, 15, x + 2, 117));
    w.Bar(CHMIRect(598, 15, 600, 160));
    // FEEDBACK, then the modulation knobs: manual (CENTER FREQ), rate, depth.
    w.Picture(HMIPt(35, 13), kVFxImgSweepoFeedback);
    // Marks follow their knob: the middle one is 24 right of and 9 above the knob's corner (31,
    // 49), the outer ones 17 to either side of it. The three other knobs use the same distances.
    VFxScaleMarks(w, HMIPt(38, 103), HMIPt(55, 40), HMIPt(72, 103));
    w.Picture(HMIPt(174, 13), kVFxImgSweepoModulation).Picture(HMIPt(109, 30), kVFxImgSweepoCenterFreq);
    VFxScaleMarks(w, HMIPt(118, 103), HMIPt(135, 40), HMIPt(152, 103));
    w.Picture(HMIPt(191, 30), kVFxImgSweepoRate);
    VFxScaleMarks(w, HMIPt(182, 103), HMIPt(199, 40), HMIPt(216, 103));
    w.Picture(HMIPt(252, 30), kVFxImgSweepoDepth);
    VFxScaleMarks(w, HMIPt(246, 103), HMIPt(263, 40), HMIPt(280, 103));
    // EFFECT MODE: the framed names of MODE 0-4 left of the selector.
    w.Picture(HMIPt(370, 13), kVFxImgSweepoEffectMode);
    w.Picture(HMIPt(309, 36), kVFxImgSweepoFlanger1).Picture(HMIPt(309, 53), kVFxImgSweepoFlanger2);
    w.Picture(HMIPt(309, 70), kVFxImgSweepoFlanger3).Picture(HMIPt(339, 87), kVFxImgSweepoModeOff);
    w.Picture(HMIPt(309, 104), kVFxImgSweepoChorus);
    w.Picture(HMIPt(461, 13), kVFxImgSweepoPhase).Picture(HMIPt(448, 39), kVFxImgSweepoPhaseGraphic);
    // EFFECT and DIRECT, ON above, OFF below.
    w.Picture(HMIPt(517, 14), kVFxImgEffect).Picture(HMIPt(558, 14), kVFxImgDirect);
    w.Picture(HMIPt(526, 45), kVFxImgOn).Picture(HMIPt(566, 45), kVFxImgOn);
    w.Picture(HMIPt(525, 84), kVFxImgOff).Picture(HMIPt(565, 84), kVFxImgOff);
    // The signal flow of each channel, and the legends of its switches.
    w.Picture(HMIPt(43, 117), kVFxImgChA).HLine(HMIPt(74, 122), kSweepoFlowEnd);
    w.Picture(HMIPt(527, 119), kVFxImgArrowHead).Picture(HMIPt(539, 117), kVFxImgChA);
    w.Picture(HMIPt(43, 138), kVFxImgChB).HLine(HMIPt(74, 142), kSweepoFlowEnd);
    w.Picture(HMIPt(527, 139), kVFxImgArrowHead).Picture(HMIPt(539, 138), kVFxImgChB);
    w.Picture(HMIPt(257, 127), kVFxImgChBMod);
    w.Picture(HMIPt(249, 153), kVFxImgNorm).Picture(HMIPt(284, 153), kVFxImgInv);
    w.Picture(HMIPt(447, 153), kVFxImgNorm).Picture(HMIPt(482, 153), kVFxImgInv);
    // The unit legend over the level window.
    w.Picture(HMIPt(608, 45), kVFxImgSweepoUnit);
    w.HLine(HMIPt(602, 65), kSweepoRuleEnd);
    w.Picture(HMIPt(610, 72), kVFxImgSweepoModel);
    // The sunk surround of the kLevel window, which the page rows place at (610, 119).
    w.Framed(&VFxPainterFrontSink, CHMIRect(604, 115, 697, 150));
    return w.End();
}

// ---- the controls

using K = VFxPartKind;

// The last two kSlideH rows lie on the flow lines: their tops at 115 and 135 are 7 above the lines
// at 122 and 142.
constexpr SVFxPartRow kSweepoPanelRows[] = {
    {.kind = K::kDialDS, .at = {31, 49}, .param = 0, .name = "FEEDBACK", .tenths = true},
    {.kind = K::kDialDS, .at = {111, 49}, .param = 1, .name = "CENTER", .suffix = "FREQ", .tenths = true},
    {.kind = K::kDialDS, .at = {175, 49}, .param = 2, .name = "RATE", .tenths = true},
    {.kind = K::kDialDS, .at = {239, 49}, .param = 3, .name = "DEPTH", .tenths = true},
    {.kind = K::kSweepoMode, .at = {389, 49}, .param = 4},
    {.kind = K::kSlideH, .at = {263, 135}, .param = 5},
    {.kind = K::kSlideH, .at = {461, 115}, .param = 6},
    {.kind = K::kSlideH, .at = {461, 135}, .param = 7},
    {.kind = K::kSlideV, .at = {525, 53}, .param = 8},
    {.kind = K::kSlideV, .at = {565, 53}, .param = 9},
};

constexpr SVFxPartGroup kSweepoPanel{kSweepoPanelRows};

// The level window on the page base, drawn over the panel's level surround.
constexpr SVFxPartRow kSweepoPageRows[] = {
    {.kind = K::kPanel, .at = {0, 0}, .inside = &kSweepoPanel},
    {.kind = K::kLevel, .at = {610, 119}, .param = 10},
    {.kind = K::kUnderPanel, .at = {0, 177}},
};
// No formatter function is needed, as no row sets a format.
constexpr SVFxPage kSweepoPage{.algo = kFxAlgoSweepo, .rows = kSweepoPageRows};

}  // namespace

// The script holds no pointers to the controls' globals, so one build serves the whole run.
const uint8_t* VFxSweepoPanelScript() { return VFxDrawScriptOnce<&BuildSweepoPanel>(); }

// Hands over the builder, not a finished script, so that FxPageScript can run it again.
const CHMIScript& VFxSweepoPageScript()
{
    return FxPageScript(&BuildVFxPageOf<kSweepoPage>);
}
