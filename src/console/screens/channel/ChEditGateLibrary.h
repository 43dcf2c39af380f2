// The "GATE/EXP LIBRARY" popup that the gate popup's LIBRARY key opens.
#pragma once

class CHMIScript;

// stand-in: the GATE/EXP library popup (recall, store, names and protection
// of the gate library entries) replaces this; until then it shows its title,
// an empty frame and CLOSE.
const CHMIScript& GateLibraryPopupScript();
