/*
 * Keeps the project's current scene, meaning its number, name, status record and edited flag in
 * the project data block, in step with the scene library's operations. OnOperationStart and
 * OnOperationDone do most of this: a store makes its number current up front, while recall,
 * delete, insert, clear and rename take effect once they have succeeded. The selected scene is
 * separate state: a recall moves both, a store only the current one. CTargetSceneServer passes the
 * manager's hooks on to the registered listeners and the screen frame. The free functions also
 * work without a project block or scene manager.
 */
#include "console/data/library/TargetScene.h"

#include <cstring>

#include "console/frame/SceneStatus.h"
#include "console/data/library/LibData.h"
#include "console/data/library/QuilloMemoryLink.h"
#include "console/data/library/SceneManager.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"

// Null until a link is installed, so it has to be tested before use.
CQuilloMemoryLink* gQuilloMemoryLink = nullptr;

namespace {


// A function-local static is built on first use. A listener that is itself a static object can
// therefore register during start-up, whatever the order in which the source files are
// initialised.
CObjAnchor<CTargetSceneListener>& Listeners()
{
    static CObjAnchor<CTargetSceneListener> list;
    return list;
}

// Looked up anew on each call, so the answer follows whichever block is current. Null when there
// is no project store or no current block, which each caller has to test.
uint8_t* Block()
{
    ProjDataBlock* block = gProjPrm ? gProjPrm->GetCurrentBlock() : nullptr;
    return block ? block->mBytes : nullptr;
}

SceneImage* LiveImage()
{
    ProjDataBlock* block = gProjPrm ? gProjPrm->GetCurrentBlock() : nullptr;
    return block ? block->GetSceneImage() : nullptr;
}

template <class F>
void ForEachListener(F f)
{
    CObjAnchor<CTargetSceneListener>& list = Listeners();
    for (CTargetSceneListener* l = list.GetFirst(); l; l = list.GetNext()) f(l);
}

}  // namespace

// ---------------------------------------------------------------------------
// The project's current scene.

int GetCurrentSceneNumber()
{
    // The -1 survives when there is no block, so callers see the same answer as for a project
    // without a current scene. The bytes are copied because the offset into a byte array promises
    // no int16_t alignment.
    int16_t n = -1;
    if (uint8_t* b = Block())
        std::memcpy(&n, b + kProjCurSceneNumberOffset, sizeof n);
    return n;
}

void SetCurrentSceneNumber(int number)
{
    const auto n = static_cast<int16_t>(number);
    if (uint8_t* b = Block())
        std::memcpy(b + kProjCurSceneNumberOffset, &n, sizeof n);
}

bool IsCurrentSceneEditedFlag()
{
    uint8_t* b = Block();
    return b && b[kProjCurSceneStatusByteOffset] != 0;
}

void SetCurrentSceneEditedFlag(bool edited)
{
    if (uint8_t* b = Block())
        b[kProjCurSceneStatusByteOffset] = edited ? 1 : 0;
}

// Points into the project block itself, so writing through it changes the project. The field is 16
// characters padded with blanks and has no terminator; do not treat it as a C string.
uint8_t* GetCurrentSceneName()
{
    uint8_t* b = Block();
    return b ? b + kProjCurSceneAreaOffset : nullptr;
}

uint8_t* GetCurrentSceneStatus()
{
    uint8_t* b = Block();
    return b ? b + kProjCurSceneStatusOffset : nullptr;
}

// ---------------------------------------------------------------------------

CTargetScene::CTargetScene(CLibData* data) : CLibManager(data, nullptr, kLibKindScene), mUndo(new SSceneUndo) {}

CTargetScene::~CTargetScene() = default;

// An out-of-range number leaves the old selection in place. Selecting the number that is already
// selected still tells the listeners, unless quiet is set.
bool CTargetScene::SelectNumber(int number, bool quiet)
{
    if (number < 0 || number >= kSceneCount)
        return false;
    mSelected = static_cast<int16_t>(number);
    if (!quiet)
        OnSelectedNumberChanged();
    return true;
}

