/*
 * Ties the LCD's global graphics objects together; teardown mirrors creation, so an object goes
 * before those built ahead of it.
 */
#include "console/graph/LCDGraphStartup.h"

#include "console/graph/EmuGraphDeviceLCD.h"
#include "console/graph/LCDFrameDraw.h"
#include "console/graph/LCDGraph.h"

void CreateLCDGraphics()
{
    CreateLCDGraphDevice();
    CreateEmuGraphDeviceLCD();
    CreateLCDFramePainters();
}

void DestroyLCDGraphics()
{
    DestroyLCDFramePainters();
    DestroyEmuGraphDeviceLCD();
    DestroyLCDGraphDevice();
}
