/*
 * Converts a record's name between one parameter element per character and the character buffer
 * mName, with an optional extension byte. Import and Export each have a quick path for characters
 * that are single bytes and a general path through the element values; both must give the same
 * result. The record is looked up on each call, so a re-bound record is followed.
 */
#include "console/project/sections/MixNamePrm.h"

namespace {
enum : int { kNamePrm = 0, kNameExtPrm = 1 };
}  // namespace

// The base gets null storage and descriptor because the two overrides below supply them on demand.
CDLPJConvMixNameExtPrm::CDLPJConvMixNameExtPrm(CDLPJPrm* parent, const CMixRecBinding* record, MixDescFn limit)
    : CDLPJConvNameExtPrm(parent, nullptr, nullptr), mRecord(record), mLimit(limit)
{
}

uint8_t* CDLPJConvMixNameExtPrm::GetStorage()
{
    return mRecord->Locate(kNameExtPrm, 0);
}

const SPrmDesc* CDLPJConvMixNameExtPrm::GetDesc()
{
    return mLimit ? mLimit(kNameExtPrm, 0) : mRecord->Desc(kNameExtPrm, 0);
}

CDLPJConvMixNamePrm::CDLPJConvMixNamePrm(CDLPJPrm* parent, const CMixRecBinding* record, int length,
                                         bool withExtension, MixDescFn limit)
    : CDLPJNamePrm(parent, length, withExtension ? &mExtConv : nullptr), mRecord(record), mLimit(limit),
      mExtConv(this, record, limit)
{
}

const CMixSmallBytes<16>* CDLPJConvMixNamePrm::SmallChars()
{
    return mSmallChars.Of([this](int e) -> const CMixValue& { return *mChars.Of(*mRecord, kNamePrm, e, mLimit); },
                          mCapacity);
}

void CDLPJConvMixNamePrm::Import()
{
    const uint8_t* record = mRecord->GetRecord();
    if (const auto* small = record ? SmallChars() : nullptr) {
        for (int e = 0; e < mCapacity; ++e) {
            const int c = small->Read(record, e);
            // Elements from the NUL on are not copied, so the rest of mName keeps its earlier
            // content.
            if (c == 0) break;
            mName[e] = static_cast<char>(c);
        }
        return;
    }
    for (int e = 0; e < mCapacity; ++e) {
        int c = 0;
        // A failed read ends the name just as a NUL does.
        if (!mChars.Of(*mRecord, kNamePrm, e, mLimit)->Read(*mRecord, &c) || c == 0) break;
        mName[e] = static_cast<char>(c);
    }
}

void CDLPJConvMixNamePrm::Export()
{
    bool ended = false;
    uint8_t* record = mRecord->GetRecord();
    if (const auto* small = record ? SmallChars() : nullptr) {
        for (int e = 0; e < mCapacity; ++e) {
            // Unsigned, so that a character such as 0xE9 is limited as 233, not as -23.
            const auto c = static_cast<uint8_t>(mName[e]);
            // Once set it stays set: with six characters, "AB", NUL, "C" is stored as "AB" and
            // four blanks, and the "C" is lost.
            ended = ended || c == 0;
            small->StoreLimited(record, e, ended ? ' ' : c);
        }
        return;
    }
    for (int e = 0; e < mCapacity; ++e) {
        const auto c = static_cast<uint8_t>(mName[e]);
        ended = ended || c == 0;
        mChars.Of(*mRecord, kNamePrm, e, mLimit)->StoreLimited(*mRecord, ended ? ' ' : c);
    }
}
