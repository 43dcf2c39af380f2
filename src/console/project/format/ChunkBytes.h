#pragma once

#include <cstdint>

// The chunk format's header (a tag and a size word) and its big-endian 32-bit
// values, shared by the stream chunks and the chunks walked in memory.
namespace chunkbytes {

constexpr int kHeaderSize = 8;
constexpr int kSizeWordSize = 4;

inline uint32_t GetBE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

inline void PutBE32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

}  // namespace chunkbytes
