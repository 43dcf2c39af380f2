/*
 * Keeps the edited mark of the current scene, restores the undo mix, and carries out the panel's
 * scene requests. A request enters CSceneCtrl, which checks locks and protection, may open a
 * question, and then calls CSceneManager or runs a library command. Opening a question ends the
 * request; the OK action starts it again with arguments that skip what was already answered. The
 * questions share one window id and Ask closes the previous box, so one pending-store slot is
 * enough. CreateSceneManager has to run first, because without a manager the controller's requests
 * return false.
 */
#include "console/data/library/SceneManager.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "console/runtime/GlobalWinId.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/message/SystemMessages.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/data/library/LibCommands.h"
#include "console/data/library/SceneMsgWin.h"
#include "console/data/library/LibData.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"
#include "console/params/system/OnlineState.h"
#include "console/widgets/ui/UICtrlLock.h"

CSceneManager* gSceneManager = nullptr;
CSceneCtrl gSceneCtrl(nullptr);
constinit Hook<OpenSceneStoreProc> gOpenSceneStore;

namespace {


// Reads as 0 while the system parameter store does not exist, so callers then see LCR as off and
// no undo on offer.
int ManagerSysValue(int prm) { return gPrmSysPrmRW ? gPrmSysPrmRW->Get(SysPrmId(prm)) : 0; }

bool UserSettingOn(PrmId id) { return gPrmUsrPrmRW && gPrmUsrPrmRW->Get(id) != 0; }

// Null without a project store or a current block; callers must test it before touching the mix.
SceneImage* ManagerLiveImage()
{
    ProjDataBlock* block = gProjPrm ? gProjPrm->GetCurrentBlock() : nullptr;
    return block ? block->GetSceneImage() : nullptr;
}

// The excluded parameters that one id names (index and sub as in the id).
struct SExcluded {
    int block;
    int prm;
};
// Matched by block and parameter alone. Both IsExcludedFromEdit and CheckCurrentSceneEdited read
// these two tables, so an entry added here affects the marking and the comparison together.
constexpr SExcluded kExcludedAnyIndex[] = {
    {kPrmBlockCh, 7}, {kPrmBlockAux, 7}, {kPrmBlockMain, 7}, {kPrmBlockMtx, 7}, {kPrmBlockMainC, 7}, {kPrmBlockDcaGrp, 4},
};
// These ids are matched whole, index and sub included, unlike the pairs above.
constexpr PrmId kExcludedIds[] = {0x0176000E, 0x0176000F, 0x01760010, 0x0177000E, 0x0177000F, 0x01770010,
                                  0x05000004, 0x09000001, 0x09000002, 0x09000003, 0x0900000D};

}  // namespace

// ---------------------------------------------------------------------------

CSceneManager::CSceneManager(CLibData* data) : CTargetSceneServer(data) {}

CSceneManager::~CSceneManager() = default;

// Ids found here do not set the edited mark unless the write is forced, and they are levelled out
// before images are compared.
bool CSceneManager::IsExcludedFromEdit(PrmId id)
{
    for (const SExcluded& e : kExcludedAnyIndex)
        if (ScenePrmId::Block(id) == e.block && ScenePrmId::Prm(id) == e.prm)
            return true;
    for (PrmId excluded : kExcludedIds)
        if (id == excluded)
            return true;
    return false;
}

void CSceneManager::OnPrmWritten(PrmId id, bool force)
{
    if (!force && IsExcludedFromEdit(id))
        return;
    // Listeners hear only the change from clean to edited: a hundred writes in a row after a store
    // give one notification.
    if (IsCurrentSceneEditedFlag())
        return;
    SetCurrentSceneEditedFlag(true);
    OnSceneEditedChanged();
}

bool CSceneManager::IsSceneEdited(int number)
{
    // The test for a negative number matters when the current number is itself negative, as -1
    // would otherwise equal -1.
    return number >= 0 && number == GetCurrentSceneNumber() && IsEntryPresent(number) && IsCurrentSceneEditedFlag();
}

