// The parameter memory of the second unit type (units 0 and 1, 636 bytes
// each).  Both images get their defaults at start-up; nothing edits or sends
// them afterwards.
//
// TervoPrmId: unit << 31 | block << 24 | index << 16 | element << 8 | prm.
#pragma once

#include <cstdint>

#include "console/params/notify/PrmNotifier.h"
#include "console/params/store/PrmRW.h"

constexpr int kTervoImageSize = 636;
constexpr int kTervoUnitCount = 2;

struct TervoUnitImage {
    uint8_t mBytes[kTervoImageSize];
};

namespace TervoPrmId {
constexpr PrmId Make(int unit, int block, int index, int element, int prm)
{
    return static_cast<PrmId>(static_cast<uint32_t>(unit & 1) << 31 | static_cast<uint32_t>(block & 0x7F) << 24 |
                              static_cast<uint32_t>(index & 0xFF) << 16 | static_cast<uint32_t>(element & 0xFF) << 8 |
                              static_cast<uint32_t>(prm & 0xFF));
}
constexpr int Unit(PrmId id) { return static_cast<int>(static_cast<uint32_t>(id) >> 31); }
}  // namespace TervoPrmId

// Value operation op (0 defaults, 1 range check, 2 and 3 byte order) over
// the whole image; true when every value passed.
bool ProcessTervoUnitImage(uint8_t* image, int op);

class CTervoPrmRW : public CPrmRecordRW {
public:
    explicit CTervoPrmRW(uint8_t* image) : mImage(image) {}
    bool Resolve(PrmId id, SPrmHandle* handle) override;

private:
    uint8_t* mImage;
};

class CEveryTervoPrmRW : public CPrmRecordRW {
public:
    explicit CEveryTervoPrmRW(TervoUnitImage* images, int units = kTervoUnitCount) : mImages(images), mUnits(units) {}
    bool Resolve(PrmId id, SPrmHandle* handle) override;
    void OnWritten(const SPrmHandle* handle, int value) override { TransmitPrm(handle->mId, value); }
    // Unit 0 or 1; null otherwise.
    uint8_t* GetUnitImage(int unit) const;

protected:
    virtual void OnUnitImageChanged() { TransmitUnitImage(); }
    virtual void TransmitPrm(PrmId, int) {}
    virtual void TransmitUnitImage() {}

private:
    TervoUnitImage* mImages;
    int mUnits;
};

class CRemoteTervoPrmRW : public CEveryTervoPrmRW {
public:
    using CEveryTervoPrmRW::CEveryTervoPrmRW;
    void OnWritten(const SPrmHandle* handle, int value) override;

protected:
    void OnUnitImageChanged() override;
};

class CCurTervoPrmRW : public CRemoteTervoPrmRW {
public:
    using CRemoteTervoPrmRW::CRemoteTervoPrmRW;

protected:
    void TransmitPrm(PrmId id, int value) override;
};

// The link's entry for this unit type: it sends nothing.
void SendTervoParam(PrmId id, int value);

extern TervoUnitImage* gTervoUnitImages;
extern CRemoteTervoPrmRW* gTervoRemoteStore;
extern CCurTervoPrmRW* gTervoCurStore;
extern CPrmNotifier32* gTervoNotifier;
void CreateTervoMemory();
void DestroyTervoMemory();
// The defaults of a new image for unit 0 or 1.
void ResetTervoUnitImage(int unit);
