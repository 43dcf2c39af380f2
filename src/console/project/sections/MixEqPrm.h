// Filter and equaliser records of a strip: the input channel's filter and
// the key-in filters of its gate and compressor ("FLT "), and the 4-band
// equaliser ("EQ  ": a band count, a "COM " record and the "BAND" records).
#pragma once

#include <cstdint>
#include <iterator>

#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/sections/MixChBinding.h"

// ---------------------------------------------------------------------------
// Filter.

struct SMixFltBody {
    uint8_t mOn = 0;
    uint8_t mType = 0;
    int16_t mGain = 0;     // 0.1 dB
    int16_t mFreq = 80;    // Hz
    int16_t mQ = 71;       // hundredths
    uint8_t mExtra = 1;    // always written 1, never read back
    uint8_t mReserved = 0;
    void Swap();
};
static_assert(sizeof(SMixFltBody) == 10);

class CDLPJMixFltPrm : public CDLPJFixedPrm<SMixFltBody> {
public:
    explicit CDLPJMixFltPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "FLT ") {}
};

// The input channel's filter (prm 11..15).  Loading restores only a filter
// of type 0: types 1 to 3 restore nothing at all.
// A filter's or band's on, type, gain, frequency and Q in single bytes and
// words.
using CMixFilterValues = CMixSmallValues<1, 1, 2, 2, 2>;

class CDLPJConvMixFltPrm : public CDLPJMixFltPrm {
public:
    CDLPJConvMixFltPrm(CDLPJPrm* parent, const CMixChBinding* strip);

    void Import() override;
    void Export() override;

protected:
    CDLPJConvMixFltPrm(CDLPJPrm* parent, const CMixChBinding* strip, int firstPrm);
    // Key-in filters: type 1 restores nothing; 2 and 3 stay, others become 0.
    void ExportKeyin();

    const CMixChBinding* mStrip;
    int mFirstPrm;  // on; then type, gain, frequency, Q

private:
    // The five values stored with the type given.
    void StoreBack(int type);
    const CMixFilterValues* Small()
    {
        return mSmall.Of(
            [this](int i) -> const CMixValue& { return mValues.Of(*mStrip, mFirstPrm, 0, InputChLimit)[i]; });
    }

    CMixElementValues<5, 1> mValues;
    CMixFilterValues mSmall;
};

// The gate's key-in filter (prm 34..38).
class CDLPJConvMixGateKeyinFltPrm : public CDLPJConvMixFltPrm {
public:
    CDLPJConvMixGateKeyinFltPrm(CDLPJPrm* parent, const CMixChBinding* strip);
    void Export() override { ExportKeyin(); }
};

// The compressor's key-in filter (prm 49..53).
class CDLPJConvMixCompKeyinFltPrm : public CDLPJConvMixFltPrm {
public:
    CDLPJConvMixCompKeyinFltPrm(CDLPJPrm* parent, const CMixChBinding* strip);
    void Export() override { ExportKeyin(); }
};

// ---------------------------------------------------------------------------
// Equaliser.

struct SMixEqComBody {
    uint8_t mOn = 0;       // prm 54
    uint8_t mReserved = 0;
    int16_t mGain = 0;     // prm 55, 0.1 dB
    void Swap();
};
static_assert(sizeof(SMixEqComBody) == 4);

struct SMixEqBandBody {
    uint8_t mOn = 1;       // prm 56
    uint8_t mType = 0;     // prm 57
    int16_t mGain = 0;     // prm 58, 0.1 dB
    int16_t mFreq = 1000;  // prm 59, Hz
    int16_t mQ = 71;       // prm 60, hundredths
    void Swap();
};
static_assert(sizeof(SMixEqBandBody) == 8);

class CDLPJMixEqComPrm : public CDLPJFixedPrm<SMixEqComBody> {
public:
    explicit CDLPJMixEqComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

class CDLPJMixEqBandPrm : public CDLPJFixedPrm<SMixEqBandBody> {
public:
    explicit CDLPJMixEqBandPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "BAND") {}
};

// Imports prm 54 and 55; the input and output variants store them back.
class CDLPJConvMixEqComPrm : public CDLPJMixEqComPrm {
public:
    CDLPJConvMixEqComPrm(CDLPJPrm* parent, const CMixChBinding* strip, MixChDescFn limit);
    void Import() override;

protected:
    void StoreBack();

    const CMixChBinding* mStrip;
    MixChDescFn mLimit;

private:
    CMixElementValues<2, 1> mValues;  // prm 54 and 55
};