// Works on a private copy of the stored entry, overwrites the excluded parameters in it with live
// values, then compares whole images. The result sets the edited mark, and listeners are told on
// every path.
bool CSceneManager::CheckCurrentSceneEdited()
{
    const int current = GetCurrentSceneNumber();
    // With no stored entry there is nothing to differ from, so the mark is cleared, yet the answer
    // is still false.
    if (!IsEntryPresent(current)) {
        SetCurrentSceneEditedFlag(false);
        OnSceneEditedChanged();
        return false;
    }
    auto stored = std::make_unique<SLibScenePrm>();
    SceneImage* live = ManagerLiveImage();
    // False here means that no comparison took place, not that the mix differs.
    if (!live || ReadEntry(current, stored.get()) != kLibDone) {
        OnSceneEditedChanged();  // the flag stays as it was set
        return false;
    }
    // What is no part of a scene takes the live values before the comparison.
    CSceneRW scratch(&stored->mImage, nullptr);
    CSceneRW liveStore(live, nullptr);
    // An id that does not resolve in both images is skipped, so its bytes are compared as they
    // are.
    auto copy = [&](PrmId id) {
        SPrmHandle from, to;
        if (liveStore.Resolve(id, &from) && scratch.Resolve(id, &to))
            scratch.WriteValue(&to, liveStore.ReadValue(&from));
    };
    for (const SExcluded& e : kExcludedAnyIndex) {
        // A block without a place in the image gives null, and the loop condition then skips it.
        const SSceneBlockPlace* place = GetSceneBlockPlace(e.block);
        for (int i = 0; place && i < place->mCount; ++i) copy(ScenePrmId::Make(e.block, i, 0, e.prm));
    }
    for (PrmId id : kExcludedIds) copy(id);
    const bool equal = CompareSceneImages(&stored->mImage, live);
    SetCurrentSceneEditedFlag(!equal);
    OnSceneEditedChanged();
    return equal;
}

// Online, the console's own system parameter decides; offline, the local undo record does, where a
// negative number means it is empty.
bool CSceneManager::IsUndoAvailable()
{
    if (IsConsoleOnline())
        return ManagerSysValue(kSysPrmSceneUndoAvailable) != 0;
    return mUndo->mNumber >= 0;
}

// Exchanges the live mix with the saved one: the present state goes through SaveUndo before the
// saved copy is loaded.
bool CSceneManager::Undo(int flags)
{
    // With no local record the request is passed to the console if there is a link. The answer is
    // false even then, because nothing was restored here.
    if (mUndo->mNumber < 0) {
        if (IsConsoleOnline() && gLibConsoleLink)
            gLibConsoleLink->SendConsoleUndo();
        return false;
    }
    SceneImage* live = ManagerLiveImage();
    if (!live || !gCurSceneRW)
        return false;
    // The copy must be taken before SaveUndo, since that call works on mUndo while everything
    // below still needs the old contents.
    auto restore = std::make_unique<SSceneUndo>(*mUndo);
    SaveUndo();
    WriteUndoAvailable(mUndo->mNumber);
    // As a recall does: the flag compares the LCR mode with the status of
    // the scene being restored.
    const bool storedLcr = (restore->mStatus[0] & kSceneStatusLcr) != 0;
    // The second argument is 1 only when the modes differ: stored LCR on with the system value 0
    // gives 1, on with a nonzero value gives 0.
    gCurSceneRW->LoadScene(&restore->mImage, storedLcr != (ManagerSysValue(kSysPrmMainC) != 0) ? 1 : 0);
    if (uint8_t* name = GetCurrentSceneName())
        std::memcpy(name, restore->mName, kSceneNameLength);
    if (uint8_t* status = GetCurrentSceneStatus()) std::memcpy(status, restore->mStatus, kSceneStatusSize);
    // Has to come before the edited mark is set below, because making the number current clears
    // that mark.
    PostCurrentScene(restore->mNumber, flags, false);
    // Making the number current clears the edited mark; the mark then tells
    // whether the restored mix differs from that scene as it is stored now
    // (the flag saved with the mix where the entry can't be compared).
    SetCurrentSceneEditedFlag(restore->mEdited != 0);
    CheckCurrentSceneEdited();
    return true;
}

