// The effect value boxes and delay-time controls: the delay entered in each
// unit, the order of a unit change, the link, the colours of a note too long
// for the delay, the unit and attack boxes, and SetParamId.
#include <string>
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/screens/fx/FxEditValueBoxes.h"
#include "console/screens/fx/rack/VFxTestFixture.h"

using namespace vfxtest;

namespace {

// DELAY x2 (algorithm 3): UNIT 18, TIME 19 (up to 1,350,000 us), NOTE 21
// of the first delay; 22, 23, 25 of the second, which the link shares.
constexpr int kDelayAlgo = kFxAlgoDelayX2;
constexpr int kUnitN = 18, kTimeN = 19, kNoteN = 21;
constexpr int kUnit2N = 22, kTime2N = 23, kNote2N = 25;
// CH STRIP x2 (algorithm 11): ATK 6 (values 0..124 of the preferred table).
constexpr int kAtkAlgo = kFxAlgoChStripX2;
constexpr int kAtkN = 6;

// What a control's listener reads when it hears of a change.
class ReadingListener : public CHMICtrlListener {
public:
    void OnValueChanged(int) override {}
    // The value and maximum are read inside the call, not after it, so each record shows what the
    // control held when it gave the notice.
    void OnSourceChanged() override
    {
        CHMIControl* c = GetListenedControl();
        seen.push_back({c->GetValue(), c->GetRange().max});
    }
    struct Seen {
        int value, max;
    };
    // Kept in the order of the notices; the front entry is what the first one could read.
    std::vector<Seen> seen;
};

class FxEditValueBoxesTest : public VFxTest {
protected:
    ::testing::AssertionResult MatchesLcd(const std::string& name) override
    {
        return ConsoleTaskTest::MatchesLcd("screens/fx/" + name);
    }
    // The arguments are parameter numbers of one delay: u its unit, t its time, m its note. The
    // helper returns void because the ASSERT macros need that; it must run before a test uses box
    // or control.
    void OpenDelay(int u = kUnitN, int t = kTimeN, int m = kNoteN)
    {
        Load(Fx(0, kUnitPrmAlgorithm), kDelayAlgo);
        Ticks(2);
        OpenPopup([this, u, t, m](CHMIScriptBuilder& b) {
            // The control gets the unit and note numbers besides the time, since the unit decides
            // how a value is read and whether it goes to NOTE. It also gets the address of shown,
            // which belongs to the fixture and so lasts as long as the test body.
            b.Add<CLCDPaneVBoxEditFxDelayTime>(HMIPt(40, 100), HMICtrl<CUICtrlPrmSelFxDelayUSec>(u, m, &shown), t, u,
                                               t, m);
            b.Add<CtrlPrmSelector>(t);
            b.Add<CLCDCrsVBoxSqrEditFxDelayUnit>(HMIPt(140, 100),
                                                 HMICtrl<CUICtrlPrmSelFx>(static_cast<PrmId>(kUnitPrmValues)),
                                                 HMISz(60, 34), u);
            b.Add<CtrlPrmSelector>(u);
        });
        box = Nth<CLCDPaneVBoxEditFxDelayTime>(0);
        ASSERT_NE(box, nullptr);
        control = dynamic_cast<CUICtrlPrmSelFxDelayUSec*>(box->GetControl());
        ASSERT_NE(control, nullptr);
    }
    // A unit value as the console may send it (outside the parameter's range too).
    void RawUnit(int unit, int value)
    {
        // Load puts the value in the store without the range check, which is how units such as 8,
        // 9 and -1 get there.
        Load(Fx(unit, kUnitPrmValues, kUnitN), value);
        Ticks(2);
    }
    void Unit(int value)
    {
        Write(Fx(0, kUnitPrmValues, kUnitN), value);
        Ticks(2);
    }
    int Time() { return Get(Fx(0, kUnitPrmValues, kTimeN)); }

