// MAC addresses of the console's network units.
#pragma once

#include <cstdint>
#include <cstring>

// The first three bytes of every MAC address this system makes: the
// personal mixers' addresses and the console's own (a locally administered
// prefix, no vendor's).
inline constexpr uint8_t kEngMonMacPrefix[3] = {0x02, 0x59, 0x42};

// Six address bytes, either in a buffer given at construction or in the
// object's own, which starts as zeros.
class CMacAdrs {
public:
    static constexpr int kLength = 6;

    explicit CMacAdrs(uint8_t* buffer = nullptr) : mBytes(buffer ? buffer : mOwn) {}
    CMacAdrs(const CMacAdrs&) = delete;
    CMacAdrs& operator=(const CMacAdrs&) = delete;

    // n above 5 (or below 0): nothing.
    void SetByte(int n, uint8_t value)
    {
        if (n >= 0 && n < kLength)
            mBytes[n] = value;
    }
    uint8_t GetByte(int n) const { return n >= 0 && n < kLength ? mBytes[n] : 0; }
    // All six bytes equal.
    bool Equals(const CMacAdrs& other) const { return std::memcmp(mBytes, other.mBytes, kLength) == 0; }

    const uint8_t* GetBytes() const { return mBytes; }

private:
    uint8_t mOwn[kLength] = {};
    uint8_t* mBytes;
};
