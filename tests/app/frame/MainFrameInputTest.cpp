// Real X input on the panel of the running application: a click on a
// strip's SEL key, a drag of a fader's knob to both ends and a Control-click
// that sends it home, each through XTest on the window under the test's
// display and taken by the program's own event handling.
#include <gtest/gtest.h>

#include "app/frame/MainFrame.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/TargetCh.h"
#include "support/AppPanelFixture.h"
#include "support/PanelInput.h"

namespace {

constexpr PrmId kCh1Fader = ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmFader);

class MainFrameInput : public test::AppPanelFixture {
protected:
    void SetUp() override
    {
        AppPanelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(input.Open()) << "the main window on the display";
        // The strips come with the console software's first layer.
        ASSERT_TRUE(Pump([&] { return test::PanelInput::Fader(root, 0) != nullptr; }, 10000));
    }
    test::PanelInput input;
};

TEST_F(MainFrameInput, ClickingAStripsSelKeySelectsItsChannel)
{
    CPanePanelChSelSwLED* sel = test::PanelInput::SelKey(root, 2);
    ASSERT_NE(sel, nullptr);
    const LRect r = sel->GetRootRect();
    ASSERT_TRUE(input.Click(r));
    EXPECT_TRUE(Pump([] { return gSelTargetCh->GetKind() == kTargetChCh && gSelTargetCh->GetIndex() == 2; }))
        << "CH 3 selected";
    EXPECT_TRUE(Pump([&] { return sel->GetValue(0) == 1; })) << "its SEL lit";
}

TEST_F(MainFrameInput, DraggingAFaderWritesTheLevelAndControlClickSendsItHome)
{
    CPanePanelFader* fader = test::PanelInput::Fader(root, 0);
    ASSERT_NE(fader, nullptr);
    const LRect track = fader->GetRootRect();

    LRect knob = test::PanelInput::Knob(*fader);
    ASSERT_TRUE(input.DragTo(knob, input.X(knob), track.top - 30));
    EXPECT_TRUE(Pump([] { return gCurSceneRW->Get(kCh1Fader) == 100; })) << "+10.0 dB at the top: " << gCurSceneRW->Get(kCh1Fader);

    knob = test::PanelInput::Knob(*fader);
    ASSERT_TRUE(input.DragTo(knob, input.X(knob), track.bottom + 30));
    EXPECT_TRUE(Pump([] { return gCurSceneRW->Get(kCh1Fader) == -32768; })) << "off at the bottom: " << gCurSceneRW->Get(kCh1Fader);

    knob = test::PanelInput::Knob(*fader);
    ASSERT_TRUE(input.Click(knob, os::X11Probe::kControl));
    EXPECT_TRUE(Pump([] { return gCurSceneRW->Get(kCh1Fader) == 0; })) << "0 dB: " << gCurSceneRW->Get(kCh1Fader);
    EXPECT_TRUE(Pump([&] { return fader->GetValue(0) == 194; })) << "the knob at 0 dB: " << fader->GetValue(0);
}

}  // namespace
