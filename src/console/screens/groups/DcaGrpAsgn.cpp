/*
 * Builds the DCA group screen and its assignment popup from scripts, with one shared target
 * server, sDcaGrpTarget, recording which DCA is chosen. The screen, the popup's SEL handler and
 * the channel buttons all take that pointer, so CreateDcaGrpScreen has to run before they are
 * built. A request to open the screen on a given DCA waits in gPendingDca until the screen is
 * active. While sDcaGrpStripSwitch is on, the screen also lends the panel a handler whose eight
 * strips stand for the DCA masters.
 */
#include "console/screens/groups/DcaGrpAsgn.h"

#include <cstdio>
#include <memory>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/input/HMICursor.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UICtrlPrm.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"

CTargetChServer* sDcaGrpTarget = nullptr;
int8_t sDcaGrpStripSwitch = 0;

namespace {

CGrpScreenOwned gDcaGrpOwned;
CHMICrsMemo gDcaGrpMemo;
// The DCA OpenDcaGroupScreen asked for, chosen when the screen is active (-1: none).
int gPendingDca = -1;

// The DCA masters and MUTE buttons; the channel buttons and SEL keys.
constinit CUICtrlLockShared gDcaMasterLock(SUICtrlGlobals::kLockDca);
constinit CUICtrlLockShared gDcaAssignLock(SUICtrlGlobals::kLockFunction5);

// The level table's fader positions and the level texts of the columns.
struct SDcaGrpTools {
    CUIValueStepperLevelTbl fader{GetLevelTable128(), 0, kLevelTable128Size - 1, true};
    CUIValueFormatterLevel level;
};
// Built on first use. The screen script keeps pointers to both tools, so they must outlive it;
// being finished before the script is, they are also destroyed after it.
SDcaGrpTools& DcaTools()
{
    static SDcaGrpTools tools;
    return tools;
}

PrmId DcaPrm(int dca, int prm) { return ScenePrmId::Make(kPrmBlockDcaGrp, dca, 0, prm); }

void DcaDrawScreenBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    if (gLCDFrameDrawBlueSB) gLCDFrameDrawBlueSB->Draw(port, CHMIRect(7, 7, 713, 374));
    if (gLCDFrameDrawBlueQS) gLCDFrameDrawBlueQS->Draw(port, CHMIRect(38, 37, 681, 363));
    if (gLCDFrameDrawBlueQB)
        for (int k = 0; k < kDcaGroupCount; ++k) gLCDFrameDrawBlueQB->Draw(port, CHMIRect(40 + 80 * k, 39, 119 + 80 * k, 361));
    port.SetForeColor(0);
    // One divider fewer than there are columns: k = 0 draws at x 119 and k = 6 at x 599, while the
    // last column's edge at 679 gets none.
    for (int k = 0; k < kDcaGroupCount - 1; ++k) port.DrawLine(119 + 80 * k, 39, 119 + 80 * k, 360);
    SetLCDTextStyle(port);
    port.MoveTo(292, 18);
    port.DrawString("DCA GROUP");
    port.MoveTo(373, 18);
    port.DrawString("MASTER");
}

void DrawPopupCaption(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    port.MoveTo(351, 10);
    port.DrawStringCentered("Assign CH to this DCA");
}

// Null when there is no window group and also when the window with the screen's id is some other
// screen, which the dynamic_cast sorts out.
CLCDScrDcaGrpAsgn* ShownDcaScreen()
{
    CLCDWindowGroup* windows = GetLCDWindowGroup();
    return windows ? dynamic_cast<CLCDScrDcaGrpAsgn*>(windows->FindWindow(kWinIdScreen)) : nullptr;
}

}  // namespace

// Reads sDcaGrpTarget at each call, so a pointer to this function can be handed out once and still
// follow the chosen DCA.
bool GetDcaAsgnPrmRef(const CTargetCh& channel, PrmId& prm) { return GrpAsgnPrmRef(sDcaGrpTarget, channel, prm); }

// ---- the screen

CLCDScrDcaGrpAsgn::CLCDScrDcaGrpAsgn(CDataStream& stream, CHMIPane* parent)
    : CLCDScreenGrpAsgn(stream, parent, sDcaGrpTarget), CTargetChListener(sDcaGrpTarget)
{
    if (mTargetServer) mTargetServer->Select(kTargetChDca, 0);
    mStripSwitch.BindVar(&sDcaGrpStripSwitch);
    mStripSwitch.RefreshCache();
}

CUIPanelChStripHandler* CLCDScrDcaGrpAsgn::GetChStripHandler()
{
    // The handler returned is a member of the screen, so the pointer is good only while the screen
    // exists. The popup is recognised by its type; other open windows do not take the masters off
    // the strips.
    if (sDcaGrpStripSwitch == 0) return nullptr;
    if (CLCDWindowGroup* windows = GetLCDWindowGroup())
        for (CHMIWindow* w : windows->GetWindows())
            if (dynamic_cast<CLCDWinPopupDcaGrpAsgn*>(w)) return nullptr;
    return &mStripHandler;
}

