// The panel's screen keys.
#include "surface/UIKeyManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pane/LKeyManager.h"
#include "support/LcdWindowFixture.h"

namespace {

using lcdtest::LcdWindows;

// The key remembers a tab through the TabMemo in that tab's script, not by watching which screen
// is open.
TEST_F(LcdWindows, ATabKeyOpensTheTabItsFamilyShowedLast)
{
    // Scripts are compared by address below, so each tab needs one object that stays put.
    static const CHMIScript t0 = lcdtest::ScreenScript(20), t1 = lcdtest::ScreenScript(21),
                            t2 = lcdtest::ScreenScript(22);
    CUITabScrKeyHandler key(0x120, {&t0, &t1, &t2, nullptr, nullptr, nullptr, nullptr, nullptr});
    EXPECT_TRUE(key.OnKeyDown(0x120));
    // Nothing has been remembered yet, so the first tab opens.
    EXPECT_EQ(Group().GetScreenScript(), &t0);
    const CHMIScript names2 = CHMIScriptBuilder().Add<TabMemo>(&key, &t2).Build();
    // The pane is deleted at once, which shows that the memory outlives it.
    delete BuildPaneScript(&names2);  // the third tab was shown by another road
    OpenLCDScreen(&t1);
    lcdtest::Tick();
    EXPECT_EQ(Group().GetScreenScript(), &t1);
    // 0x121 is not this key's code, so the handler declines it.
    EXPECT_FALSE(key.OnKeyDown(0x121));
    EXPECT_TRUE(key.OnKeyDown(0x120));
    lcdtest::Tick();
    // The third tab wins although the second was on screen, since the script of the second carries
    // no TabMemo.
    EXPECT_EQ(Group().GetScreenScript(), &t2);
}

// The steppers' fine mode follows the Shift key of the computer keyboard
// as the window last reported it.
TEST(UIKeyManager, ShiftIsTheHostKeyboardsShiftKey)
{
    CUIKeyManager keys;
    EXPECT_FALSE(keys.IsShiftDown()) << "no host key manager";
    StartKeyManager();
    KeyManager()->SetModifiers(true, false);
    EXPECT_TRUE(keys.IsShiftDown());
    KeyManager()->SetModifiers(false, true);
    EXPECT_FALSE(keys.IsShiftDown()) << "Control is not Shift";
    // The host key manager is global; leaving it running would break the tests that expect none at
    // their start.
    StopKeyManager();
}

// Before every key event the modifier flags are taken from the keyboard.
TEST(UIKeyManager, TheModifierFlagsFollowTheKeyboardsShiftAndControl)
{
    struct Keys : CUIKeyManager {
        std::vector<int> changes;
        // Records the flags as they were before the change.
        void OnModifiersChanged(int old) override { changes.push_back(old); }
    } keys;
    StartKeyManager();
    struct Case {
        bool shift, control;
        // Shift gives 0x1000 and Control 0x2000, so both together give 0x3000.
        int flags;
    } cases[] = {{true, false, 0x1000}, {true, true, 0x3000}, {false, true, 0x2000}, {false, false, 0}};
    for (const Case& c : cases) {
        KeyManager()->SetModifiers(c.shift, c.control);
        keys.UpdateModifiers();
        EXPECT_EQ(keys.GetModifierBits(), c.flags);
    }
    // The list lags one step behind the cases: it starts with the initial 0, and the final 0 is
    // never an old value.
    EXPECT_EQ(keys.changes, (std::vector<int>{0, 0x1000, 0x3000, 0x2000})) << "told the flags before each update";
    StopKeyManager();
    keys.UpdateModifiers();
    EXPECT_EQ(keys.GetModifierBits(), 0) << "no keyboard: no modifiers";
}

}  // namespace
