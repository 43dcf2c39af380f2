// The console's configuration block ("CONF"): 148 bytes at the start of the
// second-last flash sector, carrying the fader calibration.
#pragma once

#include <cstdint>
#include "host/core/Hook.h"


constexpr int kConfigBlockSize = 148;
constexpr int kConfigEndMarkOffset = 144;
constexpr int kConfigFaderCalOffset = 8;
constexpr int kFaderCalEntryCount = 17;
constexpr int kFaderCalEntrySize = 8;  // four int16 fader positions

// Where the block hands its fader calibration entries when it is loaded, and
// what a default entry is: the panel's fader calibrator, installed at
// start-up.  Without one the entries stay in the block and a default entry
// is four zero positions.
class CFaderCalibrationSink {
public:
    virtual ~CFaderCalibrationSink() = default;
    // The 17 entries (or none); immediate builds the tables at once.
    virtual void SetCalibration(const uint8_t* entries, bool immediate) = 0;
    // Writes the default 8-byte entry.
    virtual void WriteDefaultEntry(uint8_t* entry) = 0;
};
extern Hook<CFaderCalibrationSink*> gFaderCalibrationSink;

class CConfigPrm {
public:
    CConfigPrm();
    virtual ~CConfigPrm();
    CConfigPrm(const CConfigPrm&) = delete;
    CConfigPrm& operator=(const CConfigPrm&) = delete;

    // Load; a block without both marks is replaced by the defaults (false).
    // Either way the fader calibration sink takes the calibration entries.
    bool LoadOrInit();
    // Copies the block from its sector (once: nothing when already loaded).
    void Load();
    // Marks, zero fields and default calibration entries; then Save.
    bool InitDefaults();
    // Erases the sector and programs the block into it.
    bool Save();

    const uint8_t* GetBuffer() const { return mBuffer; }
    uint8_t* GetFlashAddress() const { return mFlashAddress; }

private:
    uint8_t* mFlashAddress = nullptr;
    uint8_t* mBuffer;
};

// The global configuration block, made by CreateProjectRecord.
extern CConfigPrm* gConfigPrm;
