// The scene manager and the scene functions the panel's scene keys and the
// scene screens call.
#pragma once

#include <cstdint>
#include <vector>

#include "console/data/library/TargetScene.h"
#include "console/params/store/SceneRW.h"
#include "host/core/Hook.h"

class CHMIPane;
class CHMIScript;
class CHMIWindow;

class CSceneManager : public CTargetSceneServer, public CScenePrmWriteListener {
public:
    explicit CSceneManager(CLibData* data = nullptr);
    ~CSceneManager() override;

    // The scene store's report of a stored write (origin flag 0); a forced
    // report (flag not 0) always marks the scene edited.
    void OnParamWritten(PrmId id, int originFlag) override { OnPrmWritten(id, originFlag != 0); }
    void OnPrmWritten(PrmId id, bool force);
    // After a project load: compares the live mixer with the current scene's
    // entry; true when they are equal.
    bool CheckCurrentSceneEdited();
    bool IsUndoAvailable();
    bool Undo(int flags);
    // True when number is the current scene, it is stored and edited.
    bool IsSceneEdited(int number);
    // True for the parameters that are no part of a scene's content.
    static bool IsExcludedFromEdit(PrmId id);

    // The library of the scene memories: the manager itself.
    virtual CLibManager* GetLibrary() { return this; }
    bool HasProtectedEntry() const override;
    // What the console asks: recall by the scene's own filter; store the
    // current scene under a 16-byte name and status record.
    virtual int RecallScene(int number, int flags);
    virtual int StoreScene(int number, const uint8_t* name16, const uint8_t* status16, int flags);

    bool WriteCurrentLibData(int number, std::vector<uint8_t>& out) const override;
    int SetEntryStatus(int number, const uint8_t* status16, int flags) override
    {
        return SetStatusByEdit(number, status16, flags);
    }
};

// The global scene manager; null outside CreateSceneManager ..
// DestroySceneManager (tests may put their own).
extern CSceneManager* gSceneManager;
void CreateSceneManager();
void DestroySceneManager();

// ClearAllEntries on the scene manager's library.
void ClearSceneMemories(bool includeProtected);
// Clears all 16 bytes of a scene status record.
void ClearSceneStatus(uint8_t* record);

// Link options of the scene store popup: whether the personal mixers'
// current settings are stored with the scene into one of their memories.
struct SSceneLinkOptions {
    static constexpr int kMaxMemory = 16;
    int8_t mLinkMemory = 0;  // 1: linked
    int8_t mReserved = 0;
    int16_t mMemory = 0;  // 0 (none) .. kMaxMemory
};

// Opens SCENE STORE for the selected scene over `window` (null: none); true
// when it opened.  The screens install it at start-up; without one the
// STORE key stores nothing.
using OpenSceneStoreProc = bool (*)(CHMIPane* window);
extern Hook<OpenSceneStoreProc> gOpenSceneStore;

// The scene functions with their user locks and confirmations; each
// answers whether it handled the request.
class CSceneCtrl {
public:
    explicit CSceneCtrl(CSceneManager* manager) : mManager(manager) {}

    bool SelectPrevScene();
    bool SelectNextScene();
    bool StoreCurrentScene(CHMIPane* window);
    bool StoreSceneNamed(int number, const char* name, const SSceneLinkOptions& options, CHMIPane* window);
    bool RecallScene(int number, CHMIPane* window, bool confirmed, bool ask);
    bool RecallCurrentScene(CHMIPane* window) { return RecallScene(SelectedNumber(), window, false, true); }
    bool ClearScene(int number, bool confirmed);
    bool ClearCurrentScene() { return ClearScene(SelectedNumber(), false); }
    bool ToggleProtect(int number);
    bool UndoRecall(bool direct);
    bool ShowSceneLocked(int number);

    CSceneManager* GetManager() const { return mManager; }

private:
    int SelectedNumber() const;
    bool StoreNow(int number, const uint8_t* nameRecord, CHMIPane* window);
    bool ShowNotAllowed(const CHMIScript& script);

    CSceneManager* mManager;
};

extern CSceneCtrl gSceneCtrl;

// The window id of the scene confirmations and cautions.
int GetSceneMsgWinId();
// User locks of the scene store and recall (0x1800060C, 0x1800070C).
class CUICtrlLockUser;
CUICtrlLockUser& GetSceneStoreLock();
CUICtrlLockUser& GetSceneRecallLock();
