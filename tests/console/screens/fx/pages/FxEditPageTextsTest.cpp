// What the reverb and modulation pages show and how their dials step: the
// texts of the value boxes (title and value, as each display record makes
// them) and the stepper of each kind of dial, turned with the value dial.
#include <string>

#include "FxPageShowFixture.h"

using namespace fxpagetest;

namespace {

using FxEditPageTexts = FxPageShowTest;

// Each row writes a raw parameter value and reads back the text of its box, which Labelled joins
// as title, bar, value. No dial is turned here, so steppers play no part in the result.
TEST_F(FxEditPageTexts, ValueBoxesShowTheDisplayRecordsOfTheirParameters)
{
    // Several rows sit where the text changes form. Rate 87 reads 9.44Hz and 88 reads 10.0Hz, so a
    // decimal is dropped once the number reaches ten; attack does the same between 94.4ms and
    // 100ms. Balance reads as the distance from 64: 1 gives L63, 64 gives C and 127 gives R63.
    struct Case {
        int algorithm, page, n, value;
        const char* shown;  // title|value
    } const cases[] = {
        {1, 0, 0, 0, "TYPE|ROOM1"},
        {1, 0, 0, 2, "TYPE|HALL1"},
        {1, 0, 0, 4, "TYPE|PLATE"},
        {1, 0, 1, 20, "SIZE|20m"},
        {1, 0, 2, 30, "TIME|3.0s"},
        {1, 0, 4, 76, "ER Lev|-6.0dB"},
        {1, 0, 4, 100, "ER Lev| 0.0dB"},
        {1, 0, 13, 0, "DRY|-Inf dB"},
        {1, 0, 14, 1, "BAL|L63"},
        {1, 0, 14, 64, "BAL|C"},
        {1, 0, 14, 127, "BAL|R63"},
        {1, 0, 8, 48, "FREQ|100Hz"},
        {1, 0, 10, 128, "FREQ|10.00k"},
        {1, 1, 24, 30, "Q|0.36"},
        {1, 1, 24, 96, "Q|16.00"},
        {2, 2, 35, 87, "ATK|94.4ms"},
        {2, 2, 35, 88, "ATK|100ms"},
        {2, 2, 37, 72, "HOLD|400ms"},
        {8, 0, 0, 87, "RATE|9.44Hz"},
        {8, 0, 0, 88, "RATE|10.0Hz"},
        {8, 0, 3, -180, "PHASE|-180\x80"},
        {8, 0, 4, -100, "FB|-100"},
        {9, 0, 5, 100, "XFB|100"},
        {9, 0, 0, 36, "RATE|0.50Hz"},
        {7, 0, 0, 1, "RATE|0.1Hz"},
        {7, 0, 0, 100, "RATE|10.0Hz"},
        {7, 0, 3, -30, "XMIX|-30"},
    };
    // No algorithm or page is -1, so the first row opens its page. After that a page is opened
    // only when the row's algorithm or page differs from the last one, so rows of the same page
    // must stay together: the first thirteen share one opening.
    int shownAlgorithm = -1, shownPage = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.algorithm) + "." + std::to_string(c.page) + " n" + std::to_string(c.n));
        if (c.algorithm != shownAlgorithm || c.page != shownPage) {
            OpenPage(0, c.algorithm, c.page);
            shownAlgorithm = c.algorithm;
            shownPage = c.page;
        }
        SetValue(c.n, c.value);
        Ticks(2);
        EXPECT_EQ(Labelled(Box(c.n)), c.shown);
    }
}

// Nothing is written before the first check, so PLATE has to come from the value the algorithm has
// when its page opens.
TEST_F(FxEditPageTexts, ReverbTypeDefaultsToPlateAndStopsAtBothEnds)
{
    OpenPage(0, 1, 0);
    EXPECT_EQ(Labelled(Box(0)), "TYPE|PLATE");
    Focus(Dial(0));
    Turn(1);
    EXPECT_EQ(Value(0), 4) << "PLATE is the last type";
    // The index is the raw parameter value. The loop starts at 3 because the dial stands at 4, and
    // its four detents must show HALL2, HALL1, ROOM2 and ROOM1 in turn.
    const char* const names[] = {"ROOM1", "ROOM2", "HALL1", "HALL2", "PLATE"};
    for (int v = 3; v >= 0; --v) {
        Turn(-1);
        EXPECT_EQ(Labelled(Box(0)), std::string("TYPE|") + names[v]);
    }
    Turn(-1);
    EXPECT_EQ(Value(0), 0) << "ROOM1 is the first";
}

TEST_F(FxEditPageTexts, GainDialsSnapToWholeDecibelsAndTheOthersStepOnce)
{
    // Values are raw, so for a gain row -35 means -3.5 dB. It lies between two whole decibels on
    // purpose: a snap to -30 or -40 then differs from a plain step to -34 or -36.
    struct Case {
        int algorithm, page, n;
        bool gain;
        int from;  // a value a step away from both ends
    } const cases[] = {
        {1, 0, 7, true, -35},    // damping GAIN
        {1, 0, 9, true, -35},    // damping GAIN
        {1, 1, 16, true, -35},   // ATT
        {1, 1, 18, true, -35},   // LO Shelf GAIN
        {1, 1, 26, true, -35},   // HI-MID GAIN
        {2, 0, 6, true, -35},    // damping GAIN
        {2, 1, 14, true, -35},   // ATT
        {2, 1, 28, true, -35},   // HI Shelf GAIN
        {1, 0, 1, false, 20},    // SIZE
        {1, 0, 8, false, 48},    // FREQ
        {1, 1, 21, false, 3},    // TYPE of LO-MID
        {1, 1, 24, false, 60},   // Q
        {2, 2, 33, false, 35},   // THRE
        {2, 2, 35, false, 50},   // ATK
        {7, 0, 0, false, 10},    // chorus RATE
        {8, 0, 3, false, 0},     // PHASE
        {9, 0, 4, false, 60},    // FB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.algorithm) + "." + std::to_string(c.page) + " n" + std::to_string(c.n));
        OpenPage(0, c.algorithm, c.page);
        Focus(Dial(c.n));
        // Turn names no dial and acts on the focused one, so a missed focus would make every later
        // check of this row meaningless.
        ASSERT_EQ(Focused(), static_cast<CHMICursor*>(Dial(c.n)));
        // The start value is written again before each of the three turns, so each result is one
        // detent from the same place.
        SetValue(c.n, c.from);
        Turn(1);
        const int up = Value(c.n);
        SetValue(c.n, c.from);
        Turn(-1);
        const int down = Value(c.n);
        SetValue(c.n, c.from);
        Turn(1, true);
        const int fineUp = Value(c.n);
        if (c.gain) {
            EXPECT_EQ(up, -30) << "-3.5 dB turned up: the next whole dB";
            EXPECT_EQ(down, -40) << "turned down";
            EXPECT_EQ(fineUp, -34) << "0.1 dB with Shift";
            Turn(-1);
            Turn(-1);
            EXPECT_EQ(Value(c.n), -50) << "from -3.4 dB: -4.0, then 1.0 dB a detent";
        } else {
            EXPECT_EQ(up, c.from + 1);
            EXPECT_EQ(down, c.from - 1);
            EXPECT_EQ(fineUp, c.from + 1) << "Shift changes nothing";
        }
    }
}

}  // namespace
