// The Dextal x2 page in FX EDIT: the controls of both channels and the
// lower panel on their parameters, the delay window swapped by SYNC, TIME
// shown in milliseconds and stepped along the table (one millisecond with
// Shift), a write the delay rule caps shown as stored, the rate lamp's
// timing on a clock of the test's own, the MOD LINK follower, the lower
// panel's neighbours, and the reviewed pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "console/graph/LCDTextFont.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/screens/fx/pages/FxPageTestFixture.h"
#include "console/screens/fx/vintage/VFxControls.h"
#include "console/screens/fx/vintage/VFxPageDextal.h"
#include "console/screens/fx/vintage/VFxTestPictures.h"
#include "console/screens/fx/vintage/VFxToggleBlock.h"
#include "console/screens/fx/vintage/VFxValueBoxes.h"

using namespace fxpagetest;

namespace {

constexpr int kPageTestDextal = kFxAlgoDextalX2;
constexpr int kDextalTestB = 16;  // channel B's element = channel A's + 16
// Elements of algorithm 15.
enum : int {
    kDxModLink = 0,
    kDxChBMod = 1,
    kDxTimeX2 = 3,
    kDxTime = 7,
    kDxModRate = 11,
    kDxModDepth = 12,
    kDxExp = 13,
    kDxSync = 16,
    kDxNote = 17,
};

uint32_t gDextalTestNow = 0;
uint32_t DextalTestClock() { return gDextalTestNow; }

class VFxPageDextalTest : public FxPageTest {
protected:
    void SetUp() override
    {
        gDextalTestNow = 1000;
        FxPageTest::SetUp();
    }
    ::testing::AssertionResult MatchesLcd(const std::string& name) override
    {
        return ConsoleTaskTest::MatchesLcd("screens/vfx/vintage/" + name);
    }
    void Open() { OpenPage(0, kPageTestDextal); }

    static PrmId Values(int n) { return Fx(0, kUnitPrmValues, n); }
    static CVFxCrsValueBoxVFD* TimeWindow(int ch = 0) { return OnParam<CVFxCrsValueBoxVFD4RV>(kDxTime + ch); }
    static CVFxCrsValueBoxVFD* NoteWindow(int ch = 0) { return OnParam<CVFxCrsValueBoxVFD5>(kDxNote + ch); }
    static CLCDPaneDextalDlyMSec* Readout(int ch = 0) { return OnParam<CLCDPaneDextalDlyMSec>(kDxTime + ch); }
    static CLCDPaneDextalDlyIndicator* Lamp(int ch = 0) { return OnParam<CLCDPaneDextalDlyIndicator>(kDxTime + ch); }
    static CHMICursor* CursorOf(CHMIPane* pane) { return pane ? pane->GetCursor() : nullptr; }
    static PrmId Bound(CHMIPane* pane)
    {
        auto* holder = dynamic_cast<CHMICtrlHolder*>(pane);
        auto* listener = holder ? dynamic_cast<CPrmListener*>(holder->GetControl()) : nullptr;
        return listener ? listener->GetPrmId() : 0;
    }
    // The clock moves on by ms, one service tick every 10 ms.
    void Run(int ms)
    {
        for (int t = 0; t < ms; t += CHMIPeriodicalService::kTickMs) {
            gDextalTestNow += CHMIPeriodicalService::kTickMs;
            Ticks(1);
        }
    }
    // What the small readout shows against the text drawn as one string
    // whose "ms" begins at x 20.
    static bool ReadoutShows(const char* number)
    {
        CLCDPaneDextalDlyMSec* readout = Readout();
        if (!readout) return false;
        graphtest::LcdCanvas canvas;
        canvas.port.SetFont(&gLCDTextFont5x9pl);
        canvas.port.SetForeColor(70);
        canvas.port.SetBackColor(0);
        canvas.port.FillRect(CHMIRect(0, 0, 31, 7));
        canvas.port.MoveTo(CLCDPaneDextalDlyMSec::kUnitX - gLCDTextFont5x9pl.GetStringWidth(number), 0);
        canvas.port.DrawString((std::string(number) + "ms").c_str());
        return graphtest::Indexes(*GetLCDGraphDevice(), readout->GetGlobalRect()) ==
               graphtest::Indexes(canvas.device, CHMIRect(0, 0, 31, 7));
    }

