// Host windows: a window built from a pane table shows the panel pictures on
// the X display, and a click on a key toggles it (under Xvfb in the test run).
#include <gtest/gtest.h>

#include <unistd.h>

#include "host/draw/LImageData.h"
#include "host/os/os_app.h"
#include "host/os/os_view.h"
#include "host/os/os_x11_probe.h"
#include "support/HostWindowFixture.h"
#include "support/PaneTestKit.h"
#include "host/ui/window/LWindow.h"
#include "host/ui/window/LWindowTemplates.h"
#include "support/PrivateDisplay.h"
#include "support/golden.h"
#include "support/gui_smoke.h"

using namespace hosttest;

namespace {

// Runs the toolkit's loop until done() holds, at most 20 s (a busy machine
// can be slow to show and draw a window).
template <class Done>
bool PumpUntil(Done done)
{
    for (int i = 0; i < 1000 && !done(); ++i) os::PumpEvents(20);
    return done();
}

// Captures the window until `ready` accepts the picture.
template <class Ready>
bool CaptureWhen(os::X11Probe& probe, unsigned long xwin, os::RgbaImage& shot, Ready ready)
{
    return PumpUntil([&] { return probe.Capture(xwin, shot) && ready(shot); });
}

// The X window of ours with this title, once it is on the screen (0: none came).
unsigned long WaitForWindow(os::X11Probe& probe, const char* title)
{
    unsigned long xwin = 0;
    PumpUntil([&] { return (xwin = probe.FindWindow(title, getpid())) != 0; });
    return xwin;
}

template <int Id>
LPane* NewPicture(LDataStream& s, LPane* parent)
{
    return new LPaneImage(s, parent, Id);
}
LPane* NewKey(LDataStream& s, LPane* parent) { return new LPaneImgBtn2sV(s, parent); }

// An invisible pane that records which press operations the view calls.
struct ClickLog : LPane, LMouseHandler {
    ClickLog(LDataStream& s, LPane* parent) : LPane(s, parent), LMouseHandler(this) {}
    bool AcceptsMouseDown(int, const LPoint&) override
    {
        log.push_back("down");
        return false;
    }
    bool AcceptsMouseDownRepeat(int, const LPoint&) override
    {
        log.push_back("repeat");
        return false;
    }
    std::vector<std::string> log;
};
LPane* NewClickLog(LDataStream& s, LPane* parent) { return new ClickLog(s, parent); }

class HostWindow : public HostWindowFixture {};

void ShowPanelWindowAndClickAKey(bool shared)
{
    static const char* kTitle = "hostdraw panel test";
    TableWriter w;
    w.Pane(&NewPicture<165>).Rect(0, 0, 0, 0)          // panel background
        .Pane(&NewPicture<130>).Rect(4, 4, 0, 0)       // two channel strips
        .Pane(&NewPicture<130>).Rect(40, 4, 0, 0)
        .Pane(&NewPicture<131>).Rect(15, 100, 0, 0)    // fader knobs on them
        .Pane(&NewPicture<131>).Rect(51, 120, 0, 0)
        .Pane(&NewKey).Rect(90, 10, 0, 0).CharControl(0, 1).U32(135).Id(1)
        .Pane(&NewKey).Rect(90, 45, 0, 0).CharControl(0, 1).U32(135).Id(2)
        .Pane(&NewKey).Rect(90, 80, 0, 0).CharControl(0, 1).U32(134).Id(3)
        .Pane(&NewKey).Rect(140, 80, 0, 0).CharControl(0, 1).U32(155).Id(4)
        .Pane(&NewClickLog).Rect(160, 10, 60, 50).Id(5)
        .End();
    auto* window = new LWindow(w.Table(), nullptr);
    window->SetTitle(kTitle);
    window->SetRect(LRect{0, 0, 230, 170});
    window->SetCenterOnCreate(false);
    window->Show();
    LPaneRoot* root = window->GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Image()->Shown() != nullptr, shared) << "where the root image's pixels live";
    dynamic_cast<LPaneImgBtn2sV*>(root->FindPaneById(2))->SetValue(1);

