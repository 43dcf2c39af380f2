// The PEQ band listeners of a GEQ unit and the band record the rack's curve
// reads from them; the shared "0.5dB STEP" switch.
#include <array>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/rack/GeqBandListeners.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/widgets/lcd/LCDPaneVImg.h"

using namespace vfxtest;

namespace {

// A band set whose five values the test gives.
class FixedPeqBand : public CPrmListenersPeq {
public:
    // Stands in for a bound band, so the record can be filled from chosen numbers with no scene or
    // unit behind it.
    explicit FixedPeqBand(std::array<int, kPeqBandMembers> values) : mValues(values) {}
    void BindBand(int /*band*/, CPrmListener* /*owner*/) override {}
    // The member number is used as an index without a check, so it must be below kPeqBandMembers.
    int GetMemberValue(int member) override { return mValues[member]; }

private:
    std::array<int, kPeqBandMembers> mValues;
};

class PeqCountingOwner : public CPrmListener {
public:
    // Counts the notices whichever member sent them.
    void OnSubChange(CPrmListener* /*sub*/) override { ++calls; }
    int calls = 0;
};

// Gain is stored in tenths and Q in hundredths: 150 becomes 15.0 and 36 becomes 0.36. Limits apply
// after scaling, so 250 becomes 25.0 and then 20.0, and 3000 becomes 30.0 and then 20.0. Frequency
// is not scaled but is held between 20 and 20000.
TEST(PeqBandRecord, ValuesAreScaledAndLimited)
{
    struct Case {
        const char* name;
        std::array<int, kPeqBandMembers> values;  // ON, TYPE, GAIN, FREQ, Q
        bool active;
        int type;
        double gain, freq, q;
    } const cases[] = {
        {"plain", {1, 0, 150, 1000, 300}, true, 0, 15.0, 1000, 3.0},
        {"cut and off", {0, 2, -75, 50, 36}, false, 2, -7.5, 50, 0.36},
        {"frequency above 20 kHz", {1, 4, 0, 25000, 1600}, true, 4, 0.0, 20000, 16.0},
        {"gain and Q outside", {1, 1, 250, 10, 3000}, true, 1, 20.0, 20, 20.0},
    };
    for (const Case& c : cases) {
        FixedPeqBand band(c.values);
        SPEQBandRecord record;
        FillPeqBandRecord(band, record);
        EXPECT_EQ(record.active, c.active) << c.name;
        EXPECT_EQ(record.type, c.type) << c.name;
        // Compares the raw fixed-point numbers, with the expected value sent through the same
        // type, so a value such as 0.36 is rounded alike on both sides.
        EXPECT_EQ(record.prm.mGain.Raw(), CQ15(c.gain).Raw()) << c.name;
        EXPECT_EQ(record.prm.mFreq.Raw(), CQ15(static_cast<int>(c.freq)).Raw()) << c.name;
        EXPECT_EQ(record.prm.mQ.Raw(), CQ15(c.q).Raw()) << c.name;
    }
}

using PeqBandListeners = VFxTest;

TEST_F(PeqBandListeners, BindBandFollowsTheUnitAndTellsTheOwner)
{
    PeqCountingOwner owner;
    CPrmListenersPeqGeq band(1);
    band.BindBand(3, &owner);
    // Each band takes five elements after the first two, so band 3 covers elements 17 to 21.
    for (int m = 0; m < kPeqBandMembers; ++m)
        EXPECT_EQ(band.GetMember(m).GetPrmId(), GetGeqPrmId(1, kUnitPrmValues, 5 * 3 + 2 + m)) << m;
    Write(Geq(1, kUnitPrmValues, 0), 1);  // parametric: the band elements hold PEQ values
    Write(Geq(1, kUnitPrmValues, PeqBandElement(3, kPeqBandGain)), 90);
    Ticks(2);
    EXPECT_EQ(band.GetMemberValue(kPeqBandGain), 90);
    // At least one notice is required, not an exact number, because the test writes two elements
    // and does not fix how notices are grouped.
    EXPECT_GE(owner.calls, 1);
    band.SetUnit(3);
    // Binding again after the unit change must move the members to unit 3, where band 0 covers
    // elements 2 to 6.
    band.BindBand(0, &owner);
    for (int m = 0; m < kPeqBandMembers; ++m)
        EXPECT_EQ(band.GetMember(m).GetPrmId(), GetGeqPrmId(3, kUnitPrmValues, 2 + m)) << m;
}

// Includes the same script twice, 240 apart so the switches can be clicked separately. Each is
// clicked once and the other one's control is read, which shows that both follow the one system
// parameter.
TEST_F(PeqBandListeners, TwoHalfStepSwitchesShowOneState)
{
    OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CHMIPane>(HMIPt(-440, -290)).Children([](CHMIScriptBuilder& p) { p.Include(GeqHalfStepScript()); });
        b.Add<CHMIPane>(HMIPt(-200, -290)).Children([](CHMIScriptBuilder& p) { p.Include(GeqHalfStepScript()); });
    });
    auto* first = Nth<CLCDCrsSelBtnBlue>(0);
    auto* second = Nth<CLCDCrsSelBtnBlue>(1);
    ASSERT_NE(second, nullptr);
    const PrmId halfStep = SysPrmId(kSysPrmGeqHalfStep);
    // The clicks toggle, so the expected 1 and then 0 hold only from a starting value of 0.
    ASSERT_EQ(gLocalSysPrmRW->Get(halfStep), 0);
    Click(first);
    EXPECT_EQ(gLocalSysPrmRW->Get(halfStep), 1);
    EXPECT_EQ(second->GetControl()->GetValue(), 1);
    Click(second);
    EXPECT_EQ(gLocalSysPrmRW->Get(halfStep), 0);
    EXPECT_EQ(first->GetControl()->GetValue(), 0);
}

}  // namespace
