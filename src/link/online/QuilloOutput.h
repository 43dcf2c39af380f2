// The personal-mixer side's way to the units: its stores and lists send
// through this transmitter, and the virtual unit hears of the offline state.
#pragma once

// Installs the transmitter and the online-state listener (after the online
// manager exists); Remove undoes it.
void InstallQuilloOutput();
void RemoveQuilloOutput();
