/*
 * Converts a strip's sends, output delay and group fader between the strip's parameters and the
 * file bodies. Import fetches into mBody, and Export, directly or through StoreBack, puts the body
 * back, mostly limited to the parameter's range. The parameters are reached through value tables
 * looked up for the strip's current binding, and are addressed by position rather than by number.
 * Send points are translated on the way in both directions, and a delay body that lacks its sample
 * count has it worked out before storing.
 */
#include "console/project/sections/MixSendPrm.h"

#include "console/params/id/PrmNames.h"
#include "console/params/store/SysPrmRW.h"

namespace {

// Indexed by the send point in memory; SendPointFromFile is the reverse and must be changed along
// with it.
constexpr int kSendPointFile[4] = {0, 5, 6, 7};
constexpr int kNoPrm = -1;

enum : int { kLcr = 93, kCenter = 94, kSw95 = 95, kSw96 = 96 };
// Offsets from a send's first parameter: with first parameter 84, kSendLevel means prm 86.
enum : int { kSendOn = 0, kSendPoint = 1, kSendLevel = 2, kSendPan = 3, kSendSw = 4 };
// Positions in mPrms, not parameter numbers. Positions 2 to 7 are spelled out in
// EachFieldAfterThePoint, so the constructor's order and that function have to agree.
enum : int { kMainOn, kMainPoint };           // then the fields after the point
constexpr int kDelayPrms[] = {99, 100, 101};  // on, time, samples
constexpr int kGrpPrms[] = {97, 98};          // on, level
// Positions in kDelayPrms, as the next enum gives positions in kGrpPrms.
enum : int { kDelaySwitch, kDelayTimeValue, kDelaySampleValue };
enum : int { kGrpOn = 0, kGrpLevel = 1 };

constexpr int kFullBody = static_cast<int>(sizeof(SMixDelayBody));
// One millisecond at 44.1 kHz is 44.1 samples; over ten milliseconds both rates give whole
// numbers, so the conversion stays in integers.
constexpr long long kSamplesPer10msAt44k = 441;
constexpr long long kSamplesPer10msAt48k = 480;
constexpr long long kMicrosecondsPer10ms = 10000;

}  // namespace

// A point outside 0..3 is written as the last code, so both -1 and 4 give 7.
int SendPointToFile(int point)
{
    return point >= 0 && point < 4 ? kSendPointFile[point] : kSendPointFile[3];
}

// The result lies in 0..3 whatever the file holds, so callers can store it without limiting.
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
    // Without this reset, a short body read earlier would make a later Export replace the sample
    // count.
    mWithoutSamples = false;
}

int CDLPJMixDelayPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    // The chunk size includes the version bytes, so they come off before the comparison with the
    // 12-byte body. A body of 8 bytes ends after mTime and sets the flag.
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
    : CDLPJMixMainSendPrm(parent), mStrip(strip), mPointPrm(pointPrm), mLimit(limit), mPrms{onPrm,  pointPrm, levelPrm,
                                                                                            panPrm, kLcr,     kCenter,
                                                                                            kSw96,  kSw95}
{
}

void CDLPJConvMixMainSendPrm::Import()
{
    // The values run parallel to mPrms: v[2] is the level and v[7] is prm 95.
    const CMixValue* v = mValues.Of(*mStrip, mPrms, mLimit);
    v[kMainOn].Fetch(*mStrip, mBody.mOn);
    int point = 0;
    // An input channel has no parameter number for its point, so v[kMainPoint] is left alone and
    // the byte is used directly. If that byte is not available, mPoint keeps its value.
    if (mPointPrm == kNoPrm) {
        if (const uint8_t* b = mStrip->MainSendPoint())
            mBody.mPoint = static_cast<uint8_t>(SendPointToFile(*b));
    } else if (v[kMainPoint].Read(*mStrip, &point)) {
        mBody.mPoint = static_cast<uint8_t>(SendPointToFile(point));
    }
    EachFieldAfterThePoint([&](int value, auto& field) { v[value].Fetch(*mStrip, field); });
}

