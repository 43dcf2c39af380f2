// The libraries in a project file: one pack record per library kind, one
// entry record per stored entry.
//
//   pack  { u16 capacity, u16 count, count x "LIB " }
//   "LIB " { u16 number, "NAME", "INFO" (date, protect), data record, extra? }
//
// The data record of each kind is the mixer record that describes the same
// settings on a channel, bound to the entry's buffer.  Loading never writes
// into a library while the file is read: every entry read is kept in the
// pack's CLibPending, and the reader installs a library only after the whole
// file was read without damage (Install clears the library, protected
// entries too, and stores the entries).  A pack whose entries fail, or whose
// head does not match them (a count other than the entries that follow, a
// capacity of 0 or above the library's entries, an entry number past them),
// is damaged (kDLPJBadList or the stream's code) and leaves its library as
// it was.  An entry number read twice keeps the first entry.  Damage inside
// an entry whose chunk lies whole in the pack costs that entry only what
// could not be read (CDLPJConfinedRead): the rest of it and the other
// entries load, and the pack names the entry (GetDamagedEntries).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibEntryPrm.h"
#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/format/DLPJNamePrm.h"
#include "console/project/sections/MixChBinding.h"
#include "console/project/sections/MixChPrm.h"
#include "console/project/sections/MixDynPrm.h"
#include "console/project/sections/MixEqPrm.h"
#include "console/project/sections/MixFxPrm.h"
#include "console/project/sections/MixPbPrm.h"
#include "console/project/sections/MixScenePrm.h"
#include "console/project/sections/QuilloPrm.h"
#include "console/project/sections/SceneRecallPrm.h"

class CLibManager;

// The entries of one library read from a file, waiting to be installed.
class CLibPending {
public:
    explicit CLibPending(CLibManager* manager) : mManager(manager) {}

    // A pack was found: the library is to be replaced by what follows.
    void Begin();
    // One entry: its settings (size bytes, host order), status and name
    // record (the library's name length; scenes add their 16 status bytes).
    // A number already added keeps its first entry.
    void Add(int number, const uint8_t* data, int size, const CLibStat& stat, const uint8_t* nameRecord, int nameSize);
    // The pack's entries could not all be read: nothing is installed.
    void Fail() { mState = kFailed; }
    void End()
    {
        if (mState == kReading) mState = kComplete;
    }
    bool IsComplete() const { return mState == kComplete; }
    bool IsFailed() const { return mState == kFailed; }
    int GetCount() const { return static_cast<int>(mEntries.size()); }

    // Clears the library (protected entries included), stores every entry
    // and the index once; false when a store failed or nothing is complete.
    bool Install();

private:
    enum State { kIdle, kReading, kComplete, kFailed };
    struct SEntry {
        int number;
        std::vector<uint8_t> data;
        CLibStat stat;
        std::vector<uint8_t> name;
    };
    CLibManager* mManager;
    State mState = kIdle;
    std::vector<SEntry> mEntries;
};

// Date word and protect flag of an entry.
struct SLibInfoBody {
    uint32_t mDate = 0;
    uint8_t mProtect = 0;
    uint8_t mZero[3] = {};
    void Swap() { SwapField(mDate); }
};
static_assert(sizeof(SLibInfoBody) == 8);

class CDLPJLibInfoPrm : public CDLPJFixedPrm<SLibInfoBody> {
public:
    explicit CDLPJLibInfoPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "INFO") {}
    // The entry clears it; a read that misses it leaves date 0, unprotected.
    void Clear() override {}
    void Reset() { mBody = SLibInfoBody{}; }
};

class CDLPJLibNamePrm : public CDLPJNamePrm {
public:
    CDLPJLibNamePrm(CDLPJPrm* parent, int length) : CDLPJNamePrm(parent, length) {}
    // The entry clears it (see CDLPJLibInfoPrm).
    void Clear() override {}
    void Reset() { CDLPJNamePrm::Clear(); }
};

// One entry; without a manager it reads its number alone (the first look at
// an entry chunk).
class CDLPJLibPrm : public CDLPJPrm {
public:
    explicit CDLPJLibPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "LIB ") {}

    virtual CDLPJPrm* GetDataPrm() { return nullptr; }
    virtual int ReadExtra(CDataStream*) { return 0; }
    virtual bool WriteExtra(CDataStreamRW*) { return true; }

    void SwapOrder() override { SwapField(mNumber); }
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    uint16_t mNumber = 0;

