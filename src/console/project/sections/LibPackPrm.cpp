/*
 * Carries whole libraries between a project chunk and their managers. In a read, ReadEntries takes
 * the entries one by one through a single reused record: PrepareEntry fills in the defaults,
 * ReadBody lays the file's values over them, and Export checks the result and adds it to
 * CLibPending. The library itself stays as it was until Install swaps in a completely read list.
 * In a write, WriteBody saves the used entries, and Import is the way from the manager into the
 * records. The entry classes differ in defaults, checks and layout, and MakeLibPack chooses among
 * them.
 */
#include "console/project/sections/LibPackPrm.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "console/data/library/LibData.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/LibValueCtrl.h"
#include "console/data/library/SceneManager.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/project/ReplacedValues.h"

// ---- pending entries ----------------------------------------------------------------------------

void CLibPending::Begin()
{
    // What an earlier read left behind must not mix with the new one.
    mEntries.clear();
    mState = kReading;
}

void CLibPending::Add(int number, const uint8_t* data, int size, const CLibStat& stat, const uint8_t* nameRecord,
                      int nameSize)
{
    // Outside a running read the call does nothing.
    if (mState != kReading) return;
    SEntry entry;
    entry.number = number;
    // Copied, because the caller fills the same buffer again for its next entry.
    entry.data.assign(data, data + size);
    entry.stat.mDate = stat.mDate;
    entry.stat.mProtect = stat.mProtect;
    entry.stat.mStoreIndex = 0;  // the index is stored once at the end
    entry.name.assign(nameRecord, nameRecord + nameSize);
    // The first entry of a number wins; a later one is dropped without a word.
    if (std::any_of(mEntries.begin(), mEntries.end(), [number](const SEntry& e) { return e.number == number; })) return;
    mEntries.push_back(std::move(entry));
}

bool CLibPending::Install()
{
    CLibData* data = mManager ? mManager->GetLibData() : nullptr;
    // An unfinished read leaves the library untouched, as nothing has been cleared at this point.
    if (mState != kComplete || !data) return false;
    // From here on the old entries are gone. A failure only clears ok: each put stands left of the
    // &&, so the remaining entries are still stored.
    bool ok = data->ClearAllEntries(true);
    // The store turns each entry into stored order in place: the pending
    // entries are used up by the install.
    for (SEntry& entry : mEntries)
        ok = mManager->PutEntryDirect(entry.number, entry.data.data(), &entry.stat, entry.name.data()) && ok;
    mEntries.clear();
    mState = kIdle;
    // The flush also stands on the left, so the index is written even when an entry failed.
    return data->FlushIndex() && ok;
}

// ---- entry records ------------------------------------------------------------------------------

int CDLPJLibPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    if (!chunk->ReadFull(&mNumber, 2)) return StreamFailure(chunk);
    // The mark is set behind the number, where the first child record begins, so that a search
    // going back to it meets a header and not the number.
    chunk->SetMark();
    if (const int result = ReadChildren(chunk, {mName, mInfo, GetDataPrm()}); result != 0) return result;
    const int extra = ReadExtra(chunk);
    // The extra part has its own verdict: a result that AcceptResult lets pass counts as success
    // for the whole entry.
    return AcceptResult(extra, this) ? 0 : extra;
}

bool CDLPJLibPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    // The order matches ReadBody: number, name, info, data, extra. The first failure ends the
    // chain.
    return chunk->WriteFull(&mNumber, 2) && SaveChildren(chunk, {mName, mInfo, GetDataPrm()}) && WriteExtra(chunk);
}

// Without a library the name length falls back to 12, so the name record can still be built. The
// data size is fixed here, and records of several kinds are given pointers from GetData(), so the
// buffer must not be reallocated later.
CDLPJConvLibEntryPrm::CDLPJConvLibEntryPrm(CDLPJPrm* parent, CLibManager* manager, int dataSize)
    : CDLPJLibPrm(parent),
      mManager(manager),
      mNameLength(manager && manager->GetLibData() ? manager->GetLibData()->GetNameLength() : 12),
      mNameRec(this, mNameLength),
      mInfoRec(this),
      mData(static_cast<size_t>(dataSize))
{
    mName = &mNameRec;
    mInfo = &mInfoRec;
}

