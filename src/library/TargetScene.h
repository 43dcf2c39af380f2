// The scene selection of the scene manager.
#pragma once

#include <cstdint>

#include "hmi/core/ObjList.h"

// stand-in: the scene manager's selection, scene names, protection and edit
// marks are not built yet.  The selected number is kept here and its
// listeners (and the screen frame) are told of changes; no scene has a name,
// none is protected or edited.
class CTargetSceneListener : public CObjLinker<CTargetSceneListener> {
public:
    CTargetSceneListener();
    virtual ~CTargetSceneListener();
    CTargetSceneListener(const CTargetSceneListener&) = delete;
    CTargetSceneListener& operator=(const CTargetSceneListener&) = delete;

    virtual void OnTargetSceneChanged() {}
};

int GetSelectedSceneNumber();
// Stores n and tells every listener when it changed.
void SetSelectedSceneNumber(int n);
// Tells every listener (and the screen frame) that the current scene
// changed; -1 when its number is not known (after a project was loaded).
void NotifyCurrentSceneChanged(int number);
// The scene's name (up to 16 characters) into buffer; false without one.
bool GetSceneName(int n, char* buffer);
bool IsSceneProtected(int n);
bool IsSceneEdited(int n);
// A scene's status word (recall filter and flags), kept here for scenes
// 0-299 until the scene memories exist; false for any other number.
bool SetSceneStatus(int n, uint16_t status);
uint16_t GetSceneStatus(int n);

// The project's current scene and the selection, as the scene task sets them.
class CTargetScene {
public:
    // Makes the number the project's current scene and tells the listeners
    // (the filter word and the flag belong to the recall, which is not built).
    static void PostCurrentScene(int number, int filter, int flag);
    // Selects the number; quietly: the listeners are not told.
    static void SelectNumber(int number, bool quiet);
};

// Start-up: the screen frame reads the selection from here.
void InstallSceneStatusSource();
