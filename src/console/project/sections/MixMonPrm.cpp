/*
 * Moves the monitor settings between one monitor record and the four children of "MON ". The
 * converters share the binding mMon, which the outer object owns, so they all work on the same
 * record. Import fills a body from memory before it is written, and Export stores a body that was
 * read, mostly limited to the parameter's range.
 */
#include "console/project/sections/MixMonPrm.h"

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"

namespace {
enum : int {
    kMonLevel = 0, kSoloLevel = 2, kInputAfl = 5, kOutputAfl = 6, kDelayOn = 10,
    kDimOn = 13, kDimLevel = 14,
};
}  // namespace

int CDLPJMixMonPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    return ReadChildren(chunk, {mCom, mSolo, mDim, mDly});
}

bool CDLPJMixMonPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {mCom, mSolo, mDim, mDly});
}

void CDLPJConvMixMonComPrm::Import()
{
    mMon->Fetch(kMonLevel, 0, mBody.mLevel);
    int source = 0;
    // The source is encoded only after a successful read; otherwise mSource keeps what it held.
    if (mMon->Read(kMonPrmSource, 0, &source))
        EncodeBusSource(mBody.mSource, source);
}

void CDLPJConvMixMonComPrm::Export()
{
    mMon->StoreLimited(kMonLevel, 0, mBody.mLevel);
    // Not limited like the level: clamping a source of 25 to 20 would select a different bus, so
    // an unusable one is dropped.
    mMon->StoreInRange(kMonPrmSource, 0, DecodeBusSource(mBody.mSource));
}

void CDLPJConvMixMonSoloPrm::Import()
{
    mMon->Fetch(kSoloLevel, 0, mBody.mLevel);
    mMon->Fetch(kInputAfl, 0, mBody.mInputAfl);
    mMon->Fetch(kOutputAfl, 0, mBody.mOutputAfl);
    mMon->Fetch(kMonPrmSoloExclusive, 0, mBody.mMode);
    mMon->Fetch(kMonPrmSoloOnFader, 0, mBody.mFollowSof);
}

void CDLPJConvMixMonSoloPrm::Export()
{
    mMon->StoreLimited(kSoloLevel, 0, mBody.mLevel);
    mMon->StoreLimited(kInputAfl, 0, mBody.mInputAfl);
    mMon->StoreLimited(kOutputAfl, 0, mBody.mOutputAfl);
    // Any mode but 1 becomes 0, so a 2 loads as 0 where limiting could turn it into 1. The result
    // is always 0 or 1, which is why no range is applied.
    mMon->StoreRaw(kMonPrmSoloExclusive, 0, mBody.mMode == 1 ? 1 : 0);
    mMon->StoreLimited(kMonPrmSoloOnFader, 0, mBody.mFollowSof);
}

void CDLPJConvMixMonDimPrm::Import()
{
    mMon->Fetch(kDimOn, 0, mBody.mOn);
    mMon->Fetch(kDimLevel, 0, mBody.mLevel);
    mMon->Fetch(kMonPrmTalkbackLink, 0, mBody.mTalkback);
}

void CDLPJConvMixMonDimPrm::Export()
{
    mMon->StoreLimited(kDimOn, 0, mBody.mOn);
    mMon->StoreLimited(kDimLevel, 0, mBody.mLevel);
    mMon->StoreLimited(kMonPrmTalkbackLink, 0, mBody.mTalkback);
}

void CDLPJConvMixMonDelayPrm::Import()
{
    mMon->Fetch(kDelayOn, 0, mBody.mOn);
    mMon->Fetch(kMonPrmDelayTime, 0, mBody.mTime);
    mMon->Fetch(kMonPrmDelaySamples, 0, mBody.mSamples);
}

void CDLPJConvMixMonDelayPrm::Export()
{
    mMon->StoreLimited(kDelayOn, 0, mBody.mOn);
    // mSamples is not stored, so the memory's sample count stays as it was even when the time
    // changes.
    mMon->StoreLimited(kMonPrmDelayTime, 0, static_cast<long long>(mBody.mTime));
}

CDLPJConvMixMonPrm::CDLPJConvMixMonPrm(CDLPJPrm* parent, uint8_t* mon)
    : CDLPJMixMonPrm(parent), mMon(ByPrm<GetMonPrmDesc>, LocateMonPrm, mon), mComConv(this, &mMon),
      mSoloConv(this, &mMon), mDimConv(this, &mMon), mDlyConv(this, &mMon)
{
    // The base class reads and writes through these pointers, which are null until set here.
    mCom = &mComConv;
    mSolo = &mSoloConv;
    mDim = &mDimConv;
    mDly = &mDlyConv;
}
