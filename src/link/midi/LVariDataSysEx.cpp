/*
 * Appends numbers to a System Exclusive payload as 7-bit bytes, highest part first, and finishes
 * it with a checksum. SetChecksumMark chooses where the sum starts and must be called before
 * Close.
 */
#include "link/midi/LVariDataSysEx.h"

void LVariDataSysEx::SetChecksumMark(int32_t index)
{
    mChecksumMark = index < 0 ? static_cast<int32_t>(GetLength()) : index;
}

// Takes one byte of the word at a time and drops its top bit: 0x12345678 gives 12 34 56 78.
void LVariDataSysEx::AppendPacked32(uint32_t word)
{
    AppendByte(static_cast<uint8_t>((word >> 24) & 0x7F));
    AppendPacked24(word);
}

void LVariDataSysEx::AppendPacked24(uint32_t word)
{
    AppendByte(static_cast<uint8_t>((word >> 16) & 0x7F));
    AppendPacked16(word);
}

void LVariDataSysEx::AppendPacked16(uint32_t word)
{
    AppendByte(static_cast<uint8_t>((word >> 8) & 0x7F));
    AppendByte(static_cast<uint8_t>(word & 0x7F));
}

// Splits the value into 7-bit groups instead: 300 gives 02 2C.
void LVariDataSysEx::AppendValue14(int32_t value)
{
    AppendByte(static_cast<uint8_t>((value >> 7) & 0x7F));
    AppendByte(static_cast<uint8_t>(value & 0x7F));
}

void LVariDataSysEx::AppendValue28(int32_t value)
{
    AppendByte(static_cast<uint8_t>((value >> 21) & 0x7F));
    AppendByte(static_cast<uint8_t>((value >> 14) & 0x7F));
    AppendValue14(value);
}

void LVariDataSysEx::Close()
{
    if (mChecksumMark < 0 || static_cast<uint32_t>(mChecksumMark) >= GetLength()) return;
    unsigned sum = 0;
    for (uint32_t i = static_cast<uint32_t>(mChecksumMark); i < GetLength(); ++i) sum += GetData()[i];
    // Clearing the mark makes a second Close do nothing until a new mark is set.
    mChecksumMark = -1;
    // Makes the summed bytes plus the checksum a multiple of 128: 40 01 02 sum to 67, so 61 (3D)
    // is added.
    AppendByte(static_cast<uint8_t>((0u - sum) & 0x7F));
}
