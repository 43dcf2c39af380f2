/*
 * Checks that hooks, global slots holding a pointer or a callable, take a value for the length of
 * a scope and get the earlier one back when it ends. HookInstaller does this for one hook,
 * HookList for several released together, and ScopedSetting for a plain variable changed through a
 * setter. The hooks are shared by the tests, so a test must leave them as it found them.
 */
#include "host/core/Hook.h"
#include "host/core/ScopedSetting.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual std::string Say() const = 0;
};

class Named : public Speaker {
public:
    explicit Named(std::string name) : mName(std::move(name)) {}
    std::string Say() const override { return mName; }

private:
    std::string mName;
};

int Twice(int v) { return 2 * v; }
int Thrice(int v) { return 3 * v; }

Hook<Speaker*> gSpeaker;
Hook<int (*)(int)> gScale{&Twice};
Hook<std::function<int(int)>> gCallback;

TEST(Hook, AScopedInstallerPutsThePreviousValueBack)
{
    // The speakers are declared outside the installers' scope because the hook holds plain
    // pointers to them.
    Named first("first"), second("second");
    EXPECT_FALSE(gSpeaker);
    {
        HookInstaller outer(gSpeaker, &first);
        EXPECT_EQ(gSpeaker->Say(), "first");
        {
            HookInstaller inner(gSpeaker, &second);
            EXPECT_EQ(gSpeaker, &second);
            EXPECT_EQ(gSpeaker->Say(), "second");
        }
        EXPECT_EQ(gSpeaker, &first);
        {
            HookInstaller none(gSpeaker, nullptr);  // a test may take a hook away
            EXPECT_FALSE(gSpeaker);
        }
        EXPECT_EQ(gSpeaker, &first);
    }
    EXPECT_EQ(gSpeaker.Get(), nullptr);
}

TEST(Hook, AFunctionHookKeepsItsDefaultUnderTheInstallers)
{
    EXPECT_EQ(gScale(5), 10);
    {
        HookInstaller scale(gScale, &Thrice);
        EXPECT_EQ(gScale(5), 15);
        {
            // Installing null hides the default too: the hook goes empty instead of falling back
            // to Twice.
            HookInstaller none(gScale, nullptr);
            EXPECT_FALSE(gScale);
        }
        EXPECT_EQ(gScale(5), 15);
    }
    EXPECT_EQ(gScale.Get(), &Twice);
}

TEST(Hook, AStdFunctionHookCallsWhatWasInstalledWithItsCaptures)
{
    int calls = 0;
    EXPECT_FALSE(gCallback);
    {
        HookInstaller callback(gCallback, [&calls](int v) { return v + ++calls; });
        ASSERT_TRUE(gCallback);
        // The counter is captured by reference and incremented before the addition: 10 + 1, then
        // 10 + 2.
        EXPECT_EQ(gCallback(10), 11);
        EXPECT_EQ(gCallback(10), 12);
    }
    EXPECT_FALSE(gCallback);
    EXPECT_EQ(calls, 2);
}

TEST(Hook, AListReleasesItsInstallersInReverseOrder)
{
    Named first("first"), second("second");
    {
        HookList list;
        list.Install(gSpeaker, &first);
        list.Install(gScale, &Thrice);
        list.Install(gSpeaker, &second);  // the same hook twice: the later one wins
        EXPECT_EQ(gSpeaker->Say(), "second");
        EXPECT_EQ(gScale(1), 3);
        // The order matters because gSpeaker was installed twice: undoing the later install
        // restores &first, then undoing the earlier one restores null. In forward order the last
        // step would leave &first in the hook.
        list.Release();
        EXPECT_TRUE(list.Empty());
        EXPECT_EQ(gSpeaker.Get(), nullptr);
        EXPECT_EQ(gScale.Get(), &Twice);
        list.Install(gSpeaker, &first);
    }  // the destructor releases what is left
    EXPECT_EQ(gSpeaker.Get(), nullptr);
}

// A setting behind a setter that does more than assign: every change goes
// through the setter, and each scope's end sets the value found at its start.
std::string gHookTestSetting = "program";
std::vector<std::string> gHookTestSetterCalls;
void SetHookTestSetting(const std::string& value)
{
    gHookTestSetterCalls.push_back(value);
    gHookTestSetting = value;
}
using ScopedHookTestSetting = ScopedSetting<std::string, &SetHookTestSetting>;

TEST(Hook, AScopedSettingGoesThroughTheSetterBothWays)
{
    {
        ScopedHookTestSetting outer(gHookTestSetting, "outer");
        {
            ScopedHookTestSetting inner(gHookTestSetting, "inner");
            EXPECT_EQ(gHookTestSetting, "inner");
        }
        EXPECT_EQ(gHookTestSetting, "outer");
    }
    EXPECT_EQ(gHookTestSetting, "program");
    // Two nested scopes make four setter calls, one at each start and end; the inner scope's end
    // sets "outer" again.
    EXPECT_EQ(gHookTestSetterCalls, (std::vector<std::string>{"outer", "inner", "outer", "program"}));
}

}  // namespace
