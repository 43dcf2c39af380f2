// The network parameter store (block 0x1A): the settings of the wireless
// (interface 0) and wired (interface 1) network interfaces, held by the
// project data block and saved with it, and their live status, held by the
// project record object and never saved.  Network parameters are never sent
// to the console, whatever the write flags say.
#pragma once

#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/params/store/PrmCheckedWrite.h"
#include "console/params/store/PrmRW.h"

class CPrmNotifier;

constexpr int kNetInterfaceCount = 2;
constexpr int kNetFirstStatusType = 11;
constexpr int kNetLastType = 21;

// Element e of a status type's field (11..21) in a status record; null for
// another type or an element not below the type's count.
uint8_t* LocateNetStatusPrm(uint8_t* statusRecord, int type, int element);

class CNetPrmRW : public CPrmRecordRW {
public:
    // statusRecords: the two status records, one after the other (may be null).
    CNetPrmRW(uint8_t* netRecord, uint8_t* statusRecords) : mNetRecord(netRecord), mStatusRecords(statusRecords) {}

    bool Resolve(PrmId id, SPrmHandle* handle) override;
    virtual void NotifyAllChanged() {}

    uint8_t* GetNetRecord() const { return mNetRecord; }

protected:
    uint8_t* mNetRecord;
    uint8_t* mStatusRecords;
};

class CPrmNetPrmRW : public CPrmCheckedRW<CNetPrmRW>, public CObjLinker<CPrmNetPrmRW> {
public:
    // Joins the list of network stores.  No checkers: every value in range
    // is accepted, and Transmit stays empty.
    CPrmNetPrmRW(uint8_t* netRecord, uint8_t* statusRecords);
    ~CPrmNetPrmRW() override;

    // The network notifier.
    CPrmNotifier* GetNotifier() override;

    // Points every network store at a new network record.
    static void AttachNetRecord(uint8_t* record);
    // Copies a whole network record over the store's and tells every listener.
    static void LoadNetRecord(CPrmNetPrmRW* store, const uint8_t* record);
};

// Network parameters are not sent to the console either.
class CRemoteNetPrmRW : public CPrmNetPrmRW {
public:
    using CPrmNetPrmRW::CPrmNetPrmRW;
};

// The global network store, null outside CreateNetPrmStore .. DestroyNetPrmStore.
extern CRemoteNetPrmRW* gRemoteNetPrmRW;
// Start-up (after the project record): over the current block's network
// record and the project record's status records.
void CreateNetPrmStore();
void DestroyNetPrmStore();
