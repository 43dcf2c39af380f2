// The replica's blink phase: flipped every 400 ms of the host clock, told to
// the listeners in order, and safe against a listener that goes mid-walk.
#include "console/widgets/ui/LEDBlinkServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/runtime/GetTickMs.h"
#include "support/ScopedGlobal.h"

namespace {

class BlinkServer : public ::testing::Test {
protected:
    // The service goes in before the blink server is created, and TearDown takes them down in
    // reverse, so the server never outlives the service.
    void SetUp() override
    {
        SetTickMsOffsetForTest(0);
        service.emplace(gHMIPeriodicalService, std::make_unique<LHMIPeriodicalService>());
        CreateLEDBlinkServer();
    }
    void TearDown() override
    {
        DestroyLEDBlinkServer();
        service.reset();
        SetTickMsOffsetForTest(0);
    }
    // The host clock moves on by ms, then the service ticks.
    void Advance(uint32_t ms)
    {
        // The offset is a running total, not a step: two calls with 200 set 200 and then 400,
        // which is where the first flip falls.
        mOffset += ms;
        SetTickMsOffsetForTest(mOffset);
        gHMIPeriodicalService->Tick();
    }
    uint32_t mOffset = 0;
    std::optional<test::ScopedGlobal<std::unique_ptr<LHMIPeriodicalService>>> service;  // from SetUp to TearDown
};

class Lamp : public CLEDBlinkListener {
public:
    Lamp(std::vector<int>* log, int id) : mLog(log), mId(id) {}
    void OnBlink() override
    {
        // The tens digit is the lamp and the units digit the phase read during the call, so 21
        // means lamp 2 already saw phase 1.
        mLog->push_back(mId * 10 + GetBlinkPhase());
        if (onBlink) onBlink();
    }
    std::function<void()> onBlink;

private:
    std::vector<int>* mLog;
    int mId;
};

TEST_F(BlinkServer, ThePhaseFlipsEvery400Milliseconds)
{
    std::vector<int> log;
    Lamp a(&log, 1), b(&log, 2);
    EXPECT_EQ(GetBlinkPhase(), 0);
    Advance(200);
    EXPECT_EQ(GetBlinkPhase(), 0) << "half a period: dark still";
    Advance(200);
    EXPECT_EQ(GetBlinkPhase(), 1);
    Advance(200);
    EXPECT_EQ(GetBlinkPhase(), 1);
    Advance(200);
    EXPECT_EQ(GetBlinkPhase(), 0);
    // Nothing is logged at 200 and 600 ms; the flips at 400 and 800 ms give 11, 21 and then 10,
    // 20.
    EXPECT_EQ(log, (std::vector<int>{11, 21, 10, 20})) << "every listener in order, each flip once";
}

TEST_F(BlinkServer, AListenerDestroyedDuringTheWalkIsNotCalled)
{
    std::vector<int> log;
    Lamp first(&log, 1);
    // On the heap, so that the first lamp's callback can end its life before its turn comes.
    auto* second = new Lamp(&log, 2);
    Lamp third(&log, 3);
    first.onBlink = [&] {
        delete second;
        second = nullptr;
    };
    Advance(400);
    // 21 is absent, and 31 shows that the walk still reaches the lamp behind the deleted one.
    EXPECT_EQ(log, (std::vector<int>{11, 31}));
}

// A plain TEST, because the fixture would create the server that must be absent here.
TEST(BlinkServerAbsent, ListenersWithoutAServerAreInert)
{
    ASSERT_EQ(gLEDBlinkServer, nullptr);
    CLEDBlinkListener lonely;
    EXPECT_EQ(lonely.GetAnchor(), nullptr);
    EXPECT_EQ(GetBlinkPhase(), 0);
}

}  // namespace
