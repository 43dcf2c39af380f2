// The scene library's manager: the selected scene, the current scene of the
// project, its status record, the undo of the last recall and the scene
// follow-ups of every library operation.
#pragma once

#include <cstdint>
#include <memory>

#include "console/runtime/ObjList.h"
#include "console/data/library/LibManager.h"
#include "console/params/id/PrmLayout.h"

constexpr int kSceneCount = 300;
constexpr int kSceneNameLength = 16;
constexpr int kSceneStatusSize = 16;

// Scene status record, byte 0.
enum : uint8_t {
    kSceneStatusFilterOn = 0x02,
    kSceneStatusMemoryLink = 0x04,
    kSceneStatusLcr = 0x80,
};

// What was live before the last recall of a stored scene.
struct SSceneUndo {
    SceneImage mImage;
    char mName[kSceneNameLength];
    uint8_t mStatus[kSceneStatusSize];
    int16_t mNumber = -1;  // -1: nothing to undo
    uint8_t mEdited = 0;
};

class CTargetScene : public CLibManager {
public:
    explicit CTargetScene(CLibData* data = nullptr);
    ~CTargetScene() override;

    bool ApplyEntry(void* structure, int kind, int index, CLibRecallFilter* filter) override;
    void OnOperationStart(int operation, int number, CLibRawData* data, int flags) override;
    bool ExecuteOther(int operation, int number, CLibRawData* data) override;
    void OnOperationDone(int operation, int number, int result, int flags) override;
    void MirrorToConsole(int operation, int number, int result, int flags) override;
    virtual void OnSelectedNumberChanged() {}
    virtual void OnSceneEditedChanged() {}

    // False outside 0-299; quiet: the listeners are not told.
    bool SelectNumber(int number, bool quiet);
    int GetSelectedNumber() const { return mSelected; }
    // Makes the number current and not edited; local flags send it to the
    // console.
    void PostCurrentScene(int number, int flags, bool keepSelection);
    // Operations 11 (the screens and the console's status messages) and 12
    // (the console's edit messages); the LCR bit of the stored status stays.
    int SetStatus(int number, const uint8_t* status, int flags);
    int SetStatusByEdit(int number, const uint8_t* status, int flags);

    // Project loads: the project's current scene becomes the selected one
    // (scene 0 when the project has none), the listeners told.
    void SelectLoadedScene();

    SSceneUndo& GetUndo() { return *mUndo; }

protected:
    int PostStatus(int operation, int number, const uint8_t* status, int flags);
    void SaveUndo();
    // The status of the undo buffer's scene's record of what was current.
    static void WriteUndoAvailable(int number);

    int16_t mSelected = 0;
    std::unique_ptr<SSceneUndo> mUndo;
};

class CTargetSceneListener;

class CTargetSceneServer : public CTargetScene {
public:
    using CTargetScene::CTargetScene;
    void OnEntryChanged(int number) override;
    void OnSelectedNumberChanged() override;
    void OnSceneEditedChanged() override;
};

// Listens to the scene manager for as long as it lives.
class CTargetSceneListener : public CObjLinker<CTargetSceneListener> {
public:
    CTargetSceneListener();
    virtual ~CTargetSceneListener();
    CTargetSceneListener(const CTargetSceneListener&) = delete;
    CTargetSceneListener& operator=(const CTargetSceneListener&) = delete;

    virtual void OnSelectedNumberChanged() {}
    virtual void OnSceneEditedChanged() {}
    virtual void OnSceneEntryChanged(int /*number*/) {}
};

// The project's current scene number (-1: none), name and status record.
int GetCurrentSceneNumber();
void SetCurrentSceneNumber(int number);
bool IsCurrentSceneEditedFlag();
void SetCurrentSceneEditedFlag(bool edited);
uint8_t* GetCurrentSceneName();    // 16 characters
uint8_t* GetCurrentSceneStatus();  // 16 bytes

// The selection of the scene manager (0 without one).
int GetSelectedSceneNumber();
void SetSelectedSceneNumber(int n);
// Tells the listeners (and the screen frame) that scene `number` changed;
// -1 for all.
void NotifyCurrentSceneChanged(int number);
// The scene's name (up to 16 characters, trailing blanks removed) into
// buffer; false without one.
bool GetSceneName(int n, char* buffer);
bool IsSceneProtected(int n);
bool IsSceneEdited(int n);

class CSceneStatusSource;

// The scene selection as the screen frame reads it; start-up installs it in
// gSceneStatusSource.
CSceneStatusSource& TargetSceneStatus();
