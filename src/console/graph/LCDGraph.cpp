/*
 * Keeps the LCD's 32-bit pixels in a static buffer and converts between them, palette indices and
 * RGB565. CreateLCDGraphDevice builds the one device, which ports then draw on; on its periodic
 * tick FlushDirty passes the changed areas through Flush to the emulated LCD. Device pointers
 * handed out earlier stop being valid once DestroyLCDGraphDevice has run.
 */
#include "console/graph/LCDGraph.h"

#include <memory>

#include "console/graph/EmuGraphDeviceLCD.h"
#include "console/graph/LCDTextFont.h"
#include "host/os/os_filled_memory.h"

constinit const CHMIPattern gLCDPatternEvenColumns(0xAAAAAAAAu, 0xAAAAAAAAu);
constinit const CHMIPattern gLCDPatternOddColumns(0x55555555u, 0x55555555u);
constinit const CHMIPattern gLCDPatternEvenRows(0xFF00FF00u, 0xFF00FF00u);
constinit const CHMIPattern gLCDPatternOddRows(0x00FF00FFu, 0x00FF00FFu);

namespace {
uint32_t gLCDPixels[kLCDWidth * kLCDHeight];
std::unique_ptr<CLCDGraphDevice> gLCDDevice;

CHMIColor PaletteColor(int index)
{
    return CHMIColor::FromPacked(kLCDPalette[index & 0xFF]);
}
}  // namespace

CLCDGDeviceBase::CLCDGDeviceBase(void* pixels) : CHMIGraphDevice32(kLCDWidth, kLCDHeight, pixels)
{
    mFillValue = PaletteColor(kLCDClearColorIndex).AsWord();
}

CHMIColor CLCDGDeviceBase::IndexToColor(int index) const
{
    return PaletteColor(index);
}

int CLCDGDeviceBase::ColorToIndex(const CHMIColor& c) const
{
    // The table holds 16 x 16 x 16 colours, so only the top four bits of a channel count: 0x385670
    // looks up entry 0x357.
    return kLCDNearestColor[(c.red >> 4) << 8 | (c.green >> 4) << 4 | (c.blue >> 4)];
}

CLCDGraphDevice::CLCDGraphDevice() : CLCDGDeviceBase(gLCDPixels)
{
    SetPeriod(32);
    os::MapForWriting(gLCDPixels, sizeof gLCDPixels);  // the clear below writes all of it
    ClearRows(0, kLCDHeight - 1);
}

void CLCDGraphDevice::FlushDirty()
{
    // Each area apart: two changes far apart are not redrawn as the box around both.
    DirtyAreas areas;
    if (!TakeDirtyAreas(areas)) return;
    for (int i = 0; i < areas.count; ++i) Flush(areas.area[i]);
}

void CLCDGraphDevice::Flush(const CHMIRect& rect)
{
    // An area that arrives while no emulated LCD exists is dropped; start-up builds the device
    // before that LCD.
    if (CEmuGraphDeviceLCD* emu = GetEmuGraphDeviceLCD()) emu->Invalidate(rect);
}

CLCDGraphDevice* CreateLCDGraphDevice()
{
    // A second call returns the device already built, so constructing a port never replaces it.
    if (!gLCDDevice) gLCDDevice = std::make_unique<CLCDGraphDevice>();
    return gLCDDevice.get();
}

void DestroyLCDGraphDevice()
{
    gLCDDevice.reset();
}

CLCDGraphDevice* GetLCDGraphDevice()
{
    return gLCDDevice.get();
}

CLCDGPortBase::CLCDGPortBase(CLCDGDeviceBase* device) : CHMIGraphPort32(device)
{
    SetDefaultColors(15, 0);
    SetEraseColor(kLCDClearColorIndex);
    SetDefaultFont(&gLCDTextFont14pl);
    SetBounds(0, 0, kLCDWidth, kLCDHeight);
    Reset();
}

CHMIColor CLCDGPortBase::IndexToPixel(int index) const
{
    // Masking makes -1 transparent as well, since -1 & 0xFF is 255.
    if ((index & 0xFF) == 255) return CHMIColor(0, 255, 255, 255);
    return PaletteColor(index);
}

CHMIColor CLCDGPortBase::RGB565ToPixel(const RGB565& record) const
{
    if (record.transparent) return CHMIColor(0, 255, 255, 255);
    const uint16_t v = record.value;
    // The low bits stay zero, so 0xFFFF becomes 248, 252, 248 and not full white.
    return CHMIColor(static_cast<uint8_t>((v >> 11) << 3), static_cast<uint8_t>(((v >> 5) & 63) << 2),
                     static_cast<uint8_t>((v & 31) << 3));
}

CHMIGraphPort32::RGB565 CLCDGPortBase::IndexToRGB565(int index) const
{
    if ((index & 0xFF) == 255) return RGB565{0, true};
    const CHMIColor c = PaletteColor(index);
    // 0x385670 packs as 7 << 11 | 21 << 5 | 14, which is 0x3AAE.
    return RGB565{static_cast<uint16_t>((c.red >> 3) << 11 | (c.green >> 2) << 5 | (c.blue >> 3)), false};
}

CLCDGraphPort::CLCDGraphPort() : CLCDGPortBase(CreateLCDGraphDevice()) {}

void SetLCDTextStyle(CHMIGraphPort& port)
{
    port.SetFont(&gLCDTextFont14pl);
    port.SetForeColor(34);
    port.SetBackTransparent();
}
