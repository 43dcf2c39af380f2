// Value formatters: the texts of every common formatter, the effect and delay
// formatters, the widest samples, buffers that are too small, values outside
// a table, and the sub-display printing through a formatter.
#include "console/widgets/values/UIValueFormatters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/graph/LCDTextFont.h"
#include "console/params/id/PrmNames.h"
#include "support/UICtrlFixture.h"

namespace {

// The buffer is filled with X first, so a formatter that writes nothing or forgets its terminator
// shows up as a wrong text. Sixteen bytes hold 15 characters, enough for the longest expected text
// here, "TOP OF CHANNEL" with 14.
std::string Text(CUIValueFormatter& f, int value)
{
    char text[16];
    std::memset(text, 'X', sizeof text);
    f.Format(value, text, sizeof text);
    return text;
}

class Formatters : public ctrltest::UICtrlTest {
protected:
    void SetUp() override
    {
        UICtrlTest::SetUp();
        CreateUIValueFormatters();
    }
    void TearDown() override
    {
        // The formatters go before the fixture below them, the reverse of SetUp.
        DestroyUIValueFormatters();
        UICtrlTest::TearDown();
    }
    static void SetDelayUnit(int unit)
    {
        SetSys(kSysPrmDelayUnit, unit);
        Tick();  // the system notifier tells the listeners
    }
    // Stores the parameter without a tick, so listeners have not been told yet when it returns.
    // The value is read back to show that it was accepted as given, including the -1 used for the
    // sample unit.
    static void SetSys(int prm, int value)
    {
        ASSERT_TRUE(gLocalSysPrmRW->Set(ctrltest::SysId(prm), value));
        ASSERT_EQ(gLocalSysPrmRW->Get(ctrltest::SysId(prm)), value);
    }
    SUIValueFormatters& f() { return *gUIFormatters; }
};

struct FormattersCase {
    CUIValueFormatter* formatter;
    int value;
    const char* text;
};

TEST_F(Formatters, TheCommonFormattersWriteTheConsolesTexts)
{
    CUIValueFormatterDecimal ft(4, 0, "ft");
    // The level formatters count in tenths of a decibel, with -1000 as minus infinity. Pan shows
    // the distance from the centre 64, so 1 is L63. The gain texts run against the value: gainIB
    // shows -10 - value, so -30 gives +20, and gainStIn shows 4 - value. delayMs counts in tenths
    // of a millisecond and drops the tenth from 1000 on, so 12345 is 1234ms. freq cuts surplus
    // digits, where freq3 keeps three digits and rounds them.
    const FormattersCase cases[] = {
        {&f().level, -1000, "-Inf dB"}, {&f().level, -999, "-99.9dB"}, {&f().level, -5, "-0.5dB"},
        {&f().level, 0, " 0.0dB"}, {&f().level, 60, " 6.0dB"},
        {&f().levelNU, -1000, "-Inf"}, {&f().levelNU, 5, " 0.5"},
        {&f().levelOnly, -1000, "-Inf"}, {&f().levelOnly, 60, " 6.0"}, {&f().levelOnly, -5, "-0.5"},
        {&f().outATT, 1, " 6.0dB"}, {&f().outATT, -17, "-Inf dB"},
        {&f().db, -6, "-6dB"}, {&f().db01, -15, "-1.5dB"},
        {&f().pan, 64, "C"}, {&f().pan, 1, "L63"}, {&f().pan, 127, "R63"},
        {&f().freq, 999, "999Hz"}, {&f().freq, 1000, "1.00k"}, {&f().freq, 12500, "12.50k"},
        {&f().freq, 1999, "1.99k"},  // truncated, not rounded
        {&f().freq3, 1234, "1.23k"}, {&f().freq3, 1235, "1.24k"}, {&f().freq3, 12345, "12.3k"},
        {&f().freq3, 800, "800"},
        // A fraction rounding up to a whole carries into the kilohertz.
        {&f().freq3, 1995, "2.00k"}, {&f().freq3, 1999, "2.00k"}, {&f().freq3, 19950, "20.0k"},
        {&f().freq3, 19999, "20.0k"}, {&f().freq3, 9995, "10.0k"}, {&f().freq3, 10049, "10.0k"},
        {&f().q, 105, "1.05"}, {&f().q, 1000, "10.00"},
        {&f().msec, 20, "20ms"}, {&f().ms01, 123, "12.3ms"}, {&f().ms01, -5, "-0.5ms"},
        {&f().gainIB, -10, "0dBu"}, {&f().gainIB, 0, "-10dBu"}, {&f().gainIB, -30, "+20dBu"},
        {&f().gainStIn, 4, "0dBu"}, {&f().gainStIn, 0, "+4dBu"},
        {&f().blank, 7, ""}, {&f().valuePlus1, 0, "1"}, {&f().valuePlus1, -1, "0"},
        {&f().offOn, 0, "OFF"}, {&f().offOn, 2, "ON"},
        {&f().timeMin, 0, "OFF"}, {&f().timeMin, 5, "5min"},
        {&f().delayMs, 12, "1.2ms"}, {&f().delayMs, 999, "99.9ms"}, {&f().delayMs, 1000, "100ms"},
        {&f().delayMs, 12345, "1234ms"}, {&f().delayMs, -5, "-0.5ms"}, {&f().delayM, 42, "4.2m"},
        {&f().decimal42, 105, "1.05"}, {&f().decimal42, 1000, "10"}, {&f().decimal41, 999, "99.9"},
        {&ft, 12, "12ft"}, {&f().delayF, 3, "3F"},
        {&f().dbInf, -906, "-Inf"}, {&f().dbInf, -905, "-90.5"}, {&f().dbInf, 0, "0.0"},
        {&f().noteLength, 0, "OFF"}, {&f().noteLength, 20, "1/1"},
        {&f().eqType, 0, "PEAK"}, {&f().eqType, 9, "THRU"},
        {&f().userKeyBank, -1, "OFF"}, {&f().userKeyBank, 0, "CH1-16"}, {&f().userKeyBank, 4, "USER 2"},
        {&f().userKeyBank, 5, ""},
        {&f().valuePer10, 1200, "120.0"}, {&f().valuePer10, 205, " 20.5"}, {&f().valuePer10, 5, "  0.5"},
        {&f().valuePer10, 12345, "1234.5"},  // the field widens from 10000
        {&f().valuePer10, -5, " -0.5"}, {&f().valuePer10, -1234, "-123.4"},
        {&f().sendPoint, 0, "TOP OF CHANNEL"}, {&f().sendPointShort, 3, "PST FD"},
        {&f().normalInvert, 1, "INVERT"},
    };
    for (const FormattersCase& c : cases) EXPECT_EQ(Text(*c.formatter, c.value), c.text) << "value " << c.value;

    CUIValueFormatterAvgTimes avg;
    CUIValueFormatterAnlyzOfst offset;
    EXPECT_EQ(Text(avg, 0), "1");
    // The value is a positive amount and the text shows it as a reduction.
    EXPECT_EQ(Text(offset, 12), "-12dB");
}

TEST_F(Formatters, IndexesOutsideATableGiveEmptyTextOrDashes)
{
    // One list serves both classes: the first finds its end by the null and so counts 2, the
    // second is given the count. The value 2 is therefore the first index outside for both, and
    // would reach the null itself if it were not checked.
    const char* const names[] = {"A", "B", nullptr};
    CUIValueFormatterStr str(names);
    CUIValueFormatterStrTable table(names, 2);
    for (int v : {-1, 2, 1000000}) {
        EXPECT_EQ(Text(str, v), "") << v;
        EXPECT_EQ(Text(table, v), "---") << v;
    }
    EXPECT_EQ(Text(f().noteLength, 21), "") << "one past the 21 note lengths";
    EXPECT_EQ(Text(f().noteLength, -1), "");
    EXPECT_EQ(Text(str, 1), "B");
    EXPECT_EQ(Text(table, 0), "A");
    EXPECT_EQ(str.GetCount(), 2);
}

TEST_F(Formatters, EffectParametersByDisplayKind)
{
    static const int16_t numbers[] = {100, 2500, -5, -1000, 12500, 12345};
    static const char* const texts[] = {"SLOW", "FAST"};
    // Each record gives the largest value, the unit, the display kind, a power of ten and, for the
    // kinds that look something up, a table. Here 123 with the power -1 becomes 12.3, and in the
    // next record 5 with the power 2 becomes 500.
    SFxPrmInfo number{1000, "ms", 0, -1, nullptr};
    SFxPrmInfo scaledUp{1000, nullptr, 0, 2, nullptr};
    // The value is an index: entry 1 holds 2500, and the power -2 makes it 25.00. The decimals
    // stay even when they are zero.
    SFxPrmInfo table{5, "Hz", 1, -2, numbers};
    SFxPrmInfo names{1, nullptr, 2, 0, texts};
    // Looks up the same table but shows the entry as a frequency: entry 4 is 12500 and gives
    // 12.50k. The level record below does likewise with tenths of a decibel, so entry 3, -1000, is
    // minus infinity.
    SFxPrmInfo freq{5, "Hz", 3, 0, numbers};
    SFxPrmInfo level{5, "dB", 4, 0, numbers};
    SFxPrmInfo pan{127, nullptr, 5, 0, nullptr};
    // Keeps three digits of the scaled entry: 12345 with the power -3 is 12.345 and shows 12.3,
    // while 2500 is 2.500 and shows 2.50.
    SFxPrmInfo shift{5, "ms", 6, -3, numbers};
    struct FxCase {
        SFxPrmInfo* info;
        int value;
        const char* text;
    };
    const FxCase cases[] = {
        {&number, 123, "12.3ms"}, {&number, -5, "-0.5ms"}, {&scaledUp, 5, "500"},
        {&table, 1, "25.00Hz"}, {&table, 0, "1.00Hz"},
        {&names, 1, "FAST"}, {&names, 2, "---"}, {&names, -1, "---"},
        {&freq, 4, "12.50k"}, {&freq, 0, "100Hz"},
        {&level, 2, "-0.5dB"}, {&level, 3, "-Inf dB"},
        {&pan, 64, "C"}, {&pan, 10, "L54"},
        {&shift, 5, "12.3ms"},  // 12345 shown as 123 with the point moved two places
        {&shift, 1, "2.50ms"},
        // A table value outside the record's range is never read.
        {&table, 6, "---"}, {&freq, -1, "---"}, {&level, 100000, "---"},
    };
    for (const FxCase& c : cases) {
        CUIValueFormatterFxPrmInfo formatter(c.info);
        EXPECT_EQ(Text(formatter, c.value), c.text) << "kind " << int(c.info->mKind) << " value " << c.value;
    }
    // Without a record there is nothing to scale or look up, and the text is dashes.
    CUIValueFormatterFxPrmInfo none;
    EXPECT_EQ(Text(none, 1), "---");

    struct Scaled {
        int64_t value;
        int exponent;
        const char* text;
    };
    // The sign must survive when the whole part is zero, as in -5 with the power -2, and missing
    // places are filled with zeros on either side of the point.
    for (const Scaled& s : {Scaled{5, -2, "0.05"}, Scaled{123, -1, "12.3"}, Scaled{-5, -2, "-0.05"},
                            Scaled{-123, -1, "-12.3"}, Scaled{100, -2, "1.00"}, Scaled{7, 0, "7"}, Scaled{7, 2, "700"}}) {
        char text[16];
        FormatScaledValue(text, sizeof text, s.value, s.exponent);
        EXPECT_STREQ(text, s.text) << s.value << " e" << s.exponent;
    }
}

TEST_F(Formatters, DelaysFollowTheSystemDelayUnit)
{
    // One formatter goes through all the units, so it has to follow each change and not keep the
    // unit it was created with.
    CUIValueFormatterDlyTime delay;
    struct Unit {
        int unit;
        int time;
        const char* text;
        const char* kind;
    };
    // In the time units 1000 is one millisecond, so 12345 is 12.3ms; sound travels about 4.2m, or
    // 14ft, in that time. The frame cases use 1000000, one second, so the text equals the frames
    // per second. Unit -1 prints the number unscaled.
    const Unit units[] = {
        {0, 12345, "12.3ms", "TIME"},   {1, 12345, "12.3ms", "TIME"},   {2, 12345, "4.2m", "DISTANCE"},
        {3, 12345, "14ft", "DISTANCE"}, {-1, 12345, "12345", "SAMPLE"}, {4, 1000000, "24F", "FRAME"},
        {6, 1000000, "30F", "FRAME"},   {7, 1000000, "30F", "FRAME"},
    };
    for (const Unit& u : units) {
        SetDelayUnit(u.unit);
        EXPECT_EQ(Text(delay, u.time), u.text) << "unit " << u.unit;
        EXPECT_STREQ(delay.GetUnitKindText(), u.kind) << "unit " << u.unit;
    }
}

// Counts how often it is drawn.
class FormattersCountingPane : public CHMIPane {
public:
    FormattersCountingPane() : CHMIPane(nullptr) {}
    void DrawSelf(CHMIGraphPort&) override { ++draws; }
    int draws = 0;
};

TEST_F(Formatters, ADelayBoxIsDrawnAgainWhenTheUnitChanges)
{
    SetDelayUnit(0);
    // Declared before the formatter that points to it, so it is destroyed after it.
    FormattersCountingPane box;
    CUIValueFormatterDlyTime delay(&box);
    SetDelayUnit(0);
    EXPECT_EQ(box.draws, 0) << "the same unit again";
    // Only stores the unit, without the tick. The text reads the new unit at once, whereas the
    // redraw waits for the notice, which is why the draw count is checked after Tick.
    SetSys(kSysPrmDelayUnit, 2);
    EXPECT_EQ(Text(delay, 12345), "4.2m") << "the text follows at once";
    Tick();
    EXPECT_EQ(box.draws, 1);
}

TEST_F(Formatters, EveryTextIsCutToTheCallersBuffer)
{
    CUIValueFormatterDlyTime delay;
    const char* const names[] = {"LONG NAME", nullptr};
    CUIValueFormatterStrTable table(names, 1);
    static const int16_t numbers[] = {12345};
    // The range 0 allows only entry 0. The other values in the loop give dashes, which must be cut
    // to the buffer as well.
    SFxPrmInfo info{0, "ms", 6, -3, numbers};
    CUIValueFormatterFxPrmInfo fx(&info);
    CUIValueFormatterAvgTimes avg;
    CUIValueFormatterAnlyzOfst offset;
    std::vector<CUIValueFormatter*> all = {
        &f().level,     &f().levelNU,   &f().db,        &f().db01,       &f().pan,        &f().freq,
        &f().q,         &f().msec,      &f().ms01,      &f().gainIB,     &f().gainStIn,   &f().outATT,
        &f().blank,     &f().valuePlus1, &f().offOn,    &f().timeMin,    &f().delayMs,    &f().delayM,
        &f().delayFt,   &f().delayF,    &f().noteLength, &f().dbInf,     &f().freq3,      &f().levelOnly,
        &f().eqType,    &f().decimal41, &f().decimal42, &f().userKeyBank, &f().valuePer10, &f().sendPoint,
        &f().sendPointShort, &f().normalInvert, &delay, &table, &fx, &avg, &offset};
    // The values include both ends of int, where negating or scaling carelessly would overflow.
    // The lowest is written as a subtraction because 2147483648 does not fit an int.
    for (CUIValueFormatter* formatter : all)
        for (int value : {-2147483647 - 1, -12345, -5, 0, 1, 1234, 19999, 2147483647}) {
            const std::string full = Text(*formatter, value);
            char buffer[8];
            std::memset(buffer, 'X', sizeof buffer);
            // A size of 3 leaves room for two characters and the terminator, so the result is the
            // first two of the full text. The real buffer has 8 bytes, and the X in the last five
            // shows any write past the size.
            formatter->Format(value, buffer, 3);
            EXPECT_EQ(std::string(buffer), full.substr(0, 2)) << full;
            EXPECT_EQ(std::string(buffer + 3, 5), "XXXXX") << full << ": nothing past the buffer";
            // A size of 1 has room for the terminator only.
            formatter->Format(value, buffer, 1);
            EXPECT_EQ(buffer[0], 0);
            // The step before left a zero here. The X is put back so that a terminator written for
            // size 0 or -1 would be seen.
            buffer[0] = 'X';
            for (int size : {0, -1}) {
                formatter->Format(value, buffer, size);
                EXPECT_EQ(buffer[0], 'X') << "a buffer of " << size << " bytes is left alone";
            }
        }
}

TEST_F(Formatters, TheWidestSamplesAreMeasuredInTheGivenFont)
{
    const CHMITextFont& font = gLCDTextFont14pl;
    CUIValueFormatterDlyTime delay;
    struct Sample {
        CUIValueFormatter* formatter;
        const char* text;  // null: no sample
    };
    // A sample is a fixed text that stands for the widest value, so the expected width is simply
    // that text measured in the same font. A formatter without one reports 0, which the value
    // boxes take as a sign to use their wide field.
    const Sample samples[] = {
        {&f().level, "-99.9dB"},     {&f().freq, "99.99k"},       {&f().freq3, "20.0k"},
        {&f().gainIB, "+99dBu"},     {&f().valuePer10, "300.0"},  {&f().delayMs, "1000ms"},
        {&f().delayFt, "1000ft"},    {&f().decimal42, "1000"},    {&f().noteLength, "1/64T"},
        {&f().sendPoint, "TOP OF CHANNEL"}, {&f().userKeyBank, "CH17-32"}, {&delay, "000.0ms"},
        {&f().blank, nullptr},       {&f().valuePlus1, nullptr},
    };
    for (const Sample& s : samples)
        EXPECT_EQ(s.formatter->GetMaxWidth(font), s.text ? font.GetStringWidth(s.text) : 0) << (s.text ? s.text : "-");
    EXPECT_NE(f().level.GetMaxWidth(gLCDTextFont14pl), f().level.GetMaxWidth(gLCDTextFont20pl)) << "the font counts";
}

// The ink of the sub-display's parameter layer, row by row, from row `top`.
std::vector<std::string> LayerRows(CLCDSubDispLayer& layer, int top)
{
    std::vector<std::string> rows;
    for (int y = top; y < kSubDispHeight; ++y) {
        std::string row;
        // 32 is the background the layer is drawn with, and any other colour counts as ink. Only
        // the shape of the text is compared, and rows of characters keep a mismatch readable.
        for (int x = 0; x < kSubDispWidth; ++x) row += *layer.Device().GetPixelAddress(x, y) == 32 ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

TEST_F(Formatters, TheSubDisplayPrintsThroughAFormatter)
{
    CLCDSubDispPrmDraw drawer(nullptr, nullptr, &f().level);
    drawer.Show(-5);
    CLCDSubDispLayer& layer = GetLCDSubDispManager()->GetPrmLayer();
    // Copied out before the layer is cleared, because the text drawn by hand goes to the same
    // layer.
    const std::vector<std::string> shown = LayerRows(layer, 18);

    // The same text drawn by hand, right-aligned at x 139.
    layer.ClearLayer();
    layer.SetFont(&gLCDTextFont14pl);
    layer.SetForeColor(34);
    // Must stay the background that LayerRows treats as empty, or the whole text field would count
    // as ink.
    layer.SetBackColor(32);
    layer.MoveTo(139, 18);
    layer.DrawStringRight("-0.5dB");
    EXPECT_EQ(shown, LayerRows(layer, 18));
}

}  // namespace
