/*
 * Builds the page of a reverb whose MODE parameter swaps whole rows of windows between reverb and
 * non-linear. Draw builders paint the frames and legends, and constant row tables place the
 * windows, each naming its parameter, its legend and a format code. Toggle blocks hold two groups
 * of rows, one for each mode, and the gate EQ reuses the reverb EQ's rows with shifted parameter
 * numbers. HalvernRowFormatter turns a format code into a formatter object at run time, since the
 * tables are constants and the formatters are not.
 */
#include "console/screens/fx/vintage/VFxPageHalvern.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/pages/FxPageElements.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/screens/fx/vintage/VFxPageParts.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "console/widgets/ui/UICtrlGlobals.h"

// Looks the value up as a table entry in tenths and writes it in at most three characters for
// entries from -9 to 999, giving up the decimal from 100 on. With no entries the text becomes
// empty, and Entry is not called.
void CUIValueFormatterHalvernRevTime::Format(int value, char* text, int size)
{
    if (!HasEntries()) {
        UIFormatCopy(text, size, "");
        return;
    }
    const int e = Entry(value);
    char shown[16];
    // Entry -5 gives "-.5", 5 gives "0.5", 15 gives "1.5" and 125 gives "12": the last digit is
    // cut, not rounded.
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
// These two are the button values of the mode keys and also the ends of MODE that the toggle
// blocks choose by, so keys and rows stay in step.
constexpr int kHalvernModeReverb = 0;
constexpr int kHalvernModeNonLinear = 1;
// The gate EQ's parameters follow the reverb EQ's by this many.
constexpr int kHalvernGateEqOffset = 18;
constexpr int kHalvernRuleColor = 15;

// ---- the panels

std::vector<uint8_t> BuildHalvernFront()
{
    CVFxDrawScriptWriter w;
    // The first frame encloses the mode keys and the main row, the second the MIX BALANCE window
    // of kHalvernFrontRows.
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
    // The rules stop just short of the first window in their row. HI and MID begin with Q at x
    // 264, so theirs end at 260; LOW has no Q and begins with FREQUENCY at 264 + 70 = 334, so its
    // rule runs on to 328.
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
    // An empty table gives last = -1 and the empty range 0 to -1. Returning early also keeps clamp
    // from getting a lower bound above its upper one, which is undefined.
    const int last = table.mCount - 1;
    const SFxPrmDesc* d = GetFxAlgoPrmDesc(kFxAlgoHalvern, param, 0);
    if (!d || last < 0) return CHMIRange{0, last};
    // Both ends are limited to the table, so a formatter is never given an index past it: with 100
    // entries, a maximum of 127 becomes 99.
    return CHMIRange{std::clamp<int>(d->mMin, 0, last), std::clamp<int>(d->mMax, 0, last)};
}

template <class F>
F HalvernTableFormatter(int digits, int places, int param, const SFxValueTable& table)
{
    // F has to be constructible from digits, places, the numbers and the first and last index;
    // both formatter types below are made this way.
    const CHMIRange r = HalvernIndexRange(param, table);
    return F(digits, places, table.mNumbers, r.min, r.max);
}

// The reverb selections' names, null-terminated, as the landed list names them.
const char* const* HalvernRevSelNames()
{
    // Static because the formatter is given a bare pointer into this vector. The names end at the
    // first null from GetFxRevSelName, and only the pointers are stored, not the text.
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
    // Parameter 21 is the gate's counterpart of 3. The table is the same, but the index range
    // comes from its own descriptor, hence a second formatter.
    CUIValueFormatterHalvernRevTime revTimeGate =
        HalvernTableFormatter<CUIValueFormatterHalvernRevTime>(2, 1, 21, GetFxRevTimeTable());
    // The gate EQ shows its frequencies through these three as well, because its rows are the
    // reverb EQ's. Their ranges come from parameters 8, 11 and 13, so 26, 29 and 31 need matching
    // ranges.
    CUIValueFormatterTable<int16_t> freqHi =
        HalvernTableFormatter<CUIValueFormatterTable<int16_t>>(4, 2, 8, GetFxVintageFreqTable());
    CUIValueFormatterTable<int16_t> freq =
        HalvernTableFormatter<CUIValueFormatterTable<int16_t>>(4, 2, 11, GetFxVintageFreqTable());
    CUIValueFormatterTable<int16_t> lowFreq =
        HalvernTableFormatter<CUIValueFormatterTable<int16_t>>(4, 2, 13, GetFxVintageLowFreqTable());
};

// The pointers to the page's own formatters stay valid for the run, and the caller does not own
// them. Null means that no formatter applies.
CUIValueFormatter* HalvernFormatter(HalvernFormat format)
{
    // Made on the first call, not at program start, so the parameter tables and descriptors are
    // read only once a formatter is asked for.
    static SHalvernFormatters own;
    switch (format) {
    case HalvernFormat::kPlain: return nullptr;
    // The decimal formatters are shared globals, looked up on each call; while they do not exist
    // the result is null, as for kPlain.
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
constexpr int16_t kNoMove = CHMICursor::kNoNeighbour;

// A window over parameter `param` (kHalvernBlank: none) with its legend and
// formatter: the wide glass (81 pixels) or the narrow one (61), with as many
// cells as the parameter's values need; `left`/`right` kNoMove where the
// cursor stops.
constexpr SVFxPartRow HalvernWindow(VFxPartKind glass, CHMIPoint at, int param, int picture, HalvernFormat format,
                                    int16_t left = SVFxPartRow::kNoPartNeighbour,
                                    int16_t right = SVFxPartRow::kNoPartNeighbour)
{
    // Parameter and format are narrowed to 8 bits, so a parameter number above 127 would not fit;
    // the highest written on this page is 24.
    return {.kind = glass,
            .at = at,
            .param = static_cast<int8_t>(param),
            .format = static_cast<int8_t>(format),
            .picture = static_cast<int16_t>(picture),
            .left = left,
            .right = right};
}

using K = VFxPartKind;
using F = HalvernFormat;
constexpr int16_t kFree = SVFxPartRow::kNoPartNeighbour;

// Positions relative to their toggle block.
constexpr SVFxPartRow kHalvernMainReverb[] = {
    HalvernWindow(K::kWindow, {0, 2}, 2, kVFxImgVfdPreDelay, F::kPlain),
    HalvernWindow(K::kWindow2, {90, 2}, 3, kVFxImgVfdRevTime, F::kRevTime),
    HalvernWindow(K::kWindow, {160, 2}, 4, kVFxImgVfdHfDamp, F::kDecimal2),
    HalvernWindow(K::kWindow, {250, 2}, 5, kVFxImgVfdRevSel, F::kRevSel),
    HalvernWindow(K::kWindow2x4, {340, 2}, 6, kVFxImgVfdOutput, F::kDecimal1),
};
// The windows stand where the reverb row has them, so the glass does not move when MODE changes.
// Parameters are the reverb's plus 18, but this is a table of its own since the third window shows
// GATE TIME instead of HF DAMP and REV SEL stays blank, leaving 23 without a window.
constexpr SVFxPartRow kHalvernMainGate[] = {
    HalvernWindow(K::kWindow, {0, 2}, 20, kVFxImgVfdPreDelay, F::kPlain),
    HalvernWindow(K::kWindow2, {90, 2}, 21, kVFxImgVfdRevTime, F::kRevTimeGate),
    HalvernWindow(K::kWindow, {160, 2}, 22, kVFxImgVfdGateTime, F::kPlain),
    HalvernWindow(K::kWindow, {250, 2}, kHalvernBlank, kVFxImgVfdRevSel, F::kPlain),
    HalvernWindow(K::kWindow2x4, {340, 2}, 24, kVFxImgVfdOutput, F::kDecimal1),
};
// The reverb EQ's parameters; the gate EQ's are kHalvernGateEqOffset higher.
constexpr SVFxPartRow kHalvernEq[] = {
    HalvernWindow(K::kWindow2x4, {0, 2}, 7, kVFxImgVfdQ, F::kDecimal1),
    HalvernWindow(K::kWindow, {70, 2}, 8, kVFxImgVfdFrequency, F::kFreqHi),
    HalvernWindow(K::kWindow4, {160, 2}, 9, kVFxImgVfdGain, F::kDecimal1, kFree, kNoMove),
    HalvernWindow(K::kWindow2x4, {0, 35}, 10, kVFxImgVfdQ, F::kDecimal1, kNoMove),
    HalvernWindow(K::kWindow, {70, 35}, 11, kVFxImgVfdFrequency, F::kFreq),
    HalvernWindow(K::kWindow4, {160, 35}, 12, kVFxImgVfdGain, F::kDecimal1, kFree, kNoMove),
    HalvernWindow(K::kWindow, {70, 68}, 13, kVFxImgVfdFrequency, F::kLowFreq, kNoMove),
    HalvernWindow(K::kWindow4, {160, 68}, 14, kVFxImgVfdGain, F::kDecimal1, kFree, kNoMove),
};
// The last window stops the cursor on its right; the others leave their neighbours unset.
constexpr SVFxPartRow kHalvernDetail[] = {
    HalvernWindow(K::kWindow, {0, 2}, 15, kVFxImgVfdRevDensity, F::kPlain),
    HalvernWindow(K::kWindow2x3, {90, 2}, 16, kVFxImgVfdAtkGain, F::kPlain),
    HalvernWindow(K::kWindow, {160, 2}, 17, kVFxImgVfdAtkTime, F::kPlain),
    HalvernWindow(K::kWindow, {250, 2}, 18, kVFxImgVfdDensity, F::kPlain),
    HalvernWindow(K::kWindow2x3, {340, 2}, 19, kVFxImgVfdLevel, F::kPlain, kFree, kNoMove),
};

CUIValueFormatter* HalvernRowFormatter(int format)
{
    return HalvernFormatter(static_cast<HalvernFormat>(format));
}

// What MODE switches: reverb at its minimum, non-linear at its maximum.
constexpr SVFxPartGroup kHalvernMainReverbRows{kHalvernMainReverb};
constexpr SVFxPartGroup kHalvernMainGateRows{kHalvernMainGate};
constexpr SVFxPartGroup kHalvernEqReverbRows{kHalvernEq};
// With the offset of 18, the rows for parameters 7 to 14 edit 25 to 32.
constexpr SVFxPartGroup kHalvernEqGateRows{kHalvernEq, kHalvernGateEqOffset};
constexpr SVFxPartGroup kHalvernDetailReverbRows{kHalvernDetail};
// Offset 0: unlike the EQ, the detail row keeps parameters 15 to 19 in both modes.
constexpr SVFxPartGroup kHalvernDetailGateRows{kHalvernDetail, 0, true};

// A toggle block on MODE of `size`.
constexpr SVFxPartRow HalvernToggle(CHMIPoint at, CHMIPoint size, const SVFxPartGroup& reverb,
                                    const SVFxPartGroup& gate)
{
    // The row stores the addresses of both groups, so they must be objects of static storage, as
    // the constants above are. A width of 401 ends with the last window: 340 + 61.
    return {.kind = K::kToggle, .at = at, .param = kHalvernModeParam, .inside = &reverb, .atMax = &gate, .size = size};
}

// The mode keys (REVERB, NON LNR), the main row and MIX BALANCE.
constexpr SVFxPartRow kHalvernFrontRows[] = {
    {.kind = K::kModeKey,
     .at = {102, 23},
     .param = kHalvernModeParam,
     .picture = kVFxImgHalvernReverb,
     .buttonValue = kHalvernModeReverb},
    {.kind = K::kModeKey,
     .at = {102, 38},
     .param = kHalvernModeParam,
     .picture = kVFxImgHalvernNonLnr,
     .buttonValue = kHalvernModeNonLinear},
    HalvernToggle({174, 20}, {401, 30}, kHalvernMainReverbRows, kHalvernMainGateRows),
    HalvernWindow(K::kWindow, {598, 22}, 0, kVFxImgVfdMixBalance, F::kPlain),
};
// The EQ, the FURTHER lamp of reverb mode and the detail row.
constexpr SVFxPartRow kHalvernUnderRows[] = {
    HalvernToggle({264, 11}, {241, 30}, kHalvernEqReverbRows, kHalvernEqGateRows),
    {.kind = K::kHalvernFurther, .at = {102, 129}, .param = kHalvernModeParam, .buttonValue = kHalvernModeReverb},
    HalvernToggle({174, 119}, {401, 30}, kHalvernDetailReverbRows, kHalvernDetailGateRows),
};
constexpr SVFxPartGroup kHalvernFront{kHalvernFrontRows};
constexpr SVFxPartGroup kHalvernUnder{kHalvernUnderRows};

// Rows and draw script of the lower panel both count from its corner at y 70. The upper row names
// no draw script; VFxHalvernPanelScript hands that one out.
constexpr SVFxPartRow kHalvernPageRows[] = {
    {.kind = K::kPanel, .at = {0, 0}, .inside = &kHalvernFront},
    {.kind = K::kUnderPanel, .at = {0, 70}, .inside = &kHalvernUnder, .draw = &VFxDrawScriptOnce<&BuildHalvernUnder>},
};

// The formatter hook is what gives the format codes in the rows their meaning; a new HalvernFormat
// value needs a case in HalvernFormatter, or its windows get null.
constexpr SVFxPage kHalvernPage{.algo = kFxAlgoHalvern, .rows = kHalvernPageRows, .formatter = &HalvernRowFormatter};

}  // namespace

const uint8_t* VFxHalvernPanelScript()
{
    return VFxDrawScriptOnce<&BuildHalvernFront>();
}

const CHMIScript& VFxHalvernPageScript()
{
    // Passes the builder itself, not a finished script, so FxPageScript decides when it runs.
    return FxPageScript(&BuildVFxPageOf<kHalvernPage>);
}
