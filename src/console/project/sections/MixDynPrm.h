// Dynamics records of a strip: the input channel's gate ("GATE": expander,
// gate and ducker with a key-in filter) and compressor ("COMP"), and the
// output strips' one dynamics block, stored as a compressor container
// ("COMP", optional) and a limiter container ("LMT "), of which the one that
// the block's mode does not select is marked absent (mode byte 255).
#pragma once

#include <cstdint>

#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/sections/MixChBinding.h"
#include "console/project/sections/MixEqPrm.h"
#include "console/project/sections/PatchPoint.h"

// The ratio: an index 0..13 in memory, the ratio times 100 in files
// (-32768 for infinite).
int RatioIndexToFile(int index);
// The smallest index whose file value is not below value; -32768 and values
// above 1600 give 13.
int RatioIndexFromFile(int value);

// Mode byte of a dynamics container that the output block does not select.
constexpr uint8_t kDynModeAbsent = 0xFF;

// ---------------------------------------------------------------------------
// Bodies.

struct SMixGateComBody {
    uint8_t mOn = 0;
    uint8_t mMode = 1;  // 0, 1, 2
    SPatchPoint mKeyin{kPatchNone, 0, 0, 0};
    void Swap() {}
};
static_assert(sizeof(SMixGateComBody) == 6);

struct SMixCompComBody {
    uint8_t mOn = 0;
    uint8_t mMode = 0;  // 0 present, 255 absent
    SPatchPoint mKeyin{kPatchNone, 0, 0, 0};
    void Swap() {}
};
static_assert(sizeof(SMixCompComBody) == 6);

struct SMixGateExpBody {
    int16_t mThreshold = -240;
    int16_t mRatio = 200;  // file value of the ratio table
    int16_t mAttack = 10;
    int16_t mRelease = 100;
    uint8_t mKnee = 2;
    uint8_t mReserved = 0;
    void Swap();
};
static_assert(sizeof(SMixGateExpBody) == 10);

// Gate and ducker: five levels and times with their own defaults.
template <int Threshold, int Range, int Attack, int Hold, int Release>
struct SMixGateLevelsBody {
    int16_t mThreshold = Threshold;
    int16_t mRange = Range;
    int16_t mAttack = Attack;
    int16_t mHold = Hold;
    int16_t mRelease = Release;
    void Swap()
    {
        SwapField(mThreshold);
        SwapField(mRange);
        SwapField(mAttack);
        SwapField(mHold);
        SwapField(mRelease);
    }
};
using SMixGateGateBody = SMixGateLevelsBody<-500, -32768, 0, 500, 100>;
using SMixGateDuckBody = SMixGateLevelsBody<-240, -200, 1000, 250, 1000>;
static_assert(sizeof(SMixGateGateBody) == 10);

// Compressor defaults; the limiter's Clear puts its own.
struct SMixCompCompBody {
    int16_t mThreshold = -80;
    int16_t mRatio = 250;  // file value of the ratio table
    int16_t mAttack = 300;
    int16_t mRelease = 250;
    int16_t mGain = 0;
    uint8_t mKnee = 4;
    uint8_t mExtra = 0;    // compressor prm 48; the limiter keeps it 0
    void Swap();
};
static_assert(sizeof(SMixCompCompBody) == 12);

// ---------------------------------------------------------------------------
// Data classes.

class CDLPJMixGateComPrm : public CDLPJFixedPrm<SMixGateComBody> {
public:
    explicit CDLPJMixGateComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

class CDLPJMixGateExpPrm : public CDLPJFixedPrm<SMixGateExpBody> {
public:
    explicit CDLPJMixGateExpPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "EXP ") {}
};

class CDLPJMixGateGatePrm : public CDLPJFixedPrm<SMixGateGateBody> {
public:
    explicit CDLPJMixGateGatePrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "GATE") {}
};

class CDLPJMixGateDuckPrm : public CDLPJFixedPrm<SMixGateDuckBody> {
public:
    explicit CDLPJMixGateDuckPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "DUCK") {}
};

