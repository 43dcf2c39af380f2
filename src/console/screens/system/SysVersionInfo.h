// The SYSTEM screen's identity box: the product kind and model name, the
// system and panel versions and the backup battery's state, redrawn when the
// model information changes.  Main thread only.
#pragma once

#include <cstdint>

#include "console/hmi/pane/HMIPane.h"
#include "console/params/system/ModelInfo.h"

class CHMIGraphPort;

// A version word at the pen: its four digits from the top, '0' + digit
// each, with a '.' after the first (0x1021 "1.021"; 0xFFFF "?.???").
void DrawVersionWord(CHMIGraphPort& port, uint16_t word);
// The same into `text` (at least 6 bytes).
void FormatVersionWord(uint16_t word, char* text);

// Fields: position, width, height (204 x 84 on the SYSTEM screen).  The
// version and build number are taken from the global model information
// when the pane is built.
class CLCDPaneVersionInfo : public CHMIPaneRect, public CModelInfoListener {
public:
    static constexpr uint16_t kNoPanelVersion = 0xFFFF;

    CLCDPaneVersionInfo(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnModelInfoChanged() override { Invalidate(); }

    // Where the product text starts: 20 for model index 1, else 0.
    static int KindTextLeft(int modelIndex) { return modelIndex == 1 ? 20 : 0; }
    // Where the system version starts: 16 further left with a build number.
    static int VersionLeft(int buildNumber) { return buildNumber != 0 ? 134 : 150; }

private:
    uint16_t mSystemVersion = 0;
    int16_t mBuildNumber = 0;
    uint16_t mPanelVersion = kNoPanelVersion;
    uint8_t mBatteryGood = 1;
};
