/*
 * Converts a strip's dynamics settings between parameter memory and the bodies of its gate,
 * compressor and limiter records. A conversion looks up a run of consecutive parameters from a
 * base id and then handles the fields by their position in that run, translating ratios, knees,
 * modes and key-in sources on the way. The containers read, write and visit their children through
 * base-class pointers that the converting constructors fill in. On output strips two containers
 * describe one dynamics block, and the block's mode decides which of them carries the on switch
 * and key-in while the other is marked absent.
 */
#include "console/project/sections/MixDynPrm.h"

#include <iterator>

namespace {

constexpr int16_t kRatioInfinite = -32768;
constexpr int16_t kRatioTable[] = {100, 112, 125, 140, 160, 180, 200, 250, 320, 400, 560, 800, 1600, kRatioInfinite};
// The table has 14 entries, so this is 13, the position of the infinite ratio.
constexpr int kRatioLast = static_cast<int>(std::size(kRatioTable)) - 1;
constexpr int kKnees = 10;
constexpr int kGateModes = 3;

// First parameter id of each run; the position constants are added to it. kGateLevels, for
// instance, covers prm 19 to 23.
enum : int {
    kGateOn = 16,  // then mode and key-in
    kGateLevels = 19,
    kDuckLevels = 29,
    kExpThreshold = 24,
    kCompOn = 39,  // then an unused prm and key-in
    kCompThreshold = 42,
    kDynOn = 61,  // then mode and key-in
    kLmtThreshold = 64,
};

// A knee outside the range becomes 0 instead of the nearest valid one: 9 stays 9, but 10 gives 0.
int KneeFromFile(int knee)
{
    return knee >= 0 && knee < kKnees ? knee : 0;
}

// The five values of a gate's or a ducker's levels and times, in their
// body's order.
template <class Body>
void ImportLevels(const CMixChBinding& strip, const CMixValue* v, Body& body)
{
    v[0].Fetch(strip, body.mThreshold);
    v[1].Fetch(strip, body.mRange);
    v[2].Fetch(strip, body.mAttack);
    v[3].Fetch(strip, body.mHold);
    v[4].Fetch(strip, body.mRelease);
}

// The positions must pair with the same fields as in ImportLevels, or a saved strip would come
// back with its times exchanged.
template <class Body>
void ExportLevels(const CMixChBinding& strip, const CMixValue* v, const Body& body)
{
    v[0].StoreLimited(strip, body.mThreshold);
    v[1].StoreLimited(strip, body.mRange);
    v[2].StoreLimited(strip, body.mAttack);
    v[3].StoreLimited(strip, body.mHold);
    v[4].StoreLimited(strip, body.mRelease);
}

// The fallback is the body's present ratio, so a failed read leaves that field as it was.
int16_t ImportRatio(const CMixChBinding& strip, const CMixValue& v, int16_t fallback)
{
    int index = 0;
    return v.Read(strip, &index) ? static_cast<int16_t>(RatioIndexToFile(index)) : fallback;
}

uint8_t ImportKnee(const CMixChBinding& strip, const CMixValue& v, uint8_t fallback)
{
    int knee = 0;
    return v.Read(strip, &knee) ? static_cast<uint8_t>(ThroughIdentityTable(knee, kKnees)) : fallback;
}

// When the source cannot be read, the key-in keeps its previous contents.
void ImportKeyin(const CMixChBinding* strip, const CMixValue& value, SPatchPoint& keyin)
{
    int source = 0;
    if (value.Read(*strip, &source)) EncodeBusSource(keyin, source);
}

// On, mode (or the compressor's unused prm) and key-in, one after another.
enum : int { kComOn, kComMode, kComKeyin };

// The expander, the compressor and the limiter keep their fields in the
// same order from the threshold: threshold, ratio, knee, attack, release,
// then the compressors' gain and the compressor's prm 48.
enum : int {
    // One set of positions serves three bases: kDynKnee is prm 26 for the expander, 44 for the
    // compressor and 66 for the limiter.
    kDynThreshold = 0,
    kDynRatio = 1,
    kDynKnee = 2,
    kDynAttack = 3,
    kDynRelease = 4,
    kDynGain = 5,
    kDynExtra = 6
};

// Leaves mExtra alone, because the limiter's lookup holds six values and position 6 would lie past
// its end. The compressor handles that field itself.
void ImportCompFields(const CMixChBinding& strip, const CMixValue* v, SMixCompCompBody& body)
{
    v[kDynThreshold].Fetch(strip, body.mThreshold);
    body.mRatio = ImportRatio(strip, v[kDynRatio], body.mRatio);
    v[kDynAttack].Fetch(strip, body.mAttack);
    v[kDynRelease].Fetch(strip, body.mRelease);
    v[kDynGain].Fetch(strip, body.mGain);
    body.mKnee = ImportKnee(strip, v[kDynKnee], body.mKnee);
}

// v looked up with the range of the kind's stores.
void ExportCompFields(const CMixChBinding& strip, const CMixValue* v, const SMixCompCompBody& body)
{
    v[kDynThreshold].StoreLimited(strip, body.mThreshold);
    // The conversion already yields an index from 0 to 13, and the knee below is brought into 0 to
    // 9, so both use StoreRaw while the file's own numbers go through StoreLimited.
    v[kDynRatio].StoreRaw(strip, RatioIndexFromFile(body.mRatio));
    v[kDynAttack].StoreLimited(strip, body.mAttack);
    v[kDynRelease].StoreLimited(strip, body.mRelease);
    v[kDynGain].StoreLimited(strip, body.mGain);
    v[kDynKnee].StoreRaw(strip, KneeFromFile(body.mKnee));
}

}  // namespace

