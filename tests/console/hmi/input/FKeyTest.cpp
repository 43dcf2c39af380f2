/*
 * Presses F-keys on a manager and checks which command of which window answers. The fixture makes
 * an eight-position manager the current one, and its tests open windows from scripts that list a
 * test window followed by its F-key commands. After a tick the manager shows what the windows
 * offer, and PressKey runs the command at that position. Commands built with Record append their
 * user value to gPressed, a list the tests share, so it tells which of them ran and in what order.
 */
#include "console/hmi/input/HMIFKey.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/HMITestPanes.h"
#include "support/ScopedGlobal.h"
#include "console/hmi/window/HMIWindow.h"

namespace {

using hmitest::TestWindow;
using hmitest::Tick;

std::vector<int> gPressed;
bool Record(int32_t user, CHMIFKeyCmdr*)
{
    gPressed.push_back(user);
    return true;
}
const char kA[] = "A";
const char kB[] = "B";

class FKeys : public ::testing::Test {
protected:
    FKeys() : manager(8) { gPressed.clear(); }
    // This body runs before the members are destroyed, so windows close while the manager is still
    // there and still current.
    ~FKeys() override { hmitest::CloseAllWindows(); }
    // A window with the given window id and F-key items (key, user value).
    static CHMIScript WindowWith(int id, std::vector<std::pair<int, int>> keys)
    {
        CHMIScriptBuilder b;
        b.Add<TestWindow>(HMIPt(0, 0), HMISz(100, 100), id);
        for (auto [key, user] : keys) b.Add<CHMIFKeyCmdr>(key, kA, &Record, user);
        return b.Build();
    }
    CHMIFKeyManager manager;
    ScopedFKeyManager current{&manager};
};

TEST_F(FKeys, TheLaterOfTwoEqualKeyNumbersIsShown)
{
    CHMIScriptBuilder b;
    b.Add<TestWindow>(HMIPt(0, 0), HMISz(10, 10), 700);
    b.Add<CHMIFKeyCmdr>(3, kA, &Record, 1);
    b.Add<CHMIFKeyCmdr>(1, kA, &Record, 2);
    b.Add<CHMIFKeyCmdr>(3, kB, &Record, 3).Add<FKeyActive>();
    const CHMIScript s = b.Build();
    CHMIWindow* w = OpenWindowScript(&s);
    ASSERT_NE(w, nullptr);
    // The second argument picks among commands with the same key number: 0 is the first added
    // (user value 1), -1 the last (3), and 2 is past the two that exist, so it gives null.
    EXPECT_EQ(w->FindCmdr(3, 0)->GetUserValue(), 1);
    EXPECT_EQ(w->FindCmdr(3, -1)->GetUserValue(), 3);
    EXPECT_EQ(w->FindCmdr(3, 2), nullptr);
    EXPECT_EQ(w->GetFirstCmdr()->GetKeyNumber(), 1) << "sorted by key number";

    EXPECT_TRUE(manager.PressKey(3)) << "a key pressed before the update acts on the window just opened";
    EXPECT_EQ(gPressed, std::vector<int>{3});
    Tick();
    EXPECT_TRUE(manager.PressKey(3));
    EXPECT_EQ(gPressed, (std::vector<int>{3, 3}));
    EXPECT_EQ(std::string(manager.GetShown(3)->GetLabel()), "B");
    EXPECT_TRUE(manager.AnyActive());
    EXPECT_TRUE(manager.PressActive());
    EXPECT_EQ(gPressed.back(), 3);
}

TEST_F(FKeys, AFrontWindowMasksTheKeysOfThoseBehindIt)
{
    // The popup defines key 0 alone. In front it answers 20, while keys 1 and 2 do nothing rather
    // than fall through to 11 and 12; once it closes, key 2 reaches 12 again.
    const CHMIScript screen = WindowWith(700, {{0, 10}, {1, 11}, {2, 12}});
    const CHMIScript popup = WindowWith(500, {{0, 20}});
    OpenWindowScript(&screen);
    Tick();
    EXPECT_TRUE(manager.PressKey(1));
    CHMIWindow* front = OpenWindowScript(&popup);
    Tick();
    EXPECT_TRUE(manager.PressKey(0));
    EXPECT_FALSE(manager.PressKey(1)) << "the popup hides positions it doesn't use";
    EXPECT_FALSE(manager.PressKey(2));
    front->Close();
    Tick();
    EXPECT_TRUE(manager.PressKey(2));
    EXPECT_EQ(gPressed, (std::vector<int>{11, 20, 12}));
}

TEST_F(FKeys, TheWindowsOwnHandlerWinsOverTheHandlersOfItsList)
{
    CHMIScriptBuilder b;
    b.Add<TestWindow>(HMIPt(0, 0), HMISz(100, 100), 700);
    b.Add<CHMIPaneFKeyHandler>(HMIPt(0, 0)).Add<CHMIFKeyCmdr>(0, kA, &Record, 2).Add<CHMIFKeyCmdr>(1, kA, &Record, 3);
    const CHMIScript s = b.Build();
    CHMIWindow* w = BuildWindowScript(&s);
    // The window's own command, added by code after the build.
    auto* own = new CHMIFKeyCmdr(kB, &Record, 1);
    {
        // InsertFKeyCmdr takes no handler argument, so the window is put into the global as the
        // handler for the length of this block.
        test::ScopedGlobal handler(gHMIBuild.fkeyHandler, w);
        InsertFKeyCmdr(0, own);
    }
    w->Open();
    Tick();
    manager.PressKey(0);
    manager.PressKey(1);
    // Key 0 is in both lists and the window's value 1 beats the pane handler's 2; key 1 is only in
    // the pane handler's list, so its 3 still runs.
    EXPECT_EQ(gPressed, (std::vector<int>{1, 3}));
}

TEST_F(FKeys, DisabledMissingAndDestroyedCommands)
{
    const CHMIScript s = WindowWith(700, {{0, 1}, {1, 2}});
    CHMIWindow* w = OpenWindowScript(&s);
    Tick();
    w->FindCmdr(0, 0)->SetEnabled(false);
    EXPECT_FALSE(manager.PressKey(0)) << "shown but disabled";
    EXPECT_NE(manager.GetShown(0), nullptr);

    CHMIFKeyCmdr bare;
    EXPECT_FALSE(bare.Execute()) << "no action and no handler";

    // A command that goes while shown clears its position.
    CHMIFKeyCmdr* second = w->FindCmdr(1, 0);
    EXPECT_EQ(second->GetShownPosition(), 1);
    // Deleting the command directly has to unhook it from both the manager's position and the
    // window's list, or one of them would keep a dangling pointer for the next press or lookup.
    delete second;
    EXPECT_EQ(manager.GetShown(1), nullptr);
    EXPECT_FALSE(manager.PressKey(1)) << "the window offers nothing there any more";
    EXPECT_EQ(w->FindCmdr(1, 0), nullptr) << "it left its handler's list";
}

TEST_F(FKeys, ACommandOpensAPopupOwnedByTheWindowOfItsHandler)
{
    // The command carries this script in its user value, so the script must still exist when the
    // key is pressed; static storage also keeps it past the fixture's closing of the windows.
    static const CHMIScript popup = WindowWith(500, {});
    CHMIScriptBuilder b;
    b.Add<TestWindow>(HMIPt(0, 0), HMISz(100, 100), 700);
    b.Add<CHMIFKeyCmdr>(2, kA, &OpenWindowScriptFor, HMIScriptUserValue(popup));
    const CHMIScript s = b.Build();
    CHMIWindow* screen = OpenWindowScript(&s);
    Tick();
    EXPECT_TRUE(manager.PressKey(2));
    CHMIWindow* front = HMIFocusWindow();
    ASSERT_NE(front, screen);
    EXPECT_EQ(front->GetOwner(), screen);
    EXPECT_EQ(gHMIBuild.windowOwner, nullptr) << "the owner is used once";
    static const CHMIScript other = WindowWith(501, {});
    CHMIWindow* plain = OpenWindowScript(&other);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetOwner(), nullptr) << "the next window opened has no owner";
}

