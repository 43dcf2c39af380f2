// The CH STRIP x2 pages in FX EDIT: the enhancer/de-esser block that swaps
// its knobs with SEL, the link and the unit, the popup's id 1000 on its last
// knobs, the EQ pages' steps and names, the DELAY page's switches, cursor
// links, unit and link, the unit's lock on every page, and the reviewed
// pictures.  Controls are worked through the key manager, the value encoder
// and the LCD mouse.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "FxPageShowFixture.h"
#include "console/hmi/input/HMIKey.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/screens/fx/pages/FxEditPageChStripBlock.h"
#include "console/screens/fx/pages/FxPageTable.h"
#include "console/widgets/lcd/LCDSelBtnGroup.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/values/UIValueFormatters.h"

using namespace fxpagetest;

// Names of its own: the test is compiled in a batch with others.
namespace fxchstrippages {
namespace {

// Works the pages from the user's side: a test opens a page on an effect unit, finds panes by the
// parameter number they carry, and drives them by click, key or encoder. It then compares the
// stored values with what the panes show. The two strips share one page, so many checks come in
// pairs, one for strip A and one for strip B, and the link decides which strip's values B's panes
// edit. Where a value is written from outside the page, a few ticks usually pass before the panes
// are read, so that the page can follow.
constexpr int kChStrip = kFxAlgoChStripX2;
// These numbers do triple duty: they index the script table, they are passed to Key() as the F-key
// of the page, and they form the low bits of the page block's state. Renumbering one therefore
// changes what the tests press as well as what they expect.
constexpr int kEnhPage = 0, kEqAPage = 1, kEqBPage = 2, kDelayPage = 3;
constexpr int kLinkOn = 1;

using Params = std::set<int>;

// From the switches to the delay's DAMP radios and the dials beside them, B's parameter is A's
// plus 51, for example 17 and 68, 23 and 74, or 49 and 100. The delay times break that pattern:
// A's is 103 and B's is 107.
class FxEditPageChStrip : public FxPageShowTest {
protected:
    // The block of strip A (0) or B (1) and the parameters of its dials.
    static CLCDPanePrmBlkFxChStripEnh* Block(int channel) { return Nth<CLCDPanePrmBlkFxChStripEnh>(channel); }
    // The result is a set, so neither the order of the knobs nor a double shows up in a
    // comparison. A block without dials gives the empty set, which is how the tests recognise a
    // SEL value that has no block.
    static Params BlockParams(int channel)
    {
        Params params;
        Walk(Block(channel), [&](CHMIPane* p) {
            if (dynamic_cast<CLCDCrsDialSP*>(p)) params.insert(ParamOf(p));
        });
        return params;
    }
    // The radio of parameter n that writes `value`.
    static CLCDCrsRadioBlue* RadioOf(int n, int value)
    {
        for (CLCDCrsRadioBlue* r : Radios())
            if (ParamOf(r) == n && r->GetRadioValue() == value) return r;
        return nullptr;
    }
    // The parameters of the page's cursors.
    static Params CursorParams()
    {
        Params params;
        Walk(PageBlock(), [&](CHMIPane* p) {
            if (dynamic_cast<CHMICursor*>(p) && ParamOf(p) >= 0) params.insert(ParamOf(p));
        });
        return params;
    }
    // The scene parameter a pane's control is bound to (after the link).
    static PrmId BoundId(CHMIPane* pane)
    {
        auto* holder = dynamic_cast<CHMICtrlHolder*>(pane);
        auto* control = holder ? dynamic_cast<CUICtrlPrmSelFx*>(holder->GetControl()) : nullptr;
        return control ? control->GetPrmId() : 0;
    }
    static void Link(bool on) { Write(Fx(GetTargetFxServer().GetUnit(), kFxPrmDualLink), on ? kLinkOn : 0); }
    static CLCDCrsVBoxSqrEditFxDelayUnit* UnitBox(int i) { return Nth<CLCDCrsVBoxSqrEditFxDelayUnit>(i); }
    static CLCDPaneVBoxEditFxDelayTime* TimeBox(int t) { return OnParam<CLCDPaneVBoxEditFxDelayTime>(t); }
    // The readout is found as the first child of the time dial, so it depends on the order in
    // which the dial's children are built. It is null when the dial is missing or its first child
    // is another kind of pane.
    static CLCDPaneEditFxDelayMSec* Readout(int t)
    {
        CLCDCrsDialSP* dial = Dial(t);
        return dial ? dynamic_cast<CLCDPaneEditFxDelayMSec*>(dial->GetFirstChild()) : nullptr;
    }
};

// ---- the page table and the page keys

TEST_F(FxEditPageChStrip, FourPagesOnTheirKeys)
{
    // The loop runs one step past the last page index on purpose, so an index equal to the page
    // count must also give no script.
    for (int page = 0; page <= kFxEditPageCount; ++page)
        EXPECT_EQ(FxEditBuiltInPageScript(kChStrip, page) != nullptr, page <= kDelayPage) << page;
    OpenPage(0, kChStrip, kEnhPage);
    const char* const labels[] = {"Enhancer\rDeEsser", "EQ A", "EQ B", "DELAY"};
    for (int k = 0; k < 4; ++k) EXPECT_STREQ(FxPopup()->FindCmdr(k, -1)->GetLabel(), labels[k]) << "F" << k + 1;
    // The walk starts at the last page because page 0 is already open; that way every key press
    // has to change the page. The expected state packs the algorithm above bit 16 and the page
    // below it.
    for (int page : {kDelayPage, kEqBPage, kEqAPage, kEnhPage}) {
        Key(page);  // its F-key
        EXPECT_EQ(PageBlock()->GetState(), kChStrip << 16 | page);
    }
}

// ---- page 0: the enhancer/de-esser block

TEST_F(FxEditPageChStrip, EnhancerBlockFollowsSelAndTheLink)
{
    const Params enhA{19, 20, 21}, deEssA{19, 22}, enhB{70, 71, 72}, deEssB{70, 73}, none{};
    OpenPage(0, kChStrip, kEnhPage);
    SetValue(18, 1);
    Ticks(3);
    // What stays while the blocks change: the page, the switches and radios.
    const int builds = PageBlock()->GetBuildCount();
    CLCDCrsColorBtnSwBF* const switchA = Switch(17);
    CLCDCrsRadioBlue* const enhancerA = RadioOf(18, 0);
    ASSERT_NE(enhancerA, nullptr);
    struct Step {
        const char* what;
        // The action is stored and run later, so a lookup such as RadioOf(69, 1) inside it happens
        // when its row is reached and not when the table is built.
        std::function<void()> act;
        Params a, b;
        int sel18, sel69;
    } const steps[] = {
        {"SEL of A at 1", [] {}, deEssA, enhB, 1, 0},
        {"ENHANCER pressed in A", [&] { Click(enhancerA); }, enhA, enhB, 0, 0},
        {"DE-ESSER pressed in B", [&] { Click(RadioOf(69, 1)); }, enhA, deEssB, 0, 1},
        {"SEL 5 from a loaded project", [] { SetValue(18, 5); }, none, deEssB, 5, 1},
        {"SEL back", [] { SetValue(18, 0); }, enhA, deEssB, 0, 1},
        {"LINK on: B follows A", [] { Link(true); }, enhA, enhA, 0, 1},
        {"DE-ESSER pressed in B under LINK", [&] { Click(RadioOf(69, 1)); }, deEssA, deEssA, 1, 1},
        // LINK off copies strip A's values into B; B's own knobs come back.
        {"LINK off: B on 69 at once", [] { Link(false); }, deEssA, deEssB, 1, 1},
        {"SEL of B alone", [] { SetValue(69, 0); }, deEssA, enhB, 1, 0},
        {"ENHANCER by the keys in A", [&] { Focus(RadioOf(18, 0)); Key(kHMIKeyEnter); }, enhA, enhB, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // The blocks are compared after these ticks, not straight after the action, to give the
        // page time to swap its knobs.
        Ticks(3);
        EXPECT_EQ(BlockParams(0), s.a);
        EXPECT_EQ(BlockParams(1), s.b);
        EXPECT_EQ(Value(18), s.sel18);
        EXPECT_EQ(Value(69), s.sel69);
        EXPECT_EQ(Block(0)->GetState() == 0, s.a.empty()) << "an empty block has state 0";
        EXPECT_EQ(PageBlock()->GetBuildCount(), builds) << "the page is not built again";
        EXPECT_EQ(Switch(17), switchA);
        EXPECT_EQ(RadioOf(18, 0), enhancerA);
    }
    // The knobs of a rebuilt block edit their strip.
    Focus(Dial(72));
    Turn(1);
    EXPECT_EQ(Value(72), 61) << "MIX of B";
}

TEST_F(FxEditPageChStrip, EnhancerBlockFollowsAUnitChange)
{
    // FX 2 on CH STRIP x2's first page too, its strip A on the de-esser.
    GetTargetFxServer().Select(1, -1, true);
    LoadAlgorithm(1, kChStrip);
    FxEditPageServer().SelectPage(kEnhPage, true);
    Load(Fx(1, kUnitPrmValues, 18), 1);
    Load(Fx(1, kFxPrmDualLink), kLinkOn);
    GetTargetFxServer().Select(0, -1, true);
    OpenPage(0, kChStrip, kEnhPage);
    const int builds = PageBlock()->GetBuildCount();
    // FX 1 has to start unlinked and on the enhancer in both strips. Only then can the de-esser
    // sets seen after the change come from FX 2's own SEL and LINK.
    ASSERT_EQ(BlockParams(0), (Params{19, 20, 21}));
    ASSERT_EQ(BlockParams(1), (Params{70, 71, 72}));

    Key(kFxEditFirstKey + 1);  // EDIT FX2
    ASSERT_EQ(GetTargetFxServer().GetUnit(), 1);
    EXPECT_EQ(PageBlock()->GetBuildCount(), builds) << "the page stays";
    EXPECT_EQ(BlockParams(0), (Params{19, 22})) << "FX 2's SEL";
    EXPECT_EQ(BlockParams(1), (Params{19, 22})) << "FX 2's LINK";
    // Both units have a parameter 22, so the value in FX 1 is kept to show that the turned knob
    // writes to the unit being edited. Values are in tenths of a dB: one detent takes -120 to
    // -110, that is -12.0 dB to -11.0 dB.
    const int before = Get(Fx(0, kUnitPrmValues, 22));
    Focus(Dial(22));
    Turn(1);
    EXPECT_EQ(Get(Fx(1, kUnitPrmValues, 22)), -120 + 10) << "THRE of FX 2, a whole dB";
    EXPECT_EQ(Get(Fx(0, kUnitPrmValues, 22)), before);

    Key(kFxEditFirstKey);  // EDIT FX1
    ASSERT_EQ(GetTargetFxServer().GetUnit(), 0);
    EXPECT_EQ(BlockParams(0), (Params{19, 20, 21}));
    EXPECT_EQ(BlockParams(1), (Params{70, 71, 72})) << "FX 1 unlinked";
}

TEST_F(FxEditPageChStrip, EnhancerPageKnobsSwitchesAndTheRightEdge)
{
    OpenPage(0, kChStrip, kEnhPage);
    struct Shown {
        int n;
        const char* text;
    } const shown[] = {{20, "SENS|50"}, {19, "FREQ|1.00k"}, {21, "MIX|6.0dB"}, {71, "SENS|50"}};
    for (const Shown& s : shown) EXPECT_EQ(Labelled(Box(s.n)), s.text) << s.n;

    // "ON" by the mouse and by the keys.
    for (int n : {17, 68}) {
        SCOPED_TRACE(n);
        ASSERT_EQ(Value(n), 0);
        Click(Switch(n));
        EXPECT_EQ(Value(n), 1);
        EXPECT_TRUE(Switch(n)->GetControl()->GetValue());
        Focus(Switch(n));
        Key(kHMIKeyEnter);
        EXPECT_EQ(Value(n), 0);
    }

    // Right from the last knob goes to id 1000, which the popup lacks.
    int passed = 0;
    // Counts the right-key presses that get as far as this handler. One handler serves all the
    // edges, so each of them compares with the count read just before its last press and not with
    // a fixed number.
    CUIActionKeyHandler after(kHMIKeyCursorRight, [&](int) {
        ++passed;
        return false;
    });
    struct Edge {
        int sel, sel2, left, last;  // SEL of A and B, the knob left of the last one
    } const edges[] = {{0, 0, 19, 21}, {1, 0, 19, 22}, {0, 0, 70, 72}, {0, 1, 70, 73}};
    // SEL decides which knob is the last one. With SEL of A at 1 its block holds 19 and 22, so the
    // first press goes from 19 to 22 and the second finds nothing further; with SEL at 0 the last
    // knob is 21.
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.last);
        SetValue(18, e.sel);
        SetValue(69, e.sel2);
        Ticks(3);
        Focus(Dial(e.left));
        Right();
        ASSERT_EQ(Focused(), static_cast<CHMICursor*>(Dial(e.last))) << "the neighbour on the right";
        const int before = passed;
        Right();
        EXPECT_EQ(Focused(), static_cast<CHMICursor*>(Dial(e.last))) << "the focus stays";
        EXPECT_EQ(passed, before + 1) << "the key went on past the cursor";
    }
}

// ---- pages 1 and 2: EQ A and EQ B

TEST_F(FxEditPageChStrip, EqPagesEditEveryBandCell)
{
    for (int page : {kEqAPage, kEqBPage}) {
        SCOPED_TRACE(page);
        OpenPage(0, kChStrip, page);
        // The strip's 18 EQ parameters are consecutive: the switch, ATT, then four bands of TYPE,
        // GAIN, FREQ and Q. That makes 23 to 40 for strip A and 74 to 91 for strip B.
        const int sw = page == kEqAPage ? 23 : 74;
        Params expected;
        for (int n = sw; n <= sw + 17; ++n) expected.insert(n);
        EXPECT_EQ(CursorParams(), expected) << "ON, ATT and every band's TYPE, GAIN, FREQ and Q";
        // Encoder steps: GAIN and ATT 1.0 dB, 0.1 dB with Shift; the others one entry.
        struct Case {
            int n;  // of strip A
            const char* what;
            int step, fine;
        } const cases[] = {
            {24, "ATT", 10, 1},   {26, "GAIN 1", 10, 1}, {38, "GAIN 4", 10, 1}, {25, "TYPE 1", 1, 1},
            {28, "Q 1", 1, 1},    {27, "FREQ 1", 1, 1},  {35, "FREQ 3", 1, 1},  {40, "Q 4", 1, 1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Moves a strip A number to the strip of the open page: on EQ B, ATT becomes 24 + 74 -
            // 23 = 75.
            const int n = c.n + sw - 23;
            const int before = Value(n);
            Click(Dial(n));
            ASSERT_EQ(Focused(), static_cast<CHMICursor*>(Dial(n))) << "a click focuses the cell's dial";
            const std::string was = Labelled(Box(n));
            Turn(1);
            EXPECT_EQ(Value(n), before + c.step);
            EXPECT_NE(Labelled(Box(n)), was);
            Turn(1, true);
            // The two turns add up. For a GAIN that starts at 0 the first detent gives 10 and the
            // one with Shift gives 11, which is 1.1 dB.
            EXPECT_EQ(Value(n), before + c.step + c.fine) << "with Shift";
            SetValue(n, before);
        }
        Click(Switch(sw));
        EXPECT_EQ(Value(sw), 1) << "ON";
        Click(Switch(sw));
        EXPECT_EQ(Value(sw), 0);
    }
}

TEST_F(FxEditPageChStrip, EqTypeNamesDefaultsAndTheLink)
{
    OpenPage(0, kChStrip, kEqAPage);
    const char* const defaults[] = {"LSV", "PEAK", "PEAK", "HSV"};
    // The TYPE parameters lie four apart, at 25, 29, 33 and 37, because each band takes four
    // numbers.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Labelled(Box(25 + 4 * k)), std::string("TYPE|") + defaults[k]) << k;
    const char* const names[] = {"PEAK", "LPF1", "HPF1", "LPF2", "HPF2", "BPF", "BEF", "THRU"};
    Focus(Dial(29));
    // Band 2 already stands on PEAK, which is value 0, so five detents down also prove that the
    // knob stops at the lower end.
    Turn(-5);
    ASSERT_EQ(Value(29), 0);
    for (int v = 0; v < 10; ++v) {
        if (v == 1 || v == 2) continue;  // LSV and HSV, seen above
        SetValue(29, v);
        Ticks(2);
        // The name list leaves out LSV and HSV, so the index drops by two after them: value 3 is
        // names[1], LPF1, and value 9 is names[7], THRU.
        EXPECT_EQ(Shown(Box(29)), names[v == 0 ? 0 : v - 2]) << v;
    }
    Turn(1);
    EXPECT_EQ(Value(29), 9) << "THRU is the last";

    // With LINK on, EQ B's band 1 GAIN is strip A's.
    Link(true);
    Key(kEqBPage);
    ASSERT_EQ(PageBlock()->GetState(), kChStrip << 16 | kEqBPage);
    // Dial 77 is strip B's counterpart of 26. Three detents of 10 must arrive in 26 as 30, and 77
    // itself must stay at 0.
    Focus(Dial(77));
    Turn(3);
    EXPECT_EQ(Value(26), 30);
    EXPECT_EQ(Value(77), 0);
    Key(kEqAPage);
    EXPECT_EQ(Labelled(Box(26)), "GAIN|3.0dB") << "EQ A shows it";
}

// ---- page 3: the delays

TEST_F(FxEditPageChStrip, DelaySwitchesAndCursorLinks)
{
    OpenPage(0, kChStrip, kDelayPage);
    for (int n : {41, 92}) {
        SCOPED_TRACE(n);
        Click(Switch(n));
        EXPECT_EQ(Value(n), 1);
        Click(Switch(n));
        EXPECT_EQ(Value(n), 0);
    }
    // The table holds plain pane pointers taken once from the open page, so it is good only as
    // long as no move makes the page build its panes again.
    struct Move {
        const char* what;
        CHMICursor* from;
        int key;
        CHMICursor* to;
    } const moves[] = {
        {"A POST DAMP down", RadioOf(48, 1), kHMIKeyCursorDown, Switch(92)},
        {"B switch up", Switch(92), kHMIKeyCursorUp, RadioOf(48, 1)},
        {"A switch left", Switch(41), kHMIKeyCursorLeft, Dial(47)},
        {"A switch right", Switch(41), kHMIKeyCursorRight, Dial(49)},
        {"B switch left", Switch(92), kHMIKeyCursorLeft, Dial(98)},
        {"B switch right", Switch(92), kHMIKeyCursorRight, Dial(100)},
        {"A switch down", Switch(41), kHMIKeyCursorDown, RadioOf(48, 0)},
        {"B switch down", Switch(92), kHMIKeyCursorDown, RadioOf(99, 0)},
        {"A PRE DAMP up", RadioOf(48, 0), kHMIKeyCursorUp, Switch(41)},
        {"B PRE DAMP up", RadioOf(99, 0), kHMIKeyCursorUp, Switch(92)},
        {"A POST DAMP right", RadioOf(48, 1), kHMIKeyCursorRight, Dial(49)},
        {"B POST DAMP right", RadioOf(99, 1), kHMIKeyCursorRight, Dial(100)},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        ASSERT_NE(m.to, nullptr);
        Focus(m.from);
        Key(m.key);
        EXPECT_EQ(Focused(), m.to);
    }
    // From B's POST DAMP down the nearest-cursor rule decides.
    CHMICursor* postB = RadioOf(99, 1);
    EXPECT_EQ(postB->GetNeighbourId(kCrsDirDown), CHMICursor::kFindNeighbour);
    Focus(postB);
    Key(kHMIKeyCursorDown);
    // No target is fixed here; the check is just that the focus does not jump back up to B's own
    // switch.
    EXPECT_NE(Focused(), static_cast<CHMICursor*>(Switch(92)));
}

// Three stored values work together in a strip's delay time. For strip A, 103 holds the time in
// thousandths of a millisecond, 42 holds whole milliseconds, and 105 holds the note used once unit
// 102 is set to NOTE. So 200000 in 103 goes with 200 in 42.
TEST_F(FxEditPageChStrip, DelayUnitReadoutAndLink)
{
    OpenPage(0, kChStrip, kDelayPage);
    struct Time {
        int t, s;
        const char* text;
        int ms;
    } const times[] = {{103, 42, "200ms", 200}, {107, 93, "400ms", 400}};
    for (const Time& t : times) {
        SCOPED_TRACE(t.t);
        EXPECT_EQ(Labelled(TimeBox(t.t)), std::string("TIME|") + t.text);
        ASSERT_NE(Readout(t.t), nullptr);
        EXPECT_EQ(ParamOf(Readout(t.t)), t.s);
        EXPECT_EQ(Readout(t.t)->GetControl()->GetValue(), t.ms);
    }
    Focus(Dial(103));
    Turn(1);
    EXPECT_GT(Value(103), 200000) << "a step in milliseconds";
    // The division drops the fraction, so 42 is expected to be rounded down and not to the nearest
    // millisecond.
    EXPECT_EQ(Value(42), Value(103) / 1000);

    Focus(UnitBox(0));
    Turn(1);  // MSEC to NOTE
    ASSERT_EQ(Value(102), kDelayUnitNote);
    EXPECT_STREQ(TimeBox(103)->GetTitle(), "NOTE");
    EXPECT_STREQ(TimeBox(107)->GetTitle(), "TIME") << "strip B keeps its unit";
    const int note = Value(105);
    // The dial is still found under 103 in NOTE, although the turn now changes 105. The time in
    // 103 and the readout's 42 have to stay in step with each other all the same.
    Focus(Dial(103));
    Turn(1);
    EXPECT_EQ(Value(105), note + 1) << "one note a detent";
    EXPECT_EQ(Readout(103)->GetControl()->GetValue(), Value(42)) << "the readout keeps 42";
    EXPECT_EQ(Value(42), Value(103) / 1000);

    Link(true);
    Ticks(2);
    Focus(Dial(94));
    Turn(5);
    EXPECT_EQ(Value(43), 5) << "region B's FB is strip A's";
    EXPECT_EQ(Value(94), 0);
    EXPECT_EQ(Labelled(Box(43)), "FB|5");
}

// ---- the lock

TEST_F(FxEditPageChStrip, WithoutTheUnitsRightEveryCursorRefuses)
{
    FxRight(0, false);
    for (int page = kEnhPage; page <= kDelayPage; ++page) {
        SCOPED_TRACE(page);
        OpenPage(0, kChStrip, page);
        std::vector<CHMIPane*> cursors;
        Walk(PageBlock(), [&](CHMIPane* p) {
            if (!dynamic_cast<CHMICursor*>(p) || ParamOf(p) < 0) return;
            auto* radio = dynamic_cast<CLCDCrsRadioBlue*>(p);
            // A radio whose value is already stored is left out, because clicking it would change
            // nothing and so could not show a refusal.
            if (!radio || radio->GetRadioValue() != Get(BoundId(p))) cursors.push_back(p);
        });
        // Guards against an empty or nearly empty walk, with which the loop below would pass
        // without testing anything.
        ASSERT_GT(cursors.size(), 3u);
        for (CHMIPane* p : cursors) {
            const PrmId id = BoundId(p);
            const int before = Get(id);
            // The message is cleared before each cursor, otherwise the refusal of an earlier one
            // would satisfy the check for this one.
            subdisptest::ClearSubDisp();
            if (dynamic_cast<CLCDCrsRadioBlue*>(p) || dynamic_cast<CLCDCrsColorBtnSwBF*>(p)) {
                Click(p);
            } else {
                Focus(dynamic_cast<CHMICursor*>(p));
                Turn(1);
            }
            EXPECT_EQ(Get(id), before) << ParamOf(p);
            EXPECT_TRUE(subdisptest::ShowsOperationDenied()) << ParamOf(p);
        }
        // Pressing the key of the unit already shown closes the popup, so the next round opens its
        // page afresh.
        Key(kFxEditFirstKey);  // closes
    }
}

// ---- pictures

TEST_F(FxEditPageChStrip, Pictures)
{
    struct Case {
        int page, first;  // the cursor with the focus
        const char* name;
    } const cases[] = {
        {kEnhPage, 17, "ch_strip_enhancer"},
        {kEqAPage, 23, "ch_strip_eq_a"},
        {kEqBPage, 74, "ch_strip_eq_b"},
        {kDelayPage, 41, "ch_strip_delay"},
    };
    for (const Case& c : cases) {
        OpenPage(0, kChStrip, c.page);
        // The focus is visible in the picture, so it is put on a fixed cursor before the
        // comparison.
        Focus(Switch(c.first));
        EXPECT_TRUE(MatchesLcd(c.name));
    }
    OpenPage(0, kChStrip, kEnhPage);
    Focus(Switch(17));
    // Strip A stays on the enhancer while B moves to the de-esser, so one picture covers both
    // kinds of block side by side.
    SetValue(69, 1);
    Ticks(3);
    EXPECT_TRUE(MatchesLcd("ch_strip_enhancer_de_esser_b"));
}

}  // namespace
}  // namespace fxchstrippages
