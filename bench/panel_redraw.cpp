// The panel replica of the main window: a full redraw of every pane (the
// backgrounds, the keys with their labels, 16 strips with their keys and
// faders), and one blink phase with every key of the replica blinking.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/frame/PanelLayout.h"
#include "host/core/LDataStream.h"
#include "host/draw/LImageData.h"
#include "host/draw/LTextFont.h"
#include "host/ui/pane/LKeyManager.h"
#include "host/ui/pane/LValueCtrl.h"
#include "host/runtime/LCFTimer.h"
#include "console/panel/PaneEmuChStripFrame.h"
#include "console/panel/PanePanelSwLED.h"
#include "console/panel/PaneRoot.h"
#include "console/widgets/ui/LEDBlinkServer.h"

namespace {

// The replica's panes on a root without a window, strip layout 4.
class Replica {
public:
    Replica()
    {
        StartHostDrawing();
        StartHostControls();
        StartKeyManager();
        if (!gHMIPeriodicalService) gHMIPeriodicalService = std::make_unique<LHMIPeriodicalService>();
        CreateLEDBlinkServer();
        ImageBank()->RegisterResourceImages();
        CompletePanelLayoutScript();
        root = new CPaneRoot(nullptr, LRect{0, 0, 965, 685});
        root->AdjustSize(gNullDataStream);
        root->BuildFromTable(GetMainPanelTable());
        if (auto* frame = dynamic_cast<CPaneEmuChStripFrame*>(root->FindPaneById(CPaneEmuChStripFrame::kPaneId)))
            frame->SetFrameMode(4);
        Collect(root);
    }
    ~Replica()
    {
        root->Destroy();
        DestroyLEDBlinkServer();
        StopKeyManager();
        StopHostControls();
        StopHostDrawing();
    }
    Replica(const Replica&) = delete;
    Replica& operator=(const Replica&) = delete;

    CPaneRoot* root;
    std::vector<CPanePanelSwLED*> keys;

private:
    void Collect(LPane* pane)
    {
        for (LPane* p = pane->Children().GetTop(); p; p = p->GetNextObject()) {
            if (auto* key = dynamic_cast<CPanePanelSwLED*>(p)) keys.push_back(key);
            Collect(p);
        }
    }
};

}  // namespace

static void BM_PanelFullRedraw(benchmark::State& state)
{
    Replica replica;
    for (auto _ : state) {
        replica.root->DrawNow();
        benchmark::DoNotOptimize(replica.root->Image());
    }
}
BENCHMARK(BM_PanelFullRedraw)->Unit(benchmark::kMicrosecond);

static void BM_PanelBlinkPhaseEveryKeyBlinking(benchmark::State& state)
{
    Replica replica;
    for (CPanePanelSwLED* key : replica.keys) key->SetCtrlValue(CPanePanelSwLED::kLedCtrlBase + key->GetLedNumber(), 2);
    // The blink server's phase change redraws every blinking key itself.
    for (auto _ : state) {
        gLEDBlinkServer->OnPeriodical(CLEDBlinkServer::kPeriodMs);
        benchmark::DoNotOptimize(replica.root->Image());
    }
    state.counters["keys"] = double(replica.keys.size());
}
BENCHMARK(BM_PanelBlinkPhaseEveryKeyBlinking)->Unit(benchmark::kMicrosecond);
