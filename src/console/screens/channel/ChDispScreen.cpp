/*
 * Lays out the channel display as one static script and supplies its background, its F-key actions
 * and the handler of its key. The centre pane picks its contents by the kind of the selected
 * channel. Key 6 runs in two steps: OnCopyMixKey opens a question for an AUX, and its OK calls
 * CopyMainMixToAuxSends, which looks at the selection again before it writes to the current scene.
 * A closer pane inside the question shuts it when the selection leaves the AUX channels.
 */
#include "console/screens/channel/ChDispScreen.h"

#include <cstdio>
#include <memory>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/input/HMICursor.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/lcd/LCDPaneFader.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/kit/channel/ChDispBlocks.h"
#include "console/kit/channel/ChDispGroups.h"
#include "console/screens/channel/ChDispInsert.h"
#include "console/screens/channel/ChDispMeters.h"
#include "console/screens/channel/ChDispOutputs.h"
#include "console/screens/channel/ChDispPanMain.h"
#include "console/screens/channel/ChDispSends.h"
#include "console/kit/channel/ChEditFKeys.h"
#include "console/kit/channel/ChEditPopup.h"
#include "console/kit/channel/ChCopyPopup.h"
#include "console/kit/channel/ChNameEditPopup.h"
#include "console/kit/channel/CopyMtxMix.h"
#include "console/kit/channel/EqPopup.h"
#include "console/screens/channel/PatchbayForChannel.h"
#include "console/kit/library/ChLibPopup.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"
#include "console/widgets/ui/UIKeyManager.h"

namespace {

constexpr int kFaderLockInput = 7;
constexpr uint32_t kChSectionGroups = 0x2000, kChSectionMuteGroups = 0x4000;

// ---- the background

void DrawScreenBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    port.SetForeColor(0);
    // Frames that do not exist are skipped, while the dividing lines are drawn regardless. The
    // lines come last so that they lie on top of the frames.
    if (gLCDFrameDrawBlueS[0]) {
        gLCDFrameDrawBlueS[0]->Draw(port, CHMIRect(583, 91, 711, 165));
        gLCDFrameDrawBlueS[0]->Draw(port, CHMIRect(583, 166, 711, 372));
    }
    if (gLCDFrameDrawBlueB) gLCDFrameDrawBlueB->Draw(port, CHMIRect(7, 7, 713, 374));
    port.SetForeColor(0);
    // The dividers fill the one-pixel gaps left between the blocks of ChDispScreenScript. The left
    // column starts at 9 and is 127 wide, which ends it at 136; the centre starts at 137 and is
    // 445 wide, which ends it at 582. The horizontal lines follow the same rule, for example 115 +
    // 108 = 223. Moving or resizing a block means moving its line too.
    for (const int x : {136, 582}) port.DrawLine(x, 9, x, 371);
    port.DrawLine(9, 114, 136, 114);
    for (const int y : {223, 332}) port.DrawLine(9, y, 135, y);
    for (const int y : {90, 165}) port.DrawLine(583, y, 711, y);
}

// ---- F-key actions

bool NameEditAction(int32_t, CHMIFKeyCmdr* command)
{
    return OpenChNameEdit(gSelTargetCh, command ? command->GetOwnerPane() : nullptr);
}
bool CopyAction(int32_t, CHMIFKeyCmdr* command) { return OpenChCopyPopup(command); }
bool GroupAssignAction(int32_t, CHMIFKeyCmdr* command)
{
    return OpenGroupAssign(command ? command->GetOwnerPane() : nullptr);
}
bool PatchbayAction(int32_t, CHMIFKeyCmdr*) { return OpenPatchbayForChannel(); }

// The confirm request takes the address of this script, so it is static and outlives the call that
// opens the box.
const CHMIScript& CopyMixCloserScript()
{
    static const CHMIScript script = CHMIScriptBuilder().Add<CChDIspPaneWinCloseCMM>(HMIPt(0, 0)).Build();
    return script;
}

// The screen script stores the address of this memo, so a reset assigns a fresh value in place and
// the object itself stays where it is.
CHMICrsMemo gChDispMemo;
std::unique_ptr<CUIScrKeyHandler> gChDispKey;

}  // namespace

// ---- screen

int CLCDScreenChDisp::OnScreenClose() { return IsHomeScreenMeter() ? 0 : 1; }

