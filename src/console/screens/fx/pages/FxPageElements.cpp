/*
 * Turns short descriptions of regions, frames, knobs, delay times and radio boxes into
 * script-builder calls, and keeps the finished page scripts. Builder calls that set an id, lock,
 * link or selector apply to the item added just before, so the order of the calls matters
 * throughout. Frame draw scripts are assembled byte by byte at run time and held in static maps,
 * because page scripts refer to them by address. FxPageScript is the entry for whole pages: it
 * runs a page's builder on first use and again when the global control objects it refers to have
 * changed.
 */
#include "console/screens/fx/pages/FxPageElements.h"

#include <array>
#include <map>
#include <tuple>

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/control/HMIControl.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/FxEditPageParts.h"
#include "console/screens/fx/FxEditValueBoxes.h"
#include "console/kit/panes/PrmBox.h"
#include "console/kit/fx/FxControls.h"
#include "console/screens/fx/vintage/VFxFont.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/values/UIValueFormatters.h"

namespace {

constexpr int kFxFrameBand = 18;     // the title band's height
constexpr int kFxFrameLine = 2;      // the other lines' thickness
constexpr int kFxFrameTitleY = 4;    // the title's pen in the band
constexpr int kFxKnobShape = 0;      // cursor-frame shape of every dial
constexpr int kFxUnitBoxWidth = 54;  // the UNIT box of a delay-time group
constexpr int kFxUnitBoxHeight = 28;
// The value box of a knob or delay time lies this far from its dial.
constexpr int kFxKnobBoxDx = -14;
constexpr int kFxKnobBoxDy = 30;

// A draw script made at run time and kept for the run: the frame colours,
// then one call (a native routine with its operands, or a nested script),
// then the end.  Written byte by byte into a fixed array.
class CFxKeptDrawScript {
public:
    // The colours take 4 bytes and the frame's own operands 9 (two int16, one byte, one
    // reference); the native call comes between them. Longer operands need a larger array.
    static constexpr size_t kBytes = 20;  // the frame call's 19 bytes and spare

    CFxKeptDrawScript()
    {
        U8(5).U8(kFxEditLabelFore);  // fore colour
        U8(6).U8(kFxEditLabelBack);  // back colour
    }
    CFxKeptDrawScript& U8(uint8_t v)
    {
        // The array starts zeroed and its last byte is not written, so the end mark is there
        // without being added. Bytes that do not fit are dropped without notice.
        if (mSize < kBytes - 1) mBytes[mSize++] = v;  // the last byte stays the end
        return *this;
    }
    // Low byte first: 518 is 0x0206 and is stored as 06, 02.
    CFxKeptDrawScript& I16(int v) { return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8)); }
    CFxKeptDrawScript& Word(uint32_t v)
    {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    const uint8_t* Data() const { return mBytes.data(); }

private:
    std::array<uint8_t, kBytes> mBytes{};
    size_t mSize = 0;
};

// Operands: int16 width, int16 x, byte centred, the title reference.
void DrawFxGroupFrame(CHMIGraphPort& port, CDataStream& stream)
{
    // The reads must follow the order and widths in which FxGroupFrameScript writes the operands,
    // or the later ones are misread.
    const int width = HMIReadI16(stream);
    const int x = HMIReadI16(stream);
    const bool centred = HMIReadU8(stream) != 0;
    const char* title = HMIReadRef<const char>(stream);
    port.FillRect(0, 0, width, kFxFrameBand);
    port.FillRect(0, kFxFrameHeight - kFxFrameLine, width, kFxFrameHeight);
    // The side lines run from y 18 to 90, between the title band and the bottom line.
    port.FillRect(0, kFxFrameBand, kFxFrameLine, kFxFrameHeight - kFxFrameLine);
    port.FillRect(width - kFxFrameLine, kFxFrameBand, width, kFxFrameHeight - kFxFrameLine);
    if (!title) return;
    port.SetFont(&gLCDTextFont14p);
    port.MoveTo(x, kFxFrameTitleY);
    if (centred)
        port.DrawStringCentered(title);
    else
        port.DrawString(title);
}

