// The effect and GEQ unit records of a mixer scene: one "UNIT" per unit, an
// element of the scene's lists "FX  " (four effect units, block 13) and
// "GEQ " (four GEQ units, block 14).
//
//   "UNIT" { "PAT " { "NAME" 12, "ALGO" }, "COM ", "RACK" n x "CH  " { "COM " } }
//
// An effect unit has a rack of two channels, a GEQ unit one.  The patch
// ("PAT ": name, algorithm and parameters) also serves the effect library
// entries, whose data has the layout of one unit.
#pragma once

#include <cstdint>
#include <vector>

#include "console/params/id/PrmNames.h"
#include "console/project/format/DLPJFixedPrm.h"
#include "console/project/format/DLPJListPrm.h"
#include "console/project/sections/MixNamePrm.h"
#include "console/project/sections/MixRecBinding.h"
#include "console/project/sections/PatchPoint.h"

// Bindings of one effect or GEQ unit record (the group descriptors: prm 2
// is the 128-element parameter array whatever the algorithm).
CMixRecBinding FxUnitBinding(uint8_t* record = nullptr);
CMixRecBinding GeqUnitBinding(uint8_t* record = nullptr);

// The algorithm numbers of the parameter memory and their file ids: memory
// 1-11 keep their number, 12 "GEQ" is 0, 13-18 are 12-17; "Dual GEQ V1" (0)
// and none are -1.  Reading an id gives the memory number it is written
// for, -1 for any other.
int FxAlgorithmToFile(int algorithm);
int FxAlgorithmFromFile(int id);

// ---------------------------------------------------------------------------
// Data records.

// Body: s16 algorithm id, u16 count, count s16 parameters (big-endian).
class CDLPJMixFxPatchAlgoPrm : public CDLPJPrm {
public:
    explicit CDLPJMixFxPatchAlgoPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "ALGO") {}

    void Clear() override;
    void SwapOrder() override;
    // A count of parameters that the body does not hold is damage.
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

    int16_t mAlgorithm = -1;
    std::vector<int16_t> mPrms;
};

// "PAT ": name, algorithm.
class CDLPJMixFxPatchPrm : public CDLPJPrm {
public:
    explicit CDLPJMixFxPatchPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "PAT ") {}
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mName = nullptr;
    CDLPJPrm* mAlgo = nullptr;
};

struct SMixFxComBody {
    uint8_t mLink = 0;      // prm 3
    uint8_t mPairLink = 0;  // prm 8
    void Swap() {}
};
static_assert(sizeof(SMixFxComBody) == 2);

class CDLPJMixFxComPrm : public CDLPJFixedPrm<SMixFxComBody> {
public:
    explicit CDLPJMixFxComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

struct SMixFxRackChComBody {
    uint8_t mOn = 0;  // prm 4
    SInsertPoint mPoint{kInsertNone, 0};  // prm 5
    uint8_t mReserved = 0;
    int16_t mLevel1 = 0;  // prm 6
    int16_t mLevel2 = 0;  // prm 7
    void Swap()
    {
        SwapField(mLevel1);
        SwapField(mLevel2);
    }
};
static_assert(sizeof(SMixFxRackChComBody) == 8);

class CDLPJMixFxRackChComPrm : public CDLPJFixedPrm<SMixFxRackChComBody> {
public:
    explicit CDLPJMixFxRackChComPrm(CDLPJPrm* parent) : CDLPJFixedPrm(parent, "COM ") {}
};

// "CH  ": the channel's common record and a second child that no unit of
// this console has.
class CDLPJMixFxRackChPrm : public CDLPJPrm {
public:
    explicit CDLPJMixFxRackChPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "CH  ") {}
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mCom = nullptr;
    CDLPJPrm* mSecond = nullptr;
};

// "RACK": a counted list of channels.
class CDLPJMixFxRackPrm : public CDLPJListPrm {
public:
    explicit CDLPJMixFxRackPrm(CDLPJPrm* parent) : CDLPJListPrm(parent, "RACK") {}
};

// "UNIT": patch, common, rack.
class CDLPJMixFxPrm : public CDLPJPrm {
public:
    // A dozen chunks in under 1 KB: walked in memory.
    explicit CDLPJMixFxPrm(CDLPJPrm* parent) : CDLPJPrm(parent, "UNIT") { SetInMemory(true); }
    int ReadBody(CDLPJDataStreamChunk* chunk) override;
    bool WriteBody(CDLPJDataStreamChunk* chunk) override;

protected:
    CDLPJPrm* mPatch = nullptr;
    CDLPJPrm* mCom = nullptr;
    CDLPJPrm* mRack = nullptr;
};

// ---------------------------------------------------------------------------
// Conversions.  Each is bound through its unit's binding, so re-binding the
// unit re-points them all.

// prm 0: 12 characters.
class CDLPJConvMixFxPatchNamePrm : public CDLPJConvMixNamePrm {
public:
    CDLPJConvMixFxPatchNamePrm(CDLPJPrm* parent, const CMixRecBinding* unit)
        : CDLPJConvMixNamePrm(parent, unit, kUnitNameLength, false)
    {
    }
};

// prm 1 (algorithm) and prm 2 (parameters): saving writes the parameter
// count of the unit's algorithm, loading copies at most 128 parameters and
// leaves those beyond the file's count as they were.
class CDLPJConvMixFxPatchAlgoPrm : public CDLPJMixFxPatchAlgoPrm {
public:
    static constexpr int kMaxPrms = 128;

