// The personal-mixer side's way to the units: its stores and lists send
// through this transmitter, and the virtual unit hears of the offline state.
#pragma once

class CQuilloTransmitter;

// The transmitter; start-up installs it in gQuilloTransmitter.
CQuilloTransmitter& QuilloOutput();
// The virtual unit's online-state listener (after the online manager
// exists); Destroy removes it.
void CreateQuilloOnlineListener();
void DestroyQuilloOnlineListener();