const uint8_t* FxGroupFrameScript(int width, const char* title, int x, bool centred)
{
    // The pointer returned goes into page scripts, so a kept script must not move. A map leaves
    // its elements in place as it grows; a vector would not. The title is compared by address, so
    // it should be a string that lasts for the run, and equal texts at two addresses make two
    // entries.
    static std::map<std::tuple<int, const char*, int, bool>, CFxKeptDrawScript> kept;
    const auto [at, made] = kept.try_emplace({width, title, x, centred});
    if (made) {
        CFxKeptDrawScript& script = at->second;
        // Written just once, when the entry is new; writing again would append to the script
        // already there.
        for (uint8_t byte : HMIDrawNativeCallOf(&DrawFxGroupFrame)) script.U8(byte);
        script.I16(width).I16(x).U8(centred ? 1 : 0);
        // A missing title is stored as reference 0, and the draw routine then stops after the
        // lines.
        script.Word(title ? RefRegistry::Register(title) : 0);
    }
    return at->second.Data();
}

// A shared frame script run in the frame colours.
const uint8_t* FxFrameInColours(const uint8_t* draw)
{
    static std::map<const uint8_t*, CFxKeptDrawScript> kept;
    const auto [at, made] = kept.try_emplace(draw);
    // The wrapper holds the two colours and a call to the shared script, 9 bytes in all, and is
    // kept by that script's address.
    if (made) at->second.U8(2).Word(HMIScriptRefScript(draw));  // the nested script
    return at->second.Data();
}

SHMICtrlFields FxPageCtrl()
{
    return HMICtrl<CUICtrlPrmSelFx>(static_cast<PrmId>(kUnitPrmValues));
}

// The lock of every cursor, then the links that are not automatic.
void FxPageCursorTail(CHMIScriptBuilder& b, int id, const SFxCrsLinks& links)
{
    // These calls describe the cursor added last, so they come right after it and before its
    // children.
    if (id) b.Add<CtrlId>(id);
    // Before the locks exist a null is written; FxPageScript builds the page again once
    // gFxCtrlLocks has changed.
    b.Add<CtrlLock>(gFxCtrlLocks ? &gFxCtrlLocks->selFx : nullptr);
    // One link set by hand writes all four, the untouched ones still holding the value for an
    // automatic search.
    if (!links.IsAutomatic()) b.Add<CursorNeighbours>(links.up, links.down, links.left, links.right);
}

CHMIPoint FxKnobBoxAt(CHMIPoint dial)
{
    // A dial at (284, 52) has its box at (270, 82).
    return HMIPt(dial.x + kFxKnobBoxDx, dial.y + kFxKnobBoxDy);
}

}  // namespace

CHMIScript FxPageSkeleton(const FxPageList& regions)
{
    CHMIScriptBuilder b;
    b.Add<CHMIPaneScript>(HMIPt(0, 0), FxEditPageBackground());
    FxPageHolder(b, HMIPt(3, 3), regions);
    return b.Build();
}

void FxPageRegion(CHMIScriptBuilder& b, CHMIPoint at, HMIPaneDrawProc* title, const char* text,
                  const FxPageList& children)
{
    b.Add<CLCDPaneBGC>(at, kFxEditRegionColor).Children([&](CHMIScriptBuilder& r) {
        r.Add<CHMIPaneGen>(HMIPt(0, 0), title, HMIFxEditTitleValue(text));
        children(r);
    });
}

void FxPageHolder(CHMIScriptBuilder& b, CHMIPoint at, const FxPageList& children)
{
    b.Add<CHMIPane>(at).Children(children);
}

const uint8_t* FxGroupFrame(int width, const char* title, int x)
{
    return FxGroupFrameScript(width, title, x, false);
}
const uint8_t* FxGroupFrameCentred(int width, const char* title, int x)
{
    return FxGroupFrameScript(width, title, x, true);
}

void FxPageFrame(CHMIScriptBuilder& b, CHMIPoint at, const uint8_t* draw)
{
    // The pane runs a wrapper rather than the script itself, so shared scripts are drawn in the
    // frame colours too.
    b.Add<CHMIPaneScript>(at, FxFrameInColours(draw));
}

void FxPageFrame(CHMIScriptBuilder& b, CHMIPoint at, const uint8_t* draw, const FxPageList& children)
{
    FxPageFrame(b, at, draw);
    // The children go to the pane added last, which is the frame just made; nothing may be added
    // in between.
    b.Children(children);
}

