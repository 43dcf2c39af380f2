// The one-shot delayed redraw.
#include "console/widgets/lcd/LCDDelayPaneDraw.h"

#include <gtest/gtest.h>

#include "console/runtime/Periodical.h"
#include "console/hmi/pane/HMIPane.h"

namespace {

// Ticks the periodical service by hand and counts a pane's draws, to show that the first request
// starts the countdown, that later ones neither restart it nor add a draw, and that Cancel drops
// it.
class CountingPane : public CHMIPane {
public:
    CountingPane() : CHMIPane(static_cast<CHMIPane*>(nullptr)) {}
    void DrawSelf(CHMIGraphPort&) override { ++draws; }
    int draws = 0;
};

// 10 ms a tick.
void Tick(int n = 1)
{
    for (int i = 0; i < n; ++i) CreateHMIPeriodicalService()->TickAll();
}

TEST(LCDDelayPaneDraw, RequestsWithinTheDelayAreServedByOneDrawAtItsEnd)
{
    // Declared before the delay, so that it is destroyed after the object that was given its
    // address.
    CountingPane pane;
    CLCDDelayPaneDraw delay(&pane, 20);
    Tick(3);
    EXPECT_EQ(pane.draws, 0) << "stopped until asked";

    delay.Request();  // 0 ms
    delay.Request();  // 5 ms
    Tick();           // 10 ms
    delay.Request();  // 10 ms: the countdown runs on
    EXPECT_EQ(pane.draws, 0);
    Tick();  // 20 ms
    EXPECT_EQ(pane.draws, 1);
    EXPECT_FALSE(delay.IsPending());
    Tick(5);
    EXPECT_EQ(pane.draws, 1) << "one draw, then stopped";

    delay.Request();
    Tick();
    delay.Cancel();
    Tick(5);
    EXPECT_EQ(pane.draws, 1) << "a cancelled request is dropped";
}

}  // namespace
