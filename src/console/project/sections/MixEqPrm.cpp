/*
 * Moves the filter and equaliser records of a mixer strip between their file bodies and the
 * strip's parameters. Import fills mBody from the strip and Export stores it back. Both go
 * straight to the strip's record where Small() yields a layout, and otherwise through the
 * CMixValue entries. The equaliser first gathers its bands in mBandsRead, either from a chunk or
 * from a visitor. ExportBands later stores them as one set, by way of a single band object that
 * GetBand re-aims at each band in turn.
 */
#include "console/project/sections/MixEqPrm.h"

namespace {

// Offsets of the fields of a filter and of a band from the group's first
// prm.
enum : int { kOn = 0, kType = 1, kGain = 2, kFreq = 3, kQ = 4 };
constexpr int kFltTypes = 4;
constexpr int kChFltFirst = 11;
constexpr int kGateKeyinFirst = 34;
constexpr int kCompKeyinFirst = 49;

// Import and StoreBack of the common record look up from kEqOn and take the gain as entry 1, so
// the two numbers must stay adjacent.
enum : int { kEqOn = 54, kEqGain = 55 };  // then the bands' on, type, gain, frequency, Q
constexpr int kBandTypes = 5;

// A filter's or band's values into its body (the type through the
// identity table of types) and back (the type given).
template <class Body>
void FetchFilter(const CMixFilterValues& small, const uint8_t* record, int types, Body& body)
{
    small.Fetch(record, kOn, body.mOn);
    // This Read hands back the value itself and reports no failure, unlike the CMixValue path,
    // where the type is assigned only after a successful read.
    body.mType = static_cast<uint8_t>(ThroughIdentityTable(small.Read(record, kType), types));
    small.Fetch(record, kGain, body.mGain);
    small.Fetch(record, kFreq, body.mFreq);
    small.Fetch(record, kQ, body.mQ);
}

template <class Body>
void StoreFilter(const CMixFilterValues& small, uint8_t* record, const Body& body, int type)
{
    small.StoreLimited(record, kOn, body.mOn);
    // The type is stored without limiting, so the caller must already have reduced it: the filters
    // here pass 0, 2 or 3, the bands 0 to 4.
    small.StoreRaw(record, kType, type);
    small.StoreLimited(record, kGain, body.mGain);
    small.StoreLimited(record, kFreq, body.mFreq);
    small.StoreLimited(record, kQ, body.mQ);
}

}  // namespace

// Only the 16-bit fields have a byte order; the single-byte fields stay as they are.
void SMixFltBody::Swap()
{
    SwapField(mGain);
    SwapField(mFreq);
    SwapField(mQ);
}

void SMixEqComBody::Swap()
{
    SwapField(mGain);
}

void SMixEqBandBody::Swap()
{
    SwapField(mGain);
    SwapField(mFreq);
    SwapField(mQ);
}

// ---------------------------------------------------------------------------

CDLPJConvMixFltPrm::CDLPJConvMixFltPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJConvMixFltPrm(parent, strip, kChFltFirst)
{
}

// The key-in filters differ from the channel filter only in the first prm and in their export
// rule, so they share this constructor. The strip is kept by pointer and must outlive the object.
CDLPJConvMixFltPrm::CDLPJConvMixFltPrm(CDLPJPrm* parent, const CMixChBinding* strip, int firstPrm)
    : CDLPJMixFltPrm(parent), mStrip(strip), mFirstPrm(firstPrm)
{
}

