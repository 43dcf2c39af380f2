/*
 * Keeps the scene-status listeners in one file-local list, which they join and leave by
 * construction and destruction, and calls each in turn on a change.
 */
#include "console/frame/SceneStatus.h"

constinit Hook<CSceneStatusSource*> gSceneStatusSource;

namespace {
constinit CObjAnchor<CSceneStatusListener> gListeners;
}

CSceneStatusListener::CSceneStatusListener() { gListeners.AddTail(this); }

CSceneStatusListener::~CSceneStatusListener() { gListeners.Remove(this); }

void NotifySceneStatusChanged()
{
    for (CSceneStatusListener* l = gListeners.GetFirst(); l; l = gListeners.GetNext())
        l->OnSceneStatusChanged();
}