void CDLPJConvLibEntryPrm::CopyDefaults()
{
    // Built on first use, since a call from the constructor would not reach the BuildDefaults of
    // the derived class. Later entries only copy the result.
    if (mDefaults.empty()) {
        mDefaults.assign(mData.size(), 0);
        BuildDefaults(mDefaults.data());
    }
    std::copy(mDefaults.begin(), mDefaults.end(), mData.begin());
}

void CDLPJConvLibEntryPrm::PrepareEntry()
{
    // One character more than the name, for the closing zero.
    std::vector<char> name(static_cast<size_t>(mNameLength) + 1, '\0');
    CLibData* data = mManager ? mManager->GetLibData() : nullptr;
    if (!data || !data->GetNameOrDefault(mNumber, name.data())) name[0] = '\0';
    mNameRec.SetName(name.data());
    CopyDefaults();
    // The records now hold the defaults as well, so a child record missing in the file leaves
    // sensible values and nothing of the entry read before.
    DataToRecords();
}

int CDLPJConvLibEntryPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    // The count only grows, so what is added after this point was met while reading this entry.
    mDamageBefore = CDataStreamChunk::DamageMet();
    CDLPJConfinedRead confined;
    const int result = CDLPJLibPrm::ReadBody(chunk);
    if (result >= 0) return result;
    // The entry's chunk lies whole in the pack (its number was read before):
    // what it held up to the damage loads.
    CDataStreamChunk::NoteDamage();
    // With 0 the pack goes on to its next entry, while ReadEntries sees the damage count rise and
    // lists this entry.
    return 0;
}

void CDLPJConvLibEntryPrm::Clear()
{
    // Only the name and info are reset; the data is renewed by PrepareEntry.
    mNameRec.Reset();
    mInfoRec.Reset();
}

void CDLPJConvLibEntryPrm::Import()
{
    CLibData* data = mManager ? mManager->GetLibData() : nullptr;
    // An entry that cannot be read from the library takes the default name and data.
    if (!data || mManager->ReadEntry(mNumber, mData.data()) != kLibDone) {
        PrepareEntry();
        return;
    }
    std::vector<char> name(static_cast<size_t>(mNameLength) + 1, '\0');
    data->GetName(mNumber, name.data(), true);
    // The closing zero is left out of the test. The replacement needs eight bytes with its own
    // zero, so the name length must be at least 7.
    if (std::all_of(name.begin(), name.end() - 1, [](char c) { return c == ' ' || c == '\0'; }))
        std::strcpy(name.data(), "NO DATA");
    mNameRec.SetName(name.data());
    uint32_t date = 0;
    data->GetDate(mNumber, &date);
    mInfoRec.mBody.mDate = date;
    mInfoRec.mBody.mProtect = data->IsProtected(mNumber) ? 1 : 0;
    // GetStatus gives null for a kind without a status, and the step is passed over.
    if (uint8_t* status = GetStatus()) {
        // The buffer has the largest size an entry's info can take, though only the status part is
        // copied.
        uint8_t info[CLibData::kEntryInfoMax] = {};
        if (data->GetEntryInfo(mNumber, info)) std::memcpy(status, info, kSceneStatusSize);
    }
    // Comes last, so that the records see the status just copied as well as the entry's data.
    DataToRecords();
}

void CDLPJConvLibEntryPrm::Export()
{
    // The values go back into the data first, since the check and the store below work on the
    // data, not on the records.
    RecordsToData();
    // There is no pending list when the entry was set up by GetEntryForWrite, so nothing is stored
    // then. MayStore lets a kind keep a refused entry out.
    if (!mPending || !MayStore()) return;
    // The name record: the name's characters (a zero is a blank), then a
    // scene's status.
    const int statusSize = GetStatus() ? kSceneStatusSize : 0;
    // Blank from the start, because the name record may be shorter: with a length of 16 and a
    // capacity of 12, characters 12 to 15 stay blank.
    std::vector<uint8_t> record(static_cast<size_t>(mNameLength + statusSize), ' ');
    const char* name = mNameRec.GetName();
    for (int i = 0; i < mNameLength && i < mNameRec.GetCapacity(); ++i) record[size_t(i)] = name[i] ? name[i] : ' ';
    if (uint8_t* status = GetStatus()) {
        std::memcpy(record.data() + mNameLength, status, kSceneStatusSize);
        // A scene has its name inside its data too, and both copies must agree.
        std::memcpy(mData.data() + offsetof(SLibScenePrm, mName), record.data(), size_t(mNameLength));
    }
    // The check may change values, so it has to run before Add takes its copy.
    Validate(mData.data());
    CLibStat stat;
    stat.mDate = mInfoRec.mBody.mDate;
    // Whatever non-zero byte the file holds is stored as 1.
    stat.mProtect = mInfoRec.mBody.mProtect != 0 ? 1 : 0;
    mPending->Add(mNumber, mData.data(), static_cast<int>(mData.size()), stat, record.data(),
                  static_cast<int>(record.size()));
}

