/*
 * Builds the LCD device before the emulated device and the frame painters, and takes them down in
 * reverse order.
 */
#include "hmi/graph/LCDGraphStartup.h"

#include "hmi/graph/EmuGraphDeviceLCD.h"
#include "hmi/graph/LCDFrameDraw.h"
#include "hmi/graph/LCDGraph.h"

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
