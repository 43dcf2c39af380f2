// Strip records of the parameter memory for the strip-record tests: records
// of each kind with their defaults, values by (prm, element), and random
// in-range contents.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmStorage.h"
#include <memory>

#include "console/project/sections/MixChPrm.h"

namespace striptest {

inline int RecordSize(MixChKind kind)
{
    switch (kind) {
    case MixChKind::kInput: return kChRecordSize;
    case MixChKind::kAux: return kAuxRecordSize;
    case MixChKind::kMain: return kMainRecordSize;
    case MixChKind::kMtx: return kMtxRecordSize;
    case MixChKind::kOutCh: return kOutChRecordSize;
    }
    return 0;
}

// Every (prm, element) a strip's kind holds.
inline void ForEachStripPrm(const CMixChBinding& strip,
                            const std::function<void(int prm, int element, const SPrmDesc* desc, uint8_t* place)>& fn)
{
    for (int prm = 0; prm <= kChPrmLast; ++prm) {
        const SPrmDesc* first = strip.Desc(prm, 0);
        if (!first)
            continue;
        for (int e = 0; e < first->mCount; ++e)
            if (uint8_t* place = strip.Locate(prm, e))
                fn(prm, e, strip.Desc(prm, e), place);
    }
}

// Random values inside every parameter's range.
inline void RandomizeStrip(const CMixChBinding& strip, std::mt19937& rng)
{
    ForEachStripPrm(strip, [&](int, int, const SPrmDesc* d, uint8_t* p) {
        WritePrmValue(d, p, std::uniform_int_distribution<int>(d->mMin, d->mMax)(rng));
    });
}

// Puts what loading drops on purpose into the form that loading restores:
// input filters of types 1-3 (type 0), key-in filters of type 1 (type 2) and
// EQ bands that fail the band check (switched off).  The input channel's
// main-send point byte, which no parameter names, gets a random 0..3.
inline void KeepWhatLoadingKeeps(const CMixChBinding& strip, std::mt19937& rng)
{
    auto get = [&](int prm, int e) {
        int v = 0;
        strip.Read(prm, e, &v);
        return v;
    };
    if (strip.GetKind() == MixChKind::kInput) {
        strip.StoreRaw(12, 0, 0);
        for (int keyType : {35, 50})
            if (get(keyType, 0) == 1)
                strip.StoreRaw(keyType, 0, 2);
        *strip.MainSendPoint() = static_cast<uint8_t>(rng() % 4);
    }
    for (int b = 0; b < 4; ++b) {
        const int type = get(57, b);
        const bool passes = type == 0 || (b == 0 && type == 1) || (b == 3 && type == 2);
        if (!passes)
            strip.StoreRaw(58, b, 0);
    }
}

// One strip record with every parameter at its default.
class StripRecord {
public:
    explicit StripRecord(MixChKind kind) : mBytes(static_cast<std::size_t>(RecordSize(kind))), mStrip(kind, nullptr)
    {
        mStrip.Bind(mBytes.data());
        ForEach([](int, int, const SPrmDesc* d, uint8_t* p) { WritePrmValue(d, p, d->mDefault); });
    }
    StripRecord(const StripRecord&) = delete;
    StripRecord& operator=(const StripRecord&) = delete;

    uint8_t* Data() { return mBytes.data(); }
    const CMixChBinding& Binding() const { return mStrip; }
    MixChKind Kind() const { return mStrip.GetKind(); }

    int Get(int prm, int element = 0) const
    {
        int v = 0;
        EXPECT_TRUE(mStrip.Read(prm, element, &v)) << "prm " << prm << " element " << element;
        return v;
    }
    void Set(int prm, int element, int value) { mStrip.StoreRaw(prm, element, value); }
    void Set(int prm, int value) { Set(prm, 0, value); }

    // Every (prm, element) the kind holds.
    void ForEach(const std::function<void(int prm, int element, const SPrmDesc* desc, uint8_t* place)>& fn)
    {
        ForEachStripPrm(mStrip, fn);
    }

    // Random values inside every parameter's range.
    void Randomize(std::mt19937& rng) { RandomizeStrip(mStrip, rng); }

private:
    std::vector<uint8_t> mBytes;
    CMixChBinding mStrip;
};

// The strip record of a kind, bound to record.
inline std::unique_ptr<CDLPJMixChPrm> MakeStrip(MixChKind kind, CDLPJPrm* parent, uint8_t* record)
{
    switch (kind) {
    case MixChKind::kInput: return std::make_unique<CDLPJConvMixChPrm>(parent, record);
    case MixChKind::kAux: return std::make_unique<CDLPJConvMixAuxPrm>(parent, record);
    case MixChKind::kMain: return std::make_unique<CDLPJConvMixMainPrm>(parent, record);
    case MixChKind::kMtx: return std::make_unique<CDLPJConvMixMtxPrm>(parent, record);
    case MixChKind::kOutCh: return std::make_unique<CDLPJConvMixOutChPrm>(parent, record);
    }
    return nullptr;
}

constexpr MixChKind kAllStripKinds[] = {MixChKind::kInput, MixChKind::kAux, MixChKind::kMain, MixChKind::kMtx,
                                        MixChKind::kOutCh};

}  // namespace striptest
