// Full redraw of a busy 800 x 480 LCD screen: frames of every painter, text in
// every font, images of every depth, lines, triangles and patterns.
#include <benchmark/benchmark.h>

#include "support/LcdScene.h"
#include "console/runtime/Periodical.h"
#include "console/graph/LCDGraphStartup.h"

static void BM_LcdFullRedraw(benchmark::State& state)
{
    CreateHMIPeriodicalService();
    CreateLCDGraphics();
    CLCDGraphDevice* device = GetLCDGraphDevice();
    {
        CLCDGraphPort port;
        for (auto _ : state) {
            lcdscene::DrawBusyScreen(port);
            device->FlushDirty();
            benchmark::DoNotOptimize(device->Pixels());
        }
    }
    DestroyLCDGraphics();
}
BENCHMARK(BM_LcdFullRedraw)->Unit(benchmark::kMicrosecond);
