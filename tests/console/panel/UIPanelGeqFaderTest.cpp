// GEQ on faders: the band fader's centre and its two linear halves, the
// gains cut to steps of five, the write rate, the replica following the
// band, and the shared bank selection.
#include "console/panel/UIPanelGeqFader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/PanelSurfaceFixture.h"

namespace {

// Drives GEQ band faders by position and checks the value each one wants, what is sent to the
// console and where the replica fader stands. A move changes the wanted value at once, but the
// write waits for a timer, so the tests tick before reading the band. The bank selection is shared
// state with listeners, so it is put back after each test.
constexpr PrmId Band(int unit, int band) { return ScenePrmId::Make(kPrmBlockGeq, unit, band, kUnitPrmValues); }

class GeqFaders : public surfacetest::PanelSurfaceTest {
protected:
    void TearDown() override
    {
        // Bank 0 is restored quietly, so no listener is called during the teardown.
        SelectGeqBank(0, true);
        PanelSurfaceTest::TearDown();
    }
    // The writes of a band sent to the console.
    int WritesOf(PrmId id) const
    {
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [id](auto& s) { return s.first == id; }));
    }
    // The first position whose value is `value`, or -1.
    static int PositionOf(CUIPanelGeqFader& fader, int value)
    {
        for (int p = 0; p < 256; ++p) {
            fader.OnPanelMove(p);
            if (fader.GetWanted() == value) return p;
        }
        return -1;
    }
};

TEST_F(GeqFaders, TheCentreIsFlatAndEachHalfOfTheTravelIsLinear)
{
    CUIPanelGeqFader fader;
    fader.BindParam(SPrmRef(Band(0, 10)));
    int min = 0, max = 0;
    fader.GetRange(&min, &max);
    ASSERT_LT(min, 0);
    ASSERT_GT(max, 0);

    fader.OnPanelMove(127);
    EXPECT_EQ(fader.GetWanted(), 0);
    fader.OnPanelMove(0);
    EXPECT_EQ(fader.GetWanted(), min);
    fader.OnPanelMove(255);
    EXPECT_EQ(fader.GetWanted(), max);
    // 191 is 64 of the 128 steps above the centre at 127, exactly half.
    fader.OnPanelMove(191);
    EXPECT_EQ(fader.GetWanted(), (max + 1) / 2) << "half-way up the upper half";
    // 64 lies 63 of the 127 steps below the centre, just under half. The division cuts toward
    // zero, so a min of -120 would expect -119 / 2 = -59.
    fader.OnPanelMove(64);
    EXPECT_EQ(fader.GetWanted(), (min + 1) / 2) << "half-way up the lower half";
    for (int p : {0, 40, 127, 128, 200, 255}) {
        fader.OnPanelMove(p);
        EXPECT_EQ(fader.GetPosition(), p) << "the position of the value is where the fader stands";
    }
}

TEST_F(GeqFaders, AFaderWritesAtMostEveryFiftyMillisecondsAndTheLastValueArrives)
{
    CUIPanelGeqFader fader;
    fader.BindParam(SPrmRef(Band(1, 3)));
    // Drops whatever was sent up to now, so only writes caused by the moves are counted.
    sent.clear();
    for (int k = 0; k < 10; ++k) {
        fader.OnPanelMove(130 + 3 * k);
        // Ticks after the third, sixth and ninth move, 30 ms in all. The two further ticks below
        // complete the 50 ms, and the write carries the last position, not the first.
        if (k % 3 == 2) Tick();
    }
    EXPECT_EQ(WritesOf(Band(1, 3)), 0) << "nothing before the timer";
    const int last = fader.GetWanted();
    Ticks(2);
    EXPECT_EQ(WritesOf(Band(1, 3)), 1) << "ten positions within 50 ms: one write";
    EXPECT_EQ(Get(Band(1, 3)), last);
    Ticks(10);
    EXPECT_EQ(WritesOf(Band(1, 3)), 1) << "an unchanged value is not written again";
}

TEST_F(GeqFaders, WithTheSettingOnTheWrittenGainIsCutToStepsOfFiveUnlessShiftIsHeld)
{
    CUIPanelGeqFader fader;
    fader.BindParam(SPrmRef(Band(0, 4)));
    EXPECT_FALSE(fader.IsQuantised());
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmGeqHalfStep), 1));
    Tick();
    ASSERT_TRUE(fader.IsQuantised());

    surfacetest::ShiftKey keys;
    struct Case {
        int value;
        bool shift;
        int written;
    };
    // The cut goes toward zero on both sides, so -13 becomes -10 and not -15. It affects only what
    // is written: the fader itself still wants 13.
    for (const Case& c : {Case{13, false, 10}, Case{13, true, 13}, Case{-13, false, -10}, Case{-13, true, -13}}) {
        keys.shift = c.shift;
        const int p = PositionOf(fader, c.value);
        ASSERT_GE(p, 0) << "no position gives " << c.value;
        // Five ticks of 10 ms let the write timer run out before the band is read.
        Ticks(5);
        EXPECT_EQ(Get(Band(0, 4)), c.written) << c.value << (c.shift ? " with Shift" : "");
    }
}

TEST_F(GeqFaders, TheReplicaFaderFollowsTheBand)
{
    CUIPanelGeqFader fader;
    fader.SetStrip(3);
    SetPanelFaderEntry(3, &fader);
    fader.BindParam(SPrmRef(Band(2, 0)));
    Set(Band(2, 0), 0);
    int min = 0, max = 0;
    fader.GetRange(&min, &max);
    Set(Band(2, 0), max);
    EXPECT_EQ(view.faders[3], 255);
    Set(Band(2, 0), 0);
    EXPECT_EQ(view.faders[3], 127);
    // The entry points to a local fader, so it is cleared before that fader goes out of scope.
    SetPanelFaderEntry(3, nullptr);
}

// Constructing a listener is enough to be told; the test makes no separate call to register it.
class BankCounter : public CUIGeqOnFaderListener {
public:
    void OnGeqOnFaderChanged() override { ++heard; }
    int heard = 0;
};

TEST_F(GeqFaders, ABankOfTheModelOtherThanTheCurrentOneIsSelectedAndTold)
{
    ASSERT_EQ(GetGeqBankCount(), 3);
    BankCounter a, b;
    EXPECT_FALSE(SelectGeqBank(3)) << "banks are 0 to 2";
    EXPECT_FALSE(SelectGeqBank(-1));
    EXPECT_FALSE(SelectGeqBank(0)) << "the current bank";
    EXPECT_EQ(a.heard + b.heard, 0);
    EXPECT_TRUE(SelectGeqBank(2));
    EXPECT_EQ(GetGeqBank(), 2);
    EXPECT_EQ(a.heard, 1);
    EXPECT_EQ(b.heard, 1);
    // A quiet selection still changes the bank and returns true, but leaves both counts at 1 until
    // the explicit notification raises them to 2.
    EXPECT_TRUE(SelectGeqBank(1, true));
    EXPECT_EQ(a.heard, 1) << "quiet";
    NotifyGeqOnFaderListeners();
    EXPECT_EQ(b.heard, 2) << "told whether or not the bank changed";
    EXPECT_EQ(GetGeqBankStart(1), ModelConfig().GetGeqBankStart(1));
}

}  // namespace
