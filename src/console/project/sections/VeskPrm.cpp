/*
 * Copies a snake unit's record to and from the file, split into a "COM " body and a slot table.
 * Import goes from the unit record to the file body and Export goes back; both do nothing while no
 * unit is bound. The records reach the unit through a shared CVeskUnitBinding, so one Bind moves
 * them all to another port.
 */
#include "console/project/sections/VeskPrm.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "console/params/store/ConfigPrm.h"
#include "console/params/system/VeskInfoPrms.h"

namespace {

constexpr int kModelCodes = 6;       // 0..5; anything else is no unit
constexpr int kFirstSlotByte = 3;
constexpr int kFlagByte = 23;        // then the 16 name bytes
constexpr int kComHeadBytes = 3;     // model code and the two counts
constexpr int kConfigByte = 6;
constexpr int kSlotToFile[] = {1, 2, 3, 0, 4, 5};

uint8_t ModelCode(int code)
{
    return static_cast<uint8_t>(code >= 0 && code < kModelCodes ? code : kVeskNoDevice);
}

}  // namespace

int VeskSlotToFile(int code)
{
    // Unknown codes give 0, which is also the file code of unit code 3: a unit code of 9 is saved
    // as 0 and loads as 3.
    return code >= 0 && code < static_cast<int>(std::size(kSlotToFile)) ? kSlotToFile[code] : 0;
}

int VeskSlotFromFile(int code)
{
    const auto* it = std::find(std::begin(kSlotToFile), std::end(kSlotToFile), code);
    return it != std::end(kSlotToFile) ? static_cast<int>(it - std::begin(kSlotToFile)) : 0;
}

void CDLPJConvVeskConfPrm::Import()
{
    // A null block fails the first test, so neither comparison reads through it.
    const bool stored = mBlock && std::memcmp(mBlock, "CONF", 4) == 0 &&
                        std::memcmp(mBlock + kConfigEndMarkOffset, "CONF", 4) == 0;
    mBody.mBytes[0] = stored ? mBlock[kConfigByte] : 0;
}

CDLPJVeskDevSlotPrm::CDLPJVeskDevSlotPrm(CDLPJPrm* parent) : CDLPJTablePrm<char>(parent, "SLOT", kVeskSlotCount) {}

void CDLPJConvVeskDevComPrm::Import()
{
    const uint8_t* unit = mUnit->Get();
    if (!unit)
        return;
    uint8_t* b = mBody.mBytes;
    b[0] = ModelCode(unit[0]);
    std::memcpy(b + 1, unit + 1, kComHeadBytes - 1);
    // Bytes 23..39 follow the three head bytes directly, 3 + 17 = 20 in all; the slot bytes
    // between them belong to the "SLOT" table.
    std::memcpy(b + kComHeadBytes, unit + kFlagByte, kVeskInfoSize - kFlagByte);
}

void CDLPJConvVeskDevComPrm::Export()
{
    uint8_t* unit = mUnit->Get();
    if (!unit)
        return;
    const uint8_t* b = mBody.mBytes;
    unit[0] = ModelCode(b[0]);
    std::memcpy(unit + 1, b + 1, kComHeadBytes - 1);
    std::memcpy(unit + kFlagByte, b + kComHeadBytes, kVeskInfoSize - kFlagByte);
}

void CDLPJConvVeskDevSlotPrm::Import()
{
    if (const uint8_t* unit = mUnit->Get())
        for (int s = 0; s < kVeskSlotCount; ++s)
            mTable[static_cast<std::size_t>(s)] = static_cast<char>(VeskSlotToFile(unit[kFirstSlotByte + s]));
}

void CDLPJConvVeskDevSlotPrm::Export()
{
    if (uint8_t* unit = mUnit->Get())
        for (int s = 0; s < kVeskSlotCount; ++s)
            unit[kFirstSlotByte + s] =
                static_cast<uint8_t>(VeskSlotFromFile(static_cast<uint8_t>(mTable[static_cast<std::size_t>(s)])));
}

CDLPJConvVeskDevPrm::CDLPJConvVeskDevPrm(CDLPJPrm* parent, const CVeskUnitBinding* unit)
    : CDLPJVeskDevPrm(parent), mCom(this, unit), mSlot(this, unit)
{
    SetChildren({&mCom, &mSlot});
}

// The children get the address of mUnit, not the unit pointer itself, so mUnit has to stay in
// place as long as they live.
CDLPJConvVeskPortPrm::CDLPJConvVeskPortPrm(CDLPJPrm* parent, uint8_t* unit)
    : CDLPJVeskPortPrm(parent), mUnit(unit), mDev(this, &mUnit)
{
    SetChildren({&mDev});
}
