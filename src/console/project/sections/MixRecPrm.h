// The two records that close a mixer scene: the memory recorder "REC " (a
// counted list of its two input channels, block 16) and the tempo "TMP "
// (block 18).
#pragma once

#include <cstdint>

#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/format/DLPJListPrm.h"
#include "console/project/sections/MixRecBinding.h"
#include "console/project/sections/PatchPoint.h"

struct SMixMemRecChBody {
    SPatchPoint mSource{kPatchNone, 0, 0, 0};  // prm 0, a bus source
    int16_t mLevel = 0;                        // prm 1
    void Swap() { SwapField(mLevel); }
};
static_assert(sizeof(SMixMemRecChBody) == 6);

struct SMixTempoBody {
    int16_t mTempo = 1000;  // prm 0, 0.1 BPM
    uint8_t mOn = 0;        // prm 1
    uint8_t mReserved = 0;
    void Swap() { SwapField(mTempo); }
};
static_assert(sizeof(SMixTempoBody) == 4);

class CDLPJMixMemRecChPrm : public CDLPJFixedPrm<SMixMemRecChBody> {
public:
    explicit CDLPJMixMemRecChPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "CH  ") {}
};

class CDLPJMixMemRecPrm : public CDLPJListPrm {
public:
    explicit CDLPJMixMemRecPrm(CDLPJPrm* parent) : CDLPJListPrm(parent, "REC ") {}
};

class CDLPJMixTempoPrm : public CDLPJFixedPrm<SMixTempoBody> {
public:
    explicit CDLPJMixTempoPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "TMP ") {}
};

// One recorder channel (element channel of prm 0 and 1).  A source the
// recorder cannot take (0..175, so "none" too) leaves it as it was.
class CDLPJConvMixMemRecChPrm : public CDLPJMixMemRecChPrm {
public:
    CDLPJConvMixMemRecChPrm(CDLPJPrm* parent, const CMixRecBinding* recorder, int channel)
        : CDLPJMixMemRecChPrm(parent), mRecorder(recorder), mChannel(channel)
    {
    }
    void Import() override;
    void Export() override;

private:
    const CMixRecBinding* mRecorder;
    int mChannel;
};

// recorder: the 8-byte record of block 16, or null.
class CDLPJConvMixMemRecPrm : public CDLPJMixMemRecPrm {
public:
    static constexpr int kChannels = 2;

    CDLPJConvMixMemRecPrm(CDLPJPrm* parent, uint8_t* recorder);
    CDLPJPrm* GetElement(int index) override;
    int GetElementCount() override { return kChannels; }

private:
    CMixRecBinding mRecorder;
    CDLPJConvMixMemRecChPrm mLeft;
    CDLPJConvMixMemRecChPrm mRight;
};

// prm 0 tempo (50..3000) and prm 1 switch (only 1 loads as 1); tempo: the
// 4-byte record of block 18, or null.
class CDLPJConvMixTempoPrm : public CDLPJMixTempoPrm {
public:
    CDLPJConvMixTempoPrm(CDLPJPrm* parent, uint8_t* tempo);
    void Import() override;
    void Export() override;

private:
    CMixRecBinding mTempo;
};
