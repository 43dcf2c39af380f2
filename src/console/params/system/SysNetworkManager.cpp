/*
 * Keeps the wireless manager in step with its device, stores the known access points, and builds
 * and destroys both network managers. Status changes and listener notices go as packets through
 * CallViaTask to the Do methods. A connected status creates the signal watcher, whose readings set
 * the manager's level. Access point calls look up their storage afresh, so they follow the current
 * project block and use the manager's own bytes when there is none.
 */
#include "console/params/system/SysNetworkManager.h"

#include <cstring>

#include "console/runtime/RtmTask.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/system/SysNetworkDev.h"

CDummyWLanDev* gDummyWLanDev = nullptr;
CUSBHWLanManager* gUSBHWLanManager = nullptr;
CDummyLanDev* gDummyLanDev = nullptr;
CTreviLanManager* gTreviLanManager = nullptr;

bool CTreviLanManager::IsEnabled()
{
    return gNetPrmRW->Get(NetPrmId(kNetPrmEnable, kNetInterfaceLan)) != 0;
}

// ---------------------------------------------------------------------------

bool IsSameApInfo(const _SNetWLanApInfoPrm& a, const _SNetWLanApInfoPrm& b)
{
    // The bounded compare copes with a name that fills all 100 bytes without a terminator; entries
    // that differ just in mData count as the same.
    return a.mKind == b.mKind && std::strncmp(a.mName, b.mName, _SNetWLanApInfoPrm::kNameSize) == 0;
}

int CNetWLanApInfoPrmBuffer::Find(const _SNetWLanApInfoPrm& entry)
{
    for (int i = 0; i < GetCount(); ++i)
        if (IsSameApInfo(*At(i), entry))
            return i;
    return -1;
}

// ---------------------------------------------------------------------------

CSysWLanListener::CSysWLanListener(CSysWLanManager* manager) : mManager(manager)
{
    if (mManager)
        mManager->mListeners.AddTail(this);
}

CSysWLanListener::~CSysWLanListener()
{
    // The manager's destructor sets mManager to null, so a listener that outlives it skips the
    // removal.
    if (mManager)
        mManager->mListeners.Remove(this);
}

CSysWLanSignalStrengthWatcher::CSysWLanSignalStrengthWatcher(CSysWLanManager* manager, int periodMs)
    : mManager(manager)
{
    SetPeriodAndRestart(periodMs);
    Update();
}

int CSysWLanSignalStrengthWatcher::LevelOf(int strength)
{
    // Each bound belongs to the level above it: -95 gives 1, -70 gives 2 and -60 gives 3.
    if (strength < -95)
        return 0;
    if (strength < -70)
        return 1;
    if (strength < -60)
        return 2;
    return 3;
}

void CSysWLanSignalStrengthWatcher::Update()
{
    if (CSysWLanDev* device = mManager->GetDevice())
        mManager->SetSignalLevel(LevelOf(device->GetSignalStrength()));
}

CSysWLanManager::CSysWLanManager(CSysWLanDev* device) : mDevice(device) {}

CSysWLanManager::~CSysWLanManager()
{
    // Listeners that outlive the manager must not reach back into it.
    for (CSysWLanListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext())
        l->mManager = nullptr;
}

void CSysWLanManager::OnDeviceStatusChanged()
{
    ViaTaskPacket<CSysWLanManager> packet(this, &CSysWLanManager::DoDeviceStatusChanged);
    CallViaTask(nullptr, packet);
}

int CSysWLanManager::DoDeviceStatusChanged(ViaTaskParam*)
{
    const int status = mDevice ? mDevice->GetStatus() : -1;
    if (status == kConnected) {
        // A repeated connected status keeps the running watcher and its level.
        if (!mWatcher) {
            // Cleared before the watcher is made, since its constructor already stores a first
            // reading that a later reset would wipe.
            mSignalLevel = 0;
            mWatcher = std::make_unique<CSysWLanSignalStrengthWatcher>(this, GetSignalPeriod());
        }
    } else {
        mWatcher.reset();
        mSignalLevel = 0;
    }
    return 0;
}

void CSysWLanManager::NotifyListeners()
{
    ViaTaskPacket<CSysWLanManager> packet(this, &CSysWLanManager::DoNotifyListeners);
    CallViaTask(nullptr, packet);
}

int CSysWLanManager::DoNotifyListeners(ViaTaskParam*)
{
    // GetNext takes no node, so the list itself holds the position; a listener that walks this
    // list from its callback would disturb the loop.
    for (CSysWLanListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext())
        l->OnWLanNotify();
    return 0;
}

