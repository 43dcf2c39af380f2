// The console's identity: a 40-byte record at the start of the last flash
// sector with the serial number and two further data groups, each guarded by
// a check word; the USB string descriptors built from it; and the MAC
// address derived from the serial number.
//
// The program builds one identity record, empty, and never loads it: this
// system presents no USB device of its own.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/runtime/DataBitMap.h"
#include "console/params/flash/FlashSavePrm.h"
#include "console/params/system/MacAdrs.h"

// One group: four 16-bit data words and the check word, least significant
// byte first.  The group is valid when the five words sum to 0 modulo 65,536.
struct SIdentityGroup {
    uint8_t mData[8];
    uint8_t mCheck[2];
    uint8_t mUnused[2];
};

struct _SIdentityPrm {
    static constexpr int kGroupCount = 3;
    static constexpr int kSerialGroup = 2;  // its first seven bytes are the serial number
    static constexpr int kSerialLength = 7;

    char mTag[4];  // "IDNT"
    SIdentityGroup mGroups[kGroupCount];
};
static_assert(sizeof(_SIdentityPrm) == 40);

// True when the group's data words and check word sum to 0 modulo 65,536.
bool IsIdentityGroupValid(const SIdentityGroup& group);

// One USB string descriptor: byte 0 the total length, byte 1 the type (3),
// then two bytes per character (the character, then 0).  Empty: no buffer.
class CUsbStrDescrip {
public:
    static constexpr int kMaxLength = 255;  // byte 0 holds the length

    CUsbStrDescrip() = default;
    ~CUsbStrDescrip() { delete[] mBuffer; }
    CUsbStrDescrip(const CUsbStrDescrip&) = delete;
    CUsbStrDescrip& operator=(const CUsbStrDescrip&) = delete;

    // Appends the characters; false (nothing appended) when the descriptor
    // would grow beyond 255 bytes.
    bool Append(std::string_view text);
    void Clear();

    // Null when empty.
    const uint8_t* GetData() const { return mBuffer; }
    int GetLength() const { return mBuffer ? mBuffer[0] : 0; }

private:
    uint8_t* mBuffer = nullptr;
};

class CIdentityPrm : public CFlashSavePrm<_SIdentityPrm> {
public:
    CIdentityPrm() : mValid(_SIdentityPrm::kGroupCount) {}

    // Reads the record (see CFlashSavePrm::Load), then builds the descriptors.
    bool Load() override;
    // Takes image as the new identity: every group counts as valid.
    bool Store(const _SIdentityPrm* image) override;
    // "IDNT" with all three groups erased and none valid.
    void Reset() override;
    // The last sector.
    int GetSector(int sectorCount) override { return sectorCount - 1; }
    // True when the record starts with "IDNT"; each group's validity bit
    // then follows its check word (all clear otherwise).
    bool IsValid() override;

    // Data 0xFF and check word 0: the group is not valid.
    void ResetGroup(int group);
    void ResetSerial() { ResetGroup(_SIdentityPrm::kSerialGroup); }
    bool IsGroupValid(int group) { return mValid.Test(group); }

    // The product descriptor: model name, " ", category name; the second:
    // model name, and " " with the seven serial characters when the serial
    // group is valid and the console is not in test mode.
    void BuildUsbStrings();

    const CUsbStrDescrip& GetProductDescriptor() const { return mProduct; }
    const CUsbStrDescrip& GetSerialDescriptor() const { return mProductSerial; }
    // The serial characters of the image (valid or not).
    std::string_view GetSerialText() const;

private:
    CDataBitMap mValid;
    CUsbStrDescrip mProduct;
    CUsbStrDescrip mProductSerial;
};

// A serial text: a capital letter, two characters that are not examined and
// four decimal digits.  The value is the letter's value x 10,000 + the digits,
// "A" to "Y" counting 1 to 25 and "Z" 0; -1 for any other text (also one
// shorter than seven characters).
int ParseSerialNumber(std::string_view text);

// The MAC address of network interface 0 or 1 (the same for both): the
// vendor prefix, then the serial value plus the current model's base as
// three bytes, most significant first.  false (output untouched) for
// another interface, a serial text that does not parse, a model without a
// base or a serial value not below the model's limit.
bool DeriveMacAddress(std::string_view serial, int netInterface, CMacAdrs* output);

// The global identity record, null outside CreateIdentityPrm ..
// DestroyIdentityPrm; made empty (nothing read from the flash).
extern CIdentityPrm* gIdentityPrm;
void CreateIdentityPrm();
void DestroyIdentityPrm();
