// The LCD backlight-off window: a practically invisible window that blacks
// the display out while the panel-blackout setting (0x17000031) is on, and
// that sees the keys first.  Waking keys close it one variable-notifier
// flush later; a SEL key selects its strip's channel without waking, and a
// MUTE key may only wake.  Main thread only.
#pragma once

#include <cstdint>

#include "console/hmi/window/LCDWindow.h"
#include "console/params/notify/PrmListenerKinds.h"
#include "console/widgets/ui/UIWindowStatus.h"

// Writes the backlight-off state 0x17000040 (checked, transmitted,
// clamped) unless the panel-blackout setting is off and force is not set.
void SetBacklightOff(int value, bool force);

class CLCDWinLcdBacklightOff : public CLCDWindow, public CUIWindowStatusNotifier, public CPrmListenerVarChar {
public:
    CLCDWinLcdBacklightOff(CDataStream& stream, CHMIPane* parent);
    ~CLCDWinLcdBacklightOff() override;

    // The wake variable changed: the window asks to close.
    virtual void OnWake();

    void Deactivate() override;
    bool OnKey(int key) override;
    bool OnKeyUp(int /*key*/) override { return true; }
    void DrawSelf(CHMIGraphPort& /*port*/) override {}

    // Variable listener part.
    void OnChange() override;
    void OnSubChange(CPrmListener* sub) override;

    // Sets the wake variable to 1 (only the first wake counts).
    void Wake();
    bool IsWakePending() const { return mWake != 0; }

private:
    int8_t mWake = 0;
    CPrmListenerSys mBlackout;
};

// The window's script (at (0, 0), 1 x 1, no panes) and its launcher.
const CHMIScript& LcdBacklightOffScript();
CLCDUniStatusWindow& LcdBacklightOffWindow();

// The LCD's system object (nothing to do yet beyond existing).
class CSysLcd {
public:
    virtual ~CSysLcd() = default;
};
CSysLcd& GetSysLcd();
