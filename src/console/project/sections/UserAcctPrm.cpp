/*
 * Carries one user account between its bound bytes and the tagged record tree of a project file.
 * For a save, Import copies account elements into the record fields and WriteBody puts them on the
 * stream; for a load, ReadBody fills the fields and Export stores them in the account.
 * CDLPJConvUserPrm owns the binding that its child records point to, so they work on one account.
 * The password is clear in the fields and scrambled in the stream.
 */
#include "console/project/sections/UserAcctPrm.h"

#include <algorithm>
#include <cstring>

#include "host/core/Secret.h"

namespace {

enum : int {
    kNameGroup = 0, kPasswordGroup = 1, kAdminGroup = 2, kDateGroup = 3, kSectionGroup = 4, kChGroup = 5,
    kOutChGroup = 6, kFxGroup = 7, kGeqGroup = 8, kExtInsGroup = 9, kMuteGrpGroup = 10, kDcaGroup = 11,
    kOtherGroup = 12, kLayerGroup = 13, kPanelGroup = 14,
};

// Mirrors the bits of one byte: 0x13 (00010011) becomes 0xC8 (11001000).
uint8_t ReverseBits(uint8_t b)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        r = static_cast<uint8_t>(r | ((b >> i) & 1) << (7 - i));
    return r;
}

}  // namespace

// A leading 0x41 followed by seven zero bytes becomes seven zero bytes followed by 0x82; a second
// call restores it.
void ScrambleUserPassword(uint8_t (&password)[kUserPasswordLength])
{
    // Bit i of byte j goes to bit 7 - i of byte 7 - j.
    std::reverse(std::begin(password), std::end(password));
    for (uint8_t& b : password)
        b = ReverseBits(b);
}

CDLPJUserComPrm::~CDLPJUserComPrm()
{
    // The optimizer may drop a plain memset of a dying object as a dead store, hence the separate
    // wipe routine.
    WipeBytes(mPassword, sizeof mPassword);
}

void CDLPJUserComPrm::Clear()
{
    mPasswordLength = kUserPasswordLength;
    WipeBytes(mPassword, sizeof mPassword);
    mAdmin = 0;
    mDate = 0;
}

int CDLPJUserComPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    uint8_t n = 0;
    if (!chunk->ReadFull(&n, 1))
        return StreamFailure(chunk);
    // Holds the largest n a byte can express, so the whole password is consumed and the tail is
    // read from the right place: with n = 12, all 12 bytes are read although 8 are kept.
    uint8_t stored[255] = {};
    if (n > 0 && !chunk->ReadFull(stored, n)) {
        WipeBytes(stored, sizeof stored);
        return StreamFailure(chunk);
    }
    const int kept = std::min<int>(n, kUserPasswordLength);
    uint8_t block[kUserPasswordLength] = {};
    std::memcpy(block, stored, static_cast<std::size_t>(kept));
    ScrambleUserPassword(block);
    std::memset(mPassword, 0, sizeof mPassword);
    std::memcpy(mPassword, block, static_cast<std::size_t>(kept));
    WipeBytes(stored, sizeof stored);
    WipeBytes(block, sizeof block);
    uint8_t tail[5];
    if (!chunk->ReadFull(tail, sizeof tail))
        return StreamFailure(chunk);
    mAdmin = tail[0];
    // The casts come first because a byte promotes to int, where 0x80 shifted by 24 would reach
    // the sign bit. Bytes 00 01 02 03 give 0x00010203.
    mDate = static_cast<uint32_t>(tail[1]) << 24 | static_cast<uint32_t>(tail[2]) << 16 |
            static_cast<uint32_t>(tail[3]) << 8 | tail[4];
    return 0;
}

bool CDLPJUserComPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    const uint8_t n = kUserPasswordLength;
    uint8_t stored[kUserPasswordLength];
    std::memcpy(stored, mPassword, sizeof stored);
    ScrambleUserPassword(stored);
    const uint8_t tail[5] = {mAdmin, static_cast<uint8_t>(mDate >> 24), static_cast<uint8_t>(mDate >> 16),
                             static_cast<uint8_t>(mDate >> 8), static_cast<uint8_t>(mDate)};
    // The result is held in a variable so that the scrambled copy is wiped after a failed write
    // too.
    const bool written = chunk->WriteFull(&n, 1) && chunk->WriteFull(stored, n) && chunk->WriteFull(tail, sizeof tail);
    WipeBytes(stored, sizeof stored);
    return written;
}

