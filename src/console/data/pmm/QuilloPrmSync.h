// Taking in the data of each personal mixer: one synchronizer per unit slot
// of a snake port, its 10-second time-out watcher, and the personal-mixer
// list of a port, which shows only the units whose data has arrived.
#pragma once

#include <cstdint>
#include <memory>

#include "console/runtime/DataBitMap.h"
#include "console/runtime/Periodical.h"
#include "console/data/pmm/VeskSplitDevInfo.h"

class CQuilloPrmSynchronizerBase {
public:
    enum : uint8_t { kWaiting = 1, kIdle = 2 };

    explicit CQuilloPrmSynchronizerBase(int unit) : mUnit(static_cast<int16_t>(unit)) {}
    virtual ~CQuilloPrmSynchronizerBase() = default;
    CQuilloPrmSynchronizerBase(const CQuilloPrmSynchronizerBase&) = delete;
    CQuilloPrmSynchronizerBase& operator=(const CQuilloPrmSynchronizerBase&) = delete;

    virtual void ApplyUnitImage(int, const uint8_t*) {}
    virtual void ApplyUnitSection(int, const uint8_t*) {}
    virtual void ApplyMemorySection(int, const uint8_t*) {}
    virtual void OnSyncDone() {}
    virtual void StartTimeout() {}
    virtual void AfterUnitImage(const uint8_t*) {}
    virtual void AfterUnitSection(const uint8_t*) {}
    virtual void AfterMemorySection(const uint8_t*) {}

    int GetUnit() const { return mUnit; }
    int GetState() const { return mState; }

protected:
    int16_t mUnit;
    uint8_t mState = kIdle;
};

// How long the synchronisation and the memory transfers wait for a unit.
inline constexpr int kQuilloAnswerTimeoutMs = 10000;

// A one-shot timer of the HMI periodic service, created stopped.
class CQuilloPrmSyncTimer : public CHMIPeriodical {
public:
    explicit CQuilloPrmSyncTimer(int periodMs);
    // Stops itself, counts the expiry, then OnTimer with the number of
    // earlier expiries (the first call gets 0); OnTimer may delete the timer.
    void OnPeriodical() override;
    virtual void OnTimer(int count) = 0;
    void StartTimer() { SetPeriodAndRestart(GetPeriod()); }
    // Stopped, with no expiry counted.
    void StopTimer()
    {
        Stop();
        mExpiries = 0;
    }

private:
    int mExpiries = 0;
};

class CQuilloPrmSynchronizer : public CQuilloPrmSynchronizerBase {
public:
    class CTimeoutWatcher : public CQuilloPrmSyncTimer {
    public:
        explicit CTimeoutWatcher(CQuilloPrmSynchronizer* owner)
            : CQuilloPrmSyncTimer(kQuilloAnswerTimeoutMs), mOwner(owner)
        {
        }
        void OnTimer(int count) override { mOwner->OnTimeout(count); }

    private:
        CQuilloPrmSynchronizer* mOwner;
    };

    CQuilloPrmSynchronizer(CVeskSplitDevInfoManager* manager, int unit);
    ~CQuilloPrmSynchronizer() override;

    // selector -1: QuilloCurStore; anything else: QuilloRemoteStore.
    void ApplyUnitImage(int selector, const uint8_t* image) override;
    void ApplyUnitSection(int selector, const uint8_t* data) override;
    void ApplyMemorySection(int selector, const uint8_t* data) override;
    void OnSyncDone() override;
    void StartTimeout() override;
    // count 0 runs the watcher once more; any other count ends it.
    virtual void OnTimeout(int count);

    // A whole image arrived: stored; a waiting unit is synchronised.
    void ReceiveUnitImage(int selector, const uint8_t* image);
    // Sections are taken only while idle; answers whether it was taken.
    bool ReceiveUnitSection(int selector, const uint8_t* data);
    bool ReceiveMemorySection(int selector, const uint8_t* data);
    void Start();
    void Reset() { mState = kIdle; }
    const CTimeoutWatcher* GetWatcher() const { return mWatcher.get(); }

private:
    CVeskSplitDevInfoManager* mManager;
    std::unique_ptr<CTimeoutWatcher> mWatcher;
};

class CQuilloPrmSyncManager {
public:
    explicit CQuilloPrmSyncManager(CVeskSplitDevInfoManager* manager);
    virtual ~CQuilloPrmSyncManager() = default;
    // Null outside 0..127.
    CQuilloPrmSynchronizer* Get(int unit) const;

private:
    std::unique_ptr<CQuilloPrmSynchronizer> mSync[kVeskDevSlots];
};

// The personal mixers of a port whose data has been synchronised.
class CVeskSplitUnitInfoQuillo : public CVeskSplitUnitInfo {
public:
    explicit CVeskSplitUnitInfoQuillo(CVeskSplitDevInfoManager* manager);

    void OnDeviceAdded(const SVeskSplitDevInfo& record, bool sync) override;
    bool Accepts(const SVeskSplitDevInfo& record) override;
    // Rebuilds, keeps the selection on a present unit (selected port only)
    // and, with report, sends the console the port's list.
    void Rebuild(bool report) override;

    CQuilloPrmSyncManager& GetSyncManager() { return mSync; }
    CDataBitMap& GetSynchronised() { return mSynchronised; }

private:
    CQuilloPrmSyncManager mSync;
    CDataBitMap mSynchronised{kVeskDevSlots};
};

// The synchronizer of (port, unit); null for a port or unit out of range or
// before the managers exist.
CQuilloPrmSynchronizer* GetQuilloPrmSynchronizer(int port, int unit);
