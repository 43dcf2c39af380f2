#include "console/params/rules/PrmChecker.h"

#include "console/runtime/GlobalWinId.h"
#include "console/params/rules/PrmCheckerRules.h"

CScenePrmChecker* MakeDefaultSceneChecker(CSceneRW* store, int)
{
    return new CScenePrmChecker(store);
}

constinit Hook<SceneCheckerFactory> gSceneCheckerFactory{&MakeDefaultSceneChecker};

// ---------------------------------------------------------------------------
// The GATE/COMP limit message

constinit Hook<CPrmCautionView*> gPrmCautionView;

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
    if (gPrmCautionView)
        gPrmCautionView->ShowCaution(GetWinId(), line1, line2);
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
