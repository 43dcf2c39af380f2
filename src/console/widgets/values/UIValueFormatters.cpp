/*
 * Turns raw parameter numbers into short display texts. The Format methods pick a sign, scale or
 * table entry and hand the result to Print or UIFormatCopy together with the caller's buffer size;
 * the helpers for levels, pans, frequencies and fixed decimals are shared, so an effect parameter
 * reads like the matching channel parameter. Delay texts first pass through DelayTimeToUnit, whose
 * counterpart DelayTimeFromUnit takes an edited number back to the stored one. The common
 * formatters live in one heap object behind gUIFormatters, which has to be created before it is
 * used and is null again once destroyed.
 */
#include "console/widgets/values/UIValueFormatters.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "console/hmi/pane/HMIPane.h"
#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/widgets/ui/LevelTables.h"

SUIValueFormatters* gUIFormatters = nullptr;

namespace {

using i64 = long long;

// Works in 64 bits so that even the lowest int has a positive counterpart.
i64 Abs(i64 v) { return v < 0 ? -v : v; }

// snprintf into the caller's buffer; a buffer of no bytes (or a negative
// size) is left alone.
__attribute__((format(printf, 3, 4))) void Print(char* text, int size, const char* format, ...)
{
    if (!text || size <= 0) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, static_cast<size_t>(size), format, args);
    va_end(args);
}

// Level text of tenths of a dB with a unit; `inf` below -99.9 dB.
void LevelText(char* text, int size, i64 v, const char* unit, const char* inf)
{
    // -999 is the last level shown as a number ("-99.9dB"); -1000 already gives the `inf` text.
    if (v < -999) {
        UIFormatCopy(text, size, inf);
        return;
    }
    // The sign is printed apart from the magnitude, because -5 / 10 is 0 and would lose its minus.
    // A positive level gets a space instead, which keeps both signs equally long.
    const i64 a = Abs(v);
    Print(text, size, "%c%lld.%c%s", v < 0 ? '-' : ' ', a / 10, static_cast<char>('0' + a % 10), unit);
}

void PanText(char* text, int size, i64 v)
{
    if (v > 64)
        Print(text, size, "R%lld", v - 64);
    else if (v == 64)
        UIFormatCopy(text, size, "C");
    else
        Print(text, size, "L%lld", 64 - v);
}

// The two decimals are cut, not rounded: 1999 gives "1.99k". CUIValueFormatterFreq3 is the
// rounding variant.
void FreqText(char* text, int size, i64 v)
{
    if (v <= 999)
        Print(text, size, "%lldHz", v);
    else
        Print(text, size, "%lld.%02lldk", v / 1000, (v % 1000) / 10);
}

// A signed number with `places` decimals: the minus sign stays in front of a
// whole part of 0 (-5 with one place "-0.5").
void FixedText(char* text, int size, i64 v, int places, const char* unit)
{
    i64 scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    const i64 a = Abs(v);
    Print(text, size, "%s%lld.%0*lld%s", v < 0 ? "-" : "", a / scale, places, a % scale, unit ? unit : "");
}

// Stops at 10 to the 18th, the largest power of ten a signed 64-bit number holds. An n of 0 or
// less gives 1, which CUIValueFormatterDecimal relies on for its digit arithmetic.
i64 Pow10(int n)
{
    i64 p = 1;
    for (int i = 0; i < n && i < 18; ++i) p *= 10;
    return p;
}

}  // namespace

// ---- levels

void CUIValueFormatterLevel::Format(int value, char* text, int size)
{
    LevelText(text, size, value, "dB", "-Inf dB");
}

void CUIValueFormatterLevelNU::Format(int value, char* text, int size)
{
    LevelText(text, size, value, "", "-Inf");
}

void CUIValueFormatterLevelOnly::Format(int value, char* text, int size)
{
    if (value < -999)
        UIFormatCopy(text, size, "-Inf");
    else
        Print(text, size, "%4.1f", value / 10.0);
}

void CUIValueFormatterOutATT::Format(int value, char* text, int size)
{
    // One step is 60 tenths of a dB. The product is formed in 64 bits, so a large step can't wrap
    // round into a plausible level: -16 gives "-96.0dB", -17 is -1020 and falls to "-Inf dB".
    LevelText(text, size, static_cast<i64>(value) * 60, "dB", "-Inf dB");
}

