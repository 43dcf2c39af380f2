/*
 * Defines the global gMidiTxHub pointer, which starts out null.
 */
#include "link/online/MidiTxHub_standin.h"

CMidiTxHub* gMidiTxHub = nullptr;
