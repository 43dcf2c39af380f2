// The talkback and oscillator records of a mixer scene.  Both live in one
// region of the scene image (blocks 5 and 6) and share its destination
// switches, so both records carry them: the oscillator is read after the
// talkback and its tables win.
//
//   "TB  "  { "COM ", "ASGN" { "MAIN" 3, "AUX " 8, "MTX " 4 } }
//   "OSC "  { "COM ", "ASGN" { ... }, "EXT " (extra oscillators, none here) }
#pragma once

#include <cstdint>

#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/sections/MixAsgnGrpPrm.h"
#include "console/project/sections/MixChAsgnPrm.h"
#include "console/project/sections/MixRecBinding.h"
#include "console/project/sections/PatchPoint.h"

struct SMixTbComBody {
    uint8_t mOn = 0;         // prm 4
    uint8_t mReserved = 0;
    int16_t mLevel = 0;      // prm 6
    SPatchPoint mInput{kPatchNone, 0, 0, 0};  // prm 5, an input source
    void Swap() { SwapField(mLevel); }
};
static_assert(sizeof(SMixTbComBody) == 8);

struct SMixOscComBody {
    uint8_t mOn = 0;          // prm 0
    uint8_t mWaveform = 0;    // prm 1, file numbering
    int16_t mLevel = -180;    // prm 2
    int16_t mFreq = 1000;     // prm 3, Hz
    void Swap()
    {
        SwapField(mLevel);
        SwapField(mFreq);
    }
};
static_assert(sizeof(SMixOscComBody) == 6);

// Waveforms: memory 0 sine, 1 white noise, 2 pink noise; files 0 sine,
// 1 pink noise, 2 white noise.  Other values give 0.
int OscWaveformToFile(int waveform);
int OscWaveformFromFile(int waveform);

class CDLPJMixTbComPrm : public CDLPJFixedPrm<SMixTbComBody> {
public:
    explicit CDLPJMixTbComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

class CDLPJMixOscComPrm : public CDLPJFixedPrm<SMixOscComBody> {
public:
    explicit CDLPJMixOscComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

// "TB  ": common, then the assignment group.
class CDLPJMixTbPrm : public CDLPJPrm {
public:
    explicit CDLPJMixTbPrm(CDLPJPrm* parent, const char* tag = "TB  ") : CDLPJPrm(parent, tag) {}
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mCom = nullptr;
    CDLPJPrm* mAsgn = nullptr;
};

// "OSC ": the same, then the list "EXT " of extra oscillators when there are
// any.
class CDLPJMixOscPrm : public CDLPJMixTbPrm {
public:
    explicit CDLPJMixOscPrm(CDLPJPrm* parent) : CDLPJMixTbPrm(parent, "OSC ") {}
    virtual int GetExtCount() { return 0; }
    virtual CDLPJPrm* GetExt(int) { return nullptr; }
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;
};

// The destination switches of the shared region: "MAIN" (prm 7 elements 0
// and 1, prm 10), "AUX " (prm 8) and "MTX " (prm 9), read from the start of
// the group.
class CMixTbOscAsgnTables {
public:
    CMixTbOscAsgnTables(CDLPJPrm* owner, const CMixRecBinding& region);

    CDLPJConvMixChAsgnMainPrm mMain;
    CDLPJConvMixChAsgnAuxPrm mAux;
    CDLPJConvMixChAsgnMtxPrm mMtx;
    CDLPJMixAsgnGrpPrm mGroup;
};

// prm 4 switch, 6 level, 5 microphone input (a source the input cannot hold,
// -1..103, leaves it as it was).
class CDLPJConvMixTbComPrm : public CDLPJMixTbComPrm {
public:
    CDLPJConvMixTbComPrm(CDLPJPrm* parent, const CMixRecBinding* region) : CDLPJMixTbComPrm(parent), mRegion(region) {}
    void Import() override;
    void Export() override;

private:
    const CMixRecBinding* mRegion;
};

// prm 0 switch, 1 waveform, 2 level, 3 frequency.
class CDLPJConvMixOscComPrm : public CDLPJMixOscComPrm {
public:
    CDLPJConvMixOscComPrm(CDLPJPrm* parent, const CMixRecBinding* region) : CDLPJMixOscComPrm(parent), mRegion(region) {}
    void Import() override;
    void Export() override;

private:
    const CMixRecBinding* mRegion;
};

// region: the 26-byte talkback/oscillator record, or null.
class CDLPJConvMixTbPrm : public CDLPJMixTbPrm {
public:
    CDLPJConvMixTbPrm(CDLPJPrm* parent, uint8_t* region);

private:
    CMixRecBinding mRegion;
    CDLPJConvMixTbComPrm mComConv;
    CMixTbOscAsgnTables mTables;
};

class CDLPJConvMixOscPrm : public CDLPJMixOscPrm {
public:
    CDLPJConvMixOscPrm(CDLPJPrm* parent, uint8_t* region);

private:
    CMixRecBinding mRegion;
    CDLPJConvMixOscComPrm mComConv;
    CMixTbOscAsgnTables mTables;
};
