// The scene selection of the scene manager.
#pragma once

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

// Start-up: the screen frame reads the selection from here.
void InstallSceneStatusSource();