// An action that closes the window its command belongs to, as an F-key
// action that is done with its popup does.
bool CloseOwnWindow(int32_t user, CHMIFKeyCmdr* command)
{
    gPressed.push_back(user);
    // The value is recorded before this call and the command isn't used after it, because closing
    // the window may take the command with it.
    command->CloseWindow();
    return true;
}

TEST_F(FKeys, ACommandClosesTheWindowOfItsHandler)
{
    const CHMIScript screen = WindowWith(700, {});
    CHMIScriptBuilder b;
    b.Add<TestWindow>(HMIPt(0, 0), HMISz(100, 100), 500);
    b.Add<CHMIFKeyCmdr>(4, kA, &CloseOwnWindow, 9);
    const CHMIScript popup = b.Build();
    CHMIWindow* behind = OpenWindowScript(&screen);
    CHMIWindow* front = OpenWindowScript(&popup);
    Tick();
    ASSERT_EQ(HMIFocusWindow(), front);
    EXPECT_TRUE(manager.PressKey(4));
    EXPECT_EQ(gPressed, std::vector<int>{9});
    EXPECT_EQ(HMIFocusWindow(), behind) << "the popup closed";
    EXPECT_EQ(HMIActiveWindowGroup().GetWindows().size(), 1u);

    CHMIFKeyCmdr loose(kB, &Record, 1);
    loose.CloseWindow();  // no handler, no window: nothing happens
    EXPECT_EQ(HMIActiveWindowGroup().GetWindows().size(), 1u);
}

TEST(FKeyItems, WithoutAHandlerTheCommandIsDeleted)
{
    const CHMIScript s = CHMIScriptBuilder().Add<CHMIFKeyCmdr>(0, kA, &Record, 1).Build();
    // With no handler there is no list for the command to join, so the build has to dispose of it
    // and has no pane to return.
    test::ScopedGlobal noHandler(gHMIBuild.fkeyHandler, nullptr);
    EXPECT_EQ(BuildPaneScript(&s), nullptr);  // the sanitizer sees no leak
}

TEST(FKeyManager, AManagerWithoutKeysIgnoresRequests)
{
    CHMIFKeyManager none(0);
    none.RequestUpdate();
    EXPECT_EQ(none.GetCountdown(), 0);
    EXPECT_FALSE(none.PressKey(0));
}

}  // namespace
