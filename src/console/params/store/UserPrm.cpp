/*
 * Fills and saves the three account records and gives access to the working user record. CUserPrm
 * writes defaults into a raw record, and CSysUserPrm keeps such records in slots of one block that
 * goes to flash as a whole. The plain and the remote user store share the record of the current
 * project block, so a write through one is seen through the other. All user stores are linked in
 * one list, which lets AttachUserRecord move them to another record together. ResetUserPrms ties
 * both halves: it changes the working record through the remote store, then copies it into the
 * logged-in account.
 */
#include "console/params/store/UserPrm.h"

#include <algorithm>
#include <cstring>

#include "console/params/flash/FlashMemory.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/PrmTransmitter.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/system/PackDate.h"
#include "console/params/id/PrmDesc.h"
#include "console/params/id/PrmNames.h"

namespace {

// Links each live CPrmUsrPrmRW, remote ones included; the constructor adds and the destructor
// removes.
constinit CObjAnchor<CPrmUsrPrmRW> gUserStores;
uint8_t gAccountsBlock[kAccountsBlockSize];

constexpr const char* kAccountNames[kUserAccountCount] = {"ADMIN", "GUEST", "USER"};
constexpr int kUserNameGroup = 0;
constexpr int kUserAdminGroup = 2;
constexpr int kUserDateGroup = 3;
constexpr int kUserIdentityGroup = 15;  // element e defaults to e
constexpr int kUserAdminOffset = 16;
constexpr char kUserMark[4] = {'U', 'S', 'E', 'R'};

// Returns the base that the header and record offsets are added to. These offsets already include
// the 4-byte mark at the start of the block, so slot 1 has its header at 504 + 4 = 508 and its
// record at 512. The third slot ends at 4 + 3 * 504 = 1516, where the end mark begins.
uint8_t* Slot(uint8_t* block, int index)
{
    return block + kAccountSlotSize * index;
}

}  // namespace

CUserPrm* gUserPrm = nullptr;
CSysUserPrm* gSysUserPrm = nullptr;
CSysUserPrmManager* gSysUserPrmManager = nullptr;
CPrmUsrPrmRW* gPrmUsrPrmRW = nullptr;
CRemoteUsrPrmRW* gRemoteUsrPrmRW = nullptr;

uint8_t* GetStaticAccountsBlock()
{
    return gAccountsBlock;
}

// ---------------------------------------------------------------------------

bool CUserPrm::Init(uint8_t* record, int op, const char* name, int admin)
{
    if (!record)
        return false;
    if (op == kPrmOpReset) {
        // Zeroing comes first so that bytes no descriptor covers do not keep old contents. The
        // name is cut at 8 characters and padded without a terminator: "GUEST" is followed by
        // three blanks.
        std::memset(record, 0, kUserRecordSize);
        const char* text = name ? name : "USER";
        const size_t length = std::min(std::strlen(text), static_cast<size_t>(kUserNameLength));
        std::memset(record, ' ', kUserNameLength);
        std::memcpy(record, text, length);
    }
    bool ok = true;
    for (int group = 0; group < kUserGroupCount; ++group) {
        // The name has just been written and the group's default would replace it. Other
        // operations do include the name.
        if (group == kUserNameGroup && op == kPrmOpReset)
            continue;
        const SPrmDesc* desc = GetUserPrmDesc(group);
        if (!desc)
            continue;
        for (int e = 0; e < desc->mCount; ++e) {
            // Works on a copy because the descriptor is shared; the defaults below hold for this
            // record only.
            SPrmDesc d = *desc;
            if (group == kUserAdminGroup && admin >= 0)
                d.mDefault = admin;
            else if (group == kUserDateGroup)
                d.mDefault = kUserDefaultDate;
            else if (group == kUserIdentityGroup)
                d.mDefault = e;
            // The parameter goes in the low byte and the element above it: group 15, element 3 is
            // 0x030F. A failure is remembered, but the remaining values are still processed.
            if (!ApplyPrmValueOp(op, &d, LocateUserPrm(record, group | e << 8)))
                ok = false;
        }
    }
    return ok;
}

bool CUserPrm::InitAccount(uint8_t* record, int index)
{
    // The comparison passes 1 for account 0 and 0 for accounts 1 and 2. Any other index passes -1,
    // which leaves the descriptor's default in force.
    if (index >= 0 && index < kUserAccountCount)
        return Init(record, kPrmOpReset, kAccountNames[index], index == 0);
    return Init(record, kPrmOpReset, nullptr, -1);
}