void CTargetScene::SelectLoadedScene()
{
    const int current = GetCurrentSceneNumber();
    // The stored number comes from project data, so it is checked here: 299 is kept, while -1 or
    // 300 selects scene 0.
    mSelected = static_cast<int16_t>(current >= 0 && current < kSceneCount ? current : 0);
    OnSelectedNumberChanged();
}

void CTargetScene::PostCurrentScene(int number, int flags, bool keepSelection)
{
    // The flag and number are written before OnEntryChanged, so a listener that asks for the
    // current scene during the notification already gets the new one.
    SetCurrentSceneEditedFlag(false);
    SetCurrentSceneNumber(number);
    OnEntryChanged(number);
    if (!keepSelection)
        SelectNumber(number, false);
    // Every bit of kLibFlagsLocal must be set. A store passes exactly these flags, while a recall
    // passes on the flags of its own operation.
    if ((flags & kLibFlagsLocal) == kLibFlagsLocal && gLibConsoleLink)
        gLibConsoleLink->SendCurrentSceneNumber(number);
}

// Copies the live scene, name, status, number and edited flag, so it must run before a recall
// overwrites them. Parts that cannot be read without a project block keep what the buffer held,
// but the number then becomes -1, which means nothing to undo.
void CTargetScene::SaveUndo()
{
    SSceneUndo& undo = *mUndo;
    if (SceneImage* live = LiveImage())
        std::memcpy(&undo.mImage, live, sizeof undo.mImage);
    if (uint8_t* name = GetCurrentSceneName())
        std::memcpy(undo.mName, name, sizeof undo.mName);
    if (uint8_t* status = GetCurrentSceneStatus())
        std::memcpy(undo.mStatus, status, sizeof undo.mStatus);
    undo.mNumber = static_cast<int16_t>(GetCurrentSceneNumber());
    undo.mEdited = IsCurrentSceneEditedFlag() ? 1 : 0;
}

// Prefers the remote system parameter store and falls back to the local one. The number is that of
// the scene saved in the undo buffer: 7 writes 1, -1 writes 0.
void CTargetScene::WriteUndoAvailable(int number)
{
    CPrmSysPrmRW* store = gRemoteSysPrmRW ? gRemoteSysPrmRW : gPrmSysPrmRW;
    if (store)
        store->SetChecked(SysPrmId(kSysPrmSceneUndoAvailable), number >= 0 ? 1 : 0, kPrmWriteSet);
}

bool CTargetScene::ApplyEntry(void* structure, int kind, int index, CLibRecallFilter* filter)
{
    // A negative index is not a stored scene, so it neither refills the undo buffer nor touches
    // the undo parameter.
    if (index >= 0) {
        SaveUndo();
        WriteUndoAvailable(mUndo->mNumber);
    }
    return CLibManager::ApplyEntry(structure, kind, index, filter);
}

void CTargetScene::OnOperationStart(int operation, int number, CLibRawData*, int)
{
    // A store makes its number current before the entry is written.
    if (operation == kLibOpStore)
        PostCurrentScene(number, kLibFlagsLocal, true);
}

// Handles the two status operations and answers false for all others. It also answers false when
// the data is shorter than a status record or the entry's stored status cannot be read.
bool CTargetScene::ExecuteOther(int operation, int number, CLibRawData* data)
{
    if (operation != kLibOpSetStatus && operation != kLibOpSetStatusByEdit)
        return false;
    uint8_t stored[kSceneStatusSize];
    if (!mData || !data || data->GetLength() < kSceneStatusSize || !mData->GetEntryInfo(number, stored))
        return false;
    uint8_t status[kSceneStatusSize];
    std::memcpy(status, data->GetData(), sizeof status);
    // The stored LCR bit is carried over, so a status edit cannot clear it. With 0x80 stored and
    // 0x04 arriving, byte 0 becomes 0x84.
    if (stored[0] & kSceneStatusLcr)
        status[0] |= kSceneStatusLcr;
    return mData->SetEntryStatus(number, status);
}