    int32_t shown = 0;
    CLCDPaneVBoxEditFxDelayTime* box = nullptr;
    CUICtrlPrmSelFxDelayUSec* control = nullptr;
};

TEST_F(FxEditValueBoxesTest, DelayEnteredInEachUnit)
{
    OpenDelay();
    // The value is in steps of the unit: 2500 in MSEC is 250.0 ms, so one step is 100 us, and 10
    // in METER is 1.0 m. Frames are rounded to the nearest microsecond: 1,000,000 / 24 gives
    // 41,667, and 30 frames at 29.97 give 1,001,001. A unit outside 0 to 7 stores the value
    // unchanged.
    struct Case {
        const char* name;
        int unit, value, time;
    } const cases[] = {
        {"MSEC 250.0", 0, 2500, 250000}, {"METER 1.0", 2, 10, 2910},     {"METER 0.1", 2, 1, 291},
        {"FEET 1", 3, 1, 887},           {"FEET 100", 3, 100, 88711},    {"24FPS 1", 4, 1, 41667},
        {"25FPS 1", 5, 1, 40000},        {"29FPS 1", 6, 1, 33367},       {"30FPS 1", 7, 1, 33333},
        {"29FPS 30", 6, 30, 1001001},    {"30FPS 30", 7, 30, 1000000},   {"unit 8 raw", 8, 123457, 123457},
        {"unit -1 raw", -1, 54321, 54321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Units 0 to 7 are set as an ordinary edit; the two others have to bypass the check.
        if (c.unit >= 0 && c.unit <= 7)
            Unit(c.unit);
        else
            RawUnit(0, c.unit);
        // The value goes in through the control, which converts it by the unit now in force, so
        // the unit has to be set and ticked through first.
        control->PutValue(c.value);
        Ticks(2);
        EXPECT_EQ(Time(), c.time);
    }
    // Back to MSEC with 100.0 ms, so that the note below starts from a valid unit and a known time
    // instead of the raw -1 case.
    Unit(0);
    control->PutValue(1000);
    Ticks(2);
    // With NOTE as the unit the same PutValue writes the note parameter, and the time is then
    // derived from the note and the tempo.
    Unit(kDelayUnitNote);
    control->PutValue(7);
    Ticks(2);
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, kNoteN)), 7) << "NOTE written";
    EXPECT_EQ(Time(), FxNoteToDelayTime(7, Get(kTempoBpmId))) << "the time follows the note by the scene's rule";
}

TEST_F(FxEditValueBoxesTest, UnitChangeReloadsBeforeTheListenersHear)
{
    OpenDelay();
    Unit(0);
    control->PutValue(2500);
    Ticks(2);
    // Attached only after the time is set in MSEC, so the first record belongs to the change to
    // METER.
    ReadingListener reader;
    control->AddListener(&reader);
    Unit(2);  // METER
    // The first record matters, not the last: a control that gave notice before reloading would
    // show 2500 here, the MSEC value, and be right only later. At about 291 us for 0.1 m, 250,000
    // us is about 859 steps.
    ASSERT_FALSE(reader.seen.empty());
    EXPECT_EQ(reader.seen.front().value, DlyTimeToMetres(250000)) << "the value in metres";
    EXPECT_EQ(reader.seen.front().max, DlyTimeToMetres(1350000)) << "the range in metres";
    EXPECT_EQ(shown, DlyTimeToMetres(250000)) << "the page's variable";
    EXPECT_EQ(control->GetValue(), DlyTimeToMetres(250000));
}

TEST_F(FxEditValueBoxesTest, LinkToggleRebindsThenReloads)
{
    OpenDelay(kUnit2N, kTime2N, kNote2N);
    // Taken while the link is off, when the control is bound to the second delay's own time.
    const PrmId before = control->GetPrmId();
    ASSERT_EQ(before, Fx(0, kUnitPrmValues, kTime2N));
    Write(Fx(0, kFxPrmDualLink), 1);
    Ticks(3);
    EXPECT_TRUE(control->IsLinked());
    EXPECT_EQ(control->GetPrmId(), GetFxPrmId(0, kUnitPrmValues, kTime2N)) << "the shared parameter";
    // Without this check the line above would also pass if the link resolved to the same parameter
    // as before.
    EXPECT_NE(control->GetPrmId(), before);
    EXPECT_EQ(control->GetUnitListener().GetPrmId(), GetFxPrmId(0, kUnitPrmValues, kUnit2N)) << "then reloaded";
}

