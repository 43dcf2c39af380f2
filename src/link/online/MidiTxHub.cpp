#include "link/online/MidiTxHub.h"

CMidiTxHub* gMidiTxHub = nullptr;