void CDLPJConvMixFltPrm::Import()
{
    const uint8_t* record = mStrip->GetRecord();
    // Small() is asked only when the strip has a record. With no record or no small layout, the
    // same five values are fetched one by one below.
    if (const auto* small = record ? Small() : nullptr) {
        FetchFilter(*small, record, kFltTypes, mBody);
        return;
    }
    const CMixValue* v = mValues.Of(*mStrip, mFirstPrm, 0, InputChLimit);
    v[kOn].Fetch(*mStrip, mBody.mOn);
    int type = 0;
    // A failed read leaves mType as it was instead of turning it into type 0.
    if (v[kType].Read(*mStrip, &type)) mBody.mType = static_cast<uint8_t>(ThroughIdentityTable(type, kFltTypes));
    v[kGain].Fetch(*mStrip, mBody.mGain);
    v[kFreq].Fetch(*mStrip, mBody.mFreq);
    v[kQ].Fetch(*mStrip, mBody.mQ);
}

void CDLPJConvMixFltPrm::Export()
{
    // The return comes before any store, so on, gain, frequency and Q stay untouched as well. A
    // type outside 1 to 3 is stored as 0: a body with type 7 restores its other four values with
    // type 0.
    if (mBody.mType >= 1 && mBody.mType <= 3)
        return;
    StoreBack(0);
}

void CDLPJConvMixFltPrm::ExportKeyin()
{
    if (mBody.mType == 1)
        return;
    // Type 2 is passed on as 2, while type 9 is passed on as 0 and the other four values are still
    // stored.
    StoreBack(mBody.mType == 2 || mBody.mType == 3 ? mBody.mType : 0);
}

// The type comes as an argument so that each export rule can replace it without changing mBody.
void CDLPJConvMixFltPrm::StoreBack(int type)
{
    uint8_t* record = mStrip->GetRecord();
    if (const auto* small = record ? Small() : nullptr) {
        StoreFilter(*small, record, mBody, type);
        return;
    }
    const CMixValue* v = mValues.Of(*mStrip, mFirstPrm, 0, InputChLimit);
    v[kOn].StoreLimited(*mStrip, mBody.mOn);
    v[kType].StoreRaw(*mStrip, type);
    v[kGain].StoreLimited(*mStrip, mBody.mGain);
    v[kFreq].StoreLimited(*mStrip, mBody.mFreq);
    v[kQ].StoreLimited(*mStrip, mBody.mQ);
}

CDLPJConvMixGateKeyinFltPrm::CDLPJConvMixGateKeyinFltPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJConvMixFltPrm(parent, strip, kGateKeyinFirst)
{
}

CDLPJConvMixCompKeyinFltPrm::CDLPJConvMixCompKeyinFltPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJConvMixFltPrm(parent, strip, kCompKeyinFirst)
{
}

// ---------------------------------------------------------------------------

CDLPJConvMixEqComPrm::CDLPJConvMixEqComPrm(CDLPJPrm* parent, const CMixChBinding* strip, MixChDescFn limit)
    : CDLPJMixEqComPrm(parent), mStrip(strip), mLimit(limit)
{
}

// mLimit is the descriptor look-up that the input or output variant passed to the constructor;
// apart from that, both variants import alike.
void CDLPJConvMixEqComPrm::Import()
{
    const CMixValue* v = mValues.Of(*mStrip, kEqOn, 0, mLimit);
    v[0].Fetch(*mStrip, mBody.mOn);
    v[1].Fetch(*mStrip, mBody.mGain);
}

void CDLPJConvMixEqComPrm::StoreBack()
{
    const CMixValue* v = mValues.Of(*mStrip, kEqOn, 0, mLimit);
    v[0].StoreLimited(*mStrip, mBody.mOn);
    v[1].StoreLimited(*mStrip, mBody.mGain);
}

CDLPJConvMixInEqComPrm::CDLPJConvMixInEqComPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJConvMixEqComPrm(parent, strip, InputChLimit)
{
}

CDLPJConvMixOutEqComPrm::CDLPJConvMixOutEqComPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJConvMixEqComPrm(parent, strip, OutputChLimit)
{
}

CDLPJConvMixEqBandPrm::CDLPJConvMixEqBandPrm(CDLPJPrm* parent, const CMixChBinding* strip, MixChDescFn limit)
    : CDLPJMixEqBandPrm(parent), mStrip(strip), mLimit(limit)
{
}

