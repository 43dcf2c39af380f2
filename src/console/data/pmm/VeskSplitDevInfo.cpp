/*
 * Keeps, for each of the two snake ports, the known devices and their arrangement, and derives the
 * list of personal mixers from them. Announcements come in through OnUnitList or OnDeviceRecord,
 * which change a working copy, save it to the "DEVI" block and hand the record to the mixer list.
 * The block stores no units, so a loaded record has an id and a place but counts as absent until
 * its device is announced. Load must come before a change, and Save before Rebuild, because Save
 * recomputes the arrangement that Rebuild walks.
 */
#include "console/data/pmm/VeskSplitDevInfo.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/params/id/PrmStorage.h"
#include "console/params/system/OnlineState.h"
#include "console/params/target/TargetCh.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/QuilloPrmSync.h"

// --- the "DEVI" block --------------------------------------------------------------

namespace {
constexpr char kDeviTag[4] = {'D', 'E', 'V', 'I'};
// The closing tag fills the last four bytes: 1548 + 4 = 1552, the size of the block.
constexpr int kTrailingTag = 1548;
}  // namespace

void CVeskSplitDevInfoMemory::Reset()
{
    std::memset(mBytes, 0, sizeof mBytes);
    std::memcpy(mBytes, kDeviTag, 4);
    std::memcpy(mBytes + kTrailingTag, kDeviTag, 4);
    // An empty stored record is 255s with order -1, not zeros. Left zeroed, the slots would pass
    // for devices of kind 0 with id 0.
    CDataBufVeskSplitDevInfoMemory empty(1);
    for (int port = 0; port < 2; ++port)
        for (int i = 0; i < kVeskDevSlots; ++i)
            std::memcpy(mBytes + kPortArea[port] + 6 * i, empty.At(0), 6);
}

bool CVeskSplitDevInfoMemory::Check()
{
    // Save sets the byte before its copy and clears it afterwards, so a 1 found here means that
    // the copy did not finish.
    const bool valid = std::memcmp(mBytes, kDeviTag, 4) == 0 && mBytes[kWriteInProgress[0]] == 0 &&
                       std::memcmp(mBytes + kTrailingTag, kDeviTag, 4) == 0;
    if (!valid)
        Reset();
    return valid;
}

SVeskSplitDevInfoMemory* CVeskSplitDevInfoMemory::GetArea(int port)
{
    return reinterpret_cast<SVeskSplitDevInfoMemory*>(mBytes + kPortArea[port ? 1 : 0]);
}

CVeskSplitDevInfoMemory& GetVeskSplitDevInfoMemory()
{
    static CVeskSplitDevInfoMemory block;
    return block;
}

bool CheckVeskSplitDevRecord()
{
    return GetVeskSplitDevInfoMemory().Check();
}

// --- one port's device records ---------------------------------------------------------

namespace {
// The bytes 01 23 45 give 0x012345. An empty record gives 0xFFFFFF, which is not negative, so
// emptiness is told by the kind or the unit, not by the id.
int32_t IdOf(const SVeskSplitDevInfoMemory& m)
{
    return static_cast<int32_t>(m.mId[0]) << 16 | m.mId[1] << 8 | m.mId[2];
}
// Keeps the low 24 bits of the id, so AddOrUpdate finds a device again only if its id fits in
// them. The unit is dropped; callers store it in the parallel buffer.
SVeskSplitDevInfoMemory ToMemory(const SVeskSplitDevInfo& r)
{
    SVeskSplitDevInfoMemory m;
    m.mId[0] = static_cast<uint8_t>(r.mId >> 16);
    m.mId[1] = static_cast<uint8_t>(r.mId >> 8);
    m.mId[2] = static_cast<uint8_t>(r.mId);
    m.mKind = r.mKind;
    m.mOrder = r.mOrder;
    return m;
}
}  // namespace

CVeskSplitDevInfo::CVeskSplitDevInfo(int port) : mPort(port ? 1 : 0)
{
    // 255 marks a place without a record; record indexes end at 127, so the two cannot clash.
    std::memset(mOrder, 255, sizeof mOrder);
}

SVeskSplitDevInfo CVeskSplitDevInfo::GetRecord(int index) const
{
    SVeskSplitDevInfo r;
    auto& buf = const_cast<CVeskSplitDevInfoBuf&>(mBuf);
    const SVeskSplitDevInfoMemory* m = buf.mMemory.At(index);
    if (!m)
        return r;
    r.mId = IdOf(*m);
    r.mKind = m->mKind;
    r.mOrder = m->mOrder;
    r.mUnit = *buf.mUnits.At(index);
    return r;
}

