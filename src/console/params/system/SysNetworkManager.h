// The managers of the console's two network interfaces: the wireless one
// (interface 0, a USB wireless adaptor, CUSBHWLanManager) and the wired one
// (interface 1, the network module, CTreviLanManager).  Each drives a device
// object (console/params/system/SysNetworkDev.h); their settings and status are the
// network parameters.  The wireless manager also watches the signal strength
// while connected and keeps the list of known access points inside the
// network record.
//
// In this program the network listeners call Enable and Disable, which do
// nothing; no screen uses the other operations.
#pragma once

#include <cstdint>
#include <memory>

#include "console/runtime/DataBuffer.h"
#include "console/runtime/ObjList.h"
#include "console/runtime/Periodical.h"

class CSysLanDev;
class CSysWLanDev;
class CDummyLanDev;
class CDummyWLanDev;
class CSysWLanManager;
struct ViaTaskParam;

class CSysNetworkManager {
public:
    CSysNetworkManager() = default;
    virtual ~CSysNetworkManager() = default;
    CSysNetworkManager(const CSysNetworkManager&) = delete;
    CSysNetworkManager& operator=(const CSysNetworkManager&) = delete;

    virtual bool IsEnabled() { return true; }
    virtual void Enable() {}
    virtual void Disable() {}
    // The device's status changed.
    virtual void OnDeviceStatusChanged() {}
};

class CSysLanManager : public CSysNetworkManager {
public:
    explicit CSysLanManager(CSysLanDev* device) : mDevice(device) {}
    CSysLanDev* GetDevice() const { return mDevice; }

private:
    CSysLanDev* mDevice;
};

// The wired interface (1).
class CTreviLanManager : public CSysLanManager {
public:
    using CSysLanManager::CSysLanManager;
    // Network type 0 of interface 1.
    bool IsEnabled() override;
};

// ---------------------------------------------------------------------------
// Known access points.

// One known access point, 109 bytes: the network name (zero-terminated) and
// the byte at offset 100 tell entries apart; the other bytes travel with
// the entry.
struct _SNetWLanApInfoPrm {
    static constexpr int kNameSize = 100;

    char mName[kNameSize];
    uint8_t mKind;
    uint8_t mData[8];
};
static_assert(sizeof(_SNetWLanApInfoPrm) == 109);

// Same name (compared as text within the name field) and same byte 100.
bool IsSameApInfo(const _SNetWLanApInfoPrm& a, const _SNetWLanApInfoPrm& b);

// The five known access points, most recently used first, over 545 bytes
// of storage (byte 29 of the wireless interface's part of the network record).
class CNetWLanApInfoPrmBuffer : public CDataBuffer<_SNetWLanApInfoPrm> {
public:
    static constexpr int kCount = 5;
    static constexpr int kRecordOffset = 29;
    static constexpr int kBytes = kCount * static_cast<int>(sizeof(_SNetWLanApInfoPrm));

    explicit CNetWLanApInfoPrmBuffer(uint8_t* storage)
        : CDataBuffer(reinterpret_cast<_SNetWLanApInfoPrm*>(storage), kCount)
    {
    }
    // The index of the entry that matches entry, -1 for none.
    int Find(const _SNetWLanApInfoPrm& entry);
};
static_assert(CNetWLanApInfoPrmBuffer::kBytes == 545);

// ---------------------------------------------------------------------------
// The wireless manager.

// Hears of the wireless manager's news (a scan finished); joins the
// manager's list at construction and leaves it in its destructor.
class CSysWLanListener : public CObjLinker<CSysWLanListener> {
public:
    explicit CSysWLanListener(CSysWLanManager* manager);
    virtual ~CSysWLanListener();
    CSysWLanListener(const CSysWLanListener&) = delete;
    CSysWLanListener& operator=(const CSysWLanListener&) = delete;

    virtual void OnWLanNotify() {}

private:
    friend class CSysWLanManager;
    CSysWLanManager* mManager;
};

// While connected: reads the device's signal strength at construction and
// every period and sets the manager's signal level from it.
class CSysWLanSignalStrengthWatcher : public CHMIPeriodical {
public:
    CSysWLanSignalStrengthWatcher(CSysWLanManager* manager, int periodMs);
    void OnPeriodical() override { Update(); }

