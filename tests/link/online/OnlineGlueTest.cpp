// The console's meter data as polyphonic key pressure through the console
// handler: only while the level meters are on, meters 0 to 438.
#include <gtest/gtest.h>

#include "link/midi/LMidiPacket.h"
#include "link/online/OnlineGlue.h"
#include "link/online/OnlineManager.h"
#include "support/LevelMeterFixture.h"
#include "support/ScopedGlobal.h"

namespace {

using metertest::MeterTest;

TEST_F(MeterTest, KeyPressureFromTheConsoleFeedsTheMeterOfKeyAndChannel)
{
    CMidiHandlerOstra handler;
    EXPECT_EQ(handler.HandlePAF(LMidiPacketPAF(1, 5, 0x40)), 1);
    EXPECT_EQ(manager->GetMeter(133)->GetPending(), LevelMeterLevelOfCode(0x540 & 0x3FF)) << "key 5 + 128 x 1";
    const int before = manager->GetMeter(438)->GetPending();
    handler.HandlePAF(LMidiPacketPAF(3, 55, 0x7F));  // 3 x 128 + 55 = 439: no such meter
    EXPECT_EQ(manager->GetMeter(438)->GetPending(), before);

    {
        test::ScopedGlobal metersOff(LevelMeterSwitch, 0);
        handler.HandlePAF(LMidiPacketPAF(1, 6, 0x40));
        EXPECT_EQ(manager->GetMeter(134)->GetPending(), 0) << "the meters are off";
    }

    CLevelMeter* meter = manager->GetMeter(133);
    ASSERT_NE(meter->GetPending(), meter->GetRestLevel());
    ResetLevelMeters();
    EXPECT_EQ(meter->GetPending(), meter->GetRestLevel()) << "every meter is reset";
}

}  // namespace
