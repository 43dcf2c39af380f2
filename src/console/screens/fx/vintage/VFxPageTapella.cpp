#include "console/screens/fx/vintage/VFxPageTapella.h"

#include <cstdint>
#include <vector>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/pages/FxPageElements.h"
#include "console/kit/fx/FxControls.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/screens/fx/vintage/VFxPageParts.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "console/screens/fx/vintage/VFxValueBoxes.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/values/UIValueFormatters.h"

namespace {

// ---- the panel

constexpr int kTapellaRuleColor = 15;

// The panel's draw script; positions relative to the background pane.
std::vector<uint8_t> BuildTapellaPanel()
{
    CVFxDrawScriptWriter w;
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
    w.Framed(&VFxPainterTapellaGrn, CHMIRect(140, 117, 204, 182));
    w.Framed(&VFxPainterTapellaGrn, CHMIRect(220, 28, 342, 182));
    w.Picture(HMIPt(242, 32), kVFxImgTapellaModeSel);
    w.Picture(HMIPt(220, 48), kVFxImgTapellaModeScale);
    // BASS, TREBLE, REVERB VOL over the upper knobs, each framed; the lower three in one frame.
    w.Picture(HMIPt(379, 28), kVFxImgTapellaBass);
    w.Picture(HMIPt(444, 28), kVFxImgTapellaTreble);
    w.Picture(HMIPt(505, 28), kVFxImgTapellaRevVol);
    for (int x : {358, 428, 498}) w.Framed(&VFxPainterTapellaGrn, CHMIRect(x, 36, x + 64, 101));
    w.Framed(&VFxPainterTapellaGrn, CHMIRect(348, 105, 573, 182));
    w.Picture(HMIPt(363, 113), kVFxImgTapellaRepeat);
    w.Picture(HMIPt(439, 113), kVFxImgTapellaIntensity);
    w.Picture(HMIPt(510, 113), kVFxImgTapellaEchoVol);
    // The VFD row: HEAD PANNING and WOW AND FLUTTER between rules.
    w.Picture(HMIPt(0, 185), kVFxImgTapellaStrip);
    w.Color(kTapellaRuleColor);
    w.HLine(HMIPt(17, 194), 106).HLine(HMIPt(172, 194), 261);
    w.HLine(HMIPt(396, 194), 427).HLine(HMIPt(526, 194), 557);
    w.Picture(HMIPt(117, 191), kVFxImgTapellaHeadPan);
    w.Picture(HMIPt(434, 191), kVFxImgTapellaWowFlutter);
    return w.End();
}

// ---- the controls

enum class TapellaKind : uint8_t { kSeesaw, kDialDS, kModeSelector, kVfd };
enum class TapellaFormat : uint8_t { kPlain, kPan };

struct STapellaControl {
    TapellaKind kind;
    CHMIPoint at;
    int8_t param;
    const char* name;  // the sub-display's name (DS dials)
    int picture;       // the legend (VFD windows), -1 none
    TapellaFormat format;
    int16_t id;        // the control id, -1 none
    int8_t direction;  // the neighbour given, -1 none
    int16_t neighbour;
};

constexpr int kTapellaModeSelectorId = 1;
constexpr int8_t kNoDir = -1;

// In script order; positions relative to the background pane.
constexpr STapellaControl kTapellaControls[] = {
    {TapellaKind::kSeesaw, {29, 138}, 0, nullptr, -1, TapellaFormat::kPlain, -1, kNoDir, 0},
    {TapellaKind::kSeesaw, {90, 138}, 15, nullptr, -1, TapellaFormat::kPlain, -1, kNoDir, 0},
    {TapellaKind::kDialDS, {144, 122}, 8, "DIRECT", -1, TapellaFormat::kPlain, -1, kCrsDirRight,
     kTapellaModeSelectorId},
    {TapellaKind::kModeSelector, {253, 78}, 1, nullptr, -1, TapellaFormat::kPlain, kTapellaModeSelectorId, kNoDir,
     0},
    {TapellaKind::kDialDS, {362, 41}, 4, "BASS", -1, TapellaFormat::kPlain, -1, kNoDir, 0},
    {TapellaKind::kDialDS, {432, 41}, 5, "TREBLE", -1, TapellaFormat::kPlain, -1, kNoDir, 0},
    {TapellaKind::kDialDS, {502, 41}, 7, "REVERB VOL", -1, TapellaFormat::kPlain, -1, kNoDir, 0},
    {TapellaKind::kDialDS, {362, 122}, 2, "REPEAT RATE", -1, TapellaFormat::kPlain, -1, kCrsDirLeft,
     kTapellaModeSelectorId},
    {TapellaKind::kDialDS, {432, 122}, 3, "INTENSITY", -1, TapellaFormat::kPlain, -1, kNoDir, 0},
    {TapellaKind::kDialDS, {502, 122}, 6, "ECHO VOL", -1, TapellaFormat::kPlain, -1, kNoDir, 0},
    {TapellaKind::kVfd, {14, 204}, 9, nullptr, kVFxImgVfdShort, TapellaFormat::kPan, -1, kCrsDirLeft,
     CHMICursor::kNoNeighbour},
    {TapellaKind::kVfd, {98, 204}, 10, nullptr, kVFxImgVfdMiddle, TapellaFormat::kPan, -1, kNoDir, 0},
    {TapellaKind::kVfd, {182, 204}, 11, nullptr, kVFxImgVfdLong, TapellaFormat::kPan, -1, kNoDir, 0},
    {TapellaKind::kVfd, {299, 204}, 12, nullptr, kVFxImgVfdTapeDist, TapellaFormat::kPlain, -1, kNoDir, 0},
    {TapellaKind::kVfd, {393, 204}, 13, nullptr, kVFxImgVfdRate, TapellaFormat::kPlain, -1, kNoDir, 0},
    {TapellaKind::kVfd, {477, 204}, 14, nullptr, kVFxImgVfdDepth, TapellaFormat::kPlain, -1, kCrsDirRight,
     CHMICursor::kNoNeighbour},
};

CLCDSubDispPrmDraw* NewVFxTapellaDrawer() { return new CLCDSubDispPrmDraw; }

SHMICtrlFields TapellaValue() { return HMICtrl<CUICtrlPrmSelFx>(static_cast<PrmId>(kUnitPrmValues)); }

CUIValueFormatter* TapellaFormatter(TapellaFormat format)
{
    return format == TapellaFormat::kPan && gUIFormatters ? &gUIFormatters->pan : nullptr;
}

void AddTapellaControl(CHMIScriptBuilder& b, const STapellaControl& c)
{
    const CHMIPoint at = c.at;
    switch (c.kind) {
    case TapellaKind::kSeesaw: b.Add<CVFxTapellaCrsSeesawSwV>(at, TapellaValue()); break;
    case TapellaKind::kDialDS: b.Add<CVFxTapellaCrsDialDS>(at, TapellaValue()); break;
    case TapellaKind::kModeSelector: b.Add<CVFxTapellaCrsDialMS>(at, TapellaValue()); break;
    case TapellaKind::kVfd:
        b.Add<CVFxCrsValueBoxVFD3>(at, TapellaValue(), GetVFxImage(c.picture), TapellaFormatter(c.format));
        break;
    }
    b.Add<CtrlPrmSelector>(c.param);
    const bool stepped = c.kind == TapellaKind::kDialDS || c.kind == TapellaKind::kVfd;
    if (stepped && gUICtrl) b.Add<CtrlStepper>(&gUICtrl->normal[1]);
    if (gFxCtrlLocks) b.Add<CtrlLock>(&gFxCtrlLocks->selFx);
    if (c.id >= 0) b.Add<CtrlId>(c.id);
    if (c.direction != kNoDir) b.Add<CursorNeighbour>(c.direction, c.neighbour);
    if (c.kind == TapellaKind::kDialDS)
        b.Add<CursorFramePrmDraw>(&NewVFxTapellaDrawer, [&](CHMIScriptWriter& w) {
            w.Ref(c.name).Ref(TapellaFormatter(c.format));
        });
}

CHMIScript BuildTapellaPage()
{
    CHMIScriptBuilder b;
    b.Add<CLCDPaneVFxBase>(HMIPt(0, 0)).Children([](CHMIScriptBuilder& page) {
        page.Add<CVFxTapellaPaneBg>(kVFxTapellaPanelAt).Children([](CHMIScriptBuilder& panel) {
            for (const STapellaControl& c : kTapellaControls) AddTapellaControl(panel, c);
        });
    });
    return b.Build();
}

}  // namespace

const uint8_t* VFxTapellaPanelScript()
{
    static const std::vector<uint8_t> script = BuildTapellaPanel();
    return script.data();
}

const CHMIScript& VFxTapellaPageScript()
{
    return FxPageScript(&BuildTapellaPage);
}
