/*
 * Moves the two memory recorder channels and the tempo between parameter records and file bodies:
 * Import fills mBody from the bound record and Export puts it back. Both channel elements work
 * through the one binding their list owns, told apart by channel index.
 */
#include "console/project/sections/MixRecPrm.h"

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"

namespace {
enum : int { kMemRecSource = 0, kTempoOn = 1 };
}  // namespace

void CDLPJConvMixMemRecChPrm::Import()
{
    int source = -1;
    // When Read fails, the body keeps the source it already had.
    if (mRecorder->Read(kMemRecSource, mChannel, &source))
        EncodeBusSource(mBody.mSource, source);
    mRecorder->Fetch(kMemRecPrmLevel, mChannel, mBody.mLevel);
}

void CDLPJConvMixMemRecChPrm::Export()
{
    mRecorder->StoreInRange(kMemRecSource, mChannel, DecodeBusSource(mBody.mSource));
    mRecorder->StoreLimited(kMemRecPrmLevel, mChannel, mBody.mLevel);
}

// The channels hold the address of mRecorder, so they work only while this object stays in place.
CDLPJConvMixMemRecPrm::CDLPJConvMixMemRecPrm(CDLPJPrm* parent, uint8_t* recorder)
    : CDLPJMixMemRecPrm(parent), mRecorder(ByPrm<GetMemRecPrmDesc>, LocateMemRecPrm, recorder),
      mLeft(this, &mRecorder, 0), mRight(this, &mRecorder, 1)
{
}

CDLPJPrm* CDLPJConvMixMemRecPrm::GetElement(int index)
{
    switch (index) {
    case 0: return &mLeft;
    case 1: return &mRight;
    default: return nullptr;
    }
}

CDLPJConvMixTempoPrm::CDLPJConvMixTempoPrm(CDLPJPrm* parent, uint8_t* tempo)
    : CDLPJMixTempoPrm(parent), mTempo(ByPrm<GetTempoPrmDesc>, LocateTempoPrm, tempo)
{
}

void CDLPJConvMixTempoPrm::Import()
{
    mTempo.Fetch(kTempoPrmBpm, 0, mBody.mTempo);
    int on = 0;
    if (mTempo.Read(kTempoOn, 0, &on))
        mBody.mOn = on == 1 ? 1 : 0;
}

void CDLPJConvMixTempoPrm::Export()
{
    mTempo.StoreLimited(kTempoPrmBpm, 0, mBody.mTempo);
    mTempo.StoreRaw(kTempoOn, 0, mBody.mOn == 1 ? 1 : 0);
}