    HookInstaller<uint32_t (*)()> clock{gVFxDextalLampClock, &DextalTestClock};
};

TEST_F(VFxPageDextalTest, EveryControlEditsItsParameterOfTheEditedUnit)
{
    Open();
    std::vector<int> params;
    Walk(PageBlock(), [&](CHMIPane* p) {
        const int n = ParamOf(p);
        if (n >= 0) params.push_back(n);
    });
    // Script order, SYNC off: buttons, lamp, TIME, FEEDBACK, OUT, RATE, DEPTH
    // of channel A, then of channel B, then the lower panel.
    const std::vector<int> expected = {14, 2,  3,  4,  15, 5,  6,  16, 7,  7,  9,  10, 11, 12, 30, 18, 19,
                                       20, 31, 21, 22, 32, 23, 23, 25, 26, 27, 28, 0,  1,  13, 29};
    EXPECT_EQ(params, expected);
    // Another unit edited: every control follows it.
    LoadAlgorithm(2, kPageTestDextal);
    GetTargetFxServer().Select(2, -1, false);
    Ticks(3);
    int others = 0;
    Walk(PageBlock(), [&](CHMIPane* p) {
        if (ParamOf(p) >= 0 && ((Bound(p) >> 16) & 0xFF) != 2) ++others;
    });
    EXPECT_EQ(others, 0);
}

TEST_F(VFxPageDextalTest, SyncSwapsTheTimeWindowForTheNoteWindowAndKeepsTime)
{
    Open();
    struct Case {
        int time;
        const char* cells;   // the TIME window, SYNC off
        const char* readout;  // the small print, SYNC on
    } const cases[] = {{250000, " 250", "250"}, {1499, "   1", "1"}, {4800000, "4800", "4800"}, {0, "   0", "0"}};
    for (const Case& c : cases) {
        Load(Values(kDxTime), c.time);
        Ticks(3);
        ASSERT_NE(TimeWindow(), nullptr);
        EXPECT_EQ(NoteWindow(), nullptr);
        EXPECT_EQ(vfxvintagetest::ShownCells(*TimeWindow()), c.cells) << c.time;
        // SYNC by the LCD mouse on its button.
        Click(OnParam<CVFxDextalCrsBtn>(kDxSync));
        ASSERT_EQ(Get(Values(kDxSync)), 1);
        EXPECT_EQ(TimeWindow(), nullptr);
        ASSERT_NE(NoteWindow(), nullptr);
        EXPECT_TRUE(ReadoutShows(c.readout)) << c.time;
        EXPECT_EQ(Get(Values(kDxTime)), c.time) << "TIME kept";
        Click(OnParam<CVFxDextalCrsBtn>(kDxSync));
        ASSERT_EQ(Get(Values(kDxSync)), 0);
        EXPECT_EQ(Get(Values(kDxTime)), c.time);
    }
    // Channel B's window goes with channel B's SYNC only.
    Load(Values(kDxSync + kDextalTestB), 1);
    Ticks(3);
    EXPECT_NE(TimeWindow(0), nullptr);
    EXPECT_NE(NoteWindow(kDextalTestB), nullptr);
}

TEST_F(VFxPageDextalTest, TimeStepsAlongTheTableAndByOneWithShift)
{
    Open();
    struct Case {
        const char* way;
        int fromMs;
        int detents;
        bool shift;
        int toMs;
    } const cases[] = {
        {"one click", 22, 1, false, 24},      {"Shift", 22, 1, true, 23},
        {"one click down", 24, -1, false, 22}, {"between entries, down", 23, -1, false, 22},
        {"at 0 down", 0, -1, false, 0},       {"Shift at 0 down", 0, -1, true, 0},
    };
    for (const Case& c : cases) {
        Load(Values(kDxTime), c.fromMs * 1000);
        Ticks(3);
        Focus(CursorOf(TimeWindow()));
        Turn(c.detents, c.shift);
        EXPECT_EQ(Get(Values(kDxTime)), c.toMs * 1000) << c.way;
    }
    // The key manager's step key takes the same table step.
    Load(Values(kDxTime), 22000);
    Ticks(3);
    Key(kHMIKeyStepUp);
    EXPECT_EQ(Get(Values(kDxTime)), 24000);
    EXPECT_EQ(vfxvintagetest::ShownCells(*TimeWindow()), "  24");
    // The window's range is the parameter's, in milliseconds.
    const CHMIRange range = TimeWindow()->GetControl()->GetRange();
    EXPECT_EQ(range.min, 0);
    EXPECT_EQ(range.max, 4800);
}

TEST_F(VFxPageDextalTest, AWriteTheDelayRuleCapsShowsWhatTheUnitHolds)
{
    Open();
    Focus(CursorOf(TimeWindow()));
    struct Case {
        const char* way;
        int timeX2;
        int exp;
        int fromUs;
        int detents;
        bool shift;
        int keptUs;
        const char* cells;
    } const cases[] = {
        // TIMEx2 off, DLY EXP 1.00: 1.5 s at most.
        {"one click up from 1500", 0, 100, 1500000, 1, false, 1500000, "1500"},
        {"Shift up from 1500", 0, 100, 1500000, 1, true, 1500000, "1500"},
        // TIMEx2 on, DLY EXP 1.60: 4.8 s, the parameter's maximum.
        {"one click up from 4800", 1, 160, 4800000, 1, false, 4800000, "4800"},
        {"Shift, ten up from 4800", 1, 160, 4800000, 10, true, 4800000, "4800"},
    };
    for (const Case& c : cases) {
        Load(Values(kDxTimeX2), c.timeX2);
        Load(Values(kDxExp), c.exp);
        Load(Values(kDxTime), c.fromUs);
        Ticks(3);
        Turn(c.detents, c.shift);
        EXPECT_EQ(Get(Values(kDxTime)), c.keptUs) << c.way;
        EXPECT_EQ(vfxvintagetest::ShownCells(*TimeWindow()), c.cells) << c.way;
    }
}

TEST_F(VFxPageDextalTest, TheLampLightsFor100MsAtEveryPeriod)
{
    Open();
    // TIMEx2 on and DLY EXP 1.60 let TIME reach 4.8 s (the rules scale TIME on the way).
    Write(Values(kDxTimeX2), 1);
    Write(Values(kDxExp), 160);
    Write(Values(kDxTime), 4800000);
    Ticks(2);  // the change heard: the period starts now, lit
    CLCDPaneDextalDlyIndicator* lamp = Lamp();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetPeriodMs(), 4800);
    struct Step {
        int runMs;  // from the step before
        bool lit;
    } const steps[] = {{0, true},      {90, true},   {10, false}, {4690, false},
                       {10, true},     {90, true},   {10, false}, {4700, true}};
    for (const Step& s : steps) {
        Run(s.runMs);
        EXPECT_EQ(lamp->IsLit(), s.lit) << "at " << gDextalTestNow;
    }
    // A TIME change restarts the period at once.
    Run(2000);
    ASSERT_FALSE(lamp->IsLit());
    Write(Values(kDxTime), 1000000);
    Ticks(2);
    EXPECT_TRUE(lamp->IsLit());
    Run(100);
    EXPECT_FALSE(lamp->IsLit());
    Run(890);
    EXPECT_FALSE(lamp->IsLit());
    Run(10);
    EXPECT_TRUE(lamp->IsLit()) << "1 s after the change";
    // TIME 0: lit on every tick.
    Write(Values(kDxTime), 0);
    for (int i = 0; i < 30; ++i) {
        Run(10);
        ASSERT_TRUE(lamp->IsLit()) << i;
    }
}