void CLCDScrDcaGrpAsgn::CSwitchListener::OnChange()
{
    CPrmListenerVarChar::OnChange();
    PanelHandlerSchemeWindowsChanged();
}

void CLCDScrDcaGrpAsgn::Activate()
{
    // The base goes first because it may choose the focused column's DCA, which in the opposite
    // order would replace the requested one.
    CLCDScreenGrpAsgn::Activate();
    ChoosePendingDca();
}

void CLCDScrDcaGrpAsgn::ChoosePendingDca()
{
    const int dca = gPendingDca;
    // Cleared before the selection and even without a server, so a request counts once and a later
    // activation does not bring it back. The empty mark is -1 because 0 is DCA 1.
    gPendingDca = -1;
    if (dca >= 0 && mTargetServer) mTargetServer->Select(kTargetChDca, dca);
}

void CLCDScrDcaGrpAsgn::OnTargetChChanged()
{
    const CTargetChServer* server = GetServer();
    if (!server) return;
    // The focus stays where it is when the column has no cursor to offer. Index 3, for example,
    // looks in the column from x 280 to 360.
    if (CHMICursor* cursor = FindCursorInColumn(server->GetIndex())) GetOwnGroup()->SetCurrent(cursor);
}

// ---- the DCA masters on the panel strips

CDcaGrpStripHandler::CDcaGrpStripHandler()
{
    // Strip k stands for DCA k for the life of the handler: strip 0 is DCA 1 and strip 7 is DCA 8.
    for (int k = 0; k < kDcaGroupCount; ++k) {
        mStrips[k].SetStripIndex(k);
        mStrips[k].Select(kTargetChDca, k);
    }
}

// The range check the other methods lean on: strip 8 gives null, so its SOLO and MUTE lamps go
// dark, its presses do nothing and its fader is the panel's zero fader.
CUIPanelChStrip* CDcaGrpStripHandler::Strip(int strip)
{
    return strip >= 0 && strip < kDcaGroupCount ? &mStrips[strip] : nullptr;
}

void CDcaGrpStripHandler::UpdateSelLed(int strip)
{
    if (gPanelReplicaView) gPanelReplicaView->SetChSelLED(strip, 0);
}

void CDcaGrpStripHandler::UpdateSoloLed(int strip)
{
    // The lamps are written only while this object is the panel's current solo handler; otherwise
    // they belong to another handler and must not be overwritten.
    if (gCurPanelChSoloHandler != static_cast<CUIPanelChSoloHandler*>(this) || !gPanelReplicaView) return;
    CUIPanelChStrip* s = Strip(strip);
    gPanelReplicaView->SetChSoloLED(strip, s && s->IsSoloOn() ? 1 : 0);
}

void CDcaGrpStripHandler::OnSoloPress(int strip)
{
    if (CUIPanelChStrip* s = Strip(strip)) s->ToggleSolo();
}

void CDcaGrpStripHandler::UpdateMuteLed(int strip)
{
    // Mute has a current handler of its own, so this object can own the MUTE lamps without owning
    // the SOLO lamps.
    if (gCurPanelChMuteHandler != static_cast<CUIPanelChMuteHandler*>(this) || !gPanelReplicaView) return;
    CUIPanelChStrip* s = Strip(strip);
    gPanelReplicaView->SetChMuteLED(strip, s && s->IsMuteOn() ? 1 : 0);
}

void CDcaGrpStripHandler::OnMutePress(int strip)
{
    if (CUIPanelChStrip* s = Strip(strip)) s->ToggleMute();
}

CUIPanelChFader* CDcaGrpStripHandler::GetFader(int strip)
{
    CUIPanelChStrip* s = Strip(strip);
    if (!s) return GetPanelZeroFader(strip);
    CUIPanelChStripFader& fader = s->GetFader();
    // This can be called again for the same strip, so the earlier binding is dropped before the
    // level is bound anew.
    fader.Reset();
    fader.Unbind();
    fader.Bind(kDcaPrmLevel, 0, 7, 2);
    return &fader;
}

const CTargetCh* CDcaGrpStripHandler::GetAssignedStrip(int strip) { return Strip(strip); }

void CDcaGrpStripHandler::GetGroupTitle(int group, char* text, size_t size)
{
    // Other groups get an empty string rather than stale text. The result is cut to fit and
    // terminated: a size of 3 yields "DC", and a size of 0 writes nothing.
    if (size > 0) std::snprintf(text, size, "%s", group == 0 ? "DCA" : "");
}

// ---- the popup and its buttons

CLCDWinPopupDcaGrpAsgn::CLCDWinPopupDcaGrpAsgn(CDataStream& stream, CHMIPane* parent)
    : CLCDWinPopupGrpAsgn(stream, parent), mSelHandler(sDcaGrpTarget, this)
{
    // The function and the lock are set before RefreshAll, which needs the function to find each
    // channel's membership.
    mSelHandler.SetAssignFunction(&GetDcaAsgnPrmRef);
    mSelHandler.SetAssignLock(&gDcaAssignLock);
    mSelHandler.RefreshAll();
}

