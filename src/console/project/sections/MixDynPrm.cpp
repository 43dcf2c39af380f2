#include "console/project/sections/MixDynPrm.h"

#include <iterator>

namespace {

constexpr int16_t kRatioInfinite = -32768;
constexpr int16_t kRatioTable[] = {100, 112, 125, 140, 160, 180, 200, 250, 320, 400, 560, 800, 1600, kRatioInfinite};
constexpr int kRatioLast = static_cast<int>(std::size(kRatioTable)) - 1;
constexpr int kKnees = 10;
constexpr int kGateModes = 3;

enum : int {
    kGateOn = 16, kGateMode = 17, kGateKeyin = 18,
    kGateLevels = 19, kDuckLevels = 29,
    kExpThreshold = 24, kExpRatio = 25, kExpKnee = 26, kExpAttack = 27, kExpRelease = 28,
    kCompOn = 39, kCompUnused = 40, kCompKeyin = 41,
    kCompThreshold = 42, kCompExtra = 48,
    kDynOn = 61, kDynMode = 62, kDynKeyin = 63,
    kLmtThreshold = 64,
};

int KneeFromFile(int knee)
{
    return knee >= 0 && knee < kKnees ? knee : 0;
}

template <class Body>
void ImportLevels(const CMixChBinding* strip, int first, Body& body)
{
    strip->Fetch(first, 0, body.mThreshold);
    strip->Fetch(first + 1, 0, body.mRange);
    strip->Fetch(first + 2, 0, body.mAttack);
    strip->Fetch(first + 3, 0, body.mHold);
    strip->Fetch(first + 4, 0, body.mRelease);
}

template <class Body>
void ExportLevels(const CMixChBinding* strip, int first, const Body& body)
{
    strip->StoreLimited(first, 0, body.mThreshold, InputChLimit);
    strip->StoreLimited(first + 1, 0, body.mRange, InputChLimit);
    strip->StoreLimited(first + 2, 0, body.mAttack, InputChLimit);
    strip->StoreLimited(first + 3, 0, body.mHold, InputChLimit);
    strip->StoreLimited(first + 4, 0, body.mRelease, InputChLimit);
}

int16_t ImportRatio(const CMixChBinding* strip, int prm, int16_t fallback)
{
    int index = 0;
    return strip->Read(prm, 0, &index) ? static_cast<int16_t>(RatioIndexToFile(index)) : fallback;
}

uint8_t ImportKnee(const CMixChBinding* strip, int prm, uint8_t fallback)
{
    int knee = 0;
    return strip->Read(prm, 0, &knee) ? static_cast<uint8_t>(ThroughIdentityTable(knee, kKnees)) : fallback;
}

void ImportKeyin(const CMixChBinding* strip, int prm, SPatchPoint& keyin)
{
    int source = 0;
    if (strip->Read(prm, 0, &source))
        EncodeBusSource(keyin, source);
}

// The compressor and the limiter keep their fields in the same order from
// the threshold: threshold, ratio, knee, attack, release, gain.
enum : int { kDynThreshold = 0, kDynRatio = 1, kDynKnee = 2, kDynAttack = 3, kDynRelease = 4, kDynGain = 5 };

void ImportCompFields(const CMixChBinding* strip, int first, SMixCompCompBody& body)
{
    strip->Fetch(first + kDynThreshold, 0, body.mThreshold);
    body.mRatio = ImportRatio(strip, first + kDynRatio, body.mRatio);
    strip->Fetch(first + kDynAttack, 0, body.mAttack);
    strip->Fetch(first + kDynRelease, 0, body.mRelease);
    strip->Fetch(first + kDynGain, 0, body.mGain);
    body.mKnee = ImportKnee(strip, first + kDynKnee, body.mKnee);
}

void ExportCompFields(const CMixChBinding* strip, int first, const SMixCompCompBody& body, MixChDescFn limit)
{
    strip->StoreLimited(first + kDynThreshold, 0, body.mThreshold, limit);
    strip->StoreRaw(first + kDynRatio, 0, RatioIndexFromFile(body.mRatio));
    strip->StoreLimited(first + kDynAttack, 0, body.mAttack, limit);
    strip->StoreLimited(first + kDynRelease, 0, body.mRelease, limit);
    strip->StoreLimited(first + kDynGain, 0, body.mGain, limit);
    strip->StoreRaw(first + kDynKnee, 0, KneeFromFile(body.mKnee));
}

}  // namespace

