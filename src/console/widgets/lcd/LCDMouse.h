// The LCD's mouse: the pointer of the emulated 800 x 480 LCD, which on every
// move decides which mouse commander is current, and the LCD flavours of
// commander and tracker, which can move the keyboard focus to the cursor of
// the widget that the user clicks.  Main thread only.
#pragma once

#include "console/hmi/input/HMIMouse.h"
#include "console/widgets/graphs/Q15.h"

class CHMICursor;

class CLCDMouse : public CHMIMouse {
public:
    CLCDMouse() : CHMIMouse(800, 480) {}

    // The pointer position in LCD pixels with 15 fraction bits.
    void SetPoint(CQ15 x, CQ15 y);
    void SetPosition(CHMIPoint point) override { SetPoint(CQ15(point.x), CQ15(point.y)); }
    // The current commander is offered the move first (a drag continues);
    // else it stays current while the pointer is over it in its window and
    // only hears the hover; otherwise it is released and the commander under
    // the pointer in the active window group becomes current.
    void OnMove(CHMIPoint point) override;
};

// The global LCD mouse, the HMI layer's current mouse while it exists (null
// outside CreateLCDMouse .. DestroyLCDMouse).
CLCDMouse* GetLCDMouse();
void CreateLCDMouse();
void DestroyLCDMouse();

// Makes a linked cursor its group's current cursor when it is enabled and
// its pane is shown; nothing otherwise.
void FocusLinkedCursor(CHMICursor* cursor);

class CLCDMouseCommander : public CHMIMouseCommander {
public:
    explicit CLCDMouseCommander(CHMIPane* pane) : CHMIMouseCommander(pane) {}

    void FocusCursor() { FocusLinkedCursor(mLinkedCursor); }
    void SetLinkedCursor(CHMICursor* cursor) { mLinkedCursor = cursor; }
    CHMICursor* GetLinkedCursor() const { return mLinkedCursor; }

private:
    CHMICursor* mLinkedCursor = nullptr;
};

class CLCDMouseTracker : public CHMIMouseTracker {
public:
    explicit CLCDMouseTracker(CHMIPane* pane) : CHMIMouseTracker(pane) {}

    // A drag focuses the linked cursor.
    void OnTrackBegin() override { FocusCursor(); }

    void FocusCursor() { FocusLinkedCursor(mLinkedCursor); }
    void SetLinkedCursor(CHMICursor* cursor) { mLinkedCursor = cursor; }
    CHMICursor* GetLinkedCursor() const { return mLinkedCursor; }

private:
    CHMICursor* mLinkedCursor = nullptr;
};
