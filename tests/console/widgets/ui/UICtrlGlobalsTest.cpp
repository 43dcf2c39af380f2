/*
 * Checks the shared value steppers and user locks that CreateUICtrlGlobals builds behind gUICtrl.
 * The fixture creates them before each test and destroys them after it, so nothing may hold a
 * stepper beyond its test. The first test ties the steppers' first and last positions to entries
 * of the frequency and level tables; the second checks position counts, snapping and which user
 * parameter each lock watches.
 */
#include "console/widgets/ui/UICtrlGlobals.h"

#include <gtest/gtest.h>

#include "console/params/id/PrmNames.h"

namespace {

class UICtrlGlobals : public ::testing::Test {
protected:
    void SetUp() override { CreateUICtrlGlobals(); }
    void TearDown() override { DestroyUICtrlGlobals(); }
};

TEST_F(UICtrlGlobals, FrequencyBoundsAreFoundInTheTable)
{
    struct Case {
        int low, high, first, last;
    };
    // The lower search gives the last entry not above the value, the upper one the first entry not
    // below it, so the two enclose the range: 23 lies between entries 22 and 23. Above the table's
    // end the upper search stops at the last entry, 148.
    for (const Case& c : {Case{20, 1000, 20, 88}, Case{20, 20000, 20, 140}, Case{1000, 20000, 88, 140},
                          Case{23, 23, 22, 23}, Case{0, 40000, 0, 148}})
        EXPECT_EQ(std::make_pair(FindFreqTableLower(c.low), FindFreqTableUpper(c.high)), std::make_pair(c.first, c.last))
            << c.low << ".." << c.high;

    struct Bounds {
        // A reference into gUICtrl, valid only until TearDown.
        const CUIValueStepperTable<short>& stepper;
        int first, last;
    };
    for (const Bounds& b : {Bounds{gUICtrl->freqValue[SUICtrlGlobals::kFreq20To1k], 20, 88},
                            Bounds{gUICtrl->freqValue[SUICtrlGlobals::kFreq20To20k], 20, 140},
                            Bounds{gUICtrl->freqValue[SUICtrlGlobals::kFreq1kTo20k], 88, 140},
                            Bounds{gUICtrl->freqTableQ, 30, 96}, Bounds{gUICtrl->freqTableTime, 0, 124},
                            Bounds{gUICtrl->freqTable1k, 0, 88},
                            Bounds{gUICtrl->levelTable[SUICtrlGlobals::kLevel43To0dB], 0, 32},
                            Bounds{gUICtrl->levelTable[SUICtrlGlobals::kLevel128To6dB], 0, 115}}) {
        EXPECT_EQ(b.stepper.GetFirst(), b.first);
        EXPECT_EQ(b.stepper.GetLast(), b.last);
        EXPECT_TRUE(b.stepper.IsFineWithShift());
    }
    EXPECT_EQ(gUICtrl->freqValue[0].GetFineLimit(), 1000);
    // Position 97 is where the 128-position table reaches 0.
    EXPECT_EQ(gUICtrl->levelTable[SUICtrlGlobals::kLevel128To0dB].StepToValue(97), 0);
}

TEST_F(UICtrlGlobals, LevelSteppersAndUserLocksAsConfigured)
{
    EXPECT_EQ(gUICtrl->level7.GetLast(), 127);
    EXPECT_EQ(gUICtrl->level8.GetLast(), 1023);
    EXPECT_EQ(gUICtrl->level10.GetLast(), 1023);
    EXPECT_EQ(gUICtrl->freq8.GetScale()[255], 20000);
    EXPECT_EQ(gUICtrl->normal[2].GetMode(), 2);
    EXPECT_TRUE(gUICtrl->gain.GetSnap() && gUICtrl->gainGeq.GetSnap() && gUICtrl->pan.GetSnap());
    // In userLock order, which doesn't follow the element numbers: lock 1 watches element 5 and
    // lock 4 element 0.
    const PrmId want[] = {UserPrmId(kUserPrmDcaGrpAccess), UserPrmId(kUserPrmFunctions, 5),
                          UserPrmId(kUserPrmFunctions, 1), UserPrmId(kUserPrmFunctions, 3),
                          UserPrmId(kUserPrmFunctions, 0), UserPrmId(kUserPrmFunctions, 8),
                          UserPrmId(kUserPrmFunctions, 9)};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(gUICtrl->userLock[i].GetUserPrmId(), want[i]) << i;
}

}  // namespace
