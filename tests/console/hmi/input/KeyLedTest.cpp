/*
 * Exercises key repeat, shift modifiers, LEDs and the LED blinker through subclasses whose
 * overridden hooks record what the framework calls. The timed tests advance their own clock by 10
 * ms and then run one tick, so a recorded time is the end of the tick in which the call came. LED
 * use counted by Acquire and Release reaches the hardware hook only at Flush, while SetLED goes
 * straight through.
 */
#include "console/hmi/input/HMIKey.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/HMITestPanes.h"

namespace {

using hmitest::Tick;

// A key manager with set-based tables that records presses with the time.
class TestKeyManager : public CHMIKeyManager {
public:
    TestKeyManager() : CHMIKeyManager(0) {}
    // The group sits above a 7-bit index: group 1, index 0 gives 1 << 7 | 0 = 128, the code the
    // repeat tests use.
    int MakeKeyCode(int group, int index) const override { return group << 7 | index; }
    void OnKeyDown(int code) override { presses.push_back({code, now}); }
    bool TestTableBit(int table, int code) const override { return tables[table].count(code) != 0; }
    void SetTableBit(int table, int code, bool on) override
    {
        if (on)
            tables[table].insert(code);
        else
            tables[table].erase(code);
    }
    struct Press {
        int code, ms;
        bool operator==(const Press&) const = default;
    };
    std::vector<Press> presses;
    std::set<int> tables[2];
    int now = 0;
};

class KeyRepeat : public ::testing::Test {
protected:
    void Run(int ms)
    {
        for (int i = 0; i < ms / 10; ++i) {
            keys.now += 10;
            Tick();
        }
    }
    TestKeyManager keys;
};

TEST_F(KeyRepeat, AHeldRepeatableKeyPressesAtOnceAfter400AndEvery70)
{
    keys.SetTableBit(TestKeyManager::kRepeatableTable, 128, true);
    keys.KeyDown(128);
    Run(1000);
    std::vector<int> times;
    for (const auto& p : keys.presses) times.push_back(p.ms);
    // The press at 0 comes from KeyDown itself. Repeats start at 400 and follow every 70, so 400 +
    // 8 * 70 = 960 is the last within 1000 ms and the next would fall at 1030.
    const std::vector<int> expected = {0, 400, 470, 540, 610, 680, 750, 820, 890, 960};
    EXPECT_EQ(times, expected);
    keys.KeyUp(128);
    const size_t n = keys.presses.size();
    Run(500);
    EXPECT_EQ(keys.presses.size(), n) << "released: no more repeats";
}

TEST_F(KeyRepeat, ASecondKeyStopsTheFirstKeysRepeat)
{
    keys.SetTableBit(TestKeyManager::kRepeatableTable, 128, true);
    keys.KeyDown(128);
    Run(200);
    keys.KeyDown(5);  // not repeatable
    Run(1000);
    // Key 128 is never released but had only 200 of the 400 ms it needs before key 5 came, and key
    // 5 isn't in the repeatable table, so neither appears again.
    const std::vector<TestKeyManager::Press> expected = {{128, 0}, {5, 200}};
    EXPECT_EQ(keys.presses, expected);
}

// A manager with a shift mask and a choosable modifier mode.
class ModifierKeys : public TestKeyManager {
public:
    int GetShiftMask() const override { return kHMIKeyShiftMask; }
    int GetModifierMode() const override { return mode; }
    bool IsModifierLocked() const override { return locked; }
    void OnModifiersChanged(int) override { ++notices; }
    // 0 keeps the shift only while the key is held; 1 makes it a one-shot that survives the
    // release until ClearOneShotModifier or a second press clears it.
    int mode = 0;
    bool locked = false;
    int notices = 0;
};

TEST(HMIKeyModifiers, LatchingWhileHeldOrOneShotToggle)
{
    ModifierKeys k;
    k.ModifierPressed();
    EXPECT_TRUE(k.HasShift(0x1000 | 5));
    EXPECT_EQ(k.GetModifierBits(), kHMIKeyShiftMask);
    k.ClearOneShotModifier();
    EXPECT_EQ(k.GetModifierBits(), kHMIKeyShiftMask) << "latching: a key leaves it set";
    k.ModifierReleased();
    EXPECT_EQ(k.GetModifierBits(), 0);

    k.mode = 1;
    k.ModifierPressed();
    k.ModifierReleased();
    EXPECT_EQ(k.GetModifierBits(), kHMIKeyShiftMask) << "one-shot: stays set after release";
    k.locked = true;
    k.ClearOneShotModifier();
    EXPECT_EQ(k.GetModifierBits(), kHMIKeyShiftMask) << "locked: kept";
    k.locked = false;
    k.ClearOneShotModifier();
    EXPECT_EQ(k.GetModifierBits(), 0) << "the next key clears it";
    k.ModifierPressed();
    k.ModifierPressed();
    EXPECT_EQ(k.GetModifierBits(), 0) << "pressing again toggles it off";
    // The nine calls above change the bits only six times, so the count matches the calls, not the
    // changes.
    EXPECT_EQ(k.notices, 9);
}

// An LED manager that records the hardware calls.
class TestLEDManager : public CHMILEDManager {
public:
    TestLEDManager() : CHMILEDManager(8) {}
    void SetHardwareLED(int index, int state) override { calls.push_back({index, state}); }
    void SetAttentionLED(int state) override { attention = state; }
    struct Call {
        int index, state;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    // Starts at a value that differs from both states the test expects (2 and 0), so a missing
    // call can't pass as one.
    int attention = -1;
};

TEST(HMILEDManager, AcquiredTwiceReleasedOnceStaysOn)
{
    TestLEDManager leds;
    EXPECT_TRUE(leds.Acquire(3));
    EXPECT_TRUE(leds.Acquire(3));
    EXPECT_TRUE(leds.calls.empty()) << "deferred until the flush";
    leds.Flush();
    EXPECT_EQ(leds.calls, (std::vector<TestLEDManager::Call>{{3, 1}}));
    EXPECT_EQ(leds.GetUseCount(3), 2) << "the flush keeps the counter";
    // The use count goes 2, 1, 0 and only the last step turns the LED off; the flush at 1 sends
    // nothing because the LED is on already.
    leds.Release(3);
    leds.Flush();
    EXPECT_EQ(leds.calls.size(), 1u) << "still used once: stays on";
    leds.Release(3);
    leds.Flush();
    EXPECT_EQ(leds.calls.back(), (TestLEDManager::Call{3, 0}));
}

TEST(HMILEDManager, ImmediateCallsWinAndBadArgumentsChangeNothing)
{
    TestLEDManager leds;
    leds.RequestOff(2);
    leds.SetOn(2);
    leds.Flush();
    EXPECT_EQ(leds.calls, (std::vector<TestLEDManager::Call>{{2, 1}})) << "the off mark was dropped";

    leds.calls.clear();
    // The result tells whether the index is valid, not whether the hardware was called: index 2
    // gives true although state 3 is not passed on, while 8, -1 and 99 fall outside 0 to 7.
    EXPECT_TRUE(leds.SetLED(2, 3));
    EXPECT_FALSE(leds.SetLED(8, 1));
    EXPECT_FALSE(leds.SetLED(-1, 1));
    EXPECT_FALSE(leds.Acquire(99));
    EXPECT_TRUE(leds.calls.empty());
    EXPECT_TRUE(leds.SetLED(1, 2));
    EXPECT_EQ(leds.calls, (std::vector<TestLEDManager::Call>{{1, 2}}));
}

TEST(HMILEDManager, StateListenerHearsOnlyChanges)
{
    struct Listener : CHMILEDStateListener {
        void OnLEDChanged(int state) override { heard.push_back(state); }
        std::vector<int> heard;
    } l;
    TestLEDManager leds;
    leds.SetStateListener(4, &l);
    leds.SetOn(4);
    leds.SetOn(4);
    leds.SetBlink(4);
    EXPECT_EQ(l.heard, (std::vector<int>{1, 2}));
}

TEST(HMILEDManager, AttentionFollowsActiveKeyHandlers)
{
    TestLEDManager leds;
    CHMIScriptBuilder b;
    hmitest::AddWindow(b, HMIPt(0, 0), HMISz(10, 10));
    const CHMIScript s = b.Build();
    CHMIWindow* w = OpenWindowScript(&s);
    struct Handler : CHMIKeyHandler {
        using CHMIKeyHandler::CHMIKeyHandler;
        bool OnKeyDown(int) override { return false; }
    } handler(w);
    handler.SetActive();
    leds.Flush();
    EXPECT_EQ(leds.attention, 2);
    handler.ClearActive();
    leds.Flush();
    EXPECT_EQ(leds.attention, 0);
    // No fixture closes windows for this test, so it must close its own.
    w->Close();
}

TEST(HMILEDBlinker, FlipsAfter300AndThen500On300Off)
{
    struct Listener : CHMIBlinkListener {
        void OnBlink(int phase) override { phases.push_back({phase, ms}); }
        std::vector<std::pair<int, int>> phases;
        int ms = 0;
    } l;
    CHMILEDBlinker blinker;
    // 170 ticks make 1700 ms. The first flip comes at 300, then 500 on, 300 off and 500 on put the
    // others at 800, 1100 and 1600; the next, at 1900, is out of reach.
    for (int i = 0; i < 170; ++i) {
        l.ms += 10;
        Tick();
    }
    // Each entry is (phase after the flip, time the tick ended).
    const std::vector<std::pair<int, int>> expected = {{1, 300}, {0, 800}, {1, 1100}, {0, 1600}};
    EXPECT_EQ(l.phases, expected);
}

}  // namespace
