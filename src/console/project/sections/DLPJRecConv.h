// Small helpers of the conversion records: a body of single bytes with their
// defaults, and a conversion bound to a record of the parameter memory.
#pragma once

#include <cstdint>

#include "console/project/format/DLPJPrm.h"
#include "console/project/sections/MixRecBinding.h"

template <uint8_t... Defaults>
struct SDLPJBytes {
    uint8_t mBytes[sizeof...(Defaults)] = {Defaults...};
    void Swap() {}
};

// Data conversion over a record binding; the binding is shared with the
// record's siblings, so rebinding it re-points them all.
template <class Data>
class CDLPJRecConv : public Data {
public:
    template <class... Args>
    CDLPJRecConv(CDLPJPrm* parent, const CMixRecBinding* rec, Args... args) : Data(parent, args...), mRec(rec)
    {
    }

protected:
    const CMixRecBinding* mRec;
};
