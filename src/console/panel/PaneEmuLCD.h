// The panel's LCD pane: shows the emulated LCD's image and passes the mouse
// on to the LCD's mouse.
#pragma once

#include "console/graph/EmuGraphDeviceLCD.h"
#include "host/ui/pane/LPane.h"

// It binds itself to the emulated LCD, which invalidates it for every
// rectangle the console software changes from then on (what changed before
// is in its first drawing), and draws the emulated LCD's pixels.  A press
// and a release press and release the LCD mouse (LcdMousePress,
// LcdMouseRelease), a drag moves it.
class CPaneEmuLCD : public LPane, public CEmuLCDSink, public LMouseHandler {
public:
    // From a pane table (x, y, width, height), or a top pane.
    CPaneEmuLCD(LDataStream& stream, LPane* parent);
    explicit CPaneEmuLCD(const LRect& rect);
    ~CPaneEmuLCD() override;

    void OnDraw(LGraphPort* port) override;
    void InvalidateRect(int left, int top, int right, int bottom, int flag) override;

    // A press inside the pane presses the LCD mouse and starts the tracking.
    bool AcceptsMouseDown(int flags, const LPoint& local) override;
    // Only moves the LCD mouse (its position, then its move handling).
    void OnMouseDrag(int flags, const LPoint& local) override;
    // The LCD mouse's release, then the base's.
    bool HandleMouseUp(int flags, const LPoint& local) override;

private:
    void Bind();
};
