/*
 * Passes the online manager's requests on to the scene manager, the system parameters and the
 * level meters. A request whose target object does not exist is dropped silently.
 */
#include "link/online/OnlineGlue.h"

#include "console/widgets/meters/LevelMeterManager.h"
#include "console/data/library/SceneManager.h"
#include "console/params/store/SysPrmRW.h"

namespace {
void WriteSystem(uint32_t id, int value)
{
    if (gPrmSysPrmRW) gPrmSysPrmRW->SetChecked(static_cast<PrmId>(id), value, kPrmWriteSet);
}
}  // namespace

void PostConsoleScene(int number)
{
    if (gSceneManager) gSceneManager->PostCurrentScene(number, 0, false);
}

void ClearOnlineSystemParams()
{
    for (uint32_t id : kOnlineOnlySysPrms) WriteSystem(id, 0);
}

void SetConsoleDeviceIdPrm(int deviceId) { WriteSystem(kSysPrmConsoleDeviceId, deviceId); }

void ResetLevelMeters()
{
    if (gLevelMeterManager) gLevelMeterManager->ResetByKind(kLevelMeterKindsAll);
}

void FeedLevelMeter(uint32_t word)
{
    if (!LevelMeterSwitch || !gLevelMeterManager) return;
    // Channel 3 with key 54 gives 438, the last index accepted; key 55 on that channel is dropped.
    const int index = static_cast<int>((word >> 8) & 0x7F) + 128 * static_cast<int>((word >> 16) & 0x0F);
    if (index > kLastMeterIndex) return;
    gLevelMeterManager->SetLevelFromWord(word);
}
