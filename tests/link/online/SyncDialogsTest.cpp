// The synchronise dialog in the running program, worked as a user does,
// with simulated consoles: nothing to choose, a console another instance
// uses, a console plugged in while the dialog is open, going on to connect,
// and how the dialog looks with a console found.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "link/online/DalvoDevice.h"
#include "link/online/OnlineManager.h"
#include "link/online/SyncDialogs.h"
#include "host/os/os_dialog.h"
#include "host/os/os_image_file.h"
#include "host/os/os_x11_probe.h"
#include "support/AppInProcess.h"
#include "support/ModalAnswers.h"
#include "support/ModalDialogs.h"
#include "support/SimConsole.h"
#include "support/golden.h"

namespace {

constexpr const char* kDialogsCannotFind =
    "Cannot find Velmar console.\n\n- Check the Dalvo driver works correctly.\t\n- Make sure the console is turned "
    "on.\t\n- Check the USB connection.\t\n- Make sure the USB cable is not damaged.\t";

class SynchroniseDialog : public test::AppInProcess {
protected:
    void TearDown() override
    {
        consoles.clear();
        AppInProcess::TearDown();
    }
    test::SimConsole& AddConsole(const std::string& midiName, uint32_t id, const std::string& name)
    {
        consoles.push_back(std::make_unique<test::SimConsole>(*mMidi, midiName, id, name));
        consoles.back()->Plug();
        return *consoles.back();
    }
    static std::vector<std::string> Items(LFrameDialog& d)
    {
        void* list = d.GetControl(CDlgSynchronize::kConsoleListTag);
        std::vector<std::string> items;
        for (int i = 0; i < os::PopupCount(list); ++i) items.push_back(os::PopupItemTitle(list, i));
        return items;
    }
    static bool ChecksDone()
    {
        for (int i = 0; CDalvoDevChecker* c = gDalvoDeviceManager->GetChecker(i); ++i)
            if (c->GetState() != CDalvoDevChecker::kFound || c->IsStarted()) return false;
        return gDalvoDeviceManager->GetCheckerCount() > 0;
    }
    // A step that comes back until `ready` holds (at most ~10 s), then runs
    // `then`; the steps after it must be added by `then`.
    static void WaitThen(test::ModalDialogs& dialogs, std::function<bool(LFrameDialog&)> ready,
                         test::ModalDialogs::Step then, int tries = 150)
    {
        dialogs.Then(CDlgSynchronize::kTemplateId, [&dialogs, ready, then, tries](LFrameDialog& d) {
            if (ready(d) || tries <= 0)
                then(d);
            else
                WaitThen(dialogs, ready, then, tries - 1);
        });
    }
    std::vector<std::unique_ptr<test::SimConsole>> consoles;
};

TEST_F(SynchroniseDialog, OkWithoutAConsoleSaysSoAndKeepsTheDialogOpen)
{
    ASSERT_TRUE(StartInstance());
    test::ModalDialogs dialogs;
    test::ModalAnswers answers;
    answers.Press(IDOK);
    std::vector<std::string> shown;
    dialogs.Then(CDlgSynchronize::kTemplateId, [&](LFrameDialog& d) {
        shown = Items(d);
        os::WorkControl(d.GetControl(IDOK), 0);
    });
    dialogs.Then(CDlgSynchronize::kTemplateId, [](LFrameDialog& d) { os::WorkControl(d.GetControl(IDCANCEL), 0); });
    RequestConnect();
    EXPECT_TRUE(dialogs.AllUsed()) << "the dialog stayed open after OK";
    EXPECT_TRUE(shown.empty());
    ASSERT_TRUE(answers.AllUsed());
    ASSERT_EQ(answers.Alerts().size(), 1u);
    EXPECT_EQ(answers.Alerts()[0].message + "\n\n" + answers.Alerts()[0].informative, kDialogsCannotFind);
    EXPECT_EQ(gOnlineManager->GetState(), OnlineState::Offline);
}

TEST_F(SynchroniseDialog, ListsTheConsolesAUsedOneCannotBeChosenAndTheOtherConnects)
{
    test::SimConsole& a = AddConsole("Dalvo A", 0x100, "STAGE-A");
    ASSERT_TRUE(StartInstance());
    ASSERT_TRUE(Pump(ChecksDone, 8000));
    LMutex otherInstance;  // holds console A
    ASSERT_TRUE(otherInstance.LockWithRetry("VelmarYubo : Device Lock : DalvoA"));

    test::ModalDialogs dialogs;
    test::ModalAnswers answers;
    answers.Press(IDOK).Press(IDNO);  // "already used", then the save question
    std::vector<std::string> first, second;
    test::SimConsole* b = nullptr;
    dialogs.Then(CDlgSynchronize::kTemplateId, [&](LFrameDialog& d) {
        first = Items(d);
        b = &AddConsole("Dalvo B", 0x200, "STAGE-B");  // plugged in while the dialog is open
    });
    WaitThen(
        dialogs, [](LFrameDialog& d) { return Items(d).size() == 2; },
        [&](LFrameDialog& d) {
            second = Items(d);
            os::WorkControl(d.GetControl(CDlgSynchronize::kConsoleListTag), 0);  // console A
            os::WorkControl(d.GetControl(IDOK), 0);
            dialogs.Then(CDlgSynchronize::kTemplateId, [](LFrameDialog& d) {
                os::WorkControl(d.GetControl(CDlgSynchronize::kConsoleListTag), 1);
                os::WorkControl(d.GetControl(IDOK), 0);
            });
        });
    RequestConnect();
    ASSERT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(first, std::vector<std::string>{"Velmar (STAGE-A) - Used"});
    EXPECT_EQ(second, (std::vector<std::string>{"Velmar (STAGE-A) - Used", "Velmar (STAGE-B)"}));
    ASSERT_TRUE(answers.AllUsed()) << answers.Messages();
    ASSERT_EQ(answers.Alerts().size(), 2u);
    EXPECT_EQ(answers.Alerts()[0].message, "This unit is already used.\t");
    EXPECT_EQ(answers.Alerts()[1].message, "Save changes to \"Untitled.dlpx\"?");

    // The connection goes on with the main frame's heartbeat.
    EXPECT_EQ(gOnlineManager->GetChosenSourceId(), 0x200u);
    // Synchronising shows the progress dialog; its Cancel stops the link.
    bool synchronising = false;
    dialogs.Then(CDlgSyncProgress::kTemplateId, [&](LFrameDialog& d) {
        synchronising = gOnlineManager->GetState() == OnlineState::Synchronising;
        os::WorkControl(d.GetControl(IDCANCEL), 0);
    });
    ASSERT_TRUE(Pump([&] { return dialogs.AllUsed() && gOnlineManager->GetState() == OnlineState::Offline; }, 8000));
    EXPECT_TRUE(synchronising);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->CountReceived(test::SimConsole::IdentityRequest()), 2u) << "the checker's, then the manager's";
    EXPECT_EQ(a.CountReceived(test::SimConsole::IdentityRequest()), 2u) << "checked at start and after B came";
}