int RatioIndexToFile(int index)
{
    return kRatioTable[index < 0 ? 0 : index > kRatioLast ? kRatioLast : index];
}

int RatioIndexFromFile(int value)
{
    if (value == kRatioInfinite)
        return kRatioLast;
    for (int i = 0; i < kRatioLast; ++i)
        if (kRatioTable[i] >= value)
            return i;
    return kRatioLast;
}

void SMixGateExpBody::Swap()
{
    SwapField(mThreshold);
    SwapField(mRatio);
    SwapField(mAttack);
    SwapField(mRelease);
}

void SMixCompCompBody::Swap()
{
    SwapField(mThreshold);
    SwapField(mRatio);
    SwapField(mAttack);
    SwapField(mRelease);
    SwapField(mGain);
}

void CDLPJMixLmtCompPrm::Clear()
{
    mBody = SMixCompCompBody{};
    mBody.mThreshold = 0;
    mBody.mRatio = kRatioInfinite;
    mBody.mAttack = 0;
    mBody.mRelease = 500;
}

// ---------------------------------------------------------------------------
// Containers.

int CDLPJMixGatePrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    const int result = ReadChildren(chunk, {mCom, mExp, mGate, mDuck, mKeyinFlt});
    if (result != 0)
        return result;
    const bool anyRead = (mExp && mExp->WasRead()) || (mGate && mGate->WasRead()) || (mDuck && mDuck->WasRead());
    return anyRead ? 0 : kDLPJNotFound;
}

bool CDLPJMixGatePrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {mCom, mExp, mGate, mDuck, mKeyinFlt});
}

void CDLPJMixGatePrm::VisitChildren(CDLPJRecordVisitor& visitor)
{
    VisitEach(visitor, {mCom, mExp, mGate, mDuck, mKeyinFlt});
}

int CDLPJMixCompPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    const int result = ReadChildren(chunk, {mCom, mComp, mKeyinFlt});
    if (result != 0)
        return result;
    return mComp && mComp->WasRead() ? 0 : kDLPJNotFound;
}

bool CDLPJMixCompPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {mCom, mComp, mKeyinFlt});
}

void CDLPJMixCompPrm::VisitChildren(CDLPJRecordVisitor& visitor)
{
    VisitEach(visitor, {mCom, mComp, mKeyinFlt});
}

// ---------------------------------------------------------------------------
// Conversions.

void CDLPJConvMixGateComPrm::Import()
{
    mStrip->Fetch(kGateOn, 0, mBody.mOn);
    int mode = 0;
    if (mStrip->Read(kGateMode, 0, &mode))
        mBody.mMode = static_cast<uint8_t>(ThroughIdentityTable(mode, kGateModes));
    ImportKeyin(mStrip, kGateKeyin, mBody.mKeyin);
}

void CDLPJConvMixGateComPrm::Export()
{
    mStrip->StoreLimited(kGateOn, 0, mBody.mOn, InputChLimit);
    mStrip->StoreRaw(kGateMode, 0, mBody.mMode == 0 || mBody.mMode == 2 ? mBody.mMode : 1);
    mStrip->StoreRaw(kGateKeyin, 0, DecodeBusSource(mBody.mKeyin));
}

void CDLPJConvMixGateExpPrm::Import()
{
    mStrip->Fetch(kExpThreshold, 0, mBody.mThreshold);
    mBody.mRatio = ImportRatio(mStrip, kExpRatio, mBody.mRatio);
    mStrip->Fetch(kExpAttack, 0, mBody.mAttack);
    mStrip->Fetch(kExpRelease, 0, mBody.mRelease);
    mBody.mKnee = ImportKnee(mStrip, kExpKnee, mBody.mKnee);
}

void CDLPJConvMixGateExpPrm::Export()
{
    mStrip->StoreLimited(kExpThreshold, 0, mBody.mThreshold, InputChLimit);
    mStrip->StoreRaw(kExpRatio, 0, RatioIndexFromFile(mBody.mRatio));
    mStrip->StoreLimited(kExpAttack, 0, mBody.mAttack, InputChLimit);
    mStrip->StoreLimited(kExpRelease, 0, mBody.mRelease, InputChLimit);
    mStrip->StoreRaw(kExpKnee, 0, KneeFromFile(mBody.mKnee));
}

