// The PATCHBAY INPUT screen: one cursor step (the current row moves, two
// lines and the cell cursor redrawn) and a scroll of the whole page of 21
// columns on the Vesk bank (every line, heading, label and meter redrawn).
// Targets in Release: 0.1 ms a step, 1 ms a scroll.
#include <benchmark/benchmark.h>

#include "HMITaskRun.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/screens/patchbay/PBScreens.h"
#include "console/widgets/patchbay/PBPortBank.h"

namespace {

// The run with the INPUT screen open; the lists of its matrix.
struct PatchbayRun : benchscreens::HMITaskRun {
    explicit PatchbayRun(int bank)
    {
        GetPBPortBankSelect().SelectBank(bank);
        OpenLCDScreen(&PBInputScreenScript());
        for (int i = 0; i < 4; ++i) task->Tick();
        CHMIWindow* screen = GetLCDWindowGroup()->FindWindow(kWinIdScreen);
        rows = &dynamic_cast<CHMIPaneScrollList*>(screen->FindDescendant(kMatrixRowListId))->GetList();
        columns = &dynamic_cast<CHMIPaneScrollList*>(screen->FindDescendant(kMatrixColumnListId))->GetList();
    }
    ~PatchbayRun() { GetPBPortBankSelect().SelectBank(kPBBankConsole); }

    CHMIScrollList* rows = nullptr;
    CHMIScrollList* columns = nullptr;
};

}  // namespace

static void BM_PatchbayCursorStep(benchmark::State& state)
{
    PatchbayRun run(kPBBankConsole);
    int n = 0;
    for (auto _ : state) {
        run.rows->SetCurrent(3 + (n++ & 1));
        run.task->Tick();
    }
}
BENCHMARK(BM_PatchbayCursorStep)->Unit(benchmark::kMicrosecond);

static void BM_PatchbayPageScroll(benchmark::State& state)
{
    PatchbayRun run(0);
    int n = 0;
    for (auto _ : state) {
        // Current 0 (top 0) and current 39 (top 19): all 21 shown columns change.
        run.columns->SetCurrent((n++ & 1) ? 0 : 39);
        run.task->Tick();
    }
}
BENCHMARK(BM_PatchbayPageScroll)->Unit(benchmark::kMicrosecond);