// ---------------------------------------------------------------------------

bool CUSBHWLanManager::IsEnabled()
{
    return gNetPrmRW->Get(NetPrmId(kNetPrmEnable, kNetInterfaceWLan)) != 0;
}

uint8_t* CUSBHWLanManager::WLanRecordPart()
{
    ProjDataBlock* block = gProjPrm ? gProjPrm->GetCurrentBlock() : nullptr;
    return block ? block->GetNetRecord() + kNetInterfaceWLan * kNetIfPartSize : nullptr;
}

uint8_t* CUSBHWLanManager::ApInfoStorage()
{
    uint8_t* part = WLanRecordPart();
    return part ? part + CNetWLanApInfoPrmBuffer::kRecordOffset : mOwnApInfo;
}

int CUSBHWLanManager::GetSelectedAp()
{
    int32_t value = mOwnSelectedAp;
    // Copied bytewise because the offset in the record promises no alignment for an int32_t;
    // without a record the manager's own value stands.
    if (const uint8_t* part = WLanRecordPart())
        std::memcpy(&value, part + kSelectedApOffset, sizeof value);
    return value;
}

void CUSBHWLanManager::SetSelectedAp(int value)
{
    const int32_t stored = value;
    if (uint8_t* part = WLanRecordPart())
        std::memcpy(part + kSelectedApOffset, &stored, sizeof stored);
    else
        mOwnSelectedAp = stored;
}

void CUSBHWLanManager::SaveApInfo(const _SNetWLanApInfoPrm* entry, int index)
{
    CNetWLanApInfoPrmBuffer stored(ApInfoStorage());
    if (index >= 0) {
        if (entry)
            stored.SetAt(index, *entry);
        else
            stored.Clear(index);
        return;
    }
    if (!entry) {
        stored.ClearAll();
        return;
    }
    // A work list one longer than the stored one, so that the entry can go
    // to the front before the list is cut back to five.
    CDataBuffer<_SNetWLanApInfoPrm> work(CNetWLanApInfoPrmBuffer::kCount + 1);
    std::memcpy(work.GetData(), stored.GetData(), CNetWLanApInfoPrmBuffer::kBytes);
    const int old = stored.Find(*entry);
    // Dropping the old copy first prevents a duplicate. With A B C D E stored, saving C gives C A
    // B D E; saving a new F gives F A B C D E, and copying back five entries loses E.
    if (old >= 0)
        work.RemoveAt(old);
    work.InsertAt(0, *entry);
    std::memcpy(stored.GetData(), work.GetData(), CNetWLanApInfoPrmBuffer::kBytes);
}

_SNetWLanApInfoPrm* CUSBHWLanManager::FindApInfo(const _SNetWLanApInfoPrm* entry)
{
    if (!entry)
        return nullptr;
    CNetWLanApInfoPrmBuffer stored(ApInfoStorage());
    // A miss hands -1 to At, so the null result rests on At refusing that index. A hit points into
    // the storage itself.
    return stored.At(stored.Find(*entry));
}

void CUSBHWLanManager::DeleteApInfo(const _SNetWLanApInfoPrm* entry)
{
    if (!entry)
        return;
    CNetWLanApInfoPrmBuffer stored(ApInfoStorage());
    stored.RemoveAt(stored.Find(*entry));
}

// ---------------------------------------------------------------------------

void CreateNetworkManagers()
{
    // A second call does nothing; the wireless manager's pointer stands for all four objects.
    if (gUSBHWLanManager)
        return;
    gDummyWLanDev = new CDummyWLanDev;
    gUSBHWLanManager = new CUSBHWLanManager(gDummyWLanDev);
    gDummyWLanDev->SetManager(gUSBHWLanManager);
    gDummyLanDev = new CDummyLanDev;
    gTreviLanManager = new CTreviLanManager(gDummyLanDev);
    gDummyLanDev->SetManager(gTreviLanManager);
}

void DestroyNetworkManagers()
{
    // Reverse order of creation, so each manager goes while the device it points to still exists;
    // the nulls let CreateNetworkManagers build again.
    delete gTreviLanManager;
    gTreviLanManager = nullptr;
    delete gDummyLanDev;
    gDummyLanDev = nullptr;
    delete gUSBHWLanManager;
    gUSBHWLanManager = nullptr;
    delete gDummyWLanDev;
    gDummyWLanDev = nullptr;
}
