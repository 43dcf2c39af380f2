#include "link/online/OnlineGlue.h"

#include "lcd/meters/LevelMeterManager.h"
#include "library/TargetScene.h"
#include "params/store/SysPrmRW.h"

namespace {
constexpr int kSystemFlags = 13;

void WriteSystem(uint32_t id, int value)
{
    if (gPrmSysPrmRW) gPrmSysPrmRW->SetChecked(static_cast<PrmId>(id), value, kSystemFlags);
}
}  // namespace

void PostConsoleScene(int number) { CTargetScene::PostCurrentScene(number, 0, 0); }

void ClearOnlineSystemParams()
{
    for (uint32_t id : kOnlineOnlySysPrms) WriteSystem(id, 0);
}

void SetConsoleDeviceIdPrm(int deviceId) { WriteSystem(kSysPrmConsoleDeviceId, deviceId); }

void ResetLevelMeters()
{
    if (gLevelMeterManager) gLevelMeterManager->Reset(kLevelMeterKindsAll);
}

void RequestLevelMetersAgain()
{
    if (gLevelMeterManager) gLevelMeterManager->SetRequestDirty();
}
