// The scene section's own records: the recall options of a stored scene
// ("RCL ", over the scene's 16-byte status) and the scene global scope
// ("GFLT", over system parameters 12..25, 20 excepted).
//
//   "RCL "  { "FLT " (17 bytes), "FADE" (4), "PIBO" (2), "STAT" (1) }
//   "GFLT"  { "SECT" { "CH  ", "MAIN", "AUX ", "MTX ", "MGRP", "DCA ",
//                      "FX  ", "XINS", "PBAY" (bit tables) },
//             "PRM "  { "CH  " (15 bytes), "OCH " (11 bytes) } }
//
// Status bytes: 0 flags (bit 0 fade, 1 recall filter, 2 personal-mixer
// memory recall, 7 stored with LCR on), 1 the memory (1..15, 0 none), 2..3
// the fade time (host order), 4..5 the recall filter's 15 bits.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "console/data/library/TargetScene.h"
#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/format/DLPJTablePrm.h"
#include "console/project/sections/DLPJRecConv.h"
#include "console/project/sections/SysPrm.h"


template <int N>
struct SDLPJRawBody {
    uint8_t mBytes[N] = {};
    void Swap() {}
};

struct SSceneFadeBody {
    uint8_t mOn = 0;
    uint8_t mZero = 0;
    uint16_t mTime = 0;
    void Swap() { SwapField(mTime); }
};
static_assert(sizeof(SSceneFadeBody) == 4);

// A child of "RCL " bound to a scene status (re-pointed per entry).
template <class Body>
class CDLPJSceneStatusChildPrm : public CDLPJFixedPrm<Body> {
public:
    CDLPJSceneStatusChildPrm(CDLPJPrm* parent, const char* tag, uint8_t* const* status)
        : CDLPJFixedPrm<Body>(parent, tag), mStatus(status)
    {
    }

protected:
    uint8_t* Status() const { return mStatus ? *mStatus : nullptr; }

private:
    uint8_t* const* mStatus;
};

class CDLPJConvSceneRecallFltPrm : public CDLPJSceneStatusChildPrm<SDLPJRawBody<17>> {
public:
    CDLPJConvSceneRecallFltPrm(CDLPJPrm* parent, uint8_t* const* status)
        : CDLPJSceneStatusChildPrm(parent, "FLT ", status)
    {
    }
    void Import() override;
    void Export() override;
};

class CDLPJConvSceneRecallFadePrm : public CDLPJSceneStatusChildPrm<SSceneFadeBody> {
public:
    CDLPJConvSceneRecallFadePrm(CDLPJPrm* parent, uint8_t* const* status)
        : CDLPJSceneStatusChildPrm(parent, "FADE", status)
    {
    }
    void Import() override;
    void Export() override;
};

class CDLPJConvSceneRecallQuilloPrm : public CDLPJSceneStatusChildPrm<SDLPJRawBody<2>> {
public:
    CDLPJConvSceneRecallQuilloPrm(CDLPJPrm* parent, uint8_t* const* status)
        : CDLPJSceneStatusChildPrm(parent, "PIBO", status)
    {
    }
    void Import() override;
    void Export() override;
};

// Its absence or damage never fails a scene.
class CDLPJConvSceneRecallStatusPrm : public CDLPJSceneStatusChildPrm<SDLPJRawBody<1>> {
public:
    CDLPJConvSceneRecallStatusPrm(CDLPJPrm* parent, uint8_t* const* status)
        : CDLPJSceneStatusChildPrm(parent, "STAT", status)
    {
    }
    bool AcceptResult(int, CDLPJPrm*) override { return true; }
    void Import() override;
    void Export() override;
};

class CDLPJConvSceneRecallPrm : public CDLPJPrm {
public:
    // status: the scene's 16 status bytes (null: nothing bound).
    CDLPJConvSceneRecallPrm(CDLPJPrm* parent, uint8_t* status);