int CSceneManager::RecallScene(int number, int flags) { return Recall(number, -1, number, nullptr, flags); }

// Builds the record that Store takes: the name first, the status directly after it. A null name
// becomes all spaces and a null status all zeros.
int CSceneManager::StoreScene(int number, const uint8_t* name16, const uint8_t* status16, int flags)
{
    uint8_t record[kSceneNameLength + kSceneStatusSize];
    std::memset(record, ' ', kSceneNameLength);
    std::memset(record + kSceneNameLength, 0, kSceneStatusSize);
    if (name16)
        std::memcpy(record, name16, kSceneNameLength);
    if (status16)
        std::memcpy(record + kSceneNameLength, status16, kSceneStatusSize);
    return Store(number, 0, number, record, flags);
}

// Appends image, name and status in that order without gaps; a reader depends on this layout. The
// scene number is ignored, and without a live image `out` is left untouched.
bool CSceneManager::WriteCurrentLibData(int, std::vector<uint8_t>& out) const
{
    SceneImage* live = ManagerLiveImage();
    if (!live)
        return false;
    out.assign(live->mBytes, live->mBytes + kSceneImageSize);
    const uint8_t* name = GetCurrentSceneName();
    const uint8_t* status = GetCurrentSceneStatus();
    out.insert(out.end(), name, name + kSceneNameLength);
    out.insert(out.end(), status, status + kSceneStatusSize);
    return true;
}

namespace {
// Remembers which manager was created here, so that DestroySceneManager deletes that one even if
// gSceneManager now points to another.
CSceneManager* sOwnSceneManager = nullptr;
}

void CreateSceneManager()
{
    sOwnSceneManager = gSceneManager = new CSceneManager(GetLibData(kLibKindScene));
    // The controller holds its own copy of the pointer, so it must be replaced whenever the
    // manager changes.
    gSceneCtrl = CSceneCtrl(gSceneManager);
}

void DestroySceneManager()
{
    // Another manager may have been put in its place meanwhile.
    if (gSceneManager == sOwnSceneManager)
        gSceneManager = nullptr;
    // Tested separately from gSceneManager, as the controller may still hold the old manager; it
    // has to let go before the delete.
    if (gSceneCtrl.GetManager() == sOwnSceneManager)
        gSceneCtrl = CSceneCtrl(nullptr);
    delete sOwnSceneManager;
    sOwnSceneManager = nullptr;
}

bool CSceneManager::HasProtectedEntry() const
{
    CLibManager* library = const_cast<CSceneManager*>(this)->GetLibrary();
    // The qualified call avoids endless recursion: when the library is this object, a virtual call
    // would land in this function again. A derived class may return another library from
    // GetLibrary, and that one is asked virtually.
    return library == this ? CLibManager::HasProtectedEntry() : library && library->HasProtectedEntry();
}

void ClearSceneMemories(bool includeProtected)
{
    if (!gSceneManager)
        return;
    if (CLibManager* library = gSceneManager->GetLibrary())
        library->ClearAllEntries(includeProtected);
}

void ClearSceneStatus(uint8_t* record)
{
    if (record)
        std::memset(record, 0, kSceneStatusSize);
}

// ---------------------------------------------------------------------------
// The scene functions.

int GetSceneMsgWinId()
{
    // Created on the first call and then kept, so every scene box gets the same id and can be
    // found and closed by it.
    static const CSysGlobalWinID id;
    return id.mId;
}

CUICtrlLockUser& GetSceneStoreLock()
{
    static CUICtrlLockUser lock(static_cast<PrmId>(0x1800060C));
    return lock;
}

CUICtrlLockUser& GetSceneRecallLock()
{
    static CUICtrlLockUser lock(static_cast<PrmId>(0x1800070C));
    return lock;
}

