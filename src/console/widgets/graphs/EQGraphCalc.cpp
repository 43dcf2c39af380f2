/*
 * Works out the decibel value of each pixel column of a response graph. A band curve joins a
 * calculator, a ratio table and its limited parameters; when GetValue finds it dirty or the table
 * resized, it looks up where its frequency starts in the table and runs the calculator on one
 * ratio per column. The filter calculators form a power ratio and convert it with PowerToDB, while
 * shelf and peak gains enter through DBToAmplitude.
 */
#include "console/widgets/graphs/EQGraphCalc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kDBTableSize = 501;
constexpr int kAmpTableSize = 41;

double RoundSix(double v) { return std::round(v * 1e6) / 1e6; }

struct Tables {
    CQ15 db[kDBTableSize];
    CQ15 amp[kAmpTableSize];
    Tables()
    {
        for (int k = 0; k < kDBTableSize; ++k) db[k] = CQ15(RoundSix(10.0 * std::log10(1.0 + 9.0 * k / 500.0)));
        for (int k = 0; k < kAmpTableSize; ++k) amp[k] = CQ15(RoundSix(std::pow(10.0, k / 40.0)));
    }
};

const Tables& ConversionTables()
{
    static const Tables tables;
    return tables;
}

constexpr CQ15 kOne = CQ15(1);
constexpr CQ15 kTen = CQ15(10);

// PowerToDB returns nothing below 0 dB, so the shelves and the peak compute the boost for |gain|
// and negate it here for a cut: -6 dB is the mirror image of +6 dB.
CQ15 Sign(CQ15 gain, CQ15 value) { return gain.Raw() < 0 ? -value : value; }
CQ15 Square(CQ15 a) { return CQ15::Mul(a, a); }
// |r - 1/r|.
CQ15 Distance(CQ15 r) { return CQ15::Abs(r - CQ15::Reciprocal(r)); }
// The largest ratio whose square still fits.
CQ15 RatioLimit() { return CQ15(255.99609372019722); }

}  // namespace

CQ15 EQGraphDBTableEntry(int k) { return k >= 0 && k < kDBTableSize ? ConversionTables().db[k] : CQ15(0); }
CQ15 EQGraphAmpTableEntry(int k) { return k >= 0 && k < kAmpTableSize ? ConversionTables().amp[k] : CQ15(0); }

// Each division by 10 moves 10 dB into d until the ratio lies within the table, which has 500
// steps from 1 to 10. For 20, one division leaves 2; the index is trunc(55.56) = 55 and the result
// about 10 + 2.99 dB.
CQ15 PowerToDB(CQ15 x)
{
    int d = 0;
    while (x >= kTen) {
        x = CQ15::FromRaw(x.Raw() / 10);
        d += 10;
    }
    const auto scaled = static_cast<int64_t>(std::trunc(static_cast<double>(x.Raw() - kOne.Raw()) * 55.55555555555556));
    const int k = std::max<int64_t>(scaled >> 15, 0);
    return ConversionTables().db[k] + CQ15(d);
}

CQ15 PowerToDB(double x)
{
    if (!std::isfinite(x)) return CQ15(0);
    int d = 0;
    while (x >= 65536.0) {
        x /= 10.0;
        d += 10;
    }
    return PowerToDB(CQ15(x)) + CQ15(d);
}

// With one fractional bit the index counts half decibels: 6 dB gives 12, and 10^(12 / 40) is about
// 1.995.
CQ15 DBToAmplitude(CQ15 gain)
{
    const int k = std::min(CQ15::ToFixed(CQ15::Abs(gain), 1), kAmpTableSize - 1);
    return ConversionTables().amp[std::max(k, 0)];
}

// ---- calculators

CQ15 CEQGraphCalc::CalcResponse(CQ15, CQ15, CQ15) const { return CQ15(0); }

CEQGraphCalcLPF1::CEQGraphCalcLPF1() : mRatioLimit(RatioLimit()) {}

CQ15 CEQGraphCalcLPF1::CalcResponse(CQ15, CQ15 r, CQ15) const
{
    r = std::min(r, mRatioLimit);
    return -PowerToDB(Square(r) + kOne);
}

CQ15 CEQGraphCalcHPF1::CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const
{
    return CEQGraphCalcLPF1::CalcResponse(gain, CQ15::Reciprocal(r), Q);
}

