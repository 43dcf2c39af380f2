/*
 * Turns a page's table of rows into the script that creates its panes and controls. BuildVFxPage
 * lays the page base and walks the rows: frames, VFD windows and other controls each have their
 * own adding function, and AddVFxPartRows then gives a control what is common to them, such as
 * parameter, stepper, lock and cursor neighbours. Rows may hold groups of rows, so the walk is
 * recursive, and an SVFxPlacing carries the parameter offset and blank flag down it. Formatters,
 * steppers and locks are taken from globals at build time; where one is still null the control is
 * built without it.
 */
#include "console/screens/fx/vintage/VFxPageParts.h"

#include <deque>
#include <map>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/control/UICtrlVar.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/params/id/PrmNames.h"
#include "console/kit/fx/FxControls.h"
#include "console/screens/fx/pages/FxPageTable.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxFont.h"
#include "console/screens/fx/vintage/VFxImages.h"
#include "console/screens/fx/vintage/VFxPageDextal.h"
#include "console/screens/fx/vintage/VFxPageSweepo.h"
#include "console/screens/fx/vintage/VFxPageVeltro.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "console/screens/fx/vintage/VFxToggleBlock.h"
#include "console/screens/fx/vintage/VFxValueBoxes.h"
#include "console/widgets/lcd/LCDCursorFrame.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/values/UIValueFormatters.h"

