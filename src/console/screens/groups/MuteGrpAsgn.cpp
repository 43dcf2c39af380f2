/*
 * Builds the mute group screen and its assignment popup from scripts around one shared target
 * server, sMuteGrpTarget, which records the chosen group. The screen selects into that server, and
 * GetMuteAsgnPrmRef reads it to turn a channel into its membership switch for the popup's buttons
 * and SEL keys. The four masters appear twice, as buttons in the columns and as F-keys, and both
 * act on the same parameters. CreateMuteGrpScreen must run before the screen or popup is built.
 */
#include "console/screens/groups/MuteGrpAsgn.h"

#include <memory>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIKeyManager.h"

CTargetChServer* sMuteGrpTarget = nullptr;
constinit CUICtrlLockShared sMuteGrpAsgnLock(SUICtrlGlobals::kLockFunction0);

namespace {

CGrpScreenOwned gMuteGrpOwned;
CHMICrsMemo gMuteGrpMemo;

PrmId MasterPrm(int group) { return ScenePrmId::Make(kPrmBlockMuteGrp, group, 0, kGrpPrmMute); }

void MuteDrawScreenBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    if (gLCDFrameDrawBlueSB) gLCDFrameDrawBlueSB->Draw(port, CHMIRect(7, 7, 713, 374));
    if (gLCDFrameDrawBlueQS) gLCDFrameDrawBlueQS->Draw(port, CHMIRect(198, 128, 521, 253));
    if (gLCDFrameDrawBlueQB)
        for (int k = 0; k < kMuteGroupCount; ++k)
            gLCDFrameDrawBlueQB->Draw(port, CHMIRect(200 + 80 * k, 130, 279 + 80 * k, 251));
    port.SetForeColor(0);
    // These are the right edges of the first three columns; the fourth, at x 519, gets no divider.
    for (const int x : {279, 359, 439}) port.DrawLine(x, 130, x, 250);
    SetLCDTextStyle(port);
    port.MoveTo(288, 64);
    port.DrawString("MUTE GROUP");
    port.MoveTo(378, 64);
    port.DrawString("MASTER");
}

void MuteDrawPopupCaption(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    SetLCDTextStyle(port);
    port.MoveTo(351, 10);
    port.DrawStringCentered("Assign CH to this MUTE GROUP");
}

}  // namespace

// The server is looked up at each call, so the handler and buttons that hold this function follow
// a new choice without being bound again.
bool GetMuteAsgnPrmRef(const CTargetCh& channel, PrmId& prm) { return GrpAsgnPrmRef(sMuteGrpTarget, channel, prm); }

// ---- the screen

CLCDScrMuteGrpAsgn::CLCDScrMuteGrpAsgn(CDataStream& stream, CHMIPane* parent)
    : CLCDScreenGrpAsgn(stream, parent, sMuteGrpTarget)
{
    if (mTargetServer) mTargetServer->Select(kTargetChMute, 0);
}

// ---- the popup and the master keys

CLCDWinPopupMuteGrpAsgn::CLCDWinPopupMuteGrpAsgn(CDataStream& stream, CHMIPane* parent)
    : CLCDWinPopupGrpAsgn(stream, parent), mSelHandler(sMuteGrpTarget)
{
    // The membership function and the lock must be in place before RefreshAll brings the SEL keys
    // up to date.
    mSelHandler.SetAssignFunction(&GetMuteAsgnPrmRef);
    mSelHandler.SetAssignLock(&sMuteGrpAsgnLock);
    mSelHandler.RefreshAll();
}

CMuteGrpCtrlPrmMst::CMuteGrpCtrlPrmMst(CDataStream& stream, CHMICtrlHolder* holder)
    : CUICtrlPrm(stream, holder), CUICtrlLockTargetCh(&mTarget)
{
    // The control serves as its own lock through its second base. That base received the address
    // of mTarget before mTarget was built, so it may only store the address during construction.
    // The target starts at index 0 for all four keys; which group a key switches comes from its
    // PrmId.
    SetLock(static_cast<CUICtrlLockTargetCh*>(this));
}