protected:
    CDLPJLibNamePrm* mName = nullptr;
    CDLPJLibInfoPrm* mInfo = nullptr;
};

// An entry bound to a library: Import reads the library's entry, Export
// hands the entry read to the pending list.
class CDLPJConvLibEntryPrm : public CDLPJLibPrm {
public:
    CDLPJConvLibEntryPrm(CDLPJPrm* parent, CLibManager* manager, int dataSize);

    // Default name and settings of entry mNumber.
    void PrepareEntry();
    virtual void BuildDefaults(uint8_t* buffer) = 0;
    void CopyDefaults();

    void Clear() override;
    void Import() override;
    void Export() override;
    // The entry's records as a confined read (CDLPJConfinedRead); a child
    // whose chunk is damaged ends the entry there, the rest at its defaults.
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    void SetPending(CLibPending* pending) { mPending = pending; }
    uint8_t* GetData() { return mData.data(); }
    CLibManager* GetManager() const { return mManager; }

protected:
    // The data buffer into the records' memory and back (kinds whose records
    // work on a whole channel record copy their part).
    virtual void DataToRecords() {}
    virtual void RecordsToData() {}
    // Whether the settings read may be stored (the EQ and effect kinds).
    virtual bool MayStore() { return true; }
    // The last read of the entry met damage that it read on past (its
    // records that could not be read are at their defaults).
    bool MetDamage() const { return CDataStreamChunk::DamageMet() != mDamageBefore; }
    // Every value of the entry's data (host order) that its parameter
    // cannot hold takes the parameter's default.
    virtual void Validate(uint8_t* buffer) = 0;
    // The 16 status bytes stored with a scene (null for other kinds).
    virtual uint8_t* GetStatus() { return nullptr; }

    CLibManager* mManager;
    CLibPending* mPending = nullptr;
    int mNameLength;
    CDLPJLibNamePrm mNameRec;
    CDLPJLibInfoPrm mInfoRec;
    std::vector<uint8_t> mData;
    std::vector<uint8_t> mDefaults;  // made on first use
    int mDamageBefore = 0;           // CDataStreamChunk::DamageMet as the entry's read began
};

template <class T>
class CDLPJConvLibPrm : public CDLPJConvLibEntryPrm {
public:
    CDLPJConvLibPrm(CDLPJPrm* parent, CLibManager* manager)
        : CDLPJConvLibEntryPrm(parent, manager, static_cast<int>(sizeof(T)))
    {
    }
};

// Kinds whose record is a part of a channel record: the part travels
// through a channel record of their own.
template <class T>
class CDLPJConvLibChPartPrm : public CDLPJConvLibPrm<T> {
public:
    CDLPJConvLibChPartPrm(CDLPJPrm* parent, CLibManager* manager, MixChKind kind, int recordSize,
                          std::initializer_list<std::pair<int, int>> parts)
        : CDLPJConvLibPrm<T>(parent, manager), mRecord(static_cast<size_t>(recordSize)), mStrip(kind, mRecord.data())
    {
        for (const auto& [offset, size] : parts) mParts.push_back({offset, size});
    }

protected:
    void BuildDefaults(uint8_t* buffer) override;
    void Validate(uint8_t* buffer) override;
    void DataToRecords() override;
    void RecordsToData() override;

    std::vector<uint8_t> mRecord;
    CMixChBinding mStrip;
    // Record offset and size of each part, in entry order.
    std::vector<std::pair<int, int>> mParts;
};

class CDLPJConvLibGatePrm : public CDLPJConvLibChPartPrm<SLibGatePrm> {
public:
    CDLPJConvLibGatePrm(CDLPJPrm* parent, CLibManager* manager);
    CDLPJPrm* GetDataPrm() override { return &mGate; }

private:
    CDLPJConvMixGatePrm mGate;
};

class CDLPJConvLibCompPrm : public CDLPJConvLibChPartPrm<SLibCompPrm> {
public:
    CDLPJConvLibCompPrm(CDLPJPrm* parent, CLibManager* manager);
    CDLPJPrm* GetDataPrm() override { return &mComp; }

private:
    CDLPJConvMixCompPrm mComp;
};

