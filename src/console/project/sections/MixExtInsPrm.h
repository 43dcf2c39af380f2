// The external insert record "UNIT" of a mixer scene, an element of the
// scene's list "XINS": where one of the four external inserts (block 15)
// sits, its levels, the output port it sends to and the input it returns
// from.
#pragma once

#include <cstdint>

#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/sections/MixRecBinding.h"
#include "console/project/sections/PatchPoint.h"

struct SMixExtInsBody {
    uint8_t mOn = 0;                          // prm 2
    SInsertPoint mPoint{kInsertNone, 0};      // prm 3
    uint8_t mReserved = 0;
    int16_t mLevel1 = 0;                      // prm 4
    int16_t mLevel2 = 0;                      // prm 5
    SPatchPoint mReturn{kPatchNone, 0, 0, 0};  // prm 0, an input source
    SPatchPoint mSend{kPatchNone, 0, 0, 0};    // prm 1, an output port
    void Swap()
    {
        SwapField(mLevel1);
        SwapField(mLevel2);
    }
};
static_assert(sizeof(SMixExtInsBody) == 16);

class CDLPJMixExtInsPrm : public CDLPJFixedPrm<SMixExtInsBody> {
public:
    explicit CDLPJMixExtInsPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "UNIT") {}
};

// One insert (an 8-byte record of block 15), re-bound by its owner.  A
// return or send that the insert's parameter cannot hold leaves it as it
// was.
class CDLPJConvMixExtInsPrm : public CDLPJMixExtInsPrm {
public:
    CDLPJConvMixExtInsPrm(CDLPJPrm* parent, uint8_t* insert);
    void Rebind(uint8_t* insert) { mInsert.Bind(insert); }
    void Import() override;
    void Export() override;

private:
    CMixRecBinding mInsert;
};