    os::X11Probe probe;
    ASSERT_TRUE(probe.IsOpen());
    const unsigned long xwin = WaitForWindow(probe, kTitle);
    ASSERT_NE(xwin, 0u) << "the window did not appear";
    os::RgbaImage shot;
    // The window is on the screen before the toolkit has drawn it: on a busy
    // machine the first picture may still be empty.
    ASSERT_TRUE(CaptureWhen(probe, xwin, shot, [](const os::RgbaImage& s) {
        return s.width == 230 && s.height == 170 && s.at(0, 0) != 0xFF000000u;
    }));
    EXPECT_TRUE(test::MatchesGolden(shot, "platform/hostdraw_panel"));

    auto* key = dynamic_cast<LPaneImgBtn2sV*>(root->FindPaneById(1));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetValue(0), 0);
    ASSERT_TRUE(probe.Click(xwin, 90 + 30, 10 + 12));
    PumpUntil([&] { return key->GetValue(0) != 0; });
    EXPECT_EQ(key->GetValue(0), 1) << "the click toggled the key";
    os::PumpEvents(100);
    ASSERT_TRUE(probe.Capture(xwin, shot));
    const uint32_t lit = shot.at(90 + 30, 45 + 13);  // the key lit from the start
    EXPECT_EQ(shot.at(90 + 30, 10 + 13), lit) << "the clicked key shows lit now";

    // Three quick clicks: a press, a double-click press, and a press again
    // (the toolkit's own double- and triple-click events are not counted again).
    auto* clicks = dynamic_cast<ClickLog*>(root->FindPaneById(5));
    ASSERT_NE(clicks, nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(probe.Click(xwin, 170, 20));
    PumpUntil([&] { return clicks->log.size() >= 3; });
    EXPECT_EQ(clicks->log, (std::vector<std::string>{"down", "repeat", "down"}));

    window->CloseWindow();
    os::PumpEvents(50);
    EXPECT_EQ(probe.FindWindow(kTitle, getpid()), 0u);
}

// The window shows its root image from memory shared with the X server when
// the display has MIT-SHM, else from the image's own memory: the same picture,
// and a change drawn after a paint (the server may still be reading the
// shared pixels) shows as well.
TEST_F(HostWindow, PanelWindowShowsItsPicturesAndAKeyClickToggles)
{
    for (const bool share : {true, false}) {
        SCOPED_TRACE(share ? "shared with the X server" : "own memory");
        os::SetShareShownPixels(share);
        ShowPanelWindowAndClickAKey(share);
        os::SetShareShownPixels(true);
    }
}

TEST_F(HostWindow, EveryWindowIdHasATemplateWithItsTags)
{
    for (int id : {100, 128, 138, 139, 144, 146, 153, 161, 163, 185, 186, 187}) {
        MyCocoaWindow* window = GetWindowById(id);
        ASSERT_NE(window, nullptr) << id;
        delete window;
    }
    EXPECT_EQ(GetWindowById(127), nullptr);
    MyCocoaWindow* about = GetWindowById(100);
    ASSERT_NE(about, nullptr);
    EXPECT_NE(about->FindViewWithTag(1047), nullptr);
    EXPECT_EQ(about->FindViewWithTag(1048), nullptr);
    delete about;
    MyCocoaWindow* progress = GetWindowById(146);
    ASSERT_NE(progress, nullptr);
    for (int tag : {1014, 1015, 2}) EXPECT_NE(progress->FindViewWithTag(tag), nullptr) << tag;
    delete progress;
    EXPECT_EQ(MyWindowTemplate::CreateByTemplate("../ui/DlgAbout"), nullptr);
}

// A 200 x 161 window in a scroll view, as the main window is, showing two
// opaque pictures.
LWindow* ShowScrollWindow(const char* title)
{
    struct ScrollWindow : LWindow {
        using LWindow::LWindow;
        bool WantsScrollView() override { return true; }
    };
    TableWriter w;
    w.Pane(&NewPicture<165>).Rect(0, 0, 0, 0).Pane(&NewPicture<130>).Rect(0, 0, 0, 0).End();
    auto* window = new ScrollWindow(w.Table(), nullptr);
    window->SetTitle(title);
    window->SetRect(LRect{0, 0, 200, 161});
    window->SetCenterOnCreate(false);
    window->Show();
    return window;
}

