/*
 * Checks and resets the flash identity record, builds USB strings from it and derives a MAC
 * address from a serial text. IsValid sets one validity bit per group, and BuildUsbStrings
 * consults the serial group's bit before it shows the serial number. The serial and MAC functions
 * at the end work on the text they are given and the current model, not on the record.
 */
#include "console/params/system/IdentityPrm.h"

#include <cstring>
#include <iterator>

#include "console/params/system/ModelInfo.h"
#include "console/params/target/TargetCh.h"

CIdentityPrm* gIdentityPrm = nullptr;

namespace {

constexpr char kIdentityTag[4] = {'I', 'D', 'N', 'T'};

// Assembles the word from bytes, least significant first, so neither alignment nor the byte order
// of the processor matters.
int Word(const uint8_t* p)
{
    return p[0] | (p[1] << 8);
}

// Per model index: serial values below the limit get base + value.
struct SMacRange {
    int mLimit;
    uint32_t mBase;
};
// The position is the model index, so a new model's entry goes at the end.
constexpr SMacRange kMacRanges[] = {
    {4096, 0xC49400}, {2560, 0xC4C800}, {5120, 0xC98200}, {4096, 0xC9AA00}, {10240, 0xC9CC00},
};

}  // namespace

// With data words 1, 2, 3 and 4 the check word must be 65536 - 10 = 0xFFF6. The mask drops the
// carries above 16 bits.
bool IsIdentityGroupValid(const SIdentityGroup& group)
{
    int sum = Word(group.mCheck);
    for (int i = 0; i < 4; ++i)
        sum += Word(group.mData + 2 * i);
    return (sum & 0xFFFF) == 0;
}

// ---------------------------------------------------------------------------

bool CUsbStrDescrip::Append(std::string_view text)
{
    // The two header bytes are counted only for the first text: "AB" on an empty descriptor makes
    // 2 + 4 = 6 bytes, and one more character makes 8. At most 126 characters fit, because 127
    // would need 256 bytes.
    const int old = GetLength();
    const int header = mBuffer ? 0 : 2;
    const size_t grown = static_cast<size_t>(old + header) + 2 * text.size();
    if (grown > kMaxLength)
        return false;
    auto* buffer = new uint8_t[grown];
    if (mBuffer)
        std::memcpy(buffer, mBuffer, static_cast<size_t>(old));
    uint8_t* p = buffer + old + header;
    for (char c : text) {
        *p++ = static_cast<uint8_t>(c);
        *p++ = 0;
    }
    // The copied header still holds the old length, so it is written again after each append.
    buffer[0] = static_cast<uint8_t>(grown);
    buffer[1] = 3;
    delete[] mBuffer;
    mBuffer = buffer;
    return true;
}

void CUsbStrDescrip::Clear()
{
    delete[] mBuffer;
    mBuffer = nullptr;
}

// ---------------------------------------------------------------------------

bool CIdentityPrm::Load()
{
    const bool valid = CFlashSavePrm::Load();
    // Built even when loading fails, so the descriptors always carry the model name.
    BuildUsbStrings();
    return valid;
}

bool CIdentityPrm::Store(const _SIdentityPrm* image)
{
    if (!image)
        return false;
    for (int g = 0; g < _SIdentityPrm::kGroupCount; ++g)
        mValid.Set(g);
    return CFlashSavePrm::Store(image);
}

void CIdentityPrm::Reset()
{
    std::memcpy(mImage->mTag, kIdentityTag, sizeof kIdentityTag);
    ResetGroup(0);
    ResetGroup(1);
    ResetSerial();
    mValid.ClearAll();
}

void CIdentityPrm::ResetGroup(int group)
{
    if (group < 0 || group >= _SIdentityPrm::kGroupCount)
        return;
    SIdentityGroup& g = mImage->mGroups[group];
    // Four words of 0xFFFF sum to 0xFFFC modulo 65,536, so with a check word of 0 the group fails
    // its test.
    std::memset(g.mData, 0xFF, sizeof g.mData);
    std::memset(g.mCheck, 0, sizeof g.mCheck);
    mValid.Reset(group);
}

