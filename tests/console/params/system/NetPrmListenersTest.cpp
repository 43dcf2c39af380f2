/*
 * Follows a network parameter from a write to its effect: the write goes through gRemoteNetPrmRW,
 * the change waits in gPrmNotifierNet, and FlushAll brings it to the bound listeners. These
 * refresh their cached values or switch the global managers, which the fixture replaces with
 * recording ones.
 */
#include "console/params/system/NetPrmListeners.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/ProjectFixture.h"
#include "support/ScopedGlobal.h"
#include "console/params/system/SysNetworkManager.h"

namespace {

using namespace projtest;

// Counts the calls in place of the real Enable and Disable, so a test sees which manager was
// switched and no interface work is done.
template <class Manager>
class RecordingManager : public Manager {
public:
    RecordingManager() : Manager(nullptr) {}
    void Enable() override { ++enables; }
    void Disable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};

class NetListenerTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // The optionals let the replacement start after the base set-up and end before its
        // tear-down, instead of lasting as long as the fixture object.
        wirelessManager.emplace(gUSBHWLanManager, &wireless);
        wiredManager.emplace(gTreviLanManager, &wired);
    }
    void TearDown() override
    {
        wiredManager.reset();
        wirelessManager.reset();
        ProjectTest::TearDown();
    }
    static void Flush() { gPrmNotifierNet->FlushAll(); }

    RecordingManager<CUSBHWLanManager> wireless;
    RecordingManager<CTreviLanManager> wired;
    // The two recording managers from SetUp to TearDown.
    std::optional<test::ScopedGlobal<CUSBHWLanManager*>> wirelessManager;
    std::optional<test::ScopedGlobal<CTreviLanManager*>> wiredManager;
};

TEST_F(NetListenerTest, SwitchingAnInterfaceCallsItsManagerOnTheNextFlush)
{
    CNetPrmWLan wlan;
    CNetPrmLan lan;
    Flush();
    EXPECT_EQ(wired.enables + wired.disables + wireless.enables + wireless.disables, 0);  // binding calls nothing

    // The second number picks the interface, 1 for wired and 0 for wireless. The value 0 disables
    // and 1 enables.
    ASSERT_TRUE(gRemoteNetPrmRW->Set(NetId(0, 1), 0));
    EXPECT_EQ(wired.disables, 0);
    Flush();
    EXPECT_EQ(wired.disables, 1);
    // A flush with nothing new must not repeat the call.
    Flush();
    EXPECT_EQ(wired.disables, 1);
    EXPECT_EQ(wireless.enables + wireless.disables, 0);

    ASSERT_TRUE(gRemoteNetPrmRW->Set(NetId(0, 1), 1));
    ASSERT_TRUE(gRemoteNetPrmRW->Set(NetId(0, 0), 0));
    Flush();
    EXPECT_EQ(wired.enables, 1);
    EXPECT_EQ(wireless.disables, 1);
}

TEST_F(NetListenerTest, AnAddressByteRefreshesEveryMemberOfTheDHCPListener)
{
    CNetPrmWLan wlan;
    // Member 3 caches the address byte written below as element 3 of type 2, and member 8 caches
    // record byte 16.
    const CPrmListenerNet& ip3 = wlan.mDHCP.GetMember(3);
    const CPrmListenerNet& gateway0 = wlan.mDHCP.GetMember(8);
    EXPECT_EQ(ip3.GetCachedValue(), 100);
    EXPECT_EQ(gateway0.GetCachedValue(), 192);

    // A byte changed behind the store's back is picked up with the next
    // member change.
    Block()->GetNetRecord()[16] = 10;
    ASSERT_TRUE(gRemoteNetPrmRW->Set(NetId(2, 0, 3), 77));
    Flush();
    EXPECT_EQ(ip3.GetCachedValue(), 77);
    EXPECT_EQ(gateway0.GetCachedValue(), 10);
    EXPECT_EQ(wireless.enables + wireless.disables, 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(NetListenerTest, AdHocListenerKeepsItsModeAndWatchesGroupAndText)
{
    ASSERT_TRUE(gRemoteNetPrmRW->Set(NetId(5, 0), 2));
    CNetPrmAdHoc adHoc(0);
    EXPECT_EQ(adHoc.GetModeAtConstruction(), 2);
    // Element 4 of the text shows up in member 5, because member 0 watches another parameter ahead
    // of the text.
    ASSERT_TRUE(gRemoteNetPrmRW->Set(NetId(9, 0, 4), 65));
    Flush();
    EXPECT_EQ(adHoc.GetMember(5).GetCachedValue(), 65);
    EXPECT_EQ(adHoc.GetMember(0).GetCachedValue(), 1);
}

}  // namespace
