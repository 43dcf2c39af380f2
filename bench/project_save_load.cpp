// Saving and loading whole projects in memory (the file's bytes, without
// the disk): the current mix with 20 scenes and 20 entries in every library
// (target: save + load within 20 ms), and a full project, 300 scenes and
// every library full (target: within 500 ms; its file size is reported).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/glue/ProjectImage.h"
#include "host/core/LVariData.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibDataMemory.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/params/id/PrmStorage.h"
#include "console/params/store/MemDataStream.h"
#include "console/params/store/ProjPrm.h"
#include "console/params/store/SceneRW.h"
#include "console/params/store/SysPrmRW.h"
#include "console/params/store/UserPrm.h"
#include "console/data/pmm/VeskStartup.h"
#include "console/project/DataProj.h"
#include "support/ParamMemory.h"

namespace {

constexpr int kKinds[] = {kLibKindFx,   kLibKindCh,    kLibKindOutCh, kLibKindGate,  kLibKindComp,  kLibKindLmt,
                          kLibKindEq,   kLibKindOutEq, kLibKindInPb,  kLibKindOutPb, kLibKindQuillo};

void StartUp()
{
    static const bool started = [] {
        test::CreateParamMemory();
        CreateLibDataMemory();
        GetLibDataMemory()->Open();
        CreateLibraries();
        CreateLibManagers();
        CreateSceneManager();
        CreatePersonalMixers(gProjPrm->GetPmmUnitImage());
        return true;
    }();
    (void)started;
}

// Every library holds its first `entries` entries (all: -1), the scene
// memories their first `scenes`, each made from the current mix.
void Fill(int scenes, int entries)
{
    FormatLibraryStorage();
    CLibStat stat;
    stat.mDate = (2026u << 20) | (12u << 16) | (15u << 11);
    stat.mStoreIndex = 0;
    auto fill = [&](CLibManager* manager, int count, const std::vector<uint8_t>& data, int nameField) {
        std::vector<uint8_t> name(static_cast<size_t>(nameField), ' ');
        std::memcpy(name.data(), "Bench", 5);
        const int n = count < 0 ? manager->GetEntryCount() : count;
        for (int i = 0; i < n; ++i) {
            std::vector<uint8_t> copy = data;
            manager->PutEntryDirect(i, copy.data(), &stat, name.data());
        }
        manager->GetLibData()->FlushIndex();
    };
    std::vector<uint8_t> scene(sizeof(SLibScenePrm), 0);
    std::memcpy(scene.data(), gProjPrm->GetCurrentBlock()->GetSceneImage(), sizeof(SceneImage));
    fill(gSceneManager->GetLibrary(), scenes, scene, 32);
    for (int kind : kKinds) {
        CLibManager* manager = CLibManagerServer::GetManager(kind);
        std::vector<uint8_t> data(static_cast<size_t>(manager->GetLibData()->GetDataSize()), 0);
        manager->CaptureCurrent(data.data(), kind == kLibKindOutCh || kind == kLibKindOutEq || kind == kLibKindLmt ? 1 : 0, 0);
        fill(manager, entries, data, manager->GetLibData()->GetNameLength());
    }
}

void SaveAndLoad(benchmark::State& state, int scenes, int entries)
{
    StartUp();
    Fill(scenes, entries);
    size_t size = 0;
    for (auto _ : state) {
        // The program's own save path: the image grows as the writer writes.
        LVariData image;
        if (!SaveProjectImage(image)) {
            state.SkipWithError("save failed");
            return;
        }
        size = image.GetLength();
        std::vector<uint8_t> file(image.GetData(), image.GetData() + size);
        CDataStreamBuffer in(file.data(), static_cast<int>(file.size()));
        CDataReadProj reader(&in);
        if (reader.Execute() != 0) {
            state.SkipWithError("load failed");
            return;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(size);
}

void BM_SaveLoadCurrentMix(benchmark::State& state) { SaveAndLoad(state, 20, 20); }
void BM_SaveLoadFullProject(benchmark::State& state) { SaveAndLoad(state, 300, -1); }

}  // namespace

BENCHMARK(BM_SaveLoadCurrentMix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLoadFullProject)->Unit(benchmark::kMillisecond)->Iterations(3);
