// The console's keys: codes, modifier flags, the routing to windows, group
// owners and global handlers, the LEDs, and the screen and popup keys.
#include "host/core/Hook.h"
#include "console/widgets/ui/UIKeyManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/hmi/input/HMIFKey.h"
#include "host/ui/pane/LKeyManager.h"
#include "support/LcdWindowFixture.h"
#include "support/OfferWindows.h"
#include "support/ScopedGlobal.h"
#include "console/widgets/ui/UILEDManager.h"
#include "console/widgets/ui/UIPanelHandlers.h"
#include "console/widgets/ui/UISelectedEqBand.h"

namespace {

using lcdtest::LcdWindows;

TEST_F(LcdWindows, ATabKeyOpensTheTabItsFamilyShowedLast)
{
    // The window group hands back the address of the script it shows, so these are static and stay
    // valid after the test body ends.
    static const CHMIScript t0 = lcdtest::ScreenScript(20), t1 = lcdtest::ScreenScript(21),
                            t2 = lcdtest::ScreenScript(22);
    CUITabScrKeyHandler key(0x120, {&t0, &t1, &t2, nullptr, nullptr, nullptr, nullptr, nullptr});
    EXPECT_TRUE(key.OnKeyDown(0x120));
    EXPECT_EQ(Group().GetScreenScript(), &t0);
    // Running this item tells the handler that its third tab was shown, without a key press.
    const CHMIScript names2 = CHMIScriptBuilder().Add<TabMemo>(&key, &t2).Build();
    delete BuildPaneScript(&names2);  // the third tab was shown by another road
    // Moves to another tab of the family by a way that leaves no memo, so the next press has to
    // return to t2 and not to the screen now shown.
    OpenLCDScreen(&t1);
    lcdtest::Tick();
    EXPECT_EQ(Group().GetScreenScript(), &t1);
    // A code other than the handler's own is refused and opens nothing.
    EXPECT_FALSE(key.OnKeyDown(0x121));
    EXPECT_TRUE(key.OnKeyDown(0x120));
    lcdtest::Tick();
    EXPECT_EQ(Group().GetScreenScript(), &t2);
}

// The steppers' fine mode follows the Shift key of the computer keyboard
// as the window last reported it.
TEST(UIKeyManager, ShiftIsTheHostKeyboardsShiftKey)
{
    CUIKeyManager keys;
    EXPECT_FALSE(keys.IsShiftDown()) << "no host key manager";
    // The host key manager is global, so each test that starts it also stops it; the case above
    // depends on there being none.
    StartKeyManager();
    KeyManager()->SetModifiers(true, false);
    EXPECT_TRUE(keys.IsShiftDown());
    KeyManager()->SetModifiers(false, true);
    EXPECT_FALSE(keys.IsShiftDown()) << "Control is not Shift";
    StopKeyManager();
}

// Before every key event the modifier flags are taken from the keyboard.
TEST(UIKeyManager, TheModifierFlagsFollowTheKeyboardsShiftAndControl)
{
    // Keeps the flags handed to the hook, which are those from before the change.
    struct Keys : CUIKeyManager {
        std::vector<int> changes;
        void OnModifiersChanged(int old) override { changes.push_back(old); }
    } keys;
    StartKeyManager();
    struct Case {
        bool shift, control;
        int flags;
    } cases[] = {{true, false, 0x1000}, {true, true, 0x3000}, {false, true, 0x2000}, {false, false, 0}};
    // Shift is 0x1000 and Control 0x2000, so both together give 0x3000. Each case differs from the
    // one before, so every update has a change to report.
    for (const Case& c : cases) {
        KeyManager()->SetModifiers(c.shift, c.control);
        keys.UpdateModifiers();
        EXPECT_EQ(keys.GetModifierBits(), c.flags);
    }
    EXPECT_EQ(keys.changes, (std::vector<int>{0, 0x1000, 0x3000, 0x2000})) << "told the flags before each update";
    StopKeyManager();
    keys.UpdateModifiers();
    EXPECT_EQ(keys.GetModifierBits(), 0) << "no keyboard: no modifiers";
}

}  // namespace

// ---- routing