void CDLPJConvMixGateGatePrm::Import() { ImportLevels(mStrip, kGateLevels, mBody); }
void CDLPJConvMixGateGatePrm::Export() { ExportLevels(mStrip, kGateLevels, mBody); }
void CDLPJConvMixGateDuckPrm::Import() { ImportLevels(mStrip, kDuckLevels, mBody); }
void CDLPJConvMixGateDuckPrm::Export() { ExportLevels(mStrip, kDuckLevels, mBody); }

void CDLPJConvMixCompComPrm::Import()
{
    mStrip->Fetch(kCompOn, 0, mBody.mOn);
    mBody.mMode = 0;
    ImportKeyin(mStrip, kCompKeyin, mBody.mKeyin);
}

void CDLPJConvMixCompComPrm::Export()
{
    mStrip->StoreLimited(kCompOn, 0, mBody.mOn, InputChLimit);
    mStrip->StoreRaw(kCompUnused, 0, 0);
    mStrip->StoreRaw(kCompKeyin, 0, DecodeBusSource(mBody.mKeyin));
}

void CDLPJConvMixOutDynComPrm::Import()
{
    int mode = 0;
    if (!mStrip->Read(kDynMode, 0, &mode))
        return;
    if ((mode == 1) != (mMode == 1)) {
        mBody.mOn = 0;
        mBody.mMode = kDynModeAbsent;
        SetPatchPoint(mBody.mKeyin, kPatchNone, 0, 0);
        return;
    }
    mStrip->Fetch(kDynOn, 0, mBody.mOn);
    mBody.mMode = 0;
    ImportKeyin(mStrip, kDynKeyin, mBody.mKeyin);
}

void CDLPJConvMixOutDynComPrm::Export()
{
    if (mBody.mMode == kDynModeAbsent)
        return;
    mStrip->StoreLimited(kDynOn, 0, mBody.mOn, OutputChLimit);
    mStrip->StoreRaw(kDynMode, 0, mMode);
    mStrip->StoreRaw(kDynKeyin, 0, DecodeBusSource(mBody.mKeyin));
}

void CDLPJConvMixCompCompPrm::Import()
{
    ImportCompFields(mStrip, kCompThreshold, mBody);
    mStrip->Fetch(kCompExtra, 0, mBody.mExtra);
}

void CDLPJConvMixCompCompPrm::Export()
{
    ExportCompFields(mStrip, kCompThreshold, mBody, InputChLimit);
    mStrip->StoreLimited(kCompExtra, 0, mBody.mExtra, InputChLimit);
}

void CDLPJConvMixLmtCompPrm::Import()
{
    ImportCompFields(mStrip, kLmtThreshold, mBody);
}

void CDLPJConvMixLmtCompPrm::Export()
{
    ExportCompFields(mStrip, kLmtThreshold, mBody, OutputChLimit);
}

CDLPJConvMixGatePrm::CDLPJConvMixGatePrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJMixGatePrm(parent), mComConv(this, strip), mExpConv(this, strip), mGateConv(this, strip),
      mDuckConv(this, strip), mFltConv(this, strip)
{
    mCom = &mComConv;
    mExp = &mExpConv;
    mGate = &mGateConv;
    mDuck = &mDuckConv;
    mKeyinFlt = &mFltConv;
}

CDLPJConvMixCompPrm::CDLPJConvMixCompPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJMixCompPrm(parent), mComConv(this, strip), mCompConv(this, strip), mFltConv(this, strip)
{
    mCom = &mComConv;
    mComp = &mCompConv;
    mKeyinFlt = &mFltConv;
}

CDLPJConvMixOutCompPrm::CDLPJConvMixOutCompPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJMixCompPrm(parent), mComConv(this, strip), mCompConv(this, strip)
{
    mCom = &mComConv;
    mComp = &mCompConv;
}

CDLPJConvMixLmtPrm::CDLPJConvMixLmtPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJMixLmtPrm(parent), mComConv(this, strip), mCompConv(this, strip)
{
    mCom = &mComConv;
    mComp = &mCompConv;
}