const CHMIScript& ChDispScreenScript()
{
    static const CHMIScript script = [] {
        ChDispTools& t = GetChDispTools();
        CHMIScriptBuilder b;
        b.Add<CLCDScreenChDisp>(kChDispTitle, HMINativeDrawScript<&DrawScreenBackground>());
        b.Add<ScreenKey>(kKeyHomeChannel).Add<WindowLED>(kChDispLed).Add<CrsMemo>(&gChDispMemo);
        b.Children([&t](CHMIScriptBuilder& c) {
            c.Add<CChDispPanePrmBlkPREAMP>(HMIPt(9, 9), HMISz(127, 105), &ChDispPreampScript(), ChDispPreampDraw(),
                                           kChSectionPreamp, &ChDispOutAttScript(), ChDispOutAttDraw());
            c.Add<CLCDPanePrmBlkSelChF>(HMIPt(9, 115), HMISz(127, 108), &ChDispGateScript(), ChDispLampDraw(),
                                        kChSectionGate);
            // The mask holds two section bits because this one pane serves both the input
            // compressor and the output dynamics.
            c.Add<CChDispPanePrmBlkCompLmt>(HMIPt(9, 224), HMISz(127, 108), &ChDispCompScript(), ChDispLampDraw(),
                                            kChSectionComp | kChSectionOutDyn);
            c.Add<CLCDPanePrmBlkSelChF>(HMIPt(9, 333), HMISz(127, 39), &ChDispInsertScript(), ChDispInsertDraw(),
                                        kChSectionInserts);
            // The centre, pan and switch blocks get null scripts here because they override
            // GetChildScript and choose their contents from their state.
            c.Add<CChDispPanePrmBlkCenter>(HMIPt(137, 9), HMISz(445, 363), nullptr, nullptr, 0);
            c.Add<CChDispDPanePrmBlkPanBal>(HMIPt(583, 9), HMISz(128, 81), nullptr, nullptr, 0);
            c.Add<CLCDPanePrmBlkSelCh>(HMIPt(593, 96), HMISz(108, 30), &ChDispDcaGroupScript(), ChDispDcaGroupDraw(),
                                       kChSectionGroups);
            c.Add<CLCDPanePrmBlkSelCh>(HMIPt(593, 131), HMISz(108, 30), &ChDispMuteGroupScript(),
                                       ChDispMuteGroupDraw(), kChSectionMuteGroups);
            c.Add<CLCDCrsFaderVM>(HMIPt(599, 173), HMICtrl<CUICtrlPrmSelCh>(PrmId{kChPrmFader}));
            // The id, stepper, lock and default that follow belong to the fader and must stay
            // directly behind it. The id is also the target of the left cursor step from SOLO.
            c.Add<CtrlId>(kChDispCrsFader);
            c.Add<CtrlStepper>(&t.fader);
            AddChDispLock(c, kFaderLockInput, 2);
            c.Add<CtrlDefault>(kLevelTable128ZeroDb);
            // This box is bound to the same parameter as the fader, so it shows the fader's level
            // as text.
            c.Add<CLCDPaneValueBoxStd>(HMIPt(586, 336), HMICtrl<CUICtrlPrmSelCh>(PrmId{kChPrmFader}), "FADER",
                                       &t.level);
            c.Add<CChEditPaneLinkSwitcher>(HMIPt(666, 190), HMISz(36, 135), &ChDispMainMeterMonoScript(),
                                           ChDispMainMeterMonoDraw(), &ChDispMainMeterLinkedScript(),
                                           ChDispMainMeterLinkedDraw());
            c.Add<CChDispPaneMainMeterInfo>(HMIPt(662, 177), HMISz(46, 7));
            c.Add<CChDispPanePrmBlkMainLCR>(HMIPt(659, 329), HMISz(42, 37), nullptr, nullptr, kChSectionMainLcr);
            c.Add<CChEditFKeyCmdrLink>(0, HMICtrl<CChEditCtrlPrmSelCh>(PrmId{kChPrmLink}, 255, 255), "LINK");
            c.Add<CLCDFKeyCmdr>(1, "NAME\rEDIT", &NameEditAction, 0);
            c.Add<CChDispFKeyCmdrCopyLib>(2, "COPY", &CopyAction, 0);
            c.Add<CChDispFKeyCmdrCopyLib>(3, "LIBRARY", &OpenChannelLibrary, 0);
            c.Add<CLCDFKeyCmdr>(4, "GROUP\rASSIGN", &GroupAssignAction, 0);
            c.Add<CLCDFKeyCmdr>(5, "PEAK\rCLEAR", &PeakClearAction, 0);
            // The caption is null because the key works it out itself in GetCaption from the
            // selected channel.
            c.Add<CChDispFKeyCmdrAux>(6, static_cast<const char*>(nullptr), &OnCopyMixKey, 0);
            c.Add<CLCDFKeyCmdr>(7, "Patchbay", &PatchbayAction, 0);
        });
        return b.Build();
    }();
    return script;
}

