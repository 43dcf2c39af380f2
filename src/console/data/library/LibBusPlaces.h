// Where the bus records (AUX, MAIN, MTX) keep the parameters of the
// output-channel entry form: the bus's own descriptor and the value's place,
// null where the bus lacks the parameter.
#pragma once

#include <cstdint>

#include "console/params/id/PrmDesc.h"

// bus: kLibBusMain, kLibBusAux or kLibBusMtx (others: null).
const SPrmDesc* GetLibBusDesc(int bus, int prm, int element);
uint8_t* LocateLibBusPrm(int bus, uint8_t* record, int prm, int element);
