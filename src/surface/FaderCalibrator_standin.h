// The fader calibrator as the configuration block uses it.
#pragma once

#include <cstdint>

constexpr int kFaderCalEntryCount = 17;
constexpr int kFaderCalEntrySize = 8;  // four int16 fader positions

// stand-in: the lookup tables are not built and the reference steps of the
// level stepper are not known yet; the calibrator only keeps the points it is
// given, and its default entry is four zero positions.
class CFaderCalibrator {
public:
    // Copies the 17 entries (when given); immediate builds the tables at once.
    void SetCalibration(const uint8_t* entries, bool immediate);
    const uint8_t* GetPoints() const { return mPoints; }
    int GetSetCount() const { return mSetCount; }

private:
    uint8_t mPoints[kFaderCalEntryCount * kFaderCalEntrySize] = {};
    int mSetCount = 0;
};

extern constinit CFaderCalibrator gFaderCalibrator;

// Writes the calibrator's default entry; nothing for a null entry.
void WriteDefaultFaderCalEntry(uint8_t* entry);