bool CVeskSplitDevInfo::SetRecord(int index, const SVeskSplitDevInfo& record)
{
    // Stored record and unit at one index belong to the same device, so a change must reach both
    // buffers. If the first refuses the index, the second is left alone.
    return mBuf.mMemory.SetAt(index, ToMemory(record)) && mBuf.mUnits.SetAt(index, record.mUnit);
}

bool CVeskSplitDevInfo::RemoveAt(int index)
{
    return mBuf.mMemory.RemoveAt(index) && mBuf.mUnits.RemoveAt(index);
}

bool CVeskSplitDevInfo::InsertAt(int index, const SVeskSplitDevInfo& record)
{
    return mBuf.mMemory.InsertAt(index, ToMemory(record)) && mBuf.mUnits.InsertAt(index, record.mUnit);
}

int CVeskSplitDevInfo::FindFreeSlot() const
{
    // A record that still remembers an id and kind but has no unit counts as free.
    for (int i = 0; i < kVeskDevSlots; ++i)
        if (mBuf.mUnits.GetData()[i] < 0)
            return i;
    return -1;
}

void CVeskSplitDevInfo::Load(bool force)
{
    if (!force && mCount >= 0)
        return;
    // The count goes from -1 (not loaded) to 0, as the block holds no units. The arrangement stays
    // empty until the next Save.
    mCount = 0;
    std::memcpy(mBuf.mMemory.GetData(), GetVeskSplitDevInfoMemory().GetArea(mPort),
                sizeof(SVeskSplitDevInfoMemory) * kVeskDevSlots);
    std::memset(mOrder, 255, sizeof mOrder);
}

void CVeskSplitDevInfo::Save()
{
    CVeskSplitDevInfoMemory& block = GetVeskSplitDevInfoMemory();
    uint8_t& writing = block.GetBytes()[CVeskSplitDevInfoMemory::kWriteInProgress[mPort]];
    writing = 1;
    std::memcpy(block.GetArea(mPort), mBuf.mMemory.GetData(), sizeof(SVeskSplitDevInfoMemory) * kVeskDevSlots);
    writing = 0;
    // Sorts the records that have a unit by order, then closes the gaps. With record 0 at order 2
    // and record 1 at order 0, places starts 1, 255, 0 and mOrder becomes 1, 0, then 255s. The
    // range test keeps the write inside places.
    uint8_t places[kVeskDevSlots];
    std::memset(places, 255, sizeof places);
    for (int i = 0; i < kVeskDevSlots; ++i) {
        const SVeskSplitDevInfo r = GetRecord(i);
        if (r.mUnit >= 0 && r.mOrder >= 0 && r.mOrder < kVeskDevSlots)
            places[r.mOrder] = static_cast<uint8_t>(i);
    }
    std::memset(mOrder, 255, sizeof mOrder);
    int k = 0;
    for (uint8_t p : places)
        if (p != 255)
            mOrder[k++] = p;
}

bool CVeskSplitDevInfo::RemoveKind(int kind)
{
    bool removed = false;
    // Runs from the end, so that removing record i does not shift those still to be examined.
    for (int i = kVeskDevSlots - 1; i >= 0; --i) {
        const SVeskSplitDevInfo r = GetRecord(i);
        if (r.mKind != kind)
            continue;
        // Closes the gap in the arrangement: of the orders 0, 1, 2, removing 1 turns 2 into 1.
        // Records without a unit are renumbered too, since they keep their place for a return.
        for (int j = 0; j < kVeskDevSlots; ++j) {
            SVeskSplitDevInfo o = GetRecord(j);
            if (j != i && o.mOrder > r.mOrder && o.mOrder >= 0) {
                --o.mOrder;
                SetRecord(j, o);
            }
        }
        RemoveAt(i);
        if (r.mUnit >= 0 && mCount > 0)
            --mCount;
        removed = true;
    }
    if (removed)
        Save();
    return removed;
}

// Puts the device at index 0 and ignores the order passed in. The caller must add one to the count
// when this returns true.
bool CVeskSplitDevInfo::AddOrUpdate(const SVeskSplitDevInfo& record)
{
    SVeskSplitDevInfo next = record;
    for (int i = 0; i < kVeskDevSlots; ++i) {
        const SVeskSplitDevInfo old = GetRecord(i);
        // The kind is tested as well, because an empty slot also has an id, 0xFFFFFF.
        if (old.mKind == 255 || old.mId != record.mId)
            continue;
        next.mOrder = old.mOrder;
        RemoveAt(i);
        InsertAt(0, next);
        return old.mUnit < 0;
    }
    // With units at indexes 0 to 2 the free slot is 3, which also becomes the order, behind the
    // devices present.
    const int slot = FindFreeSlot();
    if (slot >= 0) {
        next.mOrder = static_cast<int16_t>(slot);
    } else {
        // All 128 records have a unit, so the last one gives way. Orders above its own move down
        // by one and the newcomer takes 127. The count drops here because the caller adds one
        // again: 128, 127, 128.
        const SVeskSplitDevInfo last = GetRecord(kVeskDevSlots - 1);
        for (int j = 0; j < kVeskDevSlots - 1; ++j) {
            SVeskSplitDevInfo o = GetRecord(j);
            if (o.mOrder > last.mOrder) {
                --o.mOrder;
                SetRecord(j, o);
            }
        }
        RemoveAt(kVeskDevSlots - 1);
        if (mCount > 0)
            --mCount;
        next.mOrder = kVeskDevSlots - 1;
    }
    InsertAt(0, next);
    return true;
}