namespace {

// Records the function keys and the ENTER key it gets.
class KeyManagerFKeys : public CHMIFKeyManager {
public:
    // Has eight positions and is the current F-key manager for as long as it lives, so keys that
    // reach the F-keys end up in its records.
    KeyManagerFKeys() : CHMIFKeyManager(8) {}
    // Logs before answering, so a key it declines through takes is recorded as well.
    bool PressKey(int position) override
    {
        pressed.push_back(position);
        return takes;
    }
    bool PressActive() override
    {
        ++enters;
        return true;
    }
    std::vector<int> pressed;
    int enters = 0;
    bool takes = true;

private:
    // Declared after the records, so it is destroyed first and no key can arrive once they are
    // gone.
    ScopedFKeyManager mCurrent{this};
};

// Records what reaches the replica's LEDs.
class LedSink : public CPanelLedSink {
public:
    // Installed as the LED sink for its lifetime.
    void SetPanelLED(int led, int state) override { shown.emplace_back(led, state); }
    // Pairs of LED and state in the order they arrived, repeats included.
    std::vector<std::pair<int, int>> shown;

private:
    HookInstaller<CPanelLedSink*> mInstalled{gPanelLedSink, this};
};

// Logs the strip index, that is the key code without its group.
class RecordingSel : public CUIPanelChSelHandler {
public:
    void OnPress(int strip) override { presses.push_back(strip); }
    std::vector<int> presses;
};

// Brings up the whole key path on top of the LCD windows. TearDown undoes the steps in reverse, so
// the key manager goes before the UI managers, and these before the LED manager.
class KeyRouting : public LcdWindows {
protected:
    void SetUp() override
    {
        LcdWindows::SetUp();
        // The offers are shared between tests, so records and taken codes of an earlier test have
        // to go first.
        offertest::ResetOffers();
        CreateUILEDManager();
        CreateUIManagers();
        StartKeyManager();
    }
    void TearDown() override
    {
        StopKeyManager();
        DestroyUIManagers();
        DestroyUILEDManager();
        LcdWindows::TearDown();
    }
    // A key pressed as the replica does: modifiers from the keyboard first.
    static void Press(int code)
    {
        // Tests that call KeyDown directly skip this refresh and so keep whatever modifier flags
        // were set last.
        gUIKeyManager->UpdateModifiers();
        gUIKeyManager->KeyDown(code);
    }
    static void Release(int code)
    {
        gUIKeyManager->UpdateModifiers();
        gUIKeyManager->KeyUp(code);
    }
    // A global handler that records every code it is asked about and takes `code`.
    struct Global {
        // Without a last code the handler covers the single code first. The callback holds this,
        // so a Global must stay where it was built.
        explicit Global(int first, int last = -1)
            : handler(first, last < 0 ? first : last, [this](int c) {
                  got.push_back(c);
                  return true;
              })
        {
        }
        CUIActionRangeKeyHandler handler;
        std::vector<int> got;
    };
    // Opens a window and returns its record: takes lists the codes it accepts, and keys logs the
    // codes it was offered.
    static offertest::Offer& Window(int id, int offer)
    {
        offertest::OpenOfferWindow(id, offer);
        return offertest::gOffers[offer];
    }
};

TEST_F(KeyRouting, AScreenKeyThatAWindowTakesNeverReachesItsGlobalHandler)
{
    Global eq(258);
    offertest::Offer& popup = Window(630, 0);
    popup.takes = {258};
    Press(258);
    EXPECT_EQ(popup.keys, std::vector<int>{258});
    EXPECT_TRUE(eq.got.empty());
    // The window stays open but takes nothing now, so the same key travels on past it.
    popup.takes.clear();
    Press(258);
    EXPECT_EQ(eq.got, std::vector<int>{258}) << "a key no window takes goes to the global handlers";
}

TEST_F(KeyRouting, UnderTheConsoleLockOnlyFunctionKeysPassTheWindows)
{
    KeyManagerFKeys fkeys;
    Global screens(256, 400);
    offertest::Offer& lock = Window(640, 0);
    lock.takes = {3};
    // The only open window is the lock window, so the front one is it.
    gUIManager->SetConsoleLock(GetLCDWindowGroup()->GetWindows().front());
    EXPECT_TRUE(gUIManager->IsBusy());
    // In order: two function keys, a screen key, a strip key and ENTER. The window takes 3, the
    // F-key manager gets 5, and the other three must go no further than the window.
    for (int code : {3, 5, 258, 515, 1922}) Press(code);
    EXPECT_EQ(lock.keys, (std::vector<int>{3, 5, 258, 515, kHMIKeyEnter})) << "the lock window gets every key first";
    EXPECT_EQ(fkeys.pressed, std::vector<int>{5}) << "F-key 3 was the window's";
    EXPECT_TRUE(screens.got.empty());
    EXPECT_EQ(fkeys.enters, 0) << "ENTER is dropped";
    gUIManager->SetConsoleLock(nullptr);
    EXPECT_FALSE(gUIManager->IsBusy());
    // The window is still open and offered ENTER, but takes only 3, so ENTER now reaches the F-key
    // manager.
    Press(kHMIKeyEnter);
    EXPECT_EQ(fkeys.enters, 1);
}

TEST_F(KeyRouting, EnterWithShiftCarriesTheFlagAndIsNotTheFKeyEnter)
{
    KeyManagerFKeys fkeys;
    // Global handlers match the code with its flags: this one is for Shift and ENTER together and
    // does not hear the plain or the Control form below.
    Global value(1922 | 0x1000);
    offertest::Offer& popup = Window(630, 0);
    KeyManager()->SetModifiers(true, false);
    Press(kHMIKeyEnter);
    EXPECT_EQ(popup.keys, std::vector<int>{1922 | 0x1000});
    EXPECT_EQ(value.got, std::vector<int>{1922 | 0x1000});
    EXPECT_EQ(fkeys.enters, 0);
    EXPECT_FALSE(gUIKeyManager->IsEnterKey(1922 | 0x1000));
    KeyManager()->SetModifiers(false, true);
    Press(kHMIKeyEnter);
    EXPECT_EQ(popup.keys.back(), 1922 | 0x2000);
    EXPECT_EQ(fkeys.enters, 0);
    KeyManager()->SetModifiers(false, false);
    Press(kHMIKeyEnter);
    EXPECT_EQ(fkeys.enters, 1) << "a plain ENTER nobody took is the F-key manager's";
}

TEST_F(KeyRouting, StripKeysGoToTheCurrentHandlerOfTheirKind)
{
    RecordingSel sel;
    test::ScopedGlobal selHandler(gCurPanelChSelHandler, &sel);
    // Covers groups 0 to 17, as 18 * 128 - 1 is 2303, so any strip key that went on past its
    // handler would be logged.
    Global all(0, 2303);
    Press(515);
    // Group 4 starts at 512, so this is strip 16, the last one accepted; the next press is one too
    // far and is dropped without reaching the global handlers.
    Press(512 + 16);
    Press(512 + 17);
    EXPECT_EQ(sel.presses, (std::vector<int>{3, 16})) << "strip 17 is beyond the model's 17 strips";
    EXPECT_TRUE(all.got.empty()) << "strip keys end the routing";
    Release(515);
    EXPECT_EQ(sel.presses.size(), 2u) << "only presses are posted";
}

TEST_F(KeyRouting, AnUnownedCodeIsDroppedAfterTheGlobalHandlers)
{
    KeyManagerFKeys fkeys;
    std::vector<int> seen;
    // Stands before the other handler and returns false, so it sees both codes without ending
    // their way.
    CUIActionRangeKeyHandler decline(1280, 1290, [&](int c) {
        seen.push_back(c);
        return false;
    });
    Global later(1281);
    // No other handler covers 1280, so after being declined it must simply vanish and not turn
    // into an F-key or ENTER press.
    Press(1280);
    Press(1281);
    EXPECT_EQ(seen, (std::vector<int>{1280, 1281}));
    EXPECT_EQ(later.got, std::vector<int>{1281}) << "the first handler that declines passes it on";
    EXPECT_EQ(fkeys.pressed, std::vector<int>{});
    EXPECT_EQ(fkeys.enters, 0);
}

TEST_F(KeyRouting, ShiftLightsItsLedAndTellsTheShiftListenersOnce)
{
    // Nothing registers these two explicitly; constructing a listener is enough to be told.
    struct Listener : CUIShiftKeyListener {
        int told = 0;
        void OnShiftChanged() override { ++told; }
    } a, b;
    LedSink sink;
    KeyManager()->SetModifiers(true, false);
    Press(130);
    // Shift is still held from the press before, so neither the LED nor the listeners may react a
    // second time.
    Press(131);
    EXPECT_EQ(gUILEDManager->GetState(kUILedShift), 1);
    EXPECT_EQ(a.told, 1);
    EXPECT_EQ(b.told, 1);
    KeyManager()->SetModifiers(false, false);
    // Modifiers are refreshed on releases too, which is how letting go of Shift is noticed here.
    Release(131);
    EXPECT_EQ(gUILEDManager->GetState(kUILedShift), 0);
    EXPECT_EQ(a.told, 2);
    EXPECT_EQ(sink.shown, (std::vector<std::pair<int, int>>{{74, 1}, {74, 0}}));
}

TEST_F(KeyRouting, TheConsoleShiftKeySetsTheFlagUntilTheNextKeyEvent)
{
    offertest::Offer& popup = Window(630, 0);
    // Calls KeyDown directly: Press would first take the flags from the keyboard, where Shift is
    // up, and wipe the flag this key sets. The popup's log also shows that the SHIFT key itself is
    // not offered to windows.
    gUIKeyManager->KeyDown(kUIKeyShift);
    gUIKeyManager->KeyDown(kHMIKeyStepUp);
    EXPECT_EQ(popup.keys, std::vector<int>{1920 | 0x1000}) << "the panel's SHIFT";
    // The step ignores the modifier flag: 1920 with Shift still means one step up.
    EXPECT_EQ(gUIKeyManager->GetDialStep(1920 | 0x1000), 1);
    Press(kHMIKeyStepUp);
    EXPECT_EQ(popup.keys.back(), 1920) << "the keyboard decides again at the next event";
    gUIManager->SetConsoleLock(GetLCDWindowGroup()->GetWindows().front());
    gUIKeyManager->KeyDown(kUIKeyShift);
    EXPECT_EQ(gUIKeyManager->GetModifierBits(), 0) << "no modifiers under the console lock";
    gUIManager->SetConsoleLock(nullptr);
}

TEST_F(KeyRouting, LedStatesReachTheReplicaOnlyWhenTheyChange)
{
    LedSink sink;
    gUILEDManager->SetLED(0, 1);
    gUILEDManager->SetLED(0, 1);
    gUILEDManager->SetLED(72, 1);
    gUILEDManager->SetLED(13, 2);
    // LED 5 has not been lit, so setting it to 0 is no change and must not reach the sink.
    gUILEDManager->SetLED(5, 0);
    // A request only notes the LED; the sink must still be without 40 at the check that follows.
    gUILEDManager->RequestOn(40);
    EXPECT_EQ(sink.shown, (std::vector<std::pair<int, int>>{{0, 1}, {72, 1}, {13, 2}}));
    GetHMIPeriodicalService()->UpdatePeriods();
    lcdtest::Tick(10);
    EXPECT_EQ(sink.shown.back(), (std::pair<int, int>{40, 1})) << "requests show at the 100 ms flush";
    EXPECT_EQ(gUILEDManager->GetState(72), 1);
    // Valid indexes are 0 to 75, so 76 is refused.
    EXPECT_FALSE(gUILEDManager->SetLED(76, 1)) << "76 LEDs";
}

TEST_F(KeyRouting, AToggleKeyOpensItsPopupOnlyWhenTheWindowsBeforeItClose)
{
    const CHMIScript popup = CHMIScriptBuilder().Add<offertest::OfferWindow>(620, 1).Build();
    // The handler is given the script's address, so the script is declared first and outlives it.
    CUIPUWKeyHandler key(385, &popup);
    Press(385);
    EXPECT_EQ(Ids(), std::vector<int>{620});
    Press(385);
    EXPECT_EQ(Ids(), std::vector<int>{}) << "the second press closes it";
    // With another window in front, one press has to do both: close that window and then open the
    // popup.
    offertest::OpenOfferWindow(300, 0);
    Press(385);
    EXPECT_EQ(Ids(), std::vector<int>{620}) << "the message box closed first";
}

TEST(UIKeyManagerCodes, CodesSplitIntoGroupsAndIndexes)
{
    CUIKeyManager keys;
    // A group spans 128 codes: 4 * 128 + 3 = 515. For group 32 this gives 4097, and cutting it to
    // 12 bits leaves 1, so a group can't spill into the modifier flags from 0x1000 up.
    EXPECT_EQ(keys.MakeKeyCode(4, 3), 515);
    EXPECT_EQ(keys.MakeKeyCode(32, 1), 1) << "the group is cut to 12 bits";
    EXPECT_EQ(CUIKeyManager::GetKeyGroup(515 | 0x3000), 4);
    EXPECT_EQ(CUIKeyManager::GetKeyIndex(515), 3);
    EXPECT_EQ(keys.StripModifiers(1921 | 0x3000), 1921);
    EXPECT_EQ(keys.GetDialStep(1921 | 0x2000), -1);
    EXPECT_EQ(keys.GetDialStep(1922), 0);
    // Starts at a value that is no direction, so the 2 for code 130 must have been written by the
    // call.
    int direction = -1;
    EXPECT_TRUE(keys.GetCursorDirection(130, direction));
    EXPECT_EQ(direction, 2);
    EXPECT_FALSE(keys.GetCursorDirection(132, direction));
    EXPECT_TRUE(keys.IsModifierKey(2050));
    EXPECT_FALSE(keys.IsModifierKey(1923));
    EXPECT_TRUE(keys.IsExitKey(1923));
    keys.SetKeyBit(515, true);
    keys.SetKeyBit(512 + 20, true);
    EXPECT_TRUE(keys.TestKeyBit(515));
    EXPECT_FALSE(keys.TestKeyBit(512 + 20)) << "indexes above 15 leave no trace";
    // 643 is 5 * 128 + 3, the same index as 515 in the next group, so the key bits are kept apart
    // by group.
    EXPECT_FALSE(keys.TestKeyBit(643)) << "another group";
}

}  // namespace