namespace {

// The scripts of a page's toggle blocks, in the order the blocks are met;
// a page built again makes them again in the same places, so that a block
// still shown keeps valid scripts.
struct SVFxKeptScripts {
    // A deque, because appending leaves the elements already in it where they are, and the toggle
    // blocks hold pointers to them.
    std::deque<CHMIScript> scripts;
    // The place the next toggle side takes; it has to restart at 0 with each build of the page.
    std::size_t next = 0;
};

// What rows are placed with: their page, and what their groups add.
struct SVFxPlacing {
    const SVFxPage& page;
    // A reference, so that the copies made for nested groups all advance the same place counter.
    SVFxKeptScripts& kept;
    // The sum of the offsets of the groups around the row.
    int paramOffset = 0;
    bool blank = false;
};

// Passed as function pointers to CursorFramePrmDraw; the 2S one serves names with a second word.
CLCDSubDispPrmDraw* NewVFxPartDrawer() { return new CLCDSubDispPrmDraw; }
CLCDSubDispPrmDraw* NewVFxPartDrawer2S() { return new CLCDSubDispPrmDraw2S; }

// The control is made on the common base id kUnitPrmValues; which parameter it edits is settled
// later by the CtrlPrmSelector that AddVFxPartRows adds.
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

// The first match wins: the page's own format, then pan, then tenths. Null means that no formatter
// is handed over. Knobs and the kLevel window call this without a page, so for them a format index
// gives null.
CUIValueFormatter* VFxPartFormatter(const SVFxPartRow& row, const SVFxPage* page = nullptr)
{
    if (row.format >= 0) return page && page->formatter ? page->formatter(row.format) : nullptr;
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
    return kind == VFxPartKind::kDextalLamp || kind == VFxPartKind::kHalvernFurther ||
           kind == VFxPartKind::kDextalMsReadout;
}

// A picture or a pane of rows: no control of its own.
bool IsVFxPartFrame(VFxPartKind kind)
{
    // Relies on the order of VFxPartKind: everything from kPicture on is a frame. A new control
    // kind must be put before kPicture, a new frame after it.
    return kind >= VFxPartKind::kPicture;
}

// The kinds AddVFxPartWindow builds, which are also the only ones that can be blank. kLevel,
// kLevelDb, kDextalTime and kDextalNote look alike but are built by AddVFxPartPane.
bool IsVFxPartWindow(VFxPartKind kind)
{
    return kind == VFxPartKind::kWindow || kind == VFxPartKind::kWindow4 || kind == VFxPartKind::kWindow2 ||
           kind == VFxPartKind::kWindow2x3 || kind == VFxPartKind::kWindow2x4;
}

// A VFD window with the row's legend; blank: over no parameter, showing nothing.
void AddVFxPartWindow(CHMIScriptBuilder& b, const SVFxPartRow& row, const SVFxPage& page, bool blank)
{
    // A blank window gets a variable control over a null pointer instead of a parameter control,
    // and AddVFxPartRows leaves out its selector, stepper and lock to match.
    const SHMICtrlFields control =
        blank ? HMICtrl<CUICtrlVarChar>(static_cast<int8_t*>(nullptr)) : VFxPartControl(row.control);
    CUIValueFormatter* formatter = blank ? gVFxValueFormatterDummyVFD : VFxPartFormatter(row, &page);
    const CHMIBitmap* legend = GetVFxImage(row.picture);
    switch (row.kind) {
    case VFxPartKind::kWindow4: b.Add<CVFxCrsValueBoxVFD4>(row.at, control, legend, formatter); break;
    case VFxPartKind::kWindow2: b.Add<CVFxCrsValueBoxVFD2>(row.at, control, legend, formatter); break;
    case VFxPartKind::kWindow2x3: b.Add<CVFxCrsValueBoxVFD2x3>(row.at, control, legend, formatter); break;
    case VFxPartKind::kWindow2x4: b.Add<CVFxCrsValueBoxVFD2x4>(row.at, control, legend, formatter); break;
    default: b.Add<CVFxCrsValueBoxVFD3>(row.at, control, legend, formatter); break;
    }
}

// Adds only the pane and its control. The attributes that follow in AddVFxPartRows attach to it,
// so one row must add exactly one pane here.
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
        // Decibels are shown with one decimal whatever the row's tenths flag says, unlike kLevel,
        // which follows the row.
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
    case VFxPartKind::kDextalTime:
        // Uses its own control class and ignores row.control.
        b.Add<CVFxCrsValueBoxVFD4RV>(row.at, HMICtrl<CUICtrlPrmSelFxDextalDlyUSec>(static_cast<PrmId>(kUnitPrmValues)),
                                     GetVFxImage(row.picture), nullptr);
        break;
    case VFxPartKind::kDextalNote:
        b.Add<CVFxCrsValueBoxVFD5>(row.at, control, GetVFxImage(row.picture),
                                   gUIFormatters ? &gUIFormatters->noteLength : nullptr);
        break;
    case VFxPartKind::kDextalLamp: b.Add<CLCDPaneDextalDlyIndicator>(row.at, control); break;
    case VFxPartKind::kHalvernFurther: b.Add<CVFxHalvernPaneFURTHER>(row.at, control, row.buttonValue); break;
    case VFxPartKind::kDextalMsReadout: b.Add<CLCDPaneDextalDlyMSec>(row.at, control); break;
    default: break;  // the windows: AddVFxPartWindow; the frames: AddVFxPartFrame
    }
}

// A picture's draw script, made on first use and kept.
const uint8_t* VFxPictureScript(int image)
{
    // Map nodes do not move when other pictures are added, and a vector is not changed once
    // filled, so the pointers returned stay valid for the run.
    static std::map<int, std::vector<uint8_t>> scripts;
    auto [it, made] = scripts.try_emplace(image);
    // Drawn at (0, 0) because the pane that shows the script already stands at the row's position.
    if (made) it->second = CVFxDrawScriptWriter().Picture(HMIPt(0, 0), image).End();
    return it->second.data();
}