CHMICrsMemo& GetChDispCrsMemo() { return gChDispMemo; }

void CreateChDispKeyHandler()
{
    // A repeated call leaves the existing handler and the remembered cursor untouched. After
    // DestroyChDispKeyHandler the pointer is empty, so the next call clears the memo and makes a
    // new handler.
    if (gChDispKey) return;
    gChDispMemo = CHMICrsMemo();  // a new console session starts on the screen's first cursor
    gChDispKey = std::make_unique<CUIScrKeyHandler>(kKeyHomeChannel, &ChDispScreenScript());
}

void DestroyChDispKeyHandler()
{
    gChDispKey.reset();
}

// ---- centre

int CChDispPanePrmBlkCenter::GetBlockState() const
{
    const CTargetChServer* server = GetServer();
    // A missing server is treated as kTargetChNone and ends in state 0, the same as any kind
    // without a case.
    switch (server ? server->GetKind() : kTargetChNone) {
    case kTargetChCh: return 1;
    case kTargetChAux: return 2;
    case kTargetChMain:
    case kTargetChMainC: return 3;
    case kTargetChMtx: return 4;
    default: return 0;
    }
}

const CHMIScript* CChDispPanePrmBlkCenter::GetChildScript() const
{
    // State 0 is passed on to ChDispOutputCentreScript as well, so that function has to accept 0
    // along with 2, 3 and 4. The draw script below handles 0 itself.
    return mState == 1 ? &ChDispInputCentreScript() : ChDispOutputCentreScript(mState);
}

const uint8_t* CChDispPanePrmBlkCenter::GetBlockDrawScript() const
{
    if (mState == 0) return nullptr;
    return mState == 1 ? ChDispInputCentreDraw() : ChDispOutputCentreDraw();
}

// ---- key 6

CChDispFKeyCmdrAux::CChDispFKeyCmdrAux(CDataStream& stream) : CUIFKeyCmdrSwitchAuxMtx(stream), mSetting(this)
{
    mSetting.InitPrm(SysPrmId(kSysPrmPreampEncoder));
}

const char* CChDispFKeyCmdrAux::GetCaption() const
{
    const CTargetChServer* server = GetServer();
    switch (server ? server->GetKind() : kTargetChNone) {
    case kTargetChAux: return "COPY\rMAIN MIX";
    case kTargetChMtx: return "COPY\rMTX MIX";
    default: return nullptr;
    }
}

// Names CLCDFKeyCmdr::Draw outright, so drawing passes over the direct base class.
void CChDispFKeyCmdrAux::Draw(CHMIGraphPort& port, const CHMIRect& rect) { CLCDFKeyCmdr::Draw(port, rect); }

void CChDispFKeyCmdrAux::DrawCaption(CHMIGraphPort& port, const CHMIRect& rect)
{
    const char* caption = GetCaption();
    if (!caption) return;
    // A temporary plain key with the current caption does the drawing, which reuses the normal
    // caption layout. It has no action and lives only for this call; the captions are string
    // literals, so its pointer stays valid.
    CLCDFKeyCmdr captioned(caption, nullptr, 0);
    captioned.DrawCaption(port, rect);
}

void CChDispFKeyCmdrAux::SettingListener::OnChange()
{
    // A key without a handler, or a missing key manager, makes the change a no-op.
    if (mKey->GetHandler() && gHMIFKeyManager) gHMIFKeyManager->RequestUpdate();
}

bool OnCopyMixKey(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    if (!gSelTargetCh) return false;
    switch (gSelTargetCh->GetKind()) {
    case kTargetChAux: {
        char text[64];
        // The index counts from 0 and the text from 1, so index 4 reads AUX5. The fixed text takes
        // 44 characters, so 64 bytes hold it with any int and the terminator.
        std::snprintf(text, sizeof text, "Copy MAIN mix levels to all AUX%d send levels?", gSelTargetCh->GetIndex() + 1);
        CUIMsgWinReqConfirm request;
        request.mText = text;
        request.mExtraScript = &CopyMixCloserScript();
        request.mOnOK = &CopyMainMixToAuxSends;
        return request.Open(command ? command->GetOwnerPane() : nullptr);
    }
    case kTargetChMtx: return OpenCopyMtxMixPopup(command);
    default: return false;
    }
}

