// MONITOR: the key and lamp, the delay's box, dial and time line in every
// unit with their re-binding, the source pairs following their link, the
// cursor links, the AFL and DIMMER keys, the key to the personal-mixer
// manager and the screen's picture.
#include <string>
#include <vector>

#include "console/hmi/input/HMICursor.h"
#include "console/hmi/input/HMIKey.h"
#include "console/screens/pmm/QuilloManagerWindow.h"
#include "console/screens/RoutingTestFixture.h"
#include "console/kit/panes/ToggleBlock.h"
#include "console/screens/system/MonitorScreen.h"
#include "console/widgets/values/UIValueFormatters.h"

namespace {

constexpr PrmId kSource = 0x09000001, kDelayTime = 0x0900000B, kDelaySamples = 0x0900000C;
constexpr PrmId kDelayUnit = 0x17000026, kSamplingRate = 0x17000000;
constexpr PrmId kAux12Link = 0x07000003;

// Fixture for the MONITOR screen. The finders search the open screen on each call and keep no
// pane, so they stay right when a change of unit or link alters the screen.
class Monitor : public routingtest::RoutingTest {
protected:
    void Open()
    {
        Key(kKeyMonitor);
        ASSERT_TRUE(Shown());
    }
    static bool Shown()
    {
        // Checks the title as well as the window, since other screens can be open in the same
        // place. No screen or no title counts as not shown.
        CHMIWindow* s = Screen();
        return s && s->GetTitle() && std::string(s->GetTitle()) == kMonitorTitle;
    }
    static CMonPaneVBoxDlyTimeS* DelayBox() { return Find<CMonPaneVBoxDlyTimeS>(Screen()); }
    static CChDispCrsDialDlyTimeS* DelayDial() { return Find<CChDispCrsDialDlyTimeS>(Screen()); }
    static CMonPaneDlyTimeInfo* DelayInfo() { return Find<CMonPaneDlyTimeInfo>(Screen()); }
    // What a value box shows.
    static std::string Shows(CLCDPaneValueBox* box)
    {
        // Runs the box's current value through its own formatter. This checks the text without
        // reading pixels, and follows a re-binding that brings another formatter.
        char text[32] = {};
        box->GetFormatter()->Format(box->GetDisplayValue(), text, sizeof text);
        return text;
    }
    // The AUX 1/2 block of the source box.
    static CLCDPaneToggleCtrlPrmBlk* Aux12() { return Find<CLCDPaneToggleCtrlPrmBlk>(Screen()); }
    // Counts the radios under the pane whose image index is not 0, so 0 means that no source in
    // the block is lit and 2 would mean two at once.
    static int Lit(CHMIPane* pane)
    {
        int lit = 0;
        for (auto* r : test::AllPanesOfType<CLCDCrsRadioBlue>(pane)) lit += r->GetImageIndex() != 0;
        return lit;
    }
    void Cursor(int key)
    {
        Key(key);
        Ticks(2);
    }
};

TEST_F(Monitor, TheKeyOpensAndClosesTheScreenWithItsLamp)
{
    Open();
    EXPECT_TRUE(LedLit(kMonitorLed));
    Key(kKeyMonitor);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(LedLit(kMonitorLed));
}

TEST_F(Monitor, TheDelayShowsInTheUnitWithTheTimeLineBelow)
{
    struct Case {
        int unit, rate;
        PrmId prm;
        int value;
        const char* box;
        const char* line;
    };
    // The time parameter counts microseconds: 123456 gives 123.5ms on the line, and the box drops
    // the decimal from the same value. Unit -1 counts samples, here at 48000 Hz: 48 samples are 48
    // / 48000 s = 1.000ms, and 2 samples are 41.67us, shown in microseconds because they are below
    // a millisecond.
    const Case cases[] = {
        {0, 0, kDelayTime, 123456, "123ms", "123.5ms"},
        {0, 0, kDelayTime, 12345, "12.3ms", "12.3ms"},
        {1, 0, kDelayTime, 123456, "123ms", "123.5ms"},  // note: as milliseconds
        {-1, 0, kDelaySamples, 48, "48", "1.000ms"},
        {-1, 0, kDelaySamples, 2, "2", "41.67us"},
        // No delay: a time line in microseconds only under the sample unit.
        {-1, 0, kDelaySamples, 0, "0", "0.00us"},
        {0, 0, kDelayTime, 0, "0.0ms", "0.0ms"},
        {2, 0, kDelayTime, 0, "0.0m", "0.0ms"},
    };
    Open();
    for (const Case& c : cases) {
        Sys(kDelayUnit, c.unit);
        Sys(kSamplingRate, c.rate);
        Write(c.prm, c.value);
        Ticks(2);
        // The box must be bound to the parameter of the current unit, or it would show the value
        // of the other one, left from an earlier case.
        EXPECT_EQ(Bound(DelayBox()), c.prm) << c.value;
        EXPECT_EQ(Shows(DelayBox()), c.box) << c.unit << " " << c.value;
        EXPECT_EQ(Shows(DelayInfo()), c.line) << c.unit << " " << c.value;
    }
    Sys(kDelayUnit, 0);
}

TEST_F(Monitor, AUnitChangeFromTheConsoleRebindsAllThreeAndTheDialStopsAt400ms)
{
    Sys(kDelayUnit, 0);
    Open();
    EXPECT_EQ(Bound(DelayBox()), kDelayTime);
    EXPECT_EQ(Bound(DelayDial()), kDelayTime);
    EXPECT_EQ(Bound(DelayInfo()), kDelayTime);
    // Switched with the screen open: the box, the dial and the time line must all move to the
    // sample parameter. One left behind would show or edit the time value.
    Sys(kDelayUnit, -1);
    Ticks(2);
    EXPECT_EQ(Bound(DelayBox()), kDelaySamples) << "without reopening";
    EXPECT_EQ(Bound(DelayDial()), kDelaySamples);
    EXPECT_EQ(Bound(DelayInfo()), kDelaySamples);

    CHMIControl* dial = DelayDial()->GetControl();
    // 400 ms is 0.4 * 44100 = 17640 samples at rate 1 and 0.4 * 48000 = 19200 at rate 0, so the
    // range has to follow the sampling rate.
    for (const auto& [rate, max] : {std::pair{1, 17640}, std::pair{0, 19200}}) {
        Sys(kSamplingRate, rate);
        Ticks(2);
        EXPECT_EQ(dial->GetRange().max, max) << rate;
        // The control is set in steps, so the stepper converts the value first. 30000 lies beyond
        // both limits, and the parameter must end at the limit.
        dial->SetValue(dial->GetStepper()->ValueToStep(30000));
        Ticks(2);
        EXPECT_EQ(gCurSceneRW->Get(kDelaySamples), max) << "the dial stops at " << max;
    }
    Sys(kDelayUnit, 0);
}

TEST_F(Monitor, ALinkedPairIsOneButtonLitOnlyOnItsOwnSource)
{
    Open();
    CLCDPaneToggleCtrlPrmBlk* aux12 = Aux12();
    ASSERT_NE(aux12, nullptr);
    EXPECT_EQ(test::AllPanesOfType<CLCDCrsRadioChNameBox>(aux12).size(), 2u);
    // Source 8 is AUX 2 alone, while 7 is AUX 1 and also what the linked pair selects. Linking
    // leaves the source at 8, so no button is lit until the pair is chosen.
    Write(kSource, 8);
    Ticks(2);
    EXPECT_EQ(Lit(aux12), 1) << "AUX 2";

    Write(kAux12Link, 1);  // from elsewhere, the screen open
    Ticks(2);
    const auto pair = test::AllPanesOfType<CMonCrsRadioOutLinkChNameBox>(aux12);
    ASSERT_EQ(pair.size(), 1u) << "one pair button without reopening";
    EXPECT_EQ(test::AllPanesOfType<CLCDCrsRadioChNameBox>(aux12).size(), 1u);
    EXPECT_EQ(Lit(aux12), 0) << "source 8 (AUX 2 alone) lights none";
    Screen()->GetOwnGroup()->SetCurrent(pair[0]);
    Key(kHMIKeyEnter);
    EXPECT_EQ(gCurSceneRW->Get(kSource), 7);
    EXPECT_EQ(Lit(aux12), 1);

    // Unlinking removes the pair button, so the pointer in pair must not be used from here on. The
    // block aux12 itself stays and gets its two buttons back.
    Write(kAux12Link, 0);
    Ticks(2);
    EXPECT_EQ(test::AllPanesOfType<CMonCrsRadioOutLinkChNameBox>(aux12).size(), 0u);
    EXPECT_EQ(test::AllPanesOfType<CLCDCrsRadioChNameBox>(aux12).size(), 2u);
}

TEST_F(Monitor, TheCursorLinks)
{
    Open();
    FocusOn(kMonCtrlLevel);
    Cursor(kHMIKeyCursorDown);
    EXPECT_EQ(FocusId(), kMonCtrlDimmer);
    Cursor(kHMIKeyCursorDown);
    EXPECT_EQ(FocusId(), kMonCtrlTbDimmer);
    Cursor(kHMIKeyCursorUp);
    EXPECT_EQ(FocusId(), kMonCtrlDimmer);

    // Up from DELAY: TALKBACK DIMMER.
    CLCDCrsColorBtnBase* delay = nullptr;
    // The button is found by its text and focused directly, since the walk with the cursor keys
    // above does not reach it.
    for (auto* b : test::AllPanesOfType<CLCDCrsColorBtnBase>(Screen()))
        if (b->GetText() && std::string(b->GetText()) == "DELAY") delay = b;
    ASSERT_NE(delay, nullptr);
    Screen()->GetOwnGroup()->SetCurrent(delay);
    Ticks(2);
    Cursor(kHMIKeyCursorUp);
    EXPECT_EQ(FocusId(), kMonCtrlTbDimmer);

    // Nothing left of the MODE radios.
    for (auto* radio : test::AllPanesOfType<CLCDCrsRadioBlue>(Screen())) {
        if (!radio->GetText() || (std::string(radio->GetText()) != "ADD ON" && std::string(radio->GetText()) != "LAST"))
            continue;
        Screen()->GetOwnGroup()->SetCurrent(radio);
        Ticks(2);
        // The focus must still be on the same radio after the key, so a link leading left from
        // either one would show here.
        Cursor(kHMIKeyCursorLeft);
        EXPECT_EQ(Screen()->GetOwnGroup()->GetCurrent(), static_cast<CHMICursor*>(radio)) << radio->GetText();
    }
}

TEST_F(Monitor, TheKeysSwitchAflAndDimmerAndF8OpensThePersonalMixerManager)
{
    Open();
    struct Case {
        int key;
        PrmId prm;
    };
    // Function keys count from 0, so these are F1, F2 and F4, and FKey(7) below is F8. Each
    // parameter is 0 or 1, so one press must give 1 - before, whatever the starting state.
    for (const Case c : {Case{0, 0x09000005}, Case{1, 0x09000006}, Case{3, 0x0900000D}}) {
        const int before = gCurSceneRW->Get(c.prm);
        FKey(c.key);
        EXPECT_EQ(gCurSceneRW->Get(c.prm), 1 - before) << c.key;
    }
    // Makes sure the manager is closed first, so that finding it afterwards proves that F8 opened
    // it.
    EXPECT_EQ(QuilloManagerWindow().FindOpenWindow(), nullptr);
    FKey(7);
    CHMIWindow* manager = QuilloManagerWindow().FindOpenWindow();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(std::string(manager->GetTitle()), "Pimbo MANAGER");
}

TEST_F(Monitor, Picture)
{
    // Everything is written before the screen opens, so the picture shows how it draws existing
    // values and not how it follows a change. The delay of 12345 microseconds appears as 12.3ms.
    Write(kAux12Link, 1);
    Write(kSource, 15);
    Write(0x0900000D, 1);
    Sys(kDelayUnit, 0);
    Write(kDelayTime, 12345);
    Open();
    EXPECT_TRUE(MatchesLcd("monitor_screen")) << "AUX 1/2 linked, MATRIX 1 the source, DIMMER on, 12.3ms";
}

}  // namespace
