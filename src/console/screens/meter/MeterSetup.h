// METER SETUP: the console's metering settings (system parameters shared by
// every meter): the metering points of the channels and of the buses, peak
// hold, over level and hold time; the extended popup adds the meter mode
// (dBFS, BBC PPM, NORDIC).  The hold time has a formatter of its own.
#pragma once

#include "console/hmi/control/UIValueFormatter.h"

class CHMIScript;

// The choices of the metering points and of the meter mode.
enum : int {
    kMeterChPointPreamp = 0,
    kMeterChPointPreFader = 6,
    kMeterChPointPostFader = 7,
    kMeterBusPointPreEq = 1,
    kMeterBusPointPreFader = 2,
    kMeterBusPointPostLimiter = 4,
    kMeterModeDbfs = 0,
    kMeterModeBbcPpm = 1,
    kMeterModeNordic = 2,
};
// The hold time that keeps a peak until it is cleared.
inline constexpr int kMeterHoldContinue = 4;

// "1sec" .. "4sec" for 0..3, "CONTINUE" for 4.
class CMeterVFrmtHoldTime : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override;
};
extern CMeterVFrmtHoldTime sHoldTimeFormatter;

// The popup of the METER SETUP F-key, and the extended one of key 4101.
const CHMIScript& MeterSetupPopupScript();
const CHMIScript& MeterSetupExtPopupScript();
