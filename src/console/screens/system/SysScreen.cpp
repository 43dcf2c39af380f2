/*
 * Builds the scripts of the SYSTEM screen, PANEL BLACKOUT, LCR SETUP and the centre-bus message,
 * and holds the actions their keys and buttons run. Each script is a function-local static, built
 * on the first call and handed out by reference afterwards. Blackout, mute and brightness controls
 * are bound straight to system parameters, while the sampling frequency and MAIN C are written
 * only after a confirm box, which carries the chosen value in its user data. The lock, the cursor
 * memo and the LCR aux live at file level because the scripts keep their addresses.
 */
#include "console/screens/system/SysScreen.h"

#include <cstdio>
#include <memory>

#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/target/TargetCh.h"
#include "console/kit/groups/GrpAsgn.h"
#include "console/screens/system/SysDelayUnit.h"
#include "console/screens/system/SysIconBtn.h"
#include "console/screens/system/SysVersionInfo.h"
#include "console/screens/system/UIConsoleLock.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneFrame.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/values/LCDPaneValueBox.h"

namespace {

// Initialised at compile time, so the address that the scripts and SystemSettingsLock() hand out
// refers to a ready object whatever the start-up order.
constinit CUICtrlLockShared sSystemSettingsLock(SUICtrlGlobals::kLockFunction0);
// The SYSTEM script keeps this object's address, so a reset must assign to it in place, as
// CreateSystemScreen does.
CHMICrsMemo gSystemMemo;
std::unique_ptr<CUIScrKeyHandler> gSystemKey;
// The LCR SETUP radios edit this variable directly, not a parameter; nothing reaches the system
// settings until the question is confirmed.
int8_t gLcrSetupAux = -1;

constexpr int kFrameFill = 32, kTitleFill = 63;
constexpr int kAuxCount = 8;
// The blackout's exclude switches by element: layer, MUTE, SOLO and SEL buttons.
enum : int { kBlackoutLayer = 0, kBlackoutMute = 1, kBlackoutSolo = 2, kBlackoutSel = 3 };

// The element picks one switch of a parameter that has several, such as the blackout parts; single
// parameters use element 0.
SHMICtrlFields SysCtrl(int prm, int element = 0) { return HMICtrl<CUICtrlPrmSys>(SysPrmId(prm, 0, element)); }

// Frames of the screen: the settings frame, the identity box, the
// BRIGHTNESS title and the cells of the icon row.
void SysScrDrawScreenBackground(CHMIGraphPort& port, CDataStream& /*stream*/)
{
    // A frame object may be null, and then only its frame is skipped; the fills and the title are
    // still drawn.
    if (gLCDFrameDrawBlueSB) gLCDFrameDrawBlueSB->Draw(port, CHMIRect(14, 15, 707, 277));
    const CHMIRect box(32, 24, 365, 132);
    if (gLCDFrameDrawBlueQS) gLCDFrameDrawBlueQS->Draw(port, box);
    port.SetForeColor(kFrameFill);
    // Leaves a border of 3 on all sides for the frame: x runs from 35 to 362 inside 32..365, y
    // from 27 to 129 inside 24..132.
    port.PaintRect(CHMIRect(box.left + 3, box.top + 3, box.left + 330, box.top + 105));

    const CHMIRect title(436, 64, 676, 85);
    port.SetForeColor(kTitleFill);
    port.PaintRect(title);
    SetLCDTextStyle(port);
    // The text is centred on the pen, so the pen goes to the middle of the bar: 436 + 119 = 555 in
    // a bar from 436 to 676.
    port.MoveTo(title.left + 119, title.top + 5);
    port.DrawStringCentered("BRIGHTNESS");

    // The cells are 78 wide and share their edges: cell 0 spans 8..86 and cell 7 spans 554..632.
    // The icon row in SystemScreenScript uses the same origin (8, 290) and the same step, so
    // change both together.
    for (int k = 0; k < 8; ++k)
        if (gLCDFrameDrawBlueQB) gLCDFrameDrawBlueQB->Draw(port, CHMIRect(8 + 78 * k, 290, 86 + 78 * k, 367));
}

bool OpenScriptOver(const CHMIScript& script, int ownerId)
{
    // The owner is null when there is no window group yet; the answer tells only whether a window
    // was opened.
    CHMIWindow* owner = GetLCDWindowGroup() ? GetLCDWindowGroup()->FindWindow(ownerId) : nullptr;
    return OpenWindowScriptWithArg(&script, owner) != nullptr;
}

}  // namespace