bool CIdentityPrm::IsValid()
{
    // Cleared first so that a wrong tag leaves no bit from an earlier check. The result depends on
    // the tag alone; a bad group just lacks its bit.
    mValid.ClearAll();
    if (std::memcmp(mImage->mTag, kIdentityTag, sizeof kIdentityTag) != 0)
        return false;
    for (int g = 0; g < _SIdentityPrm::kGroupCount; ++g) {
        if (IsIdentityGroupValid(mImage->mGroups[g]))
            mValid.Set(g);
    }
    return true;
}

std::string_view CIdentityPrm::GetSerialText() const
{
    // The view points into the image and has no terminator, so it changes with the record and must
    // not outlive it.
    return {reinterpret_cast<const char*>(mImage->mGroups[_SIdentityPrm::kSerialGroup].mData), _SIdentityPrm::kSerialLength};
}

void CIdentityPrm::BuildUsbStrings()
{
    CModelInfo model;
    model.SetModel(GetCurrentModelIndex());
    // Append extends what is there, so both descriptors are emptied before they are built again.
    mProduct.Clear();
    mProduct.Append(model.GetModelName());
    mProduct.Append(" ");
    mProduct.Append(model.GetCategoryName());
    mProductSerial.Clear();
    mProductSerial.Append(model.GetModelName());
    if (IsGroupValid(_SIdentityPrm::kSerialGroup) && !IsTestMode()) {
        mProductSerial.Append(" ");
        mProductSerial.Append(GetSerialText());
    }
}

// ---------------------------------------------------------------------------

int ParseSerialNumber(std::string_view text)
{
    if (text.size() < _SIdentityPrm::kSerialLength)
        return -1;
    const char letter = text[0];
    if (letter < 'A' || letter > 'Z')
        return -1;
    int digits = 0;
    // Positions 3..6 hold the digits; text behind the seventh character is ignored. "B120345"
    // gives 2 * 10000 + 345 = 20345.
    for (int i = 3; i < 7; ++i) {
        const char c = text[static_cast<size_t>(i)];
        if (c < '0' || c > '9')
            return -1;
        digits = digits * 10 + (c - '0');
    }
    const int letterValue = letter == 'Z' ? 0 : letter - 'A' + 1;
    return letterValue * 10000 + digits;
}

bool DeriveMacAddress(std::string_view serial, int netInterface, CMacAdrs* output)
{
    if (!output || (netInterface != 0 && netInterface != 1))
        return false;
    const int value = ParseSerialNumber(serial);
    if (value < 0)
        return false;
    const int model = GetCurrentModelIndex();
    // The limit decides which letters a model can use: 10240 admits "Z" and the first 240 numbers
    // of "A", while 4096 admits only "Z" up to 4095.
    if (model < 0 || model >= static_cast<int>(std::size(kMacRanges)) || value >= kMacRanges[model].mLimit)
        return false;
    // For model 4 and value 10239 this is 0xC9CC00 + 0x27FF = 0xC9F3FF, giving the last bytes C9,
    // F3 and FF. Each test comes before the first SetByte, so a failure leaves no partial address.
    const uint32_t low = kMacRanges[model].mBase + static_cast<uint32_t>(value);
    for (int i = 0; i < 3; ++i)
        output->SetByte(i, kEngMonMacPrefix[i]);
    output->SetByte(3, static_cast<uint8_t>(low >> 16));
    output->SetByte(4, static_cast<uint8_t>(low >> 8));
    output->SetByte(5, static_cast<uint8_t>(low));
    return true;
}

// ---------------------------------------------------------------------------

void CreateIdentityPrm()
{
    if (!gIdentityPrm)
        gIdentityPrm = new CIdentityPrm;
}

void DestroyIdentityPrm()
{
    // Deleting null is harmless, so this may be called without a record or twice.
    delete gIdentityPrm;
    gIdentityPrm = nullptr;
}
