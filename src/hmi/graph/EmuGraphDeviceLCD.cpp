/*
 * Presents the LCD device's pixels as an image of four bytes a pixel and holds the single emulated
 * device. The image borrows the pixel memory, so creating it fails while there is no LCD device.
 * Repaint requests go to the pane and are dropped when none is set.
 */
#include "hmi/graph/EmuGraphDeviceLCD.h"

#include <memory>

#include "hmi/graph/LCDGraph.h"

namespace {
std::unique_ptr<CEmuGraphDeviceLCD> gEmuLCD;
}

bool CImageDataEmuLCD::CreateDataProvider()
{
    Release();
    mRowBytes = kLCDWidth * 4;
    CLCDGraphDevice* device = GetLCDGraphDevice();
    mData = device ? device->Pixels() : nullptr;
    return mData != nullptr;
}

void CImageDataEmuLCD::Release()
{
    mData = nullptr;  // the pixels belong to the LCD device
}

CEmuGraphDeviceLCD::CEmuGraphDeviceLCD(int width, int height)
    : mWidth(width), mHeight(height), mRowBytes(width * 4)
{
}

CEmuGraphDeviceLCD::~CEmuGraphDeviceLCD()
{
    mImage.Release();
}

bool CEmuGraphDeviceLCD::CreateImage()
{
    return mImage.CreateDataProvider();
}

void CEmuGraphDeviceLCD::Invalidate(const CHMIRect& rect)
{
    if (mPane) mPane->InvalidateRect(rect.left, rect.top, rect.right, rect.bottom, 0);
}

CEmuGraphDeviceLCD* CreateEmuGraphDeviceLCD()
{
    // Later calls return the same object, valid until DestroyEmuGraphDeviceLCD.
    if (!gEmuLCD) gEmuLCD = std::make_unique<CEmuGraphDeviceLCD>(kLCDWidth, kLCDHeight);
    return gEmuLCD.get();
}

void DestroyEmuGraphDeviceLCD()
{
    gEmuLCD.reset();
}

CEmuGraphDeviceLCD* GetEmuGraphDeviceLCD()
{
    return gEmuLCD.get();
}
