/*
 * Resolves system parameters across two records, the system record for prms below 55 and the
 * extension record for the rest, and keeps a list of the stores that write them. Each store asks
 * its own checkers before a write, while a whole-record load lets them repair the record, copies
 * it in and tells every listener. The global pair shares both records and differs only in that the
 * remote store transmits.
 */
#include "console/params/store/SysPrmRW.h"

#include <cstring>

#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/PrmTransmitter.h"

namespace {

constinit CObjAnchor<CPrmSysPrmRW> gSysStores;

CSysPrmChecker* MakeDefaultSysChecker(CPrmSysPrmRW* store, int)
{
    return new CSysPrmChecker(store);
}

// Extension record: prms 55..67 and 74..82 at fixed offsets; 68..73 in two
// groups of 40 bytes from byte 2.
constexpr int kExtGroupOffset = 2;
// The two groups fill bytes 2..81. Within a group, bytes 0, 1 and 2 hold prms 68, 69 and 70, prm
// 71 starts at 3, prm 72 is at 23 and prm 73 starts at 24.
constexpr int kExtGroupSize = 40;
constexpr int kNoOffset = -1;
// Indexed by prm - 55. The grouped entries only keep the positions aligned; LocateSysExtPrm
// handles those prms before it reads the table.
constexpr int kExtOffsets[kSysLastPrm - kSysFirstExtPrm + 1] = {
    /* 55 */ 0, /* 56 */ 1, /* 57 */ 82, /* 58 */ 85, /* 59 */ 90, /* 60 */ 91, /* 61 */ 97,
    /* 62 */ 98, /* 63 */ 96, /* 64 */ 107, /* 65 */ 106, /* 66 */ 108, /* 67 */ 109,
    /* 68..73 grouped */ kNoOffset, kNoOffset, kNoOffset, kNoOffset, kNoOffset, kNoOffset,
    /* 74 */ 83, /* 75 */ 84, /* 76 */ 86, /* 77 */ 88, /* 78 */ 92, /* 79 */ 94,
    /* 80 */ 100, /* 81 */ 101, /* 82 */ 102,
};

}  // namespace

constinit Hook<SysCheckerFactory> gSysCheckerFactory{&MakeDefaultSysChecker};
CPrmSysPrmRW* gPrmSysPrmRW = nullptr;
CRemoteSysPrmRW* gRemoteSysPrmRW = nullptr;

uint8_t* LocateSysExtPrm(uint8_t* record, PrmId id)
{
    const int prm = ScenePrmId::Prm(id), copy = ScenePrmId::Index(id), element = ScenePrmId::Sub(id);
    if (!record || prm < kSysFirstExtPrm || prm > kSysLastPrm)
        return nullptr;
    int copies = 1;
    const SPrmDesc* desc = GetSysPrmDesc(prm, &copies);
    if (!desc || copy < 0 || copy >= copies || element < 0 || element >= desc->mCount)
        return nullptr;
    // Prms 68, 69, 70 and 72 have one value per group, so the element picks the group. Prms 71 and
    // 73 are arrays inside a group, so the copy picks the group and the element the byte: prm 71,
    // copy 1, element 4 is at 2 + 40 + 3 + 4 = 49.
    switch (prm) {
    case 68: return record + kExtGroupOffset + kExtGroupSize * element;
    case 69: return record + kExtGroupOffset + kExtGroupSize * element + 1;
    case 70: return record + kExtGroupOffset + kExtGroupSize * element + 2;
    case 71: return record + kExtGroupOffset + kExtGroupSize * copy + 3 + element;
    case 72: return record + kExtGroupOffset + kExtGroupSize * element + 23;
    case 73: return record + kExtGroupOffset + kExtGroupSize * copy + 24 + element;
    default:
        // Elements follow one another at the width of their storage type. With a one-byte type,
        // element 3 of prm 82 would be at 102 + 3 = 105.
        return record + kExtOffsets[prm - kSysFirstExtPrm] + element * PrmStorageSize(desc->mType);
    }
}

// ---------------------------------------------------------------------------

