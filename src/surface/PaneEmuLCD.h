// The panel's LCD pane: shows the emulated LCD's image.
#pragma once

#include "hmi/graph/EmuGraphDeviceLCD.h"
#include "platform/draw/LCGImage.h"
#include "platform/pane/LPane.h"

// stand-in: the panel replica is not built; this pane only shows the
// emulated LCD (no mouse or keys).  It binds itself to the emulated LCD,
// which invalidates it for every rectangle the console software changed.
class CPaneEmuLCD : public LPane, public CEmuLCDSink {
public:
    // From a pane table (x, y, width, height), or a top pane.
    CPaneEmuLCD(LDataStream& stream, LPane* parent);
    explicit CPaneEmuLCD(const LRect& rect);
    ~CPaneEmuLCD() override;

    void OnDraw(LGraphPort* port) override;
    void InvalidateRect(int left, int top, int right, int bottom, int flag) override;

    // Copies the LCD's pixels of rect into the pane's image.
    void CopyFromLCD(const LRect& rect);
    LCGImageARGB& Image() { return mImage; }

private:
    void Bind();
    LCGImageARGB mImage;
};
