/*
 * Brings a unit's data into the parameter stores and keeps the unit out of its port's list until
 * that data has come. OnDeviceAdded either marks the unit as synchronised at once or calls Start,
 * which puts its synchronizer in kWaiting and arms the watcher. The next whole image returns it to
 * kIdle, sets its bit in the synchronised map and rebuilds the list, whose Accepts tests that bit.
 * Sections are refused during the wait, so a whole image has to come first.
 */
#include "console/data/pmm/QuilloPrmSync.h"

#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"

CQuilloPrmSyncTimer::CQuilloPrmSyncTimer(int periodMs)
{
    SetPeriod(periodMs);
    Stop();
}

void CQuilloPrmSyncTimer::OnPeriodical()
{
    // Stopping first lets OnTimer arm the timer again; a Stop after the call would cancel that
    // restart.
    Stop();
    // Counted before the call: OnTimer may delete this timer.
    const int earlier = mExpiries++;
    OnTimer(earlier);
}

CQuilloPrmSynchronizer::CQuilloPrmSynchronizer(CVeskSplitDevInfoManager* manager, int unit)
    : CQuilloPrmSynchronizerBase(unit), mManager(manager)
{
}

CQuilloPrmSynchronizer::~CQuilloPrmSynchronizer() = default;

void CQuilloPrmSynchronizer::ApplyUnitImage(int selector, const uint8_t* image)
{
    // With no store for the selector the data is dropped silently.
    if (CEveryQuilloPrmRW* store = GetQuilloStore(selector))
        store->SetUnitImage(mManager->GetPort(), mUnit, image);
}

void CQuilloPrmSynchronizer::ApplyUnitSection(int selector, const uint8_t* data)
{
    if (CEveryQuilloPrmRW* store = GetQuilloStore(selector))
        store->SetUnitSection(mManager->GetPort(), mUnit, data);
}

void CQuilloPrmSynchronizer::ApplyMemorySection(int selector, const uint8_t* data)
{
    if (CEveryQuilloPrmRW* store = GetQuilloStore(selector))
        store->SetMemorySection(mManager->GetPort(), mUnit, data);
}

void CQuilloPrmSynchronizer::ReceiveUnitImage(int selector, const uint8_t* image)
{
    if (mState != kWaiting && mState != kIdle)
        return;
    ApplyUnitImage(selector, image);
    AfterUnitImage(image);
    if (mState == kWaiting) {
        // OnSyncDone reads mState to recognise a finished synchronisation, so the state changes
        // first. An image that arrives in kIdle is stored without this step and leaves the list
        // alone.
        mState = kIdle;
        OnSyncDone();
    }
}

bool CQuilloPrmSynchronizer::ReceiveUnitSection(int selector, const uint8_t* data)
{
    if (mState != kIdle)
        return false;
    ApplyUnitSection(selector, data);
    AfterUnitSection(data);
    // True reports the state check; it is also the answer when the selector has no store.
    return true;
}

bool CQuilloPrmSynchronizer::ReceiveMemorySection(int selector, const uint8_t* data)
{
    if (mState != kIdle)
        return false;
    ApplyMemorySection(selector, data);
    AfterMemorySection(data);
    return true;
}

void CQuilloPrmSynchronizer::Start()
{
    mState = kWaiting;
    StartTimeout();
}

void CQuilloPrmSynchronizer::StartTimeout()
{
    if (mState != kWaiting)
        return;
    if (!mWatcher)
        mWatcher = std::make_unique<CTimeoutWatcher>(this);
    mWatcher->StartTimer();
}

void CQuilloPrmSynchronizer::OnSyncDone()
{
    CVeskSplitUnitInfoQuillo& units = mManager->GetQuilloUnits();
    if (mState == kIdle) {
        // The bit goes in before Rebuild, because Accepts refuses a unit without it.
        units.GetSynchronised().Set(mUnit);
        units.Rebuild(true);
        mWatcher.reset();
    } else {
        units.Rebuild(true);
    }
}

void CQuilloPrmSynchronizer::OnTimeout(int count)
{
    // The first expiry passes 0 and grants another 10 seconds; the second passes 1 and drops the
    // watcher, about 20 seconds after the start. The reset destroys the timer whose OnTimer is
    // still running, so nothing may use it afterwards. mState stays kWaiting, so a late image
    // still completes the synchronisation.
    if (count == 0 && mWatcher)
        mWatcher->StartTimer();
    else
        mWatcher.reset();
}

CQuilloPrmSyncManager::CQuilloPrmSyncManager(CVeskSplitDevInfoManager* manager)
{
    for (int unit = 0; unit < kVeskDevSlots; ++unit)
        mSync[unit] = std::make_unique<CQuilloPrmSynchronizer>(manager, unit);
}

CQuilloPrmSynchronizer* CQuilloPrmSyncManager::Get(int unit) const
{
    return unit >= 0 && unit < kVeskDevSlots ? mSync[unit].get() : nullptr;
}

CVeskSplitUnitInfoQuillo::CVeskSplitUnitInfoQuillo(CVeskSplitDevInfoManager* manager)
    : CVeskSplitUnitInfo(manager, kVeskUnitKindQuillo), mSync(manager)
{
}

void CVeskSplitUnitInfoQuillo::OnDeviceAdded(const SVeskSplitDevInfo& record, bool sync)
{
    CQuilloPrmSynchronizer* s = mSync.Get(record.mUnit);
    if (!s)
        return;
    if (sync)
        s->Start();
    else
        mSynchronised.Set(record.mUnit);
}

bool CVeskSplitUnitInfoQuillo::Accepts(const SVeskSplitDevInfo& record)
{
    return CVeskSplitUnitInfo::Accepts(record) && mSynchronised.Test(record.mUnit);
}

void CVeskSplitUnitInfoQuillo::Rebuild(bool report)
{
    const int port = mManager->GetPort();
    CTargetQuilloServer* target = gTargetQuilloServer;
    const bool selectedPort = target && target->GetPort() == port;
    // Read before the base class rebuilds, since afterwards IndexOfUnit answers for the new list.
    const bool wasListed = selectedPort && IndexOfUnit(target->GetUnit()) >= 0;
    CVeskSplitUnitInfo::Rebuild(report);
    // The selection stays on a present unit; only the selected port's list
    // decides it (another port's units are not the selected unit's peers).
    if (selectedPort && (!wasListed || IndexOfUnit(target->GetUnit()) < 0))
        target->SetUnit(GetUnitAt(0));
    if (report && gQuilloTransmitter)
        gQuilloTransmitter->SendVeskUnitList(port, kVeskUnitKindQuillo);
}

CQuilloPrmSynchronizer* GetQuilloPrmSynchronizer(int port, int unit)
{
    if (port < 0 || port > 1)
        return nullptr;
    CVeskSplitDevInfoManager* manager = GetVeskSplitDevInfoManager(port);
    return manager ? manager->GetQuilloUnits().GetSyncManager().Get(unit) : nullptr;
}