// The background pane of the page's unit.
void AddVFxPanel(CHMIScriptBuilder& b, CHMIPoint at, FxAlgo algo)
{
    const SFxAlgoRecord* record = GetFxAlgoRecord(algo);
    // An algorithm without a record counts as -1 and takes the default branch.
    switch (record ? record->panel : -1) {
    case kVFxPanelTapella: b.Add<CVFxTapellaPaneBg>(at); break;
    case kVFxPanelHalvern: b.Add<CVFxHalvernPaneBg>(at); break;
    case kVFxPanelDextal: b.Add<CVFxDextalPaneBg>(at); break;
    case kVFxPanelVeltro: b.Add<CVFxVeltroPaneBg>(at); break;
    case kVFxPanelDimmo: b.Add<CVFxDimmoPaneBg>(at); break;
    case kVFxPanelSweepo: b.Add<CVFxSweepoPaneBg>(at); break;
    default: b.Add<CHMIPane>(at); break;  // an algorithm without a panel: its rows alone
    }
}

// Declared ahead because rows hold groups and groups hold rows.
void AddVFxPartRows(CHMIScriptBuilder& b, std::span<const SVFxPartRow> rows, SVFxPlacing& placing);

// The rows of `group` with what the group adds to what surrounds it.
void AddVFxPartGroupRows(CHMIScriptBuilder& b, const SVFxPartGroup& group, const SVFxPlacing& outer)
{
    // Works on a copy, so the additions end with the group and its siblings keep the outer values.
    // Offsets add up: parameter 3 in a group of offset 2 inside one of offset 10 becomes 15. Blank
    // can be switched on by a group but not off again by an inner one.
    SVFxPlacing inner = outer;
    inner.paramOffset += group.paramOffset;
    inner.blank = inner.blank || group.blank;
    AddVFxPartRows(b, group.rows, inner);
}

// A toggle block's script for one side (null: nothing), kept in the page's next place.
const CHMIScript* KeepVFxToggleScript(const SVFxPartGroup* group, SVFxPlacing& placing)
{
    // A builder of its own, since the block's rows do not belong to the page script. The rows are
    // added before a place is taken, so toggle blocks nested in this group take the earlier
    // places.
    CHMIScriptBuilder b;
    if (group) AddVFxPartGroupRows(b, *group, placing);
    SVFxKeptScripts& kept = placing.kept;
    // The first build appends a place; a later one assigns over the script in the same place, so
    // its address does not change. A null group takes a place too, with an empty script, which
    // keeps the numbering equal from build to build.
    if (kept.next == kept.scripts.size()) kept.scripts.emplace_back();
    CHMIScript& script = kept.scripts[kept.next++];
    script = b.Build();
    return &script;
}

// A picture or a pane of rows.
void AddVFxPartFrame(CHMIScriptBuilder& b, const SVFxPartRow& row, SVFxPlacing& placing)
{
    switch (row.kind) {
    case VFxPartKind::kPicture: b.Add<CHMIPaneScript>(row.at, VFxPictureScript(row.picture)); break;
    case VFxPartKind::kPanel: AddVFxPanel(b, row.at, placing.page.algo); break;
    case VFxPartKind::kUnderPanel: b.Add<CVFxPaneUnderPanel>(row.at, row.draw ? row.draw() : nullptr, -1); break;
    case VFxPartKind::kDimmoStrip: b.Add<CVFxDimmoPaneBtnFrm>(row.at); break;
    case VFxPartKind::kToggle: {
        // Two separate statements, as the order in which function arguments are evaluated is not
        // fixed and the places must be taken in the same order each time.
        const CHMIScript* atMin = KeepVFxToggleScript(row.inside, placing);
        const CHMIScript* atMax = KeepVFxToggleScript(row.atMax, placing);
        constexpr int kToggleBack = 0;  // the black behind the panels' windows
        b.Add<CLCDPaneSelFxToggleCtrlPrmBlk>(row.at, row.size, atMin, atMax, row.param + placing.paramOffset,
                                             kToggleBack);
        return;  // `inside` is the block's script at the minimum
    }
    default: b.Add<CHMIPane>(row.at); break;  // kGroup
    }
    // These rows become children of the pane just added, so their positions count from its corner.
    if (row.inside) b.Children([&](CHMIScriptBuilder& in) { AddVFxPartGroupRows(in, *row.inside, placing); });
}

