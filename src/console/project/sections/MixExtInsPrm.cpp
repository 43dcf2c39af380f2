/*
 * Moves one external insert between its file body and its parameter record. The switch and the
 * levels are copied as numbers, while the position, return and send are encoded on import and
 * decoded on export.
 */
#include "console/project/sections/MixExtInsPrm.h"

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"

namespace {
enum : int { kLevel1 = 4, kLevel2 = 5 };
}  // namespace

CDLPJConvMixExtInsPrm::CDLPJConvMixExtInsPrm(CDLPJPrm* parent, uint8_t* insert)
    : CDLPJMixExtInsPrm(parent), mInsert(ByPrm<GetExtInsPrmDesc>, LocateExtInsPrm, insert)
{
}

void CDLPJConvMixExtInsPrm::Import()
{
    int value = -1;
    mInsert.Fetch(kExtInsPrmOn, 0, mBody.mOn);
    // The three guarded reads share one variable, so each encoder runs only after its own read
    // succeeded; otherwise it would encode a leftover value from the read before.
    if (mInsert.Read(kExtInsPrmPosition, 0, &value))
        EncodeInsertPoint(mBody.mPoint, value);
    mInsert.Fetch(kLevel2, 0, mBody.mLevel2);
    mInsert.Fetch(kLevel1, 0, mBody.mLevel1);
    if (mInsert.Read(kExtInsPrmReturn, 0, &value))
        EncodeInputSource(mBody.mReturn, value);
    if (mInsert.Read(kExtInsPrmSend, 0, &value))
        EncodeOutputPort(mBody.mSend, value);
}

void CDLPJConvMixExtInsPrm::Export()
{
    mInsert.StoreLimited(kExtInsPrmOn, 0, mBody.mOn);
    mInsert.StoreInRange(kExtInsPrmPosition, 0, DecodeInsertPoint(mBody.mPoint));
    mInsert.StoreLimited(kLevel2, 0, mBody.mLevel2);
    mInsert.StoreLimited(kLevel1, 0, mBody.mLevel1);
    mInsert.StoreInRange(kExtInsPrmReturn, 0, DecodeInputSource(mBody.mReturn));
    mInsert.StoreInRange(kExtInsPrmSend, 0, DecodeOutputPort(mBody.mSend));
}
