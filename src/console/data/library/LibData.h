// Library entries: the typed view of one library.
//
// A CLibData object knows its kind's entry structure, turns it into the
// chunked entry body and back, names entries, captures an entry from the
// current scene and recalls it through a recall filter.  It owns no storage:
// every entry lives in a CLibDataInfo (the user library in the flash or a
// factory preset table).  Entry numbers are 0-based slots.
#pragma once

#include <cstdint>
#include <memory>

#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibDataStream.h"
#include "console/data/library/LibEntryPrm.h"
#include "console/data/library/LibRecallFilter.h"
#include "console/data/library/LibSwapPlan.h"
#include "console/data/library/LibValueCtrl.h"
#include "console/params/store/RangeTable.h"

// False for no filter, a filter whose enabled word is 0 or a negative item;
// else the filter's bit: set means keep the current value.
bool IsExcluded(CLibRecallFilter* filter, int item);

class CLibrary {
public:
    virtual ~CLibrary() = default;
};

class CLibData : public CLibrary {
public:
    explicit CLibData(CLibDataInfo* storage) : mStorage(storage) {}
    CLibData(const CLibData&) = delete;
    CLibData& operator=(const CLibData&) = delete;

    // 1 done, -2 an entry chunk is newer than this program reads, 0 failure.
    virtual int ReadEntry(int number, void* destination);
    // Stores the source (turned into stored byte order in place: pass a
    // scratch copy) under the name (null: none); true when stored.
    virtual bool WriteEntry(int number, void* source, const char* name, const uint8_t* status, const CLibStat* stat);
    virtual bool LoadEntry(int number, void* source, const char* name, const uint8_t* status, const CLibStat* stat);
    virtual bool ClearEntry(int number) { return mStorage->Clear(number); }
    virtual bool DeleteEntry(int number) { return mStorage->Delete(number); }
    virtual bool ClearAllEntries(bool includeProtected) { return mStorage->ClearAll(includeProtected); }
    virtual bool SetProtect(int number, bool on) { return mStorage->SetProtect(number, on); }
    // Keeps the entry's date and protection.
    virtual bool RenameEntry(int number, const char* name);
    // Copies GetRawSize bytes.
    virtual bool ReadRawEntry(int number, uint8_t* destination);
    virtual bool WriteRawEntry(int number, const uint8_t* raw, int length) { return mStorage->WriteRaw(number, raw, length); }
    virtual bool InsertRawEntry(int number, const uint8_t* raw, int length)
    {
        return mStorage->InsertRaw(number, raw, length);
    }
    virtual bool FlushIndex() { return mStorage->Flush(); }
    virtual int Deserialize(CLibByteStream& stream, void* destination) { return DeserializeBody(stream, destination); }
    virtual bool Serialize(CLibByteStream& stream, void* source, const char* name, const uint8_t* status)
    {
        return SerializeBody(stream, source, name, status);
    }
    virtual bool Capture(void* destination, int kind, int index) { return CaptureData(destination, kind, index); }
    virtual bool Recall(void* source, int kind, int index, CLibRecallFilter* filter)
    {
        return RecallData(source, kind, index, filter);
    }
    virtual bool IsUsed(int number) { return mStorage->GetEntry(number, nullptr) != nullptr; }
    virtual bool IsProtected(int number) { return mStorage->IsProtected(number); }
    virtual bool IsPreset() { return mStorage->IsPreset(); }
    virtual int GetEntryCount() { return mStorage->Count(); }
    // The entry's information: the effect and GEQ kinds' type word (2
    // bytes), a scene's status (16 bytes); `output` holds kEntryInfoMax.
    static constexpr int kEntryInfoMax = 16;
    virtual bool GetEntryInfo(int, void*) { return false; }
    virtual bool SetEntryStatus(int, const uint8_t*) { return false; }
    virtual bool GetDate(int number, uint32_t* date) { return mStorage->GetDate(number, date); }
    virtual int GetNameLength() { return 12; }
    virtual int GetNameFieldSize() { return GetNameLength(); }
    // The name padded with blanks ("NO DATA" for an entry without one);
    // with trim, terminated and without trailing blanks (but never empty).
    // The buffer holds GetNameLength() + 1 bytes.  False without a name.
    virtual bool GetName(int number, char* buffer, bool trim);
    virtual bool GetNameOrDefault(int number, char* buffer);
    // "word nnn", or the word alone for a negative number.
    virtual bool GetDefaultName(int, char*) { return false; }
    virtual int GetDataSize() = 0;
    virtual int ReservedQuery() { return 0; }
    virtual int GetRawSize(int number);
    virtual int GetUserValue() { return mUserValue; }

