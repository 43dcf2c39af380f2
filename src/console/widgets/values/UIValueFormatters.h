// The value formatters of the LCD: levels, gains, frequencies, pans, times,
// decimals, text lists, effect parameters and delays in the system delay
// unit.  Each writes a terminated text cut to the caller's buffer and names
// the sample its widest text is measured by (GetMaxWidth; 0 without one).
//
// The common formatters are built once by the start-up (CreateUIValueFormatters)
// and named in pane scripts by address; screens build further text lists,
// decimals and effect formatters of their own.
#pragma once

#include <algorithm>
#include <cstdint>

#include "console/hmi/control/UIValueFormatter.h"
#include "console/params/notify/PrmListenerKinds.h"

class CHMIPane;

// Level in tenths of a dB: below -999 "-Inf dB", else "%c%d.%cdB" with '-' or a
// space for the sign (-5 "-0.5dB", 60 " 6.0dB").
class CUIValueFormatterLevel : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "-99.9dB"); }
};
// As Level without the unit; below -999 "-Inf".
class CUIValueFormatterLevelNU : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "-99.9"); }
};
// "%4.1f" of the tenths; below -999 "-Inf".
class CUIValueFormatterLevelOnly : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "-99.9"); }
};
// The Level text of steps of 6.0 dB.
class CUIValueFormatterOutATT : public CUIValueFormatterLevel {
public:
    void Format(int value, char* text, int size) override;
};
class CUIValueFormatterDB : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "-99dB"); }
};
// "%4.1fdB" of the tenths.
class CUIValueFormatter01DB : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "-99.9dB"); }
};
// Centre 64: "C", "L%d" below, "R%d" above.
class CUIValueFormatterPan : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "R63"); }
};
// Hz up to 999 ("%dHz"), kHz with two truncated decimals from 1000.
class CUIValueFormatterFreq : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "99.99k"); }
};
// Up to 999 the bare number; kHz with two rounded decimals below 10 kHz and
// one above.  A fraction that rounds up to a whole carries into the kHz
// (1995 Hz "2.00k", 9995 Hz "10.0k", 19950 Hz "20.0k").
class CUIValueFormatterFreq3 : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "20.0k"); }
};
// Hundredths: "%1d.%02d".
class CUIValueFormatterQ : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "00.00"); }
};
class CUIValueFormatterMsec : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "0000ms"); }
};
// Tenths of a millisecond: "%d.%1dms".
class CUIValueFormatter01ms : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "000.0ms"); }
};
// Preamp gain: the input level n = -10 - v as "%ddBu", "+" before a positive n.
class CUIValueFormatterGainIB : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "+99dBu"); }
};
// The GainIB text of v - 14 (n = 4 - v).
class CUIValueFormatterGainStIn : public CUIValueFormatterGainIB {
public:
    void Format(int value, char* text, int size) override;
};
class CUIValueFormatterBlank : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont&) override { return 0; }
};
class CUIValueFormatterValuePlus1 : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont&) override { return 0; }
};
// Tenths: v / 10 right-aligned in three characters, ".", the last digit
// (205 " 20.5", 1200 "120.0").  From 10000 the field widens (12345 "1234.5");
// a negative value has its minus sign in the field (-5 " -0.5").
class CUIValueFormatterValuePer10 : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "300.0"); }
};
// 0 "OFF", else "%dmin".
class CUIValueFormatterTimeMin : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "999min"); }
};
// A number of `digits` characters with `places` decimals and an optional
// unit; the decimals are dropped when the whole part needs the room
// (4 digits, 1 place: 999 "99.9", 1000 "100").
class CUIValueFormatterDecimal : public CUIValueFormatter {
public:
    CUIValueFormatterDecimal(int digits, int places, const char* unit);
    void Format(int value, char* text, int size) override;
    // "%d%s" of 10 to the power digits - 1 and the unit ("1000ms").
    int GetMaxWidth(const CHMITextFont& font) override;