// ---------------------------------------------------------------------------

void CSysUserPrm::InitDefaults(bool save)
{
    std::memcpy(mBlock, kUserMark, 4);
    std::memcpy(mBlock + kAccountsEndMarkOffset, kUserMark, 4);
    for (int i = 0; i < kUserAccountCount; ++i) {
        // Also clears the header byte that SetAccount sets for account 2.
        std::memset(Slot(mBlock, i) + kAccountHeaderOffset, 0, 4);
        CUserPrm::InitAccount(Slot(mBlock, i) + kAccountRecordOffset, i);
    }
    // The flag is written directly at record offset 16, so these two bytes do not depend on the
    // descriptors: bytes 24 and 528 of the block.
    Slot(mBlock, 0)[kAccountRecordOffset + kUserAdminOffset] = 1;
    Slot(mBlock, 1)[kAccountRecordOffset + kUserAdminOffset] = 0;
    if (save)
        Save();
}

bool CSysUserPrm::SetAccount(const uint8_t* record, int index, bool save)
{
    // The cast turns a negative index into a very large one, so one comparison covers both ends.
    if (static_cast<unsigned>(index) >= kUserAccountCount || !record)
        return false;
    std::memcpy(Slot(mBlock, index) + kAccountRecordOffset, record, kUserRecordSize);
    // Header byte 1 of the third slot records that this account has been set; the other accounts
    // have no such mark.
    if (index == 2)
        Slot(mBlock, 2)[kAccountHeaderOffset + 1] = 1;
    // Without save the result is false even though the record was copied, so it tells nothing
    // about the copy.
    return save ? Save() : false;
}

bool CSysUserPrm::Save()
{
    // A block without a flash address lives in memory only, and saving it counts as success.
    if (!mFlashAddress)
        return true;
    CFlashMemory flash;
    // Flash must be erased before it is programmed. A failed erase ends the expression, so nothing
    // is programmed then.
    return flash.Erase(mFlashAddress, kAccountsBlockSize) && flash.Program(mBlock, mFlashAddress, kAccountsBlockSize);
}

uint8_t* CSysUserPrm::GetUserAccount(int index)
{
    if (static_cast<unsigned>(index) >= kUserAccountCount)
        return nullptr;
    return Slot(mBlock, index) + kAccountRecordOffset;
}

void CSysUserPrmManager::SaveAccount(int index, const uint8_t* record)
{
    if (!mAccounts)
        return;
    // Copies without saving, so that the block is erased and programmed once, by the call below.
    mAccounts->SetAccount(record, index, false);
    // The console software's task runs its packets at once.
    mAccounts->Save();
}

// ---------------------------------------------------------------------------

bool CUsrPrmRW::Resolve(PrmId id, SPrmHandle* h)
{
    h->mId = id;
    h->mData = nullptr;
    h->mDesc = nullptr;
    if (ScenePrmId::Block(id) != kPrmBlockUser)
        return false;
    const int group = ScenePrmId::Prm(id);
    // Descriptor and data are found independently: a store with a null record can still yield a
    // descriptor, though Resolve returns false. Test the result, not just one pointer.
    h->mDesc = group >= 0 ? GetUserPrmDesc(group) : nullptr;
    h->mData = mRecord ? LocateUserPrm(mRecord, static_cast<int>(static_cast<uint32_t>(id) & 0xFFFF)) : nullptr;
    return h->mData && h->mDesc;
}

// The checkers receive this store while it is still being built, which works because their
// constructor only keeps the pointer.
CPrmUsrPrmRW::CPrmUsrPrmRW(uint8_t* record) : CPrmCheckedRW<CUsrPrmRW>(record), mValidValue(this), mAcsPrmtLayer(this)
{
    gUserStores.AddTail(this);
}

CPrmUsrPrmRW::~CPrmUsrPrmRW()
{
    // Must leave the list before it dies, or AttachUserRecord would write into a deleted store.
    gUserStores.Remove(this);
}

CPrmNotifier* CPrmUsrPrmRW::GetNotifier()
{
    return gPrmNotifierUser;
}

bool CPrmUsrPrmRW::CheckWrite(PrmId id, int value)
{
    // Both checks run before the results are combined; joining the calls with && would hide a
    // refused write from the second checker.
    const bool valid = mValidValue.Check(id, value);
    const bool layer = mAcsPrmtLayer.Check(id, value);
    return valid && layer;
}

