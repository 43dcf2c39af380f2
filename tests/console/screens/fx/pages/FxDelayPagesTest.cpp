// The delay pages of FX EDIT (DELAY x2, LONG DELAY, the three M.TAP DELAY
// pages, X.MOD DELAY) on the program's page table: what each control shows
// from its parameter's record, the wet position, the delay times in their
// units, the link, the cursor links, the page keys, the lock, and the
// reviewed pictures.  Controls are worked through the key manager (cursor
// keys, encoder steps, F-keys) and the LCD mouse.
#include <cstdint>
#include <string>
#include <vector>

#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmNames.h"
#include "console/params/rules/PrmCheckerRules.h"
#include "console/params/store/FxUnitPrmDesc.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/fx/FxEditValueBoxes.h"
#include "console/screens/fx/pages/FxEditPageMultiTapDelay.h"
#include "console/screens/fx/pages/FxPageTable.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/widgets/lcd/LCDPaneDial.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/widgets/ui/UIKeyManager.h"

using namespace vfxtest;

// Names of its own: the test is compiled in a batch with others.
namespace fxdelaypages {
namespace {

constexpr int kDelayX2 = kFxAlgoDelayX2, kLongDelay = kFxAlgoLongDelay, kMultiTap = kFxAlgoMultiTapDelay,
              kCrossMod = kFxAlgoCrossModDelay;
// The tempo is held in tenths of a beat a minute: 600 is 60.0, which makes a quarter note
// 1,000,000 us.
constexpr int kTempo60 = 600;
// Note values: "1/4" and "1/2T".
constexpr int kNoteQuarter = 14, kNoteHalfTriplet = 15;

PrmId Value(int n)
{
    // Made without following the link, so with the link on, the tests can still read the
    // parameters of region A and region B apart.
    return Fx(0, kUnitPrmValues, n);
}

// The effect parameter a control asked for (before the link resolves it).
int RequestedNumber(CHMIControl* control)
{
    auto* fx = dynamic_cast<CUICtrlPrmSelFx*>(control);
    // Controls that are no effect selectors, or that ask for something other than a unit value,
    // give -1, which matches no parameter number. Since the requested id is used, a region B
    // control is still found by its own number when the link binds it to region A.
    if (!fx || ScenePrmId::Prm(fx->GetRequestedId()) != kUnitPrmValues) return -1;
    return ScenePrmId::Sub(fx->GetRequestedId());
}

// The parameter a control is bound to (after the link).
PrmId BoundPrm(CHMIControl* control)
{
    auto* fx = dynamic_cast<CUICtrlPrmSelFx*>(control);
    // 0 stands for a control that is no effect selector; callers pass holders already picked by
    // RequestedNumber.
    return fx ? fx->GetPrmId() : 0;
}

class FxDelayPages : public VFxTest {
protected:
    void SetUp() override
    {
        VFxTest::SetUp();
        CreateFxEditKeyHandler();
        // Unit 0 starts on page 0 (the pages outlive a test).
        const int algorithm = Get(Fx(0, kUnitPrmAlgorithm));
        // M.TAP DELAY is the algorithm here with more than one page, so it is loaded for a moment
        // while page 0 is selected. The algorithm found before is then put back.
        Load(Fx(0, kUnitPrmAlgorithm), kMultiTap);
        FxEditPageServer().SelectPage(0, true);
        Load(Fx(0, kUnitPrmAlgorithm), algorithm);
        Ticks(2);
    }
    void TearDown() override
    {
        // The popups close while their key handler still exists; the handler goes next and the
        // base fixture last, the reverse of SetUp.
        CloseAll();
        DestroyFxEditKeyHandler();
        VFxTest::TearDown();
    }
    ::testing::AssertionResult MatchesLcd(const std::string& name) override
    {
        return ConsoleTaskTest::MatchesLcd("screens/fx/pages/" + name);
    }

