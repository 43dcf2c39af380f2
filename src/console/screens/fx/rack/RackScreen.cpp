/*
 * Builds the three rack tabs (effects, GEQs, external effects) as static screen scripts and ties
 * them to the EFFECTS/GEQ key. Each tab is four rows from a row builder, a background and its
 * function keys; the EDIT keys select a unit in the target server and then open its editor.
 * RackTabs fills the shared tab memory on first use. CreateRackScreenKey publishes the scripts,
 * and OpenRackTab works only between that call and DestroyRackScreenKey.
 */
#include "console/screens/fx/rack/RackScreen.h"

#include <memory>

#include "console/frame/LCDScreen.h"
#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/target/FxTarget.h"
#include "console/kit/channel/EqPopup.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/kit/panes/PrmBox.h"
#include "console/screens/fx/rack/ExtInsBlock.h"
#include "console/kit/fx/FxControls.h"
#include "console/screens/fx/rack/FxRackPanes.h"
#include "console/screens/fx/rack/FxSourceButtons.h"
#include "console/screens/fx/rack/GeqEditWindow.h"
#include "console/screens/fx/rack/GeqRackBlock.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

// The tabs' scripts while the EFFECTS/GEQ key exists.
const CHMIScript* gRackScreenScripts[kRackTabCount] = {};

// Row k starts at y 9 + 91 * k, which gives 9, 100, 191 and 282.
constexpr int kRackRowX = 9, kRackRowY = 9, kRackRowPitch = 91;
constexpr int kRackLineColour = 34;
constexpr int kRackLinkPanel = 67;
constexpr int kRackExtEnableBack = 66;
// Meter slots of the rows: effect outputs and inputs (L, R by unit), GEQ inputs and outputs.
constexpr int kRackFxInMeter = 179, kRackFxOutMeter = 171, kRackGeqInMeter = 163, kRackGeqOutMeter = 167;

// Each tab has its own memo, so changing tabs does not mix their cursors.
CHMICrsMemo gRackCrsMemo[kRackTabCount];

// The EFFECTS/GEQ key: the tab of the rack's tab memory.
class CRackTabKeyHandler : public CUITabScrKeyHandler {
public:
    CRackTabKeyHandler(int code, const CHMIScript* const (&tabs)[8]) : CUITabScrKeyHandler(code, tabs) {}
    // The script comes from the rack's tab memory, not from the table handed to the base class.
    const CHMIScript* GetScreenScript() const override { return RackTabs().GetTabScript(-1); }
};

std::unique_ptr<CRackTabKeyHandler> gRackKey;

