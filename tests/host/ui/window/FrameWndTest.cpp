// Frame windows and dialogs under the test's display: template windows found
// through the application delegate, the one timer, the close question, modal
// dialogs with their controls bound to variables, alerts and file choosers
// (answered as a user would), and the path helpers.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <optional>
#include <string>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "host/core/Hook.h"
#include "host/draw/LImageData.h"
#include "host/os/os_app.h"
#include "host/os/os_dialog.h"
#include "host/os/os_runloop.h"
#include "host/os/os_view.h"
#include "host/os/os_x11_probe.h"
#include "host/runtime/LThread.h"
#include "host/ui/window/LAppDelegate.h"
#include "host/ui/window/LFrameDialog.h"
#include "host/ui/window/LShellDialogs.h"
#include "host/ui/window/LWindowTemplates.h"
#include "support/FileContents.h"
#include "support/ModalAnswers.h"
#include "support/HostWindowFixture.h"

namespace {

// The leading :: is needed: without it the name would find this method itself and the call would
// never end.
struct TemplateDelegate : MyAppDelegate {
    MyCocoaWindow* GetWindowById(int id) override { return ::GetWindowById(id); }
};

class Frames : public hosttest::HostWindowFixture {
protected:
    void SetUp() override
    {
        HostWindowFixture::SetUp();
        // The base may skip or fail. Leaving here keeps the run loop and the hook from being set
        // up without what they depend on, and TearDown still works because resetting an empty
        // optional does nothing.
        if (IsSkipped() || HasFatalFailure()) return;
        // The pointer is not kept here. The object is reached through gMainRunLoop from the next
        // line on, and TearDown deletes it through the same global.
        new LThreadRunLoopMain(false);
        gMainRunLoop->Start();
        delegate.emplace(gAppDelegate, &mDelegate);
    }
    void TearDown() override
    {
        // The hook is undone first, while mDelegate and the run loop still exist, so gAppDelegate
        // is not left pointing into a finished fixture.
        delegate.reset();
        delete gMainRunLoop;
        HostWindowFixture::TearDown();
        os::PumpEvents(20);
    }
    // Turns the loop until done() is true or the time is over. With a condition that is always
    // false it is simply a wait during which timers and messages are handled, and the tests below
    // use it in both ways.
    static bool Pump(const std::function<bool()>& done, int ms = 5000)
    {
        return os::RunLoopRunUntil(os::MainRunLoop(), done, ms);
    }
    TemplateDelegate mDelegate;
    std::optional<HookInstaller<MyAppDelegate*>> delegate;  // mDelegate, from SetUp to TearDown
};

// A frame that notes what its message map receives.
class NotingFrame : public LFrameWnd {
public:
    NotingFrame() : LFrameWnd(nullptr, nullptr) {}
    int creates = 0, timers = 0, closes = 0, sizes = 0, messages = 0;
    bool allowClose = true;
    LCreateParams seen;
    uint32_t styleToSet = 0;
    bool PreCreateWindow(LCreateParams& p) override
    {
        // The parameters are copied before the style is replaced, so a test sees the size that was
        // proposed for the window. Returning true lets the creation go on.
        seen = p;
        p.style = styleToSet;
        return true;
    }
    // The comma expression counts the call and returns 0 as the message's result.
    LMsgResult OnCreate(LCreateStruct*) { return ++creates, 0; }
    // The loop turn (as counted by the test) in which the timer last fired,
    // and the one in which its tick was last handled.
    int* turn = nullptr;
    int firedIn = -1, handledIn = -1;
    std::function<void()> onTick;  // once, from inside the next tick's handler
    bool pingBeforeTick = false;   // once: a message queued as the timer fires
    std::string handled;           // 't' per tick, 'p' per ping, in order
    void OnTimerFired() override
    {
        if (turn) firedIn = *turn;
        // The ping must be posted before the base handles the firing: it then stands in the queue
        // ahead of the tick, and the order can be checked.
        if (std::exchange(pingBeforeTick, false)) PostMessage(0x8001, 0, 0);
        LFrameWnd::OnTimerFired();
    }
    void OnTimer(uintptr_t*)
    {
        ++timers;
        handled += 't';
        if (turn) handledIn = *turn;
        // The function is taken out before it is called, because it may open an alert whose loop
        // brings further ticks into this same handler. If it were still set, each of them would
        // open another alert.
        if (auto f = std::exchange(onTick, nullptr)) f();
    }
    void OnCloseQuestion()
    {
        ++closes;
        // The base's OnClose is what closes the window, so leaving it out is how the frame
        // refuses.
        if (allowClose) LFrameWnd::OnClose();
    }
    void OnSize(uint32_t, uintptr_t width, intptr_t height)
    {
        ++sizes;
        lastWidth = int(width);
        lastHeight = int(height);
    }
    int lastWidth = 0, lastHeight = 0;
    LMsgResult OnPing(uintptr_t, intptr_t) { return handled += 'p', ++messages, 0; }
    DECLARE_MESSAGE_MAP();
};

// The message map and not a virtual override leads to these handlers, which is why the close
// handler can have a name of its own and call LFrameWnd::OnClose itself.
BEGIN_MESSAGE_MAP(NotingFrame, LFrameWnd)
    ON_WM_CREATE(OnCreate)
    ON_WM_TIMER(OnTimer)
    ON_WM_CLOSE(OnCloseQuestion)
    ON_WM_SIZE(OnSize)
    ON_MESSAGE(0x8001, OnPing)
END_MESSAGE_MAP()

TEST_F(Frames, SetTimerTwiceLeavesOneTimerAtTheSecondPeriod)
{
    NotingFrame frame;
    frame.SetTimer(1, 10);
    // The same timer id is set again without a KillTimer in between, so the second call has to
    // replace the first period.
    frame.SetTimer(1, 100);
    EXPECT_EQ(frame.GetTimerInterval(), 100u);
    // No loop has turned yet, so a tick counted here would mean that SetTimer called the handler
    // directly.
    EXPECT_EQ(frame.timers, 0) << "ticks come as posted messages";
    Pump([] { return false; }, 450);
    // A 10 ms timer still running would have given dozens.
    EXPECT_GE(frame.timers, 1);
    // 450 ms at a period of 100 give about four ticks. The lower limit of one allows for a slow
    // machine, and the upper limit of five is far below the roughly 45 of a 10 ms timer.
    EXPECT_LE(frame.timers, 5);
    frame.KillTimer(1);
    EXPECT_FALSE(frame.IsTimerRunning());
    const int stopped = frame.timers;
    Pump([] { return false; }, 250);
    EXPECT_LE(frame.timers, stopped + 1) << "at most a tick that was posted already";
}

TEST_F(Frames, CreateTakesTheTemplatesWindowSizeAndTitleThenPostsCreate)
{
    NotingFrame frame;
    // PreCreateWindow puts this into the style, and IsScrollable below reads it back. The second
    // frame leaves the style at 0 and is not scrollable.
    frame.styleToSet = WS_VSCROLL;
    ASSERT_TRUE(frame.Create(139));
    EXPECT_GT(frame.seen.width, 0) << "the template's content size";
    EXPECT_GT(frame.seen.height, 0);
    EXPECT_EQ(frame.GetTemplateTitle(), "Preferences");
    EXPECT_TRUE(frame.IsScrollable());
    // The window's class also comes from the template, not only its size and title.
    EXPECT_NE(dynamic_cast<MyDialogWindow*>(frame.GetNSWindow()), nullptr);
    // OnCreate arrives as a posted message, so it can't have run until the loop turns. Code that
    // relies on it must not expect it straight after Create.
    EXPECT_EQ(frame.creates, 0);
    ASSERT_TRUE(Pump([&] { return frame.creates == 1; }));
    // The shown title and the template's title are stored apart: changing the first leaves the
    // second as it was.
    frame.SetWindowTitle("Other");
    EXPECT_EQ(frame.GetWindowTitle(), "Other");
    EXPECT_EQ(frame.GetTemplateTitle(), "Preferences");

    NotingFrame plain;  // no template has the id: the window base makes one
    ASSERT_TRUE(plain.Create(129));
    // With no template for the id, the proposed size is the base's own 100 x 200.
    EXPECT_EQ(plain.seen.width, 100);
    EXPECT_EQ(plain.seen.height, 200);
    EXPECT_FALSE(plain.IsScrollable());
    EXPECT_NE(plain.GetNSWindow(), nullptr);
}

TEST_F(Frames, AResizeReachesTheMessageMapAsWmSize)
{
    NotingFrame frame;
    frame.styleToSet = WS_VSCROLL | WS_THICKFRAME;  // a scroller: smaller sizes are allowed
    ASSERT_TRUE(frame.Create(129));
    frame.SetVisible(true);
    // The loop runs for a while after showing, so that the window has its place before its
    // rectangle is read and used as the starting point.
    Pump([] { return false; }, 100);
    LRect r;
    ASSERT_TRUE(frame.GetFrameRect(r));
    ASSERT_TRUE(frame.SetFrameRect(LRect{r.left, r.top, r.left + 100, r.top + 150}, true));
    // The wait is on the height because the window starts at 100 x 200: only the height differs in
    // the new size of 100 x 150.
    ASSERT_TRUE(Pump([&] { return frame.lastHeight == 150; })) << frame.sizes << " " << frame.lastHeight;
    EXPECT_EQ(frame.lastWidth, 100);
}

TEST_F(Frames, TheCloseButtonAsksWmCloseAndClosingKeepsTheObject)
{
    NotingFrame frame;
    ASSERT_TRUE(frame.Create(129));
    frame.SetVisible(true);
    frame.allowClose = false;
    // This asks as the close button would. The answer comes through the message map on a later
    // turn, so the test has to wait for the count.
    frame.RequestClose();
    ASSERT_TRUE(Pump([&] { return frame.closes == 1; }));
    // The extra wait gives a window that closes late the chance to do so before the check that it
    // stayed.
    Pump([] { return false; }, 50);
    EXPECT_NE(frame.GetNSWindow(), nullptr) << "refused: the window stays";
    frame.allowClose = true;
    frame.RequestClose();
    ASSERT_TRUE(Pump([&] { return frame.GetNSWindow() == nullptr; }));
    EXPECT_EQ(frame.closes, 2);
    // The object lives on (it belongs to its maker) and still handles messages.
    frame.SendMessage(0x8001, 0, 0);
    EXPECT_EQ(frame.messages, 1);
}

// ---- dialogs -----------------------------------------------------------------------------------

// Runs its own checks while its modal loop runs.
class ScriptedDialog : public LFrameDialog {
public:
    using LFrameDialog::LFrameDialog;
    // Set before DoModal, this runs once inside the modal loop. DoModal does not return until the
    // dialog ends, so a script has to end the dialog itself, directly or through a control.
    std::function<void(ScriptedDialog&)> whileModal;
    std::vector<uint32_t> commands;
    bool initAnswer = true;
    bool OnInitDialog() override
    {
        LFrameDialog::OnInitDialog();
        if (whileModal) {
            // Once, when the modal loop runs.
            mStep = std::make_unique<os::RepeatingTimer>(os::MainRunLoop(), 20, [this] {
                // OnInitDialog runs before the modal loop, so the timer asks every 20 ms until the
                // dialog is modal. After the script has been taken the function is empty, and
                // later firings return here.
                if (!IsModal() || !whileModal) return;
                // Moving the script out first matters because it may run nested loops in which
                // this timer fires again. The local copy also keeps the function alive while it
                // runs.
                auto step = std::move(whileModal);
                whileModal = nullptr;
                step(*this);
            });
        }
        // A false answer makes DoModal give up and return 0.
        return initAnswer;
    }
    void OnControl1009() { commands.push_back(1009); }
    void OnControl1057() { commands.push_back(1057); }
    void OnControl1018() { commands.push_back(1018); }
    void OnOK() override
    {
        // The command is noted before the base method ends the dialog, so the log also tells
        // whether the end came through this button or in some other way.
        commands.push_back(IDOK);
        LFrameDialog::OnOK();
    }
    void OnCancel() override
    {
        commands.push_back(IDCANCEL);
        LFrameDialog::OnCancel();
    }
    DECLARE_MESSAGE_MAP();

private:
    // Owned by the dialog, so the timer stops with it and its callback can't use a destroyed
    // object. As a member of the derived class it goes before the base parts that IsModal relies
    // on.
    std::unique_ptr<os::RepeatingTimer> mStep;
};

// Only plain controls are listed. OK and Cancel reach the dialog through the virtual OnOK and
// OnCancel.
BEGIN_MESSAGE_MAP(ScriptedDialog, LFrameDialog)
    ON_COMMAND(1009, OnControl1009)
    ON_COMMAND(1057, OnControl1057)
    ON_COMMAND(1018, OnControl1018)
END_MESSAGE_MAP()

TEST_F(Frames, TheCloseButtonEndsDoModalWithCancel)
{
    ScriptedDialog dialog(185, nullptr);
    // RequestClose goes round OnCancel: the result is IDCANCEL, yet the command log stays empty.
    dialog.whileModal = [](ScriptedDialog& d) { d.RequestClose(); };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialog.IsModal());
    EXPECT_TRUE(dialog.commands.empty()) << "closed, not cancelled through the button";
    // The window may go only on a later turn after DoModal has returned, so up to a second is
    // allowed for it.
    Pump([&] { return dialog.GetNSWindow() == nullptr; }, 1000);
    EXPECT_EQ(dialog.GetNSWindow(), nullptr);
}