bool CSysPrmRW::Resolve(PrmId id, SPrmHandle* h)
{
    h->mId = id;
    h->mData = nullptr;
    h->mDesc = nullptr;
    if (ScenePrmId::Block(id) != kPrmBlockSystem)
        return false;
    const int prm = ScenePrmId::Prm(id);
    if (prm < 0)
        return false;
    // Each range depends on its own record: a missing extension record makes only prms from 55 up
    // fail, and a missing system record only those below.
    if (prm < kSysFirstExtPrm)
        h->mData = mSystemRecord ? LocateSysPrm(mSystemRecord, id) : nullptr;
    else if (mExtRecord)
        h->mData = LocateSysExtPrm(mExtRecord, id);
    h->mDesc = GetSysPrmDesc(prm);
    return h->mData && h->mDesc;
}

// ---------------------------------------------------------------------------

CPrmSysPrmRW::CPrmSysPrmRW(uint8_t* systemRecord, uint8_t* extensionRecord)
    : CPrmCheckedRW<CSysPrmRW>(systemRecord, extensionRecord)
{
    gSysStores.AddTail(this);
    for (int i = 0; i < kSysCheckerCount; ++i) {
        mCheckers[i] = gSysCheckerFactory ? gSysCheckerFactory(this, i) : nullptr;
        // Every position must hold a checker, since CheckWrite and LoadSystemRecord call through
        // the array without a null test.
        if (!mCheckers[i])
            mCheckers[i] = new CSysPrmChecker(this);
    }
}

CPrmSysPrmRW::~CPrmSysPrmRW()
{
    for (CSysPrmChecker*& c : mCheckers) {
        delete c;
        c = nullptr;
    }
    gSysStores.Remove(this);
}

CPrmNotifier* CPrmSysPrmRW::GetNotifier()
{
    return gPrmNotifierSys;
}

bool CPrmSysPrmRW::CheckWrite(PrmId id, int value)
{
    bool accepted = true;
    for (CSysPrmChecker* c : mCheckers)
        if (!c->Check(id, value))
            accepted = false;
    return accepted;
}

// Only the pointer moves, in every listed store; nothing is copied and no listener is told. The
// extension record stays as it was.
void CPrmSysPrmRW::AttachSystemRecord(uint8_t* record)
{
    for (CPrmSysPrmRW* s = gSysStores.GetFirst(); s; s = gSysStores.GetNext())
        s->mSystemRecord = record;
}

void CPrmSysPrmRW::LoadSystemRecord(CPrmSysPrmRW* store, uint8_t* record)
{
    if (!store || !record)
        return;
    // Repairs are made in the caller's record itself, before it is copied, so the caller sees them
    // too.
    for (CSysPrmChecker* c : store->mCheckers)
        c->CheckSystemRecord(record);
    // A record that is already the store's own needs no copy, and memcpy must not get overlapping
    // buffers. Listeners are told in either case.
    if (store->mSystemRecord && store->mSystemRecord != record)
        std::memcpy(store->mSystemRecord, record, kSystemRecordSize);
    store->NotifyAllChanged();
}

void CRemoteSysPrmRW::Transmit(PrmId id, int value)
{
    if (gPrmTransmitter)
        gPrmTransmitter->SendParam(id, value);
}

// ---------------------------------------------------------------------------

void CreateSysPrmStores()
{
    // Needs the project record to exist, since both stores point straight into it; a repeated call
    // changes nothing.
    if (gPrmSysPrmRW || !gProjPrm)
        return;
    uint8_t* record = gProjPrm->GetCurrentBlock()->GetSysRecord();
    gPrmSysPrmRW = new CPrmSysPrmRW(record, gProjPrm->GetSysExtRecord());
    gRemoteSysPrmRW = new CRemoteSysPrmRW(record, gProjPrm->GetSysExtRecord());
    gLocalSysPrmRW = gRemoteSysPrmRW;
}

void DestroySysPrmStores()
{
    // The local pointer is redirected before the stores go, so that it does not dangle; a pointer
    // to some other store is kept.
    if (gLocalSysPrmRW == gRemoteSysPrmRW || gLocalSysPrmRW == gPrmSysPrmRW)
        gLocalSysPrmRW = &GetNullPrmRW();
    delete gRemoteSysPrmRW;
    gRemoteSysPrmRW = nullptr;
    delete gPrmSysPrmRW;
    gPrmSysPrmRW = nullptr;
}

CPrmSysPrmRW* GetSysPrmStore(int origin)
{
    return origin == -1 ? gRemoteSysPrmRW : gPrmSysPrmRW;
}