// Works on the band last chosen with SetBand, so that call has to come first. For a band outside 0
// to 3 Small() gives null and the general path is taken.
void CDLPJConvMixEqBandPrm::Import()
{
    const uint8_t* record = mStrip->GetRecord();
    if (const auto* small = record ? Small() : nullptr) {
        FetchFilter(*small, record, kBandTypes, mBody);
        return;
    }
    const CMixValue* v = mValues.Of(*mStrip, kFirstPrm, mBand, mLimit);
    v[kOn].Fetch(*mStrip, mBody.mOn);
    int type = 0;
    if (v[kType].Read(*mStrip, &type)) mBody.mType = static_cast<uint8_t>(ThroughIdentityTable(type, kBandTypes));
    v[kGain].Fetch(*mStrip, mBody.mGain);
    v[kFreq].Fetch(*mStrip, mBody.mFreq);
    v[kQ].Fetch(*mStrip, mBody.mQ);
}

void CDLPJConvMixEqBandPrm::StoreBack()
{
    // Type 4 stays 4, while 5 becomes 0. mBody keeps its own type; only the stored value changes.
    const int type = mBody.mType >= 1 && mBody.mType <= 4 ? mBody.mType : 0;
    uint8_t* record = mStrip->GetRecord();
    if (const auto* small = record ? Small() : nullptr) {
        StoreFilter(*small, record, mBody, type);
        return;
    }
    const CMixValue* v = mValues.Of(*mStrip, kFirstPrm, mBand, mLimit);
    v[kOn].StoreLimited(*mStrip, mBody.mOn);
    v[kType].StoreRaw(*mStrip, type);
    v[kGain].StoreLimited(*mStrip, mBody.mGain);
    v[kFreq].StoreLimited(*mStrip, mBody.mFreq);
    v[kQ].StoreLimited(*mStrip, mBody.mQ);
}

CDLPJConvMixInEqBandPrm::CDLPJConvMixInEqBandPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJConvMixEqBandPrm(parent, strip, InputChLimit)
{
}

CDLPJConvMixOutEqBandPrm::CDLPJConvMixOutEqBandPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJConvMixEqBandPrm(parent, strip, OutputChLimit)
{
}

// ---------------------------------------------------------------------------

CDLPJMixEqPrm::CDLPJMixEqPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "EQ  ") {}

// mBandsRead keeps its old contents, but a count of 0 differs from kBands, so ExportBands will not
// store them.
void CDLPJMixEqPrm::Clear()
{
    mCountRead = 0;
    mBandsStored = false;
}

// One failing band rejects the whole set. Band 0 with type 2 passes at gain 0 but fails at gain 5,
// and so does band 3 with type 1.
bool CDLPJMixEqPrm::BandsPassCheck(const SMixEqBandBody (&bands)[kBands])
{
    for (int b = 0; b < kBands; ++b) {
        const int type = bands[b].mType;
        bool passes = type == 0;
        if (b == 0)
            passes = passes || type == 1;
        else if (b == kBands - 1)
            passes = passes || type == 2;
        if (!passes && bands[b].mGain != 0)
            return false;
    }
    return true;
}

// Returns 0 on success and otherwise passes on the first failing result. The count, the common
// record and the bands must be read in the order in which WriteBody writes them.
int CDLPJMixEqPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    uint16_t count = 0;
    if (!ReadBE16(chunk, &count))
        return StreamFailure(chunk);
    mCountRead = count;
    const int com = ReadChildHere(mCom, chunk, "COM ");
    if (com != 0)
        return com;
    CDLPJListReader bands(chunk, count);
    // The loop follows the file's count, not kBands, so bands beyond the fourth are read too and
    // then dropped. With a count of 6, bands 0 to 3 are kept, but ExportBands refuses the set
    // because 6 is not 4.
    for (int b = 0; b < count; ++b) {
        // Each band into a fresh body; only the first ones can be stored.
        CDLPJMixEqBandPrm band(this);
        const int result = bands.Read(&band, "BAND");
        if (result != 0)
            return result;
        if (b >= kBands) continue;
        // A result of 0 does not mean that a band was found, so WasRead decides whether its body
        // counts.
        if (band.WasRead()) {
            mBandsRead[b] = band.mBody;
        } else if (CDLPJMixEqBandPrm* held = GetBand(b)) {
            // A band the file lacks keeps what the memory image holds.
            held->Clear();
            held->Import();
            // The body is copied at once because the next GetBand may return the same object,
            // aimed at another band.
            mBandsRead[b] = held->mBody;
        } else {
            mBandsRead[b] = SMixEqBandBody{};
        }
    }
    bands.End();
    return 0;
}

