// The devices on the console's two snake ports: per port a list of up to 128
// device records with the user's arrangement, kept in the "DEVI" block, and
// the ordered list of the personal mixers derived from it.
#pragma once

#include <cstdint>
#include <memory>

#include "console/runtime/DataBuffer.h"

// One device as the lists hold it (in unit-list messages the id, unit and
// order travel big-endian).
struct SVeskSplitDevInfo {
    int32_t mId = 0;      // 24 bits used
    int16_t mUnit = -1;   // -1: empty record
    int16_t mOrder = -1;  // place in the port's arrangement, -1: none
    uint8_t mKind = 255;  // 5: personal mixer; 255: empty
    uint8_t mReserved[3] = {};
};
static_assert(sizeof(SVeskSplitDevInfo) == 12, "a device record is 12 bytes");

// One device as the "DEVI" block keeps it.
struct SVeskSplitDevInfoMemory {
    uint8_t mId[3];  // most significant first
    uint8_t mKind;
    int16_t mOrder;
};
static_assert(sizeof(SVeskSplitDevInfoMemory) == 6, "a stored device record is 6 bytes");

inline constexpr int kVeskUnitKindQuillo = 5;
inline constexpr int kVeskDevSlots = 128;

// The address of one device: port and unit, each a byte.
class CVeskSplitDevID {
public:
    CVeskSplitDevID() = default;
    CVeskSplitDevID(int port, int unit) : mPort(static_cast<uint8_t>(port)), mUnit(static_cast<uint8_t>(unit)) {}
    virtual ~CVeskSplitDevID() = default;
    CVeskSplitDevID(const CVeskSplitDevID&) = default;
    CVeskSplitDevID& operator=(const CVeskSplitDevID&) = default;

    // Both bytes, read as signed, are not negative.
    bool IsValid() const { return static_cast<int8_t>(mPort) >= 0 && static_cast<int8_t>(mUnit) >= 0; }
    // port << 8 | unit, or -1 when not valid.
    int GetCode() const { return IsValid() ? mPort << 8 | mUnit : -1; }
    bool operator==(const CVeskSplitDevID& o) const { return mPort == o.mPort && mUnit == o.mUnit; }

    uint8_t mPort = 255;
    uint8_t mUnit = 255;
};

class CDataBufVeskSplitDevInfo : public CDataBuffer<SVeskSplitDevInfo> {
public:
    explicit CDataBufVeskSplitDevInfo(int count) : CDataBuffer(count) { ClearAll(); }
    SVeskSplitDevInfo EmptyValue() const override { return SVeskSplitDevInfo{}; }
};

class CDataBufVeskSplitDevInfoMemory : public CDataBuffer<SVeskSplitDevInfoMemory> {
public:
    explicit CDataBufVeskSplitDevInfoMemory(int count) : CDataBuffer(count) { ClearAll(); }
    SVeskSplitDevInfoMemory EmptyValue() const override { return {{255, 255, 255}, 255, -1}; }
};

class CDataBufVeskDevID : public CDataBuffer<int16_t> {
public:
    explicit CDataBufVeskDevID(int count) : CDataBuffer(count) { ClearAll(); }
    int16_t EmptyValue() const override { return -1; }
};

// The "DEVI" block: both ports' stored device records (1552 bytes).
class CVeskSplitDevInfoMemory {
public:
    static constexpr int kSize = 1552;
    static constexpr int kPortArea[2] = {8, 778};
    static constexpr int kWriteInProgress[2] = {776, 1546};

    CVeskSplitDevInfoMemory() { Reset(); }
    // Resets both areas when a tag is missing or port 0's write-in-progress
    // byte is set; answers whether the block was valid.
    bool Check();
    void Reset();
    SVeskSplitDevInfoMemory* GetArea(int port);
    uint8_t* GetBytes() { return mBytes; }

private:
    uint8_t mBytes[kSize];
};
CVeskSplitDevInfoMemory& GetVeskSplitDevInfoMemory();
// Start-up check of the "DEVI" block.
bool CheckVeskSplitDevRecord();

class CVeskSplitDevInfoBuf {
public:
    CDataBufVeskSplitDevInfoMemory mMemory{kVeskDevSlots};
    CDataBufVeskDevID mUnits{kVeskDevSlots};
};

// One port's device records and arrangement.
class CVeskSplitDevInfo {
public:
    explicit CVeskSplitDevInfo(int port);

    // Index 0..127; false (or an empty record) outside.
    SVeskSplitDevInfo GetRecord(int index) const;
    bool SetRecord(int index, const SVeskSplitDevInfo& record);
    bool RemoveAt(int index);
    bool InsertAt(int index, const SVeskSplitDevInfo& record);
    // The first index without a unit; -1 when record 127 has one.
    int FindFreeSlot() const;
    void Load(bool force);
    void Save();
    bool RemoveKind(int kind);
    // True when the record is new or its earlier record had no unit.
    bool AddOrUpdate(const SVeskSplitDevInfo& record);