class CDLPJConvLibLmtPrm : public CDLPJConvLibChPartPrm<SLibLmtPrm> {
public:
    CDLPJConvLibLmtPrm(CDLPJPrm* parent, CLibManager* manager);
    CDLPJPrm* GetDataPrm() override { return &mLmt; }

private:
    CDLPJConvMixLmtPrm mLmt;
};

// The filter travels as the extra record "FLT ".
class CDLPJConvLibEqPrm : public CDLPJConvLibChPartPrm<SLibFltEqPrm> {
public:
    CDLPJConvLibEqPrm(CDLPJPrm* parent, CLibManager* manager);
    CDLPJPrm* GetDataPrm() override { return &mEq; }
    int ReadExtra(CDataStream* stream) override;
    bool WriteExtra(CDataStreamRW* stream) override { return SaveChild(&mFlt, stream); }

protected:
    bool MayStore() override;

private:
    CDLPJConvMixInEqPrm mEq;
    CDLPJConvMixFltPrm mFlt;
};

class CDLPJConvLibOutEqPrm : public CDLPJConvLibChPartPrm<SLibOutEqPrm> {
public:
    CDLPJConvLibOutEqPrm(CDLPJPrm* parent, CLibManager* manager);
    CDLPJPrm* GetDataPrm() override { return &mEq; }

protected:
    bool MayStore() override;

private:
    CDLPJConvMixOutEqPrm mEq;
};

class CDLPJConvLibChPrm : public CDLPJConvLibPrm<SLibChPrm> {
public:
    CDLPJConvLibChPrm(CDLPJPrm* parent, CLibManager* manager);
    CDLPJPrm* GetDataPrm() override { return &mCh; }
    void BuildDefaults(uint8_t* buffer) override;
    void Validate(uint8_t* buffer) override;

private:
    CDLPJConvMixChPrm mCh;
};

class CDLPJConvLibOutChPrm : public CDLPJConvLibPrm<SLibOutChPrm> {
public:
    CDLPJConvLibOutChPrm(CDLPJPrm* parent, CLibManager* manager);
    CDLPJPrm* GetDataPrm() override { return &mCh; }
    void BuildDefaults(uint8_t* buffer) override;
    void Validate(uint8_t* buffer) override;

private:
    CDLPJConvMixOutChPrm mCh;
};

// Every algorithm this program knows is restored (none included); an entry
// naming one it does not know is not, and the open says so.  The GEQ
// library's entries live here too, checked as a GEQ unit's settings.
class CDLPJConvLibFxPrm : public CDLPJConvLibPrm<SLibFxPrm> {
public:
    CDLPJConvLibFxPrm(CDLPJPrm* parent, CLibManager* manager);
    CDLPJPrm* GetDataPrm() override { return &mPatch; }
    void BuildDefaults(uint8_t* buffer) override;
    void Validate(uint8_t* buffer) override;

protected:
    bool MayStore() override;

private:
    CMixRecBinding mUnit;
    CDLPJConvMixFxPatchPrm mPatch;
};

class CDLPJConvLibInPbPrm : public CDLPJConvLibPrm<SLibInPbPrm> {
public:
    CDLPJConvLibInPbPrm(CDLPJPrm* parent, CLibManager* manager);
    CDLPJPrm* GetDataPrm() override { return &mPb; }
    void BuildDefaults(uint8_t* buffer) override;
    void Validate(uint8_t* buffer) override;

private:
    CDLPJConvMixInPbPrm mPb;
};

class CDLPJConvLibOutPbPrm : public CDLPJConvLibPrm<SLibOutPbPrm> {
public:
    CDLPJConvLibOutPbPrm(CDLPJPrm* parent, CLibManager* manager);
    CDLPJPrm* GetDataPrm() override { return &mPb; }
    void BuildDefaults(uint8_t* buffer) override;
    void Validate(uint8_t* buffer) override;

private:
    CDLPJConvMixOutPbPrm mPb;
};

