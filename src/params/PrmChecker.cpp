#include "params/PrmChecker.h"

CScenePrmChecker* MakeDefaultSceneChecker(CSceneRW* store, int)
{
    return new CScenePrmChecker(store);
}

SceneCheckerFactory gSceneCheckerFactory = &MakeDefaultSceneChecker;

CScenePrmCheckNotifier& GetScenePrmCheckNotifier()
{
    static constinit CScenePrmCheckNotifier sNotifier;
    return sNotifier;
}