SHMICtrlFields FxPageDialCtrl()
{
    return HMICtrl<CUICtrlPrmSelFxByKind>(static_cast<PrmId>(kUnitPrmValues));
}

void FxPageKnob(CHMIScriptBuilder& b, const SFxKnob& knob)
{
    // The parameter number is given twice, to the box for its display and to the selector that
    // binds its control. Box and dial need the same one.
    b.Add<CLCDPaneVBoxEditFxWS>(FxKnobBoxAt(knob.at), FxPageCtrl(), knob.n).Add<CtrlPrmSelector>(knob.n);
    b.Add<CLCDCrsDialSP>(knob.at, FxPageDialCtrl()).Add<CtrlPrmSelector>(knob.n);
    b.Add<CursorFrameMarginPreset>(kFxKnobShape);
    FxPageCursorTail(b, knob.id, knob.links);
}

void FxPageDelayUnit(CHMIScriptBuilder& b, const SFxDelayUnit& unit)
{
    b.Add<CLCDCrsVBoxSqrEditFxDelayUnit>(unit.at, FxPageCtrl(), HMISz(kFxUnitBoxWidth, kFxUnitBoxHeight), unit.u);
    b.Add<CtrlPrmSelector>(unit.u);
    FxPageCursorTail(b, unit.id, unit.links);
}

void FxPageDelayTime(CHMIScriptBuilder& b, const SFxDelayTime& time)
{
    // Box and dial are both bound to the time in microseconds, and both get the same unit, NOTE
    // parameter and variable, so they have to be changed together.
    b.Add<CLCDPaneVBoxEditFxDelayTime>(FxKnobBoxAt(time.at),
                                       HMICtrl<CUICtrlPrmSelFxDelayUSec>(time.u, time.m, time.variable), time.t, time.u,
                                       time.t, time.m);
    b.Add<CtrlPrmSelector>(time.t);
    b.Add<CLCDCrsDialSP>(time.at, HMICtrl<CUICtrlPrmSelFxDelayUSecWS>(time.u, time.m, time.variable));
    b.Add<CtrlPrmSelector>(time.t);
    b.Add<CursorFrameMarginPreset>(kFxKnobShape);
    FxPageCursorTail(b, time.id, time.links);
    // The dial is still the last pane added, so the readout becomes its child and its position
    // counts from the dial.
    b.Children([&](CHMIScriptBuilder& dial) {
        dial.Add<CLCDPaneEditFxDelayMSec>(time.msec, FxPageCtrl()).Add<CtrlPrmSelector>(time.s);
    });
}

void FxPageSelBox(CHMIScriptBuilder& b, const SFxSelBox& box, std::initializer_list<SFxRadio> radios)
{
    b.Add<CLCDPaneSelBtnBox>(box.at, box.size, box.label);
    // Moves the label of the box just added, so it stands before the children.
    if (box.label) b.Add<SelBtnBoxLabelPos>(4, 5);
    b.Children([&](CHMIScriptBuilder& c) {
        for (const SFxRadio& radio : radios) {
            c.Add<CLCDCrsRadioBlue>(radio.at, FxPageCtrl(), radio.title, radio.value);
            // Every radio is bound to the same parameter; its own value is what tells it from the
            // others.
            c.Add<CtrlPrmSelector>(box.n);
            FxPageCursorTail(c, radio.id, radio.links);
        }
    });
}

const CHMIScript& FxPageScript(FxPageBuild* build)
{
    using Globals = std::array<const void*, 4>;
    struct Made {
        Globals globals{};
        CHMIScript script;
    };
    // Callers hold references to the scripts in here. The map keeps each entry in place, and a
    // rebuild assigns into the same entry, so an earlier reference then shows the new script.
    static std::map<FxPageBuild*, Made> made;
    // The addresses a built script depends on. A page that refers to another replaceable global
    // needs it added here, or its script would go on using the old address.
    const Globals now{gUICtrl, gFxCtrlLocks, gUIFormatters, gVFxValueFormatterDummyVFD};
    Made& m = made[build];
    // A new entry holds a script too short to count as built, so it is made even when the globals
    // match. A page first built while a global was null is made again once that global is set.
    if (m.script.Size() <= 4 || m.globals != now) {
        m.globals = now;
        m.script = build();
    }
    return m.script;
}
