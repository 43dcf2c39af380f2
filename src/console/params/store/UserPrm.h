// User accounts and the user parameter stores (block 0x18).
//
// A user record (236 bytes) holds a name, a password, the administrator
// flag, a creation date, the access permissions and the user's preferences.
// The three accounts are kept in the accounts block; the logged-in account
// works on the user record of the project data block, read and written
// through the user stores.  Passwords are plain parameters of the record:
// nothing here logs or shows them.
#pragma once

#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/params/rules/PrmChecker.h"
#include "console/params/store/PrmCheckedWrite.h"
#include "console/params/store/PrmRW.h"

class CPrmNotifier;
class CPrmUsrPrmRW;

constexpr int kUserGroupCount = 29;
constexpr int kUserAccountCount = 3;
constexpr int kUserNameLength = 8;
constexpr int kAccountsBlockSize = 1520;
constexpr int kAccountSlotSize = 504;
constexpr int kAccountHeaderOffset = 4;
constexpr int kAccountRecordOffset = 8;
constexpr int kAccountsEndMarkOffset = 1516;
// The access switches, groups 4..14.
constexpr int kUserPermissionsOffset = 24;
constexpr int kUserPermissionsSize = 101;
// Default creation date: 2010-01-01 00:00 as a packed date word.
constexpr int32_t kUserDefaultDate = (2010 << 20) | (1 << 16) | (1 << 11);

// Holder of the user-record operations.
class CUserPrm {
public:
    virtual ~CUserPrm() = default;

    // Value operation op over groups 0..28; op 0 first zeroes the record and
    // writes the name (blank-padded; "USER" when null) and admin (below 0:
    // the descriptor's default).
    static bool Init(uint8_t* record, int op, const char* name, int admin);
    // Defaults of account index (0..2 by slot name, ADMIN an administrator);
    // any other index a plain "USER" record.
    static bool InitAccount(uint8_t* record, int index);
};

// The three accounts.
class CSysUserPrm {
public:
    // block: the 1,520-byte accounts block; flashAddress null: never saved.
    CSysUserPrm(uint8_t* block, uint8_t* flashAddress) : mBlock(block), mFlashAddress(flashAddress) {}
    virtual ~CSysUserPrm() = default;
    CSysUserPrm(const CSysUserPrm&) = delete;
    CSysUserPrm& operator=(const CSysUserPrm&) = delete;

    void InitDefaults(bool save);
    // false for an index above 2; with save the result of Save.
    bool SetAccount(const uint8_t* record, int index, bool save);
    bool Save();
    // The record of account 0..2, null for any other index.
    uint8_t* GetUserAccount(int index);
    uint8_t* GetBlock() const { return mBlock; }

private:
    uint8_t* mBlock;
    uint8_t* mFlashAddress;
};

// The static accounts block the start-up gives CSysUserPrm.
uint8_t* GetStaticAccountsBlock();

class CSysUserPrmManager {
public:
    explicit CSysUserPrmManager(CSysUserPrm* accounts) : mAccounts(accounts) {}
    // Copies record into the account's slot, then saves the accounts block.
    void SaveAccount(int index, const uint8_t* record);

private:
    CSysUserPrm* mAccounts;
};

// The user checkers: both accept every value and do nothing after a write.
class CUsrPrmChecker : public CPrmChecker {
public:
    explicit CUsrPrmChecker(CPrmUsrPrmRW* store) : mStore(store) {}

protected:
    CPrmUsrPrmRW* mStore;
};
class CPrmCheckerUsrValidValue : public CUsrPrmChecker {
public:
    using CUsrPrmChecker::CUsrPrmChecker;
};
class CPrmCheckerUsrAcsPrmtLayer : public CUsrPrmChecker {
public:
    using CUsrPrmChecker::CUsrPrmChecker;
};

// The store of one user record.
class CUsrPrmRW : public CPrmRecordRW {
public:
    explicit CUsrPrmRW(uint8_t* record) : mRecord(record) {}

    bool Resolve(PrmId id, SPrmHandle* handle) override;
    virtual void NotifyAllChanged() {}

    uint8_t* GetRecord() const { return mRecord; }

protected:
    uint8_t* mRecord;
};

class CPrmUsrPrmRW : public CPrmCheckedRW<CUsrPrmRW>, public CObjLinker<CPrmUsrPrmRW> {
public:
    // Joins the list of user stores.
    explicit CPrmUsrPrmRW(uint8_t* record);
    ~CPrmUsrPrmRW() override;

    // The user notifier.
    CPrmNotifier* GetNotifier() override;
    // With kPrmWriteCheck both user checkers hear of the write first.
    void AfterWrite(const SPrmHandle* handle, int value, int flags) override;
    // The pre-write check: both user checkers; any refusal refuses.
    bool CheckWrite(PrmId id, int value) override;

    // Copies a whole user record over the store's and tells every listener.
    static void LoadUserRecord(CPrmUsrPrmRW* store, const uint8_t* record);
    // Points every user store at record.
    static void AttachUserRecord(uint8_t* record);

private:
    CPrmCheckerUsrValidValue mValidValue;
    CPrmCheckerUsrAcsPrmtLayer mAcsPrmtLayer;
};

class CRemoteUsrPrmRW : public CPrmUsrPrmRW {
public:
    using CPrmUsrPrmRW::CPrmUsrPrmRW;
    // Sends the value to the console.
    void Transmit(PrmId id, int value) override;

    int mAccountIndex = -1;
};

// Globals, null outside their create .. destroy calls.
extern CUserPrm* gUserPrm;
extern CSysUserPrm* gSysUserPrm;
extern CSysUserPrmManager* gSysUserPrmManager;
extern CPrmUsrPrmRW* gPrmUsrPrmRW;
extern CRemoteUsrPrmRW* gRemoteUsrPrmRW;

// Start-up (after the project record): both user stores over the current
// block's user record and the accounts manager; user listeners read through
// the remote store.
void CreateUsrPrmStores();
void DestroyUsrPrmStores();
// -1 (this program): the remote store; any other origin the plain one.
CPrmUsrPrmRW* GetUsrPrmStore(int origin);

// The logged-in user's record gets today's date, its preference groups are
// reset (group 15 to element e = e, the others to their defaults) through the
// checked user store, then the record is saved into the logged-in account.
void ResetUserPrms();