    // The body operations.
    virtual int DeserializeBody(CLibByteStream& stream, void* destination);
    virtual bool SerializeBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status);
    virtual bool ReadName(CLibByteStream& stream, char* buffer, int length);
    virtual bool CaptureData(void* destination, int kind, int index) = 0;
    virtual bool RecallData(void* source, int kind, int index, CLibRecallFilter* filter) = 0;
    virtual int ReadBody(CLibByteStream& stream, void* destination) = 0;
    virtual bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) = 0;
    virtual void ConvertEndian(void* structure) = 0;

    CLibDataInfo* GetStorage() const { return mStorage; }

protected:
    bool WordAndNumber(const char* word, int number, char* buffer);

    int mUserValue = 0;
    CLibDataInfo* mStorage;
};

template <class T>
class CLibDataGen : public CLibData {
public:
    using CLibData::CLibData;
    int GetDataSize() override { return static_cast<int>(sizeof(T)); }
};

// Entries of one channel's parameters.
template <class T>
class CLibDataChGen : public CLibDataGen<T> {
public:
    using CLibDataGen<T>::CLibDataGen;
    // Hands every parameter element of the structure to the control.
    virtual void EnumPrms(void* structure, CLibValueCtrl& control) = 0;
    // The walk visits the same places whatever the values: it is planned on
    // first use (a kind whose walk also writes a value keeps walking).
    void ConvertEndian(void* structure) override
    {
        if (!mSwapPlan)
            mSwapPlan = std::make_unique<CLibSwapPlan>(static_cast<int>(sizeof(T)), [this](uint8_t* data) {
                CLibValueCtrlConvEndian swap;
                EnumPrms(data, swap);
            });
        mSwapPlan->Apply(static_cast<uint8_t*>(structure));
    }
    // Puts each value outside its range to its default (CLibValueCtrlValidate
    // over the walk): the walk's places and ranges, noted on first use, are
    // checked at once, and the walk runs only when one fails.
    void Validate(void* structure)
    {
        auto* bytes = static_cast<uint8_t*>(structure);
        if (!mRangesNoted) {
            mRangesNoted = true;
            CLibValueCtrlNote note(bytes, sizeof(T));
            EnumPrms(bytes, note);
            if (note.AllInside()) mRanges = std::make_unique<CRangeTable>(note.GetChecks());
        }
        if (mRanges && mRanges->Passes(bytes)) return;
        CLibValueCtrlValidate validate;
        EnumPrms(bytes, validate);
    }

private:
    std::unique_ptr<CLibSwapPlan> mSwapPlan;
    bool mRangesNoted = false;
    std::unique_ptr<CRangeTable> mRanges;  // null: the walk checks
};

// Whole channels.
template <class T>
class CLibDataChBase : public CLibDataChGen<T> {
public:
    using CLibDataChGen<T>::CLibDataChGen;
    virtual bool RecallChannel(void* source, int kind, int index, CLibRecallFilter* filter) = 0;
};

template <class T>
class CLibDataCompBase : public CLibDataChGen<T> {
public:
    using CLibDataChGen<T>::CLibDataChGen;
};

template <class T>
class CLibDataEqBase : public CLibDataChGen<T> {
public:
    using CLibDataChGen<T>::CLibDataChGen;
};

// ---------------------------------------------------------------------------
// The channel kinds.

class CLibDataCh : public CLibDataChBase<SLibChPrm> {
public:
    using CLibDataChBase::CLibDataChBase;
    bool GetDefaultName(int number, char* buffer) override;
    bool CaptureData(void* destination, int kind, int index) override;
    bool RecallData(void* source, int kind, int index, CLibRecallFilter* filter) override;
    int ReadBody(CLibByteStream& stream, void* destination) override;
    bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) override;
    void EnumPrms(void* structure, CLibValueCtrl& control) override;
    bool RecallChannel(void* source, int kind, int index, CLibRecallFilter* filter) override;
};

class CLibDataOutCh : public CLibDataChBase<SLibOutChPrm> {
public:
    using CLibDataChBase::CLibDataChBase;
    bool GetDefaultName(int number, char* buffer) override;
    bool CaptureData(void* destination, int kind, int index) override;
    bool RecallData(void* source, int kind, int index, CLibRecallFilter* filter) override;
    int ReadBody(CLibByteStream& stream, void* destination) override;
    bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) override;
    void EnumPrms(void* structure, CLibValueCtrl& control) override;
    bool RecallChannel(void* source, int kind, int index, CLibRecallFilter* filter) override;
};

