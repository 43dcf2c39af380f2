// SYSTEM: the console's identity and versions and its console-wide
// settings: sampling frequency (asked first), what a channel's mute also
// mutes, the delay unit, the LR/C assignment rule and the panel and display
// brightness; from it the PANEL BLACKOUT popup (Shift+ENTER on the PANEL
// dial) and the console lock (F8).  Every setting but the brightness obeys
// the user's system-settings switch.  Key 264 opens and closes the screen.
// Also here: the LCR SETUP popup, which turns an aux into MAIN C, and the
// centre-bus message popup; nothing opens them yet.  Main thread only.
#pragma once

#include <cstdint>

#include "console/hmi/script/HMIScript.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/kit/ScreenKeyCodes.h"
#include "console/params/target/CenterBus.h"
#include "console/kit/panes/ChNameBoxes.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/ui/UICtrlPrm.h"

class CHMIControl;
class CHMIFKeyCmdr;
class CHMICtrlLock;

inline constexpr int kSystemLed = 8;
// Shift+ENTER: opens PANEL BLACKOUT from the PANEL dial.
inline constexpr int kSystemBlackoutKey = kHMIKeyEnter | kHMIKeyShiftMask;

// The system-settings switch (function switch 0 of the shared user locks).
const CHMICtrlLock& SystemSettingsLock();

// A system-parameter control that never writes: a different value only
// reaches its callback.
class CUICtrlPrmSysDummy : public CUICtrlPrmSys {
public:
    using CUICtrlPrmSys::CUICtrlPrmSys;
    void PutValue(int /*value*/) override {}
};

// The sampling-frequency radios' callback: asks "Are you sure you want to
// set the sampling frequency?" (SET) for the value asked for.
void OnSamplingFreqChosen(CHMIControl* control, int position);
// SET: the question closes, then the frequency is written; 0 when the
// question did not close.
int OnSamplingFreqConfirmed(intptr_t value, CHMIFKeyCmdr* command);
// F8: the console lock (after the current user's password when there is one).
bool LockConsoleKey(int32_t user, CHMIFKeyCmdr* command);
// Opens PANEL BLACKOUT over the SYSTEM screen; true when it opened.
bool OpenPanelBlackout();

const CHMIScript& SystemScreenScript();
const CHMIScript& PanelBlackoutScript();

// ---- LCR SETUP and the centre-bus message

// A popup that closes itself when the centre-bus setting changes.
class CLCDWinPopupCenterBus : public CLCDWindowPopup, public CUICenterBusListener {
public:
    // Loads the aux used as MAIN C into the radios' variable.
    CLCDWinPopupCenterBus(CDataStream& stream, CHMIPane* parent);
    void OnCenterBusChanged() override { RequestClose(); }
};

// A message box that closes itself when the centre-bus setting changes.
class CLCDWinPopupCenterBusMsg : public CLCDWindowPopupMsg, public CUICenterBusListener {
public:
    CLCDWinPopupCenterBusMsg(CDataStream& stream, CHMIPane* parent)
        : CLCDWindowPopupMsg(stream, parent), CUICenterBusListener(true)
    {
    }
    void OnCenterBusChanged() override { RequestClose(); }
};

// A radio button naming an aux by its channel address, not by a listener.
class CLCDCrsRadioAuxSelNameBox : public CLCDCrsRadioChNameBox {
public:
    using CLCDCrsRadioChNameBox::CLCDCrsRadioChNameBox;
    void ReadRest(CDataStream& stream) override;
};

// The aux (0..7) the LCR SETUP radios hold; -1 for none.
int8_t& LcrSetupAux();
// OK: "All AUX<n> settings will be discarded." and the CHANGE question.
bool LcrSetupOK(int32_t user, CHMIFKeyCmdr* command);
// CHANGE: closes the question and LCR SETUP, then AUX n becomes MAIN C.
int LcrSetupConfirmed(intptr_t aux, CHMIFKeyCmdr* command);

const CHMIScript& LcrSetupScript();
const CHMIScript& CenterBusMsgScript();

// The SYSTEM key; made with the home screens' keys.
void CreateSystemScreen();
void DestroySystemScreen();
