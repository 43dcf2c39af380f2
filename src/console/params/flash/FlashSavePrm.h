// A small record of type T kept at the start of one sector of the emulated
// flash.  The object holds an image of the record; Load reads the image from
// the flash and Save writes it back (the whole sector is erased first, so
// the sector holds nothing else).
#pragma once

#include <cstring>
#include <type_traits>

#include "console/params/flash/FlashMemory.h"

template <class T>
class CFlashSavePrm {
    static_assert(std::is_trivially_copyable_v<T>, "the record is copied as bytes");

public:
    // The image starts as zero bytes; the flash address is found on first use.
    CFlashSavePrm() : mImage(new T()) {}
    virtual ~CFlashSavePrm() { delete mImage; }
    CFlashSavePrm(const CFlashSavePrm&) = delete;
    CFlashSavePrm& operator=(const CFlashSavePrm&) = delete;

    // Reads the record into the image.  A record that fails IsValid is reset
    // and written back, and the answer is false; false too without a flash.
    virtual bool Load()
    {
        if (!Locate())
            return false;
        std::memcpy(mImage, mAddress, sizeof(T));
        if (IsValid())
            return true;
        Reset();
        Save();
        return false;
    }
    // Copies image over the object's image and saves it (false for null).
    virtual bool Store(const T* image)
    {
        if (!image)
            return false;
        std::memcpy(mImage, image, sizeof(T));
        return Save();
    }
    // Sets the image to the empty record.
    virtual void Reset() = 0;
    // The sector the record lives in, given the flash's sector count.
    virtual int GetSector(int sectorCount) = 0;
    virtual bool IsValid() { return true; }

    // Erases the record's sector and programs the image at its start.
    bool Save()
    {
        if (!Locate())
            return false;
        CFlashMemory flash;
        return flash.Erase(mAddress, sizeof(T)) && flash.Program(mImage, mAddress, sizeof(T));
    }

    const T* GetImage() const { return mImage; }
    // Null until the record was first loaded or saved.
    const uint8_t* GetAddress() const { return mAddress; }

protected:
    T* mImage;

private:
    bool Locate()
    {
        if (!mAddress) {
            CFlashMemory flash;
            mAddress = flash.GetSectorAddress(GetSector(flash.GetSectorCount()));
        }
        return mAddress != nullptr;
    }

    uint8_t* mAddress = nullptr;
};