// ---- scripts

const CHMIScript& MuteGrpAsgnPageScript(int page)
{
    // Keeps the address of the server pointer, so this static stays valid when the screen is
    // destroyed and created again.
    static const SGrpAsgnPopupPage kPage = {"MUTE GROUP ASSIGN", HMINativeDrawScript<&MuteDrawPopupCaption>(), "Select Channel for MUTE GROUP",
                                            &sMuteGrpTarget, &sMuteGrpAsgnLock, &MuteGrpAsgnTabs()};
    return GrpAsgnPageScript<CLCDWinPopupMuteGrpAsgn, CMGrpCrsSelBtn>(kPage, page);
}

CUITabWindowMemorizer& MuteGrpAsgnTabs()
{
    // Its tabs are the pages, which make themselves its tabs when built.
    static CUITabWindowMemorizer tabs({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    return tabs;
}

const CHMIScript& MuteGrpScreenScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDScrMuteGrpAsgn>(kMuteGrpTitle, HMINativeDrawScript<&MuteDrawScreenBackground>());
        b.Add<ScreenKey>(kKeyMuteGroup).Add<WindowLED>(kMuteGrpLed).Add<CrsMemo>(&gMuteGrpMemo);
        b.Children([](CHMIScriptBuilder& s) {
            static const char* const kKeyCaptions[kMuteGroupCount] = {"MUTE 1", "MUTE 2", "MUTE 3", "MUTE 4"};
            for (int k = 0; k < kMuteGroupCount; ++k) {
                // k is captured by reference, so the children have to be added before Children
                // returns.
                s.Add<CHMIPane>(HMIPt(200 + 80 * k, 130)).Children([&](CHMIScriptBuilder& c) {
                    c.Add<CGrpAsgnPaneGrpInfo>(HMIPt(9, 10), kTargetChMute, k);
                    c.Add<CLCDCrsColorBtnMwBF>(HMIPt(8, 67), HMICtrl<CUICtrlPrm>(MasterPrm(k)), "MUTE", kGrpAsgnMuteColor);
                    c.Add<CtrlLock>(&MuteMasterLock());
                });
            }
            // F-key k drives the same parameter as the button in column k, but under the control's
            // own lock instead of MuteMasterLock. Keys 0 to 3 are the masters, and position 4
            // stays free.
            for (int k = 0; k < kMuteGroupCount; ++k)
                s.Add<CLCDFKeyCmdrCtrl>(k, HMICtrl<CMuteGrpCtrlPrmMst>(MasterPrm(k)), kKeyCaptions[k]);
            s.Add<CLCDFKeyCmdrCtrl>(5, HMICtrl<CUICtrlPrmSys>(SysPrmId(kSysPrmAllOutputsMute)), "MUTE\rALL OUT");
            s.Add<CLCDFKeyCmdr>(6, "NAME\rEDIT", &GrpAsgnNameEditAction, 0);
            s.Add<CLCDFKeyCmdr>(7, "ASSIGN", &OpenCurrentTabAction, GrpAsgnTabsUserValue(MuteGrpAsgnTabs()));
        });
        return b.Build();
    }();
    return script;
}

void CreateMuteGrpScreen()
{
    gMuteGrpOwned.Create(sMuteGrpTarget, kTargetChMute, kKeyMuteGroup, MuteGrpScreenScript());
    MuteGrpAsgnPageScript(0);  // the pages become the memorizer's tabs
    // Comes after the pages are built and makes ASSIGN start on the first page. Like the memo
    // below, the tabs keep their state across a destroy, so each create resets them.
    MuteGrpAsgnTabs().mCurrent = 0;
    gMuteGrpMemo = CHMICrsMemo();
}

void DestroyMuteGrpScreen()
{
    gMuteGrpOwned.Destroy(sMuteGrpTarget);
}