// --- the devices of one kind ---------------------------------------------------------

CVeskSplitUnitInfo::CVeskSplitUnitInfo(CVeskSplitDevInfoManager* manager, int kind) : mManager(manager), mKind(kind) {}

void CVeskSplitUnitInfo::Rebuild(bool)
{
    CVeskSplitDevInfo& devices = mManager->GetDevInfo();
    mCount = 0;
    for (int k = 0; k < devices.GetCount(); ++k) {
        // A place without a record gives 255, for which GetRecord returns an empty record; the
        // unit test then drops it.
        const SVeskSplitDevInfo r = devices.GetRecord(devices.GetOrderAt(k));
        if (r.mUnit >= 0 && Accepts(r))
            mList.SetAt(mCount++, r);
    }
    for (int i = mCount; i < kVeskDevSlots; ++i)
        mList.Clear(i);
    // Listeners come last, so that one reading the list finds it complete.
    CObjAnchor<CUIVeskStatusListener>& listeners = GetVeskStatusListeners();
    for (CUIVeskStatusListener* l = listeners.GetFirst(); l; l = listeners.GetNext())
        l->OnVeskUnitChanged(mManager->GetPort());
}

int CVeskSplitUnitInfo::GetUnitAt(int index) const
{
    return index >= 0 && index < mCount ? mList.GetData()[index].mUnit : -1;
}

int CVeskSplitUnitInfo::IndexOfUnit(int unit) const
{
    if (unit < 0)
        return -1;
    for (int i = 0; i < mCount; ++i)
        if (mList.GetData()[i].mUnit == unit)
            return i;
    return -1;
}

int CVeskSplitUnitInfo::GetPrevUnit(int unit) const
{
    const int i = IndexOfUnit(unit);
    return i > 0 ? GetUnitAt(i - 1) : -1;
}

int CVeskSplitUnitInfo::GetNextUnit(int unit) const
{
    const int i = IndexOfUnit(unit);
    // For the last unit this asks for index mCount, which GetUnitAt answers with -1.
    return i >= 0 ? GetUnitAt(i + 1) : -1;
}

// The pointer leads into the list itself, so the next Rebuild can change the record behind it.
const SVeskSplitDevInfo* CVeskSplitUnitInfo::FindRecord(int unit) const
{
    const int i = IndexOfUnit(unit);
    return i >= 0 ? mList.GetData() + i : nullptr;
}

bool CVeskSplitUnitInfo::MoveUnit(int from, int to)
{
    if (mCount <= 0)
        return false;
    from = std::clamp(from, 0, mCount - 1);
    to = std::clamp(to, 0, mCount - 1);
    if (from == to)
        return true;
    // A copy is needed, as the list may be rebuilt while the records are added again.
    std::vector<SVeskSplitDevInfo> records(mList.GetData(), mList.GetData() + mCount);
    const SVeskSplitDevInfo moved = records[static_cast<size_t>(from)];
    // The target index counts after the removal: moving 0 to 2 in A B C D gives B C A D.
    records.erase(records.begin() + from);
    records.insert(records.begin() + to, moved);
    // Removing and adding again is what renumbers the records: AddOrUpdate gives a new device the
    // first free slot as its order.
    mManager->GetDevInfo().RemoveKind(mKind);
    for (const SVeskSplitDevInfo& r : records)
        mManager->OnDeviceRecord(r, false);
    Rebuild(true);
    return true;
}

// --- managers ----------------------------------------------------------------------------

CVeskSplitDevInfoManager::CVeskSplitDevInfoManager(int port)
    : mPort(port ? 1 : 0), mDevInfo(port), mQuillo(std::make_unique<CVeskSplitUnitInfoQuillo>(this))
{
}

// Defined where CVeskSplitUnitInfoQuillo is complete, as the unique_ptr needs to delete it.
CVeskSplitDevInfoManager::~CVeskSplitDevInfoManager() = default;

