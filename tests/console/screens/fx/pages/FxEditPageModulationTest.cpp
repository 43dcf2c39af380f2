// The St.CHORUS, St.FLANGER and St.PHASER pages in FX EDIT: the knobs in
// parameter order, the DIR and EFF switches, the phaser's MODE radios, the
// chorus cursors that leave their keys to the popup, and the reviewed
// pictures.
#include <string>
#include <vector>

#include "FxPageShowFixture.h"
#include "console/hmi/input/HMIKey.h"
#include "console/params/id/FxAlgorithm.h"

using namespace fxpagetest;

namespace {

// Checks the three modulation effects against tables of expected parameters, one row for each
// algorithm. Panes are found by parameter number or by caption, and then worked by click, Enter,
// cursor key or a write from outside the page. The stored value and the lit image are checked
// together, because a control could change one without the other.
class FxEditPageModulation : public FxPageShowTest {
protected:
    // Image 0 is the unlit picture. A missing button also counts as unlit, so a test that expects
    // false should make sure the button exists first.
    static bool Lit(CLCDCrsColorBtnSwBF* button) { return button && button->GetImageIndex() != 0; }
};

// EFF always follows DIR by one. DIR comes straight after the knobs for algorithms 7 and 8, but at
// 8 for algorithm 9, whose parameter 7 is the MODE of the radios.
TEST_F(FxEditPageModulation, KnobsInParameterOrderAndTheirSwitches)
{
    struct Case {
        int algorithm, knobs, dir;
        std::vector<std::string> titles;
    } const cases[] = {
        {7, 5, 5, {"RATE", "DEPTH", "Pre Dly", "XMIX", "LEVEL"}},
        {8, 7, 7, {"RATE", "DEPTH", "MANUAL", "PHASE", "FB", "XFB", "LEVEL"}},
        {9, 7, 8, {"RATE", "DEPTH", "MANUAL", "PHASE", "FB", "XFB", "LEVEL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.algorithm);
        OpenPage(0, c.algorithm, 0);
        EXPECT_EQ(FxPopup()->FindCmdr(0, -1)->GetLabel(), std::string()) << "one page: no page keys";
        for (int n = 0; n < c.knobs; ++n) {
            CLCDPaneVBoxEditFxWS* box = Nth<CLCDPaneVBoxEditFxWS>(n);
            ASSERT_NE(box, nullptr);
            // The nth box must carry parameter n, which ties the order in which the boxes are
            // built to the order of the parameters.
            EXPECT_EQ(box->GetParamNumber(), n);
            EXPECT_STREQ(box->GetTitle(), c.titles[n].c_str());
            ASSERT_NE(Dial(n), nullptr);
            const CHMIRect dial = Dial(n)->GetGlobalRect(), under = box->GetGlobalRect();
            EXPECT_EQ(under.left, dial.left - 14) << "the box under its dial";
            EXPECT_EQ(under.top, dial.top + 30);
        }
        // DIR and EFF: on by default, a click switches each off and on.
        for (int n : {c.dir, c.dir + 1}) {
            SCOPED_TRACE(n);
            CLCDCrsColorBtnSwBF* button = Switch(n);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetText(), std::string(n == c.dir ? "DIR" : "EFF"));
            EXPECT_TRUE(Lit(button));
            Click(button);
            EXPECT_EQ(Value(n), 0);
            EXPECT_FALSE(Lit(button));
            Focus(button);
            Key(kHMIKeyEnter);
            EXPECT_EQ(Value(n), 1) << "Enter presses it too";
            EXPECT_TRUE(Lit(button));
        }
    }
}

TEST_F(FxEditPageModulation, PhaserStagesFollowTheParameter)
{
    OpenPage(0, 9, 0);
    ASSERT_NE(Radio("4STAGE"), nullptr);
    ASSERT_NE(Radio("8STAGE"), nullptr);
    EXPECT_NE(Radio("4STAGE")->GetImageIndex(), 0);
    Click(Radio("8STAGE"));
    EXPECT_EQ(Value(7), 1);
    EXPECT_NE(Radio("8STAGE")->GetImageIndex(), 0);
    EXPECT_EQ(Radio("4STAGE")->GetImageIndex(), 0) << "deselected";
    // Writes the value without touching a radio, so the selection can move back only if the page
    // follows the parameter itself.
    SetValue(7, 0);
    Ticks(2);
    EXPECT_NE(Radio("4STAGE")->GetImageIndex(), 0) << "a write elsewhere moves the selection";
    EXPECT_EQ(Radio("8STAGE")->GetImageIndex(), 0);
}

TEST_F(FxEditPageModulation, ChorusEdgesLeaveTheirKeysToThePopup)
{
    OpenPage(0, 7, 0);
    struct Case {
        const char* what;
        CHMICursor* cursor;
        int key;
    } const cases[] = {
        {"RATE left", Dial(0), kHMIKeyCursorLeft},
        {"DIR right", Switch(5), kHMIKeyCursorRight},
        {"EFF right", Switch(6), kHMIKeyCursorRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counter and handler are made anew for each case, which is why exactly 1 is expected. The
        // handler sees the key only when the focused cursor lets it through.
        int passed = 0;
        CUIActionKeyHandler after(c.key, [&](int) {
            ++passed;
            return false;
        });
        Focus(c.cursor);
        Key(c.key);
        EXPECT_EQ(Focused(), c.cursor) << "the focus stays";
        EXPECT_EQ(passed, 1) << "the key went on past the cursor";
    }
    // The counterpart to the cases above: LEVEL has a neighbour on its right, so here the focus
    // must leave the dial.
    Focus(Dial(4));  // LEVEL: its right key moves on to a switch
    Key(kHMIKeyCursorRight);
    EXPECT_NE(Focused(), static_cast<CHMICursor*>(Dial(4)));
}

TEST_F(FxEditPageModulation, Pictures)
{
    // The focus on the RATE dial (each unit keeps its cursor).
    for (int algorithm : {7, 8, 9}) {
        OpenPage(0, algorithm, 0);
        Focus(Dial(0));
        EXPECT_TRUE(MatchesLcd(algorithm == kFxAlgoStChorus    ? "st_chorus"
                               : algorithm == kFxAlgoStFlanger ? "st_flanger"
                                                               : "st_phaser"));
    }
}

}  // namespace
