/*
 * Keeps the selected scene number and a status word per scene, and announces scene changes first
 * to the linked listeners, then to the screen frame. Listeners link themselves in on construction
 * and out on destruction. The status source at the end forwards the frame's questions to the
 * functions here.
 */
#include "library/TargetScene.h"

#include <cstring>

#include "hmi/frame/SceneStatus.h"
#include "params/store/ProjPrm.h"

namespace {
CObjAnchor<CTargetSceneListener> gListeners;
int gSelected = 0;
}  // namespace

CTargetSceneListener::CTargetSceneListener() { gListeners.AddTail(this); }

CTargetSceneListener::~CTargetSceneListener() { gListeners.Remove(this); }

int GetSelectedSceneNumber() { return gSelected; }

void SetSelectedSceneNumber(int n)
{
    // Selecting the same number again tells nobody. Otherwise the number is stored before the
    // call, so a listener that asks for the selection gets the new one.
    if (n == gSelected) return;
    gSelected = n;
    NotifyCurrentSceneChanged(n);
}

void NotifyCurrentSceneChanged(int)
{
    for (CTargetSceneListener* l = gListeners.GetFirst(); l; l = gListeners.GetNext()) l->OnTargetSceneChanged();
    NotifySceneStatusChanged();
}

void CTargetScene::PostCurrentScene(int number, int, int)
{
    // Without a project block only the notification happens. The selected number is not changed
    // here.
    if (ProjDataBlock* block = gProjPrm ? gProjPrm->GetCurrentBlock() : nullptr) {
        const int16_t n = static_cast<int16_t>(number);
        // Copied as bytes, so the offset need not be aligned for a 16-bit value.
        std::memcpy(block->mBytes + kProjCurSceneNumberOffset, &n, sizeof n);
    }
    NotifyCurrentSceneChanged(number);
}

void CTargetScene::SelectNumber(int number, bool quiet)
{
    if (quiet)
        gSelected = number;
    else
        SetSelectedSceneNumber(number);
}

bool GetSceneName(int, char* buffer)
{
    buffer[0] = 0;
    return false;
}

bool IsSceneProtected(int) { return false; }

bool IsSceneEdited(int) { return false; }

namespace {
constexpr int kSceneCount = 300;
uint16_t sSceneStatus[kSceneCount] = {};
}  // namespace

bool SetSceneStatus(int n, uint16_t status)
{
    if (n < 0 || n >= kSceneCount) return false;
    sSceneStatus[n] = status;
    return true;
}

// An unknown scene number reads as 0, the same as a scene whose status was not set.
uint16_t GetSceneStatus(int n) { return n >= 0 && n < kSceneCount ? sSceneStatus[n] : 0; }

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
