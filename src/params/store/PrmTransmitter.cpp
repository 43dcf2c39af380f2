/*
 * Defines the global transmitter pointer, which starts out null.
 */
#include "params/store/PrmTransmitter.h"

CPrmTransmitter* gPrmTransmitter = nullptr;
