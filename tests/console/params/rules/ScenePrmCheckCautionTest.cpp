// The GATE/COMP limit caution: refused switch writes of the current scene
// store lead, on the notifier's next period, to one caution box on the LCD.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/Hook.h"
#include "support/LcdWindowFixture.h"
#include "support/RuleFixture.h"
#include "console/widgets/message/LCDMsgWindow.h"
#include "console/widgets/message/SystemMessages.h"

namespace {

using namespace ruletest;

class ScenePrmCheckCaution : public RuleTest {
protected:
    // The base fixture runs first because the lines below use gCurSceneRW, and the LCD globals are
    // in place before the window group is created. The caution view is hooked in before the
    // notifier is made anew, so a box the notifier asks for reaches the LCD.
    void SetUp() override
    {
        RuleTest::SetUp();
        lcd = std::make_unique<graphtest::LcdGlobals>();
        activeGroup.emplace(CreateLCDWindowGroup());
        cautions.emplace(gPrmCautionView, &LCDPrmCautionView());
        // A fresh notifier on the live periodic service.
        DestroyScenePrmCheckNotifier();
        CreateScenePrmCheckNotifier();
        // GetChecker hands back a more general pointer. The cast gives null for a checker of
        // another type, and the assertions then end the test before SetLimit is called through it.
        gate = dynamic_cast<CPrmCheckerChSw*>(gCurSceneRW->GetChecker(kSceneCheckerGateSw));
        comp = dynamic_cast<CPrmCheckerChSw*>(gCurSceneRW->GetChecker(kSceneCheckerCompSw));
        ASSERT_NE(gate, nullptr);
        ASSERT_NE(comp, nullptr);
    }
    // Undoes SetUp in reverse: the caution hook goes first, then the windows are closed while
    // their group still exists, and the group is no longer the active one by the time it is
    // destroyed.
    void TearDown() override
    {
        cautions.reset();
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        activeGroup.reset();
        DestroyLCDWindowGroup();
        lcd.reset();
        RuleTest::TearDown();
    }
    // One full period of console ticks, with the window redraws between them.
    static void WaitPeriod()
    {
        const int ticks = CScenePrmCheckNotifier::kPeriodMs / CHMIPeriodicalService::kTickMs;
        for (int i = 0; i < ticks; ++i) {
            // Redrawing before each tick and once more after the loop means that windows changed
            // by the last tick are also redrawn before a test looks at them.
            HMIRedrawWindowGroups();
            GetHMIPeriodicalService()->TickAll();
        }
        HMIRedrawWindowGroups();
    }
    // Texts of the open caution boxes, front first.
    static std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (CHMIWindow* w : GetLCDWindowGroup()->GetWindows()) {
            // Windows of other types in the group are skipped. The two expectations run for each
            // box found, so every call of Boxes also checks the id and the title.
            auto* box = dynamic_cast<CLCDWindowPopupMsg*>(w);
            if (!box)
                continue;
            EXPECT_EQ(box->GetWindowId(), CScenePrmCheckNotifier::GetWinId());
            EXPECT_STREQ(box->GetTitle(), "CAUTION");
            texts.push_back(std::string(box->GetText() ? box->GetText() : "") + " / " +
                            (box->GetText2() ? box->GetText2() : ""));
        }
        return texts;
    }

    std::unique_ptr<graphtest::LcdGlobals> lcd;
    std::optional<ScopedActiveWindowGroup> activeGroup;  // the LCD's group, from SetUp to TearDown
    std::optional<HookInstaller<CPrmCautionView*>> cautions;  // the caution boxes, from SetUp to TearDown
    CPrmCheckerChSw* gate = nullptr;
    CPrmCheckerChSw* comp = nullptr;
};

// Starts with the separator that Boxes puts between the two lines, so "Cannot turn on GATE." +
// kMax equals a whole entry. The 24 belongs to the text: it is expected even though the tests set
// the limit to 1.
const std::string kMax = " / Maximum number of 24 exceeded.";

TEST_F(ScenePrmCheckCaution, ARefusedSwitchShowsOneBoxAfterThePeriod)
{
    struct Case {
        const char* name;
        int prm;  // 16 GATE, 39 COMP
        const char* line1;
    };
    const Case cases[] = {
        {"gate", 16, "Cannot turn on GATE."},
        {"comp", 39, "Cannot turn on COMP."},
    };
    for (const Case& c : cases) {
        CPrmCheckerChSw* checker = c.prm == 16 ? gate : comp;
        // With a limit of 1, channel 0 takes the only place and the same switch on channel 7 is
        // refused.
        checker->SetLimit(1);
        EXPECT_TRUE(Edit(Ch(0, c.prm), 1)) << c.name;
        EXPECT_FALSE(Edit(Ch(7, c.prm), 1)) << c.name;
        EXPECT_TRUE(Boxes().empty()) << c.name << ": nothing before the period";
        WaitPeriod();
        EXPECT_EQ(Boxes(), (std::vector<std::string>{c.line1 + kMax})) << c.name;
        EXPECT_EQ(GetScenePrmCheckNotifier().GetFlags(), 0) << c.name;
        WaitPeriod();
        EXPECT_EQ(Boxes().size(), 1u) << c.name << ": no flags, no new box";
        // The next row must start with no open box, since it expects an empty list before its
        // period has passed.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        checker->SetLimit(32);
    }
}

TEST_F(ScenePrmCheckCaution, RefusalsWithinOnePeriodGiveOneBox_ALaterOneReplacesIt)
{
    gate->SetLimit(1);
    comp->SetLimit(1);
    ASSERT_TRUE(Edit(Ch(0, 16), 1));
    ASSERT_TRUE(Edit(Ch(0, 39), 1));
    // Three refusals fall into one period, GATE, GATE and COMP. One box is expected, with the text
    // of the last.
    EXPECT_FALSE(Edit(Ch(3, 16), 1));
    EXPECT_FALSE(Edit(Ch(4, 16), 1));
    EXPECT_FALSE(Edit(Ch(5, 39), 1)) << "the last report stands";
    WaitPeriod();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Cannot turn on COMP." + kMax}));

    EXPECT_FALSE(Edit(Ch(6, 16), 1));
    WaitPeriod();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Cannot turn on GATE." + kMax})) << "the old box is closed";
}

TEST_F(ScenePrmCheckCaution, LinkingTurnsSwitchesOffAndSaysSo)
{
    gate->SetLimit(1);
    ASSERT_TRUE(Edit(Ch(2, 16), 1));
    // Channel 2 holds the only GATE place. Here the link is not refused: the write succeeds, the
    // GATE goes off, and the box carries a different first line from that of a refused switch.
    EXPECT_TRUE(Edit(Ch(2, 3), 1)) << "the link is made";
    EXPECT_EQ(Get(Ch(2, 16)), 0);
    WaitPeriod();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"GATE is turned off." + kMax}));
}

TEST_F(ScenePrmCheckCaution, TheConsoleSideStoreShowsNothing)
{
    gate->SetLimit(1);
    auto* dspGate = dynamic_cast<CPrmCheckerChSw*>(gDspSceneRW->GetChecker(kSceneCheckerGateSw));
    ASSERT_NE(dspGate, nullptr);
    dspGate->SetLimit(1);
    ASSERT_TRUE(gDspSceneRW->SetChecked(Ch(0, 16), 1, kPrmWriteEdit));
    // The refusal itself is checked here, so the empty list below means that this store's refusals
    // raise no box, not that nothing was refused.
    EXPECT_FALSE(gDspSceneRW->SetChecked(Ch(1, 16), 1, kPrmWriteEdit));
    WaitPeriod();
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
