// The system parameter stores (block 0x17).
//
// Parameters 0..54 live in the system record of the project data block,
// 55..82 in the extension record that the project record object keeps (not
// saved with a project).  CSysPrmRW only resolves, reads and writes;
// CPrmSysPrmRW adds checked writes, notification and a transmit step, which
// CRemoteSysPrmRW fills: every accepted change goes to the console.  Changes
// that came from the console are written through the plain CPrmSysPrmRW.
#pragma once

#include <cstdint>

#include "host/core/Hook.h"
#include "console/runtime/ObjList.h"
#include "console/params/rules/PrmChecker.h"
#include "console/params/store/PrmCheckedWrite.h"
#include "console/params/store/PrmRW.h"

class CPrmNotifier;
class CPrmSysPrmRW;

constexpr int kSysExtRecordSize = 110;
constexpr int kSysFirstExtPrm = 55;
constexpr int kSysLastPrm = 82;

// Place of a parameter 55..82 in the extension record (id as a system
// PrmId: copy<<16 | element<<8 | prm); null for any other parameter or for
// a copy or element out of range.
uint8_t* LocateSysExtPrm(uint8_t* record, PrmId id);

// The checkers of the system stores.  The four rules are made through a
// factory so that they can be supplied separately; until then every
// position accepts everything.
class CSysPrmChecker : public CPrmChecker {
public:
    explicit CSysPrmChecker(CPrmSysPrmRW* store) : mStore(store) {}
    // A whole system record about to be installed; a checker may repair it.
    virtual bool CheckSystemRecord(uint8_t* record) { (void)record; return true; }
    CPrmSysPrmRW* GetStore() const { return mStore; }

protected:
    CPrmSysPrmRW* mStore;
};

// Positions: 0 valid value, 1 main mute, 2 centre bus, 3 delay unit.
constexpr int kSysCheckerCount = 4;
using SysCheckerFactory = CSysPrmChecker* (*)(CPrmSysPrmRW* store, int position);
extern Hook<SysCheckerFactory> gSysCheckerFactory;

class CSysPrmRW : public CPrmRecordRW {
public:
    CSysPrmRW(uint8_t* systemRecord, uint8_t* extensionRecord)
        : mSystemRecord(systemRecord), mExtRecord(extensionRecord) {}

    bool Resolve(PrmId id, SPrmHandle* handle) override;
    virtual void NotifyAllChanged() {}

    uint8_t* GetSystemRecord() const { return mSystemRecord; }
    uint8_t* GetExtensionRecord() const { return mExtRecord; }

protected:
    uint8_t* mSystemRecord;
    uint8_t* mExtRecord;  // fixed at construction; null: prms 55..82 do not resolve
};

class CPrmSysPrmRW : public CPrmCheckedRW<CSysPrmRW>, public CObjLinker<CPrmSysPrmRW> {
public:
    // Joins the list of system stores and makes the four checkers.
    CPrmSysPrmRW(uint8_t* systemRecord, uint8_t* extensionRecord);
    ~CPrmSysPrmRW() override;

    // The system notifier.
    CPrmNotifier* GetNotifier() override;
    // Asks every checker (a refusal does not stop the walk); true when none refused.
    bool CheckWrite(PrmId id, int value) override;

    // Points every system store at a new system record.
    static void AttachSystemRecord(uint8_t* record);
    // The checkers may repair record, then its 274 bytes replace the store's
    // system record and every system listener is told.
    static void LoadSystemRecord(CPrmSysPrmRW* store, uint8_t* record);

private:
    CSysPrmChecker* mCheckers[kSysCheckerCount] = {};
};

class CRemoteSysPrmRW : public CPrmSysPrmRW {
public:
    using CPrmSysPrmRW::CPrmSysPrmRW;
    // Sends the value to the console.
    void Transmit(PrmId id, int value) override;
};

// The two global stores, null outside CreateSysPrmStores .. DestroySysPrmStores.
extern CPrmSysPrmRW* gPrmSysPrmRW;
extern CRemoteSysPrmRW* gRemoteSysPrmRW;
// Start-up (after the notifiers and the project record): both stores over
// the current block's system record and the project record's extension
// record; listeners of the system store read through the remote one.
void CreateSysPrmStores();
void DestroySysPrmStores();
// -1 (this program): the remote store; any other origin the plain one.
CPrmSysPrmRW* GetSysPrmStore(int origin);
