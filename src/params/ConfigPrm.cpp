/*
 * Keeps the configuration block in RAM and mirrors it to its flash sector. LoadOrInit loads the
 * block, checks the marks at both ends, writes defaults when either is missing, and then passes
 * the calibration on. Save depends on the address that Load finds, so Load has to come first.
 */
#include "params/ConfigPrm.h"

#include <cstring>

#include "params/FlashMemory.h"
#include "surface/FaderCalibrator_standin.h"

namespace {

constexpr char kConfigMark[4] = {'C', 'O', 'N', 'F'};

}  // namespace

CConfigPrm* gConfigPrm = nullptr;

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
    // Without an address the buffer keeps its initial zeros, so the mark check in LoadOrInit fails
    // and the defaults are used.
    if (mFlashAddress)
        std::memcpy(mBuffer, mFlashAddress, kConfigBlockSize);
}

bool CConfigPrm::LoadOrInit()
{
    Load();
    bool loaded = std::memcmp(mBuffer, kConfigMark, 4) == 0 &&
                  std::memcmp(mBuffer + kConfigEndMarkOffset, kConfigMark, 4) == 0;
    if (!loaded)
        InitDefaults();
    gFaderCalibrator.SetCalibration(mBuffer + kConfigFaderCalOffset, true);
    return loaded;
}

bool CConfigPrm::InitDefaults()
{
    std::memcpy(mBuffer, kConfigMark, 4);
    std::memcpy(mBuffer + kConfigEndMarkOffset, kConfigMark, 4);
    std::memset(mBuffer + 4, 0, 4);
    for (int i = 0; i < kFaderCalEntryCount; ++i)
        WriteDefaultFaderCalEntry(mBuffer + kConfigFaderCalOffset + i * kFaderCalEntrySize);
    return Save();
}

bool CConfigPrm::Save()
{
    if (!mFlashAddress)
        return false;
    CFlashMemory flash;
    return flash.Erase(mFlashAddress, kConfigBlockSize) && flash.Program(mBuffer, mFlashAddress, kConfigBlockSize);
}