void CUIValueFormatterDB::Format(int value, char* text, int size)
{
    Print(text, size, "%ddB", value);
}

void CUIValueFormatter01DB::Format(int value, char* text, int size)
{
    Print(text, size, "%4.1fdB", value / 10.0);
}

void CUIValueFormatterPan::Format(int value, char* text, int size)
{
    PanText(text, size, value);
}

// ---- frequencies and Q

void CUIValueFormatterFreq::Format(int value, char* text, int size)
{
    FreqText(text, size, value);
}

void CUIValueFormatterFreq3::Format(int value, char* text, int size)
{
    const i64 v = value;
    if (v <= 999) {
        Print(text, size, "%lld", v);
        return;
    }
    i64 whole = v / 1000;
    if (whole < 10) {
        // Adding half a unit before the division rounds to the nearest hundredth: 1994 Hz has 994
        // + 5 = 999, so 99 and "1.99k"; 1995 Hz has 1000, so 100, which no longer fits two digits
        // and must carry.
        const i64 hundredths = (v % 1000 + 5) / 10;
        if (hundredths < 100) {
            Print(text, size, "%lld.%02lldk", whole, hundredths);
            return;
        }
        ++whole;  // 1995 Hz: "2.00k"; 9995 Hz reaches the one-decimal form
        if (whole < 10) {
            Print(text, size, "%lld.00k", whole);
            return;
        }
        Print(text, size, "%lld.0k", whole);
        return;
    }
    // The same rounding to tenths: 12340 Hz has 340 + 50 = 390, so 3 and "12.3k".
    i64 tenths = (v % 1000 + 50) / 100;
    if (tenths == 10) {
        ++whole;  // 19950 Hz: "20.0k"
        tenths = 0;
    }
    Print(text, size, "%lld.%01lldk", whole, tenths);
}

void CUIValueFormatterQ::Format(int value, char* text, int size)
{
    FixedText(text, size, value, 2, nullptr);
}

// ---- times

void CUIValueFormatterMsec::Format(int value, char* text, int size)
{
    Print(text, size, "%dms", value);
}

void CUIValueFormatter01ms::Format(int value, char* text, int size)
{
    FixedText(text, size, value, 1, "ms");
}

void CUIValueFormatterTimeMin::Format(int value, char* text, int size)
{
    if (value == 0)
        UIFormatCopy(text, size, "OFF");
    else
        Print(text, size, "%dmin", value);
}

// ---- gains

void CUIValueFormatterGainIB::Format(int value, char* text, int size)
{
    // Widened before the subtraction, since the lowest int would overflow. The text runs against
    // the value: -40 gives "+30dBu", -10 gives "0dBu" without a plus, 0 gives "-10dBu".
    const i64 n = -10 - static_cast<i64>(value);
    Print(text, size, n > 0 ? "+%llddBu" : "%llddBu", n);
}

void CUIValueFormatterGainStIn::Format(int value, char* text, int size)
{
    // GainIB takes an int, so the shifted value is held to the int range instead of wrapping. A
    // value of 0 becomes -14 there and prints "+4dBu".
    CUIValueFormatterGainIB::Format(static_cast<int>(std::clamp<i64>(static_cast<i64>(value) - 14, INT32_MIN, INT32_MAX)),
                                    text, size);
}

// ---- plain numbers and texts

void CUIValueFormatterBlank::Format(int /*value*/, char* text, int size)
{
    UIFormatCopy(text, size, "");
}

void CUIValueFormatterValuePlus1::Format(int value, char* text, int size)
{
    // Widened first, so the largest int still counts up by one.
    Print(text, size, "%lld", static_cast<i64>(value) + 1);
}

void CUIValueFormatterValuePer10::Format(int value, char* text, int size)
{
    const i64 v = value;
    // The whole part is made as text with its sign so that "%3s" pads both together; padding a
    // number would lose the minus of -5, whose whole part is 0.
    char whole[24];
    std::snprintf(whole, sizeof whole, "%s%lld", v < 0 ? "-" : "", Abs(v) / 10);
    Print(text, size, "%3s.%c", whole, static_cast<char>('0' + Abs(v) % 10));
}

CUIValueFormatterDecimal::CUIValueFormatterDecimal(int digits, int places, const char* unit)
    : mDigits(digits), mPlaces(places), mUnit(unit)
{
}