    // FX EDIT on FX 1 with `algorithm` (chosen as an edit does: every
    // parameter at its default), showing `page` (chosen by its key).
    void Show(int algorithm, int page = 0)
    {
        // Nothing is written when the algorithm is already the right one, so a second Show of it
        // keeps the values edited since the first. Cases that share an algorithm therefore run on
        // the same state.
        if (Get(Fx(0, kUnitPrmAlgorithm)) != algorithm) Write(Fx(0, kUnitPrmAlgorithm), algorithm);
        Ticks(3);
        // The key that opens FX EDIT also closes it, so it is pressed only when no window is open.
        if (!FxPopup()) Key(kFxEditFirstKey);
        ASSERT_NE(FxPopup(), nullptr);
        // The F-key index equals the page number: key 1, which is F2, shows page 1.
        if (page != ShownPage()) Key(page);  // F1-F3
        ASSERT_EQ(ShownPage(), page);
    }
    // The same drawn whole on a new popup with the focus on the UNIT box (the
    // unit keeps its cursor from earlier tests).
    void ShowAfresh(int algorithm, int page)
    {
        Show(algorithm, page);
        // The focus is set before closing because the unit remembers its cursor; the window that
        // opens next starts on the UNIT box, and the pictures do not depend on which test ran
        // before.
        Focus(UnitBox());
        Key(kFxEditFirstKey);
        ASSERT_EQ(FxPopup(), nullptr);
        Key(kFxEditFirstKey);
        ASSERT_EQ(ShownPage(), page);
    }
    // Looked up afresh at each call, so closing and reopening the window leaves no old pointer in
    // the fixture.
    static CHMIWindow* FxPopup() { return FxEditUniWindow().FindOpenWindow(); }
    // The page block (the strip above it has controls of its own).
    static CLCDPanePrmBlkEditFxPrms* Page() { return Nth<CLCDPanePrmBlkEditFxPrms>(0); }
    // The low 16 bits of the block's state hold the page number; -1 means that no page block is
    // open.
    static int ShownPage() { return Page() ? Page()->GetState() & 0xFFFF : -1; }

