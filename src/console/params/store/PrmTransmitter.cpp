/*
 * Defines the single transmitter slot, constant-initialised before dynamic initialisers run.
 */
#include "console/params/store/PrmTransmitter.h"

constinit Hook<CPrmTransmitter*> gPrmTransmitter;
