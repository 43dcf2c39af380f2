/*
 * Builds the two-panel page of the dimension chorus from constant tables. The draw builders paint
 * what stays fixed (bars, legends, frames), while the row tables place the controls and tie them
 * to parameters 0 to 4. Rows nest through groups: the page holds the panels, the upper panel holds
 * the button strip, and the strip holds five buttons that all write parameter 1. Legends and
 * controls are placed separately, so moving one means moving the other.
 */
#include "console/screens/fx/vintage/VFxPageDimmo.h"

#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/script/HMIScript.h"
#include "console/screens/fx/pages/FxPageElements.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/screens/fx/vintage/VFxPageParts.h"
#include "console/screens/fx/vintage/VFxPanels.h"

namespace {

// ---- the panels

constexpr int kDimmoRuleEnd = 692;

std::vector<uint8_t> BuildDimmoPanel()
{
    CVFxDrawScriptWriter w;
    // The height 176 is also the y where kDimmoPageRows puts the lower panel; the two have to
    // change together.
    VFxRetraPanel(w, 176);
    w.Bar(CHMIRect(17, 25, 19, 160)).Bar(CHMIRect(587, 25, 589, 160));
    // DIMENSION MODE over the strip, OFF and 1-4 over its buttons.
    w.Picture(HMIPt(166, 23), kVFxImgDimmoDimensionMode);
    // From 1 to 4 the legends step by 37 pixels (175, 212, 249, 286), the same step as the buttons
    // in kDimmoButtonRows.
    w.Picture(HMIPt(129, 43), kVFxImgDimmoOff).Picture(HMIPt(175, 43), kVFxImgDimmo1);
    w.Picture(HMIPt(212, 43), kVFxImgDimmo2).Picture(HMIPt(249, 43), kVFxImgDimmo3);
    w.Picture(HMIPt(286, 43), kVFxImgDimmo4);
    // EFFECT and DIRECT, ON above, OFF below.
    w.Picture(HMIPt(503, 101), kVFxImgEffect).Picture(HMIPt(544, 101), kVFxImgDirect);
    w.Picture(HMIPt(512, 115), kVFxImgOn).Picture(HMIPt(552, 115), kVFxImgOn);
    w.Picture(HMIPt(511, 154), kVFxImgOff).Picture(HMIPt(551, 154), kVFxImgOff);
    // The unit legend over the level window.
    w.Picture(HMIPt(597, 52), kVFxImgDimmoUnit);
    w.HLine(HMIPt(591, 61), kDimmoRuleEnd);
    w.Picture(HMIPt(597, 68), kVFxImgDimmoModel);
    w.Framed(&VFxPainterFrontSink, CHMIRect(596, 126, 689, 161));
    return w.End();
}

// Coordinates here count from the lower panel's own corner, as in kDimmoUnderRows: the switch at
// (523, 23) sits between the title and the MONO and STEREO legends.
std::vector<uint8_t> BuildDimmoUnder()
{
    CVFxDrawScriptWriter w;
    w.Picture(HMIPt(513, 15), kVFxImgDimmoInputMode);
    w.Picture(HMIPt(507, 41), kVFxImgDimmoMono).Picture(HMIPt(542, 41), kVFxImgDimmoStereo);
    return w.End();
}

// ---- the controls

using K = VFxPartKind;
constexpr int kDimmoMode = 1;
constexpr int16_t kDimmoNone = CHMICursor::kNoNeighbour;

// The mode buttons, relative to the strip: OFF, grey 1-3, black 4; each
// lit where its mask has the bit of the mode (5-7 are 1+4, 2+4, 3+4).
constexpr SVFxPartRow kDimmoButtonRows[] = {
    {.kind = K::kDimmoAllOff, .at = {3, 2}, .param = kDimmoMode, .down = kDimmoNone, .buttonValue = 0,
     .litMask = 0x0001},
    {.kind = K::kDimmoGray, .at = {40, 2}, .param = kDimmoMode, .down = kDimmoNone, .buttonValue = 1,
     .litMask = 0x0022},
    {.kind = K::kDimmoGray, .at = {77, 2}, .param = kDimmoMode, .down = kDimmoNone, .buttonValue = 2,
     .litMask = 0x0044},
    {.kind = K::kDimmoGray, .at = {114, 2}, .param = kDimmoMode, .down = kDimmoNone, .buttonValue = 3,
     .litMask = 0x0088},
    {.kind = K::kDimmoBlack, .at = {151, 2}, .param = kDimmoMode, .right = kVFxDimmoEffectId,
     .down = kDimmoNone, .buttonValue = 4, .litMask = 0x00F0},
};

// A worked case of the masks: mode 6 tests bit 6, 0x40, which is in 0x0044 and 0x00F0, so grey 2
// and black 4 light together.
constexpr SVFxPartGroup kDimmoButtons{kDimmoButtonRows};

// The effect switch carries kVFxDimmoEffectId because the black button's right neighbour names
// that id; without it the cursor would have no such target.
constexpr SVFxPartRow kDimmoPanelRows[] = {
    {.kind = K::kDimmoStrip, .at = {119, 52}, .inside = &kDimmoButtons},
    {.kind = K::kSlideV, .at = {511, 123}, .param = 2, .id = kVFxDimmoEffectId},
    {.kind = K::kSlideV, .at = {551, 123}, .param = 3},
    {.kind = K::kLevelDb, .at = {603, 130}, .param = 4},
};
constexpr SVFxPartGroup kDimmoPanel{kDimmoPanelRows};

constexpr SVFxPartRow kDimmoUnderRows[] = {
    {.kind = K::kSlideH, .at = {523, 23}, .param = 0},
};
constexpr SVFxPartGroup kDimmoUnder{kDimmoUnderRows};

constexpr SVFxPartRow kDimmoPageRows[] = {
    {.kind = K::kPanel, .at = {0, 0}, .inside = &kDimmoPanel},
    {.kind = K::kUnderPanel, .at = {0, 176}, .inside = &kDimmoUnder, .draw = &VFxDrawScriptOnce<&BuildDimmoUnder>},
};
constexpr SVFxPage kDimmoPage{.algo = kFxAlgoDimmo, .rows = kDimmoPageRows};

}  // namespace

const uint8_t* VFxDimmoPanelScript() { return VFxDrawScriptOnce<&BuildDimmoPanel>(); }

const CHMIScript& VFxDimmoPageScript()
{
    return FxPageScript(&BuildVFxPageOf<kDimmoPage>);
}
