// The pictures of the LAYER VIEW strips' buttons, drawn by code on first
// use: two 20 x 11 faces each (off above, on below) with a small caption.
#pragma once

#include "console/graph/HMIGraphPort.h"

enum MeterLVImage : int {
    kMeterLVImgSolo,     // 20 x 22
    kMeterLVImgMute,     // 20 x 22
    kMeterLVImgPhase,    // 20 x 22
    kMeterLVImgPhantom,  // 20 x 22: +48V
    kMeterLVImgPad,      // 20 x 22
    kMeterLVImageCount
};

// Null for a number outside the list.
const CHMIBitmap* GetMeterLVImage(int which);
