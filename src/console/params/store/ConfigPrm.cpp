/*
 * Keeps a RAM copy of the configuration block and moves it to and from flash. LoadOrInit loads the
 * copy, tests the marks at both ends, falls back to defaults and then hands the calibration
 * entries to the sink. Load also records the flash address, and Save refuses to run without it, so
 * Load has to come first.
 */
#include "console/params/store/ConfigPrm.h"

#include <cstring>

#include "console/params/flash/FlashMemory.h"

namespace {

constexpr char kConfigMark[4] = {'C', 'O', 'N', 'F'};

}  // namespace

CConfigPrm* gConfigPrm = nullptr;
constinit Hook<CFaderCalibrationSink*> gFaderCalibrationSink;

CConfigPrm::CConfigPrm() : mBuffer(new uint8_t[kConfigBlockSize]())
{
}

CConfigPrm::~CConfigPrm()
{
    delete[] mBuffer;
}

void CConfigPrm::Load()
{
    if (mFlashAddress)
        return;
    CFlashMemory flash;
    mFlashAddress = flash.GetSectorAddress(flash.GetSectorCount() - 2);
    if (mFlashAddress)
        std::memcpy(mBuffer, mFlashAddress, kConfigBlockSize);
}

bool CConfigPrm::LoadOrInit()
{
    Load();
    // The 17 entries of 8 bytes from offset 8 end at 144, where the second mark starts, so the two
    // marks enclose everything else in the block.
    bool loaded = std::memcmp(mBuffer, kConfigMark, 4) == 0 &&
                  std::memcmp(mBuffer + kConfigEndMarkOffset, kConfigMark, 4) == 0;
    if (!loaded)
        InitDefaults();
    // Comes after the defaults, so the sink gets usable entries on either path.
    if (gFaderCalibrationSink)
        gFaderCalibrationSink->SetCalibration(mBuffer + kConfigFaderCalOffset, true);
    return loaded;
}

bool CConfigPrm::InitDefaults()
{
    std::memcpy(mBuffer, kConfigMark, 4);
    std::memcpy(mBuffer + kConfigEndMarkOffset, kConfigMark, 4);
    std::memset(mBuffer + 4, 0, 4);
    for (int i = 0; i < kFaderCalEntryCount; ++i) {
        uint8_t* entry = mBuffer + kConfigFaderCalOffset + i * kFaderCalEntrySize;
        if (gFaderCalibrationSink)
            gFaderCalibrationSink->WriteDefaultEntry(entry);
        else
            std::memset(entry, 0, kFaderCalEntrySize);
    }
    return Save();
}

bool CConfigPrm::Save()
{
    if (!mFlashAddress)
        return false;
    CFlashMemory flash;
    return flash.Erase(mFlashAddress, kConfigBlockSize) && flash.Program(mBuffer, mFlashAddress, kConfigBlockSize);
}
