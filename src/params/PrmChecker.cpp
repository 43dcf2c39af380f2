#include "params/PrmChecker.h"

#include "hmi/lcd/LCDMsgWindow.h"
#include "hmi/pane/HMIWindow.h"
#include "params/PrmCheckerRules.h"

CScenePrmChecker* MakeDefaultSceneChecker(CSceneRW* store, int)
{
    return new CScenePrmChecker(store);
}

SceneCheckerFactory gSceneCheckerFactory = &MakeDefaultSceneChecker;

// ---------------------------------------------------------------------------
// The GATE/COMP limit message

namespace {
CScenePrmCheckNotifier* gScenePrmCheckNotifier = nullptr;
}

CScenePrmCheckNotifier::CScenePrmCheckNotifier(bool reg) : CHMIPeriodical(reg)
{
    SetPeriodAndRestart(kPeriodMs);
}

int CScenePrmCheckNotifier::GetWinId()
{
    static const CSysGlobalWinID sWinId;
    return sWinId.mId;
}

void CScenePrmCheckNotifier::OnPeriodical()
{
    const int flags = mFlags;
    mFlags = 0;
    const char* line1 = nullptr;
    const char* line2 = nullptr;
    if (!GetCheckLimitMessage(flags, &line1, &line2))
        return;
    CloseWindowById(GetWinId());
    CUIMsgWinReqCautionOK request(line1, line2);
    request.mWinId = GetWinId();
    request.Open();
}

CScenePrmCheckNotifier* CreateScenePrmCheckNotifier()
{
    // A notifier whose periodic service has gone would never tick again.
    if (gScenePrmCheckNotifier && (!gScenePrmCheckNotifier->GetService() ||
                                   gScenePrmCheckNotifier->GetService() != GetHMIPeriodicalService()))
        DestroyScenePrmCheckNotifier();
    if (!gScenePrmCheckNotifier) {
        gScenePrmCheckNotifier = new CScenePrmCheckNotifier;
        CScenePrmCheckNotifier::GetWinId();  // the id is taken right after the notifier
    }
    return gScenePrmCheckNotifier;
}

void DestroyScenePrmCheckNotifier()
{
    delete gScenePrmCheckNotifier;
    gScenePrmCheckNotifier = nullptr;
}

CScenePrmCheckNotifier& GetScenePrmCheckNotifier()
{
    if (gScenePrmCheckNotifier)
        return *gScenePrmCheckNotifier;
    // Stores used before start-up made the notifier keep their flags here,
    // out of the periodic service: nobody shows them.
    static CScenePrmCheckNotifier sUnshown(false);
    return sUnshown;
}
