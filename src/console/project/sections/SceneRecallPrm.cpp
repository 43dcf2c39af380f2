/*
 * Converts between the packed scene status or system record in memory and the file bodies of a
 * scene's recall options and of the global recall scope. Import fills a body from memory and
 * Export puts it back; both leave everything alone while no record is bound. The four children of
 * "RCL " share one status through the address of their parent's pointer, and the tables of "GFLT"
 * share one system record binding. Each ReadBody sets a mark at the start of its body before any
 * child moves the stream, and "GFLT" goes back to it when a chunk is not found at the current
 * place.
 */
#include "console/project/sections/SceneRecallPrm.h"

#include <cstring>

namespace {

// Status flag bits of byte 0.
constexpr uint8_t kFlagFade = 0x01, kFlagFilter = 0x02, kFlagQuillo = 0x04, kFlagLcr = 0x80;

// The recall filter bit of each "FLT " item byte 1..15.
constexpr int kFilterBitOfItem[15] = {1, 0, 9, 2, 5, 6, 14, 7, 8, 3, 4, 10, 11, 12, 13};

// Changes one flag and keeps the other seven bits, because four records write their flags into the
// same byte 0 one after another. With 0x05 in the byte, clearing 0x04 leaves 0x01.
void SetFlag(uint8_t* status, uint8_t flag, bool on)
{
    status[0] = static_cast<uint8_t>(on ? status[0] | flag : status[0] & ~flag);
}

// The filter starts at byte 4, lowest bit first, so bit 9 is bit 1 of byte 5.
bool FilterBit(const uint8_t* status, int bit) { return (status[4 + bit / 8] >> (bit % 8)) & 1; }

}  // namespace

// The position is the file byte, the value the element of sys prm 24: file byte 7 holds element
// 10, byte 8 element 7. Elements 0..13 appear once each, so nothing is lost or stored twice; the
// final -1 is passed over in both directions.
const int kSceneGlobalChPrmOrder[15] = {0, 1, 2, 3, 4, 5, 6, 10, 7, 8, 11, 9, 12, 13, -1};
// The same mapping for sys prm 25: file byte 2 holds element 7, and elements 0..9 appear once
// each.
const int kSceneGlobalOutChPrmOrder[11] = {0, 1, 7, 2, 3, 5, 4, 8, 9, 6, -1};

// ---- "RCL " -------------------------------------------------------------------------------------

void CDLPJConvSceneRecallFltPrm::Import()
{
    const uint8_t* status = Status();
    if (!status) return;
    // Byte 0 carries the flag and bytes 1..15 the items; byte 16 of the body is not touched here.
    mBody.mBytes[0] = (status[0] & kFlagFilter) ? 1 : 0;
    // Items follow the file's order, not the bit order: item 2 goes to byte 3 and comes from bit
    // 9.
    for (int item = 0; item < 15; ++item) mBody.mBytes[1 + item] = FilterBit(status, kFilterBitOfItem[item]) ? 1 : 0;
}

void CDLPJConvSceneRecallFltPrm::Export()
{
    uint8_t* status = Status();
    if (!status) return;
    SetFlag(status, kFlagFilter, mBody.mBytes[0] != 0);
    for (int item = 0; item < 15; ++item) {
        const int bit = kFilterBitOfItem[item];
        if (mBody.mBytes[1 + item]) status[4 + bit / 8] = static_cast<uint8_t>(status[4 + bit / 8] | 1u << (bit % 8));
    }
}

void CDLPJConvSceneRecallFadePrm::Import()
{
    const uint8_t* status = Status();
    if (!status) return;
    mBody.mOn = (status[0] & kFlagFade) ? 1 : 0;
    // Copied as bytes because a plain byte pointer promises no alignment for a 16-bit read. The
    // value stays in host order here; the body's Swap takes care of the file's order.
    std::memcpy(&mBody.mTime, status + 2, 2);
}

void CDLPJConvSceneRecallFadePrm::Export()
{
    uint8_t* status = Status();
    if (!status) return;
    SetFlag(status, kFlagFade, mBody.mOn != 0);
    // Writes bytes 2 and 3 alone, so the memory number in byte 1 and the filter from byte 4 on
    // survive.
    std::memcpy(status + 2, &mBody.mTime, 2);
}

