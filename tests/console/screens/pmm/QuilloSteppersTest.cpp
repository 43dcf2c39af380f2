// The numbers of the personal-mixer widgets: the 144-step level table, the
// knob converters and the version words.
#include "console/screens/pmm/QuilloSteppers.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screens/pmm/QuilloUnitPanes.h"

namespace {

TEST(QuilloLevelStepper, Has144RisingStepsFromMinusInfinityToPlus20dB)
{
    const short* table = GetQuilloLevelTable();
    // Values are tenths of a decibel, so 200 is the +20 dB end. Step 0 stands apart: it jumps from
    // -32768 straight to -800, and the gaps after it are far smaller.
    for (auto [step, level] : {std::pair{0, -32768}, {1, -800}, {2, -767}, {7, -600}, {36, -300}, {97, 0}, {127, 100},
                               {143, 200}})
        EXPECT_EQ(table[step], level) << step;
    // Strictly rising also rules out duplicates, so a table value belongs to exactly one step and
    // ValueToStep can undo StepToValue.
    for (int i = 1; i < kQuilloLevelSteps; ++i)
        EXPECT_LT(table[i - 1], table[i]) << i;
    EXPECT_EQ(QuilloLevelStepper.GetFirst(), 0);
    EXPECT_EQ(QuilloLevelStepper.GetLast(), 143);
    EXPECT_EQ(QuilloLevelStepper.ValueToStep(0), 97);
    EXPECT_EQ(QuilloLevelStepper.StepToValue(127), 100);
}

TEST(QuilloKnobConverters, GiveTheNearestPositionAndTheLimiterMirrored)
{
    struct Case {
        const CUIDialValueConverter* converter;
        CHMIRange from;
        int value, position;
    };
    const CHMIRange knob{3, 21};
    // An empty source range such as 5..5 must give the knob's low end, 3, instead of dividing by
    // its zero width. The limiter runs backwards: its lowest value, -400, lands on 21.
    for (const Case& c : {Case{&gUIDialValueCnvQuilloVol, {0, 127}, 0, 3},
                          Case{&gUIDialValueCnvQuilloVol, {0, 127}, 4, 3},
                          Case{&gUIDialValueCnvQuilloVol, {0, 127}, 5, 4},
                          Case{&gUIDialValueCnvQuilloVol, {0, 127}, 127, 21},
                          Case{&gUIDialValueCnvQuilloVol, {5, 5}, 5, 3},
                          Case{&gUIDialValueCnvQuilloLmt, {-400, 0}, -400, 21},
                          Case{&gUIDialValueCnvQuilloLmt, {-400, 0}, 0, 3}})
        EXPECT_EQ(c.converter->Convert(c.value, c.from, knob), c.position)
            << c.value << " in " << c.from.min << ".." << c.from.max;
}

TEST(QuilloVersion, EachFourBitGroupIsANumberOfItsOwnWidth)
{
    // The top four bits stand before the point and the other three groups follow in decimal
    // without padding: 0x10A0 gives 1, then 0, 10, 0, hence 1.0100.
    for (auto [word, text] : {std::pair{0x1003, "1.003"}, {0x10A0, "1.0100"}, {0x2F10, "2.1510"}}) {
        char out[16];
        CLCDPaneQuilloVersion::FormatVersionWord(static_cast<uint16_t>(word), out, sizeof out);
        EXPECT_EQ(std::string(out), text) << std::hex << word;
    }
}

}  // namespace
