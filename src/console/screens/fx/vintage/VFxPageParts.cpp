#include "console/screens/fx/vintage/VFxPageParts.h"

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/control/UICtrlVar.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/fx/FxControls.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxFont.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/screens/fx/vintage/VFxPageDextal.h"
#include "console/screens/fx/vintage/VFxPageSweepo.h"
#include "console/screens/fx/vintage/VFxPageVeltro.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "console/screens/fx/vintage/VFxValueBoxes.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/values/UIValueFormatters.h"

namespace {

CLCDSubDispPrmDraw* NewVFxPartDrawer() { return new CLCDSubDispPrmDraw; }
CLCDSubDispPrmDraw* NewVFxPartDrawer2S() { return new CLCDSubDispPrmDraw2S; }

SHMICtrlFields VFxPartControl(VFxPartCtrl control)
{
    const auto values = static_cast<PrmId>(kUnitPrmValues);
    switch (control) {
    case VFxPartCtrl::kVeltro: return HMICtrl<CUICtrlPrmSelFxVeltro>(values);
    case VFxPartCtrl::kDextal: return HMICtrl<CUICtrlPrmSelFxDextal>(values);
    case VFxPartCtrl::kPlain: break;
    }
    return HMICtrl<CUICtrlPrmSelFx>(values);
}

CUIValueFormatter* VFxPartFormatter(const SVFxPartRow& row, const SVFxPartRowsOptions& options = {})
{
    if (row.format >= 0) return options.formatter ? options.formatter(row.format) : nullptr;
    if (!gUIFormatters) return nullptr;
    if (row.pan) return &gUIFormatters->pan;
    return row.tenths ? &gUIFormatters->decimal41 : nullptr;
}

// A knob that shows its value on the sub-display while it has the cursor.
bool IsVFxPartDialDS(VFxPartKind kind)
{
    return kind == VFxPartKind::kDialDS || kind == VFxPartKind::kTapellaDialDS;
}

// A lamp: shows the parameter, never edits it.
bool IsVFxPartLamp(VFxPartKind kind)
{
    return kind == VFxPartKind::kDextalLamp || kind == VFxPartKind::kHalvernFurther;
}

bool IsVFxPartWindow(VFxPartKind kind)
{
    return kind == VFxPartKind::kWindow || kind == VFxPartKind::kWindow4 || kind == VFxPartKind::kWindow2 ||
           kind == VFxPartKind::kWindow2x3 || kind == VFxPartKind::kWindow2x4;
}

// A VFD window with the row's legend; blank: over no parameter, showing nothing.
void AddVFxPartWindow(CHMIScriptBuilder& b, const SVFxPartRow& row, const SVFxPartRowsOptions& options, bool blank)
{
    const SHMICtrlFields control =
        blank ? HMICtrl<CUICtrlVarChar>(static_cast<int8_t*>(nullptr)) : VFxPartControl(row.control);
    CUIValueFormatter* formatter = blank ? gVFxValueFormatterDummyVFD : VFxPartFormatter(row, options);
    const CHMIBitmap* legend = GetVFxImage(row.picture);
    switch (row.kind) {
    case VFxPartKind::kWindow4: b.Add<CVFxCrsValueBoxVFD4>(row.at, control, legend, formatter); break;
    case VFxPartKind::kWindow2: b.Add<CVFxCrsValueBoxVFD2>(row.at, control, legend, formatter); break;
    case VFxPartKind::kWindow2x3: b.Add<CVFxCrsValueBoxVFD2x3>(row.at, control, legend, formatter); break;
    case VFxPartKind::kWindow2x4: b.Add<CVFxCrsValueBoxVFD2x4>(row.at, control, legend, formatter); break;
    default: b.Add<CVFxCrsValueBoxVFD3>(row.at, control, legend, formatter); break;
    }
}

void AddVFxPartPane(CHMIScriptBuilder& b, const SVFxPartRow& row)
{
    const SHMICtrlFields control = VFxPartControl(row.control);
    switch (row.kind) {
    case VFxPartKind::kDialDS: b.Add<CVFxCrsDialRetraDS>(row.at, control); break;
    case VFxPartKind::kSlideV: b.Add<CVFxCrsSlideSwV>(row.at, control); break;
    case VFxPartKind::kSlideH: b.Add<CVFxCrsSlideSwH>(row.at, control); break;
    case VFxPartKind::kLevel:
        b.Add<CVFxCrsValueBoxVFD3>(row.at, control, GetVFxImage(kVFxImgVfdLevel), VFxPartFormatter(row));
        break;
    case VFxPartKind::kLevelDb:
        b.Add<CVFxCrsValueBoxVFD4>(row.at, control, GetVFxImage(kVFxImgVfdLevel),
                                   gUIFormatters ? &gUIFormatters->decimal41 : nullptr);
        break;
    case VFxPartKind::kDimmoAllOff:
        b.Add<CVFxDimmoCrsBtnAllOff>(row.at, control, row.buttonValue, row.litMask);
        break;
    case VFxPartKind::kDimmoGray: b.Add<CVFxDimmoCrsBtnGray>(row.at, control, row.buttonValue, row.litMask); break;
    case VFxPartKind::kDimmoBlack:
        b.Add<CVFxDimmoCrsBtnBlack>(row.at, control, row.buttonValue, row.litMask);
        break;
    case VFxPartKind::kSweepoMode: b.Add<CVFxSweepoModeCrsDial>(row.at, control); break;
    case VFxPartKind::kTapellaSeesaw: b.Add<CVFxTapellaCrsSeesawSwV>(row.at, control); break;
    case VFxPartKind::kTapellaDialDS: b.Add<CVFxTapellaCrsDialDS>(row.at, control); break;
    case VFxPartKind::kTapellaMode: b.Add<CVFxTapellaCrsDialMS>(row.at, control); break;
    case VFxPartKind::kDextalButton: b.Add<CVFxDextalCrsBtn>(row.at, control, GetVFxImage(row.picture)); break;
    case VFxPartKind::kModeKey:
        b.Add<CLCDCrsRadioBmp>(row.at, control, GetVFxImage(row.picture), row.buttonValue);
        break;
    case VFxPartKind::kDextalLamp: b.Add<CLCDPaneDextalDlyIndicator>(row.at, control); break;
    case VFxPartKind::kHalvernFurther: b.Add<CVFxHalvernPaneFURTHER>(row.at, control, row.buttonValue); break;
    default: break;  // the windows: AddVFxPartWindow
    }
}

}  // namespace