// The dialog as the user guide shows it, with a console found: the console
// chosen, the direction, what travels and the transfer setting.  The picture
// is taken once the toolkit has drawn it (the same twice running); Cancel.
TEST_F(SynchroniseDialog, ShowsTheConsoleFoundAndTheChoicesAsTheGuideShowsThem)
{
    AddConsole("Dalvo A", 0x100, "FOH MIX");
    ASSERT_TRUE(StartInstance());
    ASSERT_TRUE(Pump(ChecksDone, 8000));
    os::X11Probe probe;
    ASSERT_TRUE(probe.IsOpen());
    os::RgbaImage golden, shot, last;
    const bool have = os::LoadPng(YUBO_GOLDEN_DIR "/app/dialogs/synchronize.png", golden);
    int same = 0;
    const auto drawn = [&](LFrameDialog&) {
        const unsigned long window = probe.FindWindow("Synchronize", getpid());
        if (!window || !probe.Capture(window, shot)) return false;
        for (uint32_t& pixel : shot.pixels) pixel |= 0xFF000000u;
        same = shot.width > 0 && shot.pixels == last.pixels ? same + 1 : 0;
        last = shot;
        return have ? shot.pixels == golden.pixels : same >= 20;
    };
    test::ModalDialogs dialogs;
    WaitThen(
        dialogs, drawn, [](LFrameDialog& d) { os::WorkControl(d.GetControl(IDCANCEL), 0); }, 500);
    RequestConnect();
    ASSERT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(gOnlineManager->GetState(), OnlineState::Offline);
    EXPECT_TRUE(test::MatchesGolden(shot, "app/dialogs/synchronize")) << "Velmar (FOH MIX) chosen";
}

}  // namespace