// BuildRackTab needs the memory's address while RackTabs is still filling it. It must use this
// function, because calling RackTabs there would enter the initialisation of the same static
// script again.
CLCDTabScreenMemorizer& RackTabMemo()
{
    static CLCDTabScreenMemorizer memo({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    return memo;
}

// Another tab: opens it through the tab memory.
class CRackFKeyTab : public CLCDFKeyTabOthersB {
public:
    using CLCDFKeyTabOthersB::CLCDFKeyTabOthersB;
    // The user value is the tab number that AddRackFKeys gave the key.
    bool Execute() override { return RackTabs().OpenTab(GetUserValue(), nullptr); }
};

bool RackEditFxAction(int32_t unit, CHMIFKeyCmdr* /*command*/)
{
    // The unit is selected before the window opens, so the editor starts on the effect whose key
    // was pressed.
    GetTargetFxServer().Select(unit, -1, false);
    return FxEditUniWindow().Open(nullptr, 0);
}

bool RackEditGeqAction(int32_t unit, CHMIFKeyCmdr* /*command*/)
{
    GetTargetGeqServer().Select(unit, false);
    return GeqEditWindow().Open(nullptr, 0);
}

// ---- backgrounds

void RackFrameAndLines(CHMIGraphPort& port)
{
    port.SetForeColor(kRackLineColour);
    port.FrameRect(8, 8, 713, 374);
    // The lines fall at y 99, 190 and 281, each one pixel above the start of the next row.
    for (int k = 1; k < 4; ++k) port.DrawLine(9, kRackRowY - 1 + kRackRowPitch * k, 711, kRackRowY - 1 + kRackRowPitch * k);
}

void DrawRackBackground(CHMIGraphPort& port, CDataStream& /*stream*/) { RackFrameAndLines(port); }

void RackLinkPanel(CHMIGraphPort& port, int l, int t, int r, int b)
{
    port.SetBackColor(kRackLinkPanel);
    // The corner r, b is part of the panel, while FillRect stops short of its right and bottom
    // edges, hence the + 1.
    port.FillRect(l, t, r + 1, b + 1);
    // Without the shared frame drawer the panel stays a plain filled area.
    if (gLCDFrameDrawBlueB) gLCDFrameDrawBlueB->Draw(port, CHMIRect(l, t, r + 1, b + 1));
}

void DrawRackGeqBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    RackFrameAndLines(port);
    // Separates the rows from the LINK columns, which start at x 623.
    port.DrawLine(622, 10, 622, 371);
    RackLinkPanel(port, 624, 10, 710, 189);
    RackLinkPanel(port, 624, 236, 710, 371);
}

// ---- rows

CHMIPoint RackRowAt(int k) { return HMIPt(kRackRowX, kRackRowY + kRackRowPitch * k); }

// Takes the parameter before the sub-element, the reverse of ScenePrmId::Make, so that the
// sub-element can default to 0.
PrmId RackFx(int unit, int prm, int sub = 0) { return ScenePrmId::Make(kPrmBlockFx, unit, sub, prm); }
PrmId RackGeq(int unit, int prm, int sub = 0) { return ScenePrmId::Make(kPrmBlockGeq, unit, sub, prm); }

// Call this straight after adding the control it guards. The id is written as 32 bits and has to
// match what the lock reads.
void AddRackUserLock(CHMIScriptBuilder& b, int group, int unit)
{
    b.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockUser>,
                          [group, unit](CHMIScriptWriter& w) { w.I32(UserPrmId(group, unit)); });
}

void AddRackFxRow(CHMIScriptBuilder& b, int k)
{
    b.Add<CHMIPaneScript>(RackRowAt(k), FxRowBackground());
    // The row's controls are children of the label pane, so their positions count from the row's
    // corner and, inside the next pane, from 69 pixels to its right.
    b.Add<CHMIPaneGen>(RackRowAt(k), &DrawFxUnitLabel, k).Children([k](CHMIScriptBuilder& row) {
        row.Add<CHMIPane>(HMIPt(69, 0)).Children([k](CHMIScriptBuilder& r) {
            const auto fx = [k](int prm, int sub = 0) { return HMICtrl<CUICtrlPrmFx>(RackFx(k, prm, sub)); };
            r.Add<CLCDCrsBtnSelSrcRackFx>(HMIPt(30, 13), fx(kUnitPrmInsertPosition, 0));
            r.Add<CLCDCrsBtnSelSrcRackFx>(HMIPt(30, 50), fx(kUnitPrmInsertPosition, 1));
            // Each effect takes two neighbouring slots: unit 2 has inputs 183 and 184 and outputs
            // 175 and 176.
            r.Add<CLCDPaneLvMeterVSF_L>(HMIPt(159, 22), kRackFxInMeter + 2 * k);
            r.Add<CLCDPaneLvMeterVSF_R>(HMIPt(169, 22), kRackFxInMeter + 1 + 2 * k);
            r.Add<CLCDCrsRackFxInfo>(HMIPt(210, 9), HMICtrl<CUICtrlPrmFxDummy>(RackFx(k, kUnitPrmAlgorithm)));
            AddRackUserLock(r, kUserPrmFxAccess, k);
            r.Add<CLCDPaneLvMeterVSF_L>(HMIPt(343, 22), kRackFxOutMeter + 2 * k);
            r.Add<CLCDPaneLvMeterVSF_R>(HMIPt(353, 22), kRackFxOutMeter + 1 + 2 * k);
            r.Add<CLCDCrsColorBtnXwBFRackFx>(HMIPt(400, 39), fx(kFxPrmDualLink), "LINK", 1, HMISz(42, 22));
            AddRackUserLock(r, kUserPrmFxAccess, k);
            r.Add<CLCDCrsColorBtnXwBFRackFx>(HMIPt(452, 27), fx(kFxPrmHalfSw, 0), "L", 2, HMISz(42, 22));
            AddRackUserLock(r, kUserPrmFxAccess, k);
            r.Add<CLCDCrsColorBtnXwBFRackFx>(HMIPt(452, 51), fx(kFxPrmHalfSw, 1), "R", 2, HMISz(42, 22));
            AddRackUserLock(r, kUserPrmFxAccess, k);
            r.Add<CLCDPanePrmBlkRackFxDst>(HMIPt(508, 1), HMISz(122, 88), k);
        });
    });
}