TEST_F(HostWindow, AWindowThatWantsAScrollViewShowsItsPanesInOne)
{
    static const char* kTitle = "hostdraw scroll test";
    LWindow* window = ShowScrollWindow(kTitle);
    ASSERT_NE(window->GetNSWindow(), nullptr);
    EXPECT_TRUE(window->GetNSWindow()->Native()->HasScrollContent());

    os::X11Probe probe;
    const unsigned long xwin = WaitForWindow(probe, kTitle);
    ASSERT_NE(xwin, 0u);
    // The pictures are opaque: the root image shows unchanged through the scroller.
    LCGImageARGB* image = window->GetRoot()->Image();
    os::RgbaImage shot;
    CaptureWhen(probe, xwin, shot, [&](const os::RgbaImage& s) {
        return s.width == 200 && s.height == 161 &&
               (s.at(150, 100) & 0xFFFFFF) == (image->Pixels()[100 * 200 + 150] & 0xFFFFFF);
    });
    EXPECT_EQ(shot.width, 200);
    EXPECT_EQ(shot.height, 161);
    ASSERT_GE(shot.pixels.size(), size_t(200 * 161));
    for (int x : {20, 150})
        EXPECT_EQ(shot.at(x, 100) & 0xFFFFFF, image->Pixels()[100 * 200 + x] & 0xFFFFFF) << x;
    window->CloseWindow();
    os::PumpEvents(50);
}

// A changed area of the root image shows as the window's whole redraw shows
// it: opaque pixels (drawn by the view itself) and see-through ones (where
// the toolkit draws what lies under the view first) alike.
TEST_F(HostWindow, AChangedAreaLooksAsInTheWholeRedraw)
{
    static const char* kTitle = "hostdraw area test";
    LWindow* window = ShowScrollWindow(kTitle);
    LPaneRoot* root = window->GetRoot();
    ASSERT_NE(root, nullptr);
    LCGImageARGB* image = root->Image();
    const LRect areas[3] = {{20, 20, 40, 40}, {60, 20, 80, 40}, {100, 20, 120, 40}};
    auto fill = [&](const LRect& r, uint32_t argb, bool invalidate) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) image->Pixels()[y * 200 + x] = argb;
        if (invalidate) root->Invalidate(r, false);
    };
    // Opaque, see-through and half see-through, in the window's first (whole) redraw.
    const uint32_t first[3] = {0xFF2040C0u, 0x00000000u, 0x80402010u};
    for (int i = 0; i < 3; ++i) fill(areas[i], first[i], false);
    os::X11Probe probe;
    const unsigned long xwin = WaitForWindow(probe, kTitle);
    ASSERT_NE(xwin, 0u);
    auto showing = [&](uint32_t rgb) {
        return [rgb](const os::RgbaImage& s) {
            return s.width == 200 && s.height == 161 && (s.at(30, 30) & 0xFFFFFF) == rgb;
        };
    };
    os::RgbaImage whole;
    ASSERT_TRUE(CaptureWhen(probe, xwin, whole, showing(0x2040C0u)));
    os::PumpEvents(200);
    ASSERT_TRUE(probe.Capture(xwin, whole));

    // The areas change and change back, each drawn again on its own.
    for (const LRect& r : areas) fill(r, 0xFF00A000u, true);
    os::RgbaImage byAreas;
    ASSERT_TRUE(CaptureWhen(probe, xwin, byAreas, showing(0x00A000u)));
    for (int i = 0; i < 3; ++i) fill(areas[i], first[i], true);
    ASSERT_TRUE(CaptureWhen(probe, xwin, byAreas, showing(0x2040C0u)));
    os::PumpEvents(200);
    ASSERT_TRUE(probe.Capture(xwin, byAreas));
    ASSERT_EQ(whole.pixels.size(), byAreas.pixels.size());
    for (int y : {30, 100})
        for (int x = 0; x < 200; ++x) ASSERT_EQ(byAreas.at(x, y), whole.at(x, y)) << x << "," << y;
    window->CloseWindow();
    os::PumpEvents(50);
}

