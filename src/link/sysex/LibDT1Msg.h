// Library entries, the current scene and units, and library edits go to the
// console as a series of data-set frames: the first opens with a 16-byte
// information block, the bytes follow packed 7 into 8, and every frame starts
// where the previous frame's body ended.  Setuppers gather the bytes of one
// entry; generators cut them into frames.
#pragma once

#include <cstdint>
#include <vector>

#include "link/sysex/MidiExFrame.h"

class CLibManager;

// The transfer descriptor of one entry: kind, number and the bytes to send.
class CLibSetupper {
public:
    static constexpr uint16_t kStatusEmpty = 0xFFFF;

    explicit CLibSetupper(int kind = 255, int number = -1) : mKind(kind & 0xFF), mNumber(number) {}
    virtual ~CLibSetupper() = default;
    CLibSetupper(const CLibSetupper&) = delete;
    CLibSetupper& operator=(const CLibSetupper&) = delete;

    // Byte 0 names the bank (by class), byte 1 the kind, bytes 2 and 3 are 0.
    virtual uint8_t GetAddressByte(int i) const;
    // Gathers length and data; false when the entry cannot be sent.
    virtual bool Prepare() { return false; }
    virtual const uint8_t* GetData() const { return mData.empty() ? nullptr : mData.data(); }

    int GetKind() const { return mKind; }
    int GetNumber() const { return mNumber; }
    size_t GetLength() const { return mData.size(); }
    uint16_t GetStatus() const { return mStatus; }
    uint8_t GetProtect() const { return mProtect; }

protected:
    virtual uint8_t GetBank() const { return 0; }

    int mKind;
    int mNumber;
    std::vector<uint8_t> mData;
    uint16_t mStatus = 0;
    uint8_t mProtect = 0;
};

// An entry's stored bytes (bank 0x20).
class CLibSetupperGen : public CLibSetupper {
public:
    CLibSetupperGen(int kind, int number, CLibManager* manager) : CLibSetupper(kind, number), mManager(manager) {}
    bool Prepare() override;

protected:
    uint8_t GetBank() const override { return 0x20; }
    // Kind and number the manager can answer for.
    bool IsValidEntry() const;
    bool ReadEntry();

    CLibManager* mManager;
};

// The entry-information form (bank 0x24): the entry's 8-byte header and its
// information chunk, the first chunk whose identification bytes are FF FF.
class CLibInfoSetupperGen : public CLibSetupperGen {
public:
    using CLibSetupperGen::CLibSetupperGen;
    bool Prepare() override;

protected:
    uint8_t GetBank() const override { return 0x24; }
    virtual int ChunksWanted() const { return 1; }
    virtual bool IsInfoChunk(uint8_t id0, uint8_t id1) const { return id0 == 0xFF && id1 == 0xFF; }
};

// A scene's information: the first two chunks whose first identification
// byte is 0 or FF.
class CLibInfoSceneSetupper : public CLibInfoSetupperGen {
public:
    using CLibInfoSetupperGen::CLibInfoSetupperGen;

protected:
    int ChunksWanted() const override { return 2; }
    bool IsInfoChunk(uint8_t id0, uint8_t) const override { return id0 == 0 || id0 == 0xFF; }
};

// The current settings of effect or graphic-EQ unit `number` (kinds 66, 68).
class CLibCurSetupperGen : public CLibSetupperGen {
public:
    using CLibSetupperGen::CLibSetupperGen;
    bool Prepare() override;

protected:
    virtual int WriterNumber() const { return mNumber; }
};

// The current scene (kind 64).
class CLibCurSceneSetupper : public CLibCurSetupperGen {
public:
    using CLibCurSetupperGen::CLibCurSetupperGen;

protected:
    int WriterNumber() const override { return -1; }
};

// Edit operations: 0 rename, 1 delete, 2 replace with raw data, 3 insert raw
// data, 4 clear, 5 protect, 6 (nothing is sent), 7 store, 8 scene status.
class CLibEditSetupper : public CLibSetupper {
public:
    CLibEditSetupper(int kind = 255, int number = -1, int operation = -1, CLibManager* manager = nullptr)
        : CLibSetupper(kind, number), mOperation(operation), mManager(manager)
    {
    }
    bool Prepare() override;
    int GetOperation() const { return mOperation; }

protected:
    virtual bool PrepareRename() { return false; }
    virtual bool PrepareDelete() { return false; }
    virtual bool PrepareReplace() { return false; }
    virtual bool PrepareInsert() { return false; }
    virtual bool PrepareClear() { return false; }
    virtual bool PrepareProtect() { return false; }
    virtual bool PrepareOperation6() { return false; }
    virtual bool PrepareStore() { return false; }
    virtual bool PrepareSceneStatus() { return false; }

    int mOperation;
    CLibManager* mManager;
};

class CLibEditSetupperGen : public CLibEditSetupper {
public:
    using CLibEditSetupper::CLibEditSetupper;

protected:
    uint8_t GetBank() const override { return 0x23; }
    bool PrepareRename() override;
    bool PrepareDelete() override { return true; }
    bool PrepareReplace() override { return ReadRaw(); }
    bool PrepareInsert() override { return ReadRaw(); }
    bool PrepareClear() override { return true; }
    bool PrepareProtect() override;
    bool PrepareStore() override { return ReadRaw(); }

    bool IsValidEntry() const;
    bool ReadRaw();
};

class CLibEditSceneSetupper : public CLibEditSetupperGen {
public:
    using CLibEditSetupperGen::CLibEditSetupperGen;

protected:
    bool PrepareSceneStatus() override;
};

// Result codes of CLibDT1MsgBase::Step besides the body length.
inline constexpr int kLibDT1End = -1;      // nothing (more) to send
inline constexpr int kLibDT1TooLong = -2;  // refused: the data would overrun the kind's address range

// Frame generator: each Step builds the next frame.
class CLibDT1MsgBase : public CMidiExMsg {
public:
    CLibDT1MsgBase(const CMidiDevInfo& info, CLibSetupper* setupper);
    ~CLibDT1MsgBase() override;

    // The body length of the frame now in the buffer, or kLibDT1End when there
    // is nothing more to send (kLibDT1TooLong when the entry was refused).
    int Step();

    uint32_t GetAddress() const { return mAddress; }

protected:
    virtual bool Prepare() = 0;
    virtual int BuildNext() = 0;

    // Shared preparation: address, data and the address-range check.
    bool PrepareFrom(CLibSetupper& s);
    // Header, command, address, [16-byte block], groups, checksum, F7.
    int BuildFrame(const uint8_t* infoBlock);

    uint32_t mAddress = 0;  // linear address of the next frame
    const uint8_t* mData = nullptr;
    size_t mRemaining = 0;
    uint8_t mGroup[8] = {};
    bool mFirst = true;
    bool mPrepared = false;
    uint8_t mLimit;
    uint16_t mStatus = 0;
    int mError = kLibDT1End;
    CLibSetupper* mSetupper;
};

class CLibDT1MsgGen : public CLibDT1MsgBase {
public:
    using CLibDT1MsgBase::CLibDT1MsgBase;

protected:
    bool Prepare() override;
    int BuildNext() override;
};

// One library entry (or the current scene or unit) of a device information.
class CLibDT1Msg : public CLibDT1MsgGen {
public:
    CLibDT1Msg(const CMidiDevInfo& info, int kind, int number);
};

class CLibEditDT1Msg : public CLibDT1MsgBase {
public:
    CLibEditDT1Msg(const CMidiDevInfo& info, int kind, int number, int operation);

protected:
    bool Prepare() override;
    int BuildNext() override;

private:
    int mOperation = -1;
};