CQ15 CEQGraphCalcLSV1::CalcResponse(CQ15 gain, CQ15 r, CQ15) const
{
    const double rd = r.ToDouble();
    const double x = 0.5 * rd * rd;
    const double a = DBToAmplitude(gain).ToDouble();
    return Sign(gain, PowerToDB((a * a + x) / (x + 1.0)));
}

CQ15 CEQGraphCalcHSV1::CalcResponse(CQ15 gain, CQ15 r, CQ15) const
{
    // r^2 must fit: above the limit 1 / (2 r^2) is 0 in fixed point anyway.
    const CQ15 s = Square(std::min(r, RatioLimit()));
    // For a tiny r the square underflows to 0; the shelf is flat that far below its corner, and
    // returning avoids the reciprocal of zero.
    if (s.Raw() == 0) return CQ15(0);
    const CQ15 y = CQ15::FromRaw(CQ15::Reciprocal(s).Raw() >> 1);
    const CQ15 a = DBToAmplitude(gain);
    return Sign(gain, PowerToDB(CQ15::Div(Square(a) + y, y + kOne)));
}

CQ15 CEQGraphCalcLPF2::CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const
{
    if (r > CQ15(100)) return gain - CQ15(80);
    int off = gain.Raw() >> 15;
    CQ15 d;
    // (r^2 - 1)^2 nears the fixed-point limit here, so r is divided by 10 and the lost factor of
    // 10^4 is restored as 40 dB. For r = 20, d is 2^4 = 16 and the result is gain - 40 - 12 dB.
    if (r > CQ15(15.7)) {
        d = Square(Square(CQ15::DivInt(r, 10)));
        off -= 40;
    } else {
        const CQ15 r2 = Square(r);
        d = CQ15::Div(r2, Square(Q)) + Square(r2 - kOne);
    }
    // Near a resonance d drops below 1, which PowerToDB would flatten to 0 dB, so the reciprocal
    // is converted and added: r = 1 with Q = 2 gives d = 0.25 and about +6 dB.
    if (d > kOne) return CQ15(off) - PowerToDB(d);
    return CQ15(off) + PowerToDB(CQ15::Reciprocal(d));
}

CQ15 CEQGraphCalcHPF2::CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const
{
    return CEQGraphCalcLPF2::CalcResponse(gain, CQ15::Reciprocal(r), Q);
}

CQ15 CEQGraphCalcBPF2::CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const
{
    const double d = Distance(r).ToDouble();
    const double q = CQ15::Reciprocal(Q).ToDouble();
    const double f = d * d + q * q;
    if (f >= 1.0) return gain - PowerToDB(f);
    return gain + PowerToDB(f == 0.0 ? 0.0 : 1.0 / f);
}

CQ15 CEQGraphCalcBRF2::CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const
{
    // The exact notch is infinitely deep at its centre; the curve stops 40 dB below the gain.
    if (r == kOne) return gain - CQ15(40);
    const double d = Distance(r).ToDouble();
    const double q = CQ15::Reciprocal(Q).ToDouble();
    const double d2 = d * d;
    const double x = d2 == 0.0 ? 0.0 : (q * q + d2) / d2;
    return gain - PowerToDB(x);
}

CQ15 CEQGraphCalcPKG2::CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const
{
    const CQ15 d = Distance(r);
    if (d > CQ15(255)) return CQ15(0);
    const CQ15 d2 = Square(d);
    const CQ15 a = DBToAmplitude(gain);
    const CQ15 q = CQ15::Reciprocal(Q);
    return Sign(gain, PowerToDB(CQ15::Div(d2 + Square(CQ15::Mul(a, q)), d2 + Square(q))));
}

// The table order must follow EQGraphCalcType. Each type has one shared object, so callers may
// compare pointers to tell types apart, as SetCalc does.
const CEQGraphCalc* GetEQGraphCalc(int type)
{
    static const CEQGraphCalc flat;
    static const CEQGraphCalcLPF1 lpf1;
    static const CEQGraphCalcHPF1 hpf1;
    static const CEQGraphCalcLSV1 lsv1;
    static const CEQGraphCalcHSV1 hsv1;
    static const CEQGraphCalcLPF2 lpf2;
    static const CEQGraphCalcHPF2 hpf2;
    static const CEQGraphCalcBPF2 bpf2;
    static const CEQGraphCalcBRF2 brf2;
    static const CEQGraphCalcPKG2 pkg2;
    static const CEQGraphCalc* const table[kEQCalcTypeCount] = {&flat, &lpf1, &hpf1, &lsv1, &hsv1,
                                                                &lpf2, &hpf2, &bpf2, &brf2, &pkg2};
    if (type < 0 || type >= kEQCalcTypeCount || !table[type]) return &flat;
    return table[type];
}

