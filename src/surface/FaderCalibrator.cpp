/*
 * Keeps a raw copy of the fader calibration points and counts how often they are set.
 */
#include "surface/FaderCalibrator.h"

#include <cstring>

constinit CFaderCalibrator gFaderCalibrator;

void CFaderCalibrator::SetCalibration(const uint8_t* entries, bool)
{
    if (entries)
        std::memcpy(mPoints, entries, sizeof(mPoints));
    // A null call counts too, though it leaves the points unchanged.
    ++mSetCount;
}

void WriteDefaultFaderCalEntry(uint8_t* entry)
{
    if (entry)
        std::memset(entry, 0, kFaderCalEntrySize);
}

void CFaderCalibrator::WriteDefaultEntry(uint8_t* entry) { WriteDefaultFaderCalEntry(entry); }
