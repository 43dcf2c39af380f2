// The console's configuration block ("CONF"): 148 bytes at the start of the
// second-last flash sector, carrying the fader calibration.
#pragma once

#include <cstdint>

constexpr int kConfigBlockSize = 148;
constexpr int kConfigEndMarkOffset = 144;
constexpr int kConfigFaderCalOffset = 8;

class CConfigPrm {
public:
    CConfigPrm();
    virtual ~CConfigPrm();
    CConfigPrm(const CConfigPrm&) = delete;
    CConfigPrm& operator=(const CConfigPrm&) = delete;

    // Load; a block without both marks is replaced by the defaults (false).
    // Either way the fader calibrator takes the calibration entries.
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