// ---- the frequency axis

CEQGraphRatioTable::CEQGraphRatioTable(double low, double high) : mLowest(low), mSpan(high / low) {}

CEQGraphRatioTable::CEQGraphRatioTable(int count) : mCount(count), mLowest(20.0), mSpan(1000.0) { Build(); }

void CEQGraphRatioTable::Build()
{
    mRatios.reset();
    if (mCount <= 0) {
        mCount = 0;
        return;
    }
    const int n = mCount;
    mRatios = std::make_unique<CQ15[]>(2 * static_cast<size_t>(n) + 1);
    for (int i = 0; i < 2 * n; ++i) mRatios[i] = CQ15(std::pow(mSpan, 2.0 * i / (2.0 * n - 1.0) - 1.0));
    mRatios[2 * n] = mRatios[2 * n - 1];
}

void CEQGraphRatioTable::SetCount(int n)
{
    if (n == mCount) return;
    mCount = n;
    Build();
}

CQ15 CEQGraphRatioTable::GetRatio(int i) const
{
    return mRatios && i >= 0 && i <= 2 * mCount ? mRatios[i] : CQ15(0);
}

int CEQGraphRatioTable::FindStart(CQ15 frequency) const
{
    if (!mRatios) return 0;
    const CQ15 t = CQ15::DivDouble(frequency, mLowest);
    // Entry n is the first ratio above 1, and returning n - i makes column i read it, which puts
    // the band's centre at its own frequency. With n = 100, 20 Hz to 20 kHz and a band at 1000 Hz,
    // t is 50, i stops at 56 and column 0 starts at entry 44.
    for (int i = 0; i < mCount; ++i)
        if (mRatios[mCount + i] >= t) return mCount - i;
    return 0;
}

// ---- one band

void CEQGraphBandPrm::SetFreq(CQ15 hz) { mFreq = std::clamp(hz, CQ15(kFreqMin), CQ15(kFreqMax)); }
void CEQGraphBandPrm::SetGain(CQ15 db) { mGain = std::clamp(db, CQ15(-kGainLimit), CQ15(kGainLimit)); }
// The lower limit keeps Q off zero, because calculators divide by it or its square.
void CEQGraphBandPrm::SetQ(CQ15 q) { mQ = std::clamp(q, QMin(), CQ15(kQMax)); }

CEQGraphBandCurve::CEQGraphBandCurve(const CEQGraphRatioTable* table) : mCalc(GetEQGraphCalc(kEQCalcFlat)), mTable(table)
{
}

void CEQGraphBandCurve::SetCalc(const CEQGraphCalc* calc)
{
    if (!calc) calc = GetEQGraphCalc(kEQCalcFlat);
    if (calc == mCalc) return;
    mCalc = calc;
    mDirty = true;
}

void CEQGraphBandCurve::SetRatioTable(const CEQGraphRatioTable* table)
{
    mTable = table;
    mDirty = true;
}

// The setters inherited from CEQGraphBandPrm leave the cache marked as it was, so new values must
// come through here or be followed by SetDirty.
void CEQGraphBandCurve::SetPrm(const CEQGraphBandPrm& prm)
{
    if (prm.mFreq == mFreq && prm.mGain == mGain && prm.mQ == mQ) return;
    mFreq = prm.mFreq;
    mGain = prm.mGain;
    mQ = prm.mQ;
    mDirty = true;
}

CQ15 CEQGraphBandCurve::GetValue(int column)
{
    // A pane can resize the shared table without telling its curves, so the count is compared on
    // every call and a difference discards the cache.
    const int count = mTable ? std::max(mTable->GetCount(), 0) : 0;
    if (count != mCount) {
        mValues.reset();
        if (count > 0) mValues = std::make_unique<CQ15[]>(static_cast<size_t>(count));
        mCount = count;
        mDirty = true;
    }
    if (!mValues) return CQ15(0);
    if (mDirty) {
        mDirty = false;
        const int start = mTable->FindStart(mFreq);
        for (int j = 0; j < count; ++j) mValues[j] = mCalc->CalcResponse(mGain, mTable->GetRatio(start + j), mQ);
    }
    return column >= 0 && column < count ? mValues[column] : CQ15(0);
}