int RatioIndexToFile(int index)
{
    // Indexes outside the table are clamped to its ends: -1 gives 100 and 20 gives the infinite
    // value.
    return kRatioTable[index < 0 ? 0 : index > kRatioLast ? kRatioLast : index];
}

int RatioIndexFromFile(int value)
{
    // Must come before the search: -32768 is below every finite entry, so the loop would stop at
    // index 0 and turn an infinite ratio into the lowest one.
    if (value == kRatioInfinite)
        return kRatioLast;
    // Rounds up to the next entry: 300 passes 250 at index 7 and stops at 320, giving 8. The loop
    // ends before the infinite entry, whose negative value would break the ascending order.
    for (int i = 0; i < kRatioLast; ++i)
        if (kRatioTable[i] >= value)
            return i;
    return kRatioLast;
}

// The knee and the reserved byte are single bytes and have no byte order to change.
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
    // Resets to the compressor defaults first, so gain, knee and mExtra keep those while the four
    // fields below get the limiter's own.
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
    // A chunk holding only the common record and the key-in filter counts as not found; any one of
    // the three processors is enough. A child pointer left null counts as not read.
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
    // The condition covers the whole conjunction, so a null mComp also reports not found.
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
    const CMixValue* v = mValues.Of(*mStrip, kGateOn, 0, InputChLimit);
    v[kComOn].Fetch(*mStrip, mBody.mOn);
    int mode = 0;
    // The mode is read into an int and narrowed afterwards; if the read fails, the body's mode is
    // unchanged.
    if (v[kComMode].Read(*mStrip, &mode)) mBody.mMode = static_cast<uint8_t>(ThroughIdentityTable(mode, kGateModes));
    ImportKeyin(mStrip, v[kComKeyin], mBody.mKeyin);
}

void CDLPJConvMixGateComPrm::Export()
{
    const CMixValue* v = mValues.Of(*mStrip, kGateOn, 0, InputChLimit);
    v[kComOn].StoreLimited(*mStrip, mBody.mOn);
    // Any file mode other than 0 and 2 is stored as 1, which is also the body's default; a mode
    // byte of 7 therefore becomes 1.
    v[kComMode].StoreRaw(*mStrip, mBody.mMode == 0 || mBody.mMode == 2 ? mBody.mMode : 1);
    v[kComKeyin].StoreRaw(*mStrip, DecodeBusSource(mBody.mKeyin));
}

void CDLPJConvMixGateExpPrm::Import()
{
    const CMixValue* v = mValues.Of(*mStrip, kExpThreshold, 0, InputChLimit);
    v[kDynThreshold].Fetch(*mStrip, mBody.mThreshold);
    // Ratio and knee differ in form between memory and file, so they bypass Fetch and go through
    // the translating helpers.
    mBody.mRatio = ImportRatio(*mStrip, v[kDynRatio], mBody.mRatio);
    v[kDynAttack].Fetch(*mStrip, mBody.mAttack);
    v[kDynRelease].Fetch(*mStrip, mBody.mRelease);
    mBody.mKnee = ImportKnee(*mStrip, v[kDynKnee], mBody.mKnee);
}

void CDLPJConvMixGateExpPrm::Export()
{
    const CMixValue* v = mValues.Of(*mStrip, kExpThreshold, 0, InputChLimit);
    v[kDynThreshold].StoreLimited(*mStrip, mBody.mThreshold);
    v[kDynRatio].StoreRaw(*mStrip, RatioIndexFromFile(mBody.mRatio));
    v[kDynAttack].StoreLimited(*mStrip, mBody.mAttack);
    v[kDynRelease].StoreLimited(*mStrip, mBody.mRelease);
    v[kDynKnee].StoreRaw(*mStrip, KneeFromFile(mBody.mKnee));
}

void CDLPJConvMixGateGatePrm::Import()
{
    ImportLevels(*mStrip, mValues.Of(*mStrip, kGateLevels, 0, InputChLimit), mBody);
}

void CDLPJConvMixGateGatePrm::Export()
{
    ExportLevels(*mStrip, mValues.Of(*mStrip, kGateLevels, 0, InputChLimit), mBody);
}

