// Level and routing records of a strip: the main send ("MAIN", which for an
// input channel also holds the fader and pan), the aux, matrix and direct
// sends ("SEND", items of the strip's lists), the output delay ("DLY ") and
// the group fader ("GRP " holding "FDR ").
#pragma once

#include <cstdint>
#include <iterator>

#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/sections/MixChBinding.h"

class CPrmRW;

// Send points: 1..3 (0 possible) in memory, 5, 6, 7 (or 0) in files.
int SendPointToFile(int point);
// 5 gives 1, 6 gives 2, 0 gives 0, anything else 3.
int SendPointFromFile(int value);

struct SMixMainSendBody {
    uint8_t mOn = 1;
    uint8_t mPoint = 7;       // send point encoding
    int16_t mLevel = -32768;  // 0.1 dB, -32768 off
    uint8_t mPan = 64;
    uint8_t mLcr = 0;         // prm 93
    uint8_t mCenter = 50;     // prm 94
    uint8_t mSw96 = 0;
    uint8_t mSw95 = 0;
    uint8_t mReserved = 0;
    void Swap() { SwapField(mLevel); }
};
static_assert(sizeof(SMixMainSendBody) == 10);

struct SMixSendBody {
    uint8_t mOn = 1;
    uint8_t mPoint = 7;
    int16_t mLevel = -32768;
    uint8_t mPan = 64;
    uint8_t mSw = 1;
    void Swap() { SwapField(mLevel); }
};
static_assert(sizeof(SMixSendBody) == 6);

struct SMixDelayBody {
    uint8_t mOn = 1;
    uint8_t mReserved[3] = {};
    uint32_t mTime = 0;     // microseconds
    uint32_t mSamples = 0;
    void Swap()
    {
        SwapField(mTime);
        SwapField(mSamples);
    }
};
static_assert(sizeof(SMixDelayBody) == 12);

struct SMixGrpFdrBody {
    uint8_t mOn = 0;
    uint8_t mReserved = 0;
    int16_t mLevel = -32768;
    void Swap() { SwapField(mLevel); }
};
static_assert(sizeof(SMixGrpFdrBody) == 4);

class CDLPJMixMainSendPrm : public CDLPJFixedPrm<SMixMainSendBody> {
public:
    explicit CDLPJMixMainSendPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "MAIN") {}
};

class CDLPJMixSendPrm : public CDLPJFixedPrm<SMixSendBody> {
public:
    explicit CDLPJMixSendPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "SEND") {}
};

// Notes whether the file's body held the samples field.
class CDLPJMixDelayPrm : public CDLPJFixedPrm<SMixDelayBody> {
public:
    explicit CDLPJMixDelayPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "DLY ") {}
    void Clear() override;
    int ReadBody(CDLPJDataStreamChunk* chunk) override;

protected:
    bool mWithoutSamples = false;
};

class CDLPJMixGrpFdrPrm : public CDLPJFixedPrm<SMixGrpFdrBody> {
public:
    explicit CDLPJMixGrpFdrPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "FDR ") {}
};

// "GRP ": its one child "FDR ".
class CDLPJMixChGrpPrm : public CDLPJPrm {
public:
    explicit CDLPJMixChGrpPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "GRP ") {}
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;
    void VisitChildren(CDLPJRecordVisitor& visitor) override { VisitEach(visitor, {mFader}); }

protected:
    CDLPJPrm* mFader = nullptr;
};

// ---------------------------------------------------------------------------
// Conversions.

// The main send of a strip: on, point, level and pan of the kind, then
// prm 93, 94, 96, 95.  Imports; the two kinds store back.
class CDLPJConvMixMainSendPrm : public CDLPJMixMainSendPrm {
public:
    void Import() override;

protected:
    // pointPrm -1: the input channel's main-send point byte.
    CDLPJConvMixMainSendPrm(CDLPJPrm* parent, const CMixChBinding* strip, int onPrm, int pointPrm, int levelPrm,
                            int panPrm, MixChDescFn limit);
    void StoreBack();

    const CMixChBinding* mStrip;
    int mPointPrm;
    MixChDescFn mLimit;

private:
    // fn(value index, field) of level, pan, 93, 94, 96, 95 in this order.
    template <class Fn>
    void EachFieldAfterThePoint(Fn fn)
    {
        fn(2, mBody.mLevel);
        fn(3, mBody.mPan);
        fn(4, mBody.mLcr);
        fn(5, mBody.mCenter);
        fn(6, mBody.mSw96);
        fn(7, mBody.mSw95);
    }