namespace {

// The store waiting for its confirmation (one scene question is open at a time).
struct SPendingStore {
    // Filled by StoreSceneNamed just before it asks, and read by OnStoreConfirmed. It carries the
    // full record because a message box hands back only one integer.
    int number = -1;
    uint8_t record[kSceneNameLength + kSceneStatusSize] = {};
} sPendingStore;

// Closes the box the key belongs to, then runs the action.
int CloseBox(CHMIFKeyCmdr* command)
{
    if (command)
        FKeyCloseWindow(0, command);
    return 1;
}

int OnStoreConfirmed(intptr_t, CHMIFKeyCmdr* command)
{
    // The window the question was asked over (SCENE STORE) closes after a
    // store that worked, as it does without the question.
    CHMIWindow* over = command ? HMIOpenerWindow(FKeyCmdrWindow(command)) : nullptr;
    // The opener was looked up above because the command's window is closed from here on.
    CloseBox(command);
    if (gSceneCtrl.GetManager()) {
        const int result = gSceneCtrl.GetManager()->Store(sPendingStore.number, 0, sPendingStore.number,
                                                          sPendingStore.record, kLibFlagsLocal);
        ShowLibResult(result, nullptr);
        // A failed store leaves SCENE STORE open, so the user can choose another scene or try
        // again.
        if (result == kLibDone && over) over->RequestClose();
    }
    return 1;
}

int OnRecallAsked(intptr_t number, CHMIFKeyCmdr* command)
{
    // Closes first because the recall below may open the LCR question under the same window id.
    CloseBox(command);
    // Not confirmed but not to be asked again: the recall lock and the LCR check still run, only
    // the first question is skipped.
    gSceneCtrl.RecallScene(static_cast<int>(number), nullptr, false, false);
    return 1;
}

int OnLcrConfirmed(intptr_t number, CHMIFKeyCmdr* command)
{
    CloseBox(command);
    // Confirmed skips the lock and both questions and goes straight to the recall.
    gSceneCtrl.RecallScene(static_cast<int>(number), nullptr, true, true);
    return 1;
}

int OnClearConfirmed(intptr_t number, CHMIFKeyCmdr* command)
{
    CloseBox(command);
    gSceneCtrl.ClearScene(static_cast<int>(number), true);
    return 1;
}

int OnUndoConfirmed(intptr_t, CHMIFKeyCmdr* command)
{
    CloseBox(command);
    gSceneCtrl.UndoRecall(true);
    return 1;
}

// A question under the scene message id in the given popup script, over
// `owner` (null: none); OK runs the action with the value (the scene asked
// about).
void Ask(const char* text, const char* caption, UIMsgCallback* action, intptr_t value,
         const CHMIScript& script = MsgWindowScript(), CHMIPane* owner = nullptr)
{
    // Removes an earlier scene box first; this keeps the rule of one question at a time.
    CloseMessageWindow(GetSceneMsgWinId());
    CUIMsgWinReqConfirm request;
    request.mScript = &script;
    request.mText = text;
    request.mBtnLabel = caption;
    request.mOnOK = action;
    // The recall key callback reads this value back to tell whether a user button means the scene
    // in question.
    request.mUserData = value;
    request.mWinId = GetSceneMsgWinId();
    request.Open(owner);
}

// Scene 5 with the verb "Store to" gives "Store to SCENE #005?".
std::string SceneQuestion(const char* verb, int number)
{
    char text[48];
    std::snprintf(text, sizeof text, "%s %s #%03d?", verb, "SCENE", number);
    return text;
}

}  // namespace

int CSceneCtrl::SelectedNumber() const { return mManager ? mManager->GetSelectedNumber() : 0; }

bool CSceneCtrl::SelectPrevScene()
{
    // No range check is made here: from scene 0 this asks for -1, and SelectNumber's answer is
    // passed on.
    return mManager && !IsLibraryLocked() && mManager->SelectNumber(mManager->GetSelectedNumber() - 1, false);
}

