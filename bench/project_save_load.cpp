// Saving and loading whole projects in memory (the file's bytes, without
// the disk): the current mix with 20 scenes and 20 entries in every library
// (target: save + load within 10 ms), and a full project, 300 scenes and
// every library full (target: within 100 ms), each also as save and load
// alone.  The files are pinned by their FNV-1a checksums (a faster writer
// writes the very same bytes) and every save after a load writes them again.
// Reported with each: the file's size and the peak of memory (heap blocks
// and blocks mapped on their own) a save or a load takes beyond what it
// started with, as a multiple of the file's size (target: at most 2).  The
// heap keeps freed memory as the program has it keep it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "app/glue/ProjectImage.h"
#include "host/core/LVariData.h"
#include "host/os/os_filled_memory.h"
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

// Every heap block made with new is counted: the bytes held now and the
// most held since the last reset.  The blocks mapped on their own (a large
// buffer) keep their own peak (os::MappedPeakBytes), which a growing block
// reaches without a heap block made or freed: a task's peak is the sum of
// the two, never less than what it held at any one time.
namespace {
std::atomic<long long> gHeld{0}, gPeak{0};

void NotePeak(long long held)
{
    long long peak = gPeak.load();
    while (held > peak && !gPeak.compare_exchange_weak(peak, held)) {
    }
}

void* Counted(std::size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    NotePeak(gHeld += static_cast<long long>(malloc_usable_size(p)));
    return p;
}

void Uncounted(void* p)
{
    if (!p) return;
    gHeld -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n)
{
    return Counted(n);
}
void* operator new[](std::size_t n)
{
    return Counted(n);
}
void operator delete(void* p) noexcept
{
    Uncounted(p);
}
void operator delete[](void* p) noexcept
{
    Uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Uncounted(p);
}

namespace {

// Restarts the peaks from what is held now; answers that.
long long StartPeak()
{
    gPeak = gHeld.load();
    os::RestartMappedPeak();
    return gPeak.load() + static_cast<long long>(os::MappedBytes());
}

// The most held since StartPeak.
long long Peak()
{
    return gPeak.load() + static_cast<long long>(os::MappedPeakBytes());
}

constexpr int kKinds[] = {kLibKindFx,   kLibKindCh,    kLibKindOutCh, kLibKindGate,  kLibKindComp,  kLibKindLmt,
                          kLibKindEq,   kLibKindOutEq, kLibKindInPb,  kLibKindOutPb, kLibKindQuillo};

void StartUp()
{
    static const bool started = [] {
        os::KeepFreedMemory();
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
    // The name record: the name, then a scene's 16 status bytes (all 0).
    auto fill = [&](CLibManager* manager, int count, const std::vector<uint8_t>& data, int nameLength, int status) {
        std::vector<uint8_t> name(static_cast<size_t>(nameLength), ' ');
        std::memcpy(name.data(), "Bench", 5);
        name.resize(name.size() + static_cast<size_t>(status), 0);
        const int n = count < 0 ? manager->GetEntryCount() : count;
        for (int i = 0; i < n; ++i) {
            std::vector<uint8_t> copy = data;
            manager->PutEntryDirect(i, copy.data(), &stat, name.data());
        }
        manager->GetLibData()->FlushIndex();
    };
    std::vector<uint8_t> scene(sizeof(SLibScenePrm), 0);
    std::memcpy(scene.data(), gProjPrm->GetCurrentBlock()->GetSceneImage(), sizeof(SceneImage));
    fill(gSceneManager->GetLibrary(), scenes, scene, 16, 16);
    for (int kind : kKinds) {
        CLibManager* manager = CLibManagerServer::GetManager(kind);
        std::vector<uint8_t> data(static_cast<size_t>(manager->GetLibData()->GetDataSize()), 0);
        manager->CaptureCurrent(data.data(), kind == kLibKindOutCh || kind == kLibKindOutEq || kind == kLibKindLmt ? 1 : 0, 0);
        fill(manager, entries, data, manager->GetLibData()->GetNameLength(), 0);
    }
}

uint32_t Fnv1a(const uint8_t* data, size_t size)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

bool Save(LVariData& image)
{
    return SaveProjectImage(image);
}

bool Load(std::vector<uint8_t>& file)
{
    CDataStreamBuffer in(file.data(), static_cast<int>(file.size()));
    CDataReadProj reader(&in);
    return reader.Execute() == 0;
}

enum Steps { kSave = 1, kLoad = 2 };

// fnv: the checksum of the file this writer has always written.
void Run(benchmark::State& state, int scenes, int entries, uint32_t fnv, int steps)
{
    StartUp();
    Fill(scenes, entries);
    LVariData first;
    if (!Save(first)) {
        state.SkipWithError("save failed");
        return;
    }
    std::vector<uint8_t> file(first.GetData(), first.GetData() + first.GetLength());
    first = LVariData();
    if (Fnv1a(file.data(), file.size()) != fnv) {
        state.SkipWithError("the file's bytes changed");
        return;
    }
    double savePeak = 0, loadPeak = 0;
    for (auto _ : state) {
        if (steps & kSave) {
            const long long before = StartPeak();
            LVariData image;
            if (!Save(image)) {
                state.SkipWithError("save failed");
                return;
            }
            savePeak = std::max(savePeak, static_cast<double>(Peak() - before));
            state.PauseTiming();
            const bool same =
                image.GetLength() == file.size() && std::memcmp(image.GetData(), file.data(), file.size()) == 0;
            state.ResumeTiming();
            if (!same) {
                state.SkipWithError("a second save wrote other bytes");
                return;
            }
        }
        if (steps & kLoad) {
            const long long before = StartPeak();
            if (!Load(file)) {
                state.SkipWithError("load failed");
                return;
            }
            loadPeak = std::max(loadPeak, static_cast<double>(Peak() - before));
        }
    }
    const double size = static_cast<double>(file.size());
    state.counters["file_bytes"] = size;
    if (steps & kSave) state.counters["save_peak_x"] = savePeak / size;
    if (steps & kLoad) state.counters["load_peak_x"] = loadPeak / size;
}

constexpr uint32_t kCurrentMixFnv = 2493640206u, kFullProjectFnv = 2713919507u;

void BM_SaveLoadCurrentMix(benchmark::State& state)
{
    Run(state, 20, 20, kCurrentMixFnv, kSave | kLoad);
}
void BM_SaveLoadFullProject(benchmark::State& state)
{
    Run(state, 300, -1, kFullProjectFnv, kSave | kLoad);
}
void BM_SaveFullProject(benchmark::State& state)
{
    Run(state, 300, -1, kFullProjectFnv, kSave);
}
void BM_LoadFullProject(benchmark::State& state)
{
    Run(state, 300, -1, kFullProjectFnv, kLoad);
}

}  // namespace

BENCHMARK(BM_SaveLoadCurrentMix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLoadFullProject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveFullProject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadFullProject)->Unit(benchmark::kMillisecond)->Iterations(3);