// ---- the kinds ----------------------------------------------------------------------------------

namespace {

// Every value of a channel kind's entry through the control.
template <class T>
void ChannelWalk(CLibManager* manager, uint8_t* buffer, CLibValueCtrl&& control)
{
    CLibData* data = manager ? manager->GetLibData() : nullptr;
    // The cast gives null for a missing library as well as for one of another type, and the buffer
    // then stays as it is.
    if (auto* kind = dynamic_cast<CLibDataChGen<T>*>(data)) kind->EnumPrms(buffer, control);
}

template <class T>
void ChannelDefaults(CLibManager* manager, uint8_t* buffer)
{
    ChannelWalk<T>(manager, buffer, CLibValueCtrlInit());
}

template <class T>
void ChannelValidate(CLibManager* manager, uint8_t* buffer)
{
    CLibData* data = manager ? manager->GetLibData() : nullptr;
    if (auto* kind = dynamic_cast<CLibDataChGen<T>*>(data)) kind->Validate(buffer);
}

// The 32 input patches and the 100 output patches (two bytes each) of a
// patchbay entry.
void EachInPatch(uint8_t* buffer, int op)
{
    for (int i = 0; i < kInputChannelCount; ++i) ApplyInPbOp(buffer + i, op, i);
}

void EachOutPatch(uint8_t* buffer, int op)
{
    // Output i takes bytes 2i and 2i + 1, so the last one, 99, starts at byte 198.
    for (int i = 0; i < kOutPbCount; ++i) ApplyOutPbOp(buffer + 2 * i, op, i);
}

}  // namespace

template <class T>
void CDLPJConvLibChPartPrm<T>::BuildDefaults(uint8_t* buffer)
{
    ChannelDefaults<T>(this->mManager, buffer);
}

template <class T>
void CDLPJConvLibChPartPrm<T>::Validate(uint8_t* buffer)
{
    ChannelValidate<T>(this->mManager, buffer);
}

template <class T>
void CDLPJConvLibChPartPrm<T>::DataToRecords()
{
    // The entry holds the parts one after another without gaps, while mRecord is a full channel
    // record with each part at its own offset. For the EQ kind the filter group lies at 0 in the
    // entry and the EQ group at kChFltGroupSize.
    int at = 0;
    for (const auto& [offset, size] : mParts) {
        std::memcpy(mRecord.data() + offset, this->GetData() + at, size_t(size));
        at += size;
    }
}

template <class T>
void CDLPJConvLibChPartPrm<T>::RecordsToData()
{
    // The reverse of DataToRecords; both must go through mParts in the same order, or the groups
    // would change places.
    int at = 0;
    for (const auto& [offset, size] : mParts) {
        std::memcpy(this->GetData() + at, mRecord.data() + offset, size_t(size));
        at += size;
    }
}

// The record is that of a whole input channel, but only the gate group passes between it and the
// entry.
CDLPJConvLibGatePrm::CDLPJConvLibGatePrm(CDLPJPrm* parent, CLibManager* manager)
    : CDLPJConvLibChPartPrm(parent, manager, MixChKind::kInput, kChRecordSize,
                            {{kChGateGroupOffset, kChGateGroupSize}}),
      mGate(this, &mStrip)
{
}

CDLPJConvLibCompPrm::CDLPJConvLibCompPrm(CDLPJPrm* parent, CLibManager* manager)
    : CDLPJConvLibChPartPrm(parent, manager, MixChKind::kInput, kChRecordSize,
                            {{kChCompGroupOffset, kChCompGroupSize}}),
      mComp(this, &mStrip)
{
}

// The limiter sits in an output channel, so the kind, the record size and the offset are those of
// an output channel.
CDLPJConvLibLmtPrm::CDLPJConvLibLmtPrm(CDLPJPrm* parent, CLibManager* manager)
    : CDLPJConvLibChPartPrm(parent, manager, MixChKind::kOutCh, kOutChRecordSize,
                            {{kLibOutChDynOffset, kOutDynRecordSize}}),
      mLmt(this, &mStrip)
{
}