const CHMICtrlLock& SystemSettingsLock() { return sSystemSettingsLock; }

// ---- sampling frequency

void OnSamplingFreqChosen(CHMIControl* /*control*/, int position)
{
    // The radio's control is a CUICtrlPrmSysDummy, so choosing a button has not written anything
    // yet. The position travels in mUserData and comes back as the value of
    // OnSamplingFreqConfirmed: the 44.1 kHz radio gives 1, which SET then stores.
    CUIMsgConfirmCreator question("set the sampling frequency", nullptr, false);
    CUIMsgWinReqConfirm request;
    request.mText = question.Create();
    request.mBtnLabel = "SET";
    request.mUserData = position;
    request.mOnOK = &OnSamplingFreqConfirmed;
    request.Open(nullptr);
}

int OnSamplingFreqConfirmed(intptr_t value, CHMIFKeyCmdr* command)
{
    // Closing comes first and decides: if the box stays open, the frequency keeps its old value.
    if (!MsgBoxCloseWindow(0, command)) return 0;
    gLocalSysPrmRW->Set(SysPrmId(kSysPrmSamplingRate), static_cast<int>(value));
    return 1;
}

bool LockConsoleKey(int32_t /*user*/, CHMIFKeyCmdr* /*command*/) { return LockConsole(); }

// Takes no arguments so that it fits SysPaneAction and can be given to the key handler behind the
// PANEL dial.
bool OpenPanelBlackout() { return OpenScriptOver(PanelBlackoutScript(), kWinIdScreen); }

// ---- scripts