bool CSceneCtrl::SelectNextScene()
{
    return mManager && !IsLibraryLocked() && mManager->SelectNumber(mManager->GetSelectedNumber() + 1, false);
}

// Returns whether the caution opened, so a refused request counts as handled once the user has
// been told.
bool CSceneCtrl::ShowNotAllowed(const CHMIScript& script)
{
    CloseMessageWindow(GetSceneMsgWinId());
    CUIMsgWinReqCaution request("This operation is not allowed.", nullptr);
    request.mScript = &script;
    request.mWinId = GetSceneMsgWinId();
    return request.Open(nullptr);
}

// True means the entry is protected and the refusal was shown, so callers stop there; false lets
// them go on.
bool CSceneCtrl::ShowSceneLocked(int number)
{
    if (!mManager || !mManager->IsEntryProtected(number))
        return false;
    CloseMessageWindow(GetSceneMsgWinId());
    CUIMsgWinReqMessage request;
    request.mScript = &SceneStoreMsgScript();
    request.mText = LibResultText(kLibErrLocked);
    request.mUserData = number;
    request.mWinId = GetSceneMsgWinId();
    request.Open(nullptr);
    return true;
}

bool CSceneCtrl::StoreCurrentScene(CHMIPane* window)
{
    if (!mManager || IsLibraryLocked())
        return false;
    if (GetSceneStoreLock().IsLocked())
        return ShowNotAllowed(SceneMsgScript());
    const int number = SelectedNumber();
    if (ShowSceneLocked(number))
        return true;
    // False when no opener is installed, otherwise the opener's own answer.
    return gOpenSceneStore && gOpenSceneStore(window);
}

// Builds the name and status record, then either stores at once or leaves it in sPendingStore for
// the question.
bool CSceneCtrl::StoreSceneNamed(int number, const char* name, const SSceneLinkOptions& options, CHMIPane* window)
{
    if (!mManager)
        return false;
    if (GetSceneStoreLock().IsLocked())
        return ShowNotAllowed(SceneStoreMsgScript());
    if (ShowSceneLocked(number))
        return true;
    uint8_t record[kSceneNameLength + kSceneStatusSize];
    uint8_t* status = record + kSceneNameLength;
    // The status starts from the current scene's stored entry, else from the live status, else
    // from zeros, so that flags other than the memory link carry over to the new entry.
    if (!mManager->GetLibData() || !mManager->GetLibData()->GetEntryInfo(GetCurrentSceneNumber(), status)) {
        if (const uint8_t* current = GetCurrentSceneStatus())
            std::memcpy(status, current, kSceneStatusSize);
        else
            std::memset(status, 0, kSceneStatusSize);
    }
    std::memset(record, ' ', kSceneNameLength);
    // Longer names are cut at kSceneNameLength; shorter ones keep the space padding and get no
    // terminator.
    for (int i = 0; name && i < kSceneNameLength && name[i]; ++i) record[i] = static_cast<uint8_t>(name[i]);
    // A memory number outside 0..16 links nothing.
    const bool validMemory = options.mMemory >= 0 && options.mMemory <= SSceneLinkOptions::kMaxMemory;
    const bool link = options.mLinkMemory != 0 && validMemory;
    // Linked with memory 5 sets the link bit and puts 5 in the second byte. Memory 17 clears the
    // bit and writes 0; memory 5 without the link clears the bit but keeps the 5.
    status[0] = static_cast<uint8_t>(link ? status[0] | kSceneStatusMemoryLink : status[0] & ~kSceneStatusMemoryLink);
    status[1] = static_cast<uint8_t>(validMemory ? options.mMemory : 0);
    if (!UserSettingOn(UserPrmId(kUserPrmConfirm, kUserConfirmStore)))
        return StoreNow(number, record, window);
    // The slot must be filled before Ask, as the OK action takes the number and record from here.
    sPendingStore.number = number;
    std::memcpy(sPendingStore.record, record, sizeof record);
    Ask(SceneQuestion("Store to", number).c_str(), "STORE", &OnStoreConfirmed, number, SceneStoreMsgScript(), window);
    return true;
}

