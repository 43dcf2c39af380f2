/*
 * Drives the dummy wireless device with a clock the test controls: gNow is the time value the
 * device derives its made-up results from, and Ticks lets its timers run. Scans and connections
 * end after a fixed number of ticks, the connection status lives in the network parameters, and
 * the manager passes scan results to listeners and watches the signal while the status is 2.
 */
#include "console/params/system/SysNetworkDev.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/NetworkFixture.h"

namespace {

using namespace nettest;

class NetworkCountingListener : public CSysWLanListener {
public:
    using CSysWLanListener::CSysWLanListener;
    // Stores the count as it stands during the call, so a notice sent before the scan result was
    // filled in would show up as 0.
    void OnWLanNotify() override { foundCounts.push_back(gDummyWLanDev->GetFoundCount()); }
    std::vector<int> foundCounts;
};

class WLanDevTest : public NetworkTest {};

TEST_F(WLanDevTest, AScanEndsAfterFivePeriodsAndTellsTheManagersListeners)
{
    NetworkCountingListener listener(&manager());
    gNow = 1234;  // 1234 % 30 = 4
    device().StartScan();
    EXPECT_TRUE(device().IsBusy());
    // A period is ten ticks, so the scan ends on tick 50. Had the second StartScan begun the wait
    // anew, the device would still be busy after the one tick that follows.
    Ticks(49);
    device().StartScan();  // a running wait is left alone
    EXPECT_TRUE(device().IsBusy());
    EXPECT_EQ(device().GetFoundCount(), 0);
    EXPECT_TRUE(listener.foundCounts.empty());
    Ticks(1);
    EXPECT_FALSE(device().IsBusy());
    EXPECT_EQ(device().GetFoundCount(), 4);
    EXPECT_EQ(listener.foundCounts, std::vector<int>{4});
    // One scan gives one notice; the timer does not run on.
    Ticks(100);
    EXPECT_EQ(listener.foundCounts.size(), 1u);

    EXPECT_EQ(device().GetApName(0), "MY ACCESS POINT 1");
    EXPECT_EQ(device().GetApName(3), "MY ACCESS POINT 4");
    EXPECT_EQ(device().GetApName(4), "");
    EXPECT_EQ(device().GetApName(-1), "");
    EXPECT_EQ(device().GetApStrength(2), -34);
}

TEST_F(WLanDevTest, AConnectionEndsAfterTenPeriodsWithTheSelectedAccessPoint)
{
    // A time of 29 finds 29 % 30 = 29 access points with indexes 0 to 28, which makes 29 the first
    // index out of range.
    Scan(29);
    ASSERT_EQ(device().GetFoundCount(), 29);
    device().SelectAp(29);  // not found: ignored
    EXPECT_EQ(device().GetSelectedIndex(), -1);
    device().SelectAp(4);
    EXPECT_EQ(device().GetSelectedIndex(), 4);

    // The status runs from -1, no device, through 1 while connecting to 2 when connected. The
    // access point name stays null until 2 is reached.
    EXPECT_EQ(Status(), -1);
    device().Connect();
    EXPECT_EQ(Status(), 1);
    EXPECT_EQ(device().GetConnectedAp(), nullptr);
    Ticks(99);
    EXPECT_EQ(Status(), 1);
    Ticks(1);
    EXPECT_EQ(Status(), 2);
    EXPECT_FALSE(device().IsBusy());
    EXPECT_EQ(device().GetConnectedIndex(), 4);
    ASSERT_NE(device().GetConnectedAp(), nullptr);
    EXPECT_STREQ(device().GetConnectedAp(), "MY ACCESS POINT 5");
    EXPECT_TRUE(sent.empty());  // the status is never sent to the console

    // A later scan always reports the connected access point.
    for (uint32_t now : {3u, 4u, 30u + 4u}) {
        Scan(now);
        // Index 4 is connected, so at least 5 entries must be found for it to be among them: the
        // times 3, 4 and 34 would give just 3, 4 and 4. A time of 17 gives enough by itself.
        EXPECT_EQ(device().GetFoundCount(), 5) << now;
    }
    Scan(17);
    EXPECT_EQ(device().GetFoundCount(), 17);
}

TEST_F(WLanDevTest, ConnectingAbandonsARunningScan)
{
    NetworkCountingListener listener(&manager());
    device().StartScan();
    // The scan has 20 ticks left here. If it survived Connect, it would end during the next 100
    // ticks and the listener would record a count. The finished connection does not call the
    // listener either.
    Ticks(30);
    device().Connect();
    Ticks(100);
    EXPECT_EQ(Status(), 2);
    EXPECT_TRUE(listener.foundCounts.empty());
    EXPECT_FALSE(device().IsBusy());
}

TEST_F(WLanDevTest, AdHocGivesTheFixedAddressAndTheConsolesOwnName)
{
    ASSERT_TRUE(SetNet(kNetPrmAdHoc, 1));
    ASSERT_TRUE(SetNet(kNetPrmDeviceNumber, 3));
    // With no access point selected the ad-hoc mode still connects, but the index stays -1 and the
    // access point name is empty rather than null.
    ConnectTo(-1);
    ASSERT_EQ(Status(), 2);
    EXPECT_EQ(device().GetConnectedIndex(), -1);
    // The own name is the model name, a dash and the device number; number 0 drops the dash and
    // the digit, as the Belvo case further down shows.
    EXPECT_STREQ(device().GetOwnName(), "Velmar-3");
    EXPECT_STREQ(device().GetConnectedAp(), "");
    uint8_t ip[4] = {};
    // The low byte 0x34 would show in the address if the clock were used, so the ending .1 proves
    // that ad-hoc mode ignores it.
    gNow = 0x1234;
    ASSERT_TRUE(device().GetIpAddress(ip));
    EXPECT_EQ(std::vector<uint8_t>(ip, ip + 4), (std::vector<uint8_t>{192, 168, 0, 1}));

    // Out of ad-hoc mode the last byte comes from the clock.
    ASSERT_TRUE(SetNet(kNetPrmAdHoc, 0));
    ASSERT_TRUE(device().GetIpAddress(ip));
    EXPECT_EQ(std::vector<uint8_t>(ip, ip + 4), (std::vector<uint8_t>{192, 168, 0, 0x34}));
    uint8_t mask[4] = {};
    ASSERT_TRUE(device().GetSubnetMask(mask));
    EXPECT_EQ(std::vector<uint8_t>(mask, mask + 4), (std::vector<uint8_t>{255, 255, 255, 0}));

    // The own name follows the device number and the model.
    ASSERT_TRUE(SetNet(kNetPrmDeviceNumber, 0));
    // The quiet change tells no listener, so the test asks for the new name itself before reading
    // it.
    gModelInfoServer->SetModel(2, true);
    device().UpdateOwnName();
    EXPECT_STREQ(device().GetOwnName(), "Belvo");
    EXPECT_STREQ(device().GetDeviceName(), "Belvo");
    // Four bytes leave room for three letters and the terminating zero.
    char small[4];
    device().MakeOwnName(small, sizeof small);
    EXPECT_STREQ(small, "Bel");
}

TEST_F(WLanDevTest, WithoutAConnectionThereIsNoAddressOrMask)
{
    // The nines make a write by a failing call visible: the buffers must come back untouched.
    uint8_t ip[4] = {9, 9, 9, 9};
    uint8_t mask[4] = {9, 9, 9, 9};
    for (int status : {-1, 0, 1}) {
        ASSERT_TRUE(SetNet(kNetPrmStatus, status));
        EXPECT_FALSE(device().GetIpAddress(ip)) << status;
        EXPECT_FALSE(device().GetSubnetMask(mask)) << status;
        EXPECT_EQ(device().GetConnectedAp(), nullptr) << status;
    }
    EXPECT_EQ(ip[0], 9);
    EXPECT_EQ(mask[3], 9);
}

TEST_F(WLanDevTest, EveryAccessPointWithIndexSixModuloSevenHasUnknownSecurity)
{
    // Three rounds of seven, with no scan first: the security follows from the index alone. For
    // example 13 % 7 = 6 gives -1, and 8 % 7 = 1 gives a known but unsupported kind.
    for (int i = 0; i < 21; ++i) {
        const int security = device().GetApSecurity(i);
        EXPECT_EQ(security, i % 7 == 6 ? -1 : i % 7) << i;
        EXPECT_EQ(device().IsSecuritySupported(i), security == 0 || (security >= 2 && security <= 5)) << i;
        EXPECT_EQ(device().IsOpenNetwork(i), i % 7 == 0) << i;
    }
    EXPECT_FALSE(device().IsSecuritySupported(1));
    EXPECT_FALSE(device().IsSecuritySupported(6));
}

TEST_F(WLanDevTest, TheSignalRisesBySixteenWhileConnectedThenStartsAgain)
{
    EXPECT_EQ(device().GetSignalStrength(), -128);
    EXPECT_EQ(device().GetSignalStrength(), -128);  // not connected: unchanged
    ASSERT_TRUE(SetNet(kNetPrmStatus, 2));
    // Reading has a side effect: each call while connected moves the value up by 16. After -32 the
    // next step would be -16, and the series goes back to -128 instead.
    std::vector<int> strengths;
    for (int i = 0; i < 8; ++i)
        strengths.push_back(device().GetSignalStrength());
    EXPECT_EQ(strengths, (std::vector<int>{-112, -96, -80, -64, -48, -32, -128, -112}));
}

TEST_F(WLanDevTest, WhileConnectedTheWatcherSetsTheLevelEveryHalfSecond)
{
    EXPECT_FALSE(manager().HasSignalWatcher());
    ASSERT_TRUE(SetNet(kNetPrmStatus, 2));
    device().NotifyManager();
    // The watcher reads once when it starts (-112), then every 500 ms.
    ASSERT_TRUE(manager().HasSignalWatcher());
    EXPECT_EQ(manager().GetSignalLevel(), 0);
    const int levels[] = {/* -96 */ 0, /* -80 */ 1, /* -64 */ 2, /* -48 */ 3, /* -32 */ 3, /* -128 */ 0, /* -112 */ 0, /* -96 */ 0, /* -80 */ 1};
    int previous = 0;
    for (int level : levels) {
        // Half a second is 50 ticks, so the level must hold for 49 and change on the next one.
        Ticks(49);
        EXPECT_EQ(manager().GetSignalLevel(), previous);
        Ticks(1);
        EXPECT_EQ(manager().GetSignalLevel(), level);
        previous = level;
    }

    // A second notice while connected keeps the running watcher.
    device().NotifyManager();
    EXPECT_EQ(manager().GetSignalLevel(), 1);
    // A new watcher would have taken the -64 when it started, and this reading would then be -48
    // with level 3.
    Ticks(50);
    EXPECT_EQ(manager().GetSignalLevel(), 2);  // -64

    // Leaving status 2 ends the watch.
    ASSERT_TRUE(SetNet(kNetPrmStatus, 1));
    device().NotifyManager();
    EXPECT_FALSE(manager().HasSignalWatcher());
    EXPECT_EQ(manager().GetSignalLevel(), 0);
    // Four more half seconds pass without a reading that could raise the level.
    Ticks(200);
    EXPECT_EQ(manager().GetSignalLevel(), 0);
}

TEST(WLanSignal, LevelThresholds)
{
    // The pairs sit on both sides of each limit: level 1 starts at -95, level 2 at -70 and level 3
    // at -60.
    const int cases[][2] = {{-128, 0}, {-96, 0}, {-95, 1}, {-71, 1}, {-70, 2}, {-61, 2}, {-60, 3}, {0, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(CSysWLanSignalStrengthWatcher::LevelOf(c[0]), c[1]) << c[0];
}

TEST_F(WLanDevTest, TheMacAddressIsMadeFromTheClockOnceThereIsADevice)
{
    CMacAdrs mac;
    gNow = 0x12345678;
    EXPECT_FALSE(device().GetMacAddress(&mac));  // status -1: no device
    ASSERT_TRUE(SetNet(kNetPrmStatus, 0));
    ASSERT_TRUE(device().GetMacAddress(&mac));
    // The first four bytes are the clock, highest first. 0x12345678 >> 12 = 0x12345 ends in 0x45,
    // and >> 6 gives 0x48D159, which ends in 0x59.
    uint8_t expected[6] = {0x12, 0x34, 0x56, 0x78, 0x45, 0x59};  // t >> 12, t >> 6 in the last two
    EXPECT_TRUE(mac.Equals(CMacAdrs(expected)));

    // The address must stay the same for the life of the device, so a later clock value may not
    // change it.
    gNow = 0x9ABCDEF0;
    CMacAdrs again;
    ASSERT_TRUE(device().GetMacAddress(&again));
    EXPECT_TRUE(again.Equals(mac));
}

TEST_F(WLanDevTest, TheAdHocKeyIsTheStoredTextOrFiveClockDigits)
{
    char key[kNetAdHocKeyLength + 1];
    // With no stored key the digits are taken from the lowest up: 1234567 gives 7, 6, 5, 4, 3.
    gNow = 1234567;
    ASSERT_TRUE(device().GetAdHocKey(key));
    EXPECT_STREQ(key, "76543");

    const char stored[] = "K3y!a";
    for (int e = 0; e < 5; ++e)
        ASSERT_TRUE(SetNet(kNetPrmAdHocKey, stored[e], e));
    ASSERT_TRUE(device().GetAdHocKey(key));
    EXPECT_STREQ(key, stored);
}

TEST_F(WLanDevTest, TheWiredDeviceHasNoStatus)
{
    EXPECT_EQ(gDummyLanDev->GetStatus(), -1);
    // Device and manager point at each other, and the wired pair must not be crossed with the
    // wireless one.
    EXPECT_EQ(gDummyLanDev->GetManager(), gTreviLanManager);
    EXPECT_EQ(gTreviLanManager->GetDevice(), gDummyLanDev);
    EXPECT_EQ(device().GetManager(), gUSBHWLanManager);
    EXPECT_EQ(manager().GetDevice(), gDummyWLanDev);
}

}  // namespace
