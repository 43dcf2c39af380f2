#include "library/TargetScene.h"

#include "hmi/frame/SceneStatus.h"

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
    NotifyCurrentSceneChanged(n);
}

void NotifyCurrentSceneChanged(int)
{
    for (CTargetSceneListener* l = gListeners.GetFirst(); l; l = gListeners.GetNext()) l->OnTargetSceneChanged();
    NotifySceneStatusChanged();
}

bool GetSceneName(int, char* buffer)
{
    buffer[0] = 0;
    return false;
}

bool IsSceneProtected(int) { return false; }

bool IsSceneEdited(int) { return false; }

namespace {

class CTargetSceneStatus : public CSceneStatusSource {
public:
    int GetSelectedNumber() override { return GetSelectedSceneNumber(); }
    bool GetName(int n, char* buffer) override { return GetSceneName(n, buffer); }
    bool IsProtected(int n) override { return IsSceneProtected(n); }
    bool IsEdited(int n) override { return IsSceneEdited(n); }
};

CTargetSceneStatus gTargetSceneStatus;

}  // namespace

void InstallSceneStatusSource() { gSceneStatusSource = &gTargetSceneStatus; }
