// The Initialize dialog worked as a user does, in the running program: the
// question, the question about locked scenes and library entries (named by
// the ticked sections), nothing ticked, Cancel, and what an initialisation
// does to the data, the snake units and the ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Cquorin_emuApp.h"
#include "app/dialogs/DlgInitialize.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/TargetScene.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/system/VeskInfoPrms.h"
#include "console/params/target/FxTarget.h"
#include "host/os/os_dialog.h"
#include "support/AppInProcess.h"
#include "support/FakeLibraries.h"
#include "support/ModalAnswers.h"
#include "support/ModalDialogs.h"

namespace {

// Control tags of the four tick boxes, in the order of CDlgInitialize::Flags(): box 1043 belongs
// to Flags()[0] and box 1046 to Flags()[3], so one index serves the tick lists, the tags and the
// flags.
constexpr int kTicks[4] = {1043, 1044, 1045, 1046};
// The trailing tab is part of the message, and the alerts are compared with it character for
// character.
constexpr const char* kQuestion = "Are you sure you want to initialize?\t";

// Runs each test in a started program with FakeLibraries in place. A test queues the dialog's
// steps and the alert answers first and opens the dialog afterwards, because the modal loop holds
// the test until the dialog ends.
class InitializeDialog : public test::AppInProcess {
protected:
    void SetUp() override
    {
        AppInProcess::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before the program is started.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(StartInstance());
        // The flags are static and outlive the dialog and the test; without this, ticks left by
        // one test would show in the next.
        for (int i = 0; i < 4; ++i) CDlgInitialize::Flags()[i] = 0;
        libs = std::make_unique<test::FakeLibraries>();
    }
    void TearDown() override
    {
        libs.reset();
        AppInProcess::TearDown();
    }
    // A step that ticks exactly the given boxes (0/1 each) and presses OK.
    static test::ModalDialogs::Step TickAndOK(std::vector<int> ticks)
    {
        // The list is captured by value because the step runs later, inside the modal loop, when
        // the argument is gone.
        return [ticks](LFrameDialog& d) {
            for (int i = 0; i < 4; ++i) os::WorkControl(d.GetControl(kTicks[i]), ticks[i]);
            os::WorkControl(d.GetControl(1), 0);
        };
    }
    static int Sys(int prm) { return gPrmSysPrmRW->Get(SysPrmId(prm)); }
    static PrmId InputKind(int input) { return ScenePrmId::Make(kPrmBlockInBrd, input, 0, kInBrdPrmKind); }
    static void SetSys(int prm, int v) { ASSERT_TRUE(gPrmSysPrmRW->SetChecked(SysPrmId(prm), v, kPrmWriteSet)); }