TEST_F(VFxPageDextalTest, TheLampKeepsItsBeatAcrossTheClocksWrap)
{
    Open();
    gDextalTestNow = 0xFFFFFFFFu - 500;
    Write(Values(kDxTime), 1000000);
    Ticks(2);
    CLCDPaneDextalDlyIndicator* lamp = Lamp();
    ASSERT_TRUE(lamp->IsLit());
    Run(300);  // past 100 ms: dark
    EXPECT_FALSE(lamp->IsLit());
    Run(300);  // the clock wrapped: the period starts at 0
    EXPECT_FALSE(lamp->IsLit());
    Run(1000);
    EXPECT_TRUE(lamp->IsLit()) << "at " << gDextalTestNow;
}

TEST_F(VFxPageDextalTest, WithModLinkChannelBsRateWindowEditsChannelAsRate)
{
    Open();
    Load(Values(kDxModRate), 30);
    Load(Values(kDxModRate + kDextalTestB), 70);
    Ticks(3);
    auto* rateB = OnParam<CVFxCrsValueBoxVFD2x3>(kDxModRate + kDextalTestB);
    auto* depthB = OnParam<CVFxCrsValueBoxVFD2x3>(kDxModDepth + kDextalTestB);
    ASSERT_TRUE(rateB && depthB);
    struct Case {
        int modLink;
        int rateShows;  // the element channel B's RATE window is bound to
    } const cases[] = {{1, kDxModRate}, {0, kDxModRate + kDextalTestB}};
    for (const Case& c : cases) {
        // MOD LINK by the LCD mouse on its switch.
        Click(OnParam<CVFxCrsSlideSwH>(kDxModLink));
        ASSERT_EQ(Get(Values(kDxModLink)), c.modLink);
        EXPECT_EQ(Bound(rateB), Values(c.rateShows)) << "MOD LINK " << c.modLink;
        EXPECT_EQ(Bound(depthB), Values(kDxModDepth + kDextalTestB)) << "MOD DEPH stays";
        EXPECT_EQ(vfxvintagetest::ShownCells(*rateB), c.modLink ? " 30" : " 70");
        Focus(CursorOf(rateB));
        const int before = Get(Values(c.rateShows));
        Turn(1);
        EXPECT_EQ(Get(Values(c.rateShows)), before + 1) << "MOD LINK " << c.modLink;
    }
    EXPECT_EQ(Get(Values(kDxModRate)), 31);
    EXPECT_EQ(Get(Values(kDxModRate + kDextalTestB)), 71);
}