class CDLPJConvMixInEqComPrm : public CDLPJConvMixEqComPrm {
public:
    CDLPJConvMixInEqComPrm(CDLPJPrm* parent, const CMixChBinding* strip);
    void Export() override { StoreBack(); }
};

class CDLPJConvMixOutEqComPrm : public CDLPJConvMixEqComPrm {
public:
    CDLPJConvMixOutEqComPrm(CDLPJPrm* parent, const CMixChBinding* strip);
    void Export() override { StoreBack(); }
};

// One band, bound to element b of prm 56..60.
class CDLPJConvMixEqBandPrm : public CDLPJMixEqBandPrm {
public:
    CDLPJConvMixEqBandPrm(CDLPJPrm* parent, const CMixChBinding* strip, MixChDescFn limit);
    void Import() override;
    void SetBand(int band) { mBand = band; }
    int GetBand() const { return mBand; }

protected:
    // The type is kept when 1..4 and becomes 0 otherwise.
    void StoreBack();

    const CMixChBinding* mStrip;
    MixChDescFn mLimit;
    int mBand = 0;

private:
    // The band's values when they lie in their fields' widths (null
    // otherwise).
    const CMixFilterValues* Small()
    {
        if (mBand < 0 || mBand >= static_cast<int>(std::size(mSmall))) return nullptr;
        return mSmall[mBand].Of(
            [this](int i) -> const CMixValue& { return mValues.Of(*mStrip, kFirstPrm, mBand, mLimit)[i]; });
    }

    static constexpr int kFirstPrm = 56;  // the first band's on
    CMixElementValues<5, 4> mValues;      // prm 56..60 of each band
    CMixFilterValues mSmall[4];
};

class CDLPJConvMixInEqBandPrm : public CDLPJConvMixEqBandPrm {
public:
    CDLPJConvMixInEqBandPrm(CDLPJPrm* parent, const CMixChBinding* strip);
    void Export() override { StoreBack(); }
};

class CDLPJConvMixOutEqBandPrm : public CDLPJConvMixEqBandPrm {
public:
    CDLPJConvMixOutEqBandPrm(CDLPJPrm* parent, const CMixChBinding* strip);
    void Export() override { StoreBack(); }
};

// "EQ  ": u16 big-endian band count, "COM ", then count "BAND" records.  The
// common record is stored as soon as it is read; the bands only when the
// whole record was read, there are exactly 4 and they pass the band check.
class CDLPJMixEqPrm : public CDLPJPrm {
public:
    static constexpr int kBands = 4;

    explicit CDLPJMixEqPrm(CDLPJPrm* parent);

    // The band record bound to band i (null above the last band), and the
    // number of bands written.
    virtual CDLPJMixEqBandPrm* GetBand(int band) = 0;
    virtual int GetBandCount() = 0;

    void Clear() override;
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;
    // Saving: "COM " and each band record; loading: "COM " and the bands
    // into fresh bodies, as ReadBody does.
    void VisitChildren(CDLPJRecordVisitor& visitor) override;

    // Set by Export when the bands passed the check and were stored.
    bool AreBandsStored() const { return mBandsStored; }
    // The band check: band 0 of type 0 or 1, bands 1 and 2 of type 0, band 3
    // of type 0 or 2; a band of another type passes only with gain 0.
    static bool BandsPassCheck(const SMixEqBandBody (&bands)[kBands]);

protected:
    void ExportBands();

    CDLPJMixEqComPrm* mCom = nullptr;
    int mCountRead = 0;
    SMixEqBandBody mBandsRead[kBands]{};  // the first bands read, host order
    bool mBandsStored = false;
};

// The input channel's EQ (input-channel EQ descriptors).
class CDLPJConvMixInEqPrm : public CDLPJMixEqPrm {
public:
    CDLPJConvMixInEqPrm(CDLPJPrm* parent, const CMixChBinding* strip);
    CDLPJMixEqBandPrm* GetBand(int band) override;
    int GetBandCount() override { return kBands; }
    void Export() override { ExportBands(); }

private:
    CDLPJConvMixInEqComPrm mComConv;
    CDLPJConvMixInEqBandPrm mBandConv;
};

// The EQ of the output strips (output-channel EQ descriptors).
class CDLPJConvMixOutEqPrm : public CDLPJMixEqPrm {
public:
    CDLPJConvMixOutEqPrm(CDLPJPrm* parent, const CMixChBinding* strip);
    CDLPJMixEqBandPrm* GetBand(int band) override;
    int GetBandCount() override { return kBands; }
    void Export() override { ExportBands(); }

private:
    CDLPJConvMixOutEqComPrm mComConv;
    CDLPJConvMixOutEqBandPrm mBandConv;
};