    CDLPJConvMixFxPatchAlgoPrm(CDLPJPrm* parent, const CMixRecBinding* unit)
        : CDLPJMixFxPatchAlgoPrm(parent), mUnit(unit)
    {
    }
    void Clear() override;
    void Import() override;
    void Export() override;
    // True when the last record loaded named no algorithm this console knows.
    bool NamedNone() const { return mNamedNone; }
    // A library entry (see CDLPJConvMixFxPatchPrm::SetLibraryEntry).
    void SetLibraryEntry(bool on) { mLibraryEntry = on; }

private:
    const CMixRecBinding* mUnit;
    bool mNamedNone = false;
    bool mLibraryEntry = false;
};

// After its children: a unit left without an algorithm, or a "GEQ" whose
// file parameters start with anything but a half's TYPE, is emptied:
// algorithm -1 where the unit's algorithm parameter admits it (a GEQ unit
// keeps its type), the name "NONE" and every parameter 0.
class CDLPJConvMixFxPatchPrm : public CDLPJMixFxPatchPrm {
public:
    CDLPJConvMixFxPatchPrm(CDLPJPrm* parent, const CMixRecBinding* unit);
    void Clear() override;
    void Export() override;
    // The name an emptied unit is noted under (ReplacedValues.h): "FX2";
    // "FX LIBRARY" until set.
    void SetLabel(const char* kind, int unit);
    // An effect library entry, which also holds the GEQ library's entries:
    // the parameters beyond the file's count are 0 (the array's default, as
    // after a change of algorithm), not what was there.  (Units and entries
    // alike take back every algorithm and type the writer writes: id -1 with
    // the 92 parameters of "Dual GEQ V1" is that algorithm, and a "GEQ" may
    // start with either TYPE of its half.)
    void SetLibraryEntry(bool on) { mAlgoConv.SetLibraryEntry(on); }
    // The last record loaded named what this program cannot use (an
    // unknown algorithm, a "GEQ" refused): the unit was emptied and noted.
    bool WasReplaced() const { return mReplaced; }

private:
    const CMixRecBinding* mUnit;
    bool mReplaced = false;
    char mLabel[16] = "FX LIBRARY";
    CDLPJConvMixFxPatchNamePrm mNameConv;
    CDLPJConvMixFxPatchAlgoPrm mAlgoConv;
};

// prm 3 and 8, limited by the effect unit's ranges for both kinds.
class CDLPJConvMixFxComPrm : public CDLPJMixFxComPrm {
public:
    CDLPJConvMixFxComPrm(CDLPJPrm* parent, const CMixRecBinding* unit) : CDLPJMixFxComPrm(parent), mUnit(unit) {}
    void Import() override;
    void Export() override;

private:
    const CMixRecBinding* mUnit;
};

// prm 4-7 of one rack channel (their element), limited by the unit's own
// ranges; the insert point is stored only when the unit admits it.
class CDLPJConvMixFxRackChComPrm : public CDLPJMixFxRackChComPrm {
public:
    CDLPJConvMixFxRackChComPrm(CDLPJPrm* parent, const CMixRecBinding* unit)
        : CDLPJMixFxRackChComPrm(parent), mUnit(unit)
    {
    }
    void Import() override;
    void Export() override;
    void SetChannel(int channel) { mChannel = channel; }

private:
    const CMixRecBinding* mUnit;
    int mChannel = 0;
};
using CDLPJConvMixGeqRackChComPrm = CDLPJConvMixFxRackChComPrm;

class CDLPJConvMixFxRackChPrm : public CDLPJMixFxRackChPrm {
public:
    CDLPJConvMixFxRackChPrm(CDLPJPrm* parent, const CMixRecBinding* unit);
    void SetChannel(int channel) { mComConv.SetChannel(channel); }

private:
    CDLPJConvMixFxRackChComPrm mComConv;
};
using CDLPJConvMixGeqRackChPrm = CDLPJConvMixFxRackChPrm;

// A rack of a fixed number of channels (two for an effect unit, one for a
// GEQ unit) through one channel object.
class CDLPJConvMixUnitRackPrm : public CDLPJMixFxRackPrm {
public:
    CDLPJConvMixUnitRackPrm(CDLPJPrm* parent, const CMixRecBinding* unit, int channels);
    CDLPJPrm* GetElement(int index) override;
    int GetElementCount() override { return mChannels; }

private:
    int mChannels;
    CDLPJConvMixFxRackChPrm mChannel;
};

// What effect and GEQ units share: the patch, the common record and a rack,
// bound to one unit record that the owner re-binds.
class CDLPJConvMixUnitPrm : public CDLPJMixFxPrm {
public:
    void Rebind(uint8_t* unit) { mUnit.Bind(unit); }
    void SetLabel(const char* kind, int unit) { mPatchConv.SetLabel(kind, unit); }

protected:
    CDLPJConvMixUnitPrm(CDLPJPrm* parent, const CMixRecBinding& unit, int rackChannels);

private:
    CMixRecBinding mUnit;
    CDLPJConvMixFxPatchPrm mPatchConv;
    CDLPJConvMixFxComPrm mComConv;
    CDLPJConvMixUnitRackPrm mRackConv;
};

// One effect unit (a 284-byte record of block 13): a rack of two channels.
class CDLPJConvMixFxPrm : public CDLPJConvMixUnitPrm {
public:
    static constexpr int kRackChannels = 2;
    CDLPJConvMixFxPrm(CDLPJPrm* parent, uint8_t* unit);
};

// One GEQ unit (a 278-byte record of block 14): a rack of one channel;
// optional in every file.
class CDLPJConvMixGeqPrm : public CDLPJConvMixUnitPrm {
public:
    static constexpr int kRackChannels = 1;
    CDLPJConvMixGeqPrm(CDLPJPrm* parent, uint8_t* unit);
    bool IsRequired(uint16_t, int16_t) override { return false; }
};