// The order of the two parts is the layout of the stored entry, filter group first. Changing it
// would misread entries already in the library.
CDLPJConvLibEqPrm::CDLPJConvLibEqPrm(CDLPJPrm* parent, CLibManager* manager)
    : CDLPJConvLibChPartPrm(parent, manager, MixChKind::kInput, kChRecordSize,
                            {{kChFltGroupOffset, kChFltGroupSize}, {kChEqGroupOffset, kChEqGroupSize}}),
      mEq(this, &mStrip),
      mFlt(this, &mStrip)
{
}

int CDLPJConvLibEqPrm::ReadExtra(CDataStream* stream)
{
    // The filter record comes after the children that ReadBody has read, and its result is judged
    // there by AcceptResult.
    return ReadChildHere(&mFlt, stream);
}

// An EQ entry whose bands the band check refused is left out, and the open
// says so; one whose EQ record is damaged keeps the defaults, as damaged
// records of every kind do (the open names it among the damaged parts).
bool CDLPJConvLibEqPrm::MayStore()
{
    // Stored bands pass. Without them, an entry passes only if its EQ record was not read and
    // damage was met; a record that was read but refused is noted and left out.
    if (mEq.AreBandsStored() || (!mEq.WasRead() && MetDamage())) return true;
    NoteReplacedValue("EQ LIBRARY");
    return false;
}

bool CDLPJConvLibOutEqPrm::MayStore()
{
    // The same rule as for the input EQ, with its own name in the note.
    if (mEq.AreBandsStored() || (!mEq.WasRead() && MetDamage())) return true;
    NoteReplacedValue("8-BAND EQ LIBRARY");
    return false;
}

CDLPJConvLibOutEqPrm::CDLPJConvLibOutEqPrm(CDLPJPrm* parent, CLibManager* manager)
    : CDLPJConvLibChPartPrm(parent, manager, MixChKind::kOutCh, kOutChRecordSize,
                            {{kLibOutChEqOffset, kChEqGroupSize}}),
      mEq(this, &mStrip)
{
}

// A whole channel needs no list of parts: its record is given the entry's data directly, with no
// channel record in between.
CDLPJConvLibChPrm::CDLPJConvLibChPrm(CDLPJPrm* parent, CLibManager* manager)
    : CDLPJConvLibPrm(parent, manager), mCh(this, GetData())
{
}

void CDLPJConvLibChPrm::BuildDefaults(uint8_t* buffer) { ChannelDefaults<SLibChPrm>(mManager, buffer); }

void CDLPJConvLibChPrm::Validate(uint8_t* buffer) { ChannelValidate<SLibChPrm>(mManager, buffer); }

CDLPJConvLibOutChPrm::CDLPJConvLibOutChPrm(CDLPJPrm* parent, CLibManager* manager)
    : CDLPJConvLibPrm(parent, manager), mCh(this, GetData())
{
}

void CDLPJConvLibOutChPrm::BuildDefaults(uint8_t* buffer) { ChannelDefaults<SLibOutChPrm>(mManager, buffer); }

void CDLPJConvLibOutChPrm::Validate(uint8_t* buffer) { ChannelValidate<SLibOutChPrm>(mManager, buffer); }

CDLPJConvLibFxPrm::CDLPJConvLibFxPrm(CDLPJPrm* parent, CLibManager* manager)
    : CDLPJConvLibPrm(parent, manager), mUnit(FxUnitBinding(GetData())), mPatch(this, &mUnit)
{
    mPatch.SetLibraryEntry(true);
}

void CDLPJConvLibFxPrm::BuildDefaults(uint8_t* buffer) { ApplyFxOp(buffer, kPrmOpReset, 0); }