const CHMIScript& SystemScreenScript()
{
    static const CHMIScript script = [] {
        // The nested lambdas copy this pointer, not the lock, so each control obeys the one shared
        // object.
        const CHMICtrlLock* lock = &sSystemSettingsLock;
        CHMIScriptBuilder b;
        b.Add<CLCDScreen>("SYSTEM", HMINativeDrawScript<&SysScrDrawScreenBackground>());
        b.Add<ScreenKey>(kKeySystem).Add<WindowLED>(kSystemLed).Add<CrsMemo>(&gSystemMemo);
        b.Children([lock](CHMIScriptBuilder& s) {
            s.Add<CHMIPane>(HMIPt(16, 17)).Children([lock](CHMIScriptBuilder& f) {
                f.Add<CHMIPane>(HMIPt(16, 7)).Children([](CHMIScriptBuilder& e) {
                    // The emblem has no action, so Push answers false; its control is a filler
                    // with no variable behind it.
                    e.Add<CLCDPaneSystemIconBtn>(HMIPt(10, 9), HMICtrlCharInline(nullptr, 0, 1), 0, nullptr);
                    e.Add<CLCDPaneVersionInfo>(HMIPt(120, 9), HMISz(204, 84));
                });
                f.Add<CLCDPaneSelBtnBox>(HMIPt(19, 119), HMISz(181, 65), "SAMPLING FREQ")
                    .Children([lock](CHMIScriptBuilder& r) {
                        // One radio with its lock and callback. The CtrlLock and CtrlCallback
                        // entries follow the control they belong to, so they must be added again
                        // after each radio.
                        const auto radio = [&](int y, const char* caption, int value) {
                            // Both radios show the stored sampling rate, but the dummy control's
                            // PutValue is empty, so only the callback learns of a new choice.
                            r.Add<CLCDCrsRadioBlue>(HMIPt(5, y),
                                                    HMICtrl<CUICtrlPrmSysDummy>(SysPrmId(kSysPrmSamplingRate)),
                                                    caption, value);
                            r.Add<CtrlLock>(lock).Add<CtrlCallback>(&OnSamplingFreqChosen);
                        };
                        // The last argument is the very value written to kSysPrmSamplingRate, so 0
                        // and 1 must stay with their captions.
                        radio(24, "48 kHz", 0);
                        radio(44, "44.1 kHz", 1);
                    });
                f.Add<CLCDPaneSelBtnBox>(HMIPt(19, 188), HMISz(181, 65), "CH-MUTE OPTION")
                    .Children([lock](CHMIScriptBuilder& r) {
                        r.Add<CLCDCrsSelBtnBlue>(HMIPt(5, 24), SysCtrl(kSysPrmChMuteSends), "Mutes AUX/MTX SENDS");
                        r.Add<CtrlLock>(lock);
                        r.Add<CLCDCrsSelBtnBlue>(HMIPt(5, 44), SysCtrl(kSysPrmChMuteDirectOut), "Mutes DIRECT OUTS");
                        r.Add<CtrlLock>(lock);
                    });
                f.Add<CLCDPaneSelBtnBox>(HMIPt(204, 119), HMISz(141, 134), "DELAY UNIT")
                    .Children([lock](CHMIScriptBuilder& r) { AddDelayUnitControls(r, lock); });
                f.Add<CLCDPaneSelBtnBox>(HMIPt(404, 188), HMISz(239, 65), "MAIN OPTION")
                    .Children([lock](CHMIScriptBuilder& r) {
                        r.Add<CLCDCrsSelBtnBlue>(HMIPt(5, 24), SysCtrl(kSysPrmCentreSendLock),
                                                 "Mutually Exclusive LR/C Assign");
                        r.Add<CtrlLock>(lock);
                    });
                f.Add<CHMIPane>(HMIPt(420, 47)).Children([](CHMIScriptBuilder& t) {
                    t.Add<CLCDPaneFrameVBoxDSH>(HMIPt(0, 26), HMISz(120, 42));
                    // The box and the dial below are bound to the same parameter: the dial changes
                    // it and the box shows it. No CtrlLock follows, so brightness stays adjustable
                    // when the other settings are locked.
                    t.Add<CLCDPaneValueBoxDSH>(HMIPt(35, 32), SysCtrl(kSysPrmLedIntensity), "PANEL", nullptr);
                    t.Add<CLCDCrsDialSP>(HMIPt(5, 32), SysCtrl(kSysPrmLedIntensity));
                    t.Add<CursorFrameMarginPreset>(4);
                    // Must stay between the two dials: the handler watches the cursor built just
                    // before it, so after the DISPLAY dial it would answer to that one instead.
                    t.Add<CLCDPaneKeyHandler>(HMIPt(0, 0), kSystemBlackoutKey, &OpenPanelBlackout);
                    t.Add<CLCDPaneFrameVBoxDSH>(HMIPt(119, 26), HMISz(120, 42));
                    t.Add<CLCDPaneValueBoxDSH>(HMIPt(154, 32), SysCtrl(kSysPrmLcdIntensity), "DISPLAY", nullptr);
                    t.Add<CLCDCrsDialSP>(HMIPt(124, 32), SysCtrl(kSysPrmLcdIntensity));
                    t.Add<CursorFrameMarginPreset>(4);
                });
            });
            s.Add<CHMIPane>(HMIPt(8, 290)).Children([](CHMIScriptBuilder& r) {
                // A click on an icon posts the matching F-key, so both take the same path. For k =
                // 7 the icon is number 9 at x = 553 in the row, and its action posts key 7, which
                // is the LOCK CONSOLE command added below.
                for (int k = 0; k < 8; ++k)
                    r.Add<CLCDPaneSystemIconBtn>(HMIPt(7 + 78 * k, 6), HMICtrlCharInline(nullptr, 0, 1), k + 2,
                                                 PostSystemKeyAction(k));
            });
            s.Add<CLCDFKeyCmdr>(7, "LOCK\rCONSOLE", &LockConsoleKey, 0);
        });
        return b.Build();
    }();
    return script;
}

