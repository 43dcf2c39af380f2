// Fixed-point numbers of the graphics: CQ15 holds a number x 2^15 in 32 bits,
// CQ31 a number x 2^31 in 64 bits.  Both wrap like two's-complement integers
// of their width; nothing saturates.  Products and quotients go through
// 64-bit intermediates and keep the low 32 bits.
#pragma once

#include <compare>
#include <cstdint>

class CQ15 {
public:
    // Raw 0 (the value is meant to be set before use).
    constexpr CQ15() = default;
    // n x 2^15, wrapping above 65535.
    constexpr CQ15(int n) : mRaw(static_cast<int32_t>(static_cast<uint32_t>(n) << 15)) {}
    // 32768 x x truncated toward zero (wrapping; not a number gives 0).
    CQ15(double x);

    static constexpr CQ15 FromRaw(int32_t raw)
    {
        CQ15 q;
        q.mRaw = raw;
        return q;
    }
    constexpr int32_t Raw() const { return mRaw; }
    double ToDouble() const { return mRaw / 32768.0; }

    // (a x b) >> 15, rounding toward minus infinity.
    static constexpr CQ15 Mul(CQ15 a, CQ15 b) { return FromRaw(Low32((int64_t{a.mRaw} * b.mRaw) >> 15)); }
    // (a << 15) / b truncating toward zero; a zero divisor gives 0.
    static constexpr CQ15 Div(CQ15 a, CQ15 b)
    {
        return b.mRaw == 0 ? FromRaw(0) : FromRaw(Low32(int64_t{a.mRaw} * 32768 / b.mRaw));
    }
    // The number divided by a plain integer (0 gives 0).
    static constexpr CQ15 DivInt(CQ15 a, int n) { return n == 0 ? FromRaw(0) : FromRaw(Low32(int64_t{a.mRaw} / n)); }
    // raw / x in double, truncated toward zero.
    static CQ15 DivDouble(CQ15 a, double x);
    static constexpr CQ15 AddInt(CQ15 a, int n) { return a + CQ15(n); }
    static constexpr CQ15 SubInt(CQ15 a, int n) { return a - CQ15(n); }
    static constexpr CQ15 Abs(CQ15 a) { return a.mRaw < 0 ? -a : a; }
    // 1 / a; 0 when a is 0.
    static constexpr CQ15 Reciprocal(CQ15 a) { return a.mRaw == 0 ? FromRaw(0) : FromRaw(0x40000000 / a.mRaw); }
    // The nearest integer, halves toward plus infinity.
    static constexpr int Round(CQ15 a) { return (a.mRaw >> 15) + ((a.mRaw >> 14) & 1); }
    // The raw value re-scaled to n fraction bits (n = 1: half units).
    static constexpr int ToFixed(CQ15 a, int n)
    {
        if (n <= 15) return 15 - n >= 32 ? (a.mRaw < 0 ? -1 : 0) : a.mRaw >> (15 - n);
        return n - 15 >= 32 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(a.mRaw) << (n - 15));
    }

    constexpr CQ15 operator+(CQ15 b) const { return FromRaw(Low32(int64_t{mRaw} + b.mRaw)); }
    constexpr CQ15 operator-(CQ15 b) const { return FromRaw(Low32(int64_t{mRaw} - b.mRaw)); }
    constexpr CQ15 operator-() const { return FromRaw(Low32(-int64_t{mRaw})); }
    constexpr CQ15& operator+=(CQ15 b) { return *this = *this + b; }
    constexpr CQ15& operator-=(CQ15 b) { return *this = *this - b; }
    constexpr auto operator<=>(const CQ15&) const = default;

    // The low 32 bits of a 64-bit intermediate.
    static constexpr int32_t Low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

private:
    int32_t mRaw = 0;
};

class CQ31 {
public:
    constexpr CQ31() = default;
    // n x 2^31.
    constexpr CQ31(int n) : mRaw(int64_t{n} * (int64_t{1} << 31)) {}
    // 2^31 x x truncated toward zero (wrapping; not a number gives 0).
    CQ31(double x);

    static constexpr CQ31 FromRaw(int64_t raw)
    {
        CQ31 q;
        q.mRaw = raw;
        return q;
    }
    constexpr int64_t Raw() const { return mRaw; }
    constexpr uint32_t LowWord() const { return static_cast<uint32_t>(mRaw); }
    constexpr int32_t HighWord() const { return static_cast<int32_t>(mRaw >> 32); }

    // (raw >> 31) + bit 30: the nearest integer, halves up; low 32 bits.
    static constexpr int Round(CQ31 a) { return CQ15::Low32((a.mRaw >> 31) + ((a.mRaw >> 30) & 1)); }

    constexpr CQ31 operator+(CQ31 b) const
    {
        return FromRaw(static_cast<int64_t>(static_cast<uint64_t>(mRaw) + static_cast<uint64_t>(b.mRaw)));
    }
    constexpr CQ31 operator-(CQ31 b) const
    {
        return FromRaw(static_cast<int64_t>(static_cast<uint64_t>(mRaw) - static_cast<uint64_t>(b.mRaw)));
    }
    constexpr CQ31& operator+=(CQ31 b) { return *this = *this + b; }
    constexpr auto operator<=>(const CQ31&) const = default;

private:
    int64_t mRaw = 0;
};
