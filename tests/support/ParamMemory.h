// The parameter memory as the program builds it, without the rest of the
// program: the emulated flash, the notifiers, the project record and every
// store over it, installed and set to the defaults of a new project.  For
// fixtures, fuzz targets and benchmarks; Destroy takes it down in reverse.
#pragma once

#include "console/params/flash/FlashMemory.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/params/store/NetPrmRW.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"

namespace test {

inline void CreateParamMemory()
{
    CreateEmuFlashMemory();
    CreatePrmNotifiers();
    CreateProjectRecord();
    ProjDataBlock* block = gProjPrm->GetCurrentBlock();
    CreateSceneStores(block->GetSceneImage(), block->GetSystemPart());
    CreateSysPrmStores();
    CreateUsrPrmStores();
    CreateNetPrmStore();
    gProjPrm->Install(nullptr, false);
    InitProjDataBlock(gProjPrm->GetCurrentBlock(), kPrmOpReset);
}

inline void DestroyParamMemory()
{
    DestroyNetPrmStore();
    DestroyUsrPrmStores();
    DestroySysPrmStores();
    DestroySceneStores();
    DestroyProjectRecord();
    DestroyPrmNotifiers();
    DestroyEmuFlashMemory();
}

}  // namespace test
