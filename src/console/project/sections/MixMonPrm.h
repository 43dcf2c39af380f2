// The monitor record "MON " of the MIX section: monitor level and source,
// solo, dimmer and monitor delay, from the monitor memory that follows the
// scene image in the project record (block 9, not part of a scene).
//
//   "MON " { "COM ", "SOLO", "DIM ", "DLY " }
#pragma once

#include <cstdint>

#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/sections/MixRecBinding.h"
#include "console/project/sections/MixSendPrm.h"
#include "console/project/sections/PatchPoint.h"

struct SMixMonComBody {
    int16_t mLevel = -32768;                              // prm 0
    SPatchPoint mSource{kPatchMixerBus, 2, 0, 0};         // prm 1, a bus source (MAIN L)
    void Swap() { SwapField(mLevel); }
};
static_assert(sizeof(SMixMonComBody) == 6);

struct SMixMonSoloBody {
    int16_t mLevel = 0;       // prm 2
    uint8_t mInputAfl = 0;    // prm 5
    uint8_t mOutputAfl = 1;   // prm 6
    uint8_t mMode = 0;        // prm 4: 0 "ADD ON", 1 "LAST"
    uint8_t mFollowSof = 0;   // prm 7
    void Swap() { SwapField(mLevel); }
};
static_assert(sizeof(SMixMonSoloBody) == 6);

struct SMixMonDimBody {
    uint8_t mOn = 0;          // prm 13
    uint8_t mReserved = 0;
    int16_t mLevel = -200;    // prm 14
    uint8_t mTalkback = 0;    // prm 15
    uint8_t mReserved2 = 0;
    void Swap() { SwapField(mLevel); }
};
static_assert(sizeof(SMixMonDimBody) == 6);

class CDLPJMixMonComPrm : public CDLPJFixedPrm<SMixMonComBody> {
public:
    explicit CDLPJMixMonComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

class CDLPJMixMonSoloPrm : public CDLPJFixedPrm<SMixMonSoloBody> {
public:
    explicit CDLPJMixMonSoloPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "SOLO") {}
};

class CDLPJMixMonDimPrm : public CDLPJFixedPrm<SMixMonDimBody> {
public:
    explicit CDLPJMixMonDimPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "DIM ") {}
};

// "MON ": common, solo, dimmer, delay.
class CDLPJMixMonPrm : public CDLPJPrm {
public:
    explicit CDLPJMixMonPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "MON ") {}
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mCom = nullptr;
    CDLPJPrm* mSolo = nullptr;
    CDLPJPrm* mDim = nullptr;
    CDLPJPrm* mDly = nullptr;
};

// prm 0 level and prm 1 source; a source the monitor cannot select (0..20)
// leaves it as it was.
class CDLPJConvMixMonComPrm : public CDLPJMixMonComPrm {
public:
    CDLPJConvMixMonComPrm(CDLPJPrm* parent, const CMixRecBinding* mon) : CDLPJMixMonComPrm(parent), mMon(mon) {}
    void Import() override;
    void Export() override;

private:
    const CMixRecBinding* mMon;
};

// prm 2, 5, 6, 4 (only 1 loads as 1), 7.
class CDLPJConvMixMonSoloPrm : public CDLPJMixMonSoloPrm {
public:
    CDLPJConvMixMonSoloPrm(CDLPJPrm* parent, const CMixRecBinding* mon) : CDLPJMixMonSoloPrm(parent), mMon(mon) {}
    void Import() override;
    void Export() override;

private:
    const CMixRecBinding* mMon;
};

// prm 13, 14, 15.
class CDLPJConvMixMonDimPrm : public CDLPJMixMonDimPrm {
public:
    CDLPJConvMixMonDimPrm(CDLPJPrm* parent, const CMixRecBinding* mon) : CDLPJMixMonDimPrm(parent), mMon(mon) {}
    void Import() override;
    void Export() override;

private:
    const CMixRecBinding* mMon;
};

// The delay record: prm 10 switch, 11 time, 12 samples; the samples are
// saved but not loaded back.
class CDLPJConvMixMonDelayPrm : public CDLPJMixDelayPrm {
public:
    CDLPJConvMixMonDelayPrm(CDLPJPrm* parent, const CMixRecBinding* mon) : CDLPJMixDelayPrm(parent), mMon(mon) {}
    void Import() override;
    void Export() override;

private:
    const CMixRecBinding* mMon;
};

// mon: the 32-byte monitor record of the project's system part, or null.
class CDLPJConvMixMonPrm : public CDLPJMixMonPrm {
public:
    CDLPJConvMixMonPrm(CDLPJPrm* parent, uint8_t* mon);

private:
    CMixRecBinding mMon;
    CDLPJConvMixMonComPrm mComConv;
    CDLPJConvMixMonSoloPrm mSoloConv;
    CDLPJConvMixMonDimPrm mDimConv;
    CDLPJConvMixMonDelayPrm mDlyConv;
};