namespace {

// Records what the panel's key-group owners get.
class Owners : public CUIPanelKeyOwners {
public:
    // Installed as the key-group owners for its lifetime.
    Owners() = default;
    // A plus stands for a press and a minus for a release, followed by the index within the group.
    void OnSofAuxKey(int index, bool down) override { log.push_back((down ? "aux+" : "aux-") + std::to_string(index)); }
    void OnSofMtxKey(int index) override { log.push_back("mtx" + std::to_string(index)); }
    // Takes only button 1, so the test sees both a user key that ends here and one that goes on.
    bool OnUserButton(int index, bool down) override
    {
        log.push_back((down ? "user+" : "user-") + std::to_string(index));
        return index == 1;
    }
    std::vector<std::string> log;

private:
    HookInstaller<CUIPanelKeyOwners*> mInstalled{gUIPanelKeyOwners, this};
};

class Layers : public CUIPanelFaderHandler {
public:
    // Takes 1409 and declines 1410, for the same comparison with layer keys.
    bool OnLayerKey(int code) override
    {
        keys.push_back(code);
        return code == 1409;
    }
    std::vector<int> keys;
};

TEST_F(KeyRouting, KeyGroupsReachTheirOwners)
{
    Owners owners;
    Layers layers;
    test::ScopedGlobal faderHandler(gCurPanelFaderHandler, &layers);
    // A global like the key manager: created for this test alone and destroyed at its end, ahead
    // of the fixture's TearDown.
    CreateUISelectedEqBand();
    Global after(0, 2303);
    struct Case {
        int code;
        bool down;
        const char* owner;  // what the owners logged, "" for nothing
        bool passesOn;      // the global handlers see the code afterwards
    };
    // Codes split by 128: 897 is 7 * 128 + 1, so aux 1, and 1026 is 8 * 128 + 2, so mtx 2. AUX and
    // MTX keys go on after their owner, while user and layer keys go on only when the owner
    // declines. 1152 reaches neither recorder and still is not passed on.
    const Case cases[] = {
        {897, true, "aux+1", true},   {897, false, "aux-1", true}, {1026, true, "mtx2", true},
        {1793, true, "user+1", false}, {1794, true, "user+2", true}, {1793, false, "user-1", false},
        {1152, true, "", false},       {1409, true, "", false},     {1410, true, "", true},
    };
    for (const Case& c : cases) {
        owners.log.clear();
        after.got.clear();
        c.down ? Press(c.code) : Release(c.code);
        EXPECT_EQ(owners.log, c.owner[0] ? std::vector<std::string>{c.owner} : std::vector<std::string>{}) << c.code;
        // For releases only the owner's log is checked, so passesOn has no effect in those rows.
        if (c.down) {
            EXPECT_EQ(after.got.size(), c.passesOn ? 1u : 0u) << c.code;
        }
    }
    // Collected over the whole loop, unlike the two logs cleared for each case.
    EXPECT_EQ(layers.keys, (std::vector<int>{1409, 1410}));
    DestroyUISelectedEqBand();
}

}  // namespace