void CDLPJConvUserComPrm::Import()
{
    for (int e = 0; e < kUserPasswordLength; ++e)
        mRec->Fetch(kPasswordGroup, e, mPassword[e]);
    int v = 0;
    // A failed Read leaves the field as it was. Only exactly 1 counts as administrator here, so an
    // account value of 2 is saved as 0.
    if (mRec->Read(kAdminGroup, 0, &v))
        mAdmin = v == 1 ? 1 : 0;
    if (mRec->Read(kDateGroup, 0, &v))
        mDate = static_cast<uint32_t>(v);
}

void CDLPJConvUserComPrm::Export()
{
    for (int e = 0; e < kUserPasswordLength; ++e)
        mRec->StoreLimited(kPasswordGroup, e, mPassword[e]);
    mRec->StoreLimited(kAdminGroup, 0, mAdmin != 0 ? 1 : 0);
    // A date of 0x80000000 or above passes as a negative number, and the cast in Import restores
    // the same bits.
    mRec->StoreLimited(kDateGroup, 0, static_cast<int32_t>(mDate));
}

CDLPJConvUserNamePrm::CDLPJConvUserNamePrm(CDLPJPrm* parent, const CMixRecBinding* account)
    : CDLPJConvMixNamePrm(parent, account, kUserNameChars, false)
{
}

// ---------------------------------------------------------------------------

CDLPJConvUserAcsPermitCatePrm::CDLPJConvUserAcsPermitCatePrm(CDLPJPrm* parent, const char* tag,
                                                             const CMixRecBinding* account, int group, int first,
                                                             int count)
    : CDLPJTablePrm<char>(parent, tag, count), mAccount(account), mGroup(group), mFirst(first)
{
    CDLPJConvUserAcsPermitCatePrm::Clear();
}

void CDLPJConvUserAcsPermitCatePrm::Clear()
{
    std::fill(mTable.begin(), mTable.end(), 1);
}

// Table entry i is element mFirst + i: for "AUX " (first 35, count 8), entries 0 to 7 are elements
// 35 to 42.
void CDLPJConvUserAcsPermitCatePrm::Import()
{
    for (int i = 0; i < GetCapacity(); ++i)
        mAccount->Fetch(mGroup, mFirst + i, mTable[static_cast<std::size_t>(i)]);
}

void CDLPJConvUserAcsPermitCatePrm::Export()
{
    for (int i = 0; i < GetCapacity(); ++i)
        mAccount->StoreLimited(mGroup, mFirst + i, static_cast<uint8_t>(mTable[static_cast<std::size_t>(i)]));
}

void CDLPJConvUserAcsPermitCateMltPrm::Import()
{
    int on = 0;
    if (mAccount->Read(mGroup, 0, &on))
        std::fill(mTable.begin(), mTable.end(), static_cast<char>(on));
}

void CDLPJConvUserAcsPermitCateMltPrm::Export()
{
    const bool on = std::any_of(mTable.begin(), mTable.end(), [](char c) { return c != 0; });
    mAccount->StoreLimited(mGroup, 0, on ? 1 : 0);
}

void CDLPJUserAcsPermitLayerPrm::Clear()
{
    std::fill(std::begin(mLayers), std::end(mLayers), 1);
}

int CDLPJUserAcsPermitLayerPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    uint8_t count = 0;
    if (!chunk->ReadFull(&count, 1))
        return StreamFailure(chunk);
    const int n = std::min<int>(count, kLayers);
    // A count of 0 succeeds without reading. A count of 3 replaces layers 0 to 2 and leaves 3 and
    // 4 as they were, which is 1 after Clear; a count above 5 reads only 5.
    return n == 0 || chunk->ReadFull(mLayers, n) ? 0 : StreamFailure(chunk);
}

bool CDLPJUserAcsPermitLayerPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    const uint8_t count = kLayers;
    return chunk->WriteFull(&count, 1) && chunk->WriteFull(mLayers, kLayers);
}

void CDLPJConvUserAcsPermitLayer16Prm::Import()
{
    for (int e = 0; e < kLayers; ++e)
        mRec->Fetch(kLayerGroup, e, mLayers[e]);
}

