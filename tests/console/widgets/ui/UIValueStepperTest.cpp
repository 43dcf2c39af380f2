/*
 * Checks how the value steppers turn encoder detents into new control values, with and without
 * Shift. Most cases go through RunSteps, which builds a control, steps it once and compares the
 * result; others call the conversions between values and positions directly. Levels and gains are
 * in tenths of a decibel, so 100 means +10 dB, and the result is held to the control's range.
 * Shift comes from a ShiftKeys object that has to exist while the control is stepped.
 */
#include "console/widgets/ui/UIValueStepper.h"

#include <gtest/gtest.h>

#include <memory>

#include "console/params/notify/PrmListenerKinds.h"
#include "support/ControlTestKit.h"
#include "support/FakePrmStore.h"
#include "support/ScopedGlobal.h"
#include "console/widgets/ui/LevelTables.h"
#include "console/params/id/PrmNames.h"

namespace {

using ctrltest::ShiftKeys;
using ctrltest::SwitchLock;
using ctrltest::ValueControl;

// The bottom of the level ranges, minus infinity. It is position 0, one detent below the first
// real level.
constexpr int kInf = kLevelMinusInf;

struct StepCase {
    bool shift;
    int value;
    int delta;
    int want;
};

// Runs each case on a fresh control of range min..max stepped by stepper.
void RunSteps(CHMIValueStepper& stepper, int min, int max, std::initializer_list<StepCase> cases)
{
    ShiftKeys keys;
    for (const StepCase& c : cases) {
        keys.shift = c.shift;
        // A new control for each case, so that no case starts from the result of the one before.
        ValueControl control(min, max, c.value, &stepper);
        control.Step(c.delta, 0);
        EXPECT_EQ(control.mValue, c.want) << c.value << " by " << c.delta << (c.shift ? " with Shift" : "");
    }
}

TEST(UIValueStepperLevel, DetentsMoveTheLevelByTenthsOfADecibel)
{
    CUIValueStepperLevel10 level10;
    // Ten detents from -90.5 dB give -89.5 dB, and 99 + 5 = 104 is cut to 100. Minus infinity is
    // not a tenth below -905 but a step of its own.
    RunSteps(level10, kInf, 100, {
        {false, kInf, +1, -905},  // the first real level
        {false, kInf, -1, kInf},
        {false, -905, -1, kInf},  // below the first real level: minus infinity
        {false, -905, +10, -895},
        {false, 99, +5, 100},     // the range's top
        {false, -200, -3, -203},
    });
    CUIValueStepperLevel7 level7;
    RunSteps(level7, kInf, 100, {{false, kInf, +1, -800}, {false, -800, -1, kInf}, {false, 0, +2, 2}});
    CUIValueStepperLevel8 level8;
    // This stepper's first real level is entry 4 of the 1024-entry table, since its positions lie
    // four entries apart.
    RunSteps(level8, kInf, 100, {{false, kInf, +1, GetLevelTable1024()[4]}, {false, 0, -7, -7}});
}

TEST(UIValueStepperLevel, ANotifiedChangeCarriesTheNewPosition)
{
    CUIValueStepperLevel10 level10;
    ValueControl control(kInf, 100, kInf, &level10);
    control.Step(1, 0);
    // The notice carries the position, 1 for -905 and 0 for minus infinity, and not the level
    // itself.
    EXPECT_EQ(control.notified, std::vector<int>{1});
    control.Step(-1, 0);
    control.Step(-1, 0);
    EXPECT_EQ(control.notified, (std::vector<int>{1, 0})) << "staying at minus infinity is no change";
}

TEST(UIValueStepperLevel, PositionsCoverTheTables)
{
    const CUIValueStepperLevel10 level10;
    const CUIValueStepperLevel8 level8;
    const CUIValueStepperLevel7 level7;
    EXPECT_EQ(level10.ValueToStep(kInf), 0);
    EXPECT_EQ(level10.ValueToStep(-905), 1);
    EXPECT_EQ(level10.ValueToStep(0), 777) << "the last of the 0 dB positions";
    // A level above the table's top gets the last position.
    EXPECT_EQ(level10.ValueToStep(500), 1023);
    EXPECT_EQ(level10.RangeToSteps(CHMIRange{kInf, 100}).max, 1023);
    EXPECT_EQ(level10.RangeToSteps(CHMIRange{-200, 0}).min, 408) << "other ranges map their ends";
    EXPECT_EQ(level10.RangeToSteps(CHMIRange{-200, 0}).max, 777);
    EXPECT_EQ(level7.RangeToSteps(CHMIRange{kInf, 100}).max, 127);
    EXPECT_EQ(level7.StepToValue(97), 0);

    // Position k reads entry 4k: 1 reads 4 and 254 reads 1016. Position 255 would read 1020, so it
    // is led to 1023 instead to make the top level reachable.
    EXPECT_EQ(level8.StepToValue(255), GetLevelTable1024()[1023]);
    EXPECT_EQ(level8.StepToValue(254), GetLevelTable1024()[1016]);
    EXPECT_EQ(level8.StepToValue(1), GetLevelTable1024()[4]);
    EXPECT_EQ(level8.ValueToStep(100), 255);
    EXPECT_EQ(level8.ValueToStep(0), 777 >> 2);
    EXPECT_EQ(level8.RangeToSteps(CHMIRange{-200, 0}).max, 255) << "always 0..255";
}

// The steps write only what the user may change.
TEST(UIValueStepperLevel, AStepAsksTheControlsLockFirst)
{
    CUIValueStepperLevel7 level7;
    CUIValueStepperLevel8 level8;
    CUIValueStepperLevel10 level10;
    for (CHMIValueStepper* stepper : {static_cast<CHMIValueStepper*>(&level7), static_cast<CHMIValueStepper*>(&level8),
                                      static_cast<CHMIValueStepper*>(&level10)}) {
        // The lock starts out closed. A refused step writes nothing and shows the lock once; after
        // it opens, the same step gives -200 + 5 = -195.
        SwitchLock lock;
        ValueControl control(kInf, 100, -200, stepper);
        control.SetLock(&lock);
        control.Step(5, 0);
        EXPECT_EQ(control.mValue, -200);
        EXPECT_EQ(control.puts, 0);
        EXPECT_EQ(lock.shown, 1);
        lock.locked = false;
        control.Step(5, 0);
        EXPECT_EQ(control.mValue, -195);
    }
}

TEST(UIValueStepperFreq8, ALogarithmicScaleFrom20HzTo20kHz)
{
    CUIValueStepperFreq8 freq;
    const int16_t* scale = freq.GetScale();
    EXPECT_EQ(scale[0], 20);
    EXPECT_EQ(scale[255], 20000);
    EXPECT_EQ(scale[1], 20) << "20.5 truncated";
    EXPECT_EQ(scale[128], 641) << "20000 x 1000^(-127/255) truncated";
    // Neighbours may be equal, because truncation repeats entries at the low end.
    for (int k = 1; k < 256; ++k) ASSERT_GE(scale[k], scale[k - 1]) << k;
    EXPECT_EQ(freq.ValueToStep(19), 0);
    // 20 stands at positions 0 and 1. Taking the last one lets a detent up read entry 2, which is
    // 21; from position 0 it would land on 20 again and the control would stick.
    EXPECT_EQ(freq.ValueToStep(20), 1) << "the last position of equal entries";
    EXPECT_EQ(freq.ValueToStep(641), 128);
    EXPECT_EQ(freq.ValueToStep(30000), 255);
    EXPECT_EQ(freq.RangeToSteps(CHMIRange{20, 20000}).max, 255);
    RunSteps(freq, 20, 20000, {{false, 20, +1, 21}, {false, 641, -2, 607}, {false, 20000, +1, 20000}});
}

TEST(UIValueStepperNormal, ModesChooseWhenADetentCountsTen)
{
    // Mode 0 ignores Shift, mode 1 counts ten with Shift, and mode 2 counts ten without it.
    CUIValueStepperNormal mode0(0), mode1(1), mode2(2);
    RunSteps(mode0, 0, 1000, {{false, 100, 1, 101}, {true, 100, 1, 101}});
    RunSteps(mode1, 0, 1000, {{false, 100, 1, 101}, {true, 100, 1, 110}});
    RunSteps(mode2, 0, 1000, {{false, 100, -1, 90}, {true, 100, -1, 99}});
}

TEST(UIValueStepperAccele, ShiftStepsGrowWithTheValue)
{
    CUIValueStepperAccele factor10(10);
    // The value before the step sets its size: 999 moves by 10 to 1009, while 1000 moves by 100
    // and 10000 by 1000.
    RunSteps(factor10, 0, 100000, {
        {true, 999, +1, 1009},   // ten a detent up to 999
        {true, 1000, +1, 1100},  // a hundred from 1000
        {true, 10000, -1, 9000},
        {true, 5, +2, 25},
        {false, 999, +1, 1000},  // without Shift one a detent
    });
    // A factor of 0 is taken as 1, and the larger steps begin earlier: 500 already moves by 100,
    // where factor 10 still moves 999 by 10.
    CUIValueStepperAccele factor0(0);
    EXPECT_EQ(factor0.GetFactor(), 1);
    RunSteps(factor0, 0, 100000, {{true, 50, +1, 60}, {true, 500, +1, 600}});
}

TEST(UIValueStepperGain, SnapsToWholeDecibelsInTheDirectionOfTurning)
{
    // With snapping on, the first detent only reaches the next whole decibel: 37 goes to 30 or 40.
    // From a whole decibel each detent is a full one, so 40 + 3 detents is 70.
    CUIValueStepperGain gain(true);
    RunSteps(gain, -480, 480, {
        {false, 37, -1, 30}, {false, 37, +1, 40}, {false, 40, -1, 30}, {false, 40, +1, 50},
        {false, -37, -1, -40}, {false, -37, +1, -30}, {false, 40, +3, 70},
        {true, 37, +1, 38},    // Shift: a tenth a detent
    });
    CUIValueStepperGain loose(false);
    // Without snapping the odd part is kept: 37 + 10 = 47.
    RunSteps(loose, -480, 480, {{false, 37, +1, 47}});
}

TEST(UIValueStepperGainGeq, HalfDecibelsWhileTheSystemSwitchIsOn)
{
    test::FakePrmStore sys;
    test::ScopedGlobal localSys(gLocalSysPrmRW, &sys);
    CUIValueStepperGainGeq geq(true);
    sys.values[SysPrmId(kSysPrmGeqHalfStep)] = 1;
    RunSteps(geq, -150, 150, {{false, 37, +1, 40}, {false, 40, +1, 45}, {false, 43, -1, 40}, {true, 37, +1, 38}});
    // The same stepper object goes on in use, so the switch must be read when stepping and not
    // once at construction. 40 tells the two grids apart: one detent up gives 45 with the switch
    // on and 50 with it off.
    sys.values[SysPrmId(kSysPrmGeqHalfStep)] = 0;
    RunSteps(geq, -150, 150, {{false, 37, +1, 40}, {false, 40, +1, 50}, {true, 37, -1, 36}});
}

TEST(UIValueStepperPan, CoarseTurnsStopAtTheCentreAndKeepToTheGrid)
{
    // The grid has steps of 5 through the centre 64, so it holds 4, 59, 69 and 124. From 62 a turn
    // up stops at 64 instead of 67, and from 124 it is cut to 127, the end of the range.
    CUIValueStepperPan pan(true);
    RunSteps(pan, 0, 127, {
        {false, 62, +1, 64}, {false, 66, -1, 64},
        {false, 0, +1, 4}, {false, 127, -1, 124},
        {false, 64, +1, 69}, {false, 64, -1, 59},
        {false, 124, +1, 127}, {false, 4, -1, 0},
        {true, 62, +1, 63},   // Shift: one a detent
    });
}

TEST(UIValueStepperLevelTbl, ShiftJumpsBetweenTheFirstRealLevelAndMinusInfinity)
{
    CUIValueStepperLevelTbl stepper(GetLevelTable43(), 0, 42, true);
    // With Shift the level moves by tenths, and -900 - 10 = -910 lies below -905, so it becomes
    // minus infinity. Without Shift the table's entries count, and the first one above minus
    // infinity is -800.
    RunSteps(stepper, kInf, 100, {
        {true, -905, -1, kInf},
        {true, kInf, +1, -905},
        {true, -900, -3, -903},
        {true, -900, -10, kInf},  // past -90.5 dB
        {false, kInf, +1, -800},  // without Shift: the next entry
        {false, -90, -1, -100},
        {false, 95, +1, 100},
    });
}

}  // namespace
