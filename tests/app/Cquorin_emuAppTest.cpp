// The application object's document, in process under the test's display:
// the window title, Save and Save As through the chooser and the progress
// dialog, files replaced whole or not at all, the limits of Open, the save
// question before New, Open and closing, the link stopped before a new
// project (a link already offline, or one that never got to a transfer,
// leaves the personal mixer as it was), files opened by message, and the
// menus with their shortcuts.
// Alerts and choosers are answered as a user would (test::ModalAnswers); the
// project format is a stand-in of the test's own (test::FakeProjectFile).
// New initialises every section; the snake configuration refuses to open
// unless offline.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/core/Hook.h"
#include "app/AppDelegate.h"
#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "app/startup/Wiring.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/TargetScene.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "link/online/OnlineManager.h"
#include "link/online/OnlineSyncState.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "host/os/os_menu.h"
#include "host/os/os_view.h"
#include "host/os/os_x11_probe.h"
#include "host/runtime/HostFiles.h"
#include "host/ui/window/LShellDialogs.h"
#include "support/AppInProcess.h"
#include "support/FakeLibraries.h"
#include "support/FakeProjectFile.h"
#include "support/FileContents.h"
#include "support/ModalAnswers.h"
#include "support/ModalDialogs.h"

namespace {

namespace fs = std::filesystem;

using test::Listing;
using test::ReadAll;

// Runs each test against a started application with a folder of its own for project files. The
// menu handlers show their alerts and choosers before they return, so a test queues its replies in
// test::ModalAnswers first, then calls the handler and checks what was shown, written or read.
class Documents : public test::AppInProcess {
protected:
    void SetUp() override
    {
        // GIO chooses its settings backend once per process, at first use, so the variable has to
        // be in place before the base class starts anything.
        setenv("GSETTINGS_BACKEND", "memory", 1);  // the choosers keep their settings to themselves
        AppInProcess::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone; without
        // this check the lines below would go on with an application that did not start.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(gTheApp->InitInstance());
        // The condition dereferences gMainFrame on its first call, so InitInstance must have
        // created the frame by the time it returns.
        ASSERT_TRUE(Pump([] { return gMainFrame->IsTimerRunning(); }));
        // A folder apart from the rest of mDir lets Listing(mFiles) show exactly what the test and
        // the saves put there, leftover temporary files included.
        mFiles = mDir + "/files";
        fs::create_directory(mFiles);
    }
    static std::string Title() { return gMainFrame->GetWindowTitle().CStr(); }
    static std::string Path() { return gTheApp->GetDocumentPath().CStr(); }
    // The unnamed stream is closed at the end of its statement, so the contents are in the file
    // before the path is handed back. A file of the same name is replaced.
    std::string File(const std::string& name, const std::string& contents)
    {
        const std::string path = mFiles + "/" + name;
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    // A member of the fixture, so it exists before SetUp starts the application. Tests set its
    // image, results and damaged list, and read back what was loaded and how often.
    test::FakeProjectFile mProject;
    std::string mFiles;
};

TEST_F(Documents, TheTitleFollowsTheDocumentThroughSaveAsAndSave)
{
    EXPECT_EQ(Title(), "Untitled - Yubo Editor") << "the template's title after \"Untitled - \"";
    EXPECT_EQ(Path(), "");
    test::ModalAnswers answers;
    // The name is chosen without an extension; the save adds ".dlpx", as the path checks below
    // show.
    answers.Choose(mFiles + "/Show");
    gTheApp->OnFileSaveAs();
    // Choosers() holds one entry for each chooser shown: true for a save chooser, false for an
    // open one.
    EXPECT_EQ(answers.Choosers(), std::vector<bool>{true});
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    EXPECT_EQ(ReadAll(mFiles + "/Show.dlpx"), mProject.image);
    EXPECT_EQ(Path(), mFiles + "/Show.dlpx");
    EXPECT_EQ(Title(), "Show - Yubo Editor");

    // Different contents prove that the second save writes the project again, since the file from
    // Save As would otherwise pass the comparison.
    mProject.image = "DLPJ, the second version";
    gTheApp->OnFileSave();  // the document has a path: no chooser
    EXPECT_EQ(answers.Choosers().size(), 1u);
    EXPECT_EQ(ReadAll(mFiles + "/Show.dlpx"), mProject.image);
    EXPECT_EQ(Listing(mFiles), std::vector<std::string>{"Show.dlpx"});
}

TEST_F(Documents, TheDelegateHasWindowsForTheTemplateIdsOnly)
{
    Dravo_YuboAppDelegate delegate;
    // Ids next to the known ones, such as 127 and 129 around 128, must give null and not the
    // nearest window.
    for (int id : {0, 129, 127, 188}) EXPECT_EQ(delegate.GetWindowById(id), nullptr) << id;
    MyCocoaWindow* main = delegate.GetWindowById(128);
    // dynamic_cast of a null pointer gives null, so this check fails for a missing window as well
    // as for one of the wrong class. The caller owns the window and deletes it.
    EXPECT_NE(dynamic_cast<MyPaneWindow*>(main), nullptr) << "the main frame's keys go to its panes";
    delete main;
    for (int id : {100, 138, 139, 144, 146, 153, 161, 163, 185, 186, 187}) {
        MyCocoaWindow* w = delegate.GetWindowById(id);
        EXPECT_NE(dynamic_cast<MyDialogWindow*>(w), nullptr) << id;
        delete w;
    }
}

TEST_F(Documents, SavingOverALongerFileLeavesExactlyTheImage)
{
    // The old file is far longer than the image, so a save that wrote over it in place without
    // cutting it would leave a tail of 'L' bytes, which the size check would catch.
    const std::string path = File("Show.dlpx", std::string(100000, 'L'));
    gTheApp->SetDocumentPath(path.c_str());
    test::ModalAnswers answers;
    EXPECT_EQ(gTheApp->SaveDocument(path.c_str(), false), 0);
    EXPECT_EQ(fs::file_size(path), mProject.image.size());
    EXPECT_EQ(ReadAll(path), mProject.image);
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
}

// The fault hook takes the address of a plain function, which cannot capture anything, so the step
// to fail is passed through this variable. FailOneStep answers false for that step and true for
// the others.
FileStep gFailingStep;
bool FailOneStep(FileStep step) { return step != gFailingStep; }

TEST_F(Documents, ASaveThatCannotWriteItsFileKeepsTheOldOneAndSaysSo)
{
    const std::string old = std::string(4000, 'o');
    const std::string path = File("Show.dlpx", old);
    gTheApp->SetDocumentPath(path.c_str());
    // Each step of the save fails in its turn, and each must end the same way: result 110, one
    // critical alert, the old bytes and no second file. The answers are made anew in each round,
    // so the alert count starts from zero.
    for (FileStep step : {FileStep::CreateTemporary, FileStep::Write, FileStep::Flush, FileStep::Rename}) {
        gFailingStep = step;
        test::ModalAnswers answers;
        answers.Press(IDOK);
        {
            // The inner scope ends the faults before the checks, so reading the file back and
            // listing the folder run without the hook.
            ScopedFileFaultHook faults(&FailOneStep);
            EXPECT_EQ(gTheApp->SaveDocument(path.c_str(), false), 110) << int(step);
        }
        ASSERT_EQ(answers.Alerts().size(), 1u) << int(step);
        EXPECT_EQ(answers.Alerts()[0].message, "File open failed.\t");
        EXPECT_TRUE(answers.Alerts()[0].critical);
        EXPECT_EQ(ReadAll(path), old) << "byte for byte";
        EXPECT_EQ(Listing(mFiles), std::vector<std::string>{"Show.dlpx"}) << "no temporary file left";
    }
    // A project that cannot be written at all keeps its own result.
    mProject.writeResult = -2;
    test::ModalAnswers answers;
    answers.Press(IDOK);
    // Here the project writer fails and not the file: its -2 comes back as 13 with a text of its
    // own, where the file steps gave 110. The old file has to survive this too.
    EXPECT_EQ(gTheApp->SaveDocument(path.c_str(), false), 13);
    EXPECT_EQ(answers.Messages(), "Invalid data.\t");
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(Title(), "Show - Yubo Editor");
}

TEST_F(Documents, OpenRefusesEmptyAndTooLargeFilesAndKeepsTheDocumentWhenItFails)
{
    const std::string current = File("Current.dlpx", "x");
    gTheApp->SetDocumentPath(current.c_str());
    // One file to open and what should come of it; a null text means that the open succeeds. The
    // limit lies between 23999999 bytes, which load, and 24000000, which do not. The huge size is
    // 4294967396 bytes: cut to 32 bits it would be 100 and pass, so the limit must be checked on
    // the full 64-bit size.
    struct Case {
        const char* name;
        long long size;  // -1: no file; -2: a folder
        const char* text;
        const char* reason = "";  // after the file's path in the second text
    } cases[] = {
        {"Big.dlpx", 24000000, "Not enough memory.\t"},
        {"Huge.dlpx", (1LL << 32) + 100, "Not enough memory.\t"},
        {"Empty.dlpx", 0, "Invalid data.\t"},
        {"Missing.dlpx", -1, "File open failed.\t", ": No such file or directory"},
        {"Folder.dlpx", -2, "File open failed.\t", ": Is a directory"},
        {"Fits.dlpx", 23999999, nullptr},
    };
    // The order matters: the one file that opens comes last, because it replaces the current
    // document that the refused cases before it must leave in place.
    for (const Case& c : cases) {
        const std::string path = mFiles + "/" + c.name;
        if (c.size >= 0) {
            std::ofstream(path).close();
            // Growing a file with truncate writes no data, so even the size above 4 GB takes next
            // to no disk space.
            ASSERT_EQ(truncate(path.c_str(), off_t(c.size)), 0);  // sparse
        } else if (c.size == -2) {
            fs::create_directory(path);
        }
        // Emptied so that the size compared below counts the bytes of this open and none from an
        // earlier one.
        mProject.read.clear();
        test::ModalAnswers answers;
        // An answer is queued just for the cases that should show an alert.
        if (c.text) answers.Press(IDOK);
        const int result = gTheApp->OpenDocument(path.c_str());
        EXPECT_TRUE(answers.AllUsed()) << c.name << ": " << answers.Messages();
        if (c.text) {
            EXPECT_NE(result, 0) << c.name;
            EXPECT_EQ(answers.Messages(), c.text) << c.name;
            if (*c.reason) {
                // Where the system itself refuses the file, the second text gives the path
                // followed by the system's reason; the cases with an empty reason leave that text
                // unchecked.
                EXPECT_EQ(answers.Alerts()[0].informative, path + c.reason) << c.name;
            }
            EXPECT_EQ(Path(), current) << c.name;
            EXPECT_EQ(Title(), "Current - Yubo Editor") << c.name;
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(mProject.read.size(), size_t(c.size)) << "read whole";
            EXPECT_EQ(Path(), path);
            EXPECT_EQ(Title(), "Fits - Yubo Editor");
        }
        if (c.size >= 0) fs::remove(path);
    }
    // A file the project reader refuses.
    mProject.readResult = 5;
    // The reader receives this file whole and then refuses it: its result 5 comes back as 13, and
    // the title stays with Fits.dlpx, the last file that opened.
    const std::string bad = File("Bad.dlpx", "DLPJ broken");
    test::ModalAnswers answers;
    answers.Press(IDOK);
    EXPECT_EQ(gTheApp->OpenDocument(bad.c_str()), 13);
    EXPECT_EQ(answers.Messages(), "Invalid data.\t");
    EXPECT_EQ(mProject.read, "DLPJ broken");
    EXPECT_EQ(Title(), "Fits - Yubo Editor");
}

TEST_F(Documents, FileOpenOfAFifoAnswersAtOnceAndKeepsTheProject)
{
    const std::string current = File("Current.dlpx", "DLPJ current");
    // Opened for real and not just named with SetDocumentPath, so that mProject holds contents and
    // a read count which a wrong load of the FIFO would change.
    ASSERT_EQ(gTheApp->OpenDocument(current.c_str()), 0);
    const int reads = mProject.reads;
    const std::string fifo = mFiles + "/Pipe.dlpx";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Should the open wait for a writer, this one ends the wait (and the
    // test fails) instead of hanging the run.
    std::atomic<bool> done{false}, rescued{false};
    // Waits up to 100 * 50 ms = 5 seconds for the open to return. After that it opens the writing
    // end, which releases a blocked reader. O_NONBLOCK keeps the rescuer from hanging in its turn:
    // without a reader the call fails at once.
    std::thread rescuer([&] {
        for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (done) return;
        rescued = true;
        const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
    });
    test::ModalAnswers answers;
    // The three replies in order: No to the save question, the FIFO in the chooser, OK to the
    // alert about the failed open.
    answers.Press(IDNO).Choose(fifo).Press(IDOK);
    gTheApp->OnFileOpen();
    // Set before the join; otherwise the thread would run out its 5 seconds and report a rescue
    // although the open had returned.
    done = true;
    rescuer.join();
    EXPECT_FALSE(rescued) << "File > Open waited for the FIFO's writer";
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    // The last alert is taken because the first one is the save question.
    EXPECT_EQ(answers.Alerts().back().message, "File open failed.\t");
    EXPECT_EQ(mProject.reads, reads) << "nothing was loaded";
    EXPECT_EQ(mProject.read, "DLPJ current");
    EXPECT_EQ(Path(), current);
    EXPECT_EQ(Title(), "Current - Yubo Editor");
}

TEST_F(Documents, SavingOverAWriteProtectedFileIsRefusedAndKeepsIt)
{
    const std::string path = File("Show.dlpx", "DLPJ kept");
    // Renaming a new file over this one needs write permission on the folder and not on the file,
    // so the rename alone would succeed. The refusal has to come from looking at the old file's
    // own mode.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    gTheApp->SetDocumentPath(path.c_str());
    test::ModalAnswers answers;
    answers.Press(IDOK);
    EXPECT_EQ(gTheApp->SaveDocument(path.c_str(), false), 110);
    EXPECT_EQ(answers.Messages(), "File open failed.\t");
    EXPECT_EQ(ReadAll(path), "DLPJ kept");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions to compare.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(Listing(mFiles), std::vector<std::string>{"Show.dlpx"});
}

TEST_F(Documents, AnOpenThatSkippedDamagedLibrariesSaysWhichOnes)
{
    const std::string show = File("Show.dlpx", "DLPJ show");
    // The open still counts as a success and returns 0; the damage shows up as one alert that
    // names the libraries in its second text.
    mProject.damaged = {kLibKindFx, kLibKindGate};
    test::ModalAnswers answers;
    answers.Press(IDOK);
    EXPECT_EQ(gTheApp->OpenDocument(show.c_str()), 0);
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    ASSERT_EQ(answers.Alerts().size(), 1u);
    EXPECT_EQ(answers.Alerts()[0].message, "Damaged libraries were not loaded and keep their entries.");
    EXPECT_EQ(answers.Alerts()[0].informative, "FX LIBRARY, GATE LIBRARY");
    EXPECT_EQ(Path(), show) << "the rest of the file is the document";
    // The same answers object stays in use and its alerts add up, so a count still at 1 after the
    // second open means that nothing more was shown.
    mProject.damaged.clear();
    EXPECT_EQ(gTheApp->OpenDocument(show.c_str()), 0);
    EXPECT_EQ(answers.Alerts().size(), 1u) << "a sound file: nothing to say";
}

TEST_F(Documents, SaveWithoutAPathShowsTheChooserWhoseCancelShowsNothing)
{
    test::ModalAnswers answers;
    // Cancelling is the user's own choice and no error, so no alert may follow it and nothing may
    // be written.
    answers.CancelChooser();
    gTheApp->OnFileSave();
    EXPECT_EQ(answers.Choosers(), std::vector<bool>{true});
    EXPECT_TRUE(answers.Alerts().empty());
    EXPECT_EQ(mProject.writes, 0);
    answers.CancelChooser();
    // A null path leads to the chooser as well. Its Cancel has a result of its own, 1223, apart
    // from the 110 and 13 of failed saves, so a caller can stop without reporting an error.
    EXPECT_EQ(gTheApp->SaveDocument(nullptr, false), 1223);
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    EXPECT_EQ(Listing(mFiles), std::vector<std::string>{});
}

// The blocks below run in order and build on each other: each starts from the path and the file
// that the one before it left. The question returns IDOK after a completed save, IDNO for No, and
// IDCANCEL both for Cancel and for a save that did not happen, so a caller has one value on which
// to stop.
TEST_F(Documents, TheSaveQuestionAnswers)
{
    const std::string show = mFiles + "/Show.dlpx";
    {
        test::ModalAnswers answers;
        answers.Press(IDCANCEL);
        EXPECT_EQ(gTheApp->QuerySaveChanges(), IDCANCEL);
        ASSERT_EQ(answers.Alerts().size(), 1u);
        const os::AlertContent& q = answers.Alerts()[0];
        // Without a path the question uses the name "Untitled.dlpx".
        EXPECT_EQ(q.message, "Save changes to \"Untitled.dlpx\"?");
        EXPECT_TRUE(q.critical);
        ASSERT_EQ(q.buttons.size(), 3u);
        EXPECT_EQ(q.buttons[0].code, IDYES);
        EXPECT_EQ(q.buttons[1].code, IDNO);
        EXPECT_EQ(q.buttons[2].code, IDCANCEL);
    }
    gTheApp->SetDocumentPath(show.c_str());
    {
        test::ModalAnswers answers;
        answers.Press(IDNO);
        EXPECT_EQ(gTheApp->QuerySaveChanges(), IDNO);
        EXPECT_EQ(answers.Messages(), "Save changes to \"Show.dlpx\"?");
        // The path was set but the file never made, so its mere existence would show that
        // something was saved.
        EXPECT_FALSE(fs::exists(show)) << "No saves nothing";
    }
    {
        // Yes with a save that fails: its own text, then "Save Error.", and a stop.
        mProject.writeResult = -2;
        test::ModalAnswers answers;
        // Three alerts come one after the other: the question, the save's own error and the
        // general one. Each needs its reply.
        answers.Press(IDYES).Press(IDOK).Press(IDOK);
        EXPECT_EQ(gTheApp->QuerySaveChanges(), IDCANCEL);
        EXPECT_EQ(answers.Messages(), "Save changes to \"Show.dlpx\"? | Invalid data.\t | Save Error.\t");
        EXPECT_EQ(Path(), show);
        // The blocks that follow need saves that work again.
        mProject.writeResult = 0;
    }
    {
        test::ModalAnswers answers;
        answers.Press(IDYES);
        // Yes comes back as IDOK and not as IDYES once the file is written.
        EXPECT_EQ(gTheApp->QuerySaveChanges(), IDOK);
        EXPECT_EQ(ReadAll(show), mProject.image);
        EXPECT_EQ(Path(), show) << "the show is still the file just saved";
        EXPECT_EQ(Title(), "Show - Yubo Editor");
        EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    }
    {
        // Yes, then the open chooser cancelled: the show stays the saved file.
        test::ModalAnswers answers;
        answers.Press(IDYES).CancelChooser();
        gTheApp->OnFileOpen();
        EXPECT_EQ(mProject.reads, 0);
        EXPECT_EQ(Path(), show);
        EXPECT_EQ(Title(), "Show - Yubo Editor");
        EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    }
    {
        // Going online from the console: Yes saves, and what replaces the
        // show then is the console's, no longer that file.
        test::ModalAnswers answers;
        answers.Press(IDYES);
        // Unlike QuerySaveChanges, which keeps the path after a save, this call also clears it and
        // sets the title back.
        EXPECT_EQ(AskToSaveChanges(), IDOK);
        EXPECT_EQ(ReadAll(show), mProject.image);
        EXPECT_EQ(Path(), "");
        EXPECT_EQ(Title(), "Untitled - Yubo Editor");
        EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    }
    {
        // Yes without a path: the chooser, whose Cancel stops without "Save Error.".
        test::ModalAnswers answers;
        // Relies on the block before having left the document without a path; with one, Yes would
        // save straight away and show no chooser.
        answers.Press(IDYES).CancelChooser();
        EXPECT_EQ(gTheApp->QuerySaveChanges(), IDCANCEL);
        EXPECT_EQ(answers.Alerts().size(), 1u);
        EXPECT_TRUE(answers.AllUsed());
    }
}

TEST_F(Documents, NoGoesOnAndCancelStopsNewOpenAndTheClose)
{
    const std::string show = File("Show.dlpx", "DLPJ show");
    gTheApp->SetDocumentPath(show.c_str());
    // One object serves the whole test, so its lists of alerts and choosers grow from step to step
    // and the later counts include the earlier steps.
    test::ModalAnswers answers;
    answers.Press(IDCANCEL);
    gTheApp->OnFileNew();
    EXPECT_EQ(Path(), show) << "Cancel stops New";
    answers.Press(IDNO);
    gTheApp->OnFileNew();
    EXPECT_EQ(Path(), "");
    EXPECT_EQ(Title(), "Untitled - Yubo Editor");

    answers.Press(IDCANCEL);
    gTheApp->OnFileOpen();
    EXPECT_TRUE(answers.Choosers().empty()) << "Cancel stops Open before the chooser";
    answers.Press(IDNO).CancelChooser();
    gTheApp->OnFileOpen();
    EXPECT_EQ(mProject.reads, 0);
    answers.Press(IDNO).Choose(show);
    gTheApp->OnFileOpen();
    // Two entries for three calls of Open: the one stopped at the question showed no chooser, the
    // second was cancelled in it and the third chose the file.
    EXPECT_EQ(answers.Choosers(), (std::vector<bool>{false, false}));
    EXPECT_EQ(mProject.read, "DLPJ show");
    EXPECT_EQ(Title(), "Show - Yubo Editor");

    answers.Press(IDCANCEL);
    gMainFrame->RequestClose();
    // Two questions from New, three from Open and this one from the close make six. The close asks
    // on a later turn of the loop, so the test has to wait for it.
    ASSERT_TRUE(Pump([&] { return answers.Alerts().size() == 6; }));
    // The condition is never true, so the loop simply runs for the 100 ms and gives a wrongly
    // continued close the time to take the window away.
    Pump([] { return false; }, 100);
    EXPECT_NE(gMainFrame->GetNSWindow(), nullptr) << "Cancel keeps the window";
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
}

TEST_F(Documents, NewInitialisesEverySectionLockedDataIncluded)
{
    // The locks are set before anything else, so that New meets protected entries and has to
    // initialise them without a further question.
    test::FakeLibraries libs;
    libs.Protect(-1, 4);
    libs.Protect(kLibKindCh, 2);
    const PrmId fader = ScenePrmId::Make(kPrmBlockCh, 3, 0, kChPrmFader);
    const int faderDefault = gCurSceneRW->GetDefault(fader);
    // The value must differ from the default and the write must succeed, or the check after New
    // would pass without anything having been reset.
    ASSERT_TRUE(gCurSceneRW->SetChecked(fader, faderDefault - 100, kPrmWriteEdit));
    ASSERT_TRUE(gPrmSysPrmRW->SetChecked(SysPrmId(kSysPrmMeterOverLevel), -5, kPrmWriteSet));
    // The counterpart to the meter setting: it is also a system parameter, but New has to leave it
    // at 2.
    ASSERT_TRUE(gPrmSysPrmRW->SetChecked(SysPrmId(kSysPrmLoggedInAccount), 2, kPrmWriteSet));
    SetSelectedSceneNumber(6);
    // Compared as a difference, since the start of the application may already have formatted the
    // memory.
    const int formats = CLibDataMemory::GetFormatCount();

    test::ModalAnswers answers;
    answers.Press(IDNO);  // the save question; nothing asks about the locked data
    gTheApp->OnFileNew();
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    EXPECT_EQ(gCurSceneRW->Get(fader), faderDefault) << "the current settings";
    EXPECT_EQ(gPrmSysPrmRW->Get(SysPrmId(kSysPrmMeterOverLevel)), 0) << "the system settings";
    EXPECT_EQ(gPrmSysPrmRW->Get(SysPrmId(kSysPrmLoggedInAccount)), 2) << "the account stays";
    EXPECT_EQ(GetSelectedSceneNumber(), 0) << "the scene memories";
    EXPECT_EQ(CLibDataMemory::GetFormatCount(), formats + 1) << "scenes and libraries, locked entries included";
    // The fake's clear lists stay empty: New formats the whole memory in one go and does not clear
    // scenes or libraries one at a time.
    EXPECT_TRUE(libs.Scenes().clears.empty());
    EXPECT_EQ(libs.LibrariesCleared(), 0);
}

TEST_F(Documents, SnakeConfigurationUnlessOfflineOnlySaysSo)
{
    // Two different states other than offline, one with the link up and one still connecting, must
    // be refused alike. The alert is the whole reaction, and no dialog may open behind it.
    for (OnlineState state : {OnlineState::Online, OnlineState::WaitingForIdentity}) {
        gOnlineManager->SetState(state);
        test::ModalDialogs dialogs;
        test::ModalAnswers answers;
        answers.Press(IDOK);
        Command(kCmdVeskConfig);
        EXPECT_TRUE(answers.AllUsed()) << int(state);
        EXPECT_EQ(answers.Messages(), "Offline Mode Only.\t\t") << int(state);
        EXPECT_TRUE(dialogs.Seen().empty()) << "no dialog";
    }
    // The loop leaves the manager in its last state, and no scope here undoes that.
    gOnlineManager->SetState(OnlineState::Offline);
}

// Notes each step of the online manager with the state it found and the
// document path of that moment.
struct RecordingOnlineManager : COnlineManager {
    std::vector<std::pair<OnlineState, std::string>> steps;
    void OnPeriodical(int32_t elapsed) override
    {
        // Noted before the base class runs, because the base step may change the state: a step
        // that takes the link from Stopping to Offline is listed as Stopping.
        steps.emplace_back(GetState(), gTheApp->GetDocumentPath().CStr());
        COnlineManager::OnPeriodical(elapsed);
    }
};

TEST_F(Documents, NewWhileOnlineStopsTheLinkFirstAfterTheQuestion)
{
    RecordingOnlineManager link;
    // The same object is installed as manager and as state source, so code that reads the state
    // through either pointer sees one link. It is declared before the installers and therefore
    // outlives them.
    HookInstaller manager(gOnlineManager, &link);
    HookInstaller state(gOnlineStateSource, &link);
    link.SetState(OnlineState::Online);
    const std::string show = File("Show.dlpx", "x");
    gTheApp->SetDocumentPath(show.c_str());

    // Starts as Offline, the opposite of what is expected, so the check also fails if the callback
    // below never runs.
    OnlineState duringQuestion = OnlineState::Offline;
    test::ModalAnswers answers;
    // The callback reads the link's state while the question is being answered; the comma then
    // makes it return true.
    answers.Press(IDNO, [&] { return duringQuestion = link.GetState(), true; });
    gTheApp->OnFileNew();
    EXPECT_EQ(duringQuestion, OnlineState::Online) << "asked first";
    // The test does not pump the loop itself, so this one step comes from within OnFileNew. The
    // path noted with it is still the old one, which shows that the link stopped before the
    // document was replaced.
    ASSERT_EQ(link.steps.size(), 1u);
    EXPECT_EQ(link.steps[0].first, OnlineState::Stopping);
    EXPECT_EQ(link.steps[0].second, show) << "before the new document";
    EXPECT_EQ(link.GetState(), OnlineState::Offline) << "in the same step";
    EXPECT_EQ(Path(), "");

    // Cancel stops before the link.
    link.SetState(OnlineState::Online);
    answers.Press(IDCANCEL);
    gTheApp->OnFileNew();
    EXPECT_EQ(link.GetState(), OnlineState::Online);
    EXPECT_EQ(link.steps.size(), 1u);
}

// Open stops an online link at once after the question, as New does; with
// the link offline neither stops anything: no step, no listener told.
TEST_F(Documents, OpenStopsAnOnlineLinkAndNothingStopsTheOfflineOne)
{
    RecordingOnlineManager link;
    HookInstaller manager(gOnlineManager, &link);
    HookInstaller state(gOnlineStateSource, &link);
    struct Listener : COnlineListener {
        std::vector<OnlineState> told;
        void OnOnlineStateChanged() override { told.push_back(gOnlineManager->GetState()); }
    } listener;
    link.SetState(OnlineState::Online);
    // Forgets the notice of going online, so that the list holds just what Open causes.
    listener.told.clear();
    test::ModalAnswers answers;
    // The chooser is cancelled and no file is loaded, yet the link is stopped all the same: the
    // stop follows the question, not the choice of a file.
    answers.Press(IDNO).CancelChooser();
    gTheApp->OnFileOpen();
    EXPECT_EQ(link.GetState(), OnlineState::Offline);
    ASSERT_EQ(link.steps.size(), 1u);
    EXPECT_EQ(link.steps[0].first, OnlineState::Stopping);
    // One step of the manager, but two notices: the listener hears of Stopping and then of
    // Offline.
    EXPECT_EQ(listener.told, (std::vector<OnlineState>{OnlineState::Stopping, OnlineState::Offline}));

    link.steps.clear();
    listener.told.clear();
    // The second round starts from the offline state that the first one left.
    answers.Press(IDNO).CancelChooser();
    gTheApp->OnFileOpen();
    answers.Press(IDNO);
    gTheApp->OnFileNew();
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    EXPECT_TRUE(link.steps.empty());
    EXPECT_TRUE(listener.told.empty());
    EXPECT_EQ(link.GetState(), OnlineState::Offline);
}

// A connect that finds no console goes back offline with the project's
// personal mixer as it was: only a link that got as far as the transfer
// gives the virtual unit back with a new unit's settings.
TEST_F(Documents, AConnectThatFindsNoConsoleLeavesThePersonalMixer)
{
    // The name, one letter per parameter from 'S' to 'E', and the level after it give the unit
    // contents that a reset would wipe out.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(gQuilloCurStore->Set(QuilloUnitNamePrm(0, 1, i), "STAGE"[i]));
    ASSERT_TRUE(gQuilloCurStore->Set(CTargetQuillo(0, 1).GetSourcePrmId(4, 14), -120));
    const uint8_t* image = gQuilloCurStore->GetUnitImage(0, 1);
    // A copy is needed because image points into the store itself. The comparison at the end reads
    // through the same pointer again, so it shows the store's bytes after the connect.
    const std::vector<uint8_t> before(image, image + kQuilloImageSize);
    test::ModalAnswers answers;
    answers.Press(IDOK);
    gOnlineManager->Connect(0x999);
    // Both conditions are needed: the state may still be offline just after Connect, so that alone
    // would not show that the attempt has ended.
    ASSERT_TRUE(Pump([&] { return answers.AllUsed() && gOnlineManager->GetState() == OnlineState::Offline; }))
        << answers.Messages();
    // rfind with position 0 looks for the text at the very start and nowhere else, so this is a
    // test for the beginning of the message.
    EXPECT_EQ(answers.Messages().rfind("Cannot find", 0), 0u) << answers.Messages();
    EXPECT_TRUE(std::vector<uint8_t>(image, image + kQuilloImageSize) == before) << "every byte of the unit";
}

TEST_F(Documents, AFileOpenedThroughTheOpenPathMessage)
{
    const std::string show = File("Show.dlpx", "DLPJ by message");
    // The message carries a pointer to a string made with new; once posted, the string belongs to
    // the handler. No answers are prepared for this load, because opening by message asks no save
    // question.
    ASSERT_TRUE(gTheApp->PostMessage(kMsgOpenPath, 0, reinterpret_cast<intptr_t>(new LVariString(show.c_str()))));
    EXPECT_EQ(mProject.reads, 0) << "on a later turn";
    ASSERT_TRUE(Pump([] { return Title() == "Show - Yubo Editor"; }));
    EXPECT_EQ(mProject.read, "DLPJ by message");
    EXPECT_EQ(Path(), show);

    test::ModalAnswers answers;
    answers.Press(IDOK);
    const std::string missing = mFiles + "/Missing.dlpx";
    ASSERT_TRUE(gTheApp->PostMessage(kMsgOpenPath, 0, reinterpret_cast<intptr_t>(new LVariString(missing.c_str()))));
    // A failed load changes neither path nor title, so the answered alert is the one sign that the
    // message has been handled.
    ASSERT_TRUE(Pump([&] { return answers.AllUsed(); }));
    EXPECT_EQ(answers.Messages(), "File open failed.\t");
    EXPECT_EQ(Path(), show) << "a failed load leaves the document";
    EXPECT_EQ(Title(), "Show - Yubo Editor");
    // The paths were freed by the handler (the leak check at exit sees to it).
}

TEST_F(Documents, TheMenusTheirShortcutsAndSnakeConfigurationOnlyOffline)
{
    os::PaneWindow* window = gMainFrame->GetNSWindow()->Native();
    // The shortcuts, typed into the window: before any menu opened (the
    // items are built when their menu first opens) and after.
    os::X11Probe probe;
    unsigned long xwin = 0;
    // The window may take some turns to appear. The process id keeps the search away from a window
    // with the same title that belongs to another run.
    ASSERT_TRUE(Pump([&] { return (xwin = probe.FindWindow("Untitled - Yubo Editor", getpid())) != 0; }));
    // Types each shortcut and checks which prompt it brings up. New, Open and Quit ask the save
    // question; Save shows a chooser because the document has no path. Cancel leaves the document
    // as it was, so the same keys can be typed again later in the test.
    auto typeShortcuts = [&](const char* when) {
        struct Key {
            const char* name;
            unsigned modifiers;
            int alerts, choosers;  // what the command shows (each answered with Cancel)
        };
        // clang-format off
        const Key keys[] = {
            {"n", os::X11Probe::kControl, 1, 0},
            {"o", os::X11Probe::kControl, 1, 0},
            {"s", os::X11Probe::kControl, 0, 1},
            {"s", os::X11Probe::kControl | os::X11Probe::kShift, 0, 1},
            {"q", os::X11Probe::kControl, 1, 0},
        };
        // clang-format on
        for (const Key& k : keys) {
            test::ModalAnswers answers;
            for (int i = 0; i < k.alerts; ++i) answers.Press(IDCANCEL);
            for (int i = 0; i < k.choosers; ++i) answers.CancelChooser();
            // Inside the lambda a failed ASSERT leaves just the lambda, not the test.
            ASSERT_TRUE(probe.SendKey(xwin, k.name, k.modifiers));
            EXPECT_TRUE(Pump([&] { return answers.AllUsed(); })) << when << " " << k.name << " " << k.modifiers;
            EXPECT_EQ(int(answers.Alerts().size()), k.alerts) << when << " " << k.name;
            EXPECT_EQ(int(answers.Choosers().size()), k.choosers) << when << " " << k.name;
        }
        EXPECT_NE(gMainFrame->GetNSWindow(), nullptr) << when << ": Ctrl+Q answered with Cancel";
    };
    typeShortcuts("before the menus opened");

    const std::vector<std::string> menus = os::DescribeMenus(window);
    // Each line gives the menu, the label with an underscore before its access key, and the
    // shortcut. The lists are compared whole, so a moved item fails as much as a missing one.
    const std::vector<std::string> expected = {
        "_File: _New <Control>n",
        "_File: _Open... <Control>o",
        "_File: _Save <Control>s",
        "_File: Save _As... <Shift><Control>s",
        "_File: -",
        "_File: _Quit <Control>q",
        "_Edit: _Preferences...",
        "_Setup: S_nake Configuration...",
        "_Setup: S_ystem Setup...",
        "_Setup: _Initialize...",
        "_Console: _SYSTEM Screen",
        "_Console: _HELP",
        "_Console: RECORDER SOURCE SELECT _1",
        "_Console: RECORDER SOURCE SELECT _2",
        "_Console: RECORDER _DESTINATION SELECT 1",
        "_Console: RECORDER D_ESTINATION SELECT 2",
        "_Console: SCENE _QUICKVIEW",
        "_Console: _LCR SETUP",
        "_Console: Pimbo _INITIALIZE",
        "_Console: -",
        "_Console: User Defined _Keys...",
        "_Console: USER DEFINED KEY 1 <Alt>1 [ ]",
        "_Console: USER DEFINED KEY 2 <Alt>2 [ ]",
        "_Console: USER DEFINED KEY 3 <Alt>3 [ ]",
        "_Console: USER DEFINED KEY 4 <Alt>4 [ ]",
        "_Console: USER DEFINED KEY 5 <Alt>5 [ ]",
        "_Console: USER DEFINED KEY 6 <Alt>6 [ ]",
        "_Console: USER DEFINED KEY 7 <Alt>7 [ ]",
        "_Console: USER DEFINED KEY 8 <Alt>8 [ ]",
        "_Console: -",
        "_Console: RECORDER PREV <Alt>comma",
        "_Console: RECORDER NEXT <Alt>period",
        "_Console: RECORDER PLAY <Alt>p",
        "_Console: RECORDER REC <Alt>r",
        "_Console: -",
        "_Console: EQ <Alt>q [ ]",
        "_Console: HPF <Alt>l [ ]",
        "_Console: +48V <Alt>v [ ]",
        "_Console: PAD <Alt>d [ ]",
        "_Console: TALKBACK <Alt>t [ ]",
        "_Console: SOLO CLEAR <Alt>x [ ]",
        "_Help: _About Yubo Editor",
    };
    EXPECT_EQ(menus, expected);

    for (OnlineState state : {OnlineState::Offline, OnlineState::Online, OnlineState::Synchronising}) {
        gOnlineManager->SetState(state, &IdleSyncState());  // the state only: no transfer runs
        // Each menu is opened again after the state has changed and before its item is asked.
        // Snake configuration should be enabled in the first round and disabled in the next two,
        // while the other two items stay enabled throughout.
        ASSERT_TRUE(os::OpenMenuOf(window, kCmdVeskConfig));
        EXPECT_EQ(os::IsMenuItemEnabled(window, kCmdVeskConfig), state == OnlineState::Offline) << int(state);
        ASSERT_TRUE(os::OpenMenuOf(window, kCmdSystemSetup));
        EXPECT_TRUE(os::IsMenuItemEnabled(window, kCmdSystemSetup));
        ASSERT_TRUE(os::OpenMenuOf(window, kCmdFileNew));
        EXPECT_TRUE(os::IsMenuItemEnabled(window, kCmdFileNew));
    }
    // Back to offline, so that the second round of shortcuts runs under the same conditions as the
    // first.
    gOnlineManager->SetState(OnlineState::Offline);
    typeShortcuts("with the menus built");
}

TEST_F(Documents, ThePanelKeepsItsSizeBelowTheMenuBar)
{
    os::PaneWindow* window = gMainFrame->GetNSWindow()->Native();
    ASSERT_NE(window->MenuBar(), nullptr);
    int width = 0, height = 0;
    // The size is reached on some later turn of the loop. Both values are captured by reference,
    // so a failure prints the last size seen.
    ASSERT_TRUE(Pump([&] {
        window->GetContentSize(width, height);
        return width == CMainFrame::kFullWidth && height == CMainFrame::kFullHeight;
    })) << width << " x " << height;
    os::X11Probe probe;
    unsigned long xwin = 0;
    ASSERT_TRUE(Pump([&] { return (xwin = probe.FindWindow("Untitled - Yubo Editor", getpid())) != 0; }));
    int windowWidth = 0, windowHeight = 0;
    // Asks the X server for the size of the whole window, which includes the menu bar, whereas
    // GetContentSize above measured the panel. The bar must add to the height and not take its
    // room from the panel.
    ASSERT_TRUE(probe.GetSize(xwin, windowWidth, windowHeight));
    EXPECT_EQ(windowWidth, CMainFrame::kFullWidth);
    EXPECT_GT(windowHeight, CMainFrame::kFullHeight) << "the menu bar above";
}

}  // namespace