// Works in three steps: without decimals the number is printed as it is; if the whole part leaves
// no room for a decimal, only the whole part is printed; otherwise all places are shown. Decimals
// are never shown in part.
void CUIValueFormatterDecimal::Format(int value, char* text, int size)
{
    const char* unit = mUnit ? mUnit : "";
    if (mPlaces <= 0) {
        Print(text, size, "%d%s", value, unit);
        return;
    }
    const int places = std::min(mPlaces, 18);
    // With 4 digits and 2 places the limit is 10 to the power 1: 999 has the whole part 9 and
    // gives "9.99", 1000 has 10 and gives "10". The division truncates toward zero, so dropped
    // decimals do not round the whole part up.
    const i64 q = static_cast<i64>(value) / Pow10(places);
    // The digit count bounds the text with its point: a whole part that needs
    // the room drops the decimals (the sign is not counted).
    if (mPlaces >= mDigits || Abs(q) >= Pow10(mDigits - mPlaces - 1)) {
        Print(text, size, "%lld%s", q, unit);
        return;
    }
    FixedText(text, size, value, places, unit);
}

int CUIValueFormatterDecimal::GetMaxWidth(const CHMITextFont& font)
{
    char sample[32];
    std::snprintf(sample, sizeof sample, "%lld%s", Pow10(std::clamp(mDigits - 1, 0, 18)), mUnit ? mUnit : "");
    return SampleWidth(font, sample);
}

void CUIValueFormatterDBInf::Format(int value, char* text, int size)
{
    // Entry 1 itself still prints as a number; only values below it become "-Inf".
    if (value < GetLevelTable1024()[1])
        UIFormatCopy(text, size, "-Inf");
    else
        CUIValueFormatterDecimal::Format(value, text, size);
}

// Keeps the caller's pointer, not a copy, so the list and its texts must outlive the formatter.
// The walk ends at the null entry or after 255 texts, the most the 8-bit count can hold. A null
// list gives a count of 0, which makes Format write "" and GetMaxWidth return 0.
CUIValueFormatterStr::CUIValueFormatterStr(const char* const* texts) : mTexts(texts)
{
    size_t longest = 0;
    for (int i = 0; texts && texts[i] && i < 255; ++i) {
        const size_t n = std::strlen(texts[i]);
        // A strict comparison keeps the first of equally long texts. Length is counted in
        // characters, so in a proportional font the chosen text need not be the widest one drawn.
        if (n > longest) {
            longest = n;
            mWidest = static_cast<uint8_t>(i);
        }
        mCount = static_cast<uint8_t>(i + 1);
    }
}

void CUIValueFormatterStr::Format(int value, char* text, int size)
{
    UIFormatCopy(text, size, value >= 0 && value < mCount ? mTexts[value] : "");
}

int CUIValueFormatterStr::GetMaxWidth(const CHMITextFont& font)
{
    return mCount ? SampleWidth(font, mTexts[mWidest]) : 0;
}

void CUIValueFormatterStrOffset::Format(int value, char* text, int size)
{
    // Subtracted in 64 bits so that extreme values can't wrap into the list. An index that does
    // not fit is passed on as -1, which the base turns into "". With offset -1, value -1 picks
    // entry 0.
    const i64 index = static_cast<i64>(value) - mOffset;
    CUIValueFormatterStr::Format(index >= 0 && index <= 255 ? static_cast<int>(index) : -1, text, size);
}

void CUIValueFormatterStrTable::Format(int value, char* text, int size)
{
    // A value outside the table shows "---", while a null entry inside it shows an empty text.
    const char* entry = mTexts && value >= 0 && value < mCount ? mTexts[value] : "---";
    UIFormatCopy(text, size, entry ? entry : "");
}

void CUIValueFormatterAnlyzOfst::Format(int value, char* text, int size)
{
    Print(text, size, "%llddB", -static_cast<i64>(value));
}

void CUIValueFormatterAvgTimes::Format(int value, char* text, int size)
{
    Print(text, size, "%lld", static_cast<i64>(value) + 1);
}

// ---- effect parameters