    int GetDigits() const { return mDigits; }
    int GetPlaces() const { return mPlaces; }
    const char* GetUnit() const { return mUnit; }

private:
    int mDigits;
    int mPlaces;
    const char* mUnit;
};
// The Decimal text of a number table's entry at the value limited to an
// index range (4 digits, 2 places over hundredths: entry 80 "0.80").  The
// range lies inside the table; one with min > max formats nothing.
template <class T>
class CUIValueFormatterTable : public CUIValueFormatterDecimal {
public:
    CUIValueFormatterTable(int digits, int places, const T* table, int minIndex, int maxIndex)
        : CUIValueFormatterDecimal(digits, places, nullptr), mTable(table), mMinIndex(minIndex), mMaxIndex(maxIndex)
    {
    }
    void Format(int value, char* text, int size) override
    {
        if (HasEntries())
            CUIValueFormatterDecimal::Format(Entry(value), text, size);
        else
            UIFormatCopy(text, size, "");
    }

    bool HasEntries() const { return mTable && mMinIndex <= mMaxIndex; }
    // The entry the value picks (HasEntries only).
    int Entry(int value) const { return mTable[std::clamp(value, mMinIndex, mMaxIndex)]; }
    int GetMinIndex() const { return mMinIndex; }
    int GetMaxIndex() const { return mMaxIndex; }

private:
    const T* mTable;
    int mMinIndex;
    int mMaxIndex;
};
// Below -90.5 dB (position 1 of the 1024-position level table) "-Inf", else
// the Decimal text.
class CUIValueFormatterDBInf : public CUIValueFormatterDecimal {
public:
    using CUIValueFormatterDecimal::CUIValueFormatterDecimal;
    void Format(int value, char* text, int size) override;
};
// Entry v of a null-terminated list of texts (at most 255); "" outside it.
class CUIValueFormatterStr : public CUIValueFormatter {
public:
    explicit CUIValueFormatterStr(const char* const* texts);
    void Format(int value, char* text, int size) override;
    // The longest entry (the first of several of equal length).
    int GetMaxWidth(const CHMITextFont& font) override;

    int GetCount() const { return mCount; }
    int GetWidestIndex() const { return mWidest; }

private:
    const char* const* mTexts;
    uint8_t mCount = 0;
    uint8_t mWidest = 0;
};
// The Str text of v - offset.
class CUIValueFormatterStrOffset : public CUIValueFormatterStr {
public:
    CUIValueFormatterStrOffset(const char* const* texts, int offset) : CUIValueFormatterStr(texts), mOffset(offset) {}
    void Format(int value, char* text, int size) override;

private:
    int mOffset;
};
// Entry v of a table of `count` texts; "---" outside it.
class CUIValueFormatterStrTable : public CUIValueFormatter {
public:
    CUIValueFormatterStrTable(const char* const* texts, int count) : mTexts(texts), mCount(count) {}
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont&) override { return 0; }

private:
    const char* const* mTexts;
    int mCount;
};
// Analyzer offset: "%ddB" of -v.
class CUIValueFormatterAnlyzOfst : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "-48dB"); }
};
// Averaging count: "%d" of v + 1.
class CUIValueFormatterAvgTimes : public CUIValueFormatter {
public:
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont& font) override { return SampleWidth(font, "000"); }
};

// What the effect formatter reads of an effect parameter's display record:
// the highest valid value, the unit text, the display kind (0 number, 1
// number from the table, 2 text from the table, 3 frequency from the table,
// 4 level from the table, 5 pan, 6 number from the table with the decimal
// point moved so that at most three digits stand before it), the decimal
// exponent and the table (texts for kind 2, int16 values for 1, 3, 4, 6).
struct SFxPrmInfo {
    int32_t mMaxIndex = 0;
    const char* mUnit = nullptr;
    uint8_t mKind = 0;
    int8_t mExponent = 0;
    const void* mTable = nullptr;
};

class CUIValueFormatterFxPrmInfo : public CUIValueFormatter {
public:
    explicit CUIValueFormatterFxPrmInfo(const SFxPrmInfo* info = nullptr) : mInfo(info) {}
    // A value outside 0..highest index of a table kind (or a kind without
    // table) gives "---".
    void Format(int value, char* text, int size) override;
    int GetMaxWidth(const CHMITextFont&) override { return 0; }

    void SetInfo(const SFxPrmInfo* info) { mInfo = info; }
    const SFxPrmInfo* GetInfo() const { return mInfo; }

private:
    const SFxPrmInfo* mInfo;
};

// A value scaled by a decimal exponent: exponent >= 0 the value times ten
// to that power, a negative exponent -d the value with d decimals (5 with
// d = 2 "0.05", 123 with d = 1 "12.3").
void FormatScaledValue(char* text, int size, int64_t value, int exponent);