class CDLPJConvLibQuilloPrm : public CDLPJConvLibPrm<SLibQuilloPrm> {
public:
    CDLPJConvLibQuilloPrm(CDLPJPrm* parent, CLibManager* manager);
    CDLPJPrm* GetDataPrm() override { return &mImage; }
    void BuildDefaults(uint8_t* buffer) override;
    void Validate(uint8_t* buffer) override;

private:
    CDLPJConvQuilloPrm mImage;
};

// A scene: the scene image, its 16-character name at 15020 and its status
// at 15036, which "RCL " carries.
class CDLPJConvLibScenePrm : public CDLPJConvLibPrm<SLibScenePrm> {
public:
    CDLPJConvLibScenePrm(CDLPJPrm* parent, CLibManager* manager);
    CDLPJPrm* GetDataPrm() override { return &mScene; }
    int ReadExtra(CDataStream* stream) override;
    bool WriteExtra(CDataStreamRW* stream) override { return SaveChild(&mRecall, stream); }
    void BuildDefaults(uint8_t* buffer) override;
    void Validate(uint8_t* buffer) override;

protected:
    uint8_t* GetStatus() override { return GetData() + offsetof(SLibScenePrm, mStatus); }

private:
    CDLPJConvMixScenePrm mScene;
    CDLPJConvSceneRecallPrm mRecall;
};

// Pack record: its tag is given by its owner.
class CDLPJLibPackPrm : public CDLPJPrm {
public:
    CDLPJLibPackPrm(CDLPJPrm* parent, const char* tag) : CDLPJPrm(parent, tag) {}

    virtual CDLPJLibPrm* GetEntryForRead(int number) = 0;
    virtual CDLPJLibPrm* GetEntryForWrite(int index) = 0;
    // Every entry that follows the head, which must be mStoredCount of
    // them, each numbered below mEntries; a number read again is skipped.
    virtual int ReadEntries(CDataStream* stream);
    virtual bool BeginRead() { return true; }
    virtual void EndRead() {}
    // The entries could not all be read.
    virtual void FailRead() {}

    // A pack whose head or entries fail answers kDLPJBadList or the stream's
    // code, never a half-read success.
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    // The last read met an entry number twice (and kept the first).
    bool HadDuplicates() const { return mDuplicates; }
    // The numbers of the entries of the last read that held damage and
    // were loaded in part (the rest at their defaults), in file order.
    const std::vector<int>& GetDamagedEntries() const { return mDamagedEntries; }
    // The damage those entries met (CDataStreamChunk::DamageMet counts).
    int GetEntryDamage() const { return mEntryDamage; }

    uint16_t mCapacity = 0;
    uint16_t mStoredCount = 0;

protected:
    int mEntries = 0;  // the library's entries: the capacity it writes
    bool mDuplicates = false;
    std::vector<int> mDamagedEntries;
    int mEntryDamage = 0;
};

class CDLPJConvLibPackBase : public CDLPJLibPackPrm {
public:
    CDLPJConvLibPackBase(CDLPJPrm* parent, const char* tag, CDLPJConvLibEntryPrm* entry, CLibManager* manager);

    CDLPJLibPrm* GetEntryForRead(int number) override;
    CDLPJLibPrm* GetEntryForWrite(int index) override;
    bool BeginRead() override;
    void EndRead() override { mPending.End(); }
    void FailRead() override { mPending.Fail(); }

    CLibPending& GetPending() { return mPending; }

private:
    CDLPJConvLibEntryPrm* mEntry;
    CLibPending mPending;
};

// A pack of one kind over its library manager (the scene manager's library
// for scenes); E is the kind's entry class.
template <class E>
class CDLPJConvLibPackPrm : public CDLPJConvLibPackBase {
public:
    CDLPJConvLibPackPrm(CDLPJPrm* parent, const char* tag, CLibManager* manager)
        : CDLPJConvLibPackBase(parent, tag, &mEntryRec, manager), mEntryRec(this, manager)
    {
    }

private:
    E mEntryRec;
};

// The eleven packs of "LIB ", in file order: tag, library kind code, the
// reader's section bit.
struct SDLPJLibKind {
    const char* tag;
    int kind;
    int bit;
};
extern const SDLPJLibKind kDLPJLibKinds[11];
// A pack of the kind over its manager (null without one).
std::unique_ptr<CDLPJConvLibPackBase> MakeLibPack(CDLPJPrm* parent, const SDLPJLibKind& kind);