// Returns 0 if nothing could be attempted and 1 once the loop has run, even if some channels were
// refused.
int CopyMainMixToAuxSends(intptr_t /*argument*/, CHMIFKeyCmdr* command)
{
    // The box closes before the checks, so it disappears even when the copy is then not carried
    // out.
    if (command) command->CloseWindow();
    // The selection and the scene are checked anew because either may have changed while the
    // question was open.
    if (!gSelTargetCh || gSelTargetCh->GetKind() != kTargetChAux || !gCurSceneRW) return 0;
    const int aux = gSelTargetCh->GetPairIndex();
    const bool linked = gSelTargetCh->IsStereoLinked();
    bool refused = false;
    for (int i = 0; i < kInputChannelCount; ++i) {
        const CTargetCh ch(kTargetChCh, i);
        // Indexes count from 0, so an odd one is the right side of a pair. With channels 0 and 1
        // linked, 0 is copied and 1 skipped; unlinked, both are copied.
        if ((i & 1) && ch.IsStereoLinked()) continue;  // the left channel carries the pair
        CUICtrlLockTargetCh lock(&ch, kFaderLockInput, 255);
        // A locked channel is passed over and noted, and the loop carries on with the rest.
        if (lock.IsLocked()) {
            refused = true;
            continue;
        }
        // The fader value goes into the send unchanged, with no conversion between the two
        // parameters.
        const int level = gCurSceneRW->Get(ch.GetPrmId(i, kChPrmFader, 0));
        gCurSceneRW->SetChecked(ch.GetPrmId(i, kChPrmAuxSendLevel, aux), level, kPrmWriteEdit);
        if (linked)
            gCurSceneRW->SetChecked(ch.GetPrmId(i, kChPrmAuxSendPan, aux),
                                    gCurSceneRW->Get(ch.GetPrmId(i, kChPrmPan, 0)), kPrmWriteEdit);
    }
    // The refusal is shown after the loop, so many locked channels still give one message. This
    // lock has no target channel and serves to show it.
    if (refused) {
        CUICtrlLockTargetCh lock(nullptr, kFaderLockInput, 255);
        lock.ShowLocked();
    }
    return 1;
}

// ---- the box's closer

CChDIspPaneWinCloseCMM::CChDIspPaneWinCloseCMM(CDataStream& stream, CHMIPane* parent)
    : CHMIPane(stream, parent), CTargetChListener(gSelTargetCh)
{
}

void CChDIspPaneWinCloseCMM::OnTargetChChanged()
{
    const CTargetChServer* server = GetServer();
    // Moving from one AUX to another keeps the window open; any other kind, or no server, asks it
    // to close.
    if (server && server->GetKind() == kTargetChAux) return;
    if (CHMIWindow* window = GetRootWindow()) window->RequestClose();
}

// ---- sends frame

CChDispPaneSendsFrm::CChDispPaneSendsFrm(CDataStream& stream, CHMIPane* parent) : CHMIPaneRect(stream, parent)
{
    // The title is read after the base class has taken position and size, the order in which
    // WriteScript puts them. Only the pointer is kept, so the text must outlive the pane.
    mTitle = HMIReadRef<const char>(stream);
}

void CChDispPaneSendsFrm::DrawSelf(CHMIGraphPort& port)
{
    // The side lines start below the title band and stop above the bottom band, so the four fills
    // meet without overlapping. In a frame 187 high the sides run from 16 to 185 and the bottom
    // band from 185 to 187. The interior is not painted here; derived frames that need it cleared
    // do so first.
    constexpr int kBand = 16, kLine = 2;
    const CHMIRect r = GetLocalRect();
    port.SetForeColor(0);
    port.SetBackColor(63);
    port.FillRect(r.left, r.top, r.right, r.top + kBand);
    port.FillRect(r.left, r.top + kBand, r.left + kLine, r.bottom - kLine);
    port.FillRect(r.right - kLine, r.top + kBand, r.right, r.bottom - kLine);
    port.FillRect(r.left, r.bottom - kLine, r.right, r.bottom);
    SetLCDTextStyle(port);
    if (!mTitle) return;
    port.MoveTo((r.left + r.right) / 2, r.top + 3);
    port.DrawStringCentered(mTitle);
}
