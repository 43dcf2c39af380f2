// The system parameters' side effects in the running program: the HMI task
// makes them when it starts, so what a recorder unit reports reaches its
// transport, and the engineer's monitor follows the selected personal mixer
// and hears of the snake network's units.
#include <gtest/gtest.h>

#include "console/data/pmm/QuilloEngMonPrmManager.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"
#include "console/panel/recorder/CorvanPrm.h"
#include "console/panel/recorder/Transport.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SysPrmRW.h"
#include "support/AppPanelFixture.h"
#include "support/PersonalMixers.h"

namespace {

using SysPrmEffectsInProgram = test::AppPanelInputFixture;

TEST_F(SysPrmEffectsInProgram, WhatARecorderUnitReportsReachesItsTransport)
{
    CCorvanTransport* transport = GetTransportByKind(2);
    ASSERT_NE(transport, nullptr);
    ASSERT_EQ(transport->GetState(), kTransportStop);
    // The unit of snake port A reports that it plays: its command and status
    // item changes and the transport refreshes from it on the next flush.
    ASSERT_TRUE(gCorvanPrmRW->Set(CorvanPrmId::Make(2, kCorvanBlockTransport, 0, 0, kCorvanTransportCommand), 1));
    EXPECT_TRUE(Pump([&] { return transport->GetState() == kTransportPlay; }));
    // Its frame type 25 fps (3) becomes the frame-rate index (1) of its
    // transport kind, which the system parameters hold for the console.
    const PrmId rate = SysPrmId(kSysPrmRecorderStatus, 0, 2);
    ASSERT_NE(gLocalSysPrmRW->Get(rate), 1);
    ASSERT_TRUE(gCorvanPrmRW->Set(CorvanPrmId::Make(2, kCorvanBlockSettings, 0, 0, kCorvanSettingsFrames), 3));
    EXPECT_TRUE(Pump([&] { return gLocalSysPrmRW->Get(rate) == 1; }));
}

TEST_F(SysPrmEffectsInProgram, TheEngineersMonitorForgetsAUnitThatLeavesTheNetwork)
{
    test::ListQuilloUnits(1, {5, 7});
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmEngMonDevId), 5));
    Pump([] { return false; }, 100);
    ASSERT_EQ(gLocalSysPrmRW->Get(SysPrmId(kSysPrmEngMonDevId)), 5);
    test::ListQuilloUnits(1, {7});
    EXPECT_EQ(gLocalSysPrmRW->Get(SysPrmId(kSysPrmEngMonDevId)), -1);
}

TEST_F(SysPrmEffectsInProgram, OfflineTheEngineersMonitorTakesTheSelectedUnitsSettings)
{
    const auto level = [](int unit, int source) {
        return QuilloPrmId::Make(QuilloPrmId::kMixCh, unit, kEngMonPort, source, 0, 14);
    };
    test::ListQuilloUnits(kEngMonPort, {4, 7});
    ASSERT_TRUE(gLocalSysPrmRW->Set(SysPrmId(kSysPrmEngMonDevId), 4));
    ASSERT_TRUE(gQuilloCurStore->Set(level(7, 0), -123));
    gTargetQuilloServer->SetPortUnit(kEngMonPort, 7);
    EXPECT_TRUE(Pump([&] { return gQuilloCurStore->Get(level(4, 0)) == -123; })) << "unit 7's settings in unit 4";
    ASSERT_TRUE(gQuilloCurStore->Set(level(7, 2), -50));
    EXPECT_TRUE(Pump([&] { return gQuilloCurStore->Get(level(4, 2)) == -50; })) << "and kept equal";
}

}  // namespace
