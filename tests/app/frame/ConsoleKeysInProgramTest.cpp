// The user defined keys, the recorder's transport keys and the panel's direct
// keys in the running program: the computer keyboard's Alt column and the
// Console menu's items, which name a user key's function and show the lamps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/glue/KeyGlue.h"
#include "console/data/library/TargetScene.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/kit/ScreenKeyCodes.h"
#include "console/panel/PanelOutput.h"
#include "console/panel/UISelChDirSwHandlers.h"
#include "console/panel/recorder/CorvanPrm.h"
#include "console/panel/recorder/Transport.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/TargetCh.h"
#include "console/task/userbtn/UserBtnHandlers.h"
#include "console/task/userbtn/UserBtnManager.h"
#include "host/os/os_menu.h"
#include "host/os/os_x11_probe.h"
#include "support/AppPanelFixture.h"
#include "support/PanelInput.h"

namespace {

class ConsoleKeysInProgram : public test::AppPanelInputFixture {
protected:
    // User key b (0-7) gets a function, as the user's settings hold it, and
    // its handler is built.
    static bool Assign(int b, int level1, int level2, const std::string& name)
    {
        gLocalUsrPrmRW->Set(UserPrmId(0x10, b), level1);
        gLocalUsrPrmRW->Set(UserPrmId(0x11, b), level2);
        gLocalUsrPrmRW->Set(UserPrmId(0x12, b), 0);
        return Pump([&] {
            return gUIUserBtnManager && gUIUserBtnManager->GetFunctionName(b) == name &&
                   !dynamic_cast<CUIUserBtnHndlNONE*>(gUIUserBtnManager->GetHandler(b));
        });
    }
    // A key of the keyboard with Alt, pressed and let go; done() holds once
    // the press has acted, and the release is awaited too.
    bool AltKey(const char* name, const std::function<bool()>& done)
    {
        return input.Key(name, os::X11Probe::kAlt) && Pump(done) && Pump([] { return AltConsoleKeysDown() == 0; });
    }
    // The Console menu's line of a key's item as it shows when the menu opens.
    static std::string MenuLine(uint32_t tag)
    {
        os::PaneWindow* window = gMainFrame->GetNSWindow()->Native();
        if (!os::OpenMenuOf(window, tag)) return "";
        const std::string start = std::string("_Console: ") + kAltConsoleKey[tag - kCmdConsoleKeyFirst].name;
        for (const std::string& line : os::DescribeMenus(window))
            if (line.rfind(start, 0) == 0) return line;
        return "";
    }
};

TEST_F(ConsoleKeysInProgram, AUserKeyRunsItsFunctionFromTheKeyboardAndTheMenu)
{
    EXPECT_EQ(MenuLine(kCmdConsoleKeyFirst), "_Console: USER DEFINED KEY 1 <Alt>1 [ ]") << "nothing assigned";
    ASSERT_TRUE(Assign(0, 1, 5, "SCENE NEXT"));
    const int scene = GetSelectedSceneNumber();
    EXPECT_TRUE(AltKey("1", [&] { return GetSelectedSceneNumber() == scene + 1; })) << "Alt+1: the next scene";
    EXPECT_EQ(MenuLine(kCmdConsoleKeyFirst), "_Console: USER DEFINED KEY 1: SCENE NEXT <Alt>1 [ ]");
    Command(kCmdConsoleKeyFirst);
    EXPECT_EQ(GetSelectedSceneNumber(), scene + 2) << "the menu item presses the key";

    // MUTE GROUP 1 on user key 2: its lamp lights while the group mutes.
    constexpr int kLamp2 = kUserBtnFirstLed + 1;
    ASSERT_TRUE(Assign(1, 5, 0, "MUTE GROUP 1"));
    ASSERT_TRUE(AltKey("2", [] { return PanelLedState(kLamp2) != 0; })) << "the group mutes";
    EXPECT_EQ(MenuLine(kCmdConsoleKeyFirst + 1), "_Console: USER DEFINED KEY 2: MUTE GROUP 1 <Alt>2 [x]");
    Command(kCmdConsoleKeyFirst + 1);
    EXPECT_EQ(PanelLedState(kLamp2), 0) << "the menu item unmutes";
    EXPECT_EQ(MenuLine(kCmdConsoleKeyFirst + 1), "_Console: USER DEFINED KEY 2: MUTE GROUP 1 <Alt>2 [ ]");
}

TEST_F(ConsoleKeysInProgram, PlayStartsAndStopsTheChosenRecorderUnitsTransport)
{
    // The recorder unit on snake port A controls the transport.
    constexpr int kKind = 2;
    CCorvanTransport* transport = GetTransportByKind(kKind);
    ASSERT_NE(transport, nullptr);
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmRecCtrlUseTransport), 1));
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmRecCtrlKind), kKind));
    gCorvanPrmInfoManager->SetUnitPresent(kKind, true);
    const PrmId command = CorvanPrmId::Make(kKind, kCorvanBlockTransport, 0, 0, kCorvanTransportCommand);
    ASSERT_EQ(transport->GetState(), kTransportStop);

    ASSERT_TRUE(AltKey("p", [&] { return gCorvanPrmRW->Get(command) == 1; })) << "play goes to the unit";
    EXPECT_TRUE(Pump([&] { return transport->GetState() == kTransportPlay; }));
    EXPECT_EQ(MenuLine(kCmdConsoleKeyFirst + 10), "_Console: RECORDER PLAY <Alt>p");

    Command(kCmdConsoleKeyFirst + 10);
    EXPECT_TRUE(Pump([&] { return gCorvanPrmRW->Get(command) == 0 && transport->GetState() == kTransportStop; }))
        << "PLAY while playing stops";
}