const CHMIScript& PanelBlackoutScript()
{
    static const CHMIScript script = [] {
        const CHMICtrlLock* lock = &sSystemSettingsLock;
        CHMIScriptBuilder b;
        b.Add<CLCDWindowPopupX>(HMIPt(-1, -1), HMISz(-1, 184), "PANEL BLACKOUT", nullptr)
            .Children([lock](CHMIScriptBuilder& w) {
                w.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([lock](CHMIScriptBuilder& f) {
                    f.Add<CLCDPaneSelBtnBox>(HMIPt(270, 15), HMISz(161, 105), "EXCLUDE OPTION")
                        .Children([lock](CHMIScriptBuilder& r) {
                            // One exclude switch: the element selects the part within
                            // kSysPrmLedBlackoutParts, and the lock follows the button it guards.
                            const auto button = [&](int y, int element, const char* caption) {
                                r.Add<CLCDCrsSelBtnBlue>(HMIPt(5, y), SysCtrl(kSysPrmLedBlackoutParts, element), caption);
                                r.Add<CtrlLock>(lock);
                            };
                            // The order on screen differs from the element numbers: the rows from
                            // top to bottom are elements 0, 3, 2 and 1. Keep each caption with its
                            // constant when moving rows.
                            button(24, kBlackoutLayer, "Layer buttons");
                            button(44, kBlackoutSel, "[SEL] buttons");
                            button(64, kBlackoutSolo, "[SOLO] buttons");
                            button(84, kBlackoutMute, "[MUTE] buttons");
                        });
                });
                // ENABLE switches a parameter and so obeys the lock; CLOSE has none, so the popup
                // can still be left when settings are locked.
                w.Add<CLCDFKeyCmdrCtrl>(0, SysCtrl(kSysPrmLedBlackoutEnable), "ENABLE").Add<CtrlLock>(lock);
                w.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
            });
        return b.Build();
    }();
    return script;
}

// ---- LCR SETUP

int8_t& LcrSetupAux() { return gLcrSetupAux; }

CLCDWinPopupCenterBus::CLCDWinPopupCenterBus(CDataStream& stream, CHMIPane* parent)
    : CLCDWindowPopup(stream, parent), CUICenterBusListener(true)
{
    // Reloaded each time the popup is built, so a choice left by a cancelled visit is dropped. A
    // stored value outside 0..7, such as 8, becomes -1, and then no radio value matches.
    const int aux = gLocalSysPrmRW->Get(SysPrmId(kSysPrmCentreAux));
    gLcrSetupAux = static_cast<int8_t>(aux >= 0 && aux < kAuxCount ? aux : -1);
}

void CLCDCrsRadioAuxSelNameBox::ReadRest(CDataStream& stream)
{
    // The base reads its fields first; clearing the flag afterwards makes sure that nothing it set
    // there remains.
    CLCDCrsRadioChNameBox::ReadRest(stream);
    mUseListener = false;
}

