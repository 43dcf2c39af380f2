// The network devices the interface managers drive.  Both devices of this
// program are simulations: the wired one has no status; the wireless one
// reports numbered access points after a simulated scan, completes a
// connection after a delay, reports a changing signal strength and made-up
// addresses, and keeps its status in network type 11 of interface 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "console/runtime/Periodical.h"
#include "console/params/system/MacAdrs.h"
#include "console/params/system/SysNetworkManager.h"

template <class Manager>
class CSysNetworkDev {
public:
    CSysNetworkDev() = default;
    virtual ~CSysNetworkDev() = default;
    CSysNetworkDev(const CSysNetworkDev&) = delete;
    CSysNetworkDev& operator=(const CSysNetworkDev&) = delete;

    // -1: no device.
    virtual int GetStatus() { return -1; }
    // Tells the manager that the status changed.
    virtual void NotifyManager()
    {
        if (mManager)
            mManager->OnDeviceStatusChanged();
    }

    void SetManager(Manager* manager) { mManager = manager; }
    Manager* GetManager() const { return mManager; }

protected:
    Manager* mManager = nullptr;
};

class CSysLanDev : public CSysNetworkDev<CSysLanManager> {};
class CDummyLanDev : public CSysLanDev {};

class CSysWLanDev : public CSysNetworkDev<CSysWLanManager> {
public:
    static constexpr int kConnected = CSysWLanManager::kConnected;
    static constexpr int kNameSize = 33;
    using ClockFn = uint32_t (*)();

    CSysWLanDev();

    // The connected network's name while the status is 2, else null.
    virtual const char* GetConnectedAp();
    virtual int GetSignalStrength() = 0;
    virtual void StartScan() = 0;
    virtual bool IsBusy() { return false; }
    // Access points found by the last scan.
    virtual int GetFoundCount() { return mFoundCount; }
    // -1: none (or ad-hoc).
    virtual int GetConnectedIndex() { return mConnectedIndex; }
    // Minus (clock modulo 100).
    virtual int GetApStrength(int i);
    // Empty outside the found access points.
    virtual std::string GetApName(int i) = 0;
    // -1: unknown.
    virtual int GetApSecurity(int i) = 0;
    // Chooses access point i for the next connection (i below the found count).
    virtual void SelectAp(int i);
    // Security 0, 2, 3, 4 or 5.
    virtual bool IsSecuritySupported(int i);
    // Security 0.
    virtual bool IsOpenNetwork(int i);
    virtual void Connect() = 0;
    virtual const char* GetOwnName() { return mOwnName; }
    // Five characters and a terminating zero into buffer (six bytes).
    virtual bool GetAdHocKey(char* buffer) = 0;
    // The model name.
    virtual const char* GetDeviceName();
    // Network type 10.
    virtual int GetDeviceNumber();
    virtual void UpdateOwnName() { MakeOwnName(mOwnName, kNameSize); }
    // The console's network name into destination (size bytes).
    virtual void MakeOwnName(char* destination, int size) = 0;
    virtual bool GetMacAddress(CMacAdrs* address) = 0;
    virtual bool GetIpAddress(uint8_t address[4]) = 0;
    virtual bool GetSubnetMask(uint8_t mask[4]) = 0;

    int GetSelectedIndex() const { return mSelectedIndex; }
    // The millisecond clock the simulation reads (the monotonic clock unless
    // a test sets another).
    void SetClock(ClockFn clock) { mClock = clock; }

protected:
    uint32_t Now() const { return mClock(); }

    int mFoundCount = 0;
    int mConnectedIndex = -1;
    int mSelectedIndex = -1;
    char mApName[kNameSize] = {};
    char mOwnName[kNameSize] = {};

private:
    ClockFn mClock;
};

class CDummyWLanDev : public CSysWLanDev {
public:
    enum class WaitMode { kScan, kConnect };

    // Counts periods of 100 ms on the console software's periodic service and
    // tells its device when the target is reached.
    class CDummyWait : public CHMIPeriodical {
    public:
        CDummyWait(CDummyWLanDev* device, int periods, WaitMode mode)
            : mDevice(device), mTarget(periods), mMode(mode)
        {
        }
        void OnPeriodical() override;

    private:
        CDummyWLanDev* mDevice;
        int mTarget;
        WaitMode mMode;
        int mCount = 0;
    };

    static constexpr int kScanPeriods = 5;
    static constexpr int kConnectPeriods = 10;

    CDummyWLanDev();
    ~CDummyWLanDev() override;

    // Network type 11 of interface 0.
    int GetStatus() override;
    // Connected: 16 more than last time, wrapping from -30 and above to
    // -128 (which is also the start); else the last value.
    int GetSignalStrength() override;
    // Nothing while a wait runs.
    void StartScan() override;
    bool IsBusy() override { return mWait != nullptr; }
    std::string GetApName(int i) override;
    // i modulo 7, -1 for 6.
    int GetApSecurity(int i) override;
    // Status 1, then after 10 periods the connection (a running scan is
    // abandoned).
    void Connect() override;
    // Network type 9 of interface 0, or five clock digits (least
    // significant first) when its first character is 0.
    bool GetAdHocKey(char* buffer) override;
    // The model name, with "-" and the device number when that is above 0.
    void MakeOwnName(char* destination, int size) override;
    // false while the status is -1; else an address made from the clock on
    // first use and kept.
    bool GetMacAddress(CMacAdrs* address) override;
    // Status 2 only: 192.168.0.1 in ad-hoc mode, else 192.168.0.x.
    bool GetIpAddress(uint8_t address[4]) override;
    // Status 2 only: 255.255.255.0.
    bool GetSubnetMask(uint8_t mask[4]) override;

    // A wait finished: it is deleted, then the scan or connection completes.
    void OnWaitDone(WaitMode mode);

private:
    void StartWait(int periods, WaitMode mode);
    void SetStatus(int status);

    std::unique_ptr<CDummyWait> mWait;
    int mSignalStrength = -128;
    uint8_t mMac[CMacAdrs::kLength] = {};
};