    std::unique_ptr<test::FakeLibraries> libs;
};

TEST_F(InitializeDialog, LockedScenesAndLibrariesAreNamedInTheCautionAndYesInitialisesThemToo)
{
    libs->Protect(-1, 4);
    libs->Protect(kLibKindEq, 2);
    // A scene other than 0, so that the return to scene 0 checked below is a real change.
    SetSelectedSceneNumber(6);
    // Both unit lists are applied afterwards: their inputs' kinds are written.
    for (int input : {0, 79}) ASSERT_TRUE(gCurSceneRW->SetChecked(InputKind(input), 1, kPrmWriteEdit));
    test::ModalDialogs dialogs;
    dialogs.Then(CDlgInitialize::kTemplateId, TickAndOK({0, 0, 1, 1}));
    test::ModalAnswers answers;
    answers.Press(IDOK).Press(IDYES);
    // Taken before the command, since only the difference counts: one more format afterwards.
    const int formats = CLibDataMemory::GetFormatCount();
    Command(kCmdInitialize);
    EXPECT_TRUE(dialogs.AllUsed());
    ASSERT_TRUE(answers.AllUsed()) << answers.Messages();
    ASSERT_EQ(answers.Alerts().size(), 2u);
    const os::AlertContent& first = answers.Alerts()[0];
    EXPECT_EQ(first.message, kQuestion);
    EXPECT_EQ(first.title, "Initialize");
    ASSERT_EQ(first.buttons.size(), 2u);
    const os::AlertContent& caution = answers.Alerts()[1];
    EXPECT_EQ(caution.message, "Locked data exist in SCENE and LIBRARY.\t\nDo you want to initialize locked data?\t");
    EXPECT_EQ(caution.title, "Caution");
    ASSERT_EQ(caution.buttons.size(), 3u);
    EXPECT_EQ(caution.buttons[0].code, IDYES);
    EXPECT_EQ(caution.buttons[1].code, IDNO);
    EXPECT_EQ(caution.buttons[2].code, IDCANCEL);

    EXPECT_EQ(CLibDataMemory::GetFormatCount(), formats + 1) << "locked data with both: formatted";
    EXPECT_EQ(GetSelectedSceneNumber(), 0);
    EXPECT_EQ(gCurSceneRW->Get(InputKind(0)), 0);
    EXPECT_EQ(gCurSceneRW->Get(InputKind(79)), 0);
    EXPECT_EQ(CDlgInitialize::Flags()[2], 1) << "the ticks stay for the next time";
}

TEST_F(InitializeDialog, OnlyLockedLibraryEntriesNameTheLibraryAloneAndNoKeepsThem)
{
    libs->Protect(kLibKindCh, 3);
    libs->Protect(-1, 1);  // locked scenes, but the scenes are not ticked
    test::ModalDialogs dialogs;
    dialogs.Then(CDlgInitialize::kTemplateId, TickAndOK({0, 0, 0, 1}));
    test::ModalAnswers answers;
    answers.Press(IDOK).Press(IDNO);
    Command(kCmdInitialize);
    ASSERT_TRUE(answers.AllUsed()) << answers.Messages();
    EXPECT_EQ(answers.Alerts()[1].message, "Locked data exist in LIBRARY.\t\nDo you want to initialize locked data?\t");
    // One clear, called with false, means that the locked entries were to be kept, and entry 3 is
    // indeed still present.
    EXPECT_EQ(libs->Library(kLibKindCh).clears, std::vector<bool>{false});
    EXPECT_TRUE(libs->Library(kLibKindCh).present[3]);
    EXPECT_TRUE(libs->Scenes().clears.empty());
}

TEST_F(InitializeDialog, NothingTickedKeepsTheDialogAndCancelInTheQuestionChangesNothing)
{
    SetSys(5, -5);
    SetSelectedSceneNumber(6);
    test::ModalDialogs dialogs;
    // With nothing ticked OK leaves the dialog open, so a second step for the same dialog follows;
    // its four ticks bring up the question, which is then cancelled.
    dialogs.Then(CDlgInitialize::kTemplateId, TickAndOK({0, 0, 0, 0}))
        .Then(CDlgInitialize::kTemplateId, TickAndOK({1, 1, 1, 1}));
    test::ModalAnswers answers;
    answers.Press(IDCANCEL);
    CDlgInitialize dialog;
    // The dialog ends with IDOK although the question was cancelled, so the return value does not
    // tell whether anything was initialised.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(answers.Messages(), kQuestion) << "asked once: the first OK did nothing";
    EXPECT_EQ(Sys(5), -5);
    EXPECT_EQ(GetSelectedSceneNumber(), 6);
    EXPECT_TRUE(libs->Scenes().clears.empty());
    EXPECT_EQ(libs->LibrariesCleared(), 0);
}

TEST_F(InitializeDialog, WithoutLockedDataNoCautionAndTheCurrentSettingsTickIsClearedAfterwards)
{
    SetSys(5, -5);
    test::ModalDialogs dialogs;
    dialogs.Then(CDlgInitialize::kTemplateId, TickAndOK({1, 1, 0, 0}));
    test::ModalAnswers answers;
    answers.Press(IDOK);
    Command(kCmdInitialize);
    EXPECT_EQ(answers.Messages(), kQuestion);
    EXPECT_EQ(Sys(5), 0);
    // Of the two ticks given, the first is taken back after the work and the second stays, which
    // the next opening has to show as 0 and 1.
    EXPECT_EQ(CDlgInitialize::Flags()[0], 0);
    EXPECT_EQ(CDlgInitialize::Flags()[1], 1);

    // The next opening shows the ticks that stayed.
    test::ModalDialogs again;
    again.Then(CDlgInitialize::kTemplateId, [](LFrameDialog& d) {
        EXPECT_EQ(os::GetControlInt(d.GetControl(1043)), 0);
        EXPECT_EQ(os::GetControlInt(d.GetControl(1044)), 1);
        os::WorkControl(d.GetControl(2), 0);
    });
    Command(kCmdInitialize);
    EXPECT_TRUE(again.AllUsed());
}

}  // namespace