void FormatScaledValue(char* text, int size, int64_t value, int exponent)
{
    if (exponent >= 0) {
        // Beyond 18 digits a 64-bit number can't hold the scaled value: it stays as it is.
        const i64 scale = Pow10(std::min(exponent, 18));
        // Dividing the limit instead of multiplying the value tests for overflow without causing
        // it.
        const bool fits = Abs(value) <= INT64_MAX / scale;
        Print(text, size, "%lld", static_cast<i64>(fits ? value * scale : value));
        return;
    }
    const int d = std::min(-exponent, 18);
    char digits[24];
    std::snprintf(digits, sizeof digits, "%lld", Abs(value));
    const int n = static_cast<int>(std::strlen(digits));
    static constexpr char kZeros[] = "000000000000000000";
    // With more digits than decimals the point goes inside the text: 123 with d = 1 splits into
    // "12" and "3". Otherwise d - n zeros fill the gap after "0.": 5 with d = 2 needs one and
    // gives "0.05". Capping d at 18 keeps the count within kZeros.
    if (n > d)
        Print(text, size, "%s%.*s.%s", value < 0 ? "-" : "", n - d, digits, digits + n - d);
    else
        Print(text, size, "%s0.%.*s%s", value < 0 ? "-" : "", d - n, kZeros, digits);
}

void CUIValueFormatterFxPrmInfo::Format(int value, char* text, int size)
{
    const SFxPrmInfo* info = mInfo;
    if (!info) {
        UIFormatCopy(text, size, "---");
        return;
    }
    const char* unit = info->mUnit ? info->mUnit : "";
    const int kind = info->mKind;
    // Pan and plain number come before the table check because they need no table; pan also
    // ignores the unit and the exponent.
    if (kind == 5) {
        PanText(text, size, value);
        return;
    }
    if (kind == 0) {
        char number[48];
        FormatScaledValue(number, sizeof number, value, info->mExponent);
        Print(text, size, "%s%s", number, unit);
        return;
    }
    // Every other kind looks the value up in its table.
    if (!info->mTable || value < 0 || value > info->mMaxIndex) {
        UIFormatCopy(text, size, "---");
        return;
    }
    if (kind == 2) {
        // Only kind 2 holds text pointers; the kinds handled below read the same pointer as int16
        // values, so kind and table type must match.
        const char* entry = static_cast<const char* const*>(info->mTable)[value];
        UIFormatCopy(text, size, entry ? entry : "");
        return;
    }
    const int t = static_cast<const int16_t*>(info->mTable)[value];
    if (kind == 3) {
        FreqText(text, size, t);
        return;
    }
    if (kind == 4) {
        LevelText(text, size, t, "dB", "-Inf dB");
        return;
    }
    i64 shown = t;
    int exponent = info->mExponent;
    // Cuts the number to three significant digits and raises the exponent once for each digit
    // dropped, so the magnitude stays: 2000 with exponent -2 becomes 200 with -1, "20.0" instead
    // of "20.00". Dropped digits are not rounded, and negative entries are left as they are.
    if (kind == 6)
        while (shown > 999) {
            shown /= 10;
            ++exponent;
        }
    char number[48];
    FormatScaledValue(number, sizeof number, shown, exponent);
    Print(text, size, "%s%s", number, unit);
}

// ---- delays

int DelayUnitFrameRate(int unit)
{
    static constexpr int kRates[4] = {2400, 2500, 2997, 3000};
    return unit >= kDelayUnitFrame24 && unit <= kDelayUnitFrame30 ? kRates[unit - kDelayUnitFrame24] : 0;
}

int DelayTimeToUnit(int unit, int time)
{
    switch (unit) {
    case kDelayUnitSample: return time;
    case kDelayUnitMetre: return DlyTimeToMetres(time);
    case kDelayUnitFeet: return DlyTimeToFeet(time);
    default: break;
    }
    // The note unit is no frame unit and so ends up in tenths of a millisecond as well.
    if (const int rate = DelayUnitFrameRate(unit)) return DlyTimeToFrames(time, rate);
    return DlyTimeToMs(time);
}

int DelayTimeFromUnit(int unit, int value)
{
    switch (unit) {
    case kDelayUnitSample: return value;
    case kDelayUnitMetre: return DlyTimeFromMetres(value);
    case kDelayUnitFeet: return DlyTimeFromFeet(value);
    default: break;
    }
    if (const int rate = DelayUnitFrameRate(unit)) return DlyTimeFromFrames(value, rate);
    // A tenth of a millisecond is 100 microseconds, so 123 gives 12300. The product is formed in
    // 64 bits and limited, so a large entry stops at the int limit instead of changing sign.
    return static_cast<int>(std::clamp<i64>(static_cast<i64>(value) * 100, INT32_MIN, INT32_MAX));
}