void CDLPJConvUserAcsPermitLayer16Prm::Export()
{
    for (int e = 0; e < kLayers; ++e)
        mRec->StoreLimited(kLayerGroup, e, mLayers[e]);
}

int CDLPJUserAcsPermitPrm::ReadPrmChunk(CDataStream* stream)
{
    return ReadListedChild(stream, mPrm, nullptr);
}

int CDLPJUserAcsPermitPrm::ReadCateChunk(CDataStream* stream)
{
    return ReadListedChild(stream, mCate, nullptr);
}

int CDLPJUserAcsPermitPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    // Marks the start of the body before any child is read, since a child not found after the
    // previous one is looked for from there.
    chunk->SetMark();
    if (const int result = ReadPrmChunk(chunk); result != 0)
        return result;
    if (const int result = ReadCateChunk(chunk); result != 0)
        return result;
    return ReadListedChild(chunk, mOperate, nullptr);
}

bool CDLPJUserAcsPermitPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {mPrm, mCate, mOperate});
}

// The four tables on kSectionGroup split elements 0 to 46 without gap or overlap (0-31, 32-34,
// 35-42, 43-46), so changing one range means moving its neighbours. In the order lists the
// position is the file byte: byte 7 of the first "CH  " carries element 10, and its last byte is
// fixed.
CDLPJConvUserAcsPermitPrm::CDLPJConvUserAcsPermitPrm(CDLPJPrm* parent, const CMixRecBinding* account)
    : CDLPJUserAcsPermitPrm(parent), mPrmChunk(this, "PRM "),
      mCh(&mPrmChunk, "CH  ", account, kChGroup, {0, 1, 2, 3, 4, 5, 6, 10, 7, 8, 11, 9, 12, 13, -1}),
      mOutCh(&mPrmChunk, "OCH ", account, kOutChGroup, {0, 1, 8, 2, 3, 5, 4, 7, 9, 6, -1}),
      mCateChunk(this, "CATE"), mCateCh(&mCateChunk, "CH  ", account, kSectionGroup, 0, 32),
      mCateMain(&mCateChunk, "MAIN", account, kSectionGroup, 32, 3),
      mCateAux(&mCateChunk, "AUX ", account, kSectionGroup, 35, 8),
      mCateMtx(&mCateChunk, "MTX ", account, kSectionGroup, 43, 4),
      mCateMuteGrp(&mCateChunk, "MGRP", account, kMuteGrpGroup, 4),
      mCateDca(&mCateChunk, "DCA ", account, kDcaGroup, 8), mCateFx(&mCateChunk, "FX  ", account, kFxGroup, 0, 4),
      mCateGeq(&mCateChunk, "GEQ ", account, kGeqGroup, 0, 4),
      mCateExtIns(&mCateChunk, "XINS", account, kExtInsGroup, 0, 4),
      mCateOther(&mCateChunk, "OTH ", account, kOtherGroup, {0, 1, 2, 4, 5, 3, 3, 6, 7, 8, 9}),
      mOperateRec(this, "OPE "), mLayers(&mOperateRec, account),
      mPanel(&mOperateRec, "PNL ", account, kPanelGroup, {0})
{
    mPrmChunk.SetChildren({&mCh, &mOutCh});
    mCateChunk.SetChildren({&mCateCh, &mCateMain, &mCateAux, &mCateMtx, &mCateMuteGrp, &mCateDca, &mCateFx,
                            &mCateGeq, &mCateExtIns, &mCateOther});
    mOperateRec.SetChildren({&mLayers, &mPanel});
    // The base class reads and writes through these pointers, which are null until set here.
    mPrm = &mPrmChunk;
    mCate = &mCateChunk;
    mOperate = &mOperateRec;
}

// The binding is declared ahead of the records in the class, so it is constructed before they
// receive its address and destroyed after them.
CDLPJConvUserPrm::CDLPJConvUserPrm(CDLPJPrm* parent, uint8_t* account, const CModelConfig* model)
    : CDLPJUserPrm(parent), mAccount(account), mName(this, &mAccount), mCom(this, &mAccount), mAcs(this, &mAccount),
      mPref(this, &mAccount, model)
{
    SetChildren({&mName, &mCom, &mAcs, &mPref});
}
