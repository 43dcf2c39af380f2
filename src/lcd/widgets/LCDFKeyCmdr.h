// The LCD F-key command that the framework's popups, message boxes and
// progress window build from their scripts.
//
// stand-in: CLCDFKeyCmdr reads the base command's fields only; missing is its
// drawing (the 78 x 48 key image and the caption lines).
#pragma once

#include "hmi/input/HMIFKey.h"

class CLCDFKeyCmdr : public CHMIFKeyCmdr {
public:
    explicit CLCDFKeyCmdr(CDataStream& stream) : CHMIFKeyCmdr(stream) {}
};