CUIValueFormatterDlyTime::CUIValueFormatterDlyTime(CHMIPane* owner) : mOwner(owner)
{
    // Binding to the unit parameter is what lets OnChange reach OnDelayUnitChanged and have the
    // owner redrawn; the delay value itself does not change with the unit.
    InitPrm(SysPrmId(kSysPrmDelayUnit));
}

int CUIValueFormatterDlyTime::GetDelayUnit()
{
    return CPrmListenerSys::GetValue();
}

void CUIValueFormatterDlyTime::OnDelayUnitChanged()
{
    if (mOwner) mOwner->Invalidate();
}

void CUIValueFormatterDlyTime::Format(int value, char* text, int size)
{
    // Asked through the virtual GetDelayUnit, so a derived formatter can supply another unit than
    // the system's.
    const int unit = GetDelayUnit();
    const int converted = DelayTimeToUnit(unit, value);
    if (unit == kDelayUnitSample) {
        Print(text, size, "%d", value);
    } else if (unit == kDelayUnitMetre) {
        FixedText(text, size, converted, 1, "m");
    } else if (unit == kDelayUnitFeet) {
        Print(text, size, "%dft", converted);
    } else if (DelayUnitFrameRate(unit)) {
        Print(text, size, "%dF", converted);
    } else {
        CUIValueFormatter01ms::Format(converted, text, size);
    }
}

const char* CUIValueFormatterDlyTime::UnitKindText(int unit)
{
    if (unit == kDelayUnitMetre || unit == kDelayUnitFeet) return "DISTANCE";
    if (DelayUnitFrameRate(unit)) return "FRAME";
    if (unit == kDelayUnitSample) return "SAMPLE";
    return "TIME";
}

// ---- the common formatters

namespace {
// The position in each of these lists is the parameter value, so entries can't be reordered
// freely. The closing nullptr is the only end mark CUIValueFormatterStr has, short of its limit of
// 255.
const char* const kNoteLengths[] = {"OFF",  "1/64T", "1/64", "1/32T", "1/64D", "1/32", "1/16T", "1/32D",
                                    "1/16", "1/8T",  "1/16D", "1/8",  "1/4T",  "1/8D", "1/4",   "1/2T",
                                    "1/4D", "1/2",   "1/1T", "1/2D", "1/1",   nullptr};
const char* const kEqTypes[] = {"PEAK", "LSV", "HSV", "LPF1", "HPF1", "LPF2", "HPF2", "BPF", "BEF", "THRU", nullptr};
const char* const kUserKeyBanks[] = {"OFF", "CH1-16", "CH17-32", "AUX/MTX", "USER 1", "USER 2", nullptr};
const char* const kSendPoints[] = {"TOP OF CHANNEL", "PRE EQ", "PRE FADER", "POST FADER", nullptr};
const char* const kSendPointsShort[] = {"TOP OF CH", "PRE EQ", "PRE FD", "PST FD", nullptr};
const char* const kNormalInvert[] = {"NORMAL", "INVERT", nullptr};
}  // namespace

SUIValueFormatters::SUIValueFormatters()
    : delayMs(4, 1, "ms"), delayM(4, 1, "m"), delayFt(4, 0, "ft"), delayF(4, 0, "F"), noteLength(kNoteLengths),
      dbInf(4, 1, nullptr), eqType(kEqTypes), decimal41(4, 1, nullptr), decimal42(4, 2, nullptr),
      userKeyBank(kUserKeyBanks, -1), sendPoint(kSendPoints), sendPointShort(kSendPointsShort),
      normalInvert(kNormalInvert)
{
}

void CreateUIValueFormatters()
{
    // A second call keeps the existing object, so addresses already taken from it stay valid.
    if (!gUIFormatters) gUIFormatters = new SUIValueFormatters;
}

void DestroyUIValueFormatters()
{
    delete gUIFormatters;
    // Cleared so that a repeated call deletes nothing and a later create builds a new set.
    // Addresses of the old formatters are dead from here on.
    gUIFormatters = nullptr;
}