void CTargetScene::OnOperationDone(int operation, int number, int result, int flags)
{
    CLibManager::OnOperationDone(operation, number, result, flags);
    const int current = GetCurrentSceneNumber();
    // OnOperationStart has already made the number current and cleared the edited flag. If a store
    // to scene 12 fails, 12 stays current but is marked edited again.
    if (operation == kLibOpStore && result != kLibDone) {
        // The store made the number current: the live mixer is not stored.
        SetCurrentSceneEditedFlag(true);
        OnSceneEditedChanged();
        return;
    }
    if (result != kLibDone || !mData)
        return;
    uint8_t status[kSceneStatusSize];
    switch (operation) {
    case kLibOpRecall:
    case kLibOpStore: {
        // A store did this in OnOperationStart, with the selection kept. A recall does it only
        // now, after success, and moves the selection as well.
        if (operation == kLibOpRecall)
            PostCurrentScene(number, flags, false);
        if (!mData->GetEntryInfo(number, status))
            break;
        char name[kSceneNameLength + 1];
        if (uint8_t* s = GetCurrentSceneStatus())
            std::memcpy(s, status, sizeof status);
        if (mData->GetNameOrDefault(number, name))
            if (uint8_t* n = GetCurrentSceneName()) {
                // Filling with blanks first removes the rest of a longer old name: "INTRO" over
                // "INTERMISSION" leaves five letters and eleven blanks.
                std::memset(n, ' ', kSceneNameLength);
                std::memcpy(n, name, std::strlen(name) < kSceneNameLength ? std::strlen(name) : kSceneNameLength);
            }
        // Byte 1 holds the linked memory counted from 1, with 0 for none, while the link counts
        // from 0: a stored 5 addresses memory 4. The link bit in byte 0 must be set as well.
        const int memory = status[1];
        if (!(status[0] & kSceneStatusMemoryLink) || memory == 0 || !gQuilloMemoryLink)
            break;
        if (operation == kLibOpRecall) {
            CTargetQuilloList units(1);
            for (int i = 0; i < units.GetCount(); ++i) gQuilloMemoryLink->RecallMemory(1, units.GetUnit(i), memory - 1);
        } else {
            gQuilloMemoryLink->StoreMemoryName(0, -1, memory - 1, name);
        }
        break;
    }
    case kLibOpClear:
        // Clearing another scene leaves the edited flag as it is.
        if (number == current)
            SetCurrentSceneEditedFlag(false);
        break;
    case kLibOpDelete:
        // Deleting moves the later scenes down by one. With scene 10 current, deleting 10 leaves
        // no current scene, deleting 4 makes it 9, and deleting 20 changes nothing.
        if (number == current)
            SetCurrentSceneNumber(-1);
        else if (current >= 0 && number < current)
            SetCurrentSceneNumber(current - 1);
        break;
    case kLibOpRename:
        // The block holds its own copy of the current scene's name, so only a rename of that scene
        // has to be copied there.
        if (number == current) {
            char name[kSceneNameLength + 1];
            if (mData->GetName(number, name, false))
                if (uint8_t* n = GetCurrentSceneName())
                    std::memcpy(n, name, kSceneNameLength);
        }
        break;
    // Inserting at or before the current scene moves it up by one: with 5 current, an insert at 5
    // makes it 6. With 299 current the result would be 300, so it becomes -1.
    case kLibOpInsertRaw:
        // A current scene pushed past the last slot is gone.
        if (current >= 0 && current >= number)
            SetCurrentSceneNumber(current + 1 < kSceneCount ? current + 1 : -1);
        break;
    default: break;
    }
}

void CTargetScene::MirrorToConsole(int operation, int number, int result, int flags)
{
    CLibManager::MirrorToConsole(operation, number, result, flags);
    // Sent only after the status change has succeeded, and in addition to what the base class
    // mirrors.
    if ((operation == kLibOpSetStatus || operation == kLibOpSetStatusByEdit) && result == kLibDone && gLibConsoleLink)
        gLibConsoleLink->SendLibEditMessage(mKind, number, 8);
}

