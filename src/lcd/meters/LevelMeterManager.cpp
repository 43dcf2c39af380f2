/*
 * Creates and deletes the one global meter manager; a repeated create keeps the existing object
 * but still turns the switch on.
 */
#include "lcd/meters/LevelMeterManager.h"

uint8_t LevelMeterSwitch = 1;
CLevelMeterManager* gLevelMeterManager = nullptr;

void CreateLevelMeterManager()
{
    if (!gLevelMeterManager) gLevelMeterManager = new CLevelMeterManager;
    LevelMeterSwitch = 1;  // the meters run from the start
}

void DestroyLevelMeterManager()
{
    delete gLevelMeterManager;
    gLevelMeterManager = nullptr;
}
