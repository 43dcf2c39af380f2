/*
 * Runs controls bound directly to a parameter against the real stores: how they find their
 * default, how a system control hears changes, and how a script's selector item rebinds a control.
 * Controls work in steps while the stores hold parameter values, so the reset checks go through
 * the control's stepper for the one and read the store for the other. Store changes are expected
 * at listeners after a Tick.
 */
#include "console/widgets/ui/UICtrlPrm.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "console/hmi/script/HMIPaneStream.h"
#include "console/params/id/PrmNames.h"
#include "support/HMITestPanes.h"
#include "support/UICtrlFixture.h"

namespace {

using ctrltest::HoldersOf;
using ctrltest::MakeHolder;
using ctrltest::SysId;
using ctrltest::UICtrlTest;

constexpr PrmId ChPrm(int ch, int prm) { return ScenePrmId::Make(kPrmBlockCh, ch, 0, prm); }
constexpr PrmId AuxPrm(int aux, int prm) { return ScenePrmId::Make(kPrmBlockAux, aux, 0, prm); }

class UICtrlPrmTest : public UICtrlTest {};

TEST_F(UICtrlPrmTest, ResetsToTheDescriptorDefaultThroughItsStepper)
{
    struct Case {
        const char* what;
        PrmId id;
        CHMIValueStepper* stepper;
        int other;
        int want;
    };
    // The value in other differs from the wanted default, so a reset that did nothing fails. A
    // null stepper keeps the one the control was built with. The same fader appears with two
    // steppers to show that the stored result does not depend on the number of steps, and CH 1's
    // default of -32768 has to survive the way through the stepper.
    const Case cases[] = {
        {"CH 1 pan", ChPrm(0, 9), nullptr, 10, 64},
        {"AUX 1 fader", AuxPrm(0, 8), &gUICtrl->level10, -300, 0},
        {"CH 1 fader", ChPrm(0, 8), &gUICtrl->level10, -300, -32768},
        {"AUX 1 fader, 256 steps", AuxPrm(0, 8), &gUICtrl->level8, -300, 0},
    };
    for (const Case& c : cases) {
        auto holder = MakeHolder<CUICtrlPrm>(c.id);
        CHMIControl* control = holder->GetControl();
        if (c.stepper) control->SetStepper(c.stepper);
        ASSERT_TRUE(gCurSceneRW->Set(c.id, c.other));
        EXPECT_TRUE(control->HasDefault()) << c.what;
        // The control gives its default as a step, so the wanted parameter value is converted
        // before the comparison; the store is compared with the value itself.
        EXPECT_EQ(control->GetDefault(), control->GetStepper()->ValueToStep(c.want)) << c.what;
        EXPECT_TRUE(control->ResetToDefault()) << c.what;
        EXPECT_EQ(gCurSceneRW->Get(c.id), c.want) << c.what;
    }
}

TEST_F(UICtrlPrmTest, AnExplicitDefaultWinsAndAnUnknownParameterHasNone)
{
    auto holder = MakeHolder<CUICtrlPrm>(ChPrm(0, 9));
    CHMIControl* control = holder->GetControl();
    EXPECT_EQ(control->GetStepper(), &gUICtrl->encoder);
    // Not the descriptor's default, which the table above gives as 64 for this pan, so the result
    // tells which of the two was used.
    control->SetDefault(100);
    EXPECT_TRUE(control->ResetToDefault());
    EXPECT_EQ(gCurSceneRW->Get(ChPrm(0, 9)), 100);

    auto unknown = MakeHolder<CUICtrlPrm>(ScenePrmId::Make(kPrmBlockLibSync, 0, 0, 1));  // no store resolves it
    EXPECT_FALSE(unknown->GetControl()->HasDefault());
    // A 0 here does not by itself mean that there is a default of 0; HasDefault tells the two
    // apart.
    EXPECT_EQ(unknown->GetControl()->GetDefault(), 0);
    EXPECT_FALSE(unknown->GetControl()->ResetToDefault());
}

TEST_F(UICtrlPrmTest, ASystemControlReadsWritesAndHearsTheSystemStore)
{
    // Declared before the holder, so the control never outlives its list entry's listener.
    struct Counter : CHMICtrlListener {
        void OnSourceChanged() override { ++changes; }
        int changes = 0;
    } counter;
    const PrmId id = SysId(kSysPrmVeskLinkState);
    auto holder = MakeHolder<CUICtrlPrmSys>(id);
    CHMIControl* control = holder->GetControl();
    control->AddListener(&counter);
    ASSERT_TRUE(gLocalSysPrmRW->Set(id, 2));
    // The listener is checked after this tick, and one store change must give exactly one call.
    Tick();
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(control->GetValue(), 2);
    control->SetValue(1);
    EXPECT_EQ(gLocalSysPrmRW->Get(id), 1);
    int min = 0, max = 0;
    ASSERT_TRUE(gLocalSysPrmRW->GetRange(id, &min, &max));
    EXPECT_EQ(control->GetRange().max, max);
}

// A control on one of eight buses of the channel: the selector is the bus.
class BusSendCtrl : public CUICtrlPrmS {
public:
    using CUICtrlPrmS::CUICtrlPrmS;
    // Logs each binding before carrying it out, so a test can see how often and in what order the
    // control was bound, and not just the final id.
    void BindParam(PrmId baseId, int selector) override
    {
        binds.push_back({baseId, selector});
        // Each selector moves the id by 0x100: selector 3 adds 0x300 to the base.
        SetPrm(baseId + (selector << 8));
    }
    std::vector<std::pair<PrmId, int>> binds;
};

TEST_F(UICtrlPrmTest, ASelectorItemBindsTheSelectorControlBuiltLast)
{
    const PrmId base = ChPrm(2, 30);
    CHMIScriptBuilder b;
    hmitest::AddWindow(b, HMIPt(0, 0), HMISz(50, 50));
    // The selector item follows the first control and comes before the second, so it must reach
    // the first one only.
    b.Add<CHMIPaneCtrlHolder>(HMIPt(1, 1), HMICtrl<BusSendCtrl>(base)).Add<CtrlPrmSelector>(3);
    b.Add<CHMIPaneCtrlHolder>(HMIPt(1, 20), HMICtrl<BusSendCtrl>(base + 1));
    const CHMIScript script = b.Build();
    std::unique_ptr<CHMIWindow> window(BuildWindowScript(&script));
    ASSERT_NE(window, nullptr);
    const std::vector<CHMIPaneCtrlHolder*> holders = HoldersOf(*window);
    ASSERT_EQ(holders.size(), 2u);
    CHMIPaneCtrlHolder* second = holders[1];
    auto* a = static_cast<BusSendCtrl*>(holders[0]->GetControl());
    auto* c = static_cast<BusSendCtrl*>(second->GetControl());
    using Binds = std::vector<std::pair<PrmId, int>>;
    EXPECT_EQ(a->binds, (Binds{{base, 0}, {base, 3}})) << "attached with selector 0, then the script's selector";
    EXPECT_EQ(a->GetPrmId(), base + (3 << 8));
    EXPECT_EQ(c->binds, (Binds{{base + 1, 0}}));

    // The pointers second and c dangle after this; only a may still be used.
    delete second;  // the control built last goes: a later selector item binds nothing
    const CHMIScript selector = CHMIScriptBuilder().Add<CtrlPrmSelector>(5).Build();
    // The item has no control to go to now. It must not fall back to the first control either,
    // whose two bindings stay as they were.
    delete BuildPaneScript(&selector);
    EXPECT_EQ(a->binds.size(), 2u);
}

}  // namespace
