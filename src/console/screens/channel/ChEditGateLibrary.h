// The "GATE/EXP LIBRARY" popup that the gate popup's LIBRARY key opens.
#pragma once

class CHMIScript;

// stand-in: the gate library list (recall, store, names and protection of
// the gate library entries) belongs to the library screens; until they exist
// this popup shows its title, an empty frame and CLOSE.
const CHMIScript& GateLibraryPopupScript();
