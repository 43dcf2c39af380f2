// One meter-manager tick on a busy meter screen: 64 middle bars and the
// column's two large MAIN bars, every meter moved by at least 10 dB through
// one meter-data message (tick, notices and the incremental drawing; target
// 2 ms, the LCD flushes every 32 ms), and a tick in which nothing changes.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "host/core/Hook.h"
#include "console/runtime/Periodical.h"
#include "console/graph/LCDGraph.h"
#include "console/graph/LCDGraphStartup.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/LCDWindow.h"
#include "console/widgets/meters/LCDPaneLvMeter.h"
#include "console/widgets/meters/LevelMeterManager.h"
#include "console/widgets/lcd/LCDDrawScript.h"

namespace {

class BenchScreen : public CLCDWindow {
public:
    BenchScreen(CDataStream& stream, CHMIPane* parent) : CLCDWindow(stream, parent) { SetWindowId(kWinIdScreen); }
    static void WriteScript(CHMIScriptWriter& w) { CHMIWindow::WriteScript(w, HMIPt(1, 46), HMISz(720, 381), nullptr, nullptr); }
};

constexpr int kFirstSlot = 203;  // snake unit inputs
constexpr int kBars = 64;

// The meter-data message giving every meter of the screen `code`.
std::vector<uint8_t> Message(int code)
{
    std::vector<uint8_t> data;
    auto add = [&](int slot) {
        data.push_back(static_cast<uint8_t>(slot >> 4));
        data.push_back(static_cast<uint8_t>((slot & 15) << 3 | code >> 7));
        data.push_back(static_cast<uint8_t>(code & 0x7F));
    };
    for (int i = 0; i < kBars; ++i) add(kFirstSlot + i);
    add(31);
    add(32);
    return data;
}

struct MeterScreen {
    MeterScreen()
    {
        CreateHMIPeriodicalService();
        CreateLCDGraphics();
        activeGroup.emplace(CreateLCDWindowGroup());
        drawScript.emplace(gHMIDrawScript, &LCDDrawScript());
        CreateLevelMeterManager();
        gLevelMeterManager->CreateMeters();
        script = CHMIScriptBuilder()
                     .Add<BenchScreen>()
                     .Children([](CHMIScriptBuilder& b) {
                         for (int i = 0; i < kBars; ++i)
                             b.Add<CLCDPaneLvMeterVMF>(HMIPt(10 + (i % 32) * 13, 20 + (i / 32) * 150), kFirstSlot + i);
                         b.Add<CLCDPaneLvMeterVLF_L>(HMIPt(660, 30), 31);
                         b.Add<CLCDPaneLvMeterVLF_R>(HMIPt(674, 30), 32);
                     })
                     .Build();
        OpenWindowScript(&script);
        HMIRedrawWindowGroups();
        for (int i = 0; i < 3; ++i) gLevelMeterManager->OnPeriodical();  // past the ticks a new meter skips
    }
    ~MeterScreen()
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        DestroyLevelMeterManager();
        activeGroup.reset();
        DestroyLCDWindowGroup();
        drawScript.reset();
        DestroyLCDGraphics();
    }
    CHMIScript script;
    std::optional<HookInstaller<CHMIDrawScript*>> drawScript;  // the LCD interpreter while it lives
    std::optional<ScopedActiveWindowGroup> activeGroup;  // the LCD's group while it lives
};

}  // namespace

// Levels alternate between about -1 dB and -30 dB: a rise redraws the whole
// change at once, a fall 3 dB of it.
static void BM_MeterTickAllChanged(benchmark::State& state)
{
    MeterScreen screen;
    const std::vector<uint8_t> high = Message(1000), low = Message(700);
    bool up = true;
    for (auto _ : state) {
        const std::vector<uint8_t>& m = up ? high : low;
        gLevelMeterManager->OnMeterData(kMeterDataAddress, m.data(), m.size());
        gLevelMeterManager->OnPeriodical();
        up = !up;
    }
}
BENCHMARK(BM_MeterTickAllChanged)->Unit(benchmark::kMicrosecond);

// The same levels every tick: nothing to tell, nothing drawn.
static void BM_MeterTickNoChange(benchmark::State& state)
{
    MeterScreen screen;
    const std::vector<uint8_t> steady = Message(900);
    for (int i = 0; i < 3; ++i) {
        gLevelMeterManager->OnMeterData(kMeterDataAddress, steady.data(), steady.size());
        gLevelMeterManager->OnPeriodical();
    }
    for (auto _ : state) {
        gLevelMeterManager->OnMeterData(kMeterDataAddress, steady.data(), steady.size());
        gLevelMeterManager->OnPeriodical();
    }
}
BENCHMARK(BM_MeterTickNoChange)->Unit(benchmark::kMicrosecond);
