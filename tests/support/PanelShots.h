// Pictures of the running program's panel: the 965 x 685 panel below the
// menu bar, the LCD at (11, 11) of it with its running clock, and a click or
// a key that waits until the panel has changed; a fixture of the running
// program at its start picture.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "host/os/os_image_file.h"
#include "support/PrivateDisplay.h"
#include "support/golden.h"
#include "support/gui_smoke.h"

namespace panelshots {

constexpr int kLcdWidth = 800, kLcdHeight = 480;
constexpr int kPanelWidth = 965, kPanelHeight = 685;
constexpr int kLcdLeft = 11;

inline uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFFu; }

inline os::RgbaImage Crop(const os::RgbaImage& shot, int left, int top, int width, int height)
{
    os::RgbaImage out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.at(x, y) = shot.at(left + x, top + y) | 0xFF000000u;
    return out;
}

// The clock of the LCD's title bar (date and time), in panel coordinates.
inline bool InClock(int x, int y)
{
    return y >= kLcdLeft && y < kLcdLeft + 45 && x >= kLcdLeft + 477 && x < kLcdLeft + 564;
}

// The title bar's scene number, which blinks while the selected scene is not
// the current one, in panel coordinates.
inline bool InSceneNumber(int x, int y)
{
    return y >= kLcdLeft + 3 && y < kLcdLeft + 23 && x >= kLcdLeft + 698 && x < kLcdLeft + 728;
}

// The panel with the clock (and, when asked, the blinking scene number)
// blacked out.
inline os::RgbaImage WithoutClock(const os::RgbaImage& panel, bool sceneNumber = false)
{
    os::RgbaImage masked = panel;
    for (int y = 0; y < panel.height; ++y)
        for (int x = 0; x < panel.width; ++x)
            if (InClock(x, y) || (sceneNumber && InSceneNumber(x, y))) masked.at(x, y) = 0xFF000000u;
    return masked;
}

// Does `act` (a click, a key) and waits until the panel differs from what it
// showed before (then a moment more, so that the whole change is drawn).
template <class Act>
bool ActAndWaitForChange(test::RunningApp& app, int menuBar, os::RgbaImage& panel, Act act)
{
    const os::RgbaImage before = panel;
    if (!act()) return false;
    for (int i = 0; i < 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        os::RgbaImage shot;
        if (!app.Screenshot(shot) || shot.height < menuBar + kPanelHeight) continue;
        os::RgbaImage now = Crop(shot, 0, menuBar, kPanelWidth, kPanelHeight);
        bool changed = false;
        for (int py = 0; py < kPanelHeight && !changed; ++py)
            for (int px = 0; px < kPanelWidth && !changed; ++px)
                changed = !InClock(px, py) && Rgb(now.at(px, py)) != Rgb(before.at(px, py));
        if (!changed) continue;
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        if (!app.Screenshot(shot)) return false;
        panel = Crop(shot, 0, menuBar, kPanelWidth, kPanelHeight);
        return true;
    }
    return false;
}

// Clicks the panel at (x, y) and waits until the panel has changed.
inline bool ClickAndWaitForChange(test::RunningApp& app, int menuBar, int x, int y, os::RgbaImage& panel)
{
    return ActAndWaitForChange(app, menuBar, panel, [&] { return app.Click(x, menuBar + y); });
}

// Waits (up to 30 s) until the running program's panel shows `start`
// everywhere but the clock; `panel` and `menuBar` get what was seen.
inline bool WaitForPanel(test::RunningApp& app, const os::RgbaImage& start, os::RgbaImage& panel, int& menuBar)
{
    os::RgbaImage shot;
    for (int i = 0; i < 600; ++i) {
        if (!app.Screenshot(shot)) return false;
        if (shot.width == kPanelWidth && shot.height > kPanelHeight) {
            menuBar = shot.height - kPanelHeight;
            panel = Crop(shot, 0, menuBar, kPanelWidth, kPanelHeight);
            bool same = true;
            for (int y = 0; y < kPanelHeight && same; y += 2)
                for (int x = 0; x < kPanelWidth && same; x += 2)
                    same = InClock(x, y) || Rgb(panel.at(x, y)) == Rgb(start.at(x, y));
            if (same) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Waits until the panel shows the reviewed start picture (the clock aside);
// gives the panel, the menu bar's height above it and, when asked, the
// start picture.
inline bool WaitForStartPicture(test::RunningApp& app, os::RgbaImage& panel, int& menuBar,
                                os::RgbaImage* startOut = nullptr)
{
    os::RgbaImage start;
    if (!os::LoadPng(YUBO_GOLDEN_DIR "/app/main/panel_start.png", start)) return false;
    if (startOut) *startOut = start;
    return WaitForPanel(app, start, panel, menuBar);
}

// The panel, shot again, compared with the reviewed picture tests/golden/
// <golden>.png, the clock and the points where `hidden`(x, y) holds blacked
// out.  A panel still being drawn (a busy machine draws a change in several
// steps) gets time to come to the picture; `panel` gets what was last seen.
template <class Hidden>
::testing::AssertionResult PanelShowsSoon(test::RunningApp& app, int menuBar, os::RgbaImage& panel,
                                          const std::string& golden, Hidden hidden)
{
    const auto take = [&] {
        os::RgbaImage shot;
        if (app.Screenshot(shot) && shot.width == kPanelWidth && shot.height >= menuBar + kPanelHeight)
            panel = Crop(shot, 0, menuBar, kPanelWidth, kPanelHeight);
        os::RgbaImage masked = panel;
        for (int y = 0; y < panel.height; ++y)
            for (int x = 0; x < panel.width; ++x)
                if (InClock(x, y) || hidden(x, y)) masked.at(x, y) = 0xFF000000u;
        return masked;
    };
    return test::BecomesGolden(take, golden, test::SleepUntil);
}

// A test of the running program from its start picture on: its own display
// (or the test run's Xvfb), the program started, its panel at the start
// picture (kept in `start`).
class AppAtStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.Ok() || test::HaveDisplay()) << "the GUI tests run under Xvfb (tools/test.sh)";
        ASSERT_TRUE(app.Start());
        ASSERT_TRUE(WaitForStartPicture(app, panel, menuBar, &start)) << "the start picture";
    }
    // A click on a panel point; true once the panel has changed.
    bool Click(int x, int y) { return ClickAndWaitForChange(app, menuBar, x, y, panel); }
    // A key (an X key name) typed into the window; true once the panel has
    // changed.
    bool Key(const std::string& name)
    {
        return ActAndWaitForChange(app, menuBar, panel, [&] { return app.SendKey(name); });
    }
    // The panel (clock aside) against a reviewed picture, given time to
    // finish drawing.
    ::testing::AssertionResult Shows(const std::string& golden)
    {
        return PanelShowsSoon(app, menuBar, panel, golden, [](int, int) { return false; });
    }

    test::PrivateDisplay display;
    test::RunningApp app;
    os::RgbaImage panel, start;
    int menuBar = 0;
};

}  // namespace panelshots