// The GEQ block's two views of unit k.
CHMIScript BuildRackGeqGraphicView(int k) { return CHMIScriptBuilder().Add<CLCDPaneRackGeqFader>(HMIPt(0, 3), k).Build(); }

CHMIScript BuildRackGeqParametricView(int k)
{
    CHMIScriptBuilder b;
    b.Add<CLCDPaneFrameBlueSi2>(HMIPt(2, 0), HMISz(273, 43), nullptr).Children([k](CHMIScriptBuilder& f) {
        f.Add<CLCDPaneRackPeqGraph>(HMIPt(2, 2), k);
    });
    return b.Build();
}

// k must be 0..3, as it is not checked. The views are static because the row script stores their
// addresses.
const CHMIScript& RackGeqGraphicView(int k)
{
    // One entry is written out for each unit, so a larger kFxUnitCount would leave the added views
    // without content.
    static const CHMIScript views[kFxUnitCount] = {BuildRackGeqGraphicView(0), BuildRackGeqGraphicView(1),
                                                   BuildRackGeqGraphicView(2), BuildRackGeqGraphicView(3)};
    return views[k];
}

const CHMIScript& RackGeqParametricView(int k)
{
    static const CHMIScript views[kFxUnitCount] = {BuildRackGeqParametricView(0), BuildRackGeqParametricView(1),
                                                   BuildRackGeqParametricView(2), BuildRackGeqParametricView(3)};
    return views[k];
}

void AddRackGeqRow(CHMIScriptBuilder& b, int k)
{
    b.Add<CHMIPaneScript>(RackRowAt(k), GeqRowBackground());
    b.Add<CHMIPaneGen>(RackRowAt(k), &DrawGeqUnitLabel, k).Children([k](CHMIScriptBuilder& row) {
        row.Add<CHMIPane>(HMIPt(69, 0)).Children([k](CHMIScriptBuilder& r) {
            r.Add<CLCDCrsBtnSelSrcRackGeq>(HMIPt(7, 7), HMICtrl<CUICtrlPrmGeq>(RackGeq(k, kUnitPrmInsertPosition)));
            r.Add<CLCDPaneLvMeterVSF>(HMIPt(121, 18), kRackGeqInMeter + k);
            // The block gets both views and swaps between them itself when the unit's type or mode
            // changes. Its width of 279 is that of the 31 faders.
            r.Add<CLCDPanePrmBlkGeqPeq>(HMIPt(152, 24), HMISz(279, 43), &RackGeqGraphicView(k), &RackGeqParametricView(k), k);
            r.Add<CLCDPaneLvMeterVSF>(HMIPt(445, 18), kRackGeqOutMeter + k);
            r.Add<CLCDCrsColorBtnXwBFRackGeq>(HMIPt(474, 27), HMICtrl<CUICtrlPrmGeq>(RackGeq(k, kGeqPrmSw)), "BYPASS", 2,
                                              HMISz(62, 35));
            AddRackUserLock(r, kUserPrmGeqAccess, k);
        });
    });
}

