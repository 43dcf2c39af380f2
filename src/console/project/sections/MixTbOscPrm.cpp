/*
 * Moves the talkback and oscillator settings between project file chunks and the scene region. The
 * base classes read and write through the pointers mCom and mAsgn, common part first, and the
 * CDLPJConv classes aim those pointers at their own members. Import fills a body from the region
 * and Export stores it back, both through the CMixRecBinding that the enclosing record holds.
 */
#include "console/project/sections/MixTbOscPrm.h"

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"

namespace {

// Parameter numbers within the region. The talkback switch and input are not in this list; they go
// by kTbPrmSw and kTbPrmInputPort.
enum : int {
    kOscOn = 0, kOscWaveform = 1, kOscLevel = 2, kOscFreq = 3,
    kTbLevel = 6, kAsgnMain = 7, kAsgnAux = 8, kAsgnMtx = 9, kAsgnMainC = 10,
};

constexpr int kWaveforms = 3;
// Memory 0, 1, 2 are files 0, 2, 1 (and back).
constexpr int kWaveformSwap[kWaveforms] = {0, 2, 1};

}  // namespace

int OscWaveformToFile(int waveform)
{
    // The range test guards the array index: 1 gives 2, while 3 or -1 gives 0.
    return waveform >= 0 && waveform < kWaveforms ? kWaveformSwap[waveform] : 0;
}

int OscWaveformFromFile(int waveform)
{
    // The swap is its own inverse (1 to 2, 2 to 1), so one table serves both directions. A table
    // without that property would need a second one here.
    return OscWaveformToFile(waveform);
}

int CDLPJMixTbPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    // CDLPJMixOscPrm::ReadBody depends on this mark too: it sets none of its own before
    // ReadListFromMark.
    chunk->SetMark();
    return ReadChildren(chunk, {mCom, mAsgn});
}

bool CDLPJMixTbPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {mCom, mAsgn});
}

int CDLPJMixOscPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    const int result = CDLPJMixTbPrm::ReadBody(chunk);
    if (result != 0)
        return result;
    return ReadListFromMark(this, chunk, "EXT ", GetExtCount(), [this](int i) { return GetExt(i); });
}

bool CDLPJMixOscPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    if (!CDLPJMixTbPrm::WriteBody(chunk))
        return false;
    // Without extra oscillators no "EXT " list is written, and that counts as success.
    return GetExtCount() == 0 || WriteCountedList(chunk, "EXT ", GetExtCount(), [this](int i) { return GetExt(i); });
}

// ---------------------------------------------------------------------------

CMixTbOscAsgnTables::CMixTbOscAsgnTables(CDLPJPrm* owner, const CMixRecBinding& region)
    : mMain(&mGroup, "MAIN", region.Locate(kAsgnMain, 0), region.Locate(kAsgnMainC, 0)),
      mAux(&mGroup, "AUX ", region.Locate(kAsgnAux, 0)), mMtx(&mGroup, "MTX ", region.Locate(kAsgnMtx, 0)),
      mGroup(owner, CDLPJMixAsgnGrpPrm::kFromMark, {&mMain, &mAux, &mMtx})
{
}

void CDLPJConvMixTbComPrm::Import()
{
    mRegion->Fetch(kTbPrmSw, 0, mBody.mOn);
    mRegion->Fetch(kTbLevel, 0, mBody.mLevel);
    int input = -1;
    // A failed read keeps the present mInput; a number that was read but lies outside 0..119 turns
    // it into kPatchNone.
    if (mRegion->Read(kTbPrmInputPort, 0, &input))
        EncodeInputSource(mBody.mInput, input);
}

void CDLPJConvMixTbComPrm::Export()
{
    mRegion->StoreLimited(kTbPrmSw, 0, mBody.mOn);
    mRegion->StoreLimited(kTbLevel, 0, mBody.mLevel);
    // Decoding can give -1 or up to 119, more than this input takes, so the store checks the
    // range.
    mRegion->StoreInRange(kTbPrmInputPort, 0, DecodeInputSource(mBody.mInput));
}

void CDLPJConvMixOscComPrm::Import()
{
    int waveform = 0;
    mRegion->Fetch(kOscOn, 0, mBody.mOn);
    if (mRegion->Read(kOscWaveform, 0, &waveform))
        mBody.mWaveform = static_cast<uint8_t>(OscWaveformToFile(waveform));
    mRegion->Fetch(kOscLevel, 0, mBody.mLevel);
    mRegion->Fetch(kOscFreq, 0, mBody.mFreq);
}

void CDLPJConvMixOscComPrm::Export()
{
    mRegion->StoreLimited(kOscOn, 0, mBody.mOn);
    // The conversion yields just 0, 1 or 2 whatever byte the file held, so the value needs no
    // limiting.
    mRegion->StoreRaw(kOscWaveform, 0, OscWaveformFromFile(mBody.mWaveform));
    mRegion->StoreLimited(kOscLevel, 0, mBody.mLevel);
    mRegion->StoreLimited(kOscFreq, 0, mBody.mFreq);
}

CDLPJConvMixTbPrm::CDLPJConvMixTbPrm(CDLPJPrm* parent, uint8_t* region)
    : CDLPJMixTbPrm(parent), mRegion(ByPrm<GetTbOscPrmDesc>, LocateTbOscPrm, region), mComConv(this, &mRegion),
      mTables(this, mRegion)
{
    // The base pointers are null until here. They point at members of this object and own nothing.
    mCom = &mComConv;
    mAsgn = &mTables.mGroup;
}

CDLPJConvMixOscPrm::CDLPJConvMixOscPrm(CDLPJPrm* parent, uint8_t* region)
    : CDLPJMixOscPrm(parent), mRegion(ByPrm<GetTbOscPrmDesc>, LocateTbOscPrm, region), mComConv(this, &mRegion),
      mTables(this, mRegion)
{
    mCom = &mComConv;
    mAsgn = &mTables.mGroup;
}