class CLibDataGate : public CLibDataChGen<SLibGatePrm> {
public:
    using CLibDataChGen::CLibDataChGen;
    bool GetDefaultName(int number, char* buffer) override;
    bool CaptureData(void* destination, int kind, int index) override;
    bool RecallData(void* source, int kind, int index, CLibRecallFilter* filter) override;
    int ReadBody(CLibByteStream& stream, void* destination) override;
    bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) override;
    void EnumPrms(void* structure, CLibValueCtrl& control) override;
};

class CLibDataComp : public CLibDataCompBase<SLibCompPrm> {
public:
    using CLibDataCompBase::CLibDataCompBase;
    bool GetDefaultName(int number, char* buffer) override { return WordAndNumber("Comp", number, buffer); }
    bool CaptureData(void* destination, int kind, int index) override;
    bool RecallData(void* source, int kind, int index, CLibRecallFilter* filter) override;
    int ReadBody(CLibByteStream& stream, void* destination) override;
    bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) override;
    void EnumPrms(void* structure, CLibValueCtrl& control) override;
};

class CLibDataLmt : public CLibDataCompBase<SLibLmtPrm> {
public:
    using CLibDataCompBase::CLibDataCompBase;
    bool GetDefaultName(int number, char* buffer) override { return WordAndNumber("LMT", number, buffer); }
    bool CaptureData(void* destination, int kind, int index) override;
    bool RecallData(void* source, int kind, int index, CLibRecallFilter* filter) override;
    int ReadBody(CLibByteStream& stream, void* destination) override;
    bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) override;
    void EnumPrms(void* structure, CLibValueCtrl& control) override;
};

// Output-channel compressors, stored so that the compressor library reads them.
class CLibDataOutComp : public CLibDataLmt {
public:
    using CLibDataLmt::CLibDataLmt;
    bool GetDefaultName(int number, char* buffer) override { return WordAndNumber("Comp", number, buffer); }
    int ReadBody(CLibByteStream& stream, void* destination) override;
    bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) override;
    void EnumPrms(void* structure, CLibValueCtrl& control) override;
};

class CLibDataFltEq : public CLibDataEqBase<SLibFltEqPrm> {
public:
    using CLibDataEqBase::CLibDataEqBase;
    bool GetDefaultName(int number, char* buffer) override { return WordAndNumber("EQ", number, buffer); }
    bool CaptureData(void* destination, int kind, int index) override;
    bool RecallData(void* source, int kind, int index, CLibRecallFilter* filter) override;
    int ReadBody(CLibByteStream& stream, void* destination) override;
    bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) override;
    void EnumPrms(void* structure, CLibValueCtrl& control) override;
};

class CLibDataOutEq : public CLibDataEqBase<SLibOutEqPrm> {
public:
    using CLibDataEqBase::CLibDataEqBase;
    bool GetDefaultName(int number, char* buffer) override { return WordAndNumber("EQ", number, buffer); }
    bool CaptureData(void* destination, int kind, int index) override;
    bool RecallData(void* source, int kind, int index, CLibRecallFilter* filter) override;
    int ReadBody(CLibByteStream& stream, void* destination) override;
    bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) override;
    void EnumPrms(void* structure, CLibValueCtrl& control) override;
};

// ---------------------------------------------------------------------------
// Units, patchbays and scenes.

// What an effect unit can take from an entry, the other units' algorithms
// being `algorithms` (one per unit, -1 none): one St.REVERB at a time, the
// four units' memory within 100 %, and only algorithms an effect unit runs
// (none included; the legacy "Dual GEQ V1" type is a GEQ's, not an effect's).
constexpr int kFxMemoryCapacity = 100;
enum class EFxRecall { kAllowed, kSecondStReverb, kMemory, kType };
bool IsFxAlgoRecallable(int algorithm);
bool IsFxStereoReverbFree(int unit, int algorithm, const int (&algorithms)[4]);
// The memory (percent) of the units other than `unit`.
int GetOtherFxCost(int unit, const int (&algorithms)[4]);
// The first rule that refuses, in the order the screens report them.
EFxRecall CheckFxRecall(int unit, int algorithm, const int (&algorithms)[4]);
// The GEQ units run the "GEQ" type only.
bool IsGeqTypeRecallable(int type);

class CLibDataFx : public CLibDataGen<SLibFxPrm> {
public:
    using CLibDataGen::CLibDataGen;
    // The algorithm word of chunk 0.
    bool GetEntryInfo(int number, void* output) override;
    bool GetNameOrDefault(int number, char* buffer) override;
    bool CaptureData(void* destination, int kind, int index) override;
    // Refused, changing nothing, when CheckFxRecall refuses the entry's
    // algorithm on the unit; else the unit takes the entry whole.
    bool RecallData(void* source, int kind, int index, CLibRecallFilter* filter) override;
    int ReadBody(CLibByteStream& stream, void* destination) override;
    bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) override;
    void ConvertEndian(void* structure) override;
};