bool CDLPJMixEqPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    const int count = GetBandCount();
    if (!WriteBE16(chunk, static_cast<uint16_t>(count)) || !SaveChild(mCom, chunk, "COM "))
        return false;
    // GetBand is called right before each save: the equalisers here return one shared object, so
    // collecting the pointers first would save the last band every time.
    for (int b = 0; b < count; ++b)
        if (!SaveChild(GetBand(b), chunk, "BAND"))
            return false;
    return true;
}

void CDLPJMixEqPrm::VisitChildren(CDLPJRecordVisitor& visitor)
{
    const int count = GetBandCount();
    const bool loading = visitor.Loading();
    // A visitor brings no count of its own here, so the equaliser's band count stands in for the
    // one ReadBody takes from the file, and ExportBands can compare it as usual.
    if (loading) mCountRead = count;
    VisitEach(visitor, {mCom});
    for (int b = 0; b < count; ++b) {
        if (!loading) {
            VisitEach(visitor, {GetBand(b)});
            continue;
        }
        // Loading goes into a temporary band, so nothing reaches the strip before ExportBands has
        // checked the whole set.
        CDLPJMixEqBandPrm band(this);
        band.VisitRecords(visitor);
        if (b < kBands) mBandsRead[b] = band.mBody;
    }
}

void CDLPJMixEqPrm::ExportBands()
{
    // Cleared first, so that AreBandsStored reports false after an early return, even if an
    // earlier export succeeded.
    mBandsStored = false;
    if (mCountRead != kBands || !BandsPassCheck(mBandsRead))
        return;
    for (int b = 0; b < kBands; ++b) {
        if (CDLPJMixEqBandPrm* band = GetBand(b)) {
            // The order matters: GetBand aims the shared object at band b, then the body is
            // filled, then Export stores it there.
            band->mBody = mBandsRead[b];
            band->Export();
        }
    }
    mBandsStored = true;
}

// ---------------------------------------------------------------------------

CDLPJConvMixInEqPrm::CDLPJConvMixInEqPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJMixEqPrm(parent), mComConv(this, strip), mBandConv(this, strip)
{
    // The base class reaches the common record only through mCom, which is null until this
    // assignment.
    mCom = &mComConv;
}

// Every valid call returns the same object, re-aimed at the band asked for. A pointer kept from an
// earlier call therefore refers to the new band, so finish with one band before asking for the
// next.
CDLPJMixEqBandPrm* CDLPJConvMixInEqPrm::GetBand(int band)
{
    if (band < 0 || band >= kBands)
        return nullptr;
    mBandConv.SetBand(band);
    return &mBandConv;
}

CDLPJConvMixOutEqPrm::CDLPJConvMixOutEqPrm(CDLPJPrm* parent, const CMixChBinding* strip)
    : CDLPJMixEqPrm(parent), mComConv(this, strip), mBandConv(this, strip)
{
    mCom = &mComConv;
}

// As with the input equaliser, one object serves all four bands, and the last call decides which
// one it reads and stores.
CDLPJMixEqBandPrm* CDLPJConvMixOutEqPrm::GetBand(int band)
{
    if (band < 0 || band >= kBands)
        return nullptr;
    mBandConv.SetBand(band);
    return &mBandConv;
}
