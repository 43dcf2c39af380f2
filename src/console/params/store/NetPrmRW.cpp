/*
 * Resolves network ids to storage in one of two places: settings in the project block's network
 * record, live status in separate status records. Reading and writing then run through the base
 * classes on the resolved handle. The stores link themselves into gNetStores, so that a change of
 * network record can reach them all through AttachNetRecord.
 */
#include "console/params/store/NetPrmRW.h"

#include <cstring>

#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/ProjPrm.h"

namespace {

constinit CObjAnchor<CPrmNetPrmRW> gNetStores;

// Status record fields of types 11..21, in this order.
constexpr int kStatusOffsets[kNetLastType - kNetFirstStatusType + 1] = {
    /* 11 */ 0, /* 12 */ 1, /* 13 */ 7, /* 14 */ 11, /* 15 */ 15, /* 16 */ 19,
    /* 17 */ 51, /* 18 */ 114, /* 19 */ 115, /* 20 */ 116, /* 21 */ 117,
};

}  // namespace

CRemoteNetPrmRW* gRemoteNetPrmRW = nullptr;

uint8_t* LocateNetStatusPrm(uint8_t* statusRecord, int type, int element)
{
    if (!statusRecord || type < kNetFirstStatusType || type > kNetLastType)
        return nullptr;
    const SPrmDesc* desc = GetNetPrmDesc(type, element);
    if (!desc || element < 0 || element >= desc->mCount)
        return nullptr;
    // The offset table starts at type 11, so type 18 uses index 7 and its field begins at byte
    // 114.
    return statusRecord + kStatusOffsets[type - kNetFirstStatusType] + element * PrmStorageSize(desc->mType);
}

// Clears the handle first, so a refused id leaves no stale pointer from an earlier call. Success
// needs both storage and descriptor.
bool CNetPrmRW::Resolve(PrmId id, SPrmHandle* h)
{
    h->mId = id;
    h->mData = nullptr;
    h->mDesc = nullptr;
    if (ScenePrmId::Block(id) != kPrmBlockNet)
        return false;
    const int type = ScenePrmId::Prm(id);
    const int element = ScenePrmId::Sub(id);
    // The interface as an unsigned byte: only 0 and 1 name one.
    const int netInterface = (static_cast<uint32_t>(id) >> 16) & 0xFF;
    if (type >= kNetFirstStatusType && type <= kNetLastType) {
        if (mStatusRecords && netInterface < kNetInterfaceCount)
            h->mData = LocateNetStatusPrm(mStatusRecords + netInterface * kNetStatusRecordSize, type, element);
    } else if (type == kNetPrmDeviceNumber) {
        // One number serves both interfaces, so the interface byte of the id is not looked at
        // here.
        h->mData = mNetRecord ? LocateNetHostPrm(mNetRecord) : nullptr;
    } else if (mNetRecord && netInterface < kNetInterfaceCount) {
        h->mData = LocateNetPrm(mNetRecord + netInterface * kNetIfPartSize, type, element);
    }
    h->mDesc = GetNetPrmDesc(type, element);
    return h->mData && h->mDesc;
}

// ---------------------------------------------------------------------------

CPrmNetPrmRW::CPrmNetPrmRW(uint8_t* netRecord, uint8_t* statusRecords) : CPrmCheckedRW<CNetPrmRW>(netRecord, statusRecords)
{
    gNetStores.AddTail(this);
}

CPrmNetPrmRW::~CPrmNetPrmRW()
{
    gNetStores.Remove(this);
}

CPrmNotifier* CPrmNetPrmRW::GetNotifier()
{
    return gPrmNotifierNet;
}

void CPrmNetPrmRW::AttachNetRecord(uint8_t* record)
{
    // Only the pointer moves: no data is copied and no listener is told. The status records stay
    // as they were.
    for (CPrmNetPrmRW* s = gNetStores.GetFirst(); s; s = gNetStores.GetNext())
        s->mNetRecord = record;
}

void CPrmNetPrmRW::LoadNetRecord(CPrmNetPrmRW* store, const uint8_t* record)
{
    if (!store || !record)
        return;
    // When the caller passes the store's own record the data is already in place, and memcpy must
    // not be given overlapping memory. Listeners are still told.
    if (store->mNetRecord && store->mNetRecord != record)
        std::memcpy(store->mNetRecord, record, kNetRecordSize);
    store->NotifyAllChanged();
}

void CreateNetPrmStore()
{
    if (gRemoteNetPrmRW || !gProjPrm)
        return;
    gRemoteNetPrmRW = new CRemoteNetPrmRW(gProjPrm->GetCurrentBlock()->GetNetRecord(), gProjPrm->GetNetStatusRecords());
    gNetPrmRW = gRemoteNetPrmRW;
}

void DestroyNetPrmStore()
{
    // The global pointer moves to the null store before the delete, so later reads through it
    // answer 0 instead of touching a freed object. A different store put there meanwhile is left
    // alone.
    if (gNetPrmRW == gRemoteNetPrmRW)
        gNetPrmRW = &GetNullPrmRW();
    delete gRemoteNetPrmRW;
    gRemoteNetPrmRW = nullptr;
}
