// The application's side of the panel: the keys of the panel and of the
// computer keyboard go through the host key map, the ONLINE key's click asks
// the online manager, and the ONLINE key's lamp follows the online state.
// Everything else the panel does in its own layer (console/panel).  Main
// thread only.
#pragma once

class CPanelGlue;

// What the panel's panes hand up (CPanelGlue), for the start-up to install
// into gPanelGlue; it only forwards, so it holds no state.
CPanelGlue& HostPanelGlue();
// The ONLINE key's lamp follows the online state from Create (when there is
// an online manager) to Destroy.
void CreateOnlineKeyLamp();
void DestroyOnlineKeyLamp();
