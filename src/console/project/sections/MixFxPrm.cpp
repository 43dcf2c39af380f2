/*
 * Moves effect and GEQ units between their nested file records and the unit's parameter record. A
 * unit consists of a patch (name and algorithm), a common record and a rack of channels, and its
 * converters work through one shared CMixRecBinding. Algorithms have different numbers in the file
 * and in memory, and the kFileIds table translates both ways. The patch's Export depends on the
 * algorithm's Export having run before it, because it examines what that left in the unit and
 * empties the unit if the algorithm cannot be used.
 */
#include "console/project/sections/MixFxPrm.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"
#include "console/project/ReplacedValues.h"

namespace {

// File id of each memory algorithm 0..18.
constexpr int kFileIds[kFxAlgoCount] = {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 12, 13, 14, 15, 16, 17};

constexpr int kUnitPrmRackSw = 4, kUnitPrmRackLevel1 = 6, kUnitPrmRackLevel2 = 7;
constexpr char kNoneName[] = "NONE";

// These wrappers fix the last two arguments at -1 and 0, which gives the look-ups the prm and
// element form that the binding takes.
const SPrmDesc* FxUnitDesc(int prm, int element) { return GetFxPrmDesc(prm, element, -1, 0); }
const SPrmDesc* GeqUnitDesc(int prm, int element) { return GetGeqPrmDesc(prm, element, -1, 0); }
uint8_t* LocateFxUnitPrm(uint8_t* record, int prm, int element) { return LocateFxPrm(record, prm, element, -1, 0); }
uint8_t* LocateGeqUnitPrm(uint8_t* record, int prm, int element) { return LocateGeqPrm(record, prm, element, -1, 0); }

// The unit prms the tables hold (name, algorithm or type, values and the
// rest); the look-ups answer any other.
constexpr int kUnitPrmTableRows = 16;

}  // namespace

// The group descriptors' places do not depend on the algorithm: each kind's
// are looked up once.
CMixRecBinding FxUnitBinding(uint8_t* record)
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // pointer held by each binding stays valid.
    static const CMixRecPlaces places(FxUnitDesc, LocateFxUnitPrm, kUnitPrmTableRows);
    return CMixRecBinding(FxUnitDesc, LocateFxUnitPrm, &places, record);
}

CMixRecBinding GeqUnitBinding(uint8_t* record)
{
    // GEQ units need their own table, since their descriptors and places come from different
    // look-ups.
    static const CMixRecPlaces places(GeqUnitDesc, LocateGeqUnitPrm, kUnitPrmTableRows);
    return CMixRecBinding(GeqUnitDesc, LocateGeqUnitPrm, &places, record);
}

// The numbers part at algorithm 12, which is 0 in the file; 13 is then 12, and 18 is 17. Algorithm
// 0 gives -1, just as an algorithm out of range does.
int FxAlgorithmToFile(int algorithm)
{
    return algorithm >= 0 && algorithm < kFxAlgoCount ? kFileIds[algorithm] : -1;
}

int FxAlgorithmFromFile(int id)
{
    // Negative ids must be refused before the search, because the table itself holds -1 for
    // algorithm 0 and would match it. File id 12 gives algorithm 13, and an id not in the table
    // gives -1.
    if (id < 0)
        return -1;
    for (int a = 0; a < kFxAlgoCount; ++a)
        if (kFileIds[a] == id)
            return a;
    return -1;
}

// ---------------------------------------------------------------------------

void CDLPJMixFxPatchAlgoPrm::Clear()
{
    mAlgorithm = -1;
    mPrms.clear();
    // clear() alone keeps the capacity; this asks for the memory to be given back.
    mPrms.shrink_to_fit();
}

// Only the parameters need swapping: ReadBody and WriteBody convert the algorithm and the count
// themselves but move the parameters as raw words.
void CDLPJMixFxPatchAlgoPrm::SwapOrder()
{
    for (int16_t& p : mPrms)
        SwapField(p);
}

int CDLPJMixFxPatchAlgoPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    uint16_t algorithm = 0, count = 0;
    if (!ReadBE16(chunk, &algorithm) || !ReadBE16(chunk, &count))
        return StreamFailure(chunk);
    // The cast restores the sign, so 0xFFFF in the file becomes -1.
    mAlgorithm = static_cast<int16_t>(algorithm);
    mPrms.clear();
    if (count == 0)
        return 0;
    // The count comes from the file: the body must hold its parameters.
    const int bytes = count * static_cast<int>(sizeof(int16_t));
    // Checked before the resize, so a count larger than the chunk allocates nothing. The largest
    // count, 65535, makes 131070 bytes, which fits an int.
    if (chunk->GetSize() - chunk->GetPosition() < bytes)
        return kStreamShortRead;
    mPrms.resize(count);
    return chunk->ReadFull(mPrms.data(), bytes) ? 0 : StreamFailure(chunk);
}

bool CDLPJMixFxPatchAlgoPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    const auto count = static_cast<uint16_t>(mPrms.size());
    // With no parameters the write is skipped, as data() of an empty vector may be null.
    return WriteBE16(chunk, static_cast<uint16_t>(mAlgorithm)) && WriteBE16(chunk, count) &&
           (count == 0 || chunk->WriteFull(mPrms.data(), count * static_cast<int>(sizeof(int16_t))));
}

int CDLPJMixFxPatchPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    return ReadChildren(chunk, {mName, mAlgo});
}

bool CDLPJMixFxPatchPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {mName, mAlgo});
}

int CDLPJMixFxRackChPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    return ReadChildren(chunk, {mCom, mSecond});
}

bool CDLPJMixFxRackChPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {mCom, mSecond});
}

int CDLPJMixFxPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    chunk->SetMark();
    return ReadChildren(chunk, {mPatch, mCom, mRack});
}

bool CDLPJMixFxPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    return SaveChildren(chunk, {mPatch, mCom, mRack});
}

// ---------------------------------------------------------------------------

void CDLPJConvMixFxPatchAlgoPrm::Clear()
{
    CDLPJMixFxPatchAlgoPrm::Clear();
    // The patch's Export reads this flag, so one left from an earlier record must not survive.
    mNamedNone = false;
}

void CDLPJConvMixFxPatchAlgoPrm::Import()
{
    int algorithm = -1;
    if (!mUnit->Read(kUnitPrmAlgorithm, 0, &algorithm))
        return;
    mAlgorithm = static_cast<int16_t>(FxAlgorithmToFile(algorithm));
    // The count follows the unit's own algorithm number, not the file id, and is capped at
    // kMaxPrms.
    const int count = std::min(GetFxAlgoPrmCount(algorithm), kMaxPrms);
    mPrms.assign(static_cast<std::size_t>(count), 0);
    // If the values lie as one run of words they are copied in one go; otherwise each is fetched
    // on its own.
    if (const uint8_t* run = count > 0 ? mUnit->WordRun(kUnitPrmValues, count) : nullptr) {
        std::memcpy(mPrms.data(), run, mPrms.size() * sizeof(int16_t));
        return;
    }
    for (int i = 0; i < count; ++i)
        mUnit->Fetch(kUnitPrmValues, i, mPrms[static_cast<std::size_t>(i)]);
}

void CDLPJConvMixFxPatchAlgoPrm::Export()
{
    int algorithm = FxAlgorithmFromFile(mAlgorithm);
    // "Dual GEQ V1" is written as -1 with its parameters; none has none.
    if (mAlgorithm == -1 && static_cast<int>(mPrms.size()) == GetFxAlgoPrmCount(kFxAlgoDualGeqV1))
        algorithm = kFxAlgoDualGeqV1;
    // True for a plain -1 and also for an id the table lacks; the patch's Export tells the two
    // apart by looking at mAlgorithm.
    mNamedNone = algorithm < 0;
    mUnit->StoreInRange(kUnitPrmAlgorithm, 0, algorithm);
    const int count = std::min(static_cast<int>(mPrms.size()), kMaxPrms);
    // For a library entry the values past the file's count are set to 0. Otherwise they keep what
    // the unit held.
    if (mLibraryEntry)
        for (int i = count; i < kMaxPrms; ++i) mUnit->StoreRaw(kUnitPrmValues, i, 0);
    if (uint8_t* run = count > 0 ? mUnit->WordRun(kUnitPrmValues, count) : nullptr) {
        std::memcpy(run, mPrms.data(), static_cast<std::size_t>(count) * sizeof(int16_t));
        return;
    }
    // The values are stored without limiting, which matches the block copy above.
    for (int i = 0; i < count; ++i)
        mUnit->StoreRaw(kUnitPrmValues, i, mPrms[static_cast<std::size_t>(i)]);
}

CDLPJConvMixFxPatchPrm::CDLPJConvMixFxPatchPrm(CDLPJPrm* parent, const CMixRecBinding* unit)
    : CDLPJMixFxPatchPrm(parent), mUnit(unit), mNameConv(this, unit), mAlgoConv(this, unit)
{
    mName = &mNameConv;
    mAlgo = &mAlgoConv;
}

void CDLPJConvMixFxPatchPrm::Clear()
{
    CDLPJMixFxPatchPrm::Clear();
    mReplaced = false;
}

// The algorithm is read back from the unit, so the decision rests on what was really stored there
// and not on what the file asked for.
void CDLPJConvMixFxPatchPrm::Export()
{
    int algorithm = -1;
    if (!mUnit->Read(kUnitPrmAlgorithm, 0, &algorithm))
        return;
    // A "GEQ" starts with its first half's TYPE (GEQ or PEQ).
    bool badGeq = false;
    if (algorithm == kFxAlgoGeq && mAlgoConv.WasRead() && !mAlgoConv.mPrms.empty()) {
        const SPrmDesc* type = GetFxAlgoPrmDesc(kFxAlgoGeq, 0, 0);
        // A missing descriptor counts as bad too. A GEQ without parameters is not tested.
        badGeq = !type || mAlgoConv.mPrms.front() < type->mMin || mAlgoConv.mPrms.front() > type->mMax;
    }
    if (!mAlgoConv.NamedNone() && algorithm >= 0 && !badGeq)
        return;
    // An algorithm the file names but this program does not know is replaced.
    if (badGeq || (mAlgoConv.WasRead() && mAlgoConv.NamedNone() && mAlgoConv.mAlgorithm != -1)) {
        NoteReplacedValue(mLabel);
        mReplaced = true;
    }
    mUnit->StoreInRange(kUnitPrmAlgorithm, 0, -1);
    // The array's size includes the terminating zero, so 5 - 1 leaves 4 letters; the name's
    // remaining elements are filled with blanks.
    const int nameLength = static_cast<int>(sizeof kNoneName) - 1;
    for (int e = 0; e < kUnitNameLength; ++e)
        mUnit->StoreRaw(kUnitPrmName, e, e < nameLength ? kNoneName[e] : ' ');
    for (int i = 0; i < CDLPJConvMixFxPatchAlgoPrm::kMaxPrms; ++i)
        mUnit->StoreRaw(kUnitPrmValues, i, 0);
}

