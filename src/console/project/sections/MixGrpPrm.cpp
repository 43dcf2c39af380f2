/*
 * Moves mute group and DCA group records between the parameter memory and their "GRP " chunks.
 * CMixGrpParts holds the binding, name and assignment tables that both kinds use, and each
 * concrete group adds its own common record and hands the pieces to the base class, which reads
 * and writes them in file order. Import fills a body from memory, Export stores it back, and
 * Rebind moves the whole set to another record.
 */
#include "console/project/sections/MixGrpPrm.h"

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"

namespace {

enum : int { kDcaLevel = 5 };

// Positional: CH, MAIN, AUX, MTX, then MAIN C last. The DCA numbers are two higher because its prm
// 4 and 5 are the solo switch and the level.
constexpr SMixGrpLayout kMuteLayout{ByPrm<GetMuteGrpPrmDesc>, LocateMuteGrpPrm, 4, 5, 6, 7, 8};
constexpr SMixGrpLayout kDcaLayout{ByPrm<GetDcaGrpPrmDesc>, LocateDcaGrpPrm, 6, 7, 8, 9, 10};

}  // namespace

int CDLPJMixGrpPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    const int result = ReadChildren(chunk, {mName, mCom});
    // Any nonzero result ends the read here, before "ASGN" is tried.
    if (result != 0)
        return result;
    if (!mAsgnOptional)
        return ReadChildren(chunk, {mAsgn});
    const int asgn = mAsgn ? ReadChild(mAsgn, chunk) : 0;
    // Only a negative result fails a DCA group; a positive one, say 1, becomes 0.
    return asgn < 0 ? asgn : 0;
}

bool CDLPJMixGrpPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {mName, mCom, mAsgn});
}

// ---------------------------------------------------------------------------

CMixGrpParts::CMixGrpParts(CDLPJPrm* owner, const SMixGrpLayout& layout, uint8_t* group)
    : mLayout(&layout), mGroup(layout.desc, layout.locate, group), mName(owner, &mGroup, kChNameLength, true),
      mCh(&mAsgn, "CH  ", nullptr), mMain(&mAsgn, "MAIN", nullptr, nullptr), mAux(&mAsgn, "AUX ", nullptr),
      mMtx(&mAsgn, "MTX ", nullptr), mAsgn(owner, CDLPJMixAsgnGrpPrm::kForwardOnly, {&mCh, &mMain, &mAux, &mMtx})
{
    Rebind(group);
}

void CMixGrpParts::Rebind(uint8_t* group)
{
    // Must come first, since the Locate calls below resolve against the new record. The name and
    // common record follow through their pointer to mGroup, while the tables hold located
    // addresses and must each be re-pointed.
    mGroup.Bind(group);
    mCh.Rebind(mGroup.Locate(mLayout->chPrm, 0));
    mMain.Rebind(mGroup.Locate(mLayout->mainPrm, 0), mGroup.Locate(mLayout->mainCPrm, 0));
    mAux.Rebind(mGroup.Locate(mLayout->auxPrm, 0));
    mMtx.Rebind(mGroup.Locate(mLayout->mtxPrm, 0));
}

void CDLPJConvMixMuteGrpComPrm::Import()
{
    mGroup->Fetch(kGrpPrmMute, 0, mBody.mMute);
}

void CDLPJConvMixMuteGrpComPrm::Export()
{
    mGroup->StoreLimited(kGrpPrmMute, 0, mBody.mMute);
}

void CDLPJConvMixDcaGrpComPrm::Import()
{
    mGroup->Fetch(kGrpPrmMute, 0, mBody.mSw3);
    mGroup->Fetch(kDcaPrmSolo, 0, mBody.mSw4);
    mGroup->Fetch(kDcaLevel, 0, mBody.mLevel);
}

void CDLPJConvMixDcaGrpComPrm::Export()
{
    mGroup->StoreLimited(kGrpPrmMute, 0, mBody.mSw3);
    mGroup->StoreLimited(kDcaPrmSolo, 0, mBody.mSw4);
    mGroup->StoreLimited(kDcaLevel, 0, mBody.mLevel);
}

CDLPJConvMixMuteGrpPrm::CDLPJConvMixMuteGrpPrm(CDLPJPrm* parent, uint8_t* group)
    : CDLPJMixMuteGrpPrm(parent), mParts(this, kMuteLayout, group), mComConv(this, &mParts.mGroup)
{
    mName = &mParts.mName;
    mCom = &mComConv;
    mAsgn = &mParts.mAsgn;
}

CDLPJConvMixDcaGrpPrm::CDLPJConvMixDcaGrpPrm(CDLPJPrm* parent, uint8_t* group)
    : CDLPJMixDcaGrpPrm(parent), mParts(this, kDcaLayout, group), mComConv(this, &mParts.mGroup)
{
    mName = &mParts.mName;
    mCom = &mComConv;
    mAsgn = &mParts.mAsgn;
}