    // The page's panes of type T whose control asked for parameter n.
    template <class T>
    static T* Bound(int n)
    {
        // Keeps the first match in walk order and gives null if there is none. The pane is cast
        // twice because T says what kind of pane it is, while the holder gives access to its
        // control.
        T* found = nullptr;
        Walk(Page(), [&](CHMIPane* p) {
            auto* t = dynamic_cast<T*>(p);
            auto* holder = dynamic_cast<CHMIPaneCtrlHolder*>(p);
            if (t && holder && !found && RequestedNumber(holder->GetControl()) == n) found = t;
        });
        return found;
    }
    static CLCDCrsDialSP* Dial(int n) { return Bound<CLCDCrsDialSP>(n); }
    static CLCDPaneVBoxEditFxWS* Box(int n) { return Bound<CLCDPaneVBoxEditFxWS>(n); }
    // Found by the time parameter in each unit: in NOTE the box shows the note, but its control
    // still asks for t.
    static CLCDPaneVBoxEditFxDelayTime* TimeBox(int t) { return Bound<CLCDPaneVBoxEditFxDelayTime>(t); }
    static CLCDCrsVBoxSqrEditFxDelayUnit* UnitBox() { return Nth<CLCDCrsVBoxSqrEditFxDelayUnit>(0); }
    // The radio button of parameter n that writes `value`.
    static CLCDCrsRadioBlue* Radio(int n, int value)
    {
        CLCDCrsRadioBlue* found = nullptr;
        Walk(Page(), [&](CHMIPane* p) {
            auto* r = dynamic_cast<CLCDCrsRadioBlue*>(p);
            // The buttons of one choice share a parameter, so the number alone would find
            // whichever comes first; the value they write tells them apart.
            if (r && !found && RequestedNumber(r->GetControl()) == n && r->GetRadioValue() == value) found = r;
        });
        return found;
    }
    // The millisecond readout under a time dial.
    static CLCDPaneEditFxDelayMSec* Readout(CLCDCrsDialSP* dial)
    {
        // The readout is the dial's first child. A missing dial gives null, so the caller's ASSERT
        // reports it.
        return dial ? dynamic_cast<CLCDPaneEditFxDelayMSec*>(dial->GetFirstChild()) : nullptr;
    }
    // What a box shows: its value through its formatter.
    static std::string Shown(CLCDPaneValueBox* box)
    {
        // A missing box gives a text that no case expects, so the comparison fails with a readable
        // message.
        if (!box) return "(no box)";
        char text[32] = {};
        if (box->GetFormatter())
            box->GetFormatter()->Format(box->GetDisplayValue(), text, sizeof text);
        else
            std::snprintf(text, sizeof text, "%d", box->GetDisplayValue());
        return text;
    }
    static CHMICursor* Current() { return FxPopup()->GetOwnGroup()->GetCurrent(); }
    static std::vector<std::string> TapLabels()
    {
        std::vector<std::string> labels;
        Walk(Page(), [&](CHMIPane* p) {
            auto* gen = dynamic_cast<CHMIPaneGen*>(p);
            // The labels are generic panes, known only by their draw procedure. Their user value
            // is the tap index, which goes through the page's own formatter, so the list holds the
            // texts in walk order.
            if (!gen || gen->mDrawProc != &DrawMultiTapLabel) return;
            char text[16];
            FormatMultiTapLabel(gen->mUserValue, text, sizeof text);
            labels.push_back(text);
        });
        return labels;
    }
    // One encoder detent on a cursor.
    void Turn(CHMICursor* cursor, int detents = 1)
    {
        // The encoder works on the focused cursor, so the focus has to be moved first.
        Focus(cursor);
        for (int i = 0; i < detents; ++i) Key(kHMIKeyStepUp);
    }
};

// ---- the page table

TEST_F(FxDelayPages, TheTableHasEachDelayPageAndNoOther)
{
    struct Case {
        int algorithm, page;
        bool shown;
    } const cases[] = {
        {kDelayX2, 0, true},  {kDelayX2, 1, false},  {kLongDelay, 0, true}, {kLongDelay, 1, false},
        {kMultiTap, 0, true}, {kMultiTap, 1, true},  {kMultiTap, 2, true},  {kMultiTap, 3, false},
        {kCrossMod, 0, true}, {kCrossMod, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FxEditBuiltInPageScript(c.algorithm, c.page) != nullptr, c.shown) << c.algorithm << "." << c.page;
    // Two pages could both exist and still be the same script; this rules that out for the first
    // two.
    EXPECT_NE(FxEditBuiltInPageScript(kMultiTap, 0), FxEditBuiltInPageScript(kMultiTap, 1));
}

// ---- what the knobs and delay times show

TEST_F(FxDelayPages, KnobsShowTheirRecordsAtTheDefaults)
{
    // The defaults come from Show, which writes the algorithm whenever it changes. The cases are
    // grouped by algorithm and page, so few of them need a change, and none edits a value that a
    // later one expects.
    struct Case {
        int algorithm, page, n;
        const char* title;
        const char* text;
    } const cases[] = {
        {kDelayX2, 0, 1, "FB", "0"},           {kDelayX2, 0, 2, "GAIN", "0.0dB"},
        {kDelayX2, 0, 3, "FREQ", "100Hz"},     {kDelayX2, 0, 5, "FREQ", "10.00k"},
        {kDelayX2, 0, 7, "WET", " 0.0dB"},     {kDelayX2, 0, 8, "DRY", "-Inf dB"},
        {kDelayX2, 0, 10, "FB", "0"},          {kDelayX2, 0, 16, "WET", " 0.0dB"},
        {kLongDelay, 0, 3, "LEVEL", "30"},     {kLongDelay, 0, 4, "GAIN", "0.0dB"},
        {kLongDelay, 0, 7, "FREQ", "10.00k"},  {kLongDelay, 0, 9, "DRY", "-Inf dB"},
        {kMultiTap, 0, 12, "LEVEL", " 0.0dB"}, {kMultiTap, 0, 24, "PAN", "L63"},
        {kMultiTap, 0, 25, "PAN", "L53"},      {kMultiTap, 0, 26, "PAN", "L41"},
        {kMultiTap, 0, 27, "PAN", "L29"},      {kMultiTap, 0, 28, "PAN", "L18"},
        {kMultiTap, 0, 29, "PAN", "L6"},       {kMultiTap, 1, 23, "LEVEL", " 0.0dB"},
        {kMultiTap, 1, 30, "PAN", "R6"},       {kMultiTap, 1, 31, "PAN", "R17"},
        {kMultiTap, 1, 32, "PAN", "R28"},      {kMultiTap, 1, 33, "PAN", "R40"},
        {kMultiTap, 1, 34, "PAN", "R51"},      {kMultiTap, 1, 35, "PAN", "R63"},
        {kMultiTap, 2, 37, "LEVEL", "0"},      {kMultiTap, 2, 39, "FREQ", "100Hz"},
        {kMultiTap, 2, 43, "DRY", "-Inf dB"},  {kCrossMod, 0, 0, "WAVE", "SIN"},
        {kCrossMod, 0, 1, "RATE", "1.0Hz"},    {kCrossMod, 0, 2, "DEPTH", "20"},
        {kCrossMod, 0, 3, "PHASE", "180\x80"}, {kCrossMod, 0, 6, "FB", "70"},
        {kCrossMod, 0, 7, "XFB", "0"},         {kCrossMod, 0, 10, "GAIN", "0.0dB"},
        {kCrossMod, 0, 13, "WET", " 0.0dB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.algorithm << "." << c.page << " n " << c.n);
        Show(c.algorithm, c.page);
        CLCDPaneVBoxEditFxWS* box = Box(c.n);
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(box->GetTitle(), c.title);
        EXPECT_EQ(Shown(box), c.text);
        // The box and the dial are separate panes for one parameter, so each has to be found under
        // the same number.
        EXPECT_NE(Dial(c.n), nullptr) << "its dial";
    }
}

TEST_F(FxDelayPages, DelayTimesShowTheirTimeAndTheirReadout)
{
    // t is the time in microseconds and s a separate parameter holding it in whole milliseconds.
    // For delay A of DELAY x2, parameter 19 is 200,000 and parameter 0 is 200.
    struct Case {
        int algorithm, page, t, s;
        const char* text;
        int ms;
    } const cases[] = {
        {kDelayX2, 0, 19, 0, "200ms", 200},     {kDelayX2, 0, 23, 9, "400ms", 400},
        {kLongDelay, 0, 11, 0, "250ms", 250},   {kLongDelay, 0, 13, 1, "500ms", 500},
        {kLongDelay, 0, 17, 2, "500ms", 500},   {kMultiTap, 0, 45, 0, "200ms", 200},
        {kMultiTap, 0, 55, 5, "1200ms", 1200},  {kMultiTap, 1, 57, 6, "1400ms", 1400},
        {kMultiTap, 1, 67, 11, "2400ms", 2400}, {kMultiTap, 2, 81, 36, "2400ms", 2400},
        {kCrossMod, 0, 16, 4, "200ms", 200},    {kCrossMod, 0, 18, 5, "250ms", 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.algorithm << "." << c.page << " t " << c.t);
        Show(c.algorithm, c.page);
        CLCDPaneVBoxEditFxDelayTime* box = TimeBox(c.t);
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(box->GetTitle(), "TIME");
        EXPECT_EQ(Shown(box), c.text);
        CLCDPaneEditFxDelayMSec* readout = Readout(Dial(c.t));
        ASSERT_NE(readout, nullptr);
        // The readout asks for its own parameter s, not for the dial's t, so the two agree only if
        // the millisecond value is kept up to date.
        EXPECT_EQ(RequestedNumber(readout->GetControl()), c.s);
        EXPECT_EQ(readout->GetControl()->GetValue(), c.ms);
    }
}

TEST_F(FxDelayPages, GainKnobsStepAWholeDecibelTheOthersOneValue)
{
    // Gains are held in tenths of a decibel, so a whole decibel is 10 steps: one detent down from
    // 0.0dB leaves -10. The frequencies and levels listed move by one value.
    struct Case {
        int algorithm, page, n, step;  // one detent down from the default
    } const cases[] = {
        {kDelayX2, 0, 2, -10},   {kDelayX2, 0, 3, -1},   {kDelayX2, 0, 13, -10},  {kLongDelay, 0, 4, -10},
        {kLongDelay, 0, 6, -10}, {kLongDelay, 0, 5, -1}, {kMultiTap, 2, 38, -10}, {kMultiTap, 2, 40, -10},
        {kMultiTap, 0, 12, -1},  {kCrossMod, 0, 8, -10}, {kCrossMod, 0, 10, -10}, {kCrossMod, 0, 9, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.algorithm << "." << c.page << " n " << c.n);
        Show(c.algorithm, c.page);
        // The difference is checked rather than the result, because cases of one algorithm follow
        // each other without a reset.
        const int before = Get(Value(c.n));
        Focus(Dial(c.n));
        Key(kHMIKeyStepDown);
        EXPECT_EQ(Get(Value(c.n)) - before, c.step);
    }
}

// ---- DELAY x2

TEST_F(FxDelayPages, DelayX2WetPositionAndItsRightNeighbour)
{
    Show(kDelayX2);
    // Parameter 6 is the wet position of region A and 15 that of region B. The WET dial of each is
    // the next number, 7 and 16.
    for (int n : {6, 15}) {
        SCOPED_TRACE(n);
        CLCDCrsRadioBlue* pre = Radio(n, 0);
        CLCDCrsRadioBlue* post = Radio(n, 1);
        ASSERT_NE(pre, nullptr);
        ASSERT_NE(post, nullptr);
        EXPECT_EQ(pre->GetImageIndex(), 1) << "PRE DAMP by default";
        // POST and then PRE, so that both directions are written and the parameter ends at its
        // default of 0.
        Click(post);
        EXPECT_EQ(Get(Value(n)), 1);
        EXPECT_EQ(post->GetImageIndex(), 1) << "shows selected";
        EXPECT_EQ(pre->GetImageIndex(), 0);
        Click(pre);
        EXPECT_EQ(Get(Value(n)), 0);

        Focus(post);
        Key(kHMIKeyCursorRight);
        EXPECT_EQ(Current(), static_cast<CHMICursor*>(Dial(n + 1))) << "the WET dial of its region";
        Focus(pre);
        Key(kHMIKeyCursorUp);
        EXPECT_NE(Current(), static_cast<CHMICursor*>(pre)) << "up goes to the nearest cursor";
    }
}

TEST_F(FxDelayPages, DelayX2UnitChangesHowDelayAShowsAndSteps)
{
    Show(kDelayX2);
    // The pointer stays in use across the change of unit: it is the same dial, which edits
    // parameter 19 in milliseconds and parameter 21 in NOTE.
    CLCDCrsDialSP* dial = Dial(19);
    Turn(dial);
    const int time = Get(Value(19));
    EXPECT_GT(time, 200000) << "a step in milliseconds";
    // Whole milliseconds, rounded down: 200,100 us would read 200.
    EXPECT_EQ(Readout(dial)->GetControl()->GetValue(), time / 1000);

    Turn(UnitBox());  // MSEC to NOTE, by the encoder
    // An ASSERT, since all the checks below take NOTE as the unit.
    ASSERT_EQ(Get(Value(18)), kDelayUnitNote);
    EXPECT_STREQ(TimeBox(19)->GetTitle(), "NOTE");
    EXPECT_STREQ(TimeBox(23)->GetTitle(), "TIME") << "delay B keeps its own unit";
    const int note = Get(Value(21));
    Turn(dial);
    EXPECT_EQ(Get(Value(21)), note + 1) << "one note a detent";
    char name[16] = {};
    // The expected name is made from the note just reached, so the test does not depend on which
    // note is the default.
    FxDelayUnitFormatter(kDelayUnitNote)->Format(note + 1, name, sizeof name);
    EXPECT_EQ(Shown(TimeBox(19)), name);
    EXPECT_EQ(Get(Value(19)), FxNoteToDelayTime(note + 1, Get(kTempoBpmId))) << "the time follows the note";
    // The readout is not switched to the note; it goes on showing milliseconds, which now follow
    // from the note and the tempo.
    EXPECT_EQ(Readout(dial)->GetControl()->GetValue(), Get(Value(0))) << "the readout still shows parameter 0";
    EXPECT_EQ(Get(Value(0)), Get(Value(19)) / 1000);
}

TEST_F(FxDelayPages, DelayX2LinkMakesRegionBEditDelayA)
{
    Show(kDelayX2);
    Write(Fx(0, kFxPrmDualLink), 1);
    Ticks(3);
    // Region B's own feedback, kept to show that turning its dial under the link leaves this
    // parameter alone.
    const int b = Get(Value(10));
    Turn(Dial(10), 5);
    // FB starts at 0, so five detents of one give 5, stored in region A's parameter.
    EXPECT_EQ(Get(Value(1)), 5) << "region B's FB dial changes parameter 1";
    EXPECT_EQ(Get(Value(10)), b);
    EXPECT_EQ(Shown(Box(1)), "5") << "region A shows it";
    EXPECT_EQ(Shown(Box(10)), "5");

    Write(Fx(0, kFxPrmDualLink), 0);
    Ticks(3);
    // Read again after unlinking, so that only the next detent counts, whatever unlinking did to
    // the value.
    const int unlinked = Get(Value(10));
    Turn(Dial(10));
    EXPECT_EQ(Get(Value(10)), unlinked + 1) << "unlinked, B edits its own";
    EXPECT_EQ(Get(Value(1)), 5);
}

// ---- LONG DELAY

TEST_F(FxDelayPages, LongDelayEdgesKeepTheFocus)
{
    Show(kLongDelay);
    // The first four cases press towards an edge of the page and must stay. The last two press the
    // other way from two of the same cursors and must leave, which shows that the keys do reach
    // them.
    struct Case {
        const char* name;
        CHMICursor* cursor;
        int key;
        bool stays;
    } const cases[] = {
        {"UNIT left", UnitBox(), kHMIKeyCursorLeft, true},    {"LEVEL right", Dial(3), kHMIKeyCursorRight, true},
        {"low GAIN left", Dial(4), kHMIKeyCursorLeft, true},  {"DRY right", Dial(9), kHMIKeyCursorRight, true},
        {"UNIT right", UnitBox(), kHMIKeyCursorRight, false}, {"DRY left", Dial(9), kHMIKeyCursorLeft, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Focus(c.cursor);
        Key(c.key);
        EXPECT_EQ(Current() == c.cursor, c.stays);
    }
}

TEST_F(FxDelayPages, LongDelayUnitMovesAllThreeTimes)
{
    Show(kLongDelay);
    // The left time, whose default is 250 ms.
    CLCDCrsDialSP* left = Dial(11);
    Turn(left);
    EXPECT_GT(Get(Value(11)), 250000);
    EXPECT_EQ(Readout(left)->GetControl()->GetValue(), Get(Value(0)));
    EXPECT_EQ(Get(Value(0)), Get(Value(11)) / 1000) << "the left readout moves with the dial";

    // The page has one unit parameter, 10, for its three delays, so a single detent switches all
    // of them to NOTE.
    Turn(UnitBox());
    ASSERT_EQ(Get(Value(10)), kDelayUnitNote);
    // Each row is one delay: its time, its note and its millisecond readout.
    struct Case {
        int t, m, s;
    } const cases[] = {{11, 15, 0}, {13, 16, 1}, {17, 19, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_STREQ(TimeBox(c.t)->GetTitle(), "NOTE");
        const int note = Get(Value(c.m));
        Turn(Dial(c.t));
        EXPECT_EQ(Get(Value(c.m)), note + 1);
        EXPECT_EQ(Readout(Dial(c.t))->GetControl()->GetValue(), Get(Value(c.s)));
    }
}

// ---- M.TAP DELAY

TEST_F(FxDelayPages, MultiTapKeysSelectThePagesAndTapsFollow)
{
    Show(kMultiTap);
    // F4 and F5 have empty labels; the loop further down checks that pressing them changes neither
    // the page nor the popup.
    const char* const labels[] = {"PARAM 1", "PARAM 2", "PARAM 3", "", "", "TEMPO"};
    for (int k = 0; k < 6; ++k) EXPECT_STREQ(FxPopup()->FindCmdr(k, -1)->GetLabel(), labels[k]) << "F" << k + 1;
    EXPECT_EQ(TapLabels(), (std::vector<std::string>{"DELAY1", "DELAY2", "DELAY3", "DELAY4", "DELAY5", "DELAY6"}));
    Key(1);
    EXPECT_EQ(ShownPage(), 1);
    EXPECT_EQ(TapLabels(), (std::vector<std::string>{"DELAY7", "DELAY8", "DELAY9", "DELAY10", "DELAY11", "DELAY12"}));
    Key(2);
    EXPECT_EQ(ShownPage(), 2);
    EXPECT_TRUE(TapLabels().empty());
    for (int k : {3, 4}) {
        Key(k);
        EXPECT_EQ(ShownPage(), 2) << "F" << k + 1 << " does nothing";
        // No other window has opened on top either.
        EXPECT_EQ(Popup(), FxPopup());
    }
    Key(0);
    EXPECT_EQ(ShownPage(), 0);
    // Pressed last, because the TEMPO popup then lies over FX EDIT and takes its place as the
    // current popup.
    Key(5);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_STREQ(Popup()->GetTitle(), "TEMPO");
}

TEST_F(FxDelayPages, MultiTapUnitShowsOnEveryPage)
{
    Show(kMultiTap, 1);
    // Changed on the middle page and then checked on the two others, so the unit has to come from
    // the shared parameter 44 and not from the page on which it was turned.
    Turn(UnitBox());
    ASSERT_EQ(Get(Value(44)), kDelayUnitNote);
    for (int page : {2, 0}) {
        SCOPED_TRACE(page);
        Key(page);
        ASSERT_EQ(ShownPage(), page);
        // The last page has the single time 81; the first has six, two numbers apart.
        for (int t : page == 2 ? std::vector<int>{81} : std::vector<int>{45, 47, 49, 51, 53, 55})
            EXPECT_STREQ(TimeBox(t)->GetTitle(), "NOTE") << t;
    }
}

TEST_F(FxDelayPages, MultiTapLabelIsTheTapNumberInFull)
{
    // The index counts from 0, so 11 gives DELAY12; an index outside 0 to 11 gives an empty text.
    struct Case {
        int k;
        const char* text;
    } const cases[] = {{0, "DELAY1"}, {11, "DELAY12"}, {12, ""}, {-1, ""}};
    for (const Case& c : cases) {
        // The buffer starts with "x" so that an empty result must really be written. Eight bytes
        // are just enough for "DELAY12" and its terminator.
        char text[8] = "x";
        FormatMultiTapLabel(c.k, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.k;
    }
}

// ---- X.MOD DELAY

TEST_F(FxDelayPages, CrossModRightTimeGoesDownToPreDampWhichPostDampFollows)
{
    Show(kCrossMod);
    Focus(Dial(18));
    // The target comes from a link set for this dial and key, so moving panes on the page must not
    // change where the focus goes.
    Key(kHMIKeyCursorDown);
    EXPECT_EQ(Current(), static_cast<CHMICursor*>(Radio(12, 0))) << "PRE DAMP, not the nearest cursor";
    Click(Radio(12, 1));
    EXPECT_EQ(Get(Value(12)), 1);
    EXPECT_EQ(Radio(12, 1)->GetImageIndex(), 1);
    Click(Radio(12, 0));
    EXPECT_EQ(Get(Value(12)), 0);
}

TEST_F(FxDelayPages, CrossModTimesStopAtOneSecond)
{
    Show(kCrossMod);
    // 200 us below the limit, so the five detents run into it: the time stops at 1,000,000 and its
    // readout, parameter 4, at 1000.
    Write(Value(16), 999800);
    Ticks(2);
    Turn(Dial(16), 5);
    EXPECT_EQ(Get(Value(16)), 1000000);
    EXPECT_EQ(Get(Value(4)), 1000);

    Write(kTempoBpmId, kTempo60);
    Write(Value(15), kDelayUnitNote);
    struct Case {
        int note;
        const char* text;
        bool over;
    } const cases[] = {{kNoteQuarter, "1/4", false}, {kNoteHalfTriplet, "1/2T", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(Value(20), c.note);
        Ticks(2);
        EXPECT_EQ(Shown(TimeBox(16)), c.text);
        EXPECT_EQ(TimeBox(16)->IsNoteOverRange(), c.over) << "colour 20 past 1,000,000 us";
    }
    EXPECT_EQ(FxNoteToDelayTime(kNoteQuarter, kTempo60), 1000000);
    EXPECT_EQ(FxNoteToDelayTime(kNoteHalfTriplet, kTempo60), 1333333);
}

TEST_F(FxDelayPages, CrossModPhaseAndAnUncheckedNote)
{
    Show(kCrossMod);
    // The lower limit is taken from the parameter's record, so the text checks the record and the
    // formatter together.
    Write(Value(3), GetFxUnitPrmDesc(0, 3)->mMin);
    Ticks(2);
    EXPECT_EQ(Shown(Box(3)), "-180\x80") << "with the unit glyph";

    Write(Value(15), kDelayUnitNote);
    // Kept from before the bad note, to show that no time is calculated from it.
    const int time = Get(Value(16));
    Load(Value(20), 25);  // as a loaded project gives it: the store checks nothing
    // Several ticks, so that a correction made on a later update would show as well.
    Ticks(4);
    EXPECT_EQ(Shown(TimeBox(16)), "") << "no such note";
    EXPECT_FALSE(TimeBox(16)->IsNoteOverRange()) << "normal colours";
    EXPECT_EQ(Get(Value(20)), 25) << "nothing written";
    EXPECT_EQ(Get(Value(16)), time);
}

// ---- the lock

TEST_F(FxDelayPages, WithoutTheUnitsRightEveryCursorRefusesAndTheBoxesShow)
{
    struct Case {
        int algorithm, page;
    } const cases[] = {{kDelayX2, 0}, {kLongDelay, 0}, {kMultiTap, 0}, {kMultiTap, 2}, {kCrossMod, 0}};
    // The right is taken away before the page is shown, so the controls are locked from the start.
    SetUser(UserPrmId(kUserPrmFxAccess, 0), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.algorithm << "." << c.page);
        Show(c.algorithm, c.page);
        // Every cursor bound to a parameter; of the radios those that would change it.
        std::vector<CHMIPaneCtrlHolder*> cursors;
        Walk(Page(), [&](CHMIPane* p) {
            auto* holder = dynamic_cast<CHMIPaneCtrlHolder*>(p);
            // A cursor counts only if its control asks for an effect value; page panes without
            // such a control are passed over.
            if (!dynamic_cast<CHMICursor*>(p) || !holder || RequestedNumber(holder->GetControl()) < 0) return;
            auto* radio = dynamic_cast<CLCDCrsRadioBlue*>(p);
            // Choosing the radio that is already selected changes nothing, so it could not show a
            // refusal. With parameter 6 at 0, PRE is left out and POST is tried.
            if (!radio || radio->GetRadioValue() != Get(BoundPrm(holder->GetControl()))) cursors.push_back(holder);
        });
        // An empty list would let the loop below pass without testing anything.
        ASSERT_GT(cursors.size(), 5u);
        for (CHMIPaneCtrlHolder* holder : cursors) {
            const PrmId id = BoundPrm(holder->GetControl());
            const int before = Get(id);
            // Cleared before each cursor, so that the denial found afterwards belongs to this one
            // and not to the one before.
            subdisptest::ClearSubDisp();
            // A radio button is worked by a click, the dials and the unit box by the encoder, so
            // both ways of editing meet the lock.
            if (dynamic_cast<CLCDCrsRadioBlue*>(holder))
                Click(holder);
            else
                Turn(dynamic_cast<CHMICursor*>(holder));
            EXPECT_EQ(Get(id), before) << std::hex << id;
            EXPECT_TRUE(subdisptest::ShowsOperationDenied()) << std::hex << id;
        }
        // Every box and readout still shows its parameter.
        int boxes = 0, readouts = 0;
        // The lock bars changes, not display, so after all the refused edits the boxes still have
        // a text and the readouts still match the store.
        Walk(Page(), [&](CHMIPane* p) {
            if (auto* box = dynamic_cast<CLCDPaneVBoxEditFxWS*>(p)) {
                ++boxes;
                EXPECT_NE(Shown(box), "") << box->GetParamNumber();
            } else if (auto* readout = dynamic_cast<CLCDPaneEditFxDelayMSec*>(p)) {
                ++readouts;
                EXPECT_EQ(readout->GetControl()->GetValue(), Get(BoundPrm(readout->GetControl())));
            }
        });
        // The checks sit inside the walk, so the counts make sure that there was something to
        // check.
        EXPECT_GT(boxes, 5);
        EXPECT_GT(readouts, 0);
    }
}

// ---- pictures

TEST_F(FxDelayPages, Pictures)
{
    struct Case {
        int algorithm, page;
        const char* name;
    } const cases[] = {
        {kDelayX2, 0, "delay_x2"},          {kLongDelay, 0, "long_delay"},      {kMultiTap, 0, "multi_tap_delay1"},
        {kMultiTap, 1, "multi_tap_delay2"}, {kMultiTap, 2, "multi_tap_delay3"}, {kCrossMod, 0, "cross_mod_delay"},
    };
    for (const Case& c : cases) {
        // Drawn from a new window each time, so nothing left over from the page before can be in
        // the picture.
        ShowAfresh(c.algorithm, c.page);
        EXPECT_TRUE(MatchesLcd(c.name));
    }
    // The loop ended on X.MOD DELAY, so this changes the algorithm and brings DELAY x2 back with
    // its defaults.
    ShowAfresh(kDelayX2, 0);
    Write(kTempoBpmId, kTempo60);
    Write(Value(18), kDelayUnitNote);
    Write(Value(21), 20);  // "1/1": 4,000,000 us against 1,350,000
    Ticks(2);
    // The picture is compared only once the box reports the note as too long, so a wrong tempo or
    // note fails here and not as a difference in the image.
    ASSERT_TRUE(TimeBox(19)->IsNoteOverRange());
    EXPECT_TRUE(MatchesLcd("delay_x2_note_over"));
}

}  // namespace
}  // namespace fxdelaypages
