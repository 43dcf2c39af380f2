// The METER screen group: the METER key (256) opens whichever of METER,
// LAYER VIEW and NAME LIST was shown last (LED 0 lit while one is open).
// METER shows every channel's meter and small fader on the model's layout;
// its cursor and the selected channel follow each other.  F-keys: the
// other tabs, PEAK CLEAR and METER SETUP; Shift+F6 (key 4101) opens the
// extended METER SETUP with the meter mode.
#pragma once

#include <cstdint>

#include "console/frame/LCDScreen.h"
#include "console/hmi/input/HMICursor.h"
#include "console/params/target/TargetCh.h"

class CHMIScript;
class CHMIWindow;
class CLCDTabScreenMemorizer;

enum : int {
    kMeterScreenKey = kKeyHomeMeter,
    kMeterScreenLed = 0,
    kMeterTabMeter = 0,
    kMeterTabLayerView = 1,
    kMeterTabNameList = 2,
    kMeterSetupExtKey = 0x1005,  // F-key 5 with Shift
};
inline constexpr const char* kMeterScreenTitle = "METER";

class CLCDScreenMeter : public CLCDScreen, public CTargetChListener {
public:
    CLCDScreenMeter(CDataStream& stream, CHMIPane* parent);

    // The focused strip's channel becomes the selected channel (unless the
    // screen itself is moving the cursor).
    void NotifyUser(CHMICursor* cursor) override;
    // The first focus lands on the selected channel's strip.
    void OnOpened() override;
    // Stays while the meter screen is the home screen.
    int OnScreenClose() override;
    // A channel selected elsewhere moves the cursor to its strip.
    void OnTargetChChanged() override;

    bool IsFollowing() const { return mFollowing != 0; }

private:
    uint8_t mFollowing = 0;
};

// The cursor of a screen's own group whose id is the selected channel's
// (kind << 8 | index); null when none.
CHMICursor* FindSelectedChCursor(CHMIWindow* window);
// Records that cursor in the group's memo, so the first focus lands on it.
void MemoSelectedChCursor(CHMIWindow* window);

// The window key callback of METER and LAYER VIEW: key 4101 opens the
// extended METER SETUP with the screen as the open argument.
bool MeterScreenKeys(CHMIWindow* window, int key);

// METER SETUP: the popup as a child of the key's window.
bool MeterSetupAction(int32_t user, CHMIFKeyCmdr* command);

// The group's tabs (the scripts of the three screens; LAYER VIEW's is in
// LayerView.cpp) and the tab key.
const CHMIScript& MeterScreenScript();
const CHMIScript& MeterLayerViewScreenScript();
CLCDTabScreenMemorizer& MeterTabs();
// The same memory without its tabs filled in (for the scripts' tab items).
CLCDTabScreenMemorizer& MeterTabMemo();
// Where each tab's script is kept: fixed before any of the three is built,
// so that each screen's tab keys can name the other two screens.
CHMIScript& MeterTabScriptPlace(int tab);
// The tab keys: the current tab's, and for each other tab the key that
// switches the LCD to its screen.
void AddMeterTabKeys(CHMIScriptBuilder& b, int current);

// Made with the home screens' keys: the METER key's handler and the name
// list's target; destroyed with them.
void CreateMeterScreenKeys();
void DestroyMeterScreenKeys();
