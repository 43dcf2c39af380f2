// The unit records of the console's two snake ports: which device model is
// connected to each port, its stage-box slots and its input and output
// counts.  A record decides the kind of the 40 console inputs its port
// feeds, and gives the model name the screens show.
//
// The 40 bytes of a record are the unit list the console and project files
// carry: byte 0 the model code (255: no device), 1 the input count, 2 the
// output count, 3..22 the module kind of slots 0..19, 23 the name flag (1:
// the record carries a model name), 24..39 the model name, zero padded.
#pragma once

#include <cstdint>

constexpr int kVeskPortCount = 2;
constexpr int kVeskInfoSize = 40;
constexpr int kVeskSlotCount = 20;
// The stage box of the modular model has ten slots; the others are kept empty.
constexpr int kVeskStageBoxSlots = 10;
constexpr int kVeskNameLength = 16;
constexpr int kVeskInputsPerPort = 40;
constexpr int kVeskOutputsPerPort = 40;
constexpr int kVeskNoDevice = 255;

// Module kinds of a slot: four channels each.
enum VeskSlotKind : int {
    kVeskSlotAnalogOut = 1,
    kVeskSlotAnalogIn = 2,
    kVeskSlotEmpty = 3,
    kVeskSlotDigitalIn = 4,
    kVeskSlotDigitalOut = 5,
};
bool IsVeskInputModule(int kind);
bool IsVeskOutputModule(int kind);

// Indexes of the model table.
enum VeskModel : int {
    kVeskModelGandor = 0,  // modular: counts from the slots
    kVeskModelFenlo = 2,
    kVeskModelMarvik = 3,
    kVeskModelOstra = 4,
    kVeskModelNestro = 6,
    kVeskModelVelmar = 13,
    kVeskModelSplit = 14,
    kVeskModelCount = 15,
    kVeskModelUnknown = 15,  // a carried name the table does not know
};
// The table's name of a model index, null outside it.
const char* GetVeskModelTableName(int index);

class CVeskInfoPrms {
public:
    // No device: Reset (-1).
    CVeskInfoPrms();
    virtual ~CVeskInfoPrms() = default;
    CVeskInfoPrms(const CVeskInfoPrms&) = default;
    CVeskInfoPrms& operator=(const CVeskInfoPrms&) = default;

    int GetModelCode() const { return mBytes[0]; }
    int GetInputCount() const { return mBytes[1]; }
    int GetOutputCount() const { return mBytes[2]; }
    void SetOutputCount(int n) { mBytes[2] = static_cast<uint8_t>(n); }
    // The module kind of slot 0..19 (-1 outside).
    int GetSlot(int slot) const;
    void SetSlot(int slot, int kind);
    bool HasName() const { return mBytes[23] == 1; }

    const uint8_t* GetBytes() const { return mBytes; }
    uint8_t* GetBytes() { return mBytes; }

    // The input and output counts of the record's model (by the table); for
    // the modular model slots 10..19 are emptied first, then every input
    // module counts 4 inputs and every output module 4 outputs, and an empty
    // slot 0 becomes an analog input module.
    void ComputeCounts();
    // The model of the index (-1: no device) with its counts, slots 0..7
    // analog inputs, 8 and 9 analog outputs, the others empty.
    void Reset(int index);

protected:
    friend class CVeskModelInfo;
    uint8_t mBytes[kVeskInfoSize] = {};
};

// A port's record with its pending copy (a unit list from a project that
// waits to be applied).
class CVeskInfo : public CVeskInfoPrms {
public:
    explicit CVeskInfo(int port) : mPort(port) {}

    int GetPort() const { return mPort; }
    bool IsPending() const { return mPending != 0; }
    void ClearPending() { mPending = 0; }

    // Reset with the index (2 for a negative one), then the input kinds.
    void ResetPort(int index);
    // Port 0 or 1 keeps the 40 bytes as its pending copy; false (nothing
    // kept) for any other port.
    static bool SetPending(int port, const uint8_t* bytes);
    // With a pending copy: it becomes the record, the input kinds follow and
    // the snake-status listeners hear of it.
    void ApplyPending();
    // The 40 bytes become the record.
    void SetWords(const uint8_t* bytes);
    // Writes the kind (input-board parameter 0) of the port's 40 console
    // inputs through the current scene store: for a modular unit by the
    // module of each slot (1 analog, 2 digital, 0 none), else 1 for the first
    // inputs of the Fenlo and Marvik models, as many as the record counts,
    // and 0 for every other input.
    void ApplyInputKinds();
    // The unit list takes effect: the pending copy when there is one, else
    // the record as it is, with its input kinds and the snake-status notices.
    void Apply();

private:
    void NotifyStatus();

    int mPort;
    uint8_t mPending = 0;
    uint8_t mPendingBytes[kVeskInfoSize] = {};
};

// The record of snake port 0 or 1; any other number gives port 0.
CVeskInfo& GetVeskInfo(int port);

// Reads and writes the model of a record (or of its own fields without one).
class CVeskModelInfo {
public:
    CVeskModelInfo() = default;
    // record: where code, flag and name live; split: the port whose split
    // state counts (null: never split).
    explicit CVeskModelInfo(CVeskInfoPrms* record, const CVeskInfo* split = nullptr)
        : mRecord(record), mSplit(split)
    {
    }
    virtual ~CVeskModelInfo() = default;
    CVeskModelInfo(const CVeskModelInfo&) = delete;
    CVeskModelInfo& operator=(const CVeskModelInfo&) = delete;

    // By system parameter 1 and the split record's port: 2 for the port that
    // is split, 1 for the port of the half-split modes, else 0.
    int GetSplitState() const;
    // "NO DEVICE", the carried name, "SPLIT", the table's name or "Unknown".
    const char* GetModelName();
    // 14 while split; the code without a name; else the table index of the
    // name (15 when the table does not know it).
    int GetModelIndex() const;
    // The code and name of a model index; any index outside the table gives
    // no device.
    void SetModel(int index);

private:
    uint8_t& Code() { return mRecord ? mRecord->mBytes[0] : mCode; }
    uint8_t Code() const { return mRecord ? mRecord->mBytes[0] : mCode; }
    uint8_t& NameFlag() { return mRecord ? mRecord->mBytes[23] : mNameFlag; }
    uint8_t NameFlag() const { return mRecord ? mRecord->mBytes[23] : mNameFlag; }
    uint8_t* Name() { return mRecord ? mRecord->mBytes + 24 : mName; }
    const uint8_t* Name() const { return mRecord ? mRecord->mBytes + 24 : mName; }

    uint8_t mCode = kVeskNoDevice;
    uint8_t mNameFlag = 0;
    uint8_t mName[kVeskNameLength] = {};
    CVeskInfoPrms* mRecord = nullptr;
    const CVeskInfo* mSplit = nullptr;
    char mBuffer[kVeskNameLength + 1] = {};
};