void CDLPJConvSceneRecallQuilloPrm::Import()
{
    const uint8_t* status = Status();
    if (!status) return;
    mBody.mBytes[0] = (status[0] & kFlagQuillo) ? 1 : 0;
    mBody.mBytes[1] = status[1];
}

void CDLPJConvSceneRecallQuilloPrm::Export()
{
    uint8_t* status = Status();
    if (!status) return;
    SetFlag(status, kFlagQuillo, mBody.mBytes[0] != 0);
    // Only 0..15 can be stored: 15 stays, while 16 or 200 becomes 0, no memory. The flag comes
    // from its own byte and does not depend on this number.
    status[1] = mBody.mBytes[1] < 16 ? mBody.mBytes[1] : 0;
}

void CDLPJConvSceneRecallStatusPrm::Import()
{
    if (const uint8_t* status = Status()) mBody.mBytes[0] = (status[0] & kFlagLcr) ? 1 : 0;
}

void CDLPJConvSceneRecallStatusPrm::Export()
{
    if (uint8_t* status = Status()) SetFlag(status, kFlagLcr, mBody.mBytes[0] != 0);
}

// The children receive the address of mStatus rather than the pointer in it, so a single Bind
// moves all four to another scene's status.
CDLPJConvSceneRecallPrm::CDLPJConvSceneRecallPrm(CDLPJPrm* parent, uint8_t* status)
    : CDLPJPrm(parent, "RCL "),
      mStatus(status),
      mFlt(this, &mStatus),
      mFade(this, &mStatus),
      mQuillo(this, &mStatus),
      mStat(this, &mStatus)
{
}

int CDLPJConvSceneRecallPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    return ReadChildren(chunk, {&mFlt, &mFade, &mQuillo, &mStat});
}

bool CDLPJConvSceneRecallPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {&mFlt, &mFade, &mQuillo, &mStat});
}

// ---- "GFLT" -------------------------------------------------------------------------------------

CDLPJConvSceneGlobalFltSectPrm::CDLPJConvSceneGlobalFltSectPrm(CDLPJPrm* parent, const CSysRecBinding* sys,
                                                               std::initializer_list<SSlice> slices, bool multiple)
    : CDLPJBitTablePrm(parent, "SECT", multiple ? 4 : [&] {
          // A plain table has one bit per element of all its slices, so {13, 2} and {14, 1} give 3
          // bits. A multiple table has 4 bits whatever its slice says.
          int n = 0;
          for (const SSlice& s : slices) n += s.count;
          return n;
      }()),
      mSys(sys),
      mMultiple(multiple)
{
    // mSlices has room for two slices, which is the most that the tables of "GFLT" pass.
    for (const SSlice& s : slices)
        if (mSliceCount < 2) mSlices[mSliceCount++] = s;
}

void CDLPJConvSceneGlobalFltSectPrm::Import()
{
    if (!mSys->GetRecord()) return;
    if (mMultiple) {
        // If the read fails, value stays 0 and no bit is set.
        int value = 0;
        mSys->Read(mSlices[0].prm, 0, &value);
        for (int i = 0; i < GetBitCount(); ++i)
            if (value) mBits.Set(i);
        return;
    }
    // The bit number runs on across the slices: for "MAIN", bits 0 and 1 are elements 0 and 1 of
    // sys prm 13, bit 2 is element 0 of sys prm 14.
    int bit = 0;
    for (int s = 0; s < mSliceCount; ++s)
        for (int e = 0; e < mSlices[s].count; ++e, ++bit) {
            int value = 0;
            if (mSys->Read(mSlices[s].prm, e, &value) && value) mBits.Set(bit);
        }
}

void CDLPJConvSceneGlobalFltSectPrm::Export()
{
    if (!mSys->GetRecord()) return;
    mBits.Recount();
    if (mMultiple) {
        // One set bit out of the four is enough to store 1.
        bool any = false;
        for (int i = 0; i < GetBitCount(); ++i) any = any || mBits.Test(i);
        mSys->StoreLimited(mSlices[0].prm, 0, any ? 1 : 0);
        return;
    }
    // Must walk slices and elements in the same order as Import, or bits would land on other
    // parameters.
    int bit = 0;
    for (int s = 0; s < mSliceCount; ++s)
        for (int e = 0; e < mSlices[s].count; ++e, ++bit) mSys->StoreLimited(mSlices[s].prm, e, mBits.Test(bit) ? 1 : 0);
}