// The LINK column of the pair whose even unit is `even`.
void AddRackGeqLinkColumn(CHMIScriptBuilder& b, CHMIPoint at, int even)
{
    b.Add<CHMIPane>(at).Children([even](CHMIScriptBuilder& c) {
        // The bracket and the button both use the even unit's switch, so they show the same link
        // state for the pair.
        const auto link = [even] { return HMICtrl<CUICtrlPrmGeq>(RackGeq(even, kUnitPrmPairLink)); };
        c.Add<CLCDPaneRackGeqLinkInfo>(HMIPt(0, 0), link());
        c.Add<CLCDCrsColorBtnXwBFRackGeq>(HMIPt(11, 72), link(), "LINK", 1, HMISz(62, 35));
        // This lock takes the unit as a single byte, unlike the user lock with its 32-bit id. The
        // width written must match the width the lock reads.
        c.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockGeqLink>,
                              [even](CHMIScriptWriter& w) { w.U8(static_cast<uint8_t>(even)); });
    });
}

void AddRackExtFxRow(CHMIScriptBuilder& b, int k)
{
    b.Add<CHMIPaneScript>(RackRowAt(k), ExtFxRowBackground());
    b.Add<CHMIPaneGen>(RackRowAt(k), &DrawExtFxUnitLabel, k).Children([k](CHMIScriptBuilder& row) {
        row.Add<CLCDPaneBGC>(HMIPt(0, 0), kRackExtEnableBack).Children([k](CHMIScriptBuilder& bg) {
            bg.Add<CLCDCrsColorBtnXwBFRackExtInsDummy>(HMIPt(78, 41), "ENABLE", 2, HMISz(62, 35),
                                                       GetExtInsPrmId(k, kExtInsPrmOn));
            bg.Add<CtrlCreateLock>(&UICtrlLockFactory<CUICtrlLockExtInsSrc>,
                                   [k](CHMIScriptWriter& w) { w.U8(static_cast<uint8_t>(k)); });
        });
        // 149 + 553 = 702, so the block ends at x 711 on the screen, where the row lines end too.
        row.Add<CLCDPanePrmBlkRackExtIns>(HMIPt(149, 0), HMISz(553, 90), k);
    });
}

// ---- F-keys

void AddRackFKeys(CHMIScriptBuilder& b, int tab)
{
    // Indexed by tab number, so the order must follow the kRackTab constants.
    static const char* const kTabCaptions[kRackTabCount] = {"FX 1-4", "GEQ 1-4", "EXT\rFX 1-4"};
    static const char* const kEditFx[kFxUnitCount] = {"EDIT\rFX1", "EDIT\rFX2", "EDIT\rFX3", "EDIT\rFX4"};
    static const char* const kEditGeq[kFxUnitCount] = {"EDIT\rGEQ1", "EDIT\rGEQ2", "EDIT\rGEQ3", "EDIT\rGEQ4"};
    b.Add<CLCDPaneTabCurLine>(HMIPt(0, 0));
    for (int t = 0; t < kRackTabCount; ++t) {
        // The tab on show gets a key that only marks it; the others get a key that opens their
        // tab.
        if (t == tab)
            b.Add<CLCDFKeyTabCurrentB>(t, kTabCaptions[t]);
        else
            b.Add<CRackFKeyTab>(t, kTabCaptions[t], t);
    }
    // The tabs fill slots 0 to 2, this key slot 3 and the EDIT keys 4 to 7. The external effects
    // tab has no EDIT keys.
    b.Add<CLCDFKeyCmdr>(3, "PEAK\rCLEAR", &PeakClearAction, 0);
    for (int n = 0; n < kFxUnitCount; ++n) {
        if (tab == kRackTabFx) b.Add<CLCDFKeyCmdr>(4 + n, kEditFx[n], &RackEditFxAction, n);
        if (tab == kRackTabGeq) b.Add<CLCDFKeyCmdr>(4 + n, kEditGeq[n], &RackEditGeqAction, n);
    }
}