class CLibDataGeq : public CLibDataGen<SLibGeqPrm> {
public:
    using CLibDataGen::CLibDataGen;
    // The GEQ type word of chunk 0.
    bool GetEntryInfo(int number, void* output) override;
    bool GetNameOrDefault(int number, char* buffer) override;
    bool CaptureData(void* destination, int kind, int index) override;
    // Refused, changing nothing, for an entry of a type the GEQ units do not
    // run (an effect's algorithm); else the unit takes the entry whole.
    bool RecallData(void* source, int kind, int index, CLibRecallFilter* filter) override;
    int ReadBody(CLibByteStream& stream, void* destination) override;
    bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) override;
    void ConvertEndian(void* structure) override;
};

class CLibDataInPb : public CLibDataGen<SLibInPbPrm> {
public:
    using CLibDataGen::CLibDataGen;
    bool GetDefaultName(int number, char* buffer) override { return WordAndNumber("In Patch", number, buffer); }
    bool CaptureData(void* destination, int kind, int index) override;
    // The filter is indexed by patch source.
    bool RecallData(void* source, int kind, int index, CLibRecallFilter* filter) override;
    int ReadBody(CLibByteStream& stream, void* destination) override;
    bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) override;
    void ConvertEndian(void*) override {}
};

class CLibDataOutPb : public CLibDataGen<SLibOutPbPrm> {
public:
    using CLibDataGen::CLibDataGen;
    bool GetDefaultName(int number, char* buffer) override { return WordAndNumber("OutPatch", number, buffer); }
    bool CaptureData(void* destination, int kind, int index) override;
    // The filter is indexed by port.
    bool RecallData(void* source, int kind, int index, CLibRecallFilter* filter) override;
    int ReadBody(CLibByteStream& stream, void* destination) override;
    bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) override;
    void ConvertEndian(void* structure) override;
};

// A personal mixer's memory: kind and index are the unit's port and unit.
// An entry never has a default name (an unnamed slot stays "NO DATA").
class CLibDataQuillo : public CLibDataGen<SLibQuilloPrm> {
public:
    using CLibDataGen::CLibDataGen;
    bool CaptureData(void* destination, int port, int unit) override;
    // Filter bits: 0 the sources, 1 the group assignment, 2 the groups and
    // reverb, 3 the preferences; a set bit keeps the unit's own.
    bool RecallData(void* source, int port, int unit, CLibRecallFilter* filter) override;
    int ReadBody(CLibByteStream& stream, void* destination) override;
    // A given name goes into the image's name field as well.
    bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) override;
    void ConvertEndian(void* structure) override;
};

class CLibDataScene : public CLibDataGen<SLibScenePrm> {
public:
    using CLibDataGen::CLibDataGen;
    // With a status record: bit 7 of its byte 0 records the LCR mode
    // (system parameter 0x1700004A) of the moment.
    bool WriteEntry(int number, void* source, const char* name, const uint8_t* status, const CLibStat* stat) override;
    // As stored: the status record is taken as it is.
    bool LoadEntry(int number, void* source, const char* name, const uint8_t* status, const CLibStat* stat) override;
    // The 16-byte status record (chunk 0), bytes 2-3 in host order.
    bool GetEntryInfo(int number, void* output) override;
    int GetNameLength() override { return 16; }
    int GetNameFieldSize() override { return 32; }
    // The current scene's stored name, else "SCENE"; the number is not used.
    bool GetNameOrDefault(int number, char* buffer) override;
    // Replaces the status record, keeping date and protection.
    bool SetEntryStatus(int number, const uint8_t* status) override;
    // The current scene image; name and status stay as they are.
    bool CaptureData(void* destination, int kind, int index) override;
    // Merges the stored image with the current one by the scene's own
    // recall filter and the recall-safe settings (kind -2: as stored) and
    // loads it; the filter argument is not used.
    bool RecallData(void* source, int kind, int index, CLibRecallFilter* filter) override;
    int ReadBody(CLibByteStream& stream, void* destination) override;
    bool WriteBody(CLibByteStream& stream, void* source, const char* name, const uint8_t* status) override;
    // The image's values and bytes 2-3 of the status record.
    void ConvertEndian(void* structure) override;
};

// ---------------------------------------------------------------------------

// The library objects by library kind (the managers' numbers: user library
// 0 to 24, preset library 34 to 60); null for other kinds and outside
// CreateLibraries .. DestroyLibraries.
CLibData* GetLibData(int libraryKind);
// Start-up, after CreateLibDataMemory: one object per storage, the factory
// preset tables built.
void CreateLibraries();
void DestroyLibraries();
