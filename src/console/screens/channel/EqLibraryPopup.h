// The "EQ LIBRARY" popup that the EQ popup's LIBRARY key opens.
#pragma once

class CHMIScript;

// stand-in: the EQ library list (recall, store, names and protection of the
// channel EQ library entries) belongs to the library screens; until they
// exist this popup shows its title, an empty frame and CLOSE.
const CHMIScript& EqLibraryPopupScript();