// ---- tabs

CHMIScript BuildRackTab(int tab)
{
    const uint8_t* background = tab == kRackTabGeq ? HMINativeDrawScript<&DrawRackGeqBackground>()
                                                   : HMINativeDrawScript<&DrawRackBackground>();
    CHMIScriptBuilder b;
    b.Add<CLCDScreen>(kRackScreenTitle, background);
    // These entries add to the screen entry before them, so they come ahead of its children.
    b.Add<WindowLED>(kRackScreenLed).Add<ScreenKey>(kRackScreenKey);
    b.Add<TabIndex>(&RackTabMemo(), tab).Add<CrsMemo>(&gRackCrsMemo[tab]);
    b.Children([tab](CHMIScriptBuilder& c) {
        for (int k = 0; k < kFxUnitCount; ++k) {
            if (tab == kRackTabFx) AddRackFxRow(c, k);
            if (tab == kRackTabGeq) AddRackGeqRow(c, k);
            if (tab == kRackTabExtFx) AddRackExtFxRow(c, k);
        }
        if (tab == kRackTabGeq) {
            // The columns line up with the first row of each pair: row 0 is at y 9 and row 2 at 9
            // + 2 * 91 = 191.
            AddRackGeqLinkColumn(c, HMIPt(623, 9), 0);
            AddRackGeqLinkColumn(c, HMIPt(623, 191), 2);
        }
        AddRackFKeys(c, tab);
    });
    return b.Build();
}

}  // namespace

const CHMIScript& RackFxScreenScript()
{
    // Built on the first call and kept for good, because the tab memory and the key table hold its
    // address.
    static const CHMIScript script = BuildRackTab(kRackTabFx);
    return script;
}

const CHMIScript& RackGeqScreenScript()
{
    static const CHMIScript script = BuildRackTab(kRackTabGeq);
    return script;
}

const CHMIScript& RackExtFxScreenScript()
{
    static const CHMIScript script = BuildRackTab(kRackTabExtFx);
    return script;
}

CLCDTabScreenMemorizer& RackTabs()
{
    CLCDTabScreenMemorizer& memo = RackTabMemo();
    // The three slots are filled together, so testing the first one is enough.
    if (!memo.mTabs[kRackTabFx]) {
        memo.mTabs[kRackTabFx] = &RackFxScreenScript();
        memo.mTabs[kRackTabGeq] = &RackGeqScreenScript();
        memo.mTabs[kRackTabExtFx] = &RackExtFxScreenScript();
    }
    return memo;
}

void CreateRackScreenKey()
{
    // A second call keeps the current tab and the cursors; only a newly made key starts again from
    // the effects tab.
    if (gRackKey) return;
    CLCDTabScreenMemorizer& memo = RackTabs();
    memo.mCurrent = kRackTabFx;
    for (CHMICrsMemo& m : gRackCrsMemo) m = CHMICrsMemo();
    // From here on OpenRackTab finds the scripts.
    for (int t = 0; t < kRackTabCount; ++t) gRackScreenScripts[t] = memo.mTabs[t];
    const CHMIScript* const tabs[8] = {memo.mTabs[0], memo.mTabs[1], memo.mTabs[2], nullptr,
                                       nullptr,       nullptr,       nullptr,       nullptr};
    gRackKey = std::make_unique<CRackTabKeyHandler>(kRackScreenKey, tabs);
}

bool OpenRackTab(int tab)
{
    // The range is tested before the table is read. The entry is also null before the key is
    // created and after it is destroyed, and the call then returns false.
    const CHMIScript* script = tab >= 0 && tab < kRackTabCount ? gRackScreenScripts[tab] : nullptr;
    if (!script) return false;
    OpenLCDScreen(script);
    return true;
}

// Only the key and the published table are cleared. The static scripts and the tab memory stay, so
// CreateRackScreenKey can publish them again.
void DestroyRackScreenKey()
{
    gRackKey.reset();
    for (auto& script : gRackScreenScripts) script = nullptr;
}
