// The fader calibrator, the configuration block's calibration sink.
#pragma once

#include <cstdint>

#include "params/store/ConfigPrm.h"

// stand-in: the lookup tables are not built and the reference steps of the
// level stepper are not known yet; the calibrator only keeps the points it is
// given, and its default entry is four zero positions.
class CFaderCalibrator : public CFaderCalibrationSink {
public:
    // Copies the 17 entries (when given); immediate builds the tables at once.
    void SetCalibration(const uint8_t* entries, bool immediate) override;
    void WriteDefaultEntry(uint8_t* entry) override;
    const uint8_t* GetPoints() const { return mPoints; }
    int GetSetCount() const { return mSetCount; }

private:
    uint8_t mPoints[kFaderCalEntryCount * kFaderCalEntrySize] = {};
    int mSetCount = 0;
};

extern constinit CFaderCalibrator gFaderCalibrator;

// Writes the calibrator's default entry; nothing for a null entry.
void WriteDefaultFaderCalEntry(uint8_t* entry);

// Start-up: the configuration block hands its entries to gFaderCalibrator.
inline void InstallFaderCalibrator() { gFaderCalibrationSink = &gFaderCalibrator; }