    // On, point, level, pan, 93, 94, 96, 95.
    int mPrms[8];
    CMixPrmValues<8> mValues;
};

// Input channel: prm 10, the main-send point byte, prm 8 (fader), prm 9 (pan).
class CDLPJConvMixChMainSendPrm : public CDLPJConvMixMainSendPrm {
public:
    CDLPJConvMixChMainSendPrm(CDLPJPrm* parent, const CMixChBinding* strip);
    void Export() override { StoreBack(); }
};

// AUX strips and library output channels: prm 75..78.
class CDLPJConvMixOutChMainSendPrm : public CDLPJConvMixMainSendPrm {
public:
    CDLPJConvMixOutChMainSendPrm(CDLPJPrm* parent, const CMixChBinding* strip);
    void Export() override { StoreBack(); }
};

// One send: five parameters from a first prm, element i of each.  All are
// limited by the input-channel ranges.  Imports; the three kinds store back.
class CDLPJConvMixSendPrm : public CDLPJMixSendPrm {
public:
    void Import() override;
    void SetElement(int element) { mElement = element; }
    int GetElement() const { return mElement; }

protected:
    CDLPJConvMixSendPrm(CDLPJPrm* parent, const CMixChBinding* strip, int firstPrm);
    void StoreBack();

    const CMixChBinding* mStrip;
    int mFirstPrm;
    int mElement = 0;

private:
    using CSmall = CMixSmallValues<1, 1, 2, 1, 1>;
    // The element's values when they lie in their fields' widths (null
    // otherwise).
    const CSmall* Small()
    {
        if (mElement < 0 || mElement >= static_cast<int>(std::size(mSmall))) return nullptr;
        return mSmall[mElement].Of(
            [this](int i) -> const CMixValue& { return mValues.Of(*mStrip, mFirstPrm, mElement, InputChLimit)[i]; });
    }

    CMixElementValues<5, 8> mValues;
    CSmall mSmall[8];
};

// Aux send i of an input channel: prm 70..74.
class CDLPJConvMixAuxSendPrm : public CDLPJConvMixSendPrm {
public:
    CDLPJConvMixAuxSendPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJConvMixSendPrm(parent, strip, 70) {}
    void Export() override { StoreBack(); }
};

// Matrix send i: prm 84..88.
class CDLPJConvMixMtxSendPrm : public CDLPJConvMixSendPrm {
public:
    CDLPJConvMixMtxSendPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJConvMixSendPrm(parent, strip, 84) {}
    void Export() override { StoreBack(); }
};

// The input channel's direct out: prm 79..83.
class CDLPJConvMixDirOutPrm : public CDLPJConvMixSendPrm {
public:
    CDLPJConvMixDirOutPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJConvMixSendPrm(parent, strip, 79) {}
    void Export() override { StoreBack(); }
};

// prm 99 on, 100 time, 101 samples.  A body without the samples field gets
// them from the time at the system's sampling rate (system parameter 0:
// 1 is 44.1 kHz, otherwise 48 kHz).
class CDLPJConvMixDelayPrm : public CDLPJMixDelayPrm {
public:
    CDLPJConvMixDelayPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJMixDelayPrm(parent), mStrip(strip) {}
    void Import() override;
    void Export() override;
    // The store the sampling rate is read from (null: the global system store).
    void SetSystemStore(CPrmRW* store) { mSystemStore = store; }

private:
    const CMixChBinding* mStrip;
    CPrmRW* mSystemStore = nullptr;
    CMixPrmValues<3> mValues;
};

// prm 97 on, 98 level.
class CDLPJConvMixGrpFdrPrm : public CDLPJMixGrpFdrPrm {
public:
    CDLPJConvMixGrpFdrPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJMixGrpFdrPrm(parent), mStrip(strip) {}
    void Import() override;
    void Export() override;

private:
    const CMixChBinding* mStrip;
    CMixPrmValues<2> mValues;
};

class CDLPJConvMixChGrpPrm : public CDLPJMixChGrpPrm {
public:
    CDLPJConvMixChGrpPrm(CDLPJPrm* parent, const CMixChBinding* strip);

private:
    CDLPJConvMixGrpFdrPrm mFaderConv;
};
