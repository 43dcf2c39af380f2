// The HELP window on the longest page we ship: opening it (the file read,
// the page measured and drawn into the off-screen, the window's first draw),
// and one scroll step (the band copied to the LCD).  Targets in Release:
// 5 ms to open, 0.2 ms a step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "HMITaskRun.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/screens/help/HelpWindow.h"
#include "support/PaneSearch.h"

namespace {

namespace fs = std::filesystem;

// A folder whose index is the longest shipped page (no screen of the run has
// a page there, so the index opens).
struct LongestPageFolder {
    LongestPageFolder()
    {
        char tmpl[] = "/tmp/yubo-help-bench-XXXXXX";
        if (!mkdtemp(tmpl)) return;
        path = tmpl;
        fs::path longest;
        for (const auto& entry : fs::directory_iterator(HelpPageFolder()))
            if (longest.empty() || entry.file_size() > fs::file_size(longest)) longest = entry.path();
        fs::copy_file(longest, path + "/index.html");
    }
    ~LongestPageFolder()
    {
        std::error_code error;
        if (!path.empty()) fs::remove_all(path, error);
    }
    std::string path;
};

CHelpPaneHelpBrowser* HelpPane()
{
    CHMIWindow* window = GetHelpWindow() ? GetHelpWindow()->FindOpenWindow() : nullptr;
    return window ? test::FindPaneOfType<CHelpPaneHelpBrowser>(window) : nullptr;
}

}  // namespace

static void BM_HelpPageOpen(benchmark::State& state)
{
    benchscreens::HMITaskRun run;
    LongestPageFolder folder;
    for (auto _ : state) {
        OpenHelpWindowFrom(folder.path);
        run.task->Tick();
        benchmark::DoNotOptimize(HelpPane());
        state.PauseTiming();
        OpenHelpWindowFrom(folder.path);  // closes it
        run.task->Tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HelpPageOpen)->Unit(benchmark::kMicrosecond);

static void BM_HelpPageScrollStep(benchmark::State& state)
{
    benchscreens::HMITaskRun run;
    LongestPageFolder folder;
    OpenHelpWindowFrom(folder.path);
    for (int i = 0; i < 4; ++i) run.task->Tick();
    CHelpPaneHelpBrowser* pane = HelpPane();
    if (!pane) {
        state.SkipWithError("the HELP window did not open");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        pane->GetScroll().ScrollTo((n++ & 1) ? CHMIScrollList::kLineUp : CHMIScrollList::kLineDown, 1);
        pane->Draw();  // what the delayed draw does 20 ms later
    }
}
BENCHMARK(BM_HelpPageScrollStep)->Unit(benchmark::kMicrosecond);