TEST_F(Frames, EscapeInADialogIsItsCancel)
{
    ScriptedDialog dialog(185, nullptr);
    dialog.whileModal = [](ScriptedDialog&) {
        os::X11Probe probe;
        // A real key event goes to the window found by its title. The process id keeps it from
        // reaching a window with the same title in another program.
        probe.SendKey(probe.FindWindow("System Setup", getpid()), "Escape");
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.commands, (std::vector<uint32_t>{IDCANCEL})) << "through Cancel, as its button does";
}

TEST_F(Frames, WhenNoModalWaitsForTheLastModalLoopToEnd)
{
    int calls = 0;
    // Even with no modal loop running, the function is not called at once but from the loop, so a
    // caller can finish its own work first.
    os::WhenNoModal([&] { ++calls; });
    EXPECT_EQ(calls, 0) << "on a later turn";
    ASSERT_TRUE(Pump([&] { return calls == 1; }));

    ScriptedDialog outer(185, nullptr);
    outer.whileModal = [&](ScriptedDialog& d) {
        // Asked for while the outer dialog is modal, this has to outlast both the inner dialog's
        // end and 50 ms of turns. The count stays 1 until the outer loop is over and becomes 1 +
        // 10 = 11 on a later turn.
        os::WhenNoModal([&] { calls += 10; });
        ScriptedDialog inner(139, nullptr);
        inner.whileModal = [](ScriptedDialog& i) { i.EndDialog(IDOK); };
        EXPECT_EQ(inner.DoModal(), IDOK);
        Pump([] { return false; }, 50);
        EXPECT_EQ(calls, 1) << "not while the outer dialog runs";
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(outer.DoModal(), IDOK);
    // DoModal itself does not make the call on its way out; it needs one more turn of the loop.
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(Pump([&] { return calls == 11; }));

    os::WhenNoModal([&] { calls += 100; });
    // There is one pending function and passing null clears it, so the 100 is never added and the
    // count stays 11.
    os::WhenNoModal(nullptr);  // cancelled
    Pump([] { return false; }, 50);
    EXPECT_EQ(calls, 11);
}

// A dialog whose template file can't be used does not open (no window at
// all, rather than an empty one without buttons): an alert names the file
// each time it is asked for, and standard error names it once a run.
TEST_F(Frames, ADialogWhoseTemplateCantBeUsedDoesNotOpenAndAnAlertNamesTheFile)
{
    const std::string good = test::ReadAll(MyWindowTemplate::TemplatePath("DlgPreference"));
    // The size check makes sure that half of the text is really a file cut off in the middle, and
    // not a few bytes.
    ASSERT_GT(good.size(), 1000u);
    struct Damage {
        const char* what;
        // Makes the damaged file at the given path, or leaves it out; each entry can then create
        // whatever kind of file system object it needs.
        std::function<void(const std::string& path)> make;
        const char* why;  // in the alert
    };
    // Returns a function that holds its own copy of the text, so the table entries don't depend on
    // the temporary strings they are built from.
    const auto write = [](const std::string& text) {
        return [text](const std::string& path) { std::ofstream(path, std::ios::binary) << text; };
    };
    const Damage damages[] = {
        {"missing", [](const std::string&) {}, "missing"},
        {"cut short", write(good.substr(0, good.size() / 2)), "ended unexpectedly"},
        {"empty", write(""), ""},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "not a file"},
        {"without its window", write("<interface><object class=\"GtkBox\" id=\"content\"/></interface>"), "no window"},
        {"refused by the toolkit's reader",
         write("<interface><object class=\"GtkWindow\" id=\"window\"><property name=\"no-such\">1</property>"
               "</object></interface>"),
         "no-such"},
    };
    for (const Damage& damage : damages) {
        // mkdtemp writes the final name into this array, so it has to be a modifiable buffer and
        // not a string literal. Every kind of damage gets a new folder and with it a new path,
        // which matters for a message that is printed once for each file.
        char tmpl[] = "/tmp/yubo-ui-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        const std::string dir = tmpl, path = dir + "/DlgPreference.ui";
        damage.make(path);
        // Templates are looked up in the damaged folder only until the end of this round, so the
        // dialog after the loop uses the program's own again.
        MyWindowTemplate::ScopedFolder folder(dir);
        test::ModalAnswers answers;
        // One answer for each of the two attempts: the alert is expected both times, and AllUsed
        // would reveal one that did not appear.
        answers.Press(IDOK).Press(IDOK);
        testing::internal::CaptureStderr();
        for (int attempt = 0; attempt < 2; ++attempt) {
            ScriptedDialog dialog(139, nullptr);
            // 0 is neither IDOK nor IDCANCEL, so a caller can tell a dialog that did not open from
            // one that was answered.
            EXPECT_EQ(dialog.DoModal(), 0) << damage.what;
            EXPECT_EQ(dialog.GetNSWindow(), nullptr) << damage.what;
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(answers.AllUsed()) << damage.what << ": " << answers.Messages();
        ASSERT_EQ(answers.Alerts().size(), 2u) << damage.what;
        for (const os::AlertContent& alert : answers.Alerts()) {
            EXPECT_NE(alert.message.find("\"DlgPreference.ui\""), std::string::npos) << alert.message;
            EXPECT_NE(alert.informative.find(path), std::string::npos) << alert.informative;
            EXPECT_NE(alert.informative.find(damage.why), std::string::npos)
                << damage.what << ": " << alert.informative;
        }
        const std::string named = "window template " + path + " can't be used";
        EXPECT_NE(said.find(named), std::string::npos) << damage.what << ": " << said;
        // The first and the last place where the text is found are the same only if it was printed
        // once, even though there were two attempts.
        EXPECT_EQ(said.find(named), said.rfind(named)) << "named once: " << said;
        std::filesystem::remove_all(dir);
    }
    // The templates of the program's folder open again.
    ScriptedDialog dialog(139, nullptr);
    dialog.whileModal = [](ScriptedDialog& d) { os::WorkControl(d.GetControl(IDCANCEL), 0); };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(Frames, ButtonsAndControlsPostTheirTagsAsCommandsAndOkEndsWithOne)
{
    ScriptedDialog dialog(144, nullptr);
    dialog.whileModal = [](ScriptedDialog& d) {
        // The slider gets its range before the script moves it, so that 30 and 40 both lie inside
        // it.
        os::SetSliderRange(d.GetControl(1018), 0, 100);
        os::WorkControl(d.GetControl(1009), 1);  // a radio cell
        os::WorkControl(d.GetControl(1018), 30);  // the slider
        // WorkControl acts like the user and posts a command, while SetSliderValue does not. That
        // is why 1018 appears once in the expected list although the slider moves twice.
        os::SetSliderValue(d.GetControl(1018), 40);  // the program's own change: no command
        os::WorkControl(d.GetControl(1), 0);      // OK
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The commands are in the order in which the controls were worked, with OK last because it
    // ends the dialog.
    EXPECT_EQ(dialog.commands, (std::vector<uint32_t>{1009, 1018, IDOK}));

    ScriptedDialog cancelled(144, nullptr);
    cancelled.whileModal = [](ScriptedDialog& d) { os::WorkControl(d.GetControl(2), 0); };
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.commands, (std::vector<uint32_t>{IDCANCEL}));

    ScriptedDialog refused(144, nullptr);
    refused.initAnswer = false;
    // The dialog was never modal, so the result is 0 and no command was needed to end it.
    EXPECT_EQ(refused.DoModal(), 0) << "OnInitDialog said no";
}

TEST_F(Frames, BoundItemsCarryValuesBetweenVariablesAndControls)
{
    LFrameDialog dialog(185, nullptr);
    // Create opens the dialog without a modal loop, so nothing moves the bound values by itself
    // and the test calls Exchange for each direction.
    ASSERT_TRUE(dialog.Create(185));
    int32_t unit = 3, sends = 1, wrongKind = 5;
    LDialogItemRadio* radio = BindRadio(&dialog, 1058, &unit);
    LDialogItemInt* check = BindInt(&dialog, 1063, &sends);
    // The control 1063 is a check box. Binding it as a radio group still returns an item, but one
    // without a control, so callers must be ready for GetControl() to be null.
    LDialogItemRadio* notARadio = BindRadio(&dialog, 1063, &wrongKind);
    ASSERT_NE(radio->GetControl(), nullptr);
    EXPECT_EQ(notARadio->GetControl(), nullptr) << "a check box is no radio group";
    EXPECT_EQ(os::GetSelectedRadioCell(radio->GetControl()), 3) << "set at binding";
    EXPECT_EQ(os::GetControlInt(check->GetControl()), 1);

    unit = 9;  // no cell has this tag
    // Exchange(false) carries the variables to the controls and Exchange(true) carries the
    // controls back to the variables.
    dialog.Exchange(false);
    EXPECT_EQ(os::GetSelectedRadioCell(radio->GetControl()), 3) << "the choice stays";
    os::WorkControl(radio->GetControl(), 1);
    os::WorkControl(check->GetControl(), 0);
    dialog.Exchange(true);
    // The variable still held the unusable 9 until now; the transfer replaces it with the chosen
    // cell's tag.
    EXPECT_EQ(unit, 1);
    EXPECT_EQ(sends, 0);
    EXPECT_EQ(wrongKind, 5) << "an item without control changes nothing";

    LDialogItemComboBox popup;
    ASSERT_TRUE(popup.Attach(&dialog, 1062));
    EXPECT_EQ(popup.AddItem("24fps"), 0);
    EXPECT_EQ(popup.AddItem("25fps"), 1);
    EXPECT_EQ(popup.AddItem("30fps"), 2);
    // The tag is chosen to differ from the index, so the check after RemoveItem can tell a tag
    // that moved from one that was recalculated.
    popup.SetItemTag(2, 7);
    EXPECT_EQ(popup.GetItemTag(2), 7);
    popup.Select(1);
    // The search gives -1 for a title that is not there and does not touch the selection, so the
    // caller may go on with the old choice.
    EXPECT_EQ(popup.SelectByTitle(0, "29.97fps"), -1);
    EXPECT_EQ(popup.GetSelected(), 1) << "a missing title leaves the selection";
    EXPECT_EQ(popup.SelectByTitle(0, "30fps"), 2);
    // The list has the indexes 0 to 2, so a search from 3 finds nothing although the title exists.
    EXPECT_EQ(popup.SelectByTitle(3, "30fps"), -1) << "searched from the first index on";
    // Removing "24fps" moves the others down by one: "25fps" is then at 0, and "30fps" is at 1
    // with its tag 7.
    popup.RemoveItem(0);
    EXPECT_EQ(popup.GetCount(), 2);
    EXPECT_EQ(popup.GetItemTag(1), 7) << "tags move with their items";
    LVariString title;
    popup.GetItemTitle(0, title);
    EXPECT_EQ(title, "25fps");

    SetControlText(&dialog, 1063, "Mute sends too");
    EXPECT_EQ(os::GetControlText(check->GetControl()), "Mute sends too");
}

// A popup can keep the room of its widest possible item, measured as it
// shows items (past 48 characters shortened), whatever it holds later.
TEST_F(Frames, APopupKeepsTheWidthOfTheWidestTitleItMayHold)
{
    LFrameDialog dialog(185, nullptr);
    ASSERT_TRUE(dialog.Create(185));
    LDialogItemComboBox popup;
    ASSERT_TRUE(popup.Attach(&dialog, 1062));
    void* control = popup.GetControl();
    popup.AddItem("24fps");
    popup.Select(0);
    // With an empty list this measures the popup as it is; titles that are passed are measured as
    // if they were items too.
    const int now = os::PopupWidthFor(control, {});
    const std::string wide = "A title wider than any frame rate";
    const int forWide = os::PopupWidthFor(control, {"25fps", wide});
    EXPECT_GT(now, 0);
    EXPECT_GT(forWide, now);
    // Measuring must not disturb the popup, so the count, the selection and the width are all
    // compared with their values from before.
    EXPECT_EQ(popup.GetCount(), 1) << "the measured titles leave again";
    EXPECT_EQ(popup.GetSelected(), 0);
    EXPECT_EQ(os::PopupWidthFor(control, {}), now);
    // Both titles are longer than the 48 characters that are shown, so 300 and 60 letters are
    // shortened to the same width.
    EXPECT_EQ(os::PopupWidthFor(control, {std::string(300, 'W')}), os::PopupWidthFor(control, {std::string(60, 'W')}))
        << "measured shortened, as shown";

    os::SetControlMinimumWidth(control, forWide);
    EXPECT_EQ(os::PopupWidthFor(control, {}), forWide) << "kept while it holds a narrow item";
    popup.AddItem(wide.c_str());
    EXPECT_EQ(os::PopupWidthFor(control, {}), forWide) << "and no wider holding the widest";
    // A minimum can raise the kept width but not lower it, so a later caller with a smaller wish
    // does no harm.
    os::SetControlMinimumWidth(control, 10);
    EXPECT_EQ(os::PopupWidthFor(control, {}), forWide) << "a smaller minimum leaves the room";
}

TEST_F(Frames, SlidersProgressBarsTextsAndPictures)
{
    LFrameDialog sync(144, nullptr);
    ASSERT_TRUE(sync.Create(144));
    int32_t level = 42;
    os::SetSliderRange(sync.GetControl(1018), 0, 100);
    // The 80 is there to be overwritten: binding copies the variable's 42 into the control.
    os::SetSliderValue(sync.GetControl(1018), 80);
    LDialogItemSliderValue* slider = BindSliderValue(&sync, 1018, &level);
    EXPECT_DOUBLE_EQ(os::GetSliderValue(slider->GetControl()), 42);
    // The control holds fractions but the variable is an integer, so 57.8 comes back as 57 and not
    // as 58.
    os::WorkControl(slider->GetControl(), 57.8);
    sync.Exchange(true);
    EXPECT_EQ(level, 57) << "truncated";
    LDialogItemSlider plain;
    // A second item is attached to the same control. Unlike the bound one it has no variable to
    // take a value from, so the slider is reset; a caller sets the range and value after Attach.
    ASSERT_TRUE(plain.Attach(&sync, 1018));
    EXPECT_DOUBLE_EQ(os::GetSliderValue(plain.GetControl()), 0) << "attaching zeroes it";
    plain.SetRange(0, 200);
    plain.SetValue(150);
    EXPECT_DOUBLE_EQ(os::GetSliderValue(plain.GetControl()), 150) << "beyond the template's 100";
    plain.SetValue(250);
    EXPECT_DOUBLE_EQ(os::GetSliderValue(plain.GetControl()), 200) << "kept inside the range";

    LFrameDialog progress(146, nullptr);
    ASSERT_TRUE(progress.Create(146));
    LDialogItemProgress bar;
    ASSERT_TRUE(bar.Attach(&progress, 1014));
    EXPECT_TRUE(os::IsProgressIndeterminate(bar.GetControl()));
    // Giving the bar a range ends its indeterminate state. The position is counted from the lower
    // limit: (150 - 100) / (300 - 100) = 0.25.
    bar.SetRange(100, 300);
    EXPECT_FALSE(os::IsProgressIndeterminate(bar.GetControl()));
    bar.SetValue(150);
    EXPECT_DOUBLE_EQ(os::GetProgressFraction(bar.GetControl()), 0.25);
    LDialogItemProgress notABar;
    // Attach checks the kind of the control and reports false instead of taking a text as a bar.
    EXPECT_FALSE(notABar.Attach(&progress, 1015)) << "a text is no progress bar";

    LDialogItemStatic text;
    ASSERT_TRUE(text.Attach(&progress, 1015));
    text.SetText("Receiving scenes");
    LVariString out;
    text.GetText(out);
    EXPECT_EQ(out, "Receiving scenes");
    text.SetText(nullptr);
    text.GetText(out);
    EXPECT_EQ(out, "");

    LDialogItemStatic made;
    // Create makes a new control in the window, while Attach above takes one from the template.
    // The item has to remove a control it made itself when it is detached.
    ASSERT_TRUE(made.Create(&progress, "Slot 1", 0, LRect{10, 20, 90, 40}));
    made.GetText(out);
    EXPECT_EQ(out, "Slot 1");
    void* control = made.GetControl();
    // Detach may give up the last reference to the control. The extra one keeps the pointer valid
    // for the visibility check and is released straight after it.
    os::RetainControl(control);
    made.Detach();
    EXPECT_FALSE(os::IsControlVisible(control)) << "a made control leaves its window";
    os::ReleaseControl(control);

    LDialogItemComboBox madePopup;
    ASSERT_TRUE(madePopup.Create(&progress, 0, LRect{10, 50, 120, 70}));
    EXPECT_EQ(madePopup.AddItem("A"), 0);
    EXPECT_EQ(madePopup.AddItem("B"), 1);
    madePopup.Select(1);
    EXPECT_EQ(madePopup.GetSelected(), 1);
    control = madePopup.GetControl();
    EXPECT_TRUE(os::IsControlVisible(control));
    // As for the text above, the popup is held for the moment between its removal and the check.
    os::RetainControl(control);
    madePopup.Detach();
    EXPECT_FALSE(os::IsControlVisible(control)) << "a made popup leaves its window";
    os::ReleaseControl(control);

    LFrameDialog snake(138, nullptr);
    ASSERT_TRUE(snake.Create(138));
    LDialogItemStatic picture;
    ASSERT_TRUE(picture.Attach(&snake, 1026));
    picture.SetImage(ImageBank()->GetImage(165));
    EXPECT_TRUE(os::HasImage(picture.GetControl()));
    // A null image takes the picture away, and the control itself stays.
    picture.SetImage(nullptr);
    EXPECT_FALSE(os::HasImage(picture.GetControl()));
}

// ---- alerts ----------------------------------------------------------------------------------------

TEST_F(Frames, AlertStylesGiveTheirButtonsLookAndAnswers)
{
    // A style is a button set plus an icon value: 33 is 32 + 1 and 51 is 48 + 3. The sets are 0
    // for OK, 1 for OK and Cancel, 3 for Yes, No and Cancel, and 4 for Yes and No. Icon values 16
    // and 48 count as critical and 32 does not. 0x17 is 16 + 7, a set that isn't among these, and
    // shows OK alone.
    struct Case {
        int style;
        std::vector<int> buttons;
        bool critical;
        int press;  // 0: close the alert
        int answer;
    } cases[] = {
        {0, {IDOK}, false, IDOK, IDOK},
        {16, {IDOK}, true, IDOK, IDOK},
        {16, {IDOK}, true, 0, IDOK},
        {33, {IDOK, IDCANCEL}, false, IDCANCEL, IDCANCEL},
        {48, {IDOK}, true, IDOK, IDOK},
        {49, {IDOK, IDCANCEL}, true, IDOK, IDOK},
        {49, {IDOK, IDCANCEL}, true, 0, IDCANCEL},
        {51, {IDYES, IDNO, IDCANCEL}, true, IDYES, IDYES},
        {51, {IDYES, IDNO, IDCANCEL}, true, IDNO, IDNO},
        {51, {IDYES, IDNO, IDCANCEL}, true, 0, IDCANCEL},
        {0x24, {IDYES, IDNO}, false, IDNO, IDNO},
        {0x17, {IDOK}, true, IDOK, IDOK},
    };
    for (const Case& c : cases) {
        // The answers have to be prepared before ShowAlert, which does not return until the alert
        // is answered. Closing gives Cancel where there is such a button, and OK where it is the
        // only one.
        test::ModalAnswers answers;
        if (c.press)
            answers.Press(c.press);
        else
            answers.CloseAlert();
        EXPECT_EQ(ShowAlert("Text", c.style), c.answer) << "style " << c.style;
        ASSERT_EQ(answers.Alerts().size(), 1u) << "style " << c.style;
        const os::AlertContent& shown = answers.Alerts()[0];
        std::vector<int> codes;
        for (const os::AlertButton& b : shown.buttons) codes.push_back(b.code);
        EXPECT_EQ(codes, c.buttons) << "style " << c.style;
        EXPECT_EQ(shown.critical, c.critical) << "style " << c.style;
        EXPECT_TRUE(answers.AllUsed());
    }
}

TEST_F(Frames, YesNoAlertsStayUntilAButtonIsPressed)
{
    test::ModalAnswers answers;
    // Style 4 has no Cancel, so closing is no answer and the alert must appear again. The second
    // prepared answer ends it.
    answers.CloseAlert().Press(IDYES);
    EXPECT_EQ(ShowAlert("Go on?", 4), IDYES);
    EXPECT_EQ(answers.Alerts().size(), 2u) << "seen again after the close";
    EXPECT_TRUE(answers.AllUsed());
}

TEST_F(Frames, AlertTextSplitsAtTheFirstBlankLineAndTakesTheTitle)
{
    test::ModalAnswers answers;
    // The answers are used in order, one for each of the three alerts below.
    answers.Press(IDOK).Press(IDOK).Press(IDCANCEL);
    ShowAlert("A\n\nB\n\nC", 0, "Caution");
    ShowAlert("One line\nand a second\t", 16);
    LFrameDialog frame(144, nullptr);
    // MessageBox takes the title before the style, while ShowAlert takes the style before the
    // title.
    EXPECT_EQ(frame.MessageBox("Store?", "Scene", 33), IDCANCEL) << "a frame's message box is the alert";
    ASSERT_EQ(answers.Alerts().size(), 3u);
    EXPECT_EQ(answers.Alerts()[2].title, "Scene");
    EXPECT_EQ(answers.Alerts()[2].buttons.size(), 2u);
    EXPECT_EQ(answers.Alerts()[0].message, "A");
    // Only the first blank line divides the text; the second stays inside the lower part.
    EXPECT_EQ(answers.Alerts()[0].informative, "B\n\nC");
    EXPECT_EQ(answers.Alerts()[0].title, "Caution");
    // A single line break does not divide, and the tab at the end is kept.
    EXPECT_EQ(answers.Alerts()[1].message, "One line\nand a second\t");
    EXPECT_EQ(answers.Alerts()[1].informative, "");
}

TEST_F(Frames, ATickIsHandledInTheTimersOwnTurnOfTheLoopAndItsModalLoopsGoOnTicking)
{
    NotingFrame heart;
    int turn = 0;
    // The frame reads the test's counter through this pointer, both when the timer fires and when
    // the tick is handled.
    heart.turn = &turn;
    heart.SetTimer(1, 10);
    // done() runs after every turn of the loop: the tick never waits a turn.
    ASSERT_TRUE(Pump([&] { return ++turn, heart.timers >= 5; }));
    // The counter goes up between turns, so equal numbers mean that no turn lay between the firing
    // and the handling.
    EXPECT_EQ(heart.handledIn, heart.firedIn);

    // A message queued before the tick is handled before it, in the same turn.
    heart.pingBeforeTick = true;
    heart.handled.clear();
    const int before = heart.timers;
    ASSERT_TRUE(Pump([&] { return ++turn, heart.timers >= before + 2; }));
    // The ping was posted as the first of the two timers fired and comes before its tick; the
    // second firing adds a tick only.
    EXPECT_EQ(heart.handled.substr(0, 3), "ptt");
    EXPECT_EQ(heart.handledIn, heart.firedIn);

    // An alert opened by a tick's handler runs its loop inside the timer's
    // turn: the ticks go on in it.
    int ticksInAlert = 0;
    // The counter is taken away because the remaining part counts ticks and not turns.
    heart.turn = nullptr;
    heart.onTick = [&] {
        const int start = heart.timers;
        test::ModalAnswers answers;
        // The button is pressed only after five more ticks, so the alert can be answered only if
        // the timer goes on inside its loop.
        answers.Press(IDOK, [&] { return heart.timers >= start + 5; });
        EXPECT_EQ(ShowAlert("From a tick", 0), IDOK);
        ticksInAlert = heart.timers - start;
    };
    // onTick is already empty when its function starts, so the wait also needs the tick count,
    // which is written after the alert has closed.
    ASSERT_TRUE(Pump([&] { return !heart.onTick && ticksInAlert > 0; }));
    EXPECT_GE(ticksInAlert, 5);
}

TEST_F(Frames, TheHeartbeatAndMessagesFromOtherThreadsGoOnInsideModalLoops)
{
    NotingFrame heart;  // ticks every 10 ms, as the main frame does
    heart.SetTimer(1, 10);
    std::atomic<bool> posted{false};
    std::thread poster;
    int ticksBefore = 0;
    auto whileOpen = [&] {
        // Called from inside the modal loop: the first time it starts a
        // thread that posts to the frame.
        if (!poster.joinable()) {
            // The count is taken before the thread starts, so the five ticks are measured from
            // inside the alert.
            ticksBefore = heart.timers;
            poster = std::thread([&] { posted = heart.PostMessage(0x8001, 0, 0); });
        }
        // OK is pressed only when the other thread's message has been handled and the ticks have
        // gone on, both while the alert is open.
        return heart.messages == 1 && heart.timers >= ticksBefore + 5;
    };
    test::ModalAnswers answers;
    answers.Press(IDOK, whileOpen);
    EXPECT_EQ(ShowAlert("Waiting", 0), IDOK);
    // A thread that is still joinable when it is destroyed ends the program, so it is joined here
    // before the results are read.
    poster.join();
    EXPECT_TRUE(posted);
    EXPECT_EQ(heart.messages, 1) << "handled inside the alert";
    EXPECT_GE(heart.timers, ticksBefore + 5);

    // The same inside a dialog's modal loop (with an alert over it).
    ScriptedDialog dialog(185, nullptr);
    int ticksInDialog = 0;
    dialog.whileModal = [&](ScriptedDialog& d) {
        const int start = heart.timers;
        // Joining at once works because PostMessage only queues: if it waited for the handler,
        // this thread and the poster would wait for each other.
        std::thread([&] { heart.PostMessage(0x8001, 0, 0); }).join();
        // The message count is not reset, so 2 is the one from the alert plus this one.
        Pump([&] { return heart.messages == 2 && heart.timers >= start + 5; });
        ticksInDialog = heart.timers - start;
        test::ModalAnswers inner;
        inner.Press(IDOK);
        ShowAlert("Over the dialog", 0);
        // The script ends the dialog itself, as nothing else would make DoModal return.
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(heart.messages, 2);
    EXPECT_GE(ticksInDialog, 5);
}

// ---- file choosers -------------------------------------------------------------------------------

class Choosers : public Frames {
protected:
    void SetUp() override
    {
        // Set before the base opens the toolkit, so that the choosers' settings are kept in memory
        // and not written to the user's.
        setenv("GSETTINGS_BACKEND", "memory", 1);  // the choosers keep their settings to themselves
        Frames::SetUp();
        // After a skip no folder is made and mDir stays empty, which TearDown checks before it
        // removes anything.
        if (IsSkipped()) return;
        char tmpl[] = "/tmp/yubo-chooser-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        mDir = tmpl;
    }
    void TearDown() override
    {
        std::error_code ec;
        // The form with an error code does not throw, so a folder that can't be removed does not
        // keep the base's TearDown from running.
        if (!mDir.empty()) std::filesystem::remove_all(mDir, ec);
        Frames::TearDown();
    }
    std::string mDir;
};

TEST_F(Choosers, TheSaveChooserRequiresTheFileType)
{
    // The type is added unless the name already ends with it, in capitals or not. Another
    // extension is kept and not replaced, so "/Show.txt" becomes "/Show.txt.dlpx".
    struct Case {
        std::string typed;
        std::string path;
    } cases[] = {
        {"/Show", "/Show.dlpx"},
        {"/Show.dlpx", "/Show.dlpx"},
        {"/Loud.DLPX", "/Loud.DLPX"},
        {"/Show.txt", "/Show.txt.dlpx"},
    };
    for (const Case& c : cases) {
        test::ModalAnswers answers;
        answers.Choose(mDir + c.typed);
        FileDialog chooser(false, "dlpx", "Untitled.dlpx");
        EXPECT_EQ(chooser.Run(), IDOK) << c.typed;
        EXPECT_EQ(chooser.GetPath(), (mDir + c.path).c_str()) << c.typed;
        // The list has one entry for each chooser seen: true for saving, false for opening.
        EXPECT_EQ(answers.Choosers(), std::vector<bool>{true});
    }
    test::ModalAnswers answers;
    answers.CancelChooser();
    FileDialog cancelled(false, "dlpx", "Untitled.dlpx");
    EXPECT_EQ(cancelled.Run(), IDCANCEL);
    EXPECT_TRUE(answers.AllUsed());
}

TEST_F(Choosers, ACompletedNameOfAnExistingFileIsConfirmedFirst)
{
    // The stream is a temporary, so the file is written and closed by the end of this line, before
    // the chooser looks for it.
    std::ofstream(mDir + "/Show.dlpx") << "old";
    test::ModalAnswers answers;
    // Typed "Show": "Show.dlpx" exists.  Cancel goes back to the chooser,
    // Replace takes it.
    answers.Choose(mDir + "/Show").Press(IDCANCEL).Choose(mDir + "/Show").Press(IDOK);
    FileDialog chooser(false, "dlpx", nullptr);
    EXPECT_EQ(chooser.Run(), IDOK);
    EXPECT_EQ(chooser.GetPath(), (mDir + "/Show.dlpx").c_str());
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    // Each of the two choices asked its own question, so a refusal is not remembered for the
    // second try.
    ASSERT_EQ(answers.Alerts().size(), 2u);
    EXPECT_EQ(answers.Alerts()[0].message, "A file named \"Show.dlpx\" already exists.  Do you want to replace it?");
}

TEST_F(Choosers, TheOpenChooserTakesAnyFile)
{
    test::ModalAnswers answers;
    answers.Choose(mDir + "/notes.txt").CancelChooser();
    FileDialog chooser(true, "dlpx", nullptr);
    EXPECT_EQ(chooser.Run(), IDOK);
    // The path comes back as it was chosen: opening adds no "dlpx", unlike saving.
    EXPECT_EQ(chooser.GetPath(), (mDir + "/notes.txt").c_str());
    // The same object runs twice and uses the next prepared answer, so a chooser can be shown
    // again after it was accepted.
    EXPECT_EQ(chooser.Run(), IDCANCEL);
    EXPECT_EQ(answers.Choosers(), (std::vector<bool>{false, false}));
}

// ---- paths -----------------------------------------------------------------------------------------

TEST(Paths, SplitPathAndGetFileName)
{
    // The last dot starts the extension, so "Show.v2.dlpx" keeps "Show.v2" as its name, but a dot
    // at the very start does not. The directory has no slash at its end except for the root
    // itself, and a path that ends with a slash has no name.
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
        const char* extension;
        const char* fileName;
    } cases[] = {
        {"/home/eng/Show.dlpx", "/home/eng", "Show", "dlpx", "Show.dlpx"},
        {"/Show.dlpx", "/", "Show", "dlpx", "Show.dlpx"},
        {"Show.v2.dlpx", "", "Show.v2", "dlpx", "Show.v2.dlpx"},
        {"/a/b/README", "/a/b", "README", "", "README"},
        {"/a/.hidden", "/a", ".hidden", "", ".hidden"},
        {"/a/dir/", "/a/dir", "", "", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        // The three outputs have the full size the function may fill: 1023 bytes and the
        // terminating zero.
        char directory[1024], name[1024], extension[1024];
        SplitPath(c.path, directory, name, extension);
        EXPECT_STREQ(directory, c.directory) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(extension, c.extension) << c.path;
        LVariString fileName;
        GetFileName(c.path, fileName);
        EXPECT_EQ(fileName, c.fileName) << c.path;
    }
    // Outputs may be left out, and each holds at most 1023 bytes.
    const std::string longName = "/x/" + std::string(2000, 'n') + ".dlpx";
    char name[1024];
    SplitPath(longName.c_str(), nullptr, name, nullptr);
    // The 2000 letters are cut to 1023, which with the zero fills the 1024 byte buffer exactly;
    // the null outputs are passed over.
    EXPECT_EQ(std::strlen(name), 1023u);
}

}  // namespace
