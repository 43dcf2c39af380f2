// The payload builder of every System Exclusive message: bytes, address words
// and values split into 7-bit bytes, closed by the checksum of the bytes since
// the checksum mark.
#pragma once

#include <cstdint>

#include "host/core/LVariData.h"

class LVariDataSysEx : public LVariData {
public:
    using LVariData::LVariData;

    // index < 0: the current length.  The next Close sums from there.
    void SetChecksumMark(int32_t index = -1);
    int32_t GetChecksumMark() const { return mChecksumMark; }

    // The four bytes of a word, most significant first, each masked to 7 bits
    // (a 28-bit address held as four 7-bit bytes); 24 and 16 take the low
    // three and two bytes.
    void AppendPacked32(uint32_t word);
    void AppendPacked24(uint32_t word);
    void AppendPacked16(uint32_t word);
    // Bits 7-13, then 0-6 (a negative value's bits as they are).
    void AppendValue14(int32_t value);
    // Bits 21-27, 14-20, 7-13, 0-6.
    void AppendValue28(int32_t value);

    // Appends the checksum of the bytes from the mark to the end and clears
    // the mark; nothing without a mark inside the contents.
    virtual void Close();

private:
    int32_t mChecksumMark = -1;
};