void CDLPJConvMixGateDuckPrm::Import()
{
    ImportLevels(*mStrip, mValues.Of(*mStrip, kDuckLevels, 0, InputChLimit), mBody);
}

void CDLPJConvMixGateDuckPrm::Export()
{
    ExportLevels(*mStrip, mValues.Of(*mStrip, kDuckLevels, 0, InputChLimit), mBody);
}

void CDLPJConvMixCompComPrm::Import()
{
    const CMixValue* v = mValues.Of(*mStrip, kCompOn, 0, InputChLimit);
    v[kComOn].Fetch(*mStrip, mBody.mOn);
    // The unused parameter is not consulted, and the file byte is fixed at 0.
    mBody.mMode = 0;
    ImportKeyin(mStrip, v[kComKeyin], mBody.mKeyin);
}

void CDLPJConvMixCompComPrm::Export()
{
    const CMixValue* v = mValues.Of(*mStrip, kCompOn, 0, InputChLimit);
    v[kComOn].StoreLimited(*mStrip, mBody.mOn);
    // Written as 0 whatever mode byte the file held.
    v[kComMode].StoreRaw(*mStrip, 0);
    v[kComKeyin].StoreRaw(*mStrip, DecodeBusSource(mBody.mKeyin));
}

void CDLPJConvMixOutDynComPrm::Import()
{
    const CMixValue* v = mValues.Of(*mStrip, kDynOn, 0, OutputChLimit);
    int mode = 0;
    // Without a readable mode there is no telling which container is selected, so the body is left
    // untouched.
    if (!v[kComMode].Read(*mStrip, &mode)) return;
    // Compares only whether each side is 1, so a mode other than 1 counts as limiter. With mode 1
    // the compressor container goes on to fetch its values, while the limiter container is marked
    // absent.
    if ((mode == 1) != (mMode == 1)) {
        mBody.mOn = 0;
        mBody.mMode = kDynModeAbsent;
        SetPatchPoint(mBody.mKeyin, kPatchNone, 0, 0);
        return;
    }
    v[kComOn].Fetch(*mStrip, mBody.mOn);
    mBody.mMode = 0;
    ImportKeyin(mStrip, v[kComKeyin], mBody.mKeyin);
}

void CDLPJConvMixOutDynComPrm::Export()
{
    // Both containers write the same three parameters. Without this return, the unselected one
    // could overwrite the on switch, mode and key-in that the selected one had stored.
    if (mBody.mMode == kDynModeAbsent)
        return;
    const CMixValue* v = mValues.Of(*mStrip, kDynOn, 0, OutputChLimit);
    v[kComOn].StoreLimited(*mStrip, mBody.mOn);
    // Stores the container's own mode rather than the file byte, which is 0 for either container
    // when present. This is how loading a compressor or a limiter record selects the block's mode.
    v[kComMode].StoreRaw(*mStrip, mMode);
    v[kComKeyin].StoreRaw(*mStrip, DecodeBusSource(mBody.mKeyin));
}

void CDLPJConvMixCompCompPrm::Import()
{
    // The levels are converted whatever the block's mode is; only the common record carries the
    // absent mark.
    const CMixValue* v = mValues.Of(*mStrip, kCompThreshold, 0, InputChLimit);
    ImportCompFields(*mStrip, v, mBody);
    v[kDynExtra].Fetch(*mStrip, mBody.mExtra);
}

void CDLPJConvMixCompCompPrm::Export()
{
    const CMixValue* v = mValues.Of(*mStrip, kCompThreshold, 0, InputChLimit);
    ExportCompFields(*mStrip, v, mBody);
    v[kDynExtra].StoreLimited(*mStrip, mBody.mExtra);
}

void CDLPJConvMixLmtCompPrm::Import()
{
    // Uses the output ranges, unlike the compressor levels, which use the input-channel ranges
    // even on output strips.
    ImportCompFields(*mStrip, mValues.Of(*mStrip, kLmtThreshold, 0, OutputChLimit), mBody);
}

void CDLPJConvMixLmtCompPrm::Export()
{
    ExportCompFields(*mStrip, mValues.Of(*mStrip, kLmtThreshold, 0, OutputChLimit), mBody);
}

CDLPJConvMixGatePrm::CDLPJConvMixGatePrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJMixGatePrm(parent), mComConv(this, strip), mExpConv(this, strip), mGateConv(this, strip),
      mDuckConv(this, strip), mFltConv(this, strip)
{
    // The base class sees the children only through these pointers, which are null until set here;
    // one left out would be missing from reading, writing and visiting alike.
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
    // mKeyinFlt stays null, since an output compressor has no key-in filter record.
    mCom = &mComConv;
    mComp = &mCompConv;
}

CDLPJConvMixLmtPrm::CDLPJConvMixLmtPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJMixLmtPrm(parent), mComConv(this, strip), mCompConv(this, strip)
{
    // The common record here is the variant built with mode 0, which makes this container the
    // limiter side of the shared block.
    mCom = &mComConv;
    mComp = &mCompConv;
}