// Refuses a bad number, an empty slot or a protected scene with its own error code before anything
// is posted. ExecuteOther later does the actual write and merges the LCR bit.
int CTargetScene::PostStatus(int operation, int number, const uint8_t* status, int flags)
{
    if (!IsValidNumber(number) || !status)
        return kLibErrRange;
    if (!mData->IsUsed(number))
        return kLibErrNotExist;
    if (mData->IsProtected(number))
        return kLibErrLocked;
    return PostOperation(operation, number, std::make_unique<CLibRawData>(status, kSceneStatusSize), flags);
}

int CTargetScene::SetStatus(int number, const uint8_t* status, int flags)
{
    return PostStatus(kLibOpSetStatus, number, status, flags);
}

int CTargetScene::SetStatusByEdit(int number, const uint8_t* status, int flags)
{
    return PostStatus(kLibOpSetStatusByEdit, number, status, flags);
}

// ---------------------------------------------------------------------------

void CTargetSceneServer::OnEntryChanged(int number) { NotifyCurrentSceneChanged(number); }

void CTargetSceneServer::OnSelectedNumberChanged()
{
    ForEachListener([](CTargetSceneListener* l) { l->OnSelectedNumberChanged(); });
    NotifySceneStatusChanged();
}

void CTargetSceneServer::OnSceneEditedChanged()
{
    ForEachListener([](CTargetSceneListener* l) { l->OnSceneEditedChanged(); });
    // The frame shows the edit mark of a stored scene only.
    if (IsEntryPresent(GetCurrentSceneNumber()))
        NotifySceneStatusChanged();
}

// Registers for the whole life of the object, so the destructor must run before its memory is
// reused; otherwise the list would keep a dangling pointer.
CTargetSceneListener::CTargetSceneListener() { Listeners().AddTail(this); }

CTargetSceneListener::~CTargetSceneListener() { Listeners().Remove(this); }

// ---------------------------------------------------------------------------

int GetSelectedSceneNumber() { return gSceneManager ? gSceneManager->GetSelectedNumber() : 0; }

void SetSelectedSceneNumber(int n)
{
    if (gSceneManager)
        gSceneManager->SelectNumber(n, false);
}

void NotifyCurrentSceneChanged(int number)
{
    ForEachListener([number](CTargetSceneListener* l) { l->OnSceneEntryChanged(number); });
    NotifySceneStatusChanged();
}

// The buffer needs room for 17 bytes, 16 characters and the terminator. It is emptied first, so on
// failure the caller still holds a valid empty string.
bool GetSceneName(int n, char* buffer)
{
    buffer[0] = 0;
    CLibData* data = gSceneManager ? gSceneManager->GetLibData() : nullptr;
    if (!data || !gSceneManager->IsEntryPresent(n))
        return false;
    char name[kSceneNameLength + 1];
    if (!data->GetName(n, name, true))
        return false;
    std::strcpy(buffer, name);
    return true;
}

bool IsSceneProtected(int n) { return gSceneManager && gSceneManager->IsEntryProtected(n); }

bool IsSceneEdited(int n) { return gSceneManager && gSceneManager->IsSceneEdited(n); }

namespace {

// Holds no state: each call goes through the free functions above, so it can be handed out before
// the scene manager exists and then answers 0 or false.
class CTargetSceneStatus : public CSceneStatusSource {
public:
    int GetSelectedNumber() override { return GetSelectedSceneNumber(); }
    bool GetName(int n, char* buffer) override { return GetSceneName(n, buffer); }
    bool IsProtected(int n) override { return IsSceneProtected(n); }
    bool IsEdited(int n) override { return IsSceneEdited(n); }
};

CTargetSceneStatus gTargetSceneStatus;

}  // namespace

CSceneStatusSource& TargetSceneStatus() { return gTargetSceneStatus; }