namespace {

// Whether an entry of the effect library is a GEQ unit's settings that a
// GEQ unit takes as they are: the GEQ library keeps its entries there, under
// the GEQ types, which are effect algorithms too (0 "Dual GEQ V1", 12
// "GEQ") whose parameters a GEQ unit lays out otherwise.  The entry holds
// the unit record up to the rack; the rest is a GEQ unit's defaults.
bool IsGeqUnitEntry(uint8_t* buffer)
{
    // The name, the type and the 128 values: what an entry holds of a unit.
    constexpr int kStoredPart = 270;
    const int type =
        ReadPrmValue(GetGeqPrmDesc(kUnitPrmAlgorithm, 0, -1, 0), LocateGeqPrm(buffer, kUnitPrmAlgorithm, 0, -1, 0));
    // Other types cannot be GEQ settings, so the check on a copy is spared for them.
    if (type != kGeqTypeV1 && type != kGeqTypeGeq) return false;
    // Tested on a copy, so that an entry refused here reaches the effect check unchanged.
    uint8_t unit[kGeqRecordSize];
    // Fills the whole unit before the stored part goes over its start; otherwise the rest would be
    // checked as uninitialised bytes.
    ApplyGeqOp(unit, kPrmOpReset, 0);
    std::memcpy(unit, buffer, kStoredPart);
    return ApplyGeqOp(unit, kPrmOpValidate, 0);
}

}  // namespace

void CDLPJConvLibFxPrm::Validate(uint8_t* buffer)
{
    // Has to come before the effect check, which would judge GEQ values by the layout of the
    // effect with the same type number and could replace them.
    if (IsGeqUnitEntry(buffer)) return;
    if (!ApplyFxOp(buffer, kPrmOpValidate, 0)) NoteReplacedValue("FX LIBRARY");
}

// Every algorithm this program knows comes back, none included; an entry
// naming one it does not know was emptied and noted, and stays out.
bool CDLPJConvLibFxPrm::MayStore()
{
    return !mPatch.WasReplaced();
}

CDLPJConvLibInPbPrm::CDLPJConvLibInPbPrm(CDLPJPrm* parent, CLibManager* manager)
    : CDLPJConvLibPrm(parent, manager), mPb(this, GetData())
{
}

void CDLPJConvLibInPbPrm::BuildDefaults(uint8_t* buffer) { EachInPatch(buffer, kPrmOpReset); }

void CDLPJConvLibInPbPrm::Validate(uint8_t* buffer) { EachInPatch(buffer, kPrmOpValidate); }

CDLPJConvLibOutPbPrm::CDLPJConvLibOutPbPrm(CDLPJPrm* parent, CLibManager* manager)
    : CDLPJConvLibPrm(parent, manager), mPb(this, GetData())
{
}

void CDLPJConvLibOutPbPrm::BuildDefaults(uint8_t* buffer) { EachOutPatch(buffer, kPrmOpReset); }

void CDLPJConvLibOutPbPrm::Validate(uint8_t* buffer) { EachOutPatch(buffer, kPrmOpValidate); }

CDLPJConvLibQuilloPrm::CDLPJConvLibQuilloPrm(CDLPJPrm* parent, CLibManager* manager)
    : CDLPJConvLibPrm(parent, manager), mImage(this, GetData())
{
}

void CDLPJConvLibQuilloPrm::BuildDefaults(uint8_t* buffer) { ProcessQuilloUnitImage(buffer, kPrmOpReset, nullptr); }

void CDLPJConvLibQuilloPrm::Validate(uint8_t* buffer) { ProcessQuilloUnitImage(buffer, kPrmOpValidate, nullptr); }

// Both records lie inside the entry's own data: the scene image at its start, the recall part at
// the offset of mStatus.
CDLPJConvLibScenePrm::CDLPJConvLibScenePrm(CDLPJPrm* parent, CLibManager* manager)
    : CDLPJConvLibPrm(parent, manager),
      mScene(this, reinterpret_cast<SceneImage*>(GetData())),
      mRecall(this, GetData() + offsetof(SLibScenePrm, mStatus))
{
}

void CDLPJConvLibScenePrm::BuildDefaults(uint8_t* buffer)
{
    ApplyScenePrmOp(reinterpret_cast<SceneImage*>(buffer), kPrmOpReset);
    // Zeroed separately, so a default scene starts with an empty status whatever the reset covers.
    std::memset(buffer + offsetof(SLibScenePrm, mStatus), 0, kSceneStatusSize);
}

void CDLPJConvLibScenePrm::Validate(uint8_t* buffer)
{
    // A scene read from the file has passed a scene store's LoadScene,
    // which checked every value already.
    if (!mScene.WasRead()) ApplyScenePrmOp(reinterpret_cast<SceneImage*>(buffer), kPrmOpValidate);
}

int CDLPJConvLibScenePrm::ReadExtra(CDataStream* stream)
{
    // The status holds only what the file gives.
    std::memset(GetStatus(), 0, kSceneStatusSize);
    return ReadChildHere(&mRecall, stream);
}