// Closes the window's root only after a successful store. The return value tells what
// ShowLibResult answered, not whether the store worked.
bool CSceneCtrl::StoreNow(int number, const uint8_t* nameRecord, CHMIPane* window)
{
    const int result = mManager->Store(number, 0, number, nameRecord, kLibFlagsLocal);
    const bool shown = ShowLibResult(result, nullptr);
    if (result == kLibDone && window)
        if (CHMIWindow* root = window->GetRootWindow())
            root->RequestClose();
    return shown;
}

// Can pass through here three times: the first call asks for the recall, the second asks about
// LCR, the third is confirmed and recalls.
bool CSceneCtrl::RecallScene(int number, CHMIPane* window, bool confirmed, bool ask)
{
    // Tested on confirmed calls too, since the library or the entry may have changed while a
    // question was open.
    if (!mManager || IsLibraryLocked() || !mManager->IsEntryPresent(number))
        return false;
    if (!confirmed) {
        if (GetSceneRecallLock().IsLocked())
            return ShowNotAllowed(SceneMsgScript());
        if (ask && UserSettingOn(UserPrmId(kUserPrmConfirm, kUserConfirmRecall))) {
            Ask(SceneQuestion("Recall from", number).c_str(), "RECALL", &OnRecallAsked, number,
                SceneRecallMsgScript());
            return true;
        }
        uint8_t status[kSceneStatusSize];
        // Asks only when the scene was stored with LCR and the system has it off; the opposite
        // case is recalled without a question.
        if (mManager->GetLibData()->GetEntryInfo(number, status) && (status[0] & kSceneStatusLcr) &&
            ManagerSysValue(kSysPrmMainC) == 0) {
            Ask("The Scene is stored with different LCR System settings.", "RECALL", &OnLcrConfirmed, number,
                SceneRecallMsgScript());
            return true;
        }
    }
    const int result = mManager->Recall(number, -1, number, nullptr, kLibFlagsLocal);
    const bool shown = ShowLibResult(result, nullptr);
    if (result == kLibDone && window)
        if (CHMIWindow* root = window->GetRootWindow())
            root->RequestClose();
    return shown;
}

bool CSceneCtrl::ClearScene(int number, bool confirmed)
{
    if (!mManager || IsLibraryLocked() || !mManager->IsEntryPresent(number))
        return false;
    // The store lock and the protection are checked before the question, so a confirmed call goes
    // straight to the command.
    if (confirmed) {
        RunLibCommand(new CCmdLibClear(mManager, number));
        return true;
    }
    if (CUICtrlLock::CheckLocked(GetSceneStoreLock()))
        return false;
    if (ShowSceneLocked(number))
        return true;
    char verb[32];
    std::snprintf(verb, sizeof verb, "clear %s #%03d", "SCENE", number);
    CUIMsgConfirmCreator text(verb, nullptr, false);
    Ask(text.Create(), "CLEAR", &OnClearConfirmed, number, SceneMsgScript());
    return true;
}

bool CSceneCtrl::ToggleProtect(int number)
{
    if (!mManager || IsLibraryLocked() || CUICtrlLock::CheckLocked(GetSceneStoreLock()) ||
        !mManager->IsEntryPresent(number))
        return false;
    // The new state is the reverse of the present one: 0 for a protected entry, 1 for an open one.
    RunLibCommand(new CCmdLibSetLock(mManager, number), mManager->IsEntryProtected(number) ? 0 : 1);
    return true;
}

// Direct runs the undo, otherwise the question opens and its OK action comes back with direct set,
// passing the availability and lock checks again.
bool CSceneCtrl::UndoRecall(bool direct)
{
    if (!mManager || !mManager->IsUndoAvailable())
        return false;
    if (CUICtrlLock::CheckLocked(GetSceneRecallLock()))
        return false;
    if (direct)
        return mManager->Undo(kLibFlagsLocal);
    Ask("Undo last RECALL?", "UNDO", &OnUndoConfirmed, 0);
    return true;
}