TEST_F(VFxPageDextalTest, ChBModAndExpAAreEachOthersNeighbours)
{
    Open();
    auto* chBModSwitch = OnParam<CVFxCrsSlideSwH>(kDxChBMod);
    auto* expA = OnParam<CVFxCrsValueBoxVFD3>(kDxExp);
    ASSERT_TRUE(chBModSwitch && expA);
    CHMICursor* chBMod = CursorOf(chBModSwitch);
    Focus(chBMod);
    Right();
    EXPECT_EQ(Focused(), CursorOf(expA));
    Left();
    EXPECT_EQ(Focused(), chBMod);
}

TEST_F(VFxPageDextalTest, LooksLikeTheTwoDelays)
{
    LoadAlgorithm(0, kPageTestDextal);
    const int values[][2] = {{kDxModLink, 1}, {2, 1}, {4, 1}, {kDxTime, 350000}, {9, 45}, {10, -6}, {kDxModRate, 20},
                             {kDxModDepth, 65}, {kDxExp, 125}, {18, 1}, {21, 1}, {23, 1200000}, {25, 80},
                             {26, 3}, {29, 160}};
    for (const auto& v : values) Load(Values(v[0]), v[1]);
    Open();
    Focus(CursorOf(TimeWindow()));
    EXPECT_TRUE(MatchesLcd("dextal_page_sync_off"));
    Load(Values(kDxSync), 1);
    Load(Values(kDxSync + kDextalTestB), 1);
    Load(Values(kDxNote), 14);
    Load(Values(kDxNote + kDextalTestB), 9);
    Ticks(3);
    Focus(CursorOf(NoteWindow()));
    EXPECT_TRUE(MatchesLcd("dextal_page_sync_on"));
}

}  // namespace