void CDLPJConvMixFxPatchPrm::SetLabel(const char* kind, int unit)
{
    // Units count from 0 but labels from 1: kind "FX" with unit 0 gives "FX1". A label too long
    // for the buffer is cut and still terminated.
    std::snprintf(mLabel, sizeof mLabel, "%s%d", kind, unit + 1);
}

void CDLPJConvMixFxComPrm::Import()
{
    mUnit->Fetch(kFxPrmDualLink, 0, mBody.mLink);
    mUnit->Fetch(kUnitPrmPairLink, 0, mBody.mPairLink);
}

void CDLPJConvMixFxComPrm::Export()
{
    // The effect descriptors are named explicitly here, whichever kind of unit the binding refers
    // to.
    mUnit->StoreLimited(kFxPrmDualLink, 0, mBody.mLink, FxUnitDesc);
    mUnit->StoreLimited(kUnitPrmPairLink, 0, mBody.mPairLink, FxUnitDesc);
}

void CDLPJConvMixFxRackChComPrm::Import()
{
    mUnit->Fetch(kUnitPrmRackSw, mChannel, mBody.mOn);
    int point = -1;
    // If the position cannot be read, the body keeps its previous insert point.
    if (mUnit->Read(kUnitPrmInsertPosition, mChannel, &point))
        EncodeInsertPoint(mBody.mPoint, point);
    mUnit->Fetch(kUnitPrmRackLevel1, mChannel, mBody.mLevel1);
    mUnit->Fetch(kUnitPrmRackLevel2, mChannel, mBody.mLevel2);
}

void CDLPJConvMixFxRackChComPrm::Export()
{
    mUnit->StoreLimited(kUnitPrmRackSw, mChannel, mBody.mOn);
    mUnit->StoreInRange(kUnitPrmInsertPosition, mChannel, DecodeInsertPoint(mBody.mPoint));
    mUnit->StoreLimited(kUnitPrmRackLevel2, mChannel, mBody.mLevel2);
    mUnit->StoreLimited(kUnitPrmRackLevel1, mChannel, mBody.mLevel1);
}

CDLPJConvMixFxRackChPrm::CDLPJConvMixFxRackChPrm(CDLPJPrm* parent, const CMixRecBinding* unit)
    : CDLPJMixFxRackChPrm(parent), mComConv(this, unit)
{
    mCom = &mComConv;
}

CDLPJConvMixUnitRackPrm::CDLPJConvMixUnitRackPrm(CDLPJPrm* parent, const CMixRecBinding* unit, int channels)
    : CDLPJMixFxRackPrm(parent), mChannels(channels), mChannel(this, unit)
{
}

// One channel object serves the whole rack and is re-aimed on each call, so an element must be
// used before the next is asked for. An index outside the rack gives null.
CDLPJPrm* CDLPJConvMixUnitRackPrm::GetElement(int index)
{
    if (index < 0 || index >= mChannels)
        return nullptr;
    mChannel.SetChannel(index);
    return &mChannel;
}

// The patch, common and rack converters all receive the address of the same mUnit, so they work on
// one unit. The base class reaches them through the pointers set below.
CDLPJConvMixUnitPrm::CDLPJConvMixUnitPrm(CDLPJPrm* parent, const CMixRecBinding& unit, int rackChannels)
    : CDLPJMixFxPrm(parent), mUnit(unit), mPatchConv(this, &mUnit), mComConv(this, &mUnit),
      mRackConv(this, &mUnit, rackChannels)
{
    mPatch = &mPatchConv;
    mCom = &mComConv;
    mRack = &mRackConv;
}

CDLPJConvMixFxPrm::CDLPJConvMixFxPrm(CDLPJPrm* parent, uint8_t* unit)
    : CDLPJConvMixUnitPrm(parent, FxUnitBinding(unit), kRackChannels)
{
}

// Differs from the effect unit only in its binding; the record structure and the number of rack
// channels are the same.
CDLPJConvMixGeqPrm::CDLPJConvMixGeqPrm(CDLPJPrm* parent, uint8_t* unit)
    : CDLPJConvMixUnitPrm(parent, GeqUnitBinding(unit), kRackChannels)
{
}
