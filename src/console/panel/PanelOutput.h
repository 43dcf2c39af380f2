// What the console software shows on the panel replica: fader positions,
// key lamps, the strip frame's layout, the sends-on-fader buttons frame and
// redraws of single panes, all by pane and control id.  The panel draws into
// the root pane the main window hands it (SetPanelRoot); each function does
// nothing while there is none.  Main thread only.
#pragma once

#include "host/draw/LGeometry.h"
#include "console/panel/PaneEmuChStripFrame.h"
#include "console/panel/PanePanelChStrip.h"
#include "console/panel/PanePanelSwLED.h"

class LPaneRoot;

// The panes' ids that the panel layout gives and the panel looks for.
constexpr int kPanePanelLCD = 1000;
constexpr int kPanePanelAuxLayerKey = 1002;
constexpr int kPaneButtonsFrame = 1003;
constexpr int kPaneButtonsFrameSOF = 1004;

// The LED table values of strip 0's SEL, SOLO and MUTE keys (strip n's keys
// add n) and of the ONLINE key, as the layout gives them.
constexpr int kPanelLedSel = 100, kPanelLedSolo = 200, kPanelLedMute = 300;
constexpr int kPanelLedOnline = CPanePanelSwOnline::kCtrlId - CPanePanelSwLED::kLedCtrlBase;

// The value controls' ids: the fader of strip n, the key with LED table
// value v, the SEL, SOLO and MUTE keys of strip n (+ n or + v).
constexpr int kPanelCtrlFader = CPanePanelFader::kCtrlIdBase;
constexpr int kPanelCtrlLed = CPanePanelSwLED::kLedCtrlBase;
constexpr int kPanelCtrlSel = kPanelCtrlLed + kPanelLedSel;
constexpr int kPanelCtrlSolo = kPanelCtrlLed + kPanelLedSolo;
constexpr int kPanelCtrlMute = kPanelCtrlLed + kPanelLedMute;

// The root pane of the panel replica from now on (null: none).  The main
// window hands over the root it makes; a CPaneRoot that goes takes itself
// back.
void SetPanelRoot(LPaneRoot* root);
LPaneRoot* GetPanelRoot();

// Control 10000 + strip takes the position.
void SetPanelFader(int strip, int position);
// LED `led` of the LED table: control 11000 + its table value takes the
// state; an LED not in the table does nothing.  While the panel blackout
// darkens its group (the layer keys', or any other LED's) it shows off.
// The select, solo and mute lamps below do the same for their groups.
void SetPanelLED(int led, int state);
// The state last set for an LED (0 to 75; 0 for others), dark or not.
int PanelLedState(int led);
// The table value of an LED (0 to 803), or -1 when it has none.
int PanelLedTableValue(int led);
// Controls 11100 + strip (then pane 4000 + strip is updated), 11200 + strip
// and 11300 + strip.
void SetPanelChSelLED(int strip, int state);
void SetPanelChSoloLED(int strip, int state);
void SetPanelChMuteLED(int strip, int state);
// The strip frame (pane 1001) takes the layout mode.
void SetPanelStripFrameMode(int mode);
// On: buttons frame 1004 in place of 1003; off: the other way round.
void SetPanelSendsOnFader(bool on);
// The same on `root`: a frame that is not there is passed over; when one
// changed, the root draws again (the frames lie on the panel's image).
void ShowPanelSendsOnFader(LPaneRoot& root, bool on);
// Panes 2000-2002, 5000-5024, then 1002.
void UpdatePanelLayerPanes();
// Pane 3000 + strip.
void UpdatePanelStripPane(int strip);
// The ONLINE key's lamp shows the online state (1 lit, 0 and 2 dark, else
// blinking).
void ShowOnlineKeyState();
// The eight user-defined keys and their lamps: key n (0-7) lights LED
// kUserBtnFirstLed + n.
constexpr int kUserButtons = 8;
constexpr int kUserBtnFirstLed = 43;
// A beat lamp of the tempo: user-defined key n (key code 1792 + n, n 0-7)
// lights its lamp; other keys have no lamp.
void ShowUserKeyBeatLamp(int key, bool on);

class CPanelLedSink;
class CUIPanelReplica;
class CPanelReplicaView;
// The console's lamps and the panel layer's swaps through the functions
// above, for the start-up to install.
CPanelLedSink& PanelLedOutput();
CUIPanelReplica& PanelReplicaOutput();
CPanelReplicaView& PanelReplicaViewOutput();