CDLPJConvSceneGlobalFltPrm::CDLPJConvSceneGlobalFltPrm(CDLPJPrm* parent, uint8_t* sysRecord)
    : CDLPJPrm(parent, "GFLT"),
      mSys(sysRecord),
      mCh(this, &mSys, {{12, 32}}),
      mMain(this, &mSys, {{13, 2}, {14, 1}}),
      mAux(this, &mSys, {{15, 8}}),
      mMtx(this, &mSys, {{16, 4}}),
      mMuteGrp(this, &mSys, {{17, 4}}),
      mDcaGrp(this, &mSys, {{18, 8}}),
      mFx(this, &mSys, {{19, 1}}, true),
      mExtIns(this, &mSys, {{21, 1}}, true),
      mPb(this, &mSys, {{22, 1}, {23, 1}}),
      mChPrm(this, "CH  ", &mSys, 24, kSceneGlobalChPrmOrder),
      mOutChPrm(this, "OCH ", &mSys, 25, kSceneGlobalOutChPrmOrder)
{
}

namespace {

// Reads the chunk `tag` at the stream's position through `body`: absent is
// kDLPJNotFound (the stream's state cleared), damaged a failure.
template <class Body>
int ReadInChunk(CDataStream* stream, const char* tag, Body body)
{
    CDLPJDataStreamChunk chunk(stream, tag);
    if (!chunk.OpenRead()) {
        // The result is worked out before ClearResult, which would otherwise wipe the state it is
        // judged by.
        const int result = chunk.IsDamaged() ? StreamFailure(&chunk) : kDLPJNotFound;
        stream->ClearResult();
        return result;
    }
    chunk.SetMark();
    const int result = body(&chunk);
    chunk.Close();
    return result;
}

}  // namespace

int CDLPJConvSceneGlobalFltPrm::ReadSect(CDataStream* stream)
{
    // The table list lives only while the lambda runs, so the children are read inside it instead
    // of from a returned list.
    return ReadInChunk(stream, "SECT", [this](CDLPJDataStreamChunk* sect) {
        return WithSectTables([&](SectList tables) { return ReadTaggedChildren(sect, tables); });
    });
}

int CDLPJConvSceneGlobalFltPrm::ReadPrm(CDataStream* stream)
{
    return ReadInChunk(stream, "PRM ",
                       [this](CDLPJDataStreamChunk* prm) { return ReadChildren(prm, {&mChPrm, &mOutChPrm}); });
}

int CDLPJConvSceneGlobalFltPrm::ReadTwice(CDataStream* stream, int (CDLPJConvSceneGlobalFltPrm::*read)(CDataStream*))
{
    // Tries the current position first, which suits chunks in the usual order. Only an absent
    // chunk leads to the second try from the mark; after that, AcceptResult decides whether the
    // result may pass.
    const int first = (this->*read)(stream);
    if (first < 0) return first;  // damaged data ends the section
    if (first != kDLPJNotFound) return 0;
    stream->RestoreMark();
    const int second = (this->*read)(stream);
    return AcceptResult(second, this) ? 0 : second;
}

int CDLPJConvSceneGlobalFltPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    // Both searches below go back to this mark, so "PRM " is also found when it stands before
    // "SECT".
    chunk->SetMark();
    if (const int result = ReadTwice(chunk, &CDLPJConvSceneGlobalFltPrm::ReadSect); result != 0) return result;
    return ReadTwice(chunk, &CDLPJConvSceneGlobalFltPrm::ReadPrm);
}

bool CDLPJConvSceneGlobalFltPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    bool ok;
    {
        CDLPJDataStreamChunk sect(chunk, "SECT");
        ok = sect.OpenWrite() &&
             WithSectTables([&](SectList tables) { return SaveTaggedChildren(&sect, tables); });
        // Closed before "PRM " is opened, so the two chunks lie side by side in the body. IsOK is
        // asked after Close so that the answer covers closing too.
        sect.Close();
        ok = ok && sect.IsOK();
    }
    if (!ok) return false;
    CDLPJDataStreamChunk prm(chunk, "PRM ");
    ok = prm.OpenWrite() && SaveChildren(&prm, {&mChPrm, &mOutChPrm});
    prm.Close();
    return ok && prm.IsOK();
}