// A delay in microseconds in the system delay unit (system parameter
// kSysPrmDelayUnit): samples as the stored number, metres "%d.%1dm", feet
// "%dft", frames "%dF", else (milliseconds, notes) tenths of a millisecond.
// Its owner box is drawn again when the unit changes.
class CUIValueFormatterDlyTime : public CUIValueFormatter01ms, public CPrmListenerSys {
public:
    explicit CUIValueFormatterDlyTime(CHMIPane* owner = nullptr);
    void Format(int value, char* text, int size) override;
    virtual int GetDelayUnit();
    virtual void OnDelayUnitChanged();
    void OnChange() override { OnDelayUnitChanged(); }

    // The caption of the unit kind: "DISTANCE", "FRAME", "SAMPLE" or "TIME".
    const char* GetUnitKindText() { return UnitKindText(GetDelayUnit()); }
    static const char* UnitKindText(int unit);
    void SetOwner(CHMIPane* owner) { mOwner = owner; }

private:
    CHMIPane* mOwner;
};

// The delay units of system parameter kSysPrmDelayUnit.
enum DelayUnit : int {
    kDelayUnitSample = -1,
    kDelayUnitMs = 0,
    kDelayUnitNote = 1,
    kDelayUnitMetre = 2,
    kDelayUnitFeet = 3,
    kDelayUnitFrame24 = 4,  // 4 to 7: frames at 24, 25, 29.97 and 30 per second
    kDelayUnitFrame30 = 7,
};
// The frame rate (hundredths of a frame per second) of the frame units 4 to
// 7; 0 for any other unit.
int DelayUnitFrameRate(int unit);
// A delay in microseconds in a unit: metres in tenths, feet, frames, samples
// unchanged, any other unit tenths of a millisecond.
int DelayTimeToUnit(int unit, int time);
// The way back: a value in the unit as microseconds (other units: tenths of
// a millisecond times 100).
int DelayTimeFromUnit(int unit, int value);

// The common formatters, in the order the start-up builds them.
struct SUIValueFormatters {
    SUIValueFormatters();
    SUIValueFormatters(const SUIValueFormatters&) = delete;
    SUIValueFormatters& operator=(const SUIValueFormatters&) = delete;

    CUIValueFormatterLevel level;
    CUIValueFormatterLevelNU levelNU;
    CUIValueFormatterDB db;
    CUIValueFormatter01DB db01;
    CUIValueFormatterPan pan;
    CUIValueFormatterFreq freq;
    CUIValueFormatterQ q;
    CUIValueFormatterMsec msec;
    CUIValueFormatter01ms ms01;
    CUIValueFormatterGainIB gainIB;
    CUIValueFormatterGainStIn gainStIn;
    CUIValueFormatterOutATT outATT;
    CUIValueFormatterBlank blank;
    CUIValueFormatterValuePlus1 valuePlus1;
    CUIValueFormatterOffOn offOn;
    CUIValueFormatterTimeMin timeMin;
    CUIValueFormatterDecimal delayMs;    // 4 digits, 1 decimal, "ms"
    CUIValueFormatterDecimal delayM;     // 4, 1, "m"
    CUIValueFormatterDecimal delayFt;    // 4, 0, "ft"
    CUIValueFormatterDecimal delayF;     // 4, 0, "F"
    CUIValueFormatterStr noteLength;     // "OFF", "1/64T" ... "1/1"
    CUIValueFormatterDBInf dbInf;        // 4, 1, no unit
    CUIValueFormatterFreq3 freq3;
    CUIValueFormatterLevelOnly levelOnly;
    CUIValueFormatterStr eqType;         // "PEAK" ... "THRU"
    CUIValueFormatterDecimal decimal41;  // 4, 1, no unit
    CUIValueFormatterDecimal decimal42;  // 4, 2, no unit
    CUIValueFormatterStrOffset userKeyBank;  // offset -1: "OFF", "CH1-16" ... "USER 2"
    CUIValueFormatterValuePer10 valuePer10;
    CUIValueFormatterStr sendPoint;       // "TOP OF CHANNEL" ... "POST FADER"
    CUIValueFormatterStr sendPointShort;  // "TOP OF CH" ... "PST FD"
    CUIValueFormatterStr normalInvert;    // "NORMAL", "INVERT"
};

// Null outside CreateUIValueFormatters .. DestroyUIValueFormatters.
extern SUIValueFormatters* gUIFormatters;
void CreateUIValueFormatters();
void DestroyUIValueFormatters();
