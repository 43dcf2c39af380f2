/*
 * Builds the tape echo's page from a draw script for the printed panel and a table of control
 * rows. Both count positions from the corner of the background pane, so picture and controls move
 * together when the pane is moved. The page itself holds a single kPanel row, whose pane is chosen
 * by the algorithm's record and which carries all the controls as children. VFxPageParts turns the
 * table into the page script.
 */
#include "console/screens/fx/vintage/VFxPageTapella.h"

#include <cstdint>
#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/screens/fx/pages/FxPageElements.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/screens/fx/vintage/VFxPageParts.h"
#include "console/screens/fx/vintage/VFxPanels.h"

namespace {

// ---- the panel

constexpr int kTapellaRuleColor = 15;

// The panel's draw script; positions relative to the background pane.
std::vector<uint8_t> BuildTapellaPanel()
{
    CVFxDrawScriptWriter w;
    // The strip pictures lie closely stacked to form the head of the panel, and must be drawn
    // before the name plate that sits on them.
    for (int y : {0, 4, 8, 12, 18}) w.Picture(HMIPt(0, y), kVFxImgTapellaStrip);
    w.Picture(HMIPt(10, 4), kVFxImgTapellaNamePlate);
    w.Picture(HMIPt(72, 42), kVFxImgTapellaGraphic);
    // The two seesaw switches: EFFECT and REVERB/STEREO, ON above, OFF below.
    w.Picture(HMIPt(26, 108), kVFxImgTapellaEffect);
    w.Picture(HMIPt(86, 103), kVFxImgTapellaRevStereo);
    w.Picture(HMIPt(36, 128), kVFxImgTapellaOn).Picture(HMIPt(97, 128), kVFxImgTapellaOn);
    w.Picture(HMIPt(33, 167), kVFxImgOff).Picture(HMIPt(94, 167), kVFxImgOff);
    // The direct-level knob and the mode selector in their green frames.
    w.Picture(HMIPt(158, 109), kVFxImgTapellaDirect);
    // A knob stands 4 right of and 5 below the corner of its frame: (140, 117) here gives the
    // DIRECT row's (144, 122).
    w.Framed(&VFxPainterTapellaGrn, CHMIRect(140, 117, 204, 182));
    w.Framed(&VFxPainterTapellaGrn, CHMIRect(220, 28, 342, 182));
    w.Picture(HMIPt(242, 32), kVFxImgTapellaModeSel);
    w.Picture(HMIPt(220, 48), kVFxImgTapellaModeScale);
    // BASS, TREBLE, REVERB VOL over the upper knobs, each framed; the lower three in one frame.
    w.Picture(HMIPt(379, 28), kVFxImgTapellaBass);
    w.Picture(HMIPt(444, 28), kVFxImgTapellaTreble);
    w.Picture(HMIPt(505, 28), kVFxImgTapellaRevVol);
    // The same distance holds for these: the frame at (358, 36) belongs to the knob at (362, 41),
    // and both repeat every 70.
    for (int x : {358, 428, 498}) w.Framed(&VFxPainterTapellaGrn, CHMIRect(x, 36, x + 64, 101));
    w.Framed(&VFxPainterTapellaGrn, CHMIRect(348, 105, 573, 182));
    w.Picture(HMIPt(363, 113), kVFxImgTapellaRepeat);
    w.Picture(HMIPt(439, 113), kVFxImgTapellaIntensity);
    w.Picture(HMIPt(510, 113), kVFxImgTapellaEchoVol);
    // The VFD row: HEAD PANNING and WOW AND FLUTTER between rules.
    w.Picture(HMIPt(0, 185), kVFxImgTapellaStrip);
    // The colour has to be chosen before the lines; nothing earlier in this script sets one.
    w.Color(kTapellaRuleColor);
    // The rules leave a gap for their legend and are of equal length on both sides of it: 89 each
    // for the first pair, 31 each for the second.
    w.HLine(HMIPt(17, 194), 106).HLine(HMIPt(172, 194), 261);
    w.HLine(HMIPt(396, 194), 427).HLine(HMIPt(526, 194), 557);
    w.Picture(HMIPt(117, 191), kVFxImgTapellaHeadPan);
    w.Picture(HMIPt(434, 191), kVFxImgTapellaWowFlutter);
    return w.End();
}

// ---- the controls

constexpr int16_t kTapellaModeSelectorId = 1;
// Closes a direction: the cursor does not leave the window row to the left of its first window or
// to the right of its last. Leaving the field out would keep the default neighbour instead.
constexpr int16_t kNoCursor = CHMICursor::kNoNeighbour;
using K = VFxPartKind;

// In script order; positions relative to the panel, which sits at (60, 0).
constexpr SVFxPartRow kTapellaRows[] = {
    {.kind = K::kTapellaSeesaw, .at = {29, 138}, .param = 0},
    {.kind = K::kTapellaSeesaw, .at = {90, 138}, .param = 15},
    {.kind = K::kTapellaDialDS, .at = {144, 122}, .param = 8, .name = "DIRECT", .right = kTapellaModeSelectorId},
    {.kind = K::kTapellaMode, .at = {253, 78}, .param = 1, .id = kTapellaModeSelectorId},
    {.kind = K::kTapellaDialDS, .at = {362, 41}, .param = 4, .name = "BASS"},
    {.kind = K::kTapellaDialDS, .at = {432, 41}, .param = 5, .name = "TREBLE"},
    {.kind = K::kTapellaDialDS, .at = {502, 41}, .param = 7, .name = "REVERB VOL"},
    {.kind = K::kTapellaDialDS, .at = {362, 122}, .param = 2, .name = "REPEAT RATE", .left = kTapellaModeSelectorId},
    {.kind = K::kTapellaDialDS, .at = {432, 122}, .param = 3, .name = "INTENSITY"},
    {.kind = K::kTapellaDialDS, .at = {502, 122}, .param = 6, .name = "ECHO VOL"},
    {.kind = K::kWindow, .at = {14, 204}, .param = 9, .pan = true, .picture = kVFxImgVfdShort, .left = kNoCursor},
    {.kind = K::kWindow, .at = {98, 204}, .param = 10, .pan = true, .picture = kVFxImgVfdMiddle},
    {.kind = K::kWindow, .at = {182, 204}, .param = 11, .pan = true, .picture = kVFxImgVfdLong},
    {.kind = K::kWindow, .at = {299, 204}, .param = 12, .picture = kVFxImgVfdTapeDist},
    {.kind = K::kWindow, .at = {393, 204}, .param = 13, .picture = kVFxImgVfdRate},
    {.kind = K::kWindow, .at = {477, 204}, .param = 14, .picture = kVFxImgVfdDepth, .right = kNoCursor},
};

// No offset is added, so the rows' numbers are the effect's own; they cover parameters 0 to 15,
// each once, though not in order.
constexpr SVFxPartGroup kTapellaPanel{kTapellaRows};
// The 60 is added to all that lies inside: the first seesaw at x 29 appears at x 89 of the page.
constexpr SVFxPartRow kTapellaPageRows[] = {
    {.kind = K::kPanel, .at = {60, 0}, .inside = &kTapellaPanel},
};
// Without a formatter function the windows depend on their flags: the three with pan show a pan
// position, the others get no formatter.
constexpr SVFxPage kTapellaPage{.algo = kFxAlgoTapella, .rows = kTapellaPageRows};

}  // namespace

// Built on the first call; later calls return the same bytes.
const uint8_t* VFxTapellaPanelScript()
{
    return VFxDrawScriptOnce<&BuildTapellaPanel>();
}

// The builder is passed as a function, leaving it to FxPageScript when to run it.
const CHMIScript& VFxTapellaPageScript()
{
    return FxPageScript(&BuildVFxPageOf<kTapellaPage>);
}
