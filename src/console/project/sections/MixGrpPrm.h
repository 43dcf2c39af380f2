// The mute group and DCA group records "GRP " of a mixer scene, elements of
// the scene's lists "MGRP" (four mute groups, block 10) and "DCA " (eight
// DCA groups, block 11).
//
//   "GRP " { "NAME" 6 + extension, "COM ", "ASGN" { "CH  " 32, "MAIN" 3, "AUX " 8, "MTX " 4 } }
//
// The tables inside "ASGN" are looked for only after the previous one.
#pragma once

#include <cstdint>

#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/sections/MixAsgnGrpPrm.h"
#include "console/project/sections/MixChAsgnPrm.h"
#include "console/project/sections/MixNamePrm.h"
#include "console/project/sections/MixRecBinding.h"

struct SMixMuteGrpComBody {
    uint8_t mMute = 0;  // prm 3
    void Swap() {}
};
static_assert(sizeof(SMixMuteGrpComBody) == 1);

struct SMixDcaGrpComBody {
    uint8_t mSw3 = 0;     // prm 3
    uint8_t mSw4 = 0;     // prm 4
    int16_t mLevel = 0;   // prm 5
    void Swap() { SwapField(mLevel); }
};
static_assert(sizeof(SMixDcaGrpComBody) == 4);

class CDLPJMixMuteGrpComPrm : public CDLPJFixedPrm<SMixMuteGrpComBody> {
public:
    explicit CDLPJMixMuteGrpComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

class CDLPJMixDcaGrpComPrm : public CDLPJFixedPrm<SMixDcaGrpComBody> {
public:
    explicit CDLPJMixDcaGrpComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

// "GRP ": name, common, assignment group.  A mute group's missing "ASGN"
// goes through the acceptance rule; a DCA group does without it.
class CDLPJMixGrpPrm : public CDLPJPrm {
public:
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    // Some ten small chunks: read and written in memory.
    CDLPJMixGrpPrm(CDLPJPrm* parent, bool asgnOptional) : CDLPJPrm(parent, "GRP "), mAsgnOptional(asgnOptional)
    {
        SetInMemory(true);
    }

    CDLPJPrm* mName = nullptr;
    CDLPJPrm* mCom = nullptr;
    CDLPJPrm* mAsgn = nullptr;

private:
    bool mAsgnOptional;
};

class CDLPJMixMuteGrpPrm : public CDLPJMixGrpPrm {
public:
    explicit CDLPJMixMuteGrpPrm(CDLPJPrm* parent) : CDLPJMixGrpPrm(parent, false) {}
};

class CDLPJMixDcaGrpPrm : public CDLPJMixGrpPrm {
public:
    explicit CDLPJMixDcaGrpPrm(CDLPJPrm* parent) : CDLPJMixGrpPrm(parent, true) {}
};

// The parameters of one group kind: the membership switches and where MAIN C
// is (bit 1 of "MAIN" is the byte after MAIN L, which no parameter names).
struct SMixGrpLayout {
    MixDescFn desc;
    MixLocateFn locate;
    int chPrm, mainPrm, auxPrm, mtxPrm, mainCPrm;
};

// The name, the four tables and their group, re-bound together.
class CMixGrpParts {
public:
    CMixGrpParts(CDLPJPrm* owner, const SMixGrpLayout& layout, uint8_t* group);
    void Rebind(uint8_t* group);

    const SMixGrpLayout* mLayout;
    CMixRecBinding mGroup;
    CDLPJConvMixNamePrm mName;
    CDLPJConvMixChAsgnChPrm mCh;
    CDLPJConvMixChAsgnMainPrm mMain;
    CDLPJConvMixChAsgnAuxPrm mAux;
    CDLPJConvMixChAsgnMtxPrm mMtx;
    CDLPJMixAsgnGrpPrm mAsgn;
};

// prm 3 mute switch.
class CDLPJConvMixMuteGrpComPrm : public CDLPJMixMuteGrpComPrm {
public:
    CDLPJConvMixMuteGrpComPrm(CDLPJPrm* parent, const CMixRecBinding* group) : CDLPJMixMuteGrpComPrm(parent), mGroup(group) {}
    void Import() override;
    void Export() override;

private:
    const CMixRecBinding* mGroup;
};

// prm 3, prm 4 and prm 5 level.
class CDLPJConvMixDcaGrpComPrm : public CDLPJMixDcaGrpComPrm {
public:
    CDLPJConvMixDcaGrpComPrm(CDLPJPrm* parent, const CMixRecBinding* group) : CDLPJMixDcaGrpComPrm(parent), mGroup(group) {}
    void Import() override;
    void Export() override;

private:
    const CMixRecBinding* mGroup;
};

// Mute group n: a 56-byte record of block 10, re-bound by its owner.
class CDLPJConvMixMuteGrpPrm : public CDLPJMixMuteGrpPrm {
public:
    CDLPJConvMixMuteGrpPrm(CDLPJPrm* parent, uint8_t* group);
    void Rebind(uint8_t* group) { mParts.Rebind(group); }

private:
    CMixGrpParts mParts;
    CDLPJConvMixMuteGrpComPrm mComConv;
};

// DCA group n: a 60-byte record of block 11, re-bound by its owner.
class CDLPJConvMixDcaGrpPrm : public CDLPJMixDcaGrpPrm {
public:
    CDLPJConvMixDcaGrpPrm(CDLPJPrm* parent, uint8_t* group);
    void Rebind(uint8_t* group) { mParts.Rebind(group); }

private:
    CMixGrpParts mParts;
    CDLPJConvMixDcaGrpComPrm mComConv;
};