    // 0 below -95, 1 below -70, 2 below -60, else 3.
    static int LevelOf(int strength);

private:
    void Update();

    CSysWLanManager* mManager;
};

class CSysWLanManager : public CSysNetworkManager {
public:
    static constexpr int kConnected = 2;

    explicit CSysWLanManager(CSysWLanDev* device);
    ~CSysWLanManager() override;

    // Connected (status 2): the signal watcher starts (level 0 until it
    // reads); any other status: the watcher goes and the level is 0.
    void OnDeviceStatusChanged() override;
    // The signal watcher's period in milliseconds.
    virtual int GetSignalPeriod() { return 500; }
    // Calls every listener, in list order.
    virtual void NotifyListeners();
    // The access point chosen for the next connection.
    virtual int GetSelectedAp() { return 0; }
    virtual void SetSelectedAp(int value) { (void)value; }
    // Known access points (see CUSBHWLanManager).
    virtual void SaveApInfo(const _SNetWLanApInfoPrm* entry, int index) { (void)entry, (void)index; }
    virtual _SNetWLanApInfoPrm* FindApInfo(const _SNetWLanApInfoPrm* entry) { (void)entry; return nullptr; }
    virtual void DeleteApInfo(const _SNetWLanApInfoPrm* entry) { (void)entry; }

    CSysWLanDev* GetDevice() const { return mDevice; }
    // 0..3.
    int GetSignalLevel() const { return mSignalLevel; }
    void SetSignalLevel(int level) { mSignalLevel = level; }
    bool HasSignalWatcher() const { return mWatcher != nullptr; }
    int GetListenerCount() const { return mListeners.GetCount(); }

private:
    friend class CSysWLanListener;

    int DoDeviceStatusChanged(ViaTaskParam* param);
    int DoNotifyListeners(ViaTaskParam* param);

    CSysWLanDev* mDevice;
    std::unique_ptr<CSysWLanSignalStrengthWatcher> mWatcher;
    int mSignalLevel = 0;
    CObjAnchor<CSysWLanListener> mListeners{true};
};

// The wireless interface (0).  The selected access point is the 32-bit value
// at byte 4 and the known access points the list at byte 29 of the wireless
// interface's part of the current project block's network record; without
// a project block both are kept by the manager itself.
class CUSBHWLanManager : public CSysWLanManager {
public:
    static constexpr int kSelectedApOffset = 4;

    using CSysWLanManager::CSysWLanManager;

    // Network type 0 of interface 0.
    bool IsEnabled() override;
    int GetSelectedAp() override;
    void SetSelectedAp(int value) override;
    // index 0..4: entry (zeros for null) replaces stored entry index; above 4:
    // nothing.  index below 0: entry becomes the first and an older copy of
    // it goes (without an older copy the last entry drops out); with a null
    // entry, every entry is cleared.
    void SaveApInfo(const _SNetWLanApInfoPrm* entry, int index) override;
    // The stored entry that matches entry, or null.
    _SNetWLanApInfoPrm* FindApInfo(const _SNetWLanApInfoPrm* entry) override;
    // Removes the matching entry: later ones move up, the last is zeros.
    void DeleteApInfo(const _SNetWLanApInfoPrm* entry) override;

private:
    // The wireless interface's part of the current network record, or null.
    static uint8_t* WLanRecordPart();
    uint8_t* ApInfoStorage();

    uint8_t mOwnApInfo[CNetWLanApInfoPrmBuffer::kBytes] = {};
    int32_t mOwnSelectedAp = 0;
};

// The globals, made by CreateNetworkManagers in this order: the simulated
// wireless device, its manager, the simulated wired device, its manager;
// null outside CreateNetworkManagers .. DestroyNetworkManagers.
extern CDummyWLanDev* gDummyWLanDev;
extern CUSBHWLanManager* gUSBHWLanManager;
extern CDummyLanDev* gDummyLanDev;
extern CTreviLanManager* gTreviLanManager;
// Start-up: after the network store and the model information.
void CreateNetworkManagers();
void DestroyNetworkManagers();
