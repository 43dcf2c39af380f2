// The compressor and limiter library popups that the LIBRARY keys of the
// COMPRESSOR and COMPRESSOR / LIMITER popups open.
#pragma once

class CHMIScript;

// stand-in: the compressor and limiter library lists (recall, store, names
// and protection of their entries) belong to the library screens; until
// they exist these popups show their title, an empty frame and CLOSE.
const CHMIScript& CompLibraryPopupScript();
const CHMIScript& LimiterLibraryPopupScript();
