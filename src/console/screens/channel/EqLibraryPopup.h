// The "EQ LIBRARY" popup that the EQ popup's LIBRARY key opens.
#pragma once

class CHMIScript;

// stand-in: the EQ library popup (recall, store, names and protection of the
// channel EQ library entries) replaces this; until then it shows its title,
// an empty frame and CLOSE.
const CHMIScript& EqLibraryPopupScript();