    // Devices with a unit (-1 until loaded).
    int GetCount() const { return mCount; }
    void SetCount(int count) { mCount = count; }
    // The record index at place k of the arrangement (255: none).
    int GetOrderAt(int k) const { return k >= 0 && k < kVeskDevSlots ? mOrder[k] : 255; }

private:
    int mPort;
    CVeskSplitDevInfoBuf mBuf;
    int mCount = -1;
    uint8_t mOrder[kVeskDevSlots];
};

class CVeskSplitDevInfoManager;

// The devices of one kind on a port, in arrangement order.
class CVeskSplitUnitInfo {
public:
    CVeskSplitUnitInfo(CVeskSplitDevInfoManager* manager, int kind);
    virtual ~CVeskSplitUnitInfo() = default;
    CVeskSplitUnitInfo(const CVeskSplitUnitInfo&) = delete;
    CVeskSplitUnitInfo& operator=(const CVeskSplitUnitInfo&) = delete;

    virtual void OnDeviceAdded(const SVeskSplitDevInfo&, bool /*sync*/) {}
    virtual void OnDeviceRemoved() { Rebuild(true); }
    virtual void Rebuild(bool report);
    virtual bool Accepts(const SVeskSplitDevInfo& record) { return record.mKind == mKind; }

    // -1 past the count or for an empty entry.
    int GetUnitAt(int index) const;
    int IndexOfUnit(int unit) const;
    int GetPrevUnit(int unit) const;
    int GetNextUnit(int unit) const;
    // The listed record of a unit, null when absent.
    const SVeskSplitDevInfo* FindRecord(int unit) const;
    int GetCount() const { return mCount; }
    const SVeskSplitDevInfo* GetRecords() const { return mList.GetData(); }
    int GetKind() const { return mKind; }
    // Moves the unit at index `from` to index `to` (negative: 0; past the end:
    // the last) and sends the new arrangement.
    bool MoveUnit(int from, int to);

protected:
    CVeskSplitDevInfoManager* mManager;

private:
    CDataBufVeskSplitDevInfo mList{kVeskDevSlots};
    int mKind;
    int mCount = 0;
};

class CVeskSplitUnitInfoQuillo;

class CVeskSplitDevInfoManager {
public:
    explicit CVeskSplitDevInfoManager(int port);
    ~CVeskSplitDevInfoManager();
    CVeskSplitDevInfoManager(const CVeskSplitDevInfoManager&) = delete;
    CVeskSplitDevInfoManager& operator=(const CVeskSplitDevInfoManager&) = delete;

    // A unit list from the console (records in host order): kind 5 replaces
    // the port's personal mixers; other kinds are ignored.  Records whose
    // unit lies outside 0..127 are skipped.
    void OnUnitList(int kind, const SVeskSplitDevInfo* records, int count);
    // One device announced; with sync its synchronizer waits for its image.
    void OnDeviceRecord(const SVeskSplitDevInfo& record, bool sync);
    // The listed records of a kind and their count; -1 for a kind without a list.
    int GetUnitList(int kind, const SVeskSplitDevInfo** records) const;

    int GetPort() const { return mPort; }
    CVeskSplitDevInfo& GetDevInfo() { return mDevInfo; }
    CVeskSplitUnitInfoQuillo& GetQuilloUnits() { return *mQuillo; }
    // The snake unit record of the port; nothing here sets it.
    void* GetUnitRecord() const { return mUnitRecord; }

private:
    int mPort;
    CVeskSplitDevInfo mDevInfo;
    std::unique_ptr<CVeskSplitUnitInfoQuillo> mQuillo;
    void* mUnitRecord = nullptr;
};

// Port 0, or port 1 for any non-zero argument; null before CreateVeskSplitDevices.
CVeskSplitDevInfoManager* GetVeskSplitDevInfoManager(int port);

// While offline port 0 lists unit 1, "Virtual", so that the personal-mixer
// screens have a unit to edit.  Once the console's units may have taken its
// place (the link synchronising or online), going offline puts it back with
// a new unit's settings; a link that stops before (a connect that failed or
// was cancelled) leaves the unit and the project's settings of it as they
// were.
class CVeskVirtualSplitUnitManager {
public:
    // Whenever the link's state changes.
    void OnOnlineStateChanged();
    // The unit anew, while offline (at start-up and for a new project).
    void Start();

private:
    void Install();

    bool mReplaced = false;  // the console's units may stand in its place
};

// One per port; no behaviour of its own.
class CVeskPeerDevPrmManager {
public:
    explicit CVeskPeerDevPrmManager(int port) : mPort(static_cast<uint8_t>(port)) {}
    uint8_t mPort;
    uint8_t mState = 255;
};

// Start-up: both ports' managers with their unit lists and synchronizers,
// the virtual unit manager and the peer managers; destroyed in reverse.
void CreateVeskSplitDevices();
void DestroyVeskSplitDevices();
CVeskVirtualSplitUnitManager* GetVeskVirtualSplitUnitManager();

// The personal-mixer list and its synchronizers complete the manager.
#include "console/data/pmm/QuilloPrmSync.h"  // IWYU pragma: export