bool LcrSetupOK(int32_t /*user*/, CHMIFKeyCmdr* command)
{
    // With no aux chosen there is nothing to ask, so the key answers false and opens no question.
    const int aux = gLcrSetupAux;
    if (aux < 0 || aux >= kAuxCount) return false;
    char discarded[48], verb[32];
    // Auxes count from 0 inside and from 1 on screen: aux 2 gives "All AUX3 settings will be
    // discarded." and "change AUX3 to MAIN C". The range check above keeps the number to one
    // digit, so both texts fit their buffers.
    std::snprintf(discarded, sizeof discarded, "All AUX%d settings will be discarded.", aux + 1);
    std::snprintf(verb, sizeof verb, "change AUX%d to MAIN C", aux + 1);
    CUIMsgConfirmCreator question(verb, nullptr, false);
    CUIMsgWinReqConfirm request;
    request.mText = discarded;
    request.mText2 = question.Create();
    request.mBtnLabel = "CHANGE";
    request.mUserData = aux;
    request.mOnOK = &LcrSetupConfirmed;
    // Opened from the window of the OK key, which makes LCR SETUP the opener that
    // LcrSetupConfirmed looks up.
    return request.Open(FKeyCmdrWindow(command));
}

int LcrSetupConfirmed(intptr_t aux, CHMIFKeyCmdr* command)
{
    // Must be found before the question closes, because LCR SETUP is reached through the
    // question's own window.
    CHMIWindow* setup = HMIOpenerWindow(FKeyCmdrWindow(command));
    if (!MsgBoxCloseWindow(0, command)) return 0;
    if (setup) setup->RequestClose();
    // The aux is stored before MAIN C is switched on, so whoever reacts to the switch already
    // finds the right aux. If the question did not close, neither is written.
    gLocalSysPrmRW->Set(SysPrmId(kSysPrmCentreAux), static_cast<int>(aux));
    gLocalSysPrmRW->Set(SysPrmId(kSysPrmMainC), 1);
    return 1;
}

const CHMIScript& LcrSetupScript()
{
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDWinPopupCenterBus>(HMIPt(-1, -1), HMISz(-1, 264), "LCR SETUP", nullptr)
            .Add<WindowInFront>()  // Console > LCR SETUP opens it over any popup
            .Children([](CHMIScriptBuilder& w) {
                w.Add<CLCDPaneFrameBlueB>(HMIPt(0, 0), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                    f.Add<CLCDPaneSelBtnBox>(HMIPt(40, 10), HMISz(640, 200), "Select AUX to be used for MAIN C");
                    f.Add<SelBtnBoxLabelPos>(192, 5);
                    f.Children([](CHMIScriptBuilder& r) {
                        // Each radio stands for value i of gLcrSetupAux and is labelled with the
                        // name of aux channel i. The rows are 20 apart: aux 0 sits at y = 32, aux
                        // 7 at y = 172.
                        for (int i = 0; i < kAuxCount; ++i) {
                            r.Add<CLCDCrsRadioAuxSelNameBox>(HMIPt(145, 32 + 20 * i),
                                                             HMICtrlCharInline(&gLcrSetupAux, 0, kAuxCount - 1),
                                                             nullptr, i, kTargetChAux, i);
                        }
                    });
                });
                w.Add<CLCDFKeyCmdr>(6, "CANCEL", &FKeyCloseWindow, 0);
                w.Add<CLCDFKeyCmdr>(7, "OK", &LcrSetupOK, 0);
            });
        return b.Build();
    }();
    return script;
}

const CHMIScript& CenterBusMsgScript()
{
    // A single pane without children; its window class does the work of closing when the setting
    // changes.
    static const CHMIScript script =
        CHMIScriptBuilder().Add<CLCDWinPopupCenterBusMsg>(HMIPt(-1, -1), HMISz(-1, 184), nullptr, nullptr).Build();
    return script;
}

// ---- the key

void CreateSystemScreen()
{
    // A second call keeps the existing key handler but still clears the remembered cursor. Passing
    // the script here also builds it now, not at the first key press.
    if (!gSystemKey) gSystemKey = std::make_unique<CUIScrKeyHandler>(kKeySystem, &SystemScreenScript());
    gSystemMemo = CHMICrsMemo();
}

// Only the key handler goes; the script and the memo stay, so CreateSystemScreen may be called
// again.
void DestroySystemScreen() { gSystemKey.reset(); }
