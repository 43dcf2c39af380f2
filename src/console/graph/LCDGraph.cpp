#include "console/graph/LCDGraph.h"

#include <memory>

#include "console/graph/EmuGraphDeviceLCD.h"
#include "console/graph/LCDTextFont.h"
#include "host/os/os_filled_memory.h"

constinit const uint32_t kLCDPalette[256] = {
    0x000000, 0x0F0F0F, 0x1F1F1F, 0x2F2F2F, 0x3F3F3F, 0x4F4F4F, 0x5F5F5F, 0x6F6F6F, 0x8F8F8F, 0x8F8F8F, 0x9F9F9F, 0xAFAFAF, 0xBFBFBF, 0xCFCFCF, 0xDFDFDF, 0xD4D4D4,
    0x000000, 0x505050, 0xC0C0C0, 0xFFFFFF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0x800000, 0xB86C11, 0x008000, 0x008080, 0x000080, 0x800080,
    0x314443, 0x313131, 0xD9D5CE, 0xCCB48F, 0xE71533, 0x878787, 0x759E05, 0x000000, 0x262680, 0x4545E5, 0x803333, 0xCC3D3D, 0x808000, 0x008000, 0x008080, 0x801A80,
    0xFAEE4D, 0xFA9E1E, 0x1AFF57, 0xE71533, 0x0075A9, 0x8F8F8F, 0xD69618, 0xE71533, 0x9ADAED, 0xFFF100, 0xF078AC, 0xE62735, 0x000000, 0x000000, 0x000000, 0x141F29,
    0x1F2D39, 0x283D50, 0x2E465C, 0x385670, 0x436380, 0x59748C, 0x74889A, 0x93A5B6, 0x1B1D1F, 0x2E3136, 0x464C53, 0x4E545C, 0x4D565E, 0x6A6E74, 0x787D84, 0x82878B,
    0xA84252, 0xF78EA1, 0xFBA7B9, 0xFDB7C7, 0x9B7125, 0xD69618, 0xF9CA48, 0xFACE66, 0xFCDF63, 0xFEEE78, 0x0E4E6B, 0x549AB7, 0x44B0DD, 0x7BCEEC, 0x9EE2F7, 0xB6F0FD,
    0x404040, 0x737373, 0x7C7C7C, 0x818181, 0x878787, 0x8B8B8B, 0x9B9B9B, 0xABABAB, 0x24321A, 0x435D30, 0x6C805D, 0x93A288, 0x000000, 0x000000, 0x000000, 0x000000,
    0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000,
    0x005C85, 0x0075A9, 0x437287, 0x4F93B0, 0x84AFC1, 0x007835, 0x009944, 0x548C6D, 0x6BB38B, 0x95C8AC, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000,
    0x2E060C, 0xA01225, 0xCE1631, 0xE61E3B, 0xEC5B59, 0xF07780, 0x32290A, 0x8D804C, 0xA6891C, 0xCBA722, 0xE9C536, 0xF0CF53, 0xFFD22B, 0xFDE15A, 0x011F0E, 0x007835,
    0x13763D, 0x009944, 0x33A566, 0x4FB364, 0x78C370, 0x8ACB77, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000,
    0x1E232F, 0x2E3542, 0x3F4855, 0x385670, 0x4F5764, 0x5A6270, 0x6A707C, 0x848791, 0x5B0D19, 0xA00F24, 0x962C41, 0xE91533, 0xEC2F4A, 0x9C586A, 0xEC546A, 0xE299A5,
    0x1B1B81, 0x1919FF, 0x2727BB, 0x2727FF, 0x3A3EAD, 0x3333FF, 0x6363FE, 0xA3A3ED, 0x01652E, 0x1D6D47, 0x008F35, 0x009944, 0x00AC4D, 0x1DA65A, 0x41B272, 0x9CC8B3,
    0x686868, 0x646971, 0x737373, 0x7B7B7B, 0x828283, 0x979799, 0xB0B0B2, 0xC3C4C6, 0x600959, 0x880178, 0x920683, 0xA30993, 0x7C3E7E, 0xA7359B, 0xB151A7, 0xC493C2,
    0x6036B4, 0x6E3DD0, 0x7D4EDB, 0x665398, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000,
    0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000,
};

