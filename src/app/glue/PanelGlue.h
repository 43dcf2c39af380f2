// The host's side of the panel and of the emulated LCD's mouse: what the
// panel's panes hand to the console software (through CPanelGlue, which the
// start-up installs) and what the console software asks of the panel.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/widgets/ui/LEDBlinkServer.h"

class CPanelGlue;
class CPanelLedSink;
class CUIPanelReplica;
class CPanelReplicaView;

// The emulated LCD's mouse becomes the HMI layer's current mouse (the first
// step of the console's start-up).
void MakeLCDMouseCurrent();
// The LCD mouse's position becomes (x, y) of the LCD, and it updates.
void LcdMouseAt(int x, int y);
// LcdMouseAt, then button 0 goes down (up).
void LcdMousePress(int x, int y);
void LcdMouseRelease(int x, int y);

// The panel's panes exist: the bus lamps are to be computed again and the
// panel layer shows its first layer.
void PanelCreated();
// To the panel fader table; position 195 is passed as 194.
void PanelFaderMoved(int strip, int position);
// While there is an encoder handler: a turn of encoder 6 by delta / 120.
constexpr int kWheelEncoder = 6;
void PanelWheel(int delta);
// The strip command (the fader of strip `value` goes home).
void PanelPostStripCommand(int value);
// Every strip's SEL, SOLO and MUTE lamp is refreshed.
void RefreshAllPanelStrips();
// The current strip handler has a channel on strip `index`.
bool IsPanelStripAssigned(int index);
// The number shown on strip `index`: the channel's number (from 1) for CH,
// AUX, DCA and MTX, "C" for MAIN C, empty for MAIN, MUTE and no channel.
void GetPanelStripNumberText(int index, char* buffer, size_t size);
// The title of strip group `index` from the current fader handler (two lines
// split by a carriage return); empty without one.
void GetPanelGroupTitle(int index, char* buffer, size_t size);
// The panel's encoder lamps are always updated.
inline bool HostSuppressesEncoderLeds() { return false; }
// The host's blink phase (the replica's LED blink server).
inline uint8_t GetHostBlinkPhase() { return GetBlinkPhase(); }

// The ONLINE key's lamp shows the online state (1 lit, 0 and 2 dark, else
// blinking).
void ShowOnlineKeyState();

// The host's side of the panel's seams; they only forward, so they hold no
// state.  Start-up installs them: the panel's panes reach the functions above
// (and the key glue) through gPanelGlue, the console's lamps and the panel
// layer reach the replica through gPanelLedSink, gUIPanelReplica and
// gPanelReplicaView.
CPanelGlue& HostPanelGlue();
CPanelLedSink& HostPanelLeds();
CUIPanelReplica& HostPanelReplica();
CPanelReplicaView& HostPanelReplicaView();
// The ONLINE key's lamp follows the online state from Create (when there is
// an online manager) to Destroy.
void CreateOnlineKeyLamp();
void DestroyOnlineKeyLamp();