void CVeskSplitDevInfoManager::OnUnitList(int kind, const SVeskSplitDevInfo* records, int count)
{
    if (kind != kVeskUnitKindQuillo)
        return;
    // Loaded first so that RemoveKind also sees the stored mixers; otherwise they would be loaded
    // afterwards and survive the replacement.
    mDevInfo.Load(false);
    mDevInfo.RemoveKind(kind);
    for (int i = 0; records && i < count; ++i) {
        // A unit outside 0..127 has no synchronizer and no bit; a negative
        // one would also pass for an empty record.
        if (records[i].mUnit < 0 || records[i].mUnit >= kVeskDevSlots)
            continue;
        OnDeviceRecord(records[i], false);
    }
    // Needed even when no record was accepted, so that the removed mixers leave the list. A null
    // list counts as empty.
    mQuillo->Rebuild(false);
}

void CVeskSplitDevInfoManager::OnDeviceRecord(const SVeskSplitDevInfo& record, bool sync)
{
    // Without this, a first announcement would save a nearly empty buffer over the stored records.
    mDevInfo.Load(false);
    if (mDevInfo.AddOrUpdate(record))
        mDevInfo.SetCount(mDevInfo.GetCount() + 1);
    mDevInfo.Save();
    if (record.mKind == kVeskUnitKindQuillo)
        mQuillo->OnDeviceAdded(record, sync);
}

int CVeskSplitDevInfoManager::GetUnitList(int kind, const SVeskSplitDevInfo** records) const
{
    if (kind != kVeskUnitKindQuillo)
        return -1;
    // The pointer leads into the mixer list; for other kinds it is not set.
    if (records)
        *records = mQuillo->GetRecords();
    return mQuillo->GetCount();
}

namespace {
CVeskSplitDevInfoManager* gVeskSplitDevInfoManagers[2] = {};
CVeskVirtualSplitUnitManager* gVeskVirtualSplitUnitManager = nullptr;
CVeskPeerDevPrmManager* gVeskPeerDevPrmManagers[2] = {};
}  // namespace

CVeskSplitDevInfoManager* GetVeskSplitDevInfoManager(int port)
{
    return gVeskSplitDevInfoManagers[port ? 1 : 0];
}

CVeskVirtualSplitUnitManager* GetVeskVirtualSplitUnitManager()
{
    return gVeskVirtualSplitUnitManager;
}

void CreateVeskSplitDevices()
{
    if (gVeskSplitDevInfoManagers[0])
        return;
    for (int port = 0; port < 2; ++port) {
        gVeskSplitDevInfoManagers[port] = new CVeskSplitDevInfoManager(port);
        gVeskPeerDevPrmManagers[port] = new CVeskPeerDevPrmManager(port);
    }
    gVeskVirtualSplitUnitManager = new CVeskVirtualSplitUnitManager;
}

void DestroyVeskSplitDevices()
{
    delete gVeskVirtualSplitUnitManager;
    gVeskVirtualSplitUnitManager = nullptr;
    for (int port = 1; port >= 0; --port) {
        delete gVeskPeerDevPrmManagers[port];
        gVeskPeerDevPrmManagers[port] = nullptr;
        delete gVeskSplitDevInfoManagers[port];
        gVeskSplitDevInfoManagers[port] = nullptr;
    }
    // The block is a static that outlives the managers; emptied here, it gives managers created
    // later no old devices.
    GetVeskSplitDevInfoMemory().Reset();
}

// --- the virtual unit ------------------------------------------------------------------

void CVeskVirtualSplitUnitManager::OnOnlineStateChanged()
{
    switch (GetOnlineState()) {
    case OnlineState::Synchronising:
    case OnlineState::Online: mReplaced = true; break;
    case OnlineState::Offline:
        if (mReplaced) Start();
        break;
    default: break;
    }
}

void CVeskVirtualSplitUnitManager::Start()
{
    if (GetOnlineState() != OnlineState::Offline) return;
    // Cleared so that a further offline notice leaves the unit and its edits alone until the link
    // has synchronised again.
    mReplaced = false;
    Install();
}

void CVeskVirtualSplitUnitManager::Install()
{
    CVeskSplitDevInfoManager* manager = GetVeskSplitDevInfoManager(0);
    if (!manager)
        return;
    manager->GetDevInfo().Load(false);
    manager->GetDevInfo().RemoveKind(kVeskUnitKindQuillo);
    SVeskSplitDevInfo record;
    record.mId = 0;
    record.mUnit = 1;
    record.mKind = kVeskUnitKindQuillo;
    // The order is still -1, since AddOrUpdate assigns it. With sync the synchronizer waits for an
    // image, which the default one below supplies.
    manager->OnDeviceRecord(record, true);
    QuilloUnitImage image;
    ProcessQuilloUnitImage(image.mBytes, kPrmOpReset, "Virtual");
    if (CQuilloPrmSynchronizer* sync = GetQuilloPrmSynchronizer(0, 1))
        sync->ReceiveUnitImage(-1, image.mBytes);
}