    void Bind(uint8_t* status) { mStatus = status; }
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

private:
    uint8_t* mStatus;
    CDLPJConvSceneRecallFltPrm mFlt;
    CDLPJConvSceneRecallFadePrm mFade;
    CDLPJConvSceneRecallQuilloPrm mQuillo;
    CDLPJConvSceneRecallStatusPrm mStat;
};

// --- the global scope ------------------------------------------------------------

// A bit table over system parameters: bit i is element `first + i` of the
// parameter of its slice.  A "Mlt" table spreads one flag over all its bits
// and takes it back as "any bit set".
class CDLPJConvSceneGlobalFltSectPrm : public CDLPJBitTablePrm {
public:
    struct SSlice {
        int prm;
        int count;
    };
    CDLPJConvSceneGlobalFltSectPrm(CDLPJPrm* parent, const CSysRecBinding* sys, std::initializer_list<SSlice> slices,
                                   bool multiple = false);
    void Import() override;
    void Export() override;

private:
    const CSysRecBinding* mSys;
    SSlice mSlices[2]{};
    int mSliceCount = 0;
    bool mMultiple;
};

// "PRM ": the elements of one system parameter in file order (-1: a zero
// byte), each stored limited to the parameter's range.
template <int N>
class CDLPJConvSceneGlobalFltPrmTable : public CDLPJFixedPrm<SDLPJRawBody<N>> {
public:
    CDLPJConvSceneGlobalFltPrmTable(CDLPJPrm* parent, const char* tag, const CSysRecBinding* sys, int prm,
                                    const int (&order)[N])
        : CDLPJFixedPrm<SDLPJRawBody<N>>(parent, tag), mSys(sys), mPrm(prm), mOrder(order)
    {
    }
    void Import() override
    {
        for (int i = 0; i < N; ++i) {
            int value = 0;
            if (mOrder[i] >= 0 && mSys->Read(mPrm, mOrder[i], &value)) this->mBody.mBytes[i] = value != 0 ? 1 : 0;
        }
    }
    void Export() override
    {
        for (int i = 0; i < N; ++i)
            if (mOrder[i] >= 0) mSys->StoreLimited(mPrm, mOrder[i], this->mBody.mBytes[i]);
    }

private:
    const CSysRecBinding* mSys;
    int mPrm;
    const int (&mOrder)[N];
};

extern const int kSceneGlobalChPrmOrder[15];
extern const int kSceneGlobalOutChPrmOrder[11];

class CDLPJConvSceneGlobalFltPrm : public CDLPJPrm {
public:
    // sysRecord: the 274-byte system record (null: nothing bound).
    CDLPJConvSceneGlobalFltPrm(CDLPJPrm* parent, uint8_t* sysRecord);

    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

private:
    int ReadSect(CDataStream* stream);
    int ReadPrm(CDataStream* stream);
    int ReadTwice(CDataStream* stream, int (CDLPJConvSceneGlobalFltPrm::*read)(CDataStream*));
    // Calls use(the section tables with their tags, in file order).
    using SectList = std::initializer_list<STaggedChild>;
    template <class Use>
    auto WithSectTables(Use use)
    {
        return use(SectList{{&mCh, "CH  "},
                            {&mMain, "MAIN"},
                            {&mAux, "AUX "},
                            {&mMtx, "MTX "},
                            {&mMuteGrp, "MGRP"},
                            {&mDcaGrp, "DCA "},
                            {&mFx, "FX  "},
                            {&mExtIns, "XINS"},
                            {&mPb, "PBAY"}});
    }

    CSysRecBinding mSys;
    CDLPJConvSceneGlobalFltSectPrm mCh, mMain, mAux, mMtx, mMuteGrp, mDcaGrp, mFx, mExtIns, mPb;
    CDLPJConvSceneGlobalFltPrmTable<15> mChPrm;
    CDLPJConvSceneGlobalFltPrmTable<11> mOutChPrm;
};
