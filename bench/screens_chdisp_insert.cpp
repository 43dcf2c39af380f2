// The insert cursors of the channel display re-read the units' insert
// parameters after every flush of parameter changes.  Target: at most
// 10 microseconds per flush for the three cursors in Release.
#include <benchmark/benchmark.h>

#include "BenchScreens.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/id/PrmId.h"
#include "console/screens/channel/ChDispInsert.h"

namespace {

using benchscreens::BenchProject;
using benchscreens::BenchScreen;

void InsertRefreshPerFlush(benchmark::State& state)
{
    BenchProject project;
    // Effects 2 and 3 and a GEQ inserted on CH 5.
    for (int unit : {1, 2}) {
        gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockFx, unit, 0, 5), 4);
        gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockFx, unit, 0, 4), 1);
    }
    gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockGeq, 0, 0, 5), 4);
    gSelTargetCh->Select(kTargetChCh, 4);
    static const CHMIScript script =
        CHMIScriptBuilder().Add<BenchScreen>().Children([](CHMIScriptBuilder& b) { b.Include(ChDispInsertScript()); }).Build();
    CHMIWindow* window = OpenWindowScriptWithArg(&script, nullptr);
    CChDispCrsInsert* cursors[3] = {};
    int n = 0;
    for (CHMIPane* p = window ? window->GetFirstChild() : nullptr; p && n < 3; p = p->GetNextSibling())
        if (auto* c = dynamic_cast<CChDispCrsInsert*>(p)) cursors[n++] = c;
    if (n != 3) {
        state.SkipWithError("the insert cursors were not built");
        return;
    }
    int flip = 0;
    for (auto _ : state) {
        // One flush: a unit parameter changed, every cursor re-reads.
        gCurSceneRW->Set(ScenePrmId::Make(kPrmBlockFx, 1, 0, 4), flip ^= 1);
        for (CChDispCrsInsert* c : cursors) benchmark::DoNotOptimize(c->RefreshCache());
    }
}
BENCHMARK(InsertRefreshPerFlush);

}  // namespace
