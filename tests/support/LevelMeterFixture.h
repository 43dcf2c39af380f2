// The level-meter manager with its 439 meters over a fresh project, the
// target servers (CH 1 selected), a recorded request sender and a clock the
// test moves by hand.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/core/Hook.h"
#include "console/runtime/Periodical.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/params/target/TargetCh.h"
#include "support/ProjectFixture.h"
#include "support/ScopedGlobal.h"

namespace metertest {

// What the manager sent: address and bytes of each data set.
struct SentRequest {
    uint32_t address;
    std::vector<uint8_t> bytes;
    bool wait;
};
inline std::vector<SentRequest> gSent;
inline uint32_t gNowMs = 1000;

inline void RecordRequest(uint32_t address, const uint8_t* bytes, size_t count, bool wait)
{
    gSent.push_back({address, std::vector<uint8_t>(bytes, bytes + count), wait});
}
inline uint32_t TestClock() { return gNowMs; }

// A pane listener that counts the notices it hears.
class CountingListener : public CLevelMeterListenerU {
public:
    explicit CountingListener(int index) : CLevelMeterListenerU(index) {}
    void OnLevelChanged() override { ++notices; }
    void OnBound() override { ++bounds; }
    int notices = 0;
    int bounds = 0;
};

class MeterTest : public projtest::ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        CreateHMIPeriodicalService();
        CreateTargetChServers();
        gSelTargetCh->Select(kTargetChCh, 0);
        gSent.clear();
        gNowMs = 1000;
        sender.emplace(gLevelMeterSender, &RecordRequest);
        clock.emplace(gLevelMeterClock, &TestClock);
        settings.emplace(gLevelMeterSettings, SLevelMeterSettings());
        meterSwitch.emplace(LevelMeterSwitch, 1);
        CreateLevelMeterManager();
        manager = gLevelMeterManager;
        manager->CreateMeters();
    }
    void TearDown() override
    {
        DestroyLevelMeterManager();
        meterSwitch.reset();
        settings.reset();
        clock.reset();
        sender.reset();
        DestroyTargetChServers();
        ProjectTest::TearDown();
    }
    // One manager tick, `ms` after the last one.
    void Tick(int n = 1, uint32_t ms = 32)
    {
        for (int i = 0; i < n; ++i) {
            gNowMs += ms;
            manager->OnPeriodical();
        }
    }
    // Service ticks: the notifiers flush, the manager runs every third one.
    static void ServiceTicks(int n)
    {
        for (int i = 0; i < n; ++i) GetHMIPeriodicalService()->TickAll();
    }
    CLevelMeter& Meter(int slot) { return *manager->GetMeter(slot); }
    // Feeds `code` to `slot` as meter data.
    void Feed(int slot, int code)
    {
        const uint8_t data[3] = {static_cast<uint8_t>(slot >> 4),
                                 static_cast<uint8_t>((slot & 15) << 3 | (code >> 7)),
                                 static_cast<uint8_t>(code & 0x7F)};
        ASSERT_TRUE(manager->OnMeterData(kMeterDataAddress, data, 3));
    }

    CLevelMeterManager* manager = nullptr;
    std::optional<HookInstaller<LevelMeterSender>> sender;  // RecordRequest from SetUp to TearDown
    // The test clock, default settings and the meters on, likewise.
    std::optional<test::ScopedGlobal<LevelMeterClock>> clock;
    std::optional<test::ScopedGlobal<SLevelMeterSettings>> settings;
    std::optional<test::ScopedGlobal<std::atomic<uint8_t>>> meterSwitch;
};

}  // namespace metertest