// ---- packs --------------------------------------------------------------------------------------

int CDLPJLibPackPrm::ReadEntries(CDataStream* stream)
{
    // Each entry is read twice: the probe learns its number, then the stream goes back and the
    // record prepared for that number reads the same chunk. The defaults depend on the number, so
    // they cannot be set up before it is known.
    CDLPJLibPrm probe(this);
    std::vector<bool> seen(static_cast<size_t>(mEntries), false);
    for (int i = 0;; ++i) {
        stream->SetMark();
        // Keeps the number of the previous entry from being taken for this one.
        probe.mNumber = 0;
        const int found = ReadChildHere(&probe, stream);
        if (found < 0) return found;
        // No entry follows: the count must have said so.
        if (found == kDLPJNotFound || !probe.WasRead()) return i == mStoredCount ? 0 : kDLPJBadList;
        // With a stored count of 3, a fourth entry fails here at i = 3, and a file with only two
        // ends above at i = 2; both give kDLPJBadList. The number is tested before it is used as
        // an index into seen.
        if (found != 0 || i >= mStoredCount || probe.mNumber >= mEntries) return kDLPJBadList;
        // A number read again: the first entry stands, this one is passed.
        if (seen[probe.mNumber]) {
            // The probe has already moved the stream past this entry, and i still rises, so a
            // duplicate counts towards the stored count.
            mDuplicates = true;
            continue;
        }
        seen[probe.mNumber] = true;
        CDLPJLibPrm* entry = GetEntryForRead(probe.mNumber);
        stream->RestoreMark();
        // Taken after the probe, so that only the second read is charged to the entry.
        const int damage = CDataStreamChunk::DamageMet();
        if (const int result = ReadChildHere(entry, stream); result != 0) return result < 0 ? result : kDLPJBadList;
        if (const int met = CDataStreamChunk::DamageMet() - damage; met != 0) {
            // The entry is listed once however much it met, while mEntryDamage adds up the full
            // number.
            mDamagedEntries.push_back(probe.mNumber);
            mEntryDamage += met;
        }
    }
}

int CDLPJLibPackPrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    // The results of an earlier read are dropped, since the same pack object may read again.
    mDuplicates = false;
    mDamagedEntries.clear();
    mEntryDamage = 0;
    if (!ReadBE16(chunk, &mCapacity) || !ReadBE16(chunk, &mStoredCount)) return StreamFailure(chunk);
    // The capacity names the entries the writer's library has: never none,
    // never more than this one's.
    if (mCapacity == 0 || mCapacity > mEntries) {
        FailRead();
        return kDLPJBadList;
    }
    // The pack may decline the read; the entries are then left unread, and this is no error.
    if (!BeginRead()) return 0;
    const int result = ReadEntries(chunk);
    if (result != 0) {
        FailRead();
        return result;
    }
    // Reached only when the entries agreed with the stored count; the failures above end in
    // FailRead.
    EndRead();
    return 0;
}

bool CDLPJLibPackPrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    if (!WriteBE16(chunk, mCapacity)) return false;
    // The count is known only after the loop, so its place is marked and a zero holds it.
    chunk->SetMark();
    if (!WriteBE16(chunk, 0)) return false;
    uint16_t count = 0;
    for (int index = 0; index < mCapacity; ++index) {
        CDLPJLibPrm* entry = GetEntryForWrite(index);
        // An unused entry leaves no gap in the file, as each saved entry carries its own number.
        if (!entry) continue;
        if (!Save(entry, chunk)) return false;
        ++count;
    }
    if (count != 0) {
        // The capacity lies at 0, the count at 2 and the entries from 4 on. If they end at 204,
        // the count goes to 2 and the position returns to 204, so that whatever is written next
        // follows the entries. With no entries the zero already stands.
        const int end = chunk->GetPosition();
        chunk->RestoreMark();
        if (!WriteBE16(chunk, count) || !chunk->Seek(end)) return false;
    }
    mStoredCount = count;
    return true;
}

CDLPJConvLibPackBase::CDLPJConvLibPackBase(CDLPJPrm* parent, const char* tag, CDLPJConvLibEntryPrm* entry,
                                           CLibManager* manager)
    : CDLPJLibPackPrm(parent, tag), mEntry(entry), mPending(manager)
{
    // Without a library this is 0, and ReadBody then refuses the pack, as a capacity must lie
    // between 1 and mEntries.
    mEntries = manager && manager->GetLibData() ? manager->GetLibData()->GetEntryCount() : 0;
    mCapacity = static_cast<uint16_t>(mEntries);
}

