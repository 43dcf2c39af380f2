// The scene selection as the screen frame shows it.  The scene manager
// (library/) provides it at start-up and tells the frame when it changed.
#pragma once

#include "host/core/Hook.h"
#include "console/runtime/ObjList.h"

class CSceneStatusSource {
public:
    virtual ~CSceneStatusSource() = default;
    virtual int GetSelectedNumber() = 0;
    // The scene's name (up to 16 characters) into buffer; false without one.
    virtual bool GetName(int n, char* buffer) = 0;
    virtual bool IsProtected(int n) = 0;
    virtual bool IsEdited(int n) = 0;
};

// The installed source; null while there is none (scene 0, no name, neither
// protected nor edited).
extern Hook<CSceneStatusSource*> gSceneStatusSource;

// Joins the list of the frame's scene panes at construction, leaves it at
// destruction.
class CSceneStatusListener : public CObjLinker<CSceneStatusListener> {
public:
    CSceneStatusListener();
    virtual ~CSceneStatusListener();
    CSceneStatusListener(const CSceneStatusListener&) = delete;
    CSceneStatusListener& operator=(const CSceneStatusListener&) = delete;

    virtual void OnSceneStatusChanged() {}
};

// Tells every listener, in list order, that the selection changed.
void NotifySceneStatusChanged();