void CDLPJConvMixMainSendPrm::StoreBack()
{
    const CMixValue* v = mValues.Of(*mStrip, mPrms, mLimit);
    v[kMainOn].StoreLimited(*mStrip, mBody.mOn);
    const int point = SendPointFromFile(mBody.mPoint);
    if (mPointPrm == kNoPrm) {
        if (uint8_t* b = mStrip->MainSendPoint())
            *b = static_cast<uint8_t>(point);
    } else {
        v[kMainPoint].StoreRaw(*mStrip, point);
    }
    // Uses the same field walk as Import, which keeps the two directions in step.
    EachFieldAfterThePoint([&](int value, auto& field) { v[value].StoreLimited(*mStrip, field); });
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
    const uint8_t* record = mStrip->GetRecord();
    // The short route needs a record, an element index within mSmall and values that fit the
    // widths 1, 1, 2, 1, 1. Otherwise the general route below handles the send, so a change to one
    // route's field mapping belongs in the other too.
    if (const auto* small = record ? Small() : nullptr) {
        small->Fetch(record, kSendOn, mBody.mOn);
        mBody.mPoint = static_cast<uint8_t>(SendPointToFile(small->Read(record, kSendPoint)));
        small->Fetch(record, kSendLevel, mBody.mLevel);
        small->Fetch(record, kSendPan, mBody.mPan);
        small->Fetch(record, kSendSw, mBody.mSw);
        return;
    }
    const CMixValue* v = mValues.Of(*mStrip, mFirstPrm, mElement, InputChLimit);
    v[kSendOn].Fetch(*mStrip, mBody.mOn);
    int point = 0;
    // Here a failed read leaves mPoint as it was.
    if (v[kSendPoint].Read(*mStrip, &point)) mBody.mPoint = static_cast<uint8_t>(SendPointToFile(point));
    v[kSendLevel].Fetch(*mStrip, mBody.mLevel);
    v[kSendPan].Fetch(*mStrip, mBody.mPan);
    v[kSendSw].Fetch(*mStrip, mBody.mSw);
}

void CDLPJConvMixSendPrm::StoreBack()
{
    uint8_t* record = mStrip->GetRecord();
    // Makes the same choice of route as Import, and returns so that the fields are not stored
    // twice.
    if (const auto* small = record ? Small() : nullptr) {
        small->StoreLimited(record, kSendOn, mBody.mOn);
        small->StoreRaw(record, kSendPoint, SendPointFromFile(mBody.mPoint));
        small->StoreLimited(record, kSendLevel, mBody.mLevel);
        small->StoreLimited(record, kSendPan, mBody.mPan);
        small->StoreLimited(record, kSendSw, mBody.mSw);
        return;
    }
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
    const CMixValue* v = mValues.Of(*mStrip, kDelayPrms, OutputChLimit);
    v[kDelaySwitch].Fetch(*mStrip, mBody.mOn);
    v[kDelayTimeValue].Fetch(*mStrip, mBody.mTime);
    v[kDelaySampleValue].Fetch(*mStrip, mBody.mSamples);
}

void CDLPJConvMixDelayPrm::Export()
{
    if (mWithoutSamples) {
        // A store set on this object takes precedence over the global one. With neither present,
        // at44k is false and 48 kHz is assumed.
        CPrmRW* store = mSystemStore ? mSystemStore : gPrmSysPrmRW;
        const bool at44k = store && store->Get(SysPrmId(kSysPrmSamplingRate)) == 1;
        const long long perStep = at44k ? kSamplesPer10msAt44k : kSamplesPer10msAt48k;
        // A time of 1000 gives 1000 * 480 / 10000 = 48 samples at 48 kHz, and 44 at 44.1 kHz
        // because the division drops the fraction. The product is formed in 64 bits, as 32 would
        // overflow from about 8.9 seconds at 48 kHz.
        mBody.mSamples = static_cast<uint32_t>(static_cast<long long>(mBody.mTime) * perStep / kMicrosecondsPer10ms);
    }
    const CMixValue* v = mValues.Of(*mStrip, kDelayPrms, OutputChLimit);
    v[kDelaySwitch].StoreLimited(*mStrip, mBody.mOn);
    // Widening first keeps a large unsigned time positive while it is being limited.
    v[kDelayTimeValue].StoreLimited(*mStrip, static_cast<long long>(mBody.mTime));
    v[kDelaySampleValue].StoreLimited(*mStrip, static_cast<long long>(mBody.mSamples));
}

void CDLPJConvMixGrpFdrPrm::Import()
{
    // Looked up as in Export, so v[0] is prm 97 and v[1] is prm 98 in both directions.
    const CMixValue* v = mValues.Of(*mStrip, kGrpPrms, OutputChLimit);
    v[kGrpOn].Fetch(*mStrip, mBody.mOn);
    v[kGrpLevel].Fetch(*mStrip, mBody.mLevel);
}

void CDLPJConvMixGrpFdrPrm::Export()
{
    const CMixValue* v = mValues.Of(*mStrip, kGrpPrms, OutputChLimit);
    v[kGrpOn].StoreLimited(*mStrip, mBody.mOn);
    v[kGrpLevel].StoreLimited(*mStrip, mBody.mLevel);
}

CDLPJConvMixChGrpPrm::CDLPJConvMixChGrpPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJMixChGrpPrm(parent), mFaderConv(this, strip)
{
    // The base class reads, writes and visits the child through mFader, which is null until this
    // point.
    mFader = &mFaderConv;
}