void CPrmUsrPrmRW::AfterWrite(const SPrmHandle* handle, int value, int flags)
{
    if (flags & kPrmWriteCheck) {
        mValidValue.AfterWrite(handle->mId, value);
        mAcsPrmtLayer.AfterWrite(handle->mId, value);
    }
    CPrmCheckedRW<CUsrPrmRW>::AfterWrite(handle, value, flags);
}

void CPrmUsrPrmRW::LoadUserRecord(CPrmUsrPrmRW* store, const uint8_t* record)
{
    if (!store || !record)
        return;
    // When record is already the store's own, the copy is skipped, since memcpy must not overlap,
    // but listeners are still told.
    if (store->mRecord && store->mRecord != record)
        std::memcpy(store->mRecord, record, kUserRecordSize);
    store->NotifyAllChanged();
}

void CPrmUsrPrmRW::AttachUserRecord(uint8_t* record)
{
    // The list itself holds the position of the walk, so the body must not start another one. No
    // listener is told about the new record; that is left to the caller.
    for (CPrmUsrPrmRW* s = gUserStores.GetFirst(); s; s = gUserStores.GetNext())
        s->mRecord = record;
}

void CRemoteUsrPrmRW::Transmit(PrmId id, int value)
{
    if (gPrmTransmitter)
        gPrmTransmitter->SendParam(id, value);
}

// ---------------------------------------------------------------------------

void CreateUsrPrmStores()
{
    // Needs the project record and does nothing if the stores already exist. The manager keeps the
    // value gSysUserPrm has now, so the accounts must be created earlier.
    if (gPrmUsrPrmRW || !gProjPrm)
        return;
    uint8_t* record = gProjPrm->GetCurrentBlock()->GetUserRecord();
    gPrmUsrPrmRW = new CPrmUsrPrmRW(record);
    gRemoteUsrPrmRW = new CRemoteUsrPrmRW(record);
    gSysUserPrmManager = new CSysUserPrmManager(gSysUserPrm);
    gLocalUsrPrmRW = gRemoteUsrPrmRW;
}

void DestroyUsrPrmStores()
{
    // Readers are moved to the null store before the deletes, so gLocalUsrPrmRW does not dangle.
    // If it points to some other store, it is left alone.
    if (gLocalUsrPrmRW == gRemoteUsrPrmRW || gLocalUsrPrmRW == gPrmUsrPrmRW)
        gLocalUsrPrmRW = &GetNullPrmRW();
    delete gSysUserPrmManager;
    gSysUserPrmManager = nullptr;
    delete gRemoteUsrPrmRW;
    gRemoteUsrPrmRW = nullptr;
    delete gPrmUsrPrmRW;
    gPrmUsrPrmRW = nullptr;
}

CPrmUsrPrmRW* GetUsrPrmStore(int origin)
{
    return origin == -1 ? gRemoteUsrPrmRW : gPrmUsrPrmRW;
}

void ResetUserPrms()
{
    CPrmUsrPrmRW* store = GetUsrPrmStore(-1);
    if (!store) return;
    store->SetChecked(UserPrmId(kUserPrmCreationDate), static_cast<int>(CurrentDateWord()), kPrmWriteSet);
    // The list begins at 15, so the access switches in groups 4..14 keep their values. A number
    // without a descriptor is skipped.
    for (int group : {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 30, 27, 28, 25}) {
        const SPrmDesc* desc = GetUserPrmDesc(group);
        if (!desc) continue;
        for (int e = 0; e < desc->mCount; ++e) {
            // A descriptor holds one default for all its elements, while group 15 needs a
            // different value in each: 0, 1, 2 and so on.
            if (group == 15)
                store->SetChecked(UserPrmId(group, e), e, kPrmWriteSet);
            else
                store->SetDefaultChecked(UserPrmId(group, e), kPrmWriteSet);
        }
    }
    // Saving comes last so that the account receives the values just reset. The system store
    // supplies the account index.
    CPrmSysPrmRW* sys = GetSysPrmStore(-1);
    if (gSysUserPrmManager && sys && gProjPrm && gProjPrm->GetCurrentBlock())
        gSysUserPrmManager->SaveAccount(sys->Get(SysPrmId(kSysPrmLoggedInAccount)),
                                        gProjPrm->GetCurrentBlock()->GetUserRecord());
}