TEST_F(ConsoleKeysInProgram, TheDirectKeysSwitchTheSelectedChannelAndClearTheSolos)
{
    using Keys = CUISelChDirSwHandlers;
    CPanePanelChSelSwLED* sel = nullptr;  // SEL of CH3 on the panel
    ASSERT_TRUE(Pump([&] { return (sel = test::PanelInput::SelKey(root, 2)) != nullptr; }));
    ASSERT_TRUE(input.Click(sel->GetRootRect()));
    ASSERT_TRUE(Pump([] { return gSelTargetCh->GetKind() == kTargetChCh && gSelTargetCh->GetIndex() == 2; }));
    const auto ch3 = [](int prm) { return gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockCh, 2, 0, prm)); };
    const int eq = ch3(kChPrmEqSw);
    ASSERT_TRUE(AltKey("q", [&] { return ch3(kChPrmEqSw) == 1 - eq; })) << "Alt+Q: EQ of CH3";
    EXPECT_TRUE(Pump([&] { return (PanelLedState(Keys::kLedEq) != 0) == (eq == 0); })) << "the EQ lamp follows";
    EXPECT_EQ(MenuLine(kCmdConsoleKeyFirst + 12), eq == 0 ? "_Console: EQ <Alt>q [x]" : "_Console: EQ <Alt>q [ ]");
    ASSERT_EQ(ch3(kChPrmHpfSw), 0);
    Command(kCmdConsoleKeyFirst + 13);
    EXPECT_TRUE(Pump([&] { return ch3(kChPrmHpfSw) == 1 && PanelLedState(Keys::kLedHpf) != 0; }))
        << "the menu's HPF switches the filter on";
    EXPECT_EQ(MenuLine(kCmdConsoleKeyFirst + 13), "_Console: HPF <Alt>l [x]");

    ConsoleKeyTap(640 + 2);  // SOLO of CH3 on the panel
    ASSERT_TRUE(Pump([&] { return ch3(kChPrmSolo) == 1 && PanelLedState(Keys::kLedSoloClear) != 0; }));
    EXPECT_TRUE(AltKey("x", [&] { return ch3(kChPrmSolo) == 0; })) << "Alt+X: SOLO CLEAR";
    EXPECT_TRUE(Pump([] { return PanelLedState(Keys::kLedSoloClear) == 0; }));
}

// Each in front of the popups open: here SCENE STORE, which stands in front
// of the plain popups and the select popups.
TEST_F(ConsoleKeysInProgram, TheConsoleMenuOpensItsPopupsInFrontOfThoseOpen)
{
    // The front window of the LCD and its title.
    const auto window = []() -> CHMIWindow* {
        CHMIWindowGroup* group = CHMIWindowGroup::GetActive();
        return group && !group->GetWindows().empty() ? group->GetWindows().front() : nullptr;
    };
    const auto front = [&] { return std::string(window() && window()->GetTitle() ? window()->GetTitle() : ""); };
    ConsoleKeyTap(kKeyScene);
    ASSERT_TRUE(Pump([&] { return front() == "SCENE"; })) << front();
    ASSERT_TRUE(input.Key("F2"));  // STORE
    ASSERT_TRUE(Pump([&] { return front() == "SCENE STORE"; })) << front();
    for (const auto& item :
         {std::pair{kCmdConsoleSceneQuickView, "SCENE QUICKVIEW"}, std::pair{kCmdConsoleLcrSetup, "LCR SETUP"},
          std::pair{kCmdConsoleQuilloInitialize, "Pimbo INITIALIZE"},
          std::pair{kCmdConsoleRecSrc1, "RECORDER SOURCE SELECT"},
          std::pair{kCmdConsoleRecDst1, "RECORDER DESTINATION SELECT"}}) {
        const std::string title = item.second;
        Command(item.first);
        EXPECT_TRUE(Pump([&] { return front() == title; })) << title << ", not " << front();
        if (front() == title) window()->RequestClose();
        EXPECT_TRUE(Pump([&] { return front() != title; })) << title << " closes";
    }
}

}  // namespace
