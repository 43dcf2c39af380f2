// The LCD's palette and colour matching, the 800 x 480 LCD graph device with
// its 32 ms flush, and the LCD ports.
#pragma once

#include <cstdint>

#include "console/runtime/Periodical.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDPalette.h"

class CLCDTextFont14pl;

constexpr int kLCDWidth = 800;
constexpr int kLCDHeight = 480;
constexpr int kLCDClearColorIndex = 67;  // 0x385670

// An 800 x 480 32-bit device cleared to palette entry 67.
class CLCDGDeviceBase : public CHMIGraphDevice32 {
public:
    explicit CLCDGDeviceBase(void* pixels);
    virtual CHMIColor IndexToColor(int index) const;
    virtual int ColorToIndex(const CHMIColor& c) const;
};

// The one LCD device: an HMI periodic of 32 ms that hands what was drawn since its
// last tick, as one rectangle, to the emulated LCD.
class CLCDGraphDevice : public CLCDGDeviceBase, public CHMIPeriodical {
public:
    CLCDGraphDevice();
    void OnPeriodical() override { FlushDirty(); }
    void FlushDirty();
    // Hands a rectangle (right and bottom exclusive) to the emulated LCD.
    virtual void Flush(const CHMIRect& rect);
};

// Start-up and shut-down of the global LCD device (built before the frame painters).
CLCDGraphDevice* CreateLCDGraphDevice();
void DestroyLCDGraphDevice();
CLCDGraphDevice* GetLCDGraphDevice();

// A port over an LCD device: fore 15, back 0, erase 67, font CLCDTextFont14pl.
class CLCDGPortBase : public CHMIGraphPort32 {
public:
    explicit CLCDGPortBase(CLCDGDeviceBase* device);
    CHMIColor IndexToPixel(int index) const override;
    CHMIColor RGB565ToPixel(const RGB565& record) const override;
    virtual RGB565 IndexToRGB565(int index) const;
};

// The port on the global LCD device.
class CLCDGraphPort : public CLCDGPortBase {
public:
    CLCDGraphPort();
};

// The common label style: CLCDTextFont14pl, fore 34, transparent back.
void SetLCDTextStyle(CHMIGraphPort& port);

// Fill patterns of the LCD widgets (separate objects from the framework's).
extern const CHMIPattern gLCDPatternEvenColumns;  // 0xAAAAAAAA
extern const CHMIPattern gLCDPatternOddColumns;   // 0x55555555
extern const CHMIPattern gLCDPatternEvenRows;     // 0xFF00FF00
extern const CHMIPattern gLCDPatternOddRows;      // 0x00FF00FF