constinit const CHMIPattern gLCDPatternEvenColumns(0xAAAAAAAAu, 0xAAAAAAAAu);
constinit const CHMIPattern gLCDPatternOddColumns(0x55555555u, 0x55555555u);
constinit const CHMIPattern gLCDPatternEvenRows(0xFF00FF00u, 0xFF00FF00u);
constinit const CHMIPattern gLCDPatternOddRows(0x00FF00FFu, 0x00FF00FFu);

namespace {
uint8_t gNearestColor[4096];
uint32_t gLCDPixels[kLCDWidth * kLCDHeight];
std::unique_ptr<CLCDGraphDevice> gLCDDevice;

CHMIColor PaletteColor(int index)
{
    return CHMIColor::FromPacked(kLCDPalette[index & 0xFF]);
}
}  // namespace

void BuildNearestColorTable()
{
    // The search of every key runs in two passes over the palette: the
    // smallest distance (a loop without branches), then the first entry at
    // that distance, which is the entry the strict comparison in palette
    // order keeps.  Keys that no entry comes nearer to than 9999 keep 0.
    constexpr int kEntries = 255;
    int red[kEntries], green[kEntries], blue[kEntries];
    for (int j = 0; j < kEntries; ++j) {
        red[j] = static_cast<int>((kLCDPalette[j] >> 16) & 0xFF);
        green[j] = static_cast<int>((kLCDPalette[j] >> 8) & 0xFF);
        blue[j] = static_cast<int>(kLCDPalette[j] & 0xFF);
    }
    int partial[kEntries], distance[kEntries];
    for (int rg = 0; rg < 256; ++rg) {
        const int r = (rg >> 4) * 17, g = (rg & 15) * 17;
        for (int j = 0; j < kEntries; ++j) {
            const int dr = r - red[j], dg = g - green[j];
            partial[j] = dr * dr + dg * dg;
        }
        for (int bi = 0; bi < 16; ++bi) {
            const int b = bi * 17;
            int nearest = 9999;
            for (int j = 0; j < kEntries; ++j) {
                const int db = b - blue[j];
                distance[j] = partial[j] + db * db;
                nearest = distance[j] < nearest ? distance[j] : nearest;
            }
            int best = 0;
            if (nearest < 9999)
                while (distance[best] != nearest) ++best;
            gNearestColor[rg << 4 | bi] = static_cast<uint8_t>(best);
        }
    }
}

const uint8_t* GetNearestColorTable()
{
    return gNearestColor;
}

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
    return gNearestColor[(c.red >> 4) << 8 | (c.green >> 4) << 4 | (c.blue >> 4)];
}

CLCDGraphDevice::CLCDGraphDevice() : CLCDGDeviceBase(gLCDPixels)
{
    SetPeriod(32);
    os::MapForWriting(gLCDPixels, sizeof gLCDPixels);  // the clear below writes all of it
    ClearRows(0, kLCDHeight - 1);
}

void CLCDGraphDevice::FlushDirty()
{
    CHMIRect rect;
    if (TakeDirty(rect)) Flush(rect);
}

void CLCDGraphDevice::Flush(const CHMIRect& rect)
{
    if (CEmuGraphDeviceLCD* emu = GetEmuGraphDeviceLCD()) emu->Invalidate(rect);
}

CLCDGraphDevice* CreateLCDGraphDevice()
{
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
    if ((index & 0xFF) == 255) return CHMIColor(0, 255, 255, 255);
    return PaletteColor(index);
}

CHMIColor CLCDGPortBase::RGB565ToPixel(const RGB565& record) const
{
    if (record.transparent) return CHMIColor(0, 255, 255, 255);
    const uint16_t v = record.value;
    return CHMIColor(static_cast<uint8_t>((v >> 11) << 3), static_cast<uint8_t>(((v >> 5) & 63) << 2),
                     static_cast<uint8_t>((v & 31) << 3));
}

CHMIGraphPort32::RGB565 CLCDGPortBase::IndexToRGB565(int index) const
{
    if ((index & 0xFF) == 255) return RGB565{0, true};
    const CHMIColor c = PaletteColor(index);
    return RGB565{static_cast<uint16_t>((c.red >> 3) << 11 | (c.green >> 2) << 5 | (c.blue >> 3)), false};
}

CLCDGraphPort::CLCDGraphPort() : CLCDGPortBase(CreateLCDGraphDevice()) {}

void SetLCDTextStyle(CHMIGraphPort& port)
{
    port.SetFont(&gLCDTextFont14pl);
    port.SetForeColor(34);
    port.SetBackTransparent();
}
