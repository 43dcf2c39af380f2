#include "console/project/sections/MixSendPrm.h"

#include "console/params/id/PrmNames.h"
#include "console/params/store/SysPrmRW.h"

namespace {

constexpr int kSendPointFile[4] = {0, 5, 6, 7};
constexpr int kNoPrm = -1;

enum : int { kLcr = 93, kCenter = 94, kSw95 = 95, kSw96 = 96 };
enum : int { kSendOn = 0, kSendPoint = 1, kSendLevel = 2, kSendPan = 3, kSendSw = 4 };
enum : int { kSendDelayOn = 99, kDelayTime = 100, kDelaySamples = 101 };
enum : int { kGrpOn = 97, kGrpLevel = 98 };

constexpr int kFullBody = static_cast<int>(sizeof(SMixDelayBody));
constexpr long long kSamplesPer10msAt44k = 441;
constexpr long long kSamplesPer10msAt48k = 480;
constexpr long long kMicrosecondsPer10ms = 10000;

}  // namespace

int SendPointToFile(int point)
{
    return point >= 0 && point < 4 ? kSendPointFile[point] : kSendPointFile[3];
}

int SendPointFromFile(int value)
{
    switch (value) {
    case 0: return 0;
    case 5: return 1;
    case 6: return 2;
    default: return 3;
    }
}

// ---------------------------------------------------------------------------

void CDLPJMixDelayPrm::Clear()
{
    CDLPJFixedPrm::Clear();
    mWithoutSamples = false;
}

int CDLPJMixDelayPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    mWithoutSamples = chunk->GetSize() - CDLPJDataStreamChunk::kVersionBytes < kFullBody;
    return CDLPJFixedPrm::ReadBody(chunk);
}

int CDLPJMixChGrpPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    return ReadChildHere(mFader, chunk);
}

bool CDLPJMixChGrpPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChild(mFader, chunk);
}

// ---------------------------------------------------------------------------

CDLPJConvMixMainSendPrm::CDLPJConvMixMainSendPrm(CDLPJPrm* parent, const CMixChBinding* strip, int onPrm, int pointPrm,
                                                 int levelPrm, int panPrm, MixChDescFn limit)
    : CDLPJMixMainSendPrm(parent), mStrip(strip), mOnPrm(onPrm), mPointPrm(pointPrm), mLevelPrm(levelPrm),
      mPanPrm(panPrm), mLimit(limit)
{
}

void CDLPJConvMixMainSendPrm::Import()
{
    mStrip->Fetch(mOnPrm, 0, mBody.mOn);
    int point = 0;
    if (mPointPrm == kNoPrm) {
        if (const uint8_t* b = mStrip->MainSendPoint())
            mBody.mPoint = static_cast<uint8_t>(SendPointToFile(*b));
    } else if (mStrip->Read(mPointPrm, 0, &point)) {
        mBody.mPoint = static_cast<uint8_t>(SendPointToFile(point));
    }
    mStrip->Fetch(mLevelPrm, 0, mBody.mLevel);
    mStrip->Fetch(mPanPrm, 0, mBody.mPan);
    mStrip->Fetch(kLcr, 0, mBody.mLcr);
    mStrip->Fetch(kCenter, 0, mBody.mCenter);
    mStrip->Fetch(kSw96, 0, mBody.mSw96);
    mStrip->Fetch(kSw95, 0, mBody.mSw95);
}

void CDLPJConvMixMainSendPrm::StoreBack()
{
    mStrip->StoreLimited(mOnPrm, 0, mBody.mOn, mLimit);
    const int point = SendPointFromFile(mBody.mPoint);
    if (mPointPrm == kNoPrm) {
        if (uint8_t* b = mStrip->MainSendPoint())
            *b = static_cast<uint8_t>(point);
    } else {
        mStrip->StoreRaw(mPointPrm, 0, point);
    }
    mStrip->StoreLimited(mLevelPrm, 0, mBody.mLevel, mLimit);
    mStrip->StoreLimited(mPanPrm, 0, mBody.mPan, mLimit);
    mStrip->StoreLimited(kLcr, 0, mBody.mLcr, mLimit);
    mStrip->StoreLimited(kCenter, 0, mBody.mCenter, mLimit);
    mStrip->StoreLimited(kSw96, 0, mBody.mSw96, mLimit);
    mStrip->StoreLimited(kSw95, 0, mBody.mSw95, mLimit);
}

