// A full synchronisation each way of a project with every scene and library
// entry present (300 scenes, 1,650 entries), against the simulated console on
// the unpaced in-process backend: the System Exclusive bytes moved per second
// (both directions), and what the program's output of that transfer would
// take paced at 25,600 bytes/s (a USB card) and at 3,125 bytes/s (the wire
// rate).  Runs the whole program in this process: needs a display (Xvfb).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/Cquorin_emuApp.h"
#include "app/frame/MainFrame.h"
#include "app/startup/Startup.h"
#include "link/midi/LMidiBackendLocal.h"
#include "link/online/DalvoDevice.h"
#include "link/online/OnlineManager.h"
#include "host/draw/LImageData.h"
#include "host/os/os_app.h"
#include "host/os/os_runloop.h"
#include "host/runtime/LThread.h"
#include "support/MemoryLibraries.h"
#include "support/SimConsole.h"

namespace {

bool Pump(const std::function<bool()>& done, int ms)
{
    return os::RunLoopRunUntil(os::MainRunLoop(), done, ms);
}

void BM_FullSynchronisation(benchmark::State& state)
{
    const int direction = static_cast<int>(state.range(0));
    // A private configuration and lock folder.
    char folder[] = "/tmp/yubo-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("XDG_CONFIG_HOME", folder, 1);
    setenv("XDG_RUNTIME_DIR", folder, 1);
    int argc = 0;
    char** argv = nullptr;
    if (!os::AppInit(&argc, &argv)) {
        state.SkipWithError("no display");
        return;
    }
    LMidiBackendLocal midi;
    os::SetMidiBackend(&midi);
    BuildGlobalObjects();
    gMainRunLoop->Start();
    ImageBank()->RegisterResourceImages();
    {
        auto sim = std::make_unique<test::SimConsole>(midi, "Dalvo Velmar", 0x700, "FOH-001");
        sim->Plug();
        test::MemoryLibraries libs;
        gTheApp->InitInstance();
        Pump([] { return gMainFrame && gMainFrame->IsTimerRunning(); }, 5000);
        Pump([] { return gDalvoDeviceManager->FindChecker(0x700) &&
                         gDalvoDeviceManager->FindChecker(0x700)->GetState() == CDalvoDevChecker::kFound; },
             8000);
        for (const test::MemoryLibraries::Kind& k : test::MemoryLibraries::kKinds)
            for (int n = 0; n < k.count; ++n) libs.Fill(k.kind, n, n, k.kind == 0 ? 15052 : 200);  // a scene is as large as the current one
        gOnlineManager->SetScenesChosen(true);
        gOnlineManager->SetLibrariesChosen(true);
        size_t moved = 0, out = 0;
        if (direction == 0) {  // the console must hold the entries first
            gOnlineManager->SetDirection(1);
            gOnlineManager->Connect(sim->SourceId());
            Pump([] { return gOnlineManager->GetState() == OnlineState::Online; }, 600000);
            gOnlineManager->RequestStop(true);
            Pump([] { return gOnlineManager->GetState() == OnlineState::Offline; }, 5000);
        }
        for (auto _ : state) {
            gOnlineManager->SetDirection(direction);
            sim->ClearReceived();
            const size_t sentBefore = sim->BytesSent();
            gOnlineManager->Connect(sim->SourceId());
            Pump([] { return gOnlineManager->GetState() == OnlineState::Online ||
                             gOnlineManager->GetState() == OnlineState::Offline; },
                 600000);
            if (gOnlineManager->GetState() != OnlineState::Online) {
                state.SkipWithError("the synchronisation failed");
                break;
            }
            out += sim->BytesReceived();
            moved += sim->BytesReceived() + (sim->BytesSent() - sentBefore);
            state.PauseTiming();
            gOnlineManager->RequestStop(true);
            Pump([] { return gOnlineManager->GetState() == OnlineState::Offline; }, 5000);
            state.ResumeTiming();
        }
        const double runs = static_cast<double>(state.iterations() ? state.iterations() : 1);
        state.counters["bytes"] = benchmark::Counter(static_cast<double>(moved), benchmark::Counter::kAvgIterations);
        state.counters["bytes_per_s"] = benchmark::Counter(static_cast<double>(moved), benchmark::Counter::kIsRate);
        state.counters["paced_s_25600"] = static_cast<double>(out) / runs / 25600.0;
        state.counters["paced_s_3125"] = static_cast<double>(out) / runs / 3125.0;
        sim.reset();
    }
    DestroyGlobalObjects();
    os::SetMidiBackend(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_FullSynchronisation)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
