// The arithmetic of the EQ and filter graphs: one calculator per filter
// shape, giving one band's response in dB at a frequency ratio; the frequency
// axis of a graph (a table of ratios, one pair of entries per pixel column,
// logarithmic from the lowest to the highest frequency); the band parameters
// with their limits; and a band's curve cache, recalculated only when a value
// is asked for after a change.
//
// Everything is fixed point (CQ15) with two table-driven conversions (power
// ratio to dB, dB to amplitude).  The results are display approximations:
// the quantisation of the tables is part of what the graphs show.
#pragma once

#include <memory>

#include "console/widgets/graphs/Q15.h"

// ---- conversions

// 10 log10 of a power ratio; ratios below 1 give 0 dB.
CQ15 PowerToDB(CQ15 x);
CQ15 PowerToDB(double x);
// The amplitude of |gain| dB (limited to 20 dB), in half-decibel steps.
CQ15 DBToAmplitude(CQ15 gain);
// The conversion tables: 10 log10(1 + 9k / 500) for k = 0..500, and
// 10^(k / 40) for k = 0..40, each rounded to six decimals, then truncated.
CQ15 EQGraphDBTableEntry(int k);
CQ15 EQGraphAmpTableEntry(int k);

// ---- calculators

enum EQGraphCalcType : int {
    kEQCalcFlat = 0,
    kEQCalcLPF1 = 1,
    kEQCalcHPF1 = 2,
    kEQCalcLSV1 = 3,
    kEQCalcHSV1 = 4,
    kEQCalcLPF2 = 5,
    kEQCalcHPF2 = 6,
    kEQCalcBPF2 = 7,
    kEQCalcBRF2 = 8,
    kEQCalcPKG2 = 9,
    kEQCalcTypeCount = 10,
};

// Flat: always 0 dB.  gain in dB, r the ratio of the frequency to the band's
// frequency, Q the band's quality factor.
class CEQGraphCalc {
public:
    CEQGraphCalc() = default;
    virtual ~CEQGraphCalc() = default;
    CEQGraphCalc(const CEQGraphCalc&) = delete;
    CEQGraphCalc& operator=(const CEQGraphCalc&) = delete;

    virtual CQ15 CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const;
};

class CEQGraphCalcLPF1 : public CEQGraphCalc {
public:
    CEQGraphCalcLPF1();
    CQ15 CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const override;

private:
    CQ15 mRatioLimit;  // r^2 must still fit
};
class CEQGraphCalcHPF1 : public CEQGraphCalcLPF1 {
public:
    CQ15 CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const override;
};
class CEQGraphCalcLSV1 : public CEQGraphCalc {
public:
    CQ15 CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const override;
};
class CEQGraphCalcHSV1 : public CEQGraphCalc {
public:
    CQ15 CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const override;
};
class CEQGraphCalcLPF2 : public CEQGraphCalc {
public:
    CQ15 CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const override;
};
class CEQGraphCalcHPF2 : public CEQGraphCalcLPF2 {
public:
    CQ15 CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const override;
};
class CEQGraphCalcBPF2 : public CEQGraphCalc {
public:
    CQ15 CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const override;
};
class CEQGraphCalcBRF2 : public CEQGraphCalc {
public:
    CQ15 CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const override;
};
class CEQGraphCalcPKG2 : public CEQGraphCalc {
public:
    CQ15 CalcResponse(CQ15 gain, CQ15 r, CQ15 Q) const override;
};

// The global calculator of a type (EQGraphCalcType); a type outside 0..9
// gives the flat one.  The calculators live for the whole run.
const CEQGraphCalc* GetEQGraphCalc(int type);

// The channel EQ's band types (0 peaking, 1 low shelf, 2 high shelf, 3
// low-pass, 4 high-pass): which of them use the gain and which the Q.
inline bool IsEQTypeWithGain(int type) { return type == 0 || type == 1 || type == 2; }
inline bool IsEQTypeWithQ(int type) { return type == 0 || type == 3 || type == 4; }

// ---- the frequency axis

class CEQGraphRatioTable {
public:
    // Count 0, no entries; the axis from low to high Hz.
    CEQGraphRatioTable(double low, double high);
    // 20 Hz to 20 kHz, `count` columns.
    explicit CEQGraphRatioTable(int count);
    ~CEQGraphRatioTable() = default;
    CEQGraphRatioTable(const CEQGraphRatioTable&) = delete;
    CEQGraphRatioTable& operator=(const CEQGraphRatioTable&) = delete;

    // Fills 2n + 1 entries for the current count n (none for n <= 0):
    // entry i = span^(2i / (2n - 1) - 1), entry 2n repeats entry 2n - 1.
    void Build();
    // Rebuilds for n columns unless that is the count already.
    void SetCount(int n);
    int GetCount() const { return mCount; }
    // Entry i (0..2n); 0 outside.
    CQ15 GetRatio(int i) const;
    // The index of the entry that column 0 of a band at `frequency` Hz uses:
    // n - i for the first i whose entry n + i is not below frequency /
    // lowest; 0 when none is (or there are no entries).
    int FindStart(CQ15 frequency) const;
    double GetLowest() const { return mLowest; }
    double GetSpan() const { return mSpan; }

private:
    int mCount = 0;
    std::unique_ptr<CQ15[]> mRatios;
    double mLowest;
    double mSpan;
};

// ---- one band

class CEQGraphBandPrm {
public:
    static constexpr int kFreqMin = 20;
    static constexpr int kFreqMax = 20000;
    static constexpr int kGainLimit = 20;
    static CQ15 QMin() { return CQ15::FromRaw(3276); }  // 0.1 truncated
    static constexpr int kQMax = 20;

    CEQGraphBandPrm() = default;

    // Each setter limits its value to the band's range.
    void SetFreq(CQ15 hz);
    void SetGain(CQ15 db);
    void SetQ(CQ15 q);

    CQ15 mFreq = CQ15(20);
    CQ15 mGain = CQ15(0);
    CQ15 mQ = CQ15(2);
};

class CEQGraphBandCurve : public CEQGraphBandPrm {
public:
    explicit CEQGraphBandCurve(const CEQGraphRatioTable* table = nullptr);
    ~CEQGraphBandCurve() = default;
    CEQGraphBandCurve(const CEQGraphBandCurve&) = delete;
    CEQGraphBandCurve& operator=(const CEQGraphBandCurve&) = delete;

    // Dirty only when the calculator changes.
    void SetCalc(const CEQGraphCalc* calc);
    void SetFilterType(int type) { SetCalc(GetEQGraphCalc(type)); }
    // Always dirty.
    void SetRatioTable(const CEQGraphRatioTable* table);
    // Copies frequency, gain and Q; dirty only when one differs.
    void SetPrm(const CEQGraphBandPrm& prm);
    // The dB value of a pixel column (0 dB without a table or outside it);
    // recalculates every column first when the curve is dirty.
    CQ15 GetValue(int column);

    const CEQGraphCalc* GetCalc() const { return mCalc; }
    bool IsDirty() const { return mDirty; }
    void SetDirty() { mDirty = true; }

private:
    bool mDirty = true;
    int mCount = 0;
    const CEQGraphCalc* mCalc;
    const CEQGraphRatioTable* mTable;
    std::unique_ptr<CQ15[]> mValues;
};