CDLPJConvMixChMainSendPrm::CDLPJConvMixChMainSendPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJConvMixMainSendPrm(parent, strip, 10, kNoPrm, kChPrmFader, kChPrmPan, InputChLimit)
{
}

CDLPJConvMixOutChMainSendPrm::CDLPJConvMixOutChMainSendPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJConvMixMainSendPrm(parent, strip, 75, 76, 77, 78, OutputChLimit)
{
}

// ---------------------------------------------------------------------------

CDLPJConvMixSendPrm::CDLPJConvMixSendPrm(CDLPJPrm* parent, const CMixChBinding* strip, int firstPrm)
    : CDLPJMixSendPrm(parent), mStrip(strip), mFirstPrm(firstPrm)
{
}

void CDLPJConvMixSendPrm::Import()
{
    const CMixValue* v = mValues.Of(*mStrip, mFirstPrm, mElement, InputChLimit);
    v[kSendOn].Fetch(*mStrip, mBody.mOn);
    int point = 0;
    if (v[kSendPoint].Read(*mStrip, &point)) mBody.mPoint = static_cast<uint8_t>(SendPointToFile(point));
    v[kSendLevel].Fetch(*mStrip, mBody.mLevel);
    v[kSendPan].Fetch(*mStrip, mBody.mPan);
    v[kSendSw].Fetch(*mStrip, mBody.mSw);
}

void CDLPJConvMixSendPrm::StoreBack()
{
    const CMixValue* v = mValues.Of(*mStrip, mFirstPrm, mElement, InputChLimit);
    v[kSendOn].StoreLimited(*mStrip, mBody.mOn);
    v[kSendPoint].StoreRaw(*mStrip, SendPointFromFile(mBody.mPoint));
    v[kSendLevel].StoreLimited(*mStrip, mBody.mLevel);
    v[kSendPan].StoreLimited(*mStrip, mBody.mPan);
    v[kSendSw].StoreLimited(*mStrip, mBody.mSw);
}

// ---------------------------------------------------------------------------

void CDLPJConvMixDelayPrm::Import()
{
    mStrip->Fetch(kSendDelayOn, 0, mBody.mOn);
    mStrip->Fetch(kDelayTime, 0, mBody.mTime);
    mStrip->Fetch(kDelaySamples, 0, mBody.mSamples);
}

void CDLPJConvMixDelayPrm::Export()
{
    if (mWithoutSamples) {
        CPrmRW* store = mSystemStore ? mSystemStore : gPrmSysPrmRW;
        const bool at44k = store && store->Get(SysPrmId(kSysPrmSamplingRate)) == 1;
        const long long perStep = at44k ? kSamplesPer10msAt44k : kSamplesPer10msAt48k;
        mBody.mSamples = static_cast<uint32_t>(static_cast<long long>(mBody.mTime) * perStep / kMicrosecondsPer10ms);
    }
    mStrip->StoreLimited(kSendDelayOn, 0, mBody.mOn, OutputChLimit);
    mStrip->StoreLimited(kDelayTime, 0, static_cast<long long>(mBody.mTime), OutputChLimit);
    mStrip->StoreLimited(kDelaySamples, 0, static_cast<long long>(mBody.mSamples), OutputChLimit);
}

void CDLPJConvMixGrpFdrPrm::Import()
{
    mStrip->Fetch(kGrpOn, 0, mBody.mOn);
    mStrip->Fetch(kGrpLevel, 0, mBody.mLevel);
}

void CDLPJConvMixGrpFdrPrm::Export()
{
    mStrip->StoreLimited(kGrpOn, 0, mBody.mOn, OutputChLimit);
    mStrip->StoreLimited(kGrpLevel, 0, mBody.mLevel, OutputChLimit);
}

CDLPJConvMixChGrpPrm::CDLPJConvMixChGrpPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJMixChGrpPrm(parent), mFaderConv(this, strip)
{
    mFader = &mFaderConv;
}
