/*
 * Keeps the selected scene number and calls the linked listeners when it changes; selecting the
 * same number again is silent. Scene names, protection and edit marks have fixed answers: an empty
 * name and false.
 */
#include "library/TargetScene_standin.h"

namespace {
CObjAnchor<CTargetSceneListener> gListeners;
int gSelected = 0;
}  // namespace

CTargetSceneListener::CTargetSceneListener() { gListeners.AddTail(this); }

CTargetSceneListener::~CTargetSceneListener() { gListeners.Remove(this); }

int GetSelectedSceneNumber() { return gSelected; }

void SetSelectedSceneNumber(int n)
{
    if (n == gSelected) return;
    gSelected = n;
    for (CTargetSceneListener* l = gListeners.GetFirst(); l; l = gListeners.GetNext()) l->OnTargetSceneChanged();
}

bool GetSceneName(int, char* buffer)
{
    buffer[0] = 0;
    return false;
}

bool IsSceneProtected(int) { return false; }

bool IsSceneEdited(int) { return false; }