CDGrpCrsSelBtn::CDGrpCrsSelBtn(CDataStream& stream, CHMIPane* parent)
    : CGrpAsgnCrsSelBtn(stream, parent), CTargetChListener(sDcaGrpTarget)
{
}

// ---- scripts

const CHMIScript& DcaGrpAsgnPageScript(int page)
{
    // Holds the address of sDcaGrpTarget, not its value, because the page description is built
    // once while the server comes and goes with Create and Destroy.
    static const SGrpAsgnPopupPage kPage = {"DCA GROUP ASSIGN", HMINativeDrawScript<&DrawPopupCaption>(), "Select Channel for DCA",
                                            &sDcaGrpTarget, &gDcaAssignLock, &DcaGrpAsgnTabs()};
    return GrpAsgnPageScript<CLCDWinPopupDcaGrpAsgn, CDGrpCrsSelBtn>(kPage, page);
}

CUITabWindowMemorizer& DcaGrpAsgnTabs()
{
    // Its tabs are the pages, which make themselves its tabs when built.
    static CUITabWindowMemorizer tabs({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    return tabs;
}

const CHMIScript& DcaGrpScreenScript()
{
    static const CHMIScript script = [] {
        SDcaGrpTools& t = DcaTools();
        CHMIScriptBuilder b;
        b.Add<CLCDScrDcaGrpAsgn>(kDcaGrpTitle, HMINativeDrawScript<&DcaDrawScreenBackground>());
        b.Add<ScreenKey>(kKeyDcaGroup).Add<WindowLED>(kDcaGrpLed).Add<CrsMemo>(&gDcaGrpMemo);
        b.Children([&t](CHMIScriptBuilder& s) {
            static const char* const kBoxTitles[kDcaGroupCount] = {"DCA1", "DCA2", "DCA3", "DCA4",
                                                               "DCA5", "DCA6", "DCA7", "DCA8"};
            for (int k = 0; k < kDcaGroupCount; ++k) {
                // The lambda captures k by reference, so Children has to run it before the loop
                // moves on. Positions inside are relative to the pane: for k = 2 the fader at (24,
                // 120) lands at (224, 159).
                s.Add<CHMIPane>(HMIPt(40 + 80 * k, 39)).Children([&](CHMIScriptBuilder& c) {
                    c.Add<CLCDCrsFaderVM>(HMIPt(24, 120), HMICtrl<CUICtrlPrm>(DcaPrm(k, kDcaPrmLevel)));
                    c.Add<CtrlStepper>(&t.fader).Add<CtrlLock>(&gDcaMasterLock).Add<CtrlDefault>(kLevelTable128ZeroDb);
                    c.Add<CGrpAsgnPaneGrpInfo>(HMIPt(9, 10), kTargetChDca, k);
                    c.Add<CLCDCrsColorBtnSwBF>(HMIPt(18, 63), HMICtrl<CUICtrlPrm>(DcaPrm(k, kDcaPrmSolo)), "SOLO",
                                               kGrpAsgnSoloColor);
                    c.Add<CLCDCrsColorBtnSwBF>(HMIPt(18, 89), HMICtrl<CUICtrlPrm>(DcaPrm(k, kGrpPrmMute)), "MUTE",
                                               kGrpAsgnMuteColor);
                    // A lock belongs to the control added just before it, here MUTE; SOLO is given
                    // none.
                    c.Add<CtrlLock>(&gDcaMasterLock);
                    c.Add<CLCDPaneValueBoxStd>(HMIPt(12, 283), HMICtrl<CUICtrlPrm>(DcaPrm(k, kDcaPrmLevel)),
                                               kBoxTitles[k], &t.level);
                });
            }
            s.Add<CLCDFKeyCmdr>(6, "NAME\rEDIT", &GrpAsgnNameEditAction, 0);
            s.Add<CLCDFKeyCmdr>(7, "ASSIGN", &OpenCurrentTabAction, GrpAsgnTabsUserValue(DcaGrpAsgnTabs()));
        });
        return b.Build();
    }();
    return script;
}

void OpenDcaGroupScreen(int dca)
{
    // Set before the screen opens, since Activate may run during the call and take it. If the
    // screen was already active, the call below applies it; if Activate has taken it, that call
    // finds -1 and does nothing.
    gPendingDca = dca;
    OpenLCDScreen(&DcaGrpScreenScript());
    CLCDScrDcaGrpAsgn* screen = ShownDcaScreen();
    if (screen && screen->IsActive()) screen->ChoosePendingDca();
}

void CreateDcaGrpScreen()
{
    gDcaGrpOwned.Create(sDcaGrpTarget, kTargetChDca, kKeyDcaGroup, DcaGrpScreenScript());
    DcaGrpAsgnPageScript(0);  // the pages become the memorizer's tabs
    // The tabs and the cursor memo are statics that outlive DestroyDcaGrpScreen, so both are put
    // back here for a fresh start.
    DcaGrpAsgnTabs().mCurrent = 0;
    gDcaGrpMemo = CHMICrsMemo();
}

void DestroyDcaGrpScreen()
{
    gDcaGrpOwned.Destroy(sDcaGrpTarget);
}