TEST_F(FxEditValueBoxesTest, TheDelayBoxFollowsItsUnit)
{
    OpenDelay();
    Write(kTempoBpmId, 600);
    Unit(kDelayUnitNote);
    Write(Fx(0, kUnitPrmValues, kNoteN), 20);  // "1/1"
    Ticks(2);
    // A tempo of 600 is 60.0 beats a minute, so a beat lasts 1,000,000 us and the four beats of
    // "1/1" last 4,000,000.
    EXPECT_EQ(FxNoteToDelayTime(20, 600), 4000000);
    EXPECT_STREQ(box->GetTitle(), "NOTE");
    EXPECT_TRUE(box->IsNoteOverRange()) << "4,000,000 us against 1,350,000: colour 20";
    Write(Fx(0, kUnitPrmValues, kNoteN), 0);
    Ticks(2);
    EXPECT_FALSE(box->IsNoteOverRange()) << "OFF: normal colours";

    // The time is written while the unit is still NOTE; the 30 frames shown below prove that the
    // change of unit keeps it.
    Write(Fx(0, kUnitPrmValues, kTimeN), 1001001);
    Unit(6);
    EXPECT_STREQ(box->GetTitle(), "FRAME");
    EXPECT_EQ(box->GetDisplayValue(), 30) << "frames at 29.97";
    EXPECT_TRUE(MatchesLcd("delay_frames"));
    // An unknown unit falls back to the title TIME and to the stored microseconds, with no
    // formatter.
    RawUnit(0, 9);
    EXPECT_STREQ(box->GetTitle(), "TIME");
    EXPECT_EQ(box->GetFormatter(), nullptr) << "a plain number";
    EXPECT_EQ(box->GetDisplayValue(), 1001001);
}

TEST_F(FxEditValueBoxesTest, AttackBoxShowsTheTableOrDashes)
{
    Load(Fx(0, kUnitPrmAlgorithm), kAtkAlgo);
    Ticks(2);
    OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneVBoxEditFxAtkTime>(HMIPt(40, 100), HMICtrl<CUICtrlPrmSelFx>(static_cast<PrmId>(kUnitPrmValues)),
                                         kAtkN);
        b.Add<CtrlPrmSelector>(kAtkN);
    });
    auto* atk = Nth<CLCDPaneVBoxEditFxAtkTime>(0);
    ASSERT_NE(atk, nullptr);
    EXPECT_STREQ(atk->GetTitle(), "ATK");
    struct Case {
        int value;
        const char* text;
    } const cases[] = {{87, "94.4ms"}, {88, "100ms"}, {150, "---"}, {-1, "---"}};
    for (const Case& c : cases) {
        char text[16] = {};
        // The formatter is called directly, so values outside the table, such as 150 and -1, can
        // be tried without storing them.
        atk->GetFormatter()->Format(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

TEST_F(FxEditValueBoxesTest, SetParamIdBindsAtOnce)
{
    Load(Fx(2, kUnitPrmAlgorithm), kDelayAlgo);
    Load(Fx(2, kFxPrmDualLink), 0);
    // Written before the popup exists, so the control can only get 777 by reading the store when
    // it is bound.
    Write(Fx(2, kUnitPrmValues, 9), 777);
    OpenPopup([](CHMIScriptBuilder& b) {
        b.Add<CLCDPaneVBoxEditFxWide>(HMIPt(40, 100), HMICtrl<CUICtrlPrmSelFx>(static_cast<PrmId>(kUnitPrmValues)));
    });
    auto* wide = Nth<CLCDPaneVBoxEditFxWide>(0);
    ASSERT_NE(wide, nullptr);
    auto* c = dynamic_cast<CUICtrlPrmSelFx*>(wide->GetControl());
    ASSERT_NE(c, nullptr);
    // No Ticks follow: the id and the value have to be right when the call returns, not at the
    // next update.
    c->SetParamId(Fx(2, kUnitPrmValues, 9));
    EXPECT_EQ(c->GetPrmId(), GetFxPrmId(2, kUnitPrmValues, 9));
    EXPECT_EQ(c->GetValue(), 777) << "bound on return";
    EXPECT_EQ(c->GetRequestedId(), Fx(2, kUnitPrmValues, 9));
}

}  // namespace
