#include "console/screens/fx/vintage/VFxPageHalvern.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/control/UICtrlVar.h"
#include "console/hmi/input/HMICursor.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/pages/FxPageElements.h"
#include "console/kit/fx/FxControls.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxFont.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/screens/fx/vintage/VFxPageParts.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "console/screens/fx/vintage/VFxToggleBlock.h"
#include "console/screens/fx/vintage/VFxValueBoxes.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrm.h"

void CUIValueFormatterHalvernRevTime::Format(int value, char* text, int size)
{
    if (!HasEntries()) {
        UIFormatCopy(text, size, "");
        return;
    }
    const int e = Entry(value);
    char shown[16];
    if (e < 0)
        std::snprintf(shown, sizeof shown, "-.%d", -e);
    else if (e <= 9)
        std::snprintf(shown, sizeof shown, "0.%d", e);
    else if (e <= 99)
        std::snprintf(shown, sizeof shown, "%1d.%1d", e / 10, e % 10);
    else
        std::snprintf(shown, sizeof shown, "%2d", e / 10);
    UIFormatCopy(text, size, shown);
}

namespace {

constexpr int kHalvernModeParam = 1;
constexpr int kHalvernModeReverb = 0;
constexpr int kHalvernModeNonLinear = 1;
// The gate EQ's parameters follow the reverb EQ's by this many.
constexpr int kHalvernGateEqOffset = 18;
constexpr int kHalvernRuleColor = 15;
constexpr int kHalvernBlockBack = 0;

// ---- the panels

std::vector<uint8_t> BuildHalvernFront()
{
    CVFxDrawScriptWriter w;
    w.Picture(HMIPt(6, 12), kVFxImgHalvernNamePlate);
    w.Framed(&VFxPainterFrontSink, CHMIRect(94, 12, 586, 59));
    w.Framed(&VFxPainterFrontSink, CHMIRect(593, 12, 686, 59));
    return w.End();
}

std::vector<uint8_t> BuildHalvernUnder()
{
    CVFxDrawScriptWriter w;
    w.Framed(&VFxPainterFrontSink, CHMIRect(94, 7, 586, 110));
    w.Picture(HMIPt(102, 52), kVFxImgHalvernEqPlate);
    // The legends of the EQ's three rows, each with its rule.
    w.Picture(HMIPt(211, 24), kVFxImgHalvernHi);
    w.Picture(HMIPt(207, 57), kVFxImgHalvernMid);
    w.Picture(HMIPt(205, 90), kVFxImgHalvernLow);
    w.Color(kHalvernRuleColor);
    w.HLine(HMIPt(234, 27), 260).HLine(HMIPt(234, 60), 260).HLine(HMIPt(234, 93), 328);
    w.Framed(&VFxPainterFrontSink, CHMIRect(94, 117, 586, 154));
    return w.End();
}

// ---- the formatters

enum class HalvernFormat : uint8_t {
    kPlain,
    kDecimal1,
    kDecimal2,
    kRevSel,
    kRevTime,
    kRevTimeGate,
    kFreqHi,
    kFreq,
    kLowFreq,
};

// The index range of a table formatter: the range of the parameter it
// shows, inside the table.
CHMIRange HalvernIndexRange(int param, const SFxValueTable& table)
{
    const int last = table.mCount - 1;
    const SFxPrmDesc* d = GetFxAlgoPrmDesc(kFxAlgoHalvern, param, 0);
    if (!d || last < 0) return CHMIRange{0, last};
    return CHMIRange{std::clamp<int>(d->mMin, 0, last), std::clamp<int>(d->mMax, 0, last)};
}

template <class F>
F HalvernTableFormatter(int digits, int places, int param, const SFxValueTable& table)
{
    const CHMIRange r = HalvernIndexRange(param, table);
    return F(digits, places, table.mNumbers, r.min, r.max);
}

// The reverb selections' names, null-terminated, as the landed list names them.
const char* const* HalvernRevSelNames()
{
    static const std::vector<const char*> names = [] {
        std::vector<const char*> n;
        for (int i = 0; GetFxRevSelName(i); ++i) n.push_back(GetFxRevSelName(i));
        n.push_back(nullptr);
        return n;
    }();
    return names.data();
}

// The page's own formatters: one set for the run, made from the tables.
struct SHalvernFormatters {
    CUIValueFormatterStr revSel{HalvernRevSelNames()};
    CUIValueFormatterHalvernRevTime revTime =
        HalvernTableFormatter<CUIValueFormatterHalvernRevTime>(2, 1, 3, GetFxRevTimeTable());
    CUIValueFormatterHalvernRevTime revTimeGate =
        HalvernTableFormatter<CUIValueFormatterHalvernRevTime>(2, 1, 21, GetFxRevTimeTable());
    CUIValueFormatterTable<int16_t> freqHi =
        HalvernTableFormatter<CUIValueFormatterTable<int16_t>>(4, 2, 8, GetFxVintageFreqTable());
    CUIValueFormatterTable<int16_t> freq =
        HalvernTableFormatter<CUIValueFormatterTable<int16_t>>(4, 2, 11, GetFxVintageFreqTable());
    CUIValueFormatterTable<int16_t> lowFreq =
        HalvernTableFormatter<CUIValueFormatterTable<int16_t>>(4, 2, 13, GetFxVintageLowFreqTable());
};

CUIValueFormatter* HalvernFormatter(HalvernFormat format)
{
    static SHalvernFormatters own;
    switch (format) {
    case HalvernFormat::kPlain: return nullptr;
    case HalvernFormat::kDecimal1: return gUIFormatters ? &gUIFormatters->decimal41 : nullptr;
    case HalvernFormat::kDecimal2: return gUIFormatters ? &gUIFormatters->decimal42 : nullptr;
    case HalvernFormat::kRevSel: return &own.revSel;
    case HalvernFormat::kRevTime: return &own.revTime;
    case HalvernFormat::kRevTimeGate: return &own.revTimeGate;
    case HalvernFormat::kFreqHi: return &own.freqHi;
    case HalvernFormat::kFreq: return &own.freq;
    case HalvernFormat::kLowFreq: return &own.lowFreq;
    }
    return nullptr;
}

// ---- the windows

constexpr int8_t kHalvernBlank = -1;  // a window without a parameter
constexpr int8_t kHalvernNoDir = -1;

// The window's glass: the wide one (81 pixels) or the narrow one (61),
// with as many cells as the parameter's values need.
enum class HalvernGlass : uint8_t { kWide3, kWide4, kNarrow2, kNarrow3, kNarrow4 };

struct SHalvernWindow {
    HalvernGlass glass;
    CHMIPoint at;
    int8_t param;
    int picture;
    HalvernFormat format;
    int8_t noNeighbour;  // the direction without a move, -1 none
};

using HalvernRow = std::array<SHalvernWindow, 5>;

// Positions relative to their toggle block.
constexpr HalvernRow kHalvernMainReverb = {{
    {HalvernGlass::kWide3, {0, 2}, 2, kVFxImgVfdPreDelay, HalvernFormat::kPlain, kHalvernNoDir},
    {HalvernGlass::kNarrow2, {90, 2}, 3, kVFxImgVfdRevTime, HalvernFormat::kRevTime, kHalvernNoDir},
    {HalvernGlass::kWide3, {160, 2}, 4, kVFxImgVfdHfDamp, HalvernFormat::kDecimal2, kHalvernNoDir},
    {HalvernGlass::kWide3, {250, 2}, 5, kVFxImgVfdRevSel, HalvernFormat::kRevSel, kHalvernNoDir},
    {HalvernGlass::kNarrow4, {340, 2}, 6, kVFxImgVfdOutput, HalvernFormat::kDecimal1, kHalvernNoDir},
}};
constexpr HalvernRow kHalvernMainGate = {{
    {HalvernGlass::kWide3, {0, 2}, 20, kVFxImgVfdPreDelay, HalvernFormat::kPlain, kHalvernNoDir},
    {HalvernGlass::kNarrow2, {90, 2}, 21, kVFxImgVfdRevTime, HalvernFormat::kRevTimeGate, kHalvernNoDir},
    {HalvernGlass::kWide3, {160, 2}, 22, kVFxImgVfdGateTime, HalvernFormat::kPlain, kHalvernNoDir},
    {HalvernGlass::kWide3, {250, 2}, kHalvernBlank, kVFxImgVfdRevSel, HalvernFormat::kPlain, kHalvernNoDir},
    {HalvernGlass::kNarrow4, {340, 2}, 24, kVFxImgVfdOutput, HalvernFormat::kDecimal1, kHalvernNoDir},
}};
// The reverb EQ's parameters; the gate EQ's are kHalvernGateEqOffset higher.
constexpr std::array<SHalvernWindow, 8> kHalvernEq = {{
    {HalvernGlass::kNarrow4, {0, 2}, 7, kVFxImgVfdQ, HalvernFormat::kDecimal1, kHalvernNoDir},
    {HalvernGlass::kWide3, {70, 2}, 8, kVFxImgVfdFrequency, HalvernFormat::kFreqHi, kHalvernNoDir},
    {HalvernGlass::kWide4, {160, 2}, 9, kVFxImgVfdGain, HalvernFormat::kDecimal1, kCrsDirRight},
    {HalvernGlass::kNarrow4, {0, 35}, 10, kVFxImgVfdQ, HalvernFormat::kDecimal1, kCrsDirLeft},
    {HalvernGlass::kWide3, {70, 35}, 11, kVFxImgVfdFrequency, HalvernFormat::kFreq, kHalvernNoDir},
    {HalvernGlass::kWide4, {160, 35}, 12, kVFxImgVfdGain, HalvernFormat::kDecimal1, kCrsDirRight},
    {HalvernGlass::kWide3, {70, 68}, 13, kVFxImgVfdFrequency, HalvernFormat::kLowFreq, kCrsDirLeft},
    {HalvernGlass::kWide4, {160, 68}, 14, kVFxImgVfdGain, HalvernFormat::kDecimal1, kCrsDirRight},
}};
constexpr HalvernRow kHalvernDetail = {{
    {HalvernGlass::kWide3, {0, 2}, 15, kVFxImgVfdRevDensity, HalvernFormat::kPlain, kHalvernNoDir},
    {HalvernGlass::kNarrow3, {90, 2}, 16, kVFxImgVfdAtkGain, HalvernFormat::kPlain, kHalvernNoDir},
    {HalvernGlass::kWide3, {160, 2}, 17, kVFxImgVfdAtkTime, HalvernFormat::kPlain, kHalvernNoDir},
    {HalvernGlass::kWide3, {250, 2}, 18, kVFxImgVfdDensity, HalvernFormat::kPlain, kHalvernNoDir},
    {HalvernGlass::kNarrow3, {340, 2}, 19, kVFxImgVfdLevel, HalvernFormat::kPlain, kCrsDirRight},
}};

SHMICtrlFields HalvernValue() { return HMICtrl<CUICtrlPrmSelFx>(static_cast<PrmId>(kUnitPrmValues)); }

void AddHalvernLock(CHMIScriptBuilder& b)
{
    if (gFxCtrlLocks) b.Add<CtrlLock>(&gFxCtrlLocks->selFx);
}

template <class Box>
void AddHalvernBox(CHMIScriptBuilder& b, const SHalvernWindow& c, const SHMICtrlFields& control,
                   const CUIValueFormatter* formatter)
{
    b.Add<Box>(c.at, control, GetVFxImage(c.picture), formatter);
}

// A window on parameter `param`, or with `blank` (or a window without a
// parameter) one over its own value 0..0 showing nothing.
void AddHalvernWindow(CHMIScriptBuilder& b, const SHalvernWindow& c, int param, bool blank)
{
    blank = blank || c.param == kHalvernBlank;
    const SHMICtrlFields control = blank ? HMICtrl<CUICtrlVarChar>(static_cast<int8_t*>(nullptr)) : HalvernValue();
    const CUIValueFormatter* formatter = blank ? gVFxValueFormatterDummyVFD : HalvernFormatter(c.format);
    switch (c.glass) {
    case HalvernGlass::kWide3: AddHalvernBox<CVFxCrsValueBoxVFD3>(b, c, control, formatter); break;
    case HalvernGlass::kWide4: AddHalvernBox<CVFxCrsValueBoxVFD4>(b, c, control, formatter); break;
    case HalvernGlass::kNarrow2: AddHalvernBox<CVFxCrsValueBoxVFD2>(b, c, control, formatter); break;
    case HalvernGlass::kNarrow3: AddHalvernBox<CVFxCrsValueBoxVFD2x3>(b, c, control, formatter); break;
    case HalvernGlass::kNarrow4: AddHalvernBox<CVFxCrsValueBoxVFD2x4>(b, c, control, formatter); break;
    }
    if (!blank) {
        b.Add<CtrlPrmSelector>(param);
        if (gUICtrl) b.Add<CtrlStepper>(&gUICtrl->normal[1]);
        AddHalvernLock(b);
    }
    if (c.noNeighbour != kHalvernNoDir) b.Add<CursorNeighbour>(c.noNeighbour, CHMICursor::kNoNeighbour);
}

template <std::size_t N>
CHMIScript BuildHalvernRow(const std::array<SHalvernWindow, N>& row, int paramOffset, bool blank)
{
    CHMIScriptBuilder b;
    for (const SHalvernWindow& c : row) AddHalvernWindow(b, c, c.param + paramOffset, blank);
    return b.Build();
}

// The scripts the page's three toggle blocks build: reverb, then gate.
struct SHalvernBlockScripts {
    CHMIScript mainReverb, mainGate, eqReverb, eqGate, detailReverb, detailGate;
};

void AddHalvernToggle(CHMIScriptBuilder& b, CHMIPoint at, CHMIPoint size, const CHMIScript& reverb,
                      const CHMIScript& gate)
{
    b.Add<CLCDPaneSelFxToggleCtrlPrmBlk>(at, size, &reverb, &gate, kHalvernModeParam, kHalvernBlockBack);
}

void AddHalvernModeKey(CHMIScriptBuilder& b, CHMIPoint at, int image, int mode)
{
    b.Add<CLCDCrsRadioBmp>(at, HalvernValue(), GetVFxImage(image), mode);
    b.Add<CtrlPrmSelector>(kHalvernModeParam);
    AddHalvernLock(b);
}

CHMIScript BuildHalvernPage(const SHalvernBlockScripts& s)
{
    CHMIScriptBuilder b;
    b.Add<CLCDPaneVFxBase>(HMIPt(0, 0)).Children([&](CHMIScriptBuilder& page) {
        page.Add<CVFxHalvernPaneBg>(HMIPt(0, 0)).Children([&](CHMIScriptBuilder& front) {
            AddHalvernModeKey(front, HMIPt(102, 23), kVFxImgHalvernReverb, kHalvernModeReverb);
            AddHalvernModeKey(front, HMIPt(102, 38), kVFxImgHalvernNonLnr, kHalvernModeNonLinear);
            AddHalvernToggle(front, HMIPt(174, 20), HMISz(401, 30), s.mainReverb, s.mainGate);
            front.Add<CVFxCrsValueBoxVFD3>(HMIPt(598, 22), HalvernValue(), GetVFxImage(kVFxImgVfdMixBalance),
                                           nullptr);
            front.Add<CtrlPrmSelector>(0);
            if (gUICtrl) front.Add<CtrlStepper>(&gUICtrl->normal[1]);
            AddHalvernLock(front);
        });
        page.Add<CVFxPaneUnderPanel>(HMIPt(0, kVFxHalvernUnderPanelY), VFxHalvernUnderPanelScript(), -1)
            .Children([&](CHMIScriptBuilder& under) {
                AddHalvernToggle(under, HMIPt(264, 11), HMISz(241, 30), s.eqReverb, s.eqGate);
                under.Add<CVFxHalvernPaneFURTHER>(HMIPt(102, 129), HalvernValue(), kHalvernModeReverb);
                under.Add<CtrlPrmSelector>(kHalvernModeParam);
                AddHalvernToggle(under, HMIPt(174, 119), HMISz(401, 30), s.detailReverb, s.detailGate);
            });
    });
    return b.Build();
}

// The page with its toggle blocks' scripts, which live as long as the page's.
CHMIScript BuildHalvernPageWithBlocks()
{
    static SHalvernBlockScripts blocks;
    blocks.mainReverb = BuildHalvernRow(kHalvernMainReverb, 0, false);
    blocks.mainGate = BuildHalvernRow(kHalvernMainGate, 0, false);
    blocks.eqReverb = BuildHalvernRow(kHalvernEq, 0, false);
    blocks.eqGate = BuildHalvernRow(kHalvernEq, kHalvernGateEqOffset, false);
    blocks.detailReverb = BuildHalvernRow(kHalvernDetail, 0, false);
    blocks.detailGate = BuildHalvernRow(kHalvernDetail, 0, true);
    return BuildHalvernPage(blocks);
}

}  // namespace

const uint8_t* VFxHalvernPanelScript()
{
    static const std::vector<uint8_t> script = BuildHalvernFront();
    return script.data();
}

const uint8_t* VFxHalvernUnderPanelScript()
{
    static const std::vector<uint8_t> script = BuildHalvernUnder();
    return script.data();
}

const CHMIScript& VFxHalvernPageScript()
{
    return FxPageScript(&BuildHalvernPageWithBlocks);
}
