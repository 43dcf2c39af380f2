/*
 * Moves two table bodies between a chunk and memory, as a 16-bit count followed by the payload.
 * The constructors set the capacity; a read takes no more than that many items, and a write puts
 * out the full capacity, not the count last read.
 */
#include "console/project/format/DLPJTablePrm.h"

#include <algorithm>
#include <cstring>

namespace {
// The count goes out as 16 bits, so a larger capacity could not be written.
constexpr int kMaxCount = 0xFFFF;
}  // namespace

template <class T>
CDLPJTablePrm<T>::CDLPJTablePrm(CDLPJPrm* parent, const char* tag, int capacity)
    : CDLPJPrm(parent, tag), mTable(static_cast<std::size_t>(std::clamp(capacity, 0, kMaxCount)))
{
}

template <class T>
void CDLPJTablePrm<T>::Clear()
{
    std::fill(mTable.begin(), mTable.end(), T{});
}

template <class T>
int CDLPJTablePrm<T>::ReadBody(CDLPJDataStreamChunk* chunk)
{
    uint8_t word[2];
    if (!chunk->ReadFull(word, 2))
        return StreamFailure(chunk);
    // Bytes 0x2C 0x01 give 0x012C, 300; with a capacity of 256, the last 44 bytes stay unread.
    const int length = word[0] | word[1] << 8;
    const int m = std::min(length, GetCapacity());
    if (m == 0 || chunk->ReadFull(mTable.data(), m))
        return 0;
    return StreamFailure(chunk);
}

template <class T>
bool CDLPJTablePrm<T>::WriteBody(CDLPJDataStreamChunk* chunk)
{
    const int n = GetCapacity();
    const uint8_t word[2] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)};
    return chunk->WriteFull(word, 2) && (n == 0 || chunk->WriteFull(mTable.data(), n));
}

template class CDLPJTablePrm<char>;

// ---------------------------------------------------------------------------

CDLPJBitTablePrm::CDLPJBitTablePrm(CDLPJPrm* parent, const char* tag, int bitCount)
    : CDLPJPrm(parent, tag), mBits(std::clamp(bitCount, 0, kMaxCount))
{
}

int CDLPJBitTablePrm::ReadBody(CDLPJDataStreamChunk* chunk)
{
    uint16_t count = 0;
    if (!ReadBE16(chunk, &count))
        return StreamFailure(chunk);
    const int m = std::min(static_cast<int>(count), mBits.GetBitCount());
    if (m == 0)
        return 0;
    uint8_t* data = mBits.GetData();
    const int bytes = (m + 7) / 8;
    if (!chunk->ReadFull(data, bytes))
        return StreamFailure(chunk);
    // With m = 11, two bytes are read and the mask is (1 << 3) - 1 = 7, which keeps bits 8 to 10.
    if (m % 8 != 0)
        data[bytes - 1] &= static_cast<uint8_t>((1u << (m % 8)) - 1);  // bits past the count stay clear
    // The bytes came in through the raw pointer, so the map must count again.
    mBits.Recount();
    return 0;
}

bool CDLPJBitTablePrm::WriteBody(CDLPJDataStreamChunk* chunk)
{
    const int n = mBits.GetBitCount();
    return WriteBE16(chunk, static_cast<uint16_t>(n)) && (n == 0 || chunk->WriteFull(mBits.GetData(), (n + 7) / 8));
}
