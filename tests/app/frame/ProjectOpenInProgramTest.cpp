// A project opened in the running program through the application's open
// path (the message that carries a file's path): once loaded, the replica's
// faders stand at the project's levels and the LCD shows its channel.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/Cquorin_emuApp.h"
#include "app/glue/ProjectImage.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "host/core/LVariData.h"
#include "host/core/LVariString.h"
#include "host/ui/window/LShellDialogs.h"
#include "support/AppPanelFixture.h"
#include "support/ModalAnswers.h"
#include "support/PanelInput.h"
#include "support/PanelShots.h"
#include "support/golden.h"

namespace {

class ProjectOpenInProgram : public test::AppPanelFixture {
protected:
    static PrmId Fader(int ch) { return ScenePrmId::Make(kPrmBlockCh, ch, 0, kChPrmFader); }
    static PrmId NameChar(int ch, int i) { return ScenePrmId::Make(kPrmBlockCh, ch, i, kChPrmName); }
};

TEST_F(ProjectOpenInProgram, TheOpenedProjectsFadersAndChannelShowOnThePanel)
{
    ASSERT_TRUE(Pump([] { return GetHMITask() && GetHMITask()->IsStarted(); }, 10000));
    ASSERT_TRUE(Pump([&] { return test::PanelInput::Fader(root, 0) != nullptr; }, 10000)) << "the strips are up";

    // The show: CH 1 named "Kick" at 0 dB, CH 3 at -20 dB, CH 8 at +10 dB.
    const struct { int ch, level; } levels[] = {{0, 0}, {2, -200}, {7, 100}};
    for (const auto& l : levels) ASSERT_TRUE(gCurSceneRW->SetChecked(Fader(l.ch), l.level, kPrmWriteEdit));
    const char name[] = "Kick  ";
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(gCurSceneRW->SetChecked(NameChar(0, i), name[i], kPrmWriteEdit));
    LVariData image;
    ASSERT_TRUE(SaveProjectImage(image));
    const std::string show = mDir + "/Show.dlpx";
    std::ofstream(show, std::ios::binary).write(reinterpret_cast<const char*>(image.GetData()), std::streamsize(image.GetLength()));

    // A new project, then the show through the open path.
    test::ModalAnswers answers;
    answers.Press(IDNO);  // the save question
    gTheApp->OnFileNew();
    ASSERT_TRUE(answers.AllUsed()) << answers.Messages();
    ASSERT_TRUE(Pump([] { return gCurSceneRW->Get(Fader(2)) != -200; })) << "the new project's levels";
    ASSERT_TRUE(gTheApp->PostMessage(kMsgOpenPath, 0, reinterpret_cast<intptr_t>(new LVariString(show.c_str()))));
    ASSERT_TRUE(Pump([] { return std::string(gMainFrame->GetWindowTitle().CStr()) == "Show - " YUBO_DISPLAY_NAME; }, 10000))
        << gMainFrame->GetWindowTitle().CStr();
    for (const auto& l : levels) EXPECT_EQ(gCurSceneRW->Get(Fader(l.ch)), l.level) << "CH " << l.ch + 1;

    // The panel follows on the console software's next ticks (the scene
    // number blinks: the opened show's selected scene is not its current one).
    EXPECT_TRUE(BecomesGolden([&] { return panelshots::WithoutClock(PanelPicture(), true); }, "app/frame/project_opened"));
}

}  // namespace
