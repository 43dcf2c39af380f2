// Every screen and popup key of the replica and the F-keys of the screens
// and popups they open, in the running program with real X input: each
// window opens with its title, its popups open over it, and nothing is drawn
// before it is whole (the sanitizer build stops at such a draw; the
// optimised one counts it); and an F-key pressed before the tick that opens
// the screen of a screen key acts on that screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/panel/PanePanelSwLED.h"
#include "console/params/target/FxTarget.h"
#include "support/AppPanelFixture.h"
#include "support/CaseName.h"
#include "support/PanelInput.h"

namespace {

struct SKeyCase {
    const char* what;
    const char* key;     // the key's label on the panel, its lines joined by a blank
    const char* window;  // the title of the window it shows
    // F-keys of the computer keyboard pressed on that window (as a fresh
    // program shows it), each with the title of the popup it opens.
    std::vector<std::pair<int, const char*>> fkeys;
};

class ScreenKeysFixture : public test::AppPanelInputFixture {
protected:
    static CHMIWindow* FrontWindow()
    {
        CHMIWindowGroup* group = CHMIWindowGroup::GetActive();
        return group && !group->GetWindows().empty() ? group->GetWindows().front() : nullptr;
    }
    // A window's title on one line ("" for none); Front: the front window's.
    static std::string Front() { return Title(FrontWindow()); }
    static std::string Title(const CHMIWindow* w)
    {
        std::string title = w && w->GetTitle() ? w->GetTitle() : "";
        std::replace(title.begin(), title.end(), '\r', ' ');
        title.erase(std::unique(title.begin(), title.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                    title.end());
        return title;
    }
    bool ClickKey(const std::string& label)
    {
        auto* key = test::PanelInput::Find<CPanePanelSwLEDwTS>(
            root, [&](CPanePanelSwLEDwTS& k) { return test::PanelInput::KeyLabel(k) == label; });
        return key && input.Click(key->GetRootRect());
    }
};

class ScreenKeysInProgram : public ScreenKeysFixture, public ::testing::WithParamInterface<SKeyCase> {
protected:
    // Shows the key's window again: the popups over it closed, as their
    // CLOSE or CANCEL key does.
    bool Back(const SKeyCase& c)
    {
        for (int i = 0; i < 4 && Front() != c.window; ++i) {
            CHMIWindow* w = FrontWindow();
            if (w && w->GetWindowId() != kWinIdScreen && Front() != c.window) {
                w->RequestClose();
                Pump([&] { return FrontWindow() != w; });
            } else {
                ClickKey(c.key);
                Pump([&] { return Front() == c.window; });
            }
        }
        return Front() == c.window;
    }
};

TEST_P(ScreenKeysInProgram, OpensItsWindowAndThePopupsOfItsFKeys)
{
    const SKeyCase& c = GetParam();
    const int refused = CHMIPaneBuild::GetRefusedDraws();
    ASSERT_TRUE(ClickKey(c.key)) << c.key;
    ASSERT_TRUE(Pump([&] { return Front() == c.window; })) << c.key << " shows " << Front();
    for (const auto& [f, title] : c.fkeys) {
        ASSERT_TRUE(Back(c)) << "back to " << c.window << " from " << Front();
        char key[4];
        std::snprintf(key, sizeof key, "F%d", f);
        ASSERT_TRUE(input.Key(key));
        EXPECT_TRUE(Pump([&, t = std::string(title)] { return Front() == t; }))
            << "F" << f << " of " << c.window << ": " << Front() << ", not " << title;
    }
    ASSERT_TRUE(Back(c));
    EXPECT_EQ(CHMIPaneBuild::GetRefusedDraws(), refused) << "a pane drawn before it was whole";
}

// clang-format off
const SKeyCase kKeyCases[] = {
    {"ChannelDisplay", "CH DISP", "CHANNEL DISPLAY",
     {{2, "NAME EDIT"}, {3, "CHANNEL COPY"}, {4, "CHANNEL LIBRARY"}, {5, "GROUP ASSIGN"}, {8, "PATCHBAY"}}},
    {"Meter", "METER", "METER", {{6, "METER SETUP"}}},
    {"EffectsGeq", "EFFECTS/ GEQ", "EFFECTS / GEQ", {{8, "FX EDIT"}}},
    {"Patchbay", "PATCHBAY", "PATCHBAY", {{6, "INPUT PATCHBAY LIBRARY"}}},
    {"DcaGroup", "DCA GROUP", "DCA GROUP", {{7, "NAME EDIT"}, {8, "DCA GROUP ASSIGN"}}},
    {"MuteGroup", "MUTE GROUP", "MUTE GROUP", {{7, "NAME EDIT"}, {8, "MUTE GROUP ASSIGN"}}},
    {"TalkbackOscillator", "TALKBACK/ OSC", "TALKBACK / OSCILLATOR", {}},
    {"Monitor", "MONITOR", "MONITOR", {{8, "Pimbo MANAGER"}}},
    {"Scene", "SCENE", "SCENE", {{2, "SCENE STORE"}, {3, "SCENE LIST EDIT"}, {6, "GLOBAL SCOPE"}}},
    {"Gate", "GATE/EXP", "GATE / EXPANDER", {{1, "GATE / EXPANDER OVERVIEW"}, {4, "GATE/EXP LIBRARY"}}},
    {"Compressor", "COMP", "COMPRESSOR", {{1, "COMPRESSOR OVERVIEW"}, {4, "COMP LIBRARY"}}},
    {"Equalizer", "EQ", "4-BAND EQ", {{4, "EQ LIBRARY"}}},
    {"Sends", "SENDS", "AUX / MTX SENDS", {{6, "ALL CH SEND POINTS"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Keys, ScreenKeysInProgram, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.what); });

// The console software's ticks held back, as on a busy machine: EFFECTS/GEQ
// clicked, its screen waiting for the next tick, then F8 on the keyboard.
// F8 is the F-key of the screen asked for (FX EDIT of FX4), not of the
// screen still shown (CHANNEL DISPLAY's PATCHBAY).
class ScreenKeysBeforeTheTick : public ScreenKeysFixture {};

TEST_F(ScreenKeysBeforeTheTick, AKeyRightAfterAScreenKeyActsOnTheScreenAskedFor)
{
    ASSERT_TRUE(Pump([] { return Front() == "CHANNEL DISPLAY"; }));
    struct HeldTicks {
        HeldTicks() { gMainFrame->KillTimer(1); }
        ~HeldTicks() { gMainFrame->SetTimer(1, CMainFrame::kTimerMs); }
    };
    {
        HeldTicks held;
        CLCDWindowGroup* lcd = GetLCDWindowGroup();
        ASSERT_TRUE(ClickKey("EFFECTS/ GEQ"));
        ASSERT_TRUE(Pump([&] { return lcd->GetCountdown() != 0; })) << "the screen asked for, waiting for its tick";
        ASSERT_EQ(Front(), "CHANNEL DISPLAY");
        ASSERT_TRUE(input.Key("F8"));
        EXPECT_TRUE(Pump([] { return Front() == "FX EDIT"; })) << Front();
    }
    // Ticking again: once no screen waits and the windows are redrawn,
    // nothing else opens.
    CLCDWindowGroup* lcd = GetLCDWindowGroup();
    ASSERT_TRUE(Pump([&] { return lcd->GetCountdown() == 0 && !lcd->IsLayoutChanged(); }));
    EXPECT_EQ(Front(), "FX EDIT");
    EXPECT_EQ(GetTargetFxServer().GetUnit(), 3) << "FX4";
    EXPECT_EQ(Title(lcd->FindWindow(kWinIdScreen)), "EFFECTS / GEQ") << "the screen under it";
}

}  // namespace
