#include "lcd/meters/LevelMeterManager.h"

uint8_t LevelMeterSwitch = 1;
CLevelMeterManager* gLevelMeterManager = nullptr;

void CreateLevelMeterManager()
{
    if (!gLevelMeterManager) gLevelMeterManager = new CLevelMeterManager;
}

void DestroyLevelMeterManager()
{
    delete gLevelMeterManager;
    gLevelMeterManager = nullptr;
}