CDLPJLibPrm* CDLPJConvLibPackBase::GetEntryForRead(int number)
{
    // The same record is returned for each number, so one entry must be exported before the next
    // is asked for.
    mEntry->SetPending(&mPending);
    // Set before PrepareEntry, which looks up the default name by this number.
    mEntry->mNumber = static_cast<uint16_t>(number);
    mEntry->PrepareEntry();
    return mEntry;
}

CDLPJLibPrm* CDLPJConvLibPackBase::GetEntryForWrite(int index)
{
    CLibManager* manager = mEntry->GetManager();
    CLibData* data = manager ? manager->GetLibData() : nullptr;
    // Null tells WriteBody to pass over the entry without counting it.
    if (!data || !data->IsUsed(index)) return nullptr;
    // With no pending list, an Export of this record cannot add to a read.
    mEntry->SetPending(nullptr);
    mEntry->mNumber = static_cast<uint16_t>(index);
    return mEntry;
}

// An empty pack (count 0, no entry) empties the library.
bool CDLPJConvLibPackBase::BeginRead()
{
    // Starts with an empty list; if it is completed like that, Install clears the library and puts
    // nothing back.
    mPending.Begin();
    return true;
}

// ---- the kinds of "LIB " ------------------------------------------------------------------------

const SDLPJLibKind kDLPJLibKinds[11] = {
    {"GATE", kLibKindGate, 3},   {"COMP", kLibKindComp, 4}, {"LMT ", kLibKindLmt, 5},  {"EQ  ", kLibKindEq, 6},
    {"8BEQ", kLibKindOutEq, 7},  {"CH  ", kLibKindCh, 8},   {"OCH ", kLibKindOutCh, 9}, {"FX  ", kLibKindFx, 10},
    {"IPB ", kLibKindInPb, 12},  {"OPB ", kLibKindOutPb, 13}, {"PIBO", kLibKindQuillo, 14},
};

std::unique_ptr<CDLPJConvLibPackBase> MakeLibPack(CDLPJPrm* parent, const SDLPJLibKind& kind)
{
    CLibManager* manager = CLibManagerServer::GetManager(kind.kind);
    // Asked for first, because the pack takes its entry count and its name length from the
    // library. Callers must expect null.
    if (!manager || !manager->GetLibData()) return nullptr;
    switch (kind.kind) {
    case kLibKindGate: return std::make_unique<CDLPJConvLibPackPrm<CDLPJConvLibGatePrm>>(parent, kind.tag, manager);
    case kLibKindComp: return std::make_unique<CDLPJConvLibPackPrm<CDLPJConvLibCompPrm>>(parent, kind.tag, manager);
    case kLibKindLmt: return std::make_unique<CDLPJConvLibPackPrm<CDLPJConvLibLmtPrm>>(parent, kind.tag, manager);
    case kLibKindEq: return std::make_unique<CDLPJConvLibPackPrm<CDLPJConvLibEqPrm>>(parent, kind.tag, manager);
    case kLibKindOutEq: return std::make_unique<CDLPJConvLibPackPrm<CDLPJConvLibOutEqPrm>>(parent, kind.tag, manager);
    case kLibKindCh: return std::make_unique<CDLPJConvLibPackPrm<CDLPJConvLibChPrm>>(parent, kind.tag, manager);
    case kLibKindOutCh: return std::make_unique<CDLPJConvLibPackPrm<CDLPJConvLibOutChPrm>>(parent, kind.tag, manager);
    case kLibKindFx: return std::make_unique<CDLPJConvLibPackPrm<CDLPJConvLibFxPrm>>(parent, kind.tag, manager);
    case kLibKindInPb: return std::make_unique<CDLPJConvLibPackPrm<CDLPJConvLibInPbPrm>>(parent, kind.tag, manager);
    case kLibKindOutPb: return std::make_unique<CDLPJConvLibPackPrm<CDLPJConvLibOutPbPrm>>(parent, kind.tag, manager);
    case kLibKindQuillo: return std::make_unique<CDLPJConvLibPackPrm<CDLPJConvLibQuilloPrm>>(parent, kind.tag, manager);
    // A kind added to kDLPJLibKinds gets no pack until it has a case above.
    default: return nullptr;
    }
}
