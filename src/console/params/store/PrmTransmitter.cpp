#include "console/params/store/PrmTransmitter.h"

CPrmTransmitter* gPrmTransmitter = nullptr;