class CDLPJMixCompComPrm : public CDLPJFixedPrm<SMixCompComBody> {
public:
    explicit CDLPJMixCompComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

class CDLPJMixCompCompPrm : public CDLPJFixedPrm<SMixCompCompBody> {
public:
    explicit CDLPJMixCompCompPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COMP") {}
};

class CDLPJMixLmtCompPrm : public CDLPJMixCompCompPrm {
public:
    explicit CDLPJMixLmtCompPrm(CDLPJPrm* parent) : CDLPJMixCompCompPrm(parent) {}
    // threshold 0, ratio infinite, attack 0, release 500, gain 0, knee 4.
    void Clear() override;
};

// "GATE": "COM ", "EXP ", "GATE", "DUCK", "FLT ".  Reports 1 when none of
// the expander, gate and ducker was read.
class CDLPJMixGatePrm : public CDLPJPrm {
public:
    explicit CDLPJMixGatePrm(CDLPJPrm* parent) : CDLPJPrm(parent, "GATE") {}
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;
    void VisitChildren(CDLPJRecordVisitor& visitor) override;

protected:
    CDLPJPrm* mCom = nullptr;
    CDLPJPrm* mExp = nullptr;
    CDLPJPrm* mGate = nullptr;
    CDLPJPrm* mDuck = nullptr;
    CDLPJPrm* mKeyinFlt = nullptr;
};

// "COMP": "COM ", "COMP" and, for input channels, "FLT ".  Reports 1 when
// its "COMP" child was not read.
class CDLPJMixCompPrm : public CDLPJPrm {
public:
    explicit CDLPJMixCompPrm(CDLPJPrm* parent, const char* tag = "COMP") : CDLPJPrm(parent, tag) {}
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;
    void VisitChildren(CDLPJRecordVisitor& visitor) override;

protected:
    CDLPJPrm* mCom = nullptr;
    CDLPJPrm* mComp = nullptr;
    CDLPJPrm* mKeyinFlt = nullptr;
};

// "LMT ": "COM ", "COMP".
class CDLPJMixLmtPrm : public CDLPJMixCompPrm {
public:
    explicit CDLPJMixLmtPrm(CDLPJPrm* parent) : CDLPJMixCompPrm(parent, "LMT ") {}
};

// ---------------------------------------------------------------------------
// Conversions.

// prm 16 on, 17 mode, 18 key-in source.
class CDLPJConvMixGateComPrm : public CDLPJMixGateComPrm {
public:
    CDLPJConvMixGateComPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJMixGateComPrm(parent), mStrip(strip) {}
    void Import() override;
    void Export() override;

private:
    const CMixChBinding* mStrip;
    CMixElementValues<3, 1> mValues;
};

// prm 24 threshold, 25 ratio, 26 knee, 27 attack, 28 release.
class CDLPJConvMixGateExpPrm : public CDLPJMixGateExpPrm {
public:
    CDLPJConvMixGateExpPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJMixGateExpPrm(parent), mStrip(strip) {}
    void Import() override;
    void Export() override;

private:
    const CMixChBinding* mStrip;
    CMixElementValues<5, 1> mValues;
};

// Threshold, range, attack, hold and release: prm 19..23.
class CDLPJConvMixGateGatePrm : public CDLPJMixGateGatePrm {
public:
    CDLPJConvMixGateGatePrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJMixGateGatePrm(parent), mStrip(strip) {}
    void Import() override;
    void Export() override;

private:
    const CMixChBinding* mStrip;
    CMixElementValues<5, 1> mValues;
};

// The same fields of the ducker: prm 29..33.
class CDLPJConvMixGateDuckPrm : public CDLPJMixGateDuckPrm {
public:
    CDLPJConvMixGateDuckPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJMixGateDuckPrm(parent), mStrip(strip) {}
    void Import() override;
    void Export() override;

private:
    const CMixChBinding* mStrip;
    CMixElementValues<5, 1> mValues;
};

// Input channel: prm 39 on, 40 (0), 41 key-in source.
class CDLPJConvMixCompComPrm : public CDLPJMixCompComPrm {
public:
    CDLPJConvMixCompComPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJMixCompComPrm(parent), mStrip(strip) {}
    void Import() override;
    void Export() override;

private:
    const CMixChBinding* mStrip;
    CMixElementValues<3, 1> mValues;
};

// Output strips: the shared prm 61 on, 62 mode (1 compressor, 0 limiter),
// 63 key-in, written into the container that the mode selects; the other
// container gets mode byte 255 and restores nothing.
class CDLPJConvMixOutDynComPrm : public CDLPJMixCompComPrm {
public:
    CDLPJConvMixOutDynComPrm(CDLPJPrm* parent, const CMixChBinding* strip, int mode)
        : CDLPJMixCompComPrm(parent), mStrip(strip), mMode(mode) {}
    void Import() override;
    void Export() override;

private:
    const CMixChBinding* mStrip;
    int mMode;
    CMixElementValues<3, 1> mValues;
};

class CDLPJConvMixOutCompComPrm : public CDLPJConvMixOutDynComPrm {
public:
    CDLPJConvMixOutCompComPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJConvMixOutDynComPrm(parent, strip, 1) {}
};

class CDLPJConvMixLmtComPrm : public CDLPJConvMixOutDynComPrm {
public:
    CDLPJConvMixLmtComPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJConvMixOutDynComPrm(parent, strip, 0) {}
};

// prm 42..48 of every strip kind, limited by the input-channel ranges.
class CDLPJConvMixCompCompPrm : public CDLPJMixCompCompPrm {
public:
    CDLPJConvMixCompCompPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJMixCompCompPrm(parent), mStrip(strip) {}
    void Import() override;
    void Export() override;

private:
    const CMixChBinding* mStrip;
    CMixElementValues<7, 1> mValues;
};

// prm 64..69 of the output strips; byte 11 is not carried.
class CDLPJConvMixLmtCompPrm : public CDLPJMixLmtCompPrm {
public:
    CDLPJConvMixLmtCompPrm(CDLPJPrm* parent, const CMixChBinding* strip) : CDLPJMixLmtCompPrm(parent), mStrip(strip) {}
    void Import() override;
    void Export() override;

private:
    const CMixChBinding* mStrip;
    CMixElementValues<6, 1> mValues;
};

class CDLPJConvMixGatePrm : public CDLPJMixGatePrm {
public:
    CDLPJConvMixGatePrm(CDLPJPrm* parent, const CMixChBinding* strip);

private:
    CDLPJConvMixGateComPrm mComConv;
    CDLPJConvMixGateExpPrm mExpConv;
    CDLPJConvMixGateGatePrm mGateConv;
    CDLPJConvMixGateDuckPrm mDuckConv;
    CDLPJConvMixGateKeyinFltPrm mFltConv;
};

class CDLPJConvMixCompPrm : public CDLPJMixCompPrm {
public:
    CDLPJConvMixCompPrm(CDLPJPrm* parent, const CMixChBinding* strip);

private:
    CDLPJConvMixCompComPrm mComConv;
    CDLPJConvMixCompCompPrm mCompConv;
    CDLPJConvMixCompKeyinFltPrm mFltConv;
};

// Optional: files without it load.
class CDLPJConvMixOutCompPrm : public CDLPJMixCompPrm {
public:
    CDLPJConvMixOutCompPrm(CDLPJPrm* parent, const CMixChBinding* strip);
    bool IsRequired(uint16_t, int16_t) override { return false; }

private:
    CDLPJConvMixOutCompComPrm mComConv;
    CDLPJConvMixCompCompPrm mCompConv;
};

class CDLPJConvMixLmtPrm : public CDLPJMixLmtPrm {
public:
    CDLPJConvMixLmtPrm(CDLPJPrm* parent, const CMixChBinding* strip);

private:
    CDLPJConvMixLmtComPrm mComConv;
    CDLPJConvMixLmtCompPrm mCompConv;
};