// A dialog taking the keyboard and giving it back changes nothing in a
// scrolled view: its content is not drawn again (the windows lie apart, so
// neither uncovers the other).
TEST_F(HostWindow, AScrolledViewIsNotDrawnAgainWhenItsWindowLosesAndRegainsTheKeyboard)
{
    int draws = 0, mainFocus = 0, dialogFocus = 0;
    os::PaneViewEvents viewEvents;
    viewEvents.draw = [&](void*, int, int, int, int) { ++draws; };
    auto view = os::PaneView::Create(300, 200, viewEvents);
    ASSERT_NE(view, nullptr);
    os::PaneWindowEvents mainEvents;
    mainEvents.becameKey = [&] { ++mainFocus; };
    auto main = os::PaneWindow::Create("focus test main", 0, 0, 300, 200, true, mainEvents);
    main->SetContent(view->Widget(), true, 300, 200);
    main->Show(true);
    ASSERT_TRUE(PumpUntil([&] { return draws > 0 && mainFocus > 0; })) << "shown and given the keyboard";
    os::PumpEvents(100);

    const int drawn = draws;
    os::PaneWindowEvents dialogEvents;
    dialogEvents.becameKey = [&] { ++dialogFocus; };
    auto dialog = os::PaneWindow::Create("focus test dialog", 500, 300, 120, 80, true, dialogEvents);
    dialog->Show(true);
    ASSERT_TRUE(PumpUntil([&] { return dialogFocus > 0; })) << "the dialog has the keyboard";
    dialog.reset();
    main->Show(true);
    ASSERT_TRUE(PumpUntil([&] { return mainFocus > 1; })) << "the keyboard back";
    os::PumpEvents(200);
    EXPECT_EQ(draws, drawn);
}

TEST_F(HostWindow, AShownWindowReportsItsFrameAndTakesANewTitle)
{
    static const char* kTitle = "hostdraw title test";
    static const char* kRenamed = "hostdraw renamed test";
    auto* window = new LWindow(nullptr, nullptr);
    LRect frame;
    EXPECT_FALSE(window->GetFrameRect(frame)) << "no native window before it is made";
    window->SetTitle(kTitle);
    window->SetRect(LRect{0, 0, 150, 90});
    window->SetCenterOnCreate(false);
    window->Show();
    os::X11Probe probe;
    ASSERT_NE(WaitForWindow(probe, kTitle), 0u);
    ASSERT_TRUE(window->GetFrameRect(frame));
    EXPECT_EQ(frame.Width(), 150);
    EXPECT_EQ(frame.Height(), 90);

    window->GetNSWindow()->Native()->SetTitle(kRenamed);
    EXPECT_NE(WaitForWindow(probe, kRenamed), 0u) << "the X window carries the new title";
    EXPECT_EQ(probe.FindWindow(kTitle, getpid()), 0u);
    window->CloseWindow();
    os::PumpEvents(50);
}

TEST_F(HostWindow, TheCloseButtonAsksTheWindowAndDeletesItWhenAllowed)
{
    static int queries, deletions;
    queries = deletions = 0;
    struct Guarded : LWindow {
        using LWindow::LWindow;
        bool QueryClose() override { return ++queries > 1; }  // refuses the first time
        ~Guarded() override { ++deletions; }
    };
    static const char* kTitle = "hostdraw close test";
    auto* window = new Guarded(nullptr, nullptr);
    window->SetTitle(kTitle);
    window->SetCenterOnCreate(false);
    window->Show();
    os::X11Probe probe;
    const unsigned long xwin = WaitForWindow(probe, kTitle);
    ASSERT_NE(xwin, 0u);
    ASSERT_TRUE(probe.RequestClose(xwin));
    PumpUntil([] { return queries >= 1; });
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(deletions, 0) << "a refused close keeps the window";
    ASSERT_TRUE(probe.RequestClose(xwin));
    PumpUntil([] { return deletions >= 1; });
    EXPECT_EQ(deletions, 1) << "the window was deleted when its toolkit window went";
}

}  // namespace
