// The compressor and limiter library popups that the LIBRARY keys of the
// COMPRESSOR and COMPRESSOR / LIMITER popups open.
#pragma once

class CHMIScript;

// stand-in: the COMP and LIMITER library popups (recall, store, names and
// protection of their entries) replace these; until then they show their
// title, an empty frame and CLOSE.
const CHMIScript& CompLibraryPopupScript();
const CHMIScript& LimiterLibraryPopupScript();