void AddVFxPartRows(CHMIScriptBuilder& b, std::span<const SVFxPartRow> rows, const SVFxPartRowsOptions& options)
{
    for (const SVFxPartRow& row : rows) {
        const bool window = IsVFxPartWindow(row.kind);
        const bool blank = window && (options.blank || row.param < 0);
        if (window)
            AddVFxPartWindow(b, row, options, blank);
        else
            AddVFxPartPane(b, row);
        if (!blank) {
            b.Add<CtrlPrmSelector>(row.param + options.paramOffset);
            const bool stepped = window || IsVFxPartDialDS(row.kind) || row.kind == VFxPartKind::kLevel ||
                                 row.kind == VFxPartKind::kLevelDb;
            if (stepped && gUICtrl) b.Add<CtrlStepper>(&gUICtrl->normal[1]);
            if (gFxCtrlLocks && !IsVFxPartLamp(row.kind)) b.Add<CtrlLock>(&gFxCtrlLocks->selFx);
        }
        if (row.id >= 0) b.Add<CtrlId>(row.id);
        if (row.left != SVFxPartRow::kNoPartNeighbour) b.Add<CursorNeighbour>(kCrsDirLeft, row.left);
        if (row.right != SVFxPartRow::kNoPartNeighbour) b.Add<CursorNeighbour>(kCrsDirRight, row.right);
        if (row.down != SVFxPartRow::kNoPartNeighbour) b.Add<CursorNeighbour>(kCrsDirDown, row.down);
        if (!IsVFxPartDialDS(row.kind)) continue;
        if (row.suffix)
            b.Add<CursorFramePrmDraw>(&NewVFxPartDrawer2S, [&](CHMIScriptWriter& w) {
                w.Ref(row.name).Ref(VFxPartFormatter(row)).Ref(row.suffix);
            });
        else
            b.Add<CursorFramePrmDraw>(&NewVFxPartDrawer, [&](CHMIScriptWriter& w) {
                w.Ref(row.name).Ref(VFxPartFormatter(row));
            });
    }
}

void VFxRetraPanel(CVFxDrawScriptWriter& w, int height)
{
    constexpr int kRuleColor = 15;
    w.Framed(&VFxPainterRetraPlain, CHMIRect(0, 0, kVFxPageWidth, height));
    w.Color(kRuleColor);
}

void VFxScaleMarks(CVFxDrawScriptWriter& w, CHMIPoint low, CHMIPoint mid, CHMIPoint high)
{
    w.Picture(low, kVFxImgScaleMin).Picture(mid, kVFxImgScaleMid).Picture(high, kVFxImgScaleMax);
}