// Whatever is added after a pane belongs to that pane, so all attributes of a row must come before
// the next row's pane.
void AddVFxPartRows(CHMIScriptBuilder& b, std::span<const SVFxPartRow> rows, SVFxPlacing& placing)
{
    for (const SVFxPartRow& row : rows) {
        if (IsVFxPartFrame(row.kind)) {
            AddVFxPartFrame(b, row, placing);
            continue;
        }
        const bool window = IsVFxPartWindow(row.kind);
        // Tests the row's own number before the offset is added: with -1 in a group of offset 18
        // the window stays blank instead of landing on parameter 17. A knob or switch in a blank
        // group keeps its parameter.
        const bool blank = window && (placing.blank || row.param < 0);
        if (window)
            AddVFxPartWindow(b, row, placing.page, blank);
        else
            AddVFxPartPane(b, row);
        // The controls lie on the panels' pictures: what they leave is drawn over again.
        if (!IsVFxPartLamp(row.kind)) b.Add<CursorFrameRedrawsUnder>();
        if (!blank) {
            b.Add<CtrlPrmSelector>(row.param + placing.paramOffset);
            // The other kinds get no stepper here; the Sweepo mode selector, for one, installs its
            // own in ReadRest.
            const bool stepped = window || IsVFxPartDialDS(row.kind) || row.kind == VFxPartKind::kLevel ||
                                 row.kind == VFxPartKind::kLevelDb;
            if (stepped && gUICtrl) b.Add<CtrlStepper>(&gUICtrl->normal[1]);
            if (gFxCtrlLocks && !IsVFxPartLamp(row.kind)) b.Add<CtrlLock>(&gFxCtrlLocks->selFx);
        }
        if (row.id >= 0) b.Add<CtrlId>(row.id);
        // kNoPartNeighbour adds nothing and leaves the direction as it is by default, whereas
        // CHMICursor::kNoNeighbour is written out and closes it.
        if (row.left != SVFxPartRow::kNoPartNeighbour) b.Add<CursorNeighbour>(kCrsDirLeft, row.left);
        if (row.right != SVFxPartRow::kNoPartNeighbour) b.Add<CursorNeighbour>(kCrsDirRight, row.right);
        if (row.down != SVFxPartRow::kNoPartNeighbour) b.Add<CursorNeighbour>(kCrsDirDown, row.down);
        if (IsVFxPartDialDS(row.kind)) {
            // "CENTER" with the suffix "FREQ" takes the two-word drawer, "RATE" alone the plain
            // one.
            if (row.suffix)
                b.Add<CursorFramePrmDraw>(&NewVFxPartDrawer2S, row.name, VFxPartFormatter(row), row.suffix);
            else
                b.Add<CursorFramePrmDraw>(&NewVFxPartDrawer, row.name, VFxPartFormatter(row));
        }
        if (row.inside) b.Children([&](CHMIScriptBuilder& in) { AddVFxPartGroupRows(in, *row.inside, placing); });
    }
}

}  // namespace

CHMIScript BuildVFxPage(const SVFxPage& page)
{
    // Keyed by the page's address, so a page must be an object that lives for the whole run, as
    // the constexpr page tables do.
    static std::map<const SVFxPage*, SVFxKeptScripts> kept;
    SVFxKeptScripts& own = kept[&page];
    // Without this a second build would append new scripts instead of renewing those the shown
    // blocks point at.
    own.next = 0;
    SVFxPlacing placing{.page = page, .kept = own};
    CHMIScriptBuilder b;
    b.Add<CLCDPaneVFxBase>(HMIPt(0, 0)).Children([&](CHMIScriptBuilder& base) {
        AddVFxPartRows(base, page.rows, placing);
    });
    return b.Build();
}

// The colour is left set on purpose: callers draw their bars and lines straight after this call
// without choosing one.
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
